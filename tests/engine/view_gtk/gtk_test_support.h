#pragma once

// What the GTK view tests share: a window hosting a root view, and helpers to
// run the loop and find widgets. Input goes through the display server, as a
// user's mouse and keyboard give it (real_input.h, included here).

#include <gtest/gtest.h>
#include <gdk/gdk.h>
#include <glibmm/main.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>
#include <gtkmm/main.h>
#include <gtkmm/overlay.h>
#include <gtkmm/window.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <unistd.h>

#include "engine/view/gtk/view_host.h"
#include "engine/view/style.h"
#include "engine/view/view.h"
#include "tests/engine/view_gtk/real_input.h"

namespace engine::view::gtk::test_support {

// The loop's wake-up while a test waits: a ticking source at the lowest
// priority, so that the loop never waits for ever (GTK's frame clock only
// moves with real time) yet the tick never runs before anything else that is
// due. GLib runs only the sources of the highest priority that is ready in a
// turn: a tick at the default priority that is due again by the time a
// test's check is done (a check that walks a big tree on a busy machine takes
// longer than the tick) would come first every turn, and GTK's layout and
// painting, which run at a lower priority, would never come.
inline sigc::connection wakeWhileWaiting() {
  return Glib::signal_timeout().connect([] { return true; }, 10, Glib::PRIORITY_LOW);
}

// Runs the GLib loop until done() holds. The limit only stops a test that
// hangs: on a busy machine a frame can take long, so it is generous, and no
// test waits for it to pass.
inline bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(30)) {
  auto tick = wakeWhileWaiting();
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done() && std::chrono::steady_clock::now() < deadline) Gtk::Main::iteration(true);
  tick.disconnect();
  return done();
}
// Lets the loop run a few turns, for a check that something does not
// happen: what is waited for here must never be needed for a test to pass.
inline void pumpTurns(int turns) {
  auto tick = wakeWhileWaiting();
  for (int i = 0; i < turns; ++i) Gtk::Main::iteration(true);
  tick.disconnect();
}
inline void pumpPending() {
  for (int i = 0; i < 200 && Gtk::Main::events_pending(); ++i) Gtk::Main::iteration(false);
}

// Waits until GTK has drawn a frame of the window: what was built since
// then is laid out and on the screen.
inline bool waitForDrawnFrame(Gtk::Window& window) {
  if (!window.get_realized()) return false;
  GdkFrameClock* clock = gdk_window_get_frame_clock(window.get_window()->gobj());
  bool painted = false;
  const gulong id = g_signal_connect_swapped(clock, "after-paint", G_CALLBACK(+[](bool* done) { *done = true; }), &painted);
  gtk_widget_queue_draw(GTK_WIDGET(window.gobj()));
  const bool done = pumpUntil([&] { return painted; });
  g_signal_handler_disconnect(clock, id);
  return done;
}

// Points HOME and the XDG configuration and data folders at a fresh folder
// of the process's own below the temporary folder (named by prefix), so that
// a program's preferences and stored secrets start empty and stay out of the
// user's home; the language is English.
inline void useFreshHome(const std::string& prefix) {
  const auto home = std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()));
  std::filesystem::remove_all(home);
  std::filesystem::create_directories(home);
  ::setenv("HOME", home.c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
  ::setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
  ::setenv("LANG", "en_US.UTF-8", 1);
}

// The desktop theme a test runs in, dark (GTK_THEME names the dark variant)
// or light (no GTK_THEME), for as long as it lives; the theme the run was
// started in comes back after it.
class DesktopThemeForTest {
 public:
  explicit DesktopThemeForTest(bool dark) {
    if (const char* theme = std::getenv("GTK_THEME")) before_ = theme;
    if (dark) {
      ::setenv("GTK_THEME", "Adwaita:dark", 1);
    } else {
      ::unsetenv("GTK_THEME");
    }
  }
  ~DesktopThemeForTest() {
    if (before_) {
      ::setenv("GTK_THEME", before_->c_str(), 1);
    } else {
      ::unsetenv("GTK_THEME");
    }
  }
  DesktopThemeForTest(const DesktopThemeForTest&) = delete;
  DesktopThemeForTest& operator=(const DesktopThemeForTest&) = delete;

 private:
  std::optional<std::string> before_;
};

// A fixture whose tests run once in the light desktop theme and once in the
// dark one (the parameter: dark), the theme set before the fixture's own
// set-up:
//
//   class InkGtkTest : public InBothThemes<PageGtkTest> {};
//   TEST_P(InkGtkTest, ...) { const bool dark = GetParam(); ... }
//   INSTANTIATE_TEST_SUITE_P(Themes, InkGtkTest, ::testing::Bool(), themeName);
template <class Fixture>
class InBothThemes : public Fixture, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    theme_.emplace(this->GetParam());
    Fixture::SetUp();
  }
  void TearDown() override {
    Fixture::TearDown();
    theme_.reset();
  }

 private:
  std::optional<DesktopThemeForTest> theme_;
};
inline std::string themeName(const ::testing::TestParamInfo<bool>& info) { return info.param ? "Dark" : "Light"; }

// With TAVRIX_SCREENSHOTS naming a folder, saves what the window shows as
// NAME.png in it (for looking at a view); does nothing otherwise.
inline void screenshotIfAsked(Gtk::Window& window, const std::string& name) {
  const char* folder = std::getenv("TAVRIX_SCREENSHOTS");
  if (folder == nullptr || !window.get_realized()) return;
  pumpPending();
  GdkWindow* gdkWindow = window.get_window()->gobj();
  GdkPixbuf* shot =
      gdk_pixbuf_get_from_window(gdkWindow, 0, 0, gdk_window_get_width(gdkWindow), gdk_window_get_height(gdkWindow));
  if (shot == nullptr) return;
  gdk_pixbuf_save(shot, (std::string(folder) + "/" + name + ".png").c_str(), "png", nullptr, nullptr);
  g_object_unref(shot);
}

// The widgets of the type in the tree below root, root first, each
// container's children in their order. Tests walk the whole window this way
// after every turn of the loop while they wait; the walk visits each
// container's children in place rather than through a list of them
// (get_children), which would make and free a list element and a vector for
// every container, each allocation with its stack unwound by the sanitizer.
template <class W>
void collect(Gtk::Widget& root, std::vector<W*>& out) {
  if (auto* w = dynamic_cast<W*>(&root)) out.push_back(w);
  if (auto* c = dynamic_cast<Gtk::Container*>(&root)) {
    auto visit = [](GtkWidget* child, gpointer found) { collect(*Glib::wrap(child), *static_cast<std::vector<W*>*>(found)); };
    gtk_container_foreach(c->gobj(), visit, &out);
  }
}
template <class W>
std::vector<W*> find(Gtk::Widget& root) {
  std::vector<W*> out;
  collect(root, out);
  return out;
}

// The colour (0xRRGGBB) on the screen at a point of the widget (which may
// lie outside it).
inline std::uint32_t shownAt(Gtk::Widget& w, int x, int y) {
  int wx = 0, wy = 0;
  Gtk::Widget* top = w.get_toplevel();
  w.translate_coordinates(*top, x, y, wx, wy);
  GdkPixbuf* pixel = gdk_pixbuf_get_from_window(top->get_window()->gobj(), wx, wy, 1, 1);
  if (!pixel) return 0xff000000;
  const guchar* p = gdk_pixbuf_read_pixels(pixel);
  std::uint32_t rgb = (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
  g_object_unref(pixel);
  return rgb;
}

// The colour (0xRRGGBB) drawn over a widget's background: of the pixels of
// its area, the one farthest from the colour at its top-left corner (the ink
// of a label's text or of an icon's glyph).
inline std::uint32_t inkOf(Gtk::Widget& w) {
  int wx = 0, wy = 0;
  Gtk::Widget* top = w.get_toplevel();
  w.translate_coordinates(*top, 0, 0, wx, wy);
  const int width = w.get_allocated_width(), height = w.get_allocated_height();
  if (width <= 0 || height <= 0) return 0xff000000;
  GdkPixbuf* area = gdk_pixbuf_get_from_window(top->get_window()->gobj(), wx, wy, width, height);
  if (!area) return 0xff000000;
  const guchar* p = gdk_pixbuf_read_pixels(area);
  const int stride = gdk_pixbuf_get_rowstride(area), channels = gdk_pixbuf_get_n_channels(area);
  auto at = [&](int x, int y) { return p + y * stride + x * channels; };
  const guchar* corner = at(0, 0);
  std::uint32_t ink = (std::uint32_t{corner[0]} << 16) | (std::uint32_t{corner[1]} << 8) | corner[2];
  int farthest = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const guchar* q = at(x, y);
      const int d = std::abs(q[0] - corner[0]) + std::abs(q[1] - corner[1]) + std::abs(q[2] - corner[2]);
      if (d > farthest) {
        farthest = d;
        ink = (std::uint32_t{q[0]} << 16) | (std::uint32_t{q[1]} << 8) | q[2];
      }
    }
  }
  g_object_unref(area);
  return ink;
}

// What the screen itself shows where a window lies (see screenPixels): the
// colour at its top-left corner, and of its pixels the one farthest from
// that colour (the ink of a text or glyph drawn on it).
struct ShownArea {
  std::uint32_t corner = 0xff000000;
  std::uint32_t ink = 0xff000000;
};
inline ShownArea shownOnScreen(Gtk::Window& window) {
  ShownArea out;
  int x = 0, y = 0;
  window.get_window()->get_origin(x, y);
  const auto pixels = screenPixels(x, y, window.get_allocated_width(), window.get_allocated_height());
  if (pixels.empty()) return out;
  auto distance = [](std::uint32_t a, std::uint32_t b) {
    int d = 0;
    for (int shift : {16, 8, 0}) d += std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff));
    return d;
  };
  out.corner = out.ink = pixels.front();
  int farthest = 0;
  for (std::uint32_t p : pixels) {
    if (const int d = distance(p, out.corner); d > farthest) {
      farthest = d;
      out.ink = p;
    }
  }
  return out;
}

// The program's shown tooltip window (GTK's own or a tooltip's own look),
// or none.
inline Gtk::Window* shownTooltipWindow() {
  Gtk::Window* tip = nullptr;
  for (Gtk::Window* w : Gtk::Window::list_toplevels()) {
    if (w->get_mapped() && w->get_type_hint() == Gdk::WINDOW_TYPE_HINT_TOOLTIP) tip = w;
  }
  return tip;
}

// Hands a made-up event straight to one widget, past the display server and
// GDK's choice of the window under the pointer. Only for what a user cannot
// do with a device (a test says why where it uses it); clicks, keys, wheel
// turns and drags go through real_input.h.
inline bool deliverDirectly(Gtk::Widget& widget, GdkEventType type, const std::function<void(GdkEvent*)>& fill) {
  GdkEvent* ev = gdk_event_new(type);
  ev->any.window = GDK_WINDOW(g_object_ref(widget.get_window()->gobj()));
  fill(ev);
  bool handled = gtk_widget_event(widget.gobj(), ev);
  gdk_event_free(ev);
  return handled;
}

// The surface (the card) that shows a widget in the window's overlay: the
// overlay's child around it, or none.
inline Gtk::Widget* surfaceOf(Gtk::Widget& widget) {
  Gtk::Widget* w = &widget;
  while (w->get_parent() && !dynamic_cast<Gtk::Overlay*>(w->get_parent())) w = w->get_parent();
  return w->get_parent() ? w : nullptr;
}
// Whether the dialog or toast around a widget has faded and slid in, so that
// it stays where it is now.
inline bool shownInFull(Gtk::Widget& widget) {
  Gtk::Widget* surface = surfaceOf(widget);
  return surface && surface->get_mapped() && surface->get_opacity() == 1.0;
}

// Where a widget is in its window.
inline Rect placeOf(Gtk::Window& window, Gtk::Widget& widget) {
  int x = 0, y = 0;
  widget.translate_coordinates(window, 0, 0, x, y);
  return Rect{static_cast<double>(x), static_cast<double>(y), static_cast<double>(widget.get_allocated_width()),
              static_cast<double>(widget.get_allocated_height())};
}

// The first widget of type W showing text: a label's text, a button's
// label, an entry's placeholder.
template <class W>
W* withText(Gtk::Widget& root, const std::string& text) {
  for (auto* w : find<W>(root)) {
    if constexpr (std::is_same_v<W, Gtk::Label>) {
      if (w->get_text() == text) return w;
    } else if constexpr (std::is_same_v<W, Gtk::Entry>) {
      if (w->get_placeholder_text() == text) return w;
    } else {
      if (w->get_label() == text) return w;
    }
  }
  return nullptr;
}

// Collects the critical messages that GTK, GDK and GLib log
// while it lives (a widget removed from a parent already gone, a failed
// assertion of the toolkit), so that a test can fail on them.
class GtkCriticalWatch {
 public:
  GtkCriticalWatch() {
    for (const char* domain : kDomains) {
      handlers_.push_back(g_log_set_handler(
          domain, GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION),
          &GtkCriticalWatch::record, this));
    }
  }
  ~GtkCriticalWatch() {
    for (std::size_t i = 0; i < handlers_.size(); ++i) g_log_remove_handler(kDomains[i], handlers_[i]);
  }
  GtkCriticalWatch(const GtkCriticalWatch&) = delete;
  GtkCriticalWatch& operator=(const GtkCriticalWatch&) = delete;

  // The criticals logged so far, each as "domain: message".
  const std::vector<std::string>& criticals() const { return criticals_; }

 private:
  static constexpr const char* kDomains[] = {"Gtk", "Gdk", "GLib", "GLib-GObject", "GLib-GIO", "glibmm", "gtkmm"};
  static void record(const gchar* domain, GLogLevelFlags, const gchar* message, gpointer self) {
    static_cast<GtkCriticalWatch*>(self)->criticals_.push_back(std::string(domain ? domain : "") + ": " +
                                                               (message ? message : ""));
  }
  std::vector<guint> handlers_;
  std::vector<std::string> criticals_;
};

class GtkHost : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static Gtk::Main* kit = new Gtk::Main();
    (void)kit;
  }

  void SetUp() override {
    window.set_default_size(640, 480);
    host.show();
    window.add(host);
    host.signal_first_frame().connect([this] {
      ++firstFrames;
      window.show();
    });
  }
  void TearDown() override {
    window.hide();
    pumpPending();
  }

  // Shows root and waits until the window is on screen.
  void open(ViewPtr root) {
    host.setView(std::move(root));
    ASSERT_TRUE(pumpUntil([this] { return host.firstFrameDone() && window.get_mapped(); }));
    frame();
  }
  // Waits until what the views asked for is built, laid out and drawn.
  void frame() {
    ASSERT_TRUE(pumpUntil([this] { return !host.owner().frameRequested(); }));
    ASSERT_TRUE(waitForDrawnFrame(window));
    pumpPending();
  }

  Gtk::Window window;
  ViewHost host;
  int firstFrames = 0;
};

// Shows its child and counts its builds.
class BuildCounter final : public StatelessView {
 public:
  BuildCounter(int* builds, ViewPtr child) : builds(builds), child(std::move(child)) {}
  ViewPtr build(BuildContext&) const override {
    ++*builds;
    return child;
  }
  int* builds;
  ViewPtr child;
};

}  // namespace engine::view::gtk::test_support
