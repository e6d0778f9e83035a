// The demonstration's keyboard: the focus for the shown window and keys
// pressed into it.

#include <gdk/gdk.h>
#include <gtkmm/window.h>

#include "tests/ui/kit/demo/demo_kit.h"

namespace demo {

namespace {

// The demonstration's window, once it is on the screen.
Gtk::Window* shownWindow() {
  for (Gtk::Window* window : Gtk::Window::list_toplevels()) {
    if (window->get_mapped()) return window;
  }
  return nullptr;
}

}  // namespace

// A screen without a window manager gives the window the keyboard focus only
// when asked.
void focusShownWindow() {
  if (Gtk::Window* window = shownWindow()) window->get_window()->focus(GDK_CURRENT_TIME);
}

void pressShownWindowKey(unsigned keyval) {
  Gtk::Window* window = shownWindow();
  if (!window) return;
  GdkDisplay* display = gdk_display_get_default();
  GdkKeymapKey* keys = nullptr;
  gint count = 0;
  guint16 code = 0;
  if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(display), keyval, &keys, &count) && count > 0) {
    code = static_cast<guint16>(keys[0].keycode);
  }
  g_free(keys);
  GdkEvent* ev = gdk_event_new(GDK_KEY_PRESS);
  ev->key.window = GDK_WINDOW(g_object_ref(window->get_window()->gobj()));
  ev->key.send_event = TRUE;
  ev->key.keyval = keyval;
  ev->key.hardware_keycode = code;
  gdk_event_set_device(ev, gdk_seat_get_keyboard(gdk_display_get_default_seat(display)));
  gtk_main_do_event(ev);
  gdk_event_free(ev);
}

}  // namespace demo
