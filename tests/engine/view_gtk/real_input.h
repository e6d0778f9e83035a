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
// Presses the primary button at a point of the widget, and lets it go
// (wherever the pointer is then): a press held over time, or a drag.
void realPress(Gtk::Widget& widget, int x, int y);
void realRelease(Gtk::Widget& widget);
// Gives the widget's window the keyboard focus, then presses and releases a key.
void realKey(Gtk::Widget& widget, unsigned keyval);

}  // namespace engine::view::gtk::test_support
