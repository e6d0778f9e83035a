/*
 * Moves one scroll axis, at once or over time, with both ways ending in setOffset, which tells the
 * listeners. Each jump or animation first cancels the running one, so two never write the offset
 * in turn.
 */
#include "grid/manager/mosla_grid_scroll_controller.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/async/scheduler.h"

namespace tavrix {

namespace {
constexpr std::chrono::milliseconds kFrame{16};
}

void MoslaGridScrollAxis::setOffset(double offset) {
  // An unchanged offset notifies nobody, so a listener that reports the same value back ends
  // there.
  if (offset == offset_) return;
  offset_ = offset;
  notifyListeners();
}

void MoslaGridScrollAxis::jumpTo(double offset) {
  animation_.cancel();
  setOffset(offset);
}

void MoslaGridScrollAxis::animateTo(double target, std::chrono::milliseconds duration, Curve curve) {
  animation_.cancel();
  if (duration.count() <= 0) {
    setOffset(target);
    return;
  }
  const double from = offset_;
  const auto start = engine::async::nowMillis();
  const double total = static_cast<double>(duration.count());
  // Owned by animation_, which this axis owns: `this` outlives the timer.
  animation_ = engine::async::Timer::periodic(kFrame, [this, from, target, start, total, curve](engine::async::Timer& timer) {
    const double t = std::clamp(static_cast<double>(engine::async::nowMillis() - start) / total, 0.0, 1.0);
    // The ease curve starts fast and slows down: at t = 0.5 it gives 1 - 0.125 = 0.875, so a move
    // from 0 to 200 is already at 175.
    const double eased = curve == Curve::linear ? t : 1 - std::pow(1 - t, 3);
    if (t >= 1) {
      timer.cancel();
      setOffset(target);
      return;
    }
    setOffset(from + (target - from) * eased);
  });
}

void MoslaGridScrollAxis::setMaxScrollExtent(double extent) {
  attached_ = true;
  maxScrollExtent_ = std::max(0.0, extent);
}

}  // namespace tavrix
