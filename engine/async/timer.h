#pragma once

// Timer handles on the current scheduler.
//
// A Timer is a handle: copies refer to the same timer, and destroying a
// handle does NOT cancel the timer (a fire-and-forget Timer::run is fine).
// Use ScopedTimer for a timer that must die with its owner. A cancelled timer
// never fires. Handles stay safe to use after their scheduler is gone.

#include <functional>
#include <memory>

#include "engine/async/scheduler.h"

namespace engine::async {

class Timer {
 public:
  // An inactive handle.
  Timer() = default;

  // Runs fn once after delay.
  static Timer run(Millis delay, std::function<void()> fn);
  // Runs fn every period until cancelled; fn gets the timer (to cancel it or
  // read its tick).
  static Timer periodic(Millis period, std::function<void(Timer&)> fn);

  void cancel();
  bool isActive() const;
  // Number of times a periodic timer has fired (one-shot: 0 or 1).
  int tick() const;

 private:
  struct State;
  explicit Timer(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

// A timer owned by one object: cancels on destruction and on reassignment.
class ScopedTimer {
 public:
  ScopedTimer() = default;
  ScopedTimer(Timer timer) : timer_(std::move(timer)) {}  // NOLINT: implicit by design
  ~ScopedTimer() { timer_.cancel(); }
  ScopedTimer(const ScopedTimer&) = delete;
  ScopedTimer& operator=(const ScopedTimer&) = delete;
  ScopedTimer& operator=(Timer timer) {
    timer_.cancel();
    timer_ = std::move(timer);
    return *this;
  }

  void cancel() { timer_.cancel(); }
  bool isActive() const { return timer_.isActive(); }
  Timer& get() { return timer_; }

 private:
  Timer timer_;
};

}  // namespace engine::async
