#pragma once

// What the pressable surfaces of both kits share (the material kit's ink
// response, the shell's button): the pointer and keyboard states a surface
// is drawn by, and the gesture and focus wiring that keeps them. Hovered
// while the pointer is over the surface; pressed while the first button is
// held down on it, until it is let go or the pointer leaves; focused while
// it has the keyboard focus. A click, and Enter or Space while focused, call
// press. Each change rebuilds the state that owns the surface.
//
//   ev::GestureParams gesture{.child = surface};
//   ev::FocusParams focus{.focusable = enabled};
//   if (enabled) states_.wire(*this, gesture, focus, [this] { press(); });

#include <functional>

#include "engine/view/interaction_views.h"
#include "engine/view/view.h"

namespace tavrix {

class ZQPressStates {
 public:
  // state owns these states and is rebuilt on each change; onHover, when
  // given, hears the pointer come (true) and go (false) after the change.
  void wire(engine::view::StateBase& state, engine::view::GestureParams& gesture, engine::view::FocusParams& focus,
            std::function<void()> press, std::function<void(bool)> onHover = {});
  // All off, without a rebuild (a surface that became disabled).
  void clear() { hovered = pressed = focused = false; }

  bool hovered = false;
  bool pressed = false;
  bool focused = false;
};

}  // namespace tavrix
