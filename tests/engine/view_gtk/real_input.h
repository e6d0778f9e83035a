#pragma once

// Input as a user gives it: through the display server's test extension
// (XTest), at screen coordinates, so that the server and GDK choose the
// window under the pointer and the window with the keyboard focus, exactly as
// for a mouse and a keyboard. A click that a user's click would miss misses
// here too.
//
// Each call returns once GDK has handled what it sent (a frame has passed,
// so that motion held back for the frame clock is delivered too): the
// effects of the input are there to be checked, or waited for where they
// take longer (a service call, an animation).
//
// Points are given in a widget's own coordinates; the widget must be shown.

#include <gdk/gdk.h>
#include <gtkmm/widget.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine::view::gtk::test_support {

using Point = std::pair<int, int>;

// The pointer moves to a point of the widget (its middle by default), as a
// mouse does: crossing events and hover follow.
void movePointer(Gtk::Widget& widget, int x, int y);
void pointAt(Gtk::Widget& widget, std::optional<Point> at = {});

// A click of a button (1 primary, 2 middle, 3 secondary) at a point of the
// widget (its middle by default); count 2 is a double click.
void clickAt(Gtk::Widget& widget, int button = 1, std::optional<Point> at = {}, int count = 1);
// The same for callers that name the window first.
inline void clickAt(Gtk::Widget& /*window*/, Gtk::Widget& widget, int button = 1, std::optional<Point> at = {}) {
  clickAt(widget, button, at);
}

// A button held down at a point of the widget, and let go wherever the
// pointer is then: a long press, or a drag with movePointer between.
void pressAt(Gtk::Widget& widget, int x, int y, int button = 1);
void releasePointer(int button = 1);
// Lets go at the end of a drag and drop of the program's values: GTK's drag
// holds the pointer and takes the release itself, so no release reaches
// the widgets; returns once GDK has read what the server sent.
void releaseDrag(int button = 1);

// Turns of the wheel over a point of the widget (its middle by default):
// steps > 0 scrolls down (or right), < 0 up (or left).
void scrollAt(Gtk::Widget& widget, int steps, bool sideways = false, std::optional<Point> at = {});

// A key pressed and let go with modifiers held (GDK_SHIFT_MASK,
// GDK_CONTROL_MASK, GDK_MOD1_MASK), on the keyboard of the widget's window:
// the window gets the server's input focus first, unless a pop-up (a menu)
// holds the keyboard, which then gets it.
void pressKey(Gtk::Widget& widget, guint keyval, GdkModifierType modifiers = GdkModifierType(0));
// Each character of a UTF-8 text typed as a key (with Shift where the
// keyboard needs it; characters the keyboard lacks are given a key of their
// own for the time of the press).
void typeText(Gtk::Widget& widget, const std::string& text);

// The colours (0xRRGGBB) that the screen itself shows in an area given in
// screen coordinates, row by row, read from the display server as a picture
// of the screen is.
std::vector<std::uint32_t> screenPixels(int x, int y, int width, int height);

}  // namespace engine::view::gtk::test_support
