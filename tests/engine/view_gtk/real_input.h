#pragma once

// Input as a user gives it: through the display server's test extension, so
// that the server and GDK pick the window under the pointer and the focused
// window gets the keys, as they do for real devices.

#include <gtkmm/widget.h>

namespace engine::view::gtk::test_support {

// Moves the pointer to a point of the widget.
void movePointer(Gtk::Widget& widget, int x, int y);
// Presses and releases the primary button at a point of the widget.
void realClick(Gtk::Widget& widget, int x, int y);
// Gives the widget's window the keyboard focus, then presses and releases a key.
void realKey(Gtk::Widget& widget, unsigned keyval);

}  // namespace engine::view::gtk::test_support
