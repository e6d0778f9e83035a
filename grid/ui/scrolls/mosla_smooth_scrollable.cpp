#include "grid/ui/scrolls/mosla_smooth_scrollable.h"

#include <algorithm>
#include <cmath>

#include "grid/manager/mosla_grid_scroll_controller.h"

namespace tavrix {

namespace {
constexpr engine::async::Millis kTick{16};
}

bool MoslaSmoothScrollable::pointerSignal(double delta) {
  const double offset = axis_.offset();
  const double min = 0, max = axis_.maxScrollExtent();
  if (delta == 0 || std::clamp(offset + delta, min, max) == offset) return false;
  if (!timer_.isActive()) {
    target_ = std::clamp(offset + delta, min, max);
    min_ = min;
    max_ = max;
    // Risk: the ticks capture this; the timer is a member, cancelled with it.
    timer_ = engine::async::Timer::periodic(kTick, [this](engine::async::Timer&) { tick(); });
    return true;
  }
  // A turn back starts again from where the content is; turns the same
  // way add up.
  if ((target_ > offset && delta < 0) || (target_ < offset && delta > 0)) {
    target_ = offset + delta;
  } else {
    target_ += delta;
  }
  target_ = std::clamp(target_, min, max);
  return true;
}

void MoslaSmoothScrollable::tick() {
  target_ = std::clamp(target_, min_, max_);
  const double offset = axis_.offset();
  const double remaining = target_ - offset;
  if (std::abs(remaining) < 2.0) {
    timer_.cancel();
    axis_.jumpTo(target_);
    return;
  }
  axis_.jumpTo(std::clamp(offset + 0.3 * remaining, min_, max_));
}

}  // namespace tavrix
