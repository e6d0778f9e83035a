// Drags made with the X server's own pointer (XTest), so that GTK's drag and
// drop runs as it does under a user's hand.

#include <gtest/gtest.h>
#include <gtkmm/eventbox.h>
#include <gtkmm/label.h>

#include <algorithm>
#include <any>
#include <string>

#include "engine/view/basic_views.h"
#include "engine/view/drag_views.h"
#include "engine/view/layout_views.h"
#include "tests/engine/view_gtk/gtk_test_support.h"

// Last: Xlib's macros clash with the C++ headers above.
#include <gdk/gdkx.h>
#include <X11/extensions/XTest.h>

namespace engine::view::gtk {
namespace {

using namespace test_support;

class PointerDrags : public GtkHost {
 protected:
  std::pair<int, int> place_;

  void SetUp() override {
    GtkHost::SetUp();
    // Away from the corner where the windows of other test programs open.
    auto screen = Gdk::Screen::get_default();
    place_ = {std::max(0, screen->get_width() - 660), std::max(0, screen->get_height() - 500)};
    window.move(place_.first, place_.second);
  }

  // Shows root, and waits until the X server shows the window in its place:
  // GTK counts a window as mapped before the server does.
  void openOnScreen(ViewPtr root) {
    open(std::move(root));
    ASSERT_TRUE(pumpUntil([this] {
      XSync(display(), False);
      int x = -1, y = -1;
      window.get_window()->get_origin(x, y);
      return window.get_window()->is_viewable() && std::pair(x, y) == place_;
    }));
    waitForPaint();
  }
  // Waits until GTK has laid out and painted what changed: the input windows
  // of the widgets move only then.
  void waitForPaint() {
    bool painted = false;
    host.owner().addPostFrameCallback([&painted] { painted = true; });
    ASSERT_TRUE(pumpUntil([&painted] { return painted; }));
    settle();
  }

  Display* display() { return GDK_DISPLAY_XDISPLAY(window.get_display()->gobj()); }
  // Lets the X server and GTK handle what was sent, replies included.
  void settle() {
    for (int i = 0; i < 4; ++i) {
      XSync(display(), False);
      pumpPending();
    }
  }
  Gtk::Label& label(const std::string& text) {
    for (auto* l : find<Gtk::Label>(window)) {
      if (l->get_text() == text) return *l;
    }
    ADD_FAILURE() << "no label " << text;
    return *find<Gtk::Label>(window).at(0);
  }
  // The drag source's widget around a label.
  Gtk::Widget& sourceOf(Gtk::Widget& w) {
    Gtk::Widget* at = &w;
    while (at && !dynamic_cast<Gtk::EventBox*>(at)) at = at->get_parent();
    return at ? *at : w;
  }
  std::vector<std::string> labels() {
    std::vector<std::string> out;
    for (auto* l : find<Gtk::Label>(window)) out.push_back(l->get_text());
    return out;
  }
  // A point of a widget (fractions of its size) on the screen.
  std::pair<int, int> at(Gtk::Widget& w, double fx = 0.5, double fy = 0.5) {
    int x = 0, y = 0, ox = 0, oy = 0;
    w.translate_coordinates(window, static_cast<int>(w.get_allocated_width() * fx),
                            static_cast<int>(w.get_allocated_height() * fy), x, y);
    window.get_window()->get_origin(ox, oy);
    return {ox + x, oy + y};
  }
  void moveTo(std::pair<int, int> p) {
    XTestFakeMotionEvent(display(), -1, p.first, p.second, CurrentTime);
    settle();
  }
  void button(bool down) {
    XTestFakeButtonEvent(display(), 1, down ? True : False, CurrentTime);
    settle();
  }
  // A point the pointer moves to while the button is held, and what must
  // hold there before it goes on. A drop target hears of the pointer only
  // after GTK has found its window, which may take a few moves.
  struct Waypoint {
    std::pair<int, int> at;
    std::function<bool()> reached;
  };
  // Presses at from, moves in small steps through the waypoints, and lets go
  // at the last; answers whether each was reached.
  bool drag(Gtk::Label& grabbed, const std::vector<Waypoint>& waypoints) {
    // The press reaches the drag source only once the server has its input
    // window under the pointer (it moves when GTK lays out).
    Gtk::Widget& source = sourceOf(grabbed);
    GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default()));
    auto from = at(grabbed);
    EXPECT_TRUE(pumpUntil([&] {
      from = at(grabbed);
      moveTo(from);
      GdkWindow* under = gdk_device_get_window_at_position(pointer, nullptr, nullptr);
      gpointer owner = nullptr;
      if (under != nullptr) gdk_window_get_user_data(under, &owner);
      return owner == source.gobj();
    }));
    button(true);
    bool all = true;
    for (const auto& [to, reached] : waypoints) {
      const int steps = 12;
      for (int i = 1; i <= steps; ++i) {
        moveTo({from.first + (to.first - from.first) * i / steps, from.second + (to.second - from.second) * i / steps});
      }
      // The pointer wiggles over the target until the drag has seen it
      // there (a motion can arrive before the target has its place).
      int turn = 0;
      const bool held = pumpUntil([&] {
        if (reached()) return true;
        if (turn++ % 3 == 0) moveTo({to.first + turn % 2, to.second});
        return false;
      });
      all = all && held;
      from = to;
    }
    button(false);
    // The drag is over once its source is no longer faded; the next one
    // starts only then.
    auto sources = find<Gtk::EventBox>(window);
    EXPECT_TRUE(pumpUntil([&] {
      return std::all_of(sources.begin(), sources.end(), [](Gtk::EventBox* box) { return box->get_opacity() == 1; });
    }));
    waitForPaint();
    return all;
  }
};

TEST_F(PointerDrags, ValuesGoToTheTargetsThatAcceptThem) {
  std::vector<std::string> events;
  auto screen = [&] {
    auto tile = [](std::string text) {
      return SizedBox({.width = 160, .height = 60, .child = Center(Text(std::move(text)))});
    };
    return Padding(
        {.padding = EdgeInsets::all(20),
         .child = Row({.children = {DragSource({.child = tile("Asset"),
                                                .value = std::string("asset-7"),
                                                .onDragStart = [&] { events.push_back("start"); },
                                                .onDragEnd = [&](bool dropped) {
                                                  events.push_back(dropped ? "end: dropped" : "end: not dropped");
                                                }}),
                                    DragTarget({.onWillAccept = [](const std::any& v) { return std::any_cast<std::string>(&v) != nullptr; },
                                                .onAccept = [&](const std::any& v) {
                                                  events.push_back("folder took " + std::any_cast<std::string>(v));
                                                },
                                                .builder = [tile](BuildContext&, bool hovered) {
                                                  return tile(hovered ? "Folder: drop here" : "Folder");
                                                }}),
                                    DragTarget({.onWillAccept = [](const std::any& v) { return std::any_cast<int>(&v) != nullptr; },
                                                .onAccept = [&](const std::any&) { events.push_back("numbers took it"); },
                                                .builder = [tile](BuildContext&, bool hovered) {
                                                  return tile(hovered ? "Numbers: drop here" : "Numbers");
                                                }})},
                       .spacing = 20})});
  };
  openOnScreen(screen());
  auto& source = label("Asset");

  // Over a target that refuses the value, the source is faded while it is
  // dragged, and nothing takes the value.
  EXPECT_TRUE(drag(source, {{at(label("Numbers")), [&] { return sourceOf(source).get_opacity() < 1; }}}));
  ASSERT_TRUE(pumpUntil([&] { return events.size() >= 2; }));
  EXPECT_EQ(events, (std::vector<std::string>{"start", "end: not dropped"}));
  EXPECT_DOUBLE_EQ(sourceOf(source).get_opacity(), 1);
  frame();
  EXPECT_EQ(labels(), (std::vector<std::string>{"Asset", "Folder", "Numbers"}));

  // Over one that accepts it, the target shows so, and takes it when dropped.
  events.clear();
  auto hovered = std::vector<std::string>{"Asset", "Folder: drop here", "Numbers"};
  EXPECT_TRUE(drag(source, {{at(label("Folder")), [&] { return labels() == hovered; }}}));
  ASSERT_TRUE(pumpUntil([&] { return events.size() >= 3; }));
  EXPECT_EQ(events, (std::vector<std::string>{"start", "folder took asset-7", "end: dropped"}));
  frame();
  EXPECT_EQ(labels(), (std::vector<std::string>{"Asset", "Folder", "Numbers"}));
}

// A stack's upper layers let the pointer through where nothing in them takes
// input (lines painted over a row): a drag reaches the target below there as
// a click does, and a target of an upper layer where it lies.
TEST_F(PointerDrags, ValuesReachTheTargetsUnderLayersThatLetThePointerThrough) {
  std::vector<std::string> events;
  auto target = [&](std::string name, double width, double height) {
    return DragTarget({.onWillAccept = [](const std::any& v) { return std::any_cast<std::string>(&v) != nullptr; },
                       .onAccept = [&events, name](const std::any& v) {
                         events.push_back(name + " took " + std::any_cast<std::string>(v));
                       },
                       .builder = [name, width, height](BuildContext&, bool hovered) {
                         return SizedBox({.width = width, .height = height,
                                          .child = Center(Text(hovered ? name + ": drop here" : name))});
                       }});
  };
  auto lines = Paint({.painter = [](cairo_t* cr, double w, double h) {
    cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
    cairo_rectangle(cr, 0, h - 1, w, 1);
    cairo_fill(cr);
  }});
  openOnScreen(Padding(
      {.padding = EdgeInsets::all(20),
       .child = Row({.children = {DragSource({.child = SizedBox({.width = 160, .height = 60, .child = Center(Text("Asset"))}),
                                              .value = std::string("asset-7")}),
                                  Stack({.children = {target("Row", 240, 80),
                                                      Positioned({.left = 0, .top = 0, .right = 0, .bottom = 0, .child = lines}),
                                                      Positioned({.top = 0, .right = 0, .child = target("Badge", 70, 24)})}})},
                     .spacing = 20})}));
  auto& source = label("Asset");
  const struct {
    const char* over;
    const char* hovered;
    const char* took;
  } cases[] = {{"Row", "Row: drop here", "Row took asset-7"}, {"Badge", "Badge: drop here", "Badge took asset-7"}};
  for (const auto& c : cases) {
    events.clear();
    Gtk::Label& over = label(c.over);
    EXPECT_TRUE(drag(source, {{at(over), [&] {
                                 const auto shown = labels();
                                 return std::find(shown.begin(), shown.end(), c.hovered) != shown.end();
                               }}}))
        << c.over;
    ASSERT_TRUE(pumpUntil([&] { return !events.empty(); })) << c.over;
    EXPECT_EQ(events, (std::vector<std::string>{c.took}));
    frame();
  }
}

TEST_F(PointerDrags, ReorderShowsTheLandingPlaceAndAsksForTheMove) {
  std::vector<std::string> items{"alpha", "beta", "gamma", "delta"};
  std::vector<std::pair<std::size_t, std::size_t>> asked;
  std::function<ViewPtr()> screen = [&] {
    std::vector<ViewPtr> rows;
    for (const auto& item : items) {
      rows.push_back(SizedBox({.key = engine::view::key(item), .height = 40, .child = Text(item)}));
    }
    return Padding({.padding = EdgeInsets::all(20),
                    .child = Reorderable({.children = rows, .spacing = 4, .onReorder = [&](std::size_t from, std::size_t to) {
                                            asked.emplace_back(from, to);
                                            moveItem(items, from, to);
                                            host.setView(screen());
                                          }})});
  };
  openOnScreen(screen());
  // Down to the lower half of gamma: alpha is shown after it, and lands there.
  const std::vector<std::string> landed{"beta", "gamma", "alpha", "delta"};
  EXPECT_TRUE(drag(label("alpha"), {{at(label("gamma"), 0.5, 0.9), [&] { return labels() == landed; }}}));
  ASSERT_TRUE(pumpUntil([&] { return !asked.empty(); }));
  EXPECT_EQ(asked, (std::vector<std::pair<std::size_t, std::size_t>>{{0, 2}}));
  frame();
  EXPECT_EQ(labels(), landed);

  // Up over beta and out of the list: delta is shown first, then back in its
  // place, and dropped there nothing moves.
  asked.clear();
  const std::vector<std::string> upTop{"delta", "beta", "gamma", "alpha"};
  EXPECT_TRUE(drag(label("delta"), {{at(label("beta"), 0.5, 0.2), [&] { return labels() == upTop; }},
                                         {at(label("beta"), 0.5, -1.5), [&] { return labels() == landed; }}}));
  frame();
  EXPECT_EQ(asked, (std::vector<std::pair<std::size_t, std::size_t>>{}));
  EXPECT_EQ(labels(), landed);
}

}  // namespace
}  // namespace engine::view::gtk
