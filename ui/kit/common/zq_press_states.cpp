/*
 * Fills in the callbacks of a pressable surface so that pointer and focus events change its flags
 * inside setState. The callbacks keep the address of this object and a reference to state, so both
 * must outlive them.
 */
#include "ui/kit/common/zq_press_states.h"

namespace tavrix {

namespace ev = engine::view;

void ZQPressStates::wire(ev::StateBase& state, ev::GestureParams& gesture, ev::FocusParams& focus,
                         std::function<void()> press, std::function<void(bool)> onHover) {
  gesture.onTap = press;
  gesture.onPointerDown = [this, &state](const ev::PointerEvent& e) {
    if (e.button == 1) state.setState([this] { pressed = true; });
  };
  gesture.onPointerUp = [this, &state](const ev::PointerEvent&) { state.setState([this] { pressed = false; }); };
  auto hover = [this, &state, onHover = std::move(onHover)](bool over) {
    state.setState([this, over] {
      hovered = over;
      // Coming back with the button still held leaves pressed false until the next pointer down.
      if (!over) pressed = false;
    });
    if (onHover) onHover(over);
  };
  gesture.onEnter = [hover] { hover(true); };
  gesture.onExit = [hover] { hover(false); };
  // The result tells whether the key was used; other keys answer false.
  focus.onKey = [press](const ev::KeyEvent& key) {
    if (key.name != "Return" && key.name != "KP_Enter" && key.name != "space") return false;
    press();
    return true;
  };
  focus.onFocusChange = [this, &state](bool focused) { state.setState([this, focused] { this->focused = focused; }); };
}

}  // namespace tavrix
