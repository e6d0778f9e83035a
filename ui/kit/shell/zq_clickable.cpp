#include "ui/kit/shell/zq_clickable.h"

#include "engine/view/interaction_views.h"

namespace tavrix::shell {

namespace ev = engine::view;

ev::ViewPtr ZQClickable::clickable(ev::ViewPtr child, std::function<void(bool)> onHover) {
  return make({.onHover = std::move(onHover), .mouseCursor = ev::CursorShape::Pointer, .child = std::move(child)});
}

ev::ViewPtr ZQClickable::build(ev::BuildContext&) const {
  // The same views whether enabled or not, so that the child keeps its
  // place; a disabled region only leaves the callbacks out.
  ev::GestureParams gesture{.child = params.child};
  if (params.onPressed) gesture.onTap = params.onPressed;
  if (params.onHover) {
    gesture.onEnter = [hover = params.onHover] { hover(true); };
    gesture.onExit = [hover = params.onHover] { hover(false); };
  }
  return ev::Cursor({.shape = params.mouseCursor, .child = ev::Gesture(std::move(gesture))});
}

}  // namespace tavrix::shell
