#include "tests/engine/view_gtk/real_input.h"

#include <gtkmm/container.h>
#include <gdk/gdkx.h>
#include <X11/extensions/XTest.h>

namespace engine::view::gtk::test_support {

namespace {
Display* displayOf(Gtk::Widget& widget) { return GDK_DISPLAY_XDISPLAY(widget.get_display()->gobj()); }
}  // namespace

void movePointer(Gtk::Widget& widget, int x, int y) {
  int wx = 0, wy = 0, rx = 0, ry = 0;
  Gtk::Container* top = widget.get_toplevel();
  widget.translate_coordinates(*top, x, y, wx, wy);
  gdk_window_get_root_coords(top->get_window()->gobj(), wx, wy, &rx, &ry);
  XTestFakeMotionEvent(displayOf(widget), -1, rx, ry, CurrentTime);
  XFlush(displayOf(widget));
}

void realClick(Gtk::Widget& widget, int x, int y) {
  movePointer(widget, x, y);
  XTestFakeButtonEvent(displayOf(widget), 1, True, CurrentTime);
  XTestFakeButtonEvent(displayOf(widget), 1, False, CurrentTime);
  XFlush(displayOf(widget));
}

void realPress(Gtk::Widget& widget, int x, int y) {
  movePointer(widget, x, y);
  XTestFakeButtonEvent(displayOf(widget), 1, True, CurrentTime);
  XFlush(displayOf(widget));
}

void realRelease(Gtk::Widget& widget) {
  XTestFakeButtonEvent(displayOf(widget), 1, False, CurrentTime);
  XFlush(displayOf(widget));
}

void realKey(Gtk::Widget& widget, unsigned keyval) {
  Display* display = displayOf(widget);
  XSetInputFocus(display, GDK_WINDOW_XID(widget.get_toplevel()->get_window()->gobj()), RevertToParent, CurrentTime);
  KeyCode code = XKeysymToKeycode(display, keyval);
  XTestFakeKeyEvent(display, code, True, CurrentTime);
  XTestFakeKeyEvent(display, code, False, CurrentTime);
  XFlush(display);
}

}  // namespace engine::view::gtk::test_support
