#pragma once

// Input as a user gives it, for the GTK view tests: clicks that land on
// whatever GDK finds on top under the pointer, and keys with their hardware
// codes (so that key bindings such as Tab or a menu's arrows see them); and
// finding widgets by their text.

#include <gtest/gtest.h>
#include <gdk/gdk.h>
#include <gtkmm.h>

#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/view/style.h"
#include "tests/engine/view_gtk/gtk_test_support.h"

namespace engine::view::gtk::test_support {

// A click where a user's click would land: the pointer moves to the middle
// of the widget (or to a point of it) and the click goes to the window GDK
// finds under the pointer there, whatever lies on top.
inline void clickAt(Gtk::Window& window, Gtk::Widget& widget, int button = 1, std::optional<std::pair<int, int>> at = {}) {
  auto [px, py] = at.value_or(std::pair{widget.get_allocated_width() / 2, widget.get_allocated_height() / 2});
  int x = 0, y = 0, ox = 0, oy = 0;
  widget.translate_coordinates(window, px, py, x, y);
  window.get_window()->get_origin(ox, oy);
  GdkDisplay* display = gdk_display_get_default();
  GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(display));
  gdk_device_warp(pointer, gdk_screen_get_default(), ox + x, oy + y);
  gdk_display_sync(display);
  int wx = 0, wy = 0;
  GdkWindow* target = gdk_device_get_window_at_position(pointer, &wx, &wy);
  ASSERT_NE(target, nullptr);
  for (GdkEventType type : {GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE}) {
    GdkEvent* ev = gdk_event_new(type);
    ev->button.window = GDK_WINDOW(g_object_ref(target));
    ev->button.x = wx;
    ev->button.y = wy;
    ev->button.x_root = ox + x;
    ev->button.y_root = oy + y;
    ev->button.button = static_cast<guint>(button);
    ev->button.time = GDK_CURRENT_TIME;
    gdk_event_set_device(ev, pointer);
    gtk_main_do_event(ev);
    gdk_event_free(ev);
  }
  pumpPending();
}

// A key pressed while the focus is in widget's window (or sent to a menu), as
// the keyboard sends it: with its hardware code, so that key bindings (Tab,
// the arrows in menus) see it too.
inline void press(Gtk::Widget& widget, guint keyval, GdkModifierType state = GdkModifierType(0)) {
  GdkDisplay* display = gdk_display_get_default();
  GdkKeymapKey* keys = nullptr;
  gint count = 0;
  ASSERT_TRUE(gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(display), keyval, &keys, &count));
  GdkEvent* ev = gdk_event_new(GDK_KEY_PRESS);
  ev->key.window = GDK_WINDOW(g_object_ref(widget.get_window()->gobj()));
  ev->key.keyval = keyval;
  ev->key.state = state;
  ev->key.hardware_keycode = static_cast<guint16>(keys[0].keycode);
  ev->key.group = static_cast<guint8>(keys[0].group);
  ev->key.time = GDK_CURRENT_TIME;
  gdk_event_set_device(ev, gdk_seat_get_keyboard(gdk_display_get_default_seat(display)));
  g_free(keys);
  gtk_widget_event(widget.gobj(), ev);
  gdk_event_free(ev);
  pumpPending();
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

}  // namespace engine::view::gtk::test_support
