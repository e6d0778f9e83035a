#pragma once

// The keyboard's round through a window, as a user walks it: Tab pressed
// through the display server until the focus comes back where it started.
// Each stop is recorded with what the screen shows of it while it holds the
// focus and once the focus has moved on, so that a test can check that the
// round reaches each control once, that every stop shows that it has the
// focus, and that none lies behind a barrier.

#include <gtkmm.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/view/style.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"

namespace tavrix::tab_walk {

struct Stop {
  Gtk::Widget* widget = nullptr;
  std::string texts{};  // the shown texts inside it, "[a] [b] "
  // What the screen shows of the widget (with a little room around it for
  // a focus ring drawn outside) with the focus and without it.
  std::vector<std::uint32_t> focused{}, unfocused{};
};

struct Round {
  std::vector<Stop> stops{};
  // The focus came back to the first stop.
  bool closed = false;
};

inline std::string textsIn(Gtk::Widget& w) {
  std::string out;
  for (auto* l : engine::view::gtk::test_support::find<Gtk::Label>(w)) {
    if (l->get_mapped() && !l->get_text().empty()) out += "[" + std::string(l->get_text()) + "] ";
  }
  return out;
}

// What the window shows of the widget, 3 pixels around it included (as far
// as the window reaches).
inline std::vector<std::uint32_t> shownPixels(Gtk::Window& window, Gtk::Widget& widget) {
  int x = 0, y = 0, ox = 0, oy = 0;
  if (!widget.get_mapped() || !widget.translate_coordinates(window, 0, 0, x, y)) return {};
  window.get_window()->get_origin(ox, oy);
  constexpr int kRoom = 3;
  const int left = std::max(0, x - kRoom), top = std::max(0, y - kRoom);
  const int right = std::min(window.get_allocated_width(), x + widget.get_allocated_width() + kRoom);
  const int bottom = std::min(window.get_allocated_height(), y + widget.get_allocated_height() + kRoom);
  if (right <= left || bottom <= top) return {};
  return engine::view::gtk::test_support::screenPixels(ox + left, oy + top, right - left, bottom - top);
}

// Lets the window draw what the last key changed. A focus ring may fade in
// or out: the theme eases a control's border over 200 ms, and while that or
// any other animation of the window runs, GTK keeps a tick on the window's
// frame clock (a handler of its "update" signal). The wait ends once no tick
// is left, and after 250 ms at the latest, by which a transition has ended
// however late its frames came.
inline void settle(Gtk::Window& window) {
  namespace t = engine::view::gtk::test_support;
  t::waitForDrawnFrame(window);
  GdkFrameClock* clock = window.get_realized() ? gdk_window_get_frame_clock(window.get_window()->gobj()) : nullptr;
  static const guint update = g_signal_lookup("update", GDK_TYPE_FRAME_CLOCK);
  bool over = false;
  sigc::connection limit = Glib::signal_timeout().connect([&over] { return over = true, false; }, 250);
  t::pumpUntil([&] { return over || (clock != nullptr && !g_signal_has_handler_pending(clock, update, 0, FALSE)); });
  limit.disconnect();
  t::waitForDrawnFrame(window);
}

// The window's widgets, the containers' own inner parts (a combo box's
// button) included, which find leaves out.
inline void collectAll(GtkWidget* root, std::vector<Gtk::Widget*>& out) {
  out.push_back(Glib::wrap(root));
  if (GTK_IS_CONTAINER(root)) {
    gtk_container_forall(
        GTK_CONTAINER(root), [](GtkWidget* child, gpointer all) { collectAll(child, *static_cast<std::vector<Gtk::Widget*>*>(all)); },
        &out);
  }
}
// Whether the widget is still one of the window's: only compared, never
// followed, as it may be gone.
inline bool inWindow(Gtk::Window& window, const Gtk::Widget* widget) {
  std::vector<Gtk::Widget*> all;
  collectAll(GTK_WIDGET(window.gobj()), all);
  return std::find(all.begin(), all.end(), widget) != all.end();
}

// Presses Tab (with Shift: backwards) until the focus comes back to the
// first widget it reached, at most `limit` times.
inline Round walk(Gtk::Window& window, int limit = 80, bool backwards = false) {
  namespace t = engine::view::gtk::test_support;
  Round round;
  for (int i = 0; i < limit; ++i) {
    t::pressKey(window, GDK_KEY_Tab, backwards ? GDK_SHIFT_MASK : GdkModifierType(0));
    settle(window);
    Gtk::Widget* now = window.get_focus();
    if (!round.stops.empty() && round.stops.back().widget != nullptr) {
      // A page built again while the round goes (the program's connection
      // to the service came back, say) has let go of the widget: the stop
      // then names none, and the round fails on it rather than reading freed
      // memory.
      Stop& last = round.stops.back();
      if (inWindow(window, last.widget)) {
        last.unfocused = shownPixels(window, *last.widget);
      } else {
        last.widget = nullptr;
      }
    }
    if (!round.stops.empty() && now == round.stops.front().widget) {
      round.closed = true;
      break;
    }
    Stop stop{.widget = now};
    if (now != nullptr) {
      stop.texts = textsIn(*now);
      stop.focused = shownPixels(window, *now);
    }
    round.stops.push_back(std::move(stop));
  }
  std::vector<Gtk::Widget*> all;
  collectAll(GTK_WIDGET(window.gobj()), all);
  for (Stop& stop : round.stops) {
    if (std::find(all.begin(), all.end(), stop.widget) == all.end()) stop.widget = nullptr;
  }
  return round;
}

// The number of the widget's pixels that differ clearly with the focus and
// without it.
inline int changedPixels(const Stop& stop) {
  if (stop.focused.empty() || stop.focused.size() != stop.unfocused.size()) return 0;
  int changed = 0;
  for (std::size_t i = 0; i < stop.focused.size(); ++i) {
    const std::uint32_t a = stop.focused[i], b = stop.unfocused[i];
    int d = 0;
    for (int shift : {16, 8, 0}) d += std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff));
    changed += d > 24;
  }
  return changed;
}
// Presses Tab (with Shift: backwards) until the focused widget is one that
// wanted answers true for (the one focused already counts), at most limit
// times: that widget, or none.
inline Gtk::Widget* tabTo(Gtk::Window& window, const std::function<bool(Gtk::Widget&)>& wanted, int limit = 60,
                          bool backwards = false) {
  for (int i = 0;; ++i) {
    if (Gtk::Widget* focused = window.get_focus(); focused && wanted(*focused)) return focused;
    if (i == limit) return nullptr;
    engine::view::gtk::test_support::pressKey(window, GDK_KEY_Tab, backwards ? GDK_SHIFT_MASK : GdkModifierType(0));
  }
}

// Whether the focus shows: enough of the widget's pixels differ with the
// focus and without it.
inline bool showsFocus(const Stop& stop) { return changedPixels(stop) >= 8; }

// Whether two shown colours are near one another.
inline bool near(std::uint32_t a, std::uint32_t b) {
  int d = 0;
  for (int shift : {16, 8, 0}) d += std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff));
  return d < 60;
}
// Whether the screen shows the record edit button's red inside the widget.
inline bool showsRed(Gtk::Window& window, Gtk::Widget& widget) {
  int red = 0;
  for (std::uint32_t p : shownPixels(window, widget)) red += near(p & 0xffffff, 0xdc3545) ? 1 : 0;
  return red > 40;
}

inline bool inside(Gtk::Widget* widget, Gtk::Widget& ancestor) {
  return widget != nullptr && (widget == &ancestor || widget->is_ancestor(ancestor));
}

// Whether the widget covers the point of the window.
inline bool covers(Gtk::Window& window, Gtk::Widget& widget, double x, double y) {
  const auto at = engine::view::gtk::test_support::placeOf(window, widget);
  return x >= at.x && x < at.x + at.width && y >= at.y && y < at.y + at.height;
}

// A drawer's entries by keyboard alone: Tab to the menu button left of the
// application's caption and Enter opens its drawer, then Tab to each entry
// in turn (a widget that shows only its text) and Enter on it. Where the
// menu button was, or nothing when a step does not come.
inline std::optional<engine::view::Rect> openFromMenuByKeys(Gtk::Window& window, Gtk::Widget& caption, const std::vector<std::string>& entries) {
  namespace t = engine::view::gtk::test_support;
  const auto bar = t::placeOf(window, caption);
  const double x = bar.x - 28, y = bar.y + bar.height / 2;
  Gtk::Widget* menu = tabTo(window, [&](Gtk::Widget& w) { return covers(window, w, x, y); }, 80);
  if (menu == nullptr) return std::nullopt;
  const auto place = t::placeOf(window, *menu);
  t::pressKey(window, GDK_KEY_Return);
  for (const std::string& entry : entries) {
    const auto named = [&](Gtk::Widget& w) { return w.get_mapped() && textsIn(w) == "[" + entry + "] "; };
    Gtk::Widget* found = nullptr;
    // The drawer slides in, and its groups open, while the keys go.
    if (!t::pumpUntil([&] { return (found = tabTo(window, named, 40)) != nullptr; }, std::chrono::seconds(10))) return std::nullopt;
    settle(window);
    t::pressKey(window, GDK_KEY_Return);
  }
  return place;
}

// Whether the focus is on a widget over the middle of the place.
inline bool focusAt(Gtk::Window& window, const engine::view::Rect& place) {
  Gtk::Widget* focus = window.get_focus();
  return focus != nullptr && focus->get_mapped() &&
         covers(window, *focus, place.x + place.width / 2, place.y + place.height / 2);
}

// What each stop is, for a failure's message.
inline std::string describe(Gtk::Window& window, const Round& round) {
  std::string out;
  for (const Stop& s : round.stops) {
    if (s.widget == nullptr) {
      out += "  (none)\n";
      continue;
    }
    int x = 0, y = 0;
    s.widget->translate_coordinates(window, 0, 0, x, y);
    out += "  " + std::string(G_OBJECT_TYPE_NAME(s.widget->gobj())) + " at " + std::to_string(x) + "," +
           std::to_string(y) + " " + std::to_string(s.widget->get_allocated_width()) + "x" +
           std::to_string(s.widget->get_allocated_height()) + " " + s.texts + (showsFocus(s) ? "" : " (focus not shown: " + std::to_string(changedPixels(s)) + "/" + std::to_string(s.focused.size()) + ")") +
           "\n";
  }
  return out;
}

// What holds the focus, for a failure's message.
inline std::string focusName(Gtk::Window& window) {
  Gtk::Widget* focus = window.get_focus();
  return focus ? describe(window, {.stops = {{.widget = focus}}}) : "nothing";
}

}  // namespace tavrix::tab_walk
