/*
 * Moves a page position over time: slideTo() records start, target and duration, and each tick
 * interpolates between them until the time is up.
 */
#include "engine/view/page_slide.h"

#include "engine/view/animation.h"

namespace engine::view {

PageSlide::PageSlide(TickSource& ticks, std::function<void()> onMove)
    : onMove_(std::move(onMove)), ticker_(ticks, [this](TickTime elapsed) { tick(elapsed); }) {}

void PageSlide::jumpTo(double position) {
  ticker_.stop();
  if (position == position_) return;
  position_ = position;
  if (onMove_) onMove_();
}

void PageSlide::slideTo(double target, std::chrono::milliseconds duration) {
  // A zero duration must not reach tick(), which divides by it.
  if (duration.count() <= 0 || target == position_) {
    jumpTo(target);
    return;
  }
  from_ = position_;
  to_ = target;
  duration_ = duration;
  ticker_.start();
}

void PageSlide::tick(TickTime elapsed) {
  const double t = std::chrono::duration<double>(elapsed) / std::chrono::duration<double>(duration_);
  // The end stores the exact target, and stops the ticker first so that onMove_ already sees
  // moving() as false.
  if (t >= 1) {
    ticker_.stop();
    position_ = to_;
  } else {
    position_ = from_ + (to_ - from_) * curveAt(Curve::easeInOut, t);
  }
  if (onMove_) onMove_();
}

}  // namespace engine::view
