#pragma once

// A press held for half a second: start() on the button going down, cancel()
// on it coming up; the action runs when the press was held long enough.

#include <chrono>
#include <functional>

#include "engine/async/timer.h"

namespace tavrix {

class ZQLongPress {
 public:
  static constexpr std::chrono::milliseconds kHold{500};
  void start(std::function<void()> action) { timer_ = engine::async::Timer::run(kHold, std::move(action)); }
  void cancel() { timer_.cancel(); }

 private:
  engine::async::ScopedTimer timer_;
};

}  // namespace tavrix
