#pragma once

// A scheduler on virtual time for tests: nothing happens until the test says
// so. Time starts at startMillis and moves only through advance().
//
// Work off the loop takes no virtual time: advance() (and so runUntilIdle()
// and flushTimers()) first waits until every task of a WorkerQueue that has
// begun has finished and runs the replies, and does so again after each
// timer. Replies also run when a test drives GLib's main loop, like the
// callbacks of I/O.

#include <map>
#include <optional>
#include <utility>

#include "engine/async/scheduler.h"

namespace engine::async {

class VirtualScheduler final : public Scheduler {
 public:
  // 2026-01-01T00:00:00Z unless told otherwise.
  explicit VirtualScheduler(std::int64_t startMillis = 1767225600000);
  ~VirtualScheduler() override;

  TimerId startTimer(Millis delay, std::function<void()> fn) override;
  TimerId startPeriodic(Millis period, std::function<void()> fn) override;
  void cancelTimer(TimerId id) override;
  bool isTimerActive(TimerId id) const override;
  std::int64_t now() const override { return now_; }

  // Drains the micro-tasks and settles the work off the loop, then moves the
  // clock forward by `by`, running in order of due time (ties in order of
  // starting) every timer that falls due, the clock standing at the timer's
  // due time, and draining the micro-tasks and settling the work after each. Timers started meanwhile run too when they fall due within
  // the window. advance(Millis(0)) runs the zero-delay timers.
  void advance(Millis by);
  // Runs the queued micro-tasks only; timers never run here.
  void flushMicrotasks() { drainMicrotasks(); }
  // Runs micro-tasks and every timer due at the current time (zero-delay
  // timers included, also those started meanwhile) without moving the clock.
  void runUntilIdle() { advance(Millis(0)); }
  // Moves the clock forward until no one-shot timer is pending (periodic
  // timers run as they fall due on the way), at most by `limit`.
  void flushTimers(Millis limit = Millis(24LL * 3600 * 1000));

  std::size_t pendingTimers() const { return timers_.size(); }
  // The due time of the next timer to run, none when no timer is pending.
  std::optional<std::int64_t> nextDue() const {
    if (queue_.empty()) return std::nullopt;
    return queue_.begin()->first.first;
  }

 private:
  struct Entry {
    std::int64_t due;
    std::int64_t period;  // 0: one-shot
    std::function<void()> fn;
  };
  // Keyed by (due time, sequence): the next timer to run is the first one.
  using Queue = std::map<std::pair<std::int64_t, std::uint64_t>, TimerId>;

  TimerId start(Millis delay, std::function<void()> fn, bool periodic);
  // Waits for the worker tasks begun and runs their replies (and the
  // micro-tasks), until none is left.
  void settleReplies();

  std::int64_t now_;
  std::uint64_t sequence_ = 0;
  TimerId nextId_ = 1;
  std::map<TimerId, std::pair<Queue::key_type, Entry>> timers_;
  Queue queue_;
};

}  // namespace engine::async
