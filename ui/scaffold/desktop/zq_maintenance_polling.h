#pragma once

// The maintenance poller's rhythm: asks the service for its maintenance mode
// on a later turn of the loop, then once more 15 seconds after each answer.
// A failed call does not end the polling: the next call comes after a pause
// that doubles with each failure in a row (30 s, 60 s, ... up to 5 minutes)
// and falls back to 15 seconds after the next answer. Polls never overlap.
// Plain logic on the scheduler's timers; destroying it stops it.

#include <chrono>
#include <functional>

#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/timer.h"

namespace tavrix {

class ZQMaintenancePolling {
 public:
  static constexpr std::chrono::milliseconds kPeriod{15000};
  static constexpr std::chrono::milliseconds kLongestPause{300000};

  using Ask = std::function<engine::async::Future<bool>()>;
  using Answer = std::function<void(bool maintenance)>;

  ZQMaintenancePolling(Ask ask, Answer answer);
  ~ZQMaintenancePolling() { stop(); }
  ZQMaintenancePolling(const ZQMaintenancePolling&) = delete;
  ZQMaintenancePolling& operator=(const ZQMaintenancePolling&) = delete;

  // Schedules the first poll on a later turn of the loop.
  void start();
  void stop();

  // The pause before the next poll after `failures` failed calls in a row.
  static std::chrono::milliseconds pauseAfter(int failures);
  int failuresInARow() const { return failures_; }
  bool isWaiting() const { return timer_.isActive(); }

 private:
  void poll();
  void arm();

  Ask ask_;
  Answer answer_;
  int failures_ = 0;
  engine::async::ScopedTimer timer_;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
