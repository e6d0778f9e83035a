/*
 * Measures each movement from anchor_, the offset where the direction last turned, and reports
 * only changes of visibility.
 */
#include "ui/kit/material/zq_scroll_to_top_prompt.h"

namespace tavrix::material {

bool ZQScrollToTopPrompt::onScroll(double offset) {
  const bool before = visible_;
  if (offset != last_) {
    const Direction now = offset < last_ ? Direction::up : Direction::down;
    // The movement begins where the direction last changed.
    if (now != direction_) {
      anchor_ = last_;
      direction_ = now;
    }
    last_ = offset;
    // After scrolling down to 1000, moving up to 790 shows the button: 210 exceeds kMovement and
    // 790 exceeds kFarFromTop.
    if (now == Direction::up && anchor_ - offset > kMovement) {
      visible_ = offset > kFarFromTop;
    } else if (now == Direction::down && offset - anchor_ > kMovement) {
      visible_ = false;
    }
  }
  if (visible_ && offset < kNearTop) visible_ = false;
  return visible_ != before;
}

}  // namespace tavrix::material
