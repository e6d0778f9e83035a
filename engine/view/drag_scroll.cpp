/*
 * Turns pointer positions into scroll offsets, measured from the press and not from the last move.
 * Offsets are not clamped: from 5, dragging down by 20 gives -15.
 */
#include "engine/view/drag_scroll.h"

#include <cmath>

namespace engine::view {

void DragScroll::press(double x, double y, Offsets offsets, Axes scrollable, bool rightToLeft) {
  pressed_ = true;
  moved_ = dragging_ = false;
  startX_ = x;
  startY_ = y;
  start_ = offsets;
  scrollable_ = scrollable;
  rightToLeft_ = rightToLeft;
}

std::optional<DragScroll::Offsets> DragScroll::move(double x, double y) {
  if (!pressed_) return std::nullopt;
  const double dx = x - startX_, dy = y - startY_;
  if (!dragging_) {
    // Counts both axes, scrollable or not: a sideways pull on content that scrolls only vertically
    // is no click, yet starts no drag.
    moved_ = moved_ || std::abs(dx) > threshold_ || std::abs(dy) > threshold_;
    const bool passedX = scrollable_.x && std::abs(dx) > threshold_;
    const bool passedY = scrollable_.y && std::abs(dy) > threshold_;
    if (!passedX && !passedY) return std::nullopt;
    dragging_ = true;
    // With a threshold of 8, a first move of 10 across and 12 down goes to y; so does a tie.
    alongX_ = passedX && (!passedY || std::abs(dx) > std::abs(dy));
  }
  // The content follows the pointer: dragging upwards shows what lies below.
  Offsets to = start_;
  if (alongX_) {
    // Counted from the right edge the sign turns: from 100, a move of 20 to the right gives 120
    // instead of 80.
    to.x = rightToLeft_ ? start_.x + dx : start_.x - dx;
  } else {
    to.y = start_.y - dy;
  }
  return to;
}

bool DragScroll::release() {
  const bool moved = pressed_ && moved_;
  pressed_ = moved_ = dragging_ = false;
  return moved;
}

}  // namespace engine::view
