#pragma once

// The one mapping of GDK's key events onto the toolkit's KeyEvent: the key's
// name as GDK names its keyval ("Return", "Left", "a", "A", "KP_Enter"), the
// character it types (gdk_keyval_to_unicode, 0 for none), the modifiers held
// with it and when it was pressed. Meta stands for GDK's Meta and for Super
// (the logo key), which desktops report as either.

#include <gdk/gdk.h>

#include "engine/view/canvas_view.h"
#include "engine/view/interaction_views.h"

namespace engine::view::gtk {

inline KeyEvent keyEventOf(const GdkEventKey* ev, KeyPhase phase = KeyPhase::down) {
  KeyEvent k;
  if (const char* name = gdk_keyval_name(ev->keyval)) k.name = name;
  k.unicode = gdk_keyval_to_unicode(ev->keyval);
  k.ctrl = (ev->state & GDK_CONTROL_MASK) != 0;
  k.shift = (ev->state & GDK_SHIFT_MASK) != 0;
  k.alt = (ev->state & GDK_MOD1_MASK) != 0;
  k.meta = (ev->state & (GDK_META_MASK | GDK_SUPER_MASK)) != 0;
  k.phase = phase;
  k.time = ev->time;
  return k;
}

// A scroll event as the toolkit's WheelEvent, in pixels: a notch is `step`
// pixels, a smooth delta of 1.0 the same; Shift turns a mouse wheel sideways.
WheelEvent wheelEventOf(GdkEventScroll* ev, double step);

}  // namespace engine::view::gtk
