#pragma once

// Input through stacked layers. A stack shows each child in a window of its
// own, so that the later children lie on top for drawing and for input, and
// a layer must let the pointer through where nothing in it takes input (a
// label over a button of the layer below).
//
// GDK 3 offers pass-through windows for that, but its search for the window
// under the pointer goes wrong below one: it finds the first window inside
// the pass-through window, then goes on into that window's children with the
// point still in the pass-through window's coordinates. Every window placed
// away from the layer's corner then hides the windows inside it (the input
// window of a gesture inside a window that sets a cursor, the pages of a
// scrolled view), and the click goes to the outer widget instead.
//
// So a layer's window is an ordinary window whose input shape is the area of
// the windows inside it: the pointer reaches the layer only over a part that
// takes input, GDK then searches it with the right coordinates, and anywhere
// else the layers below get the pointer.

#include <gdk/gdk.h>

namespace engine::view::gtk {

// Gives the layer window the input shape of the windows inside it (nothing
// when none is shown), and keeps that area on the window for layers around
// it. Changes nothing when the area is the same.
void shapeLayerInput(GdkWindow* layer);

// Whether a window takes input at a point of it: a layer where its area
// holds the point (anywhere before it was shaped), any other window
// everywhere.
bool takesInputAt(GdkWindow* window, int x, int y);

}  // namespace engine::view::gtk
