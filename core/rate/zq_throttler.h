#pragma once

#include "core/rate/zq_debouncer.h"

namespace tavrix {

// Lets at most two events through per window of `duration`: the first event
// of a quiet period at once, and the last one that arrived meanwhile when the
// window closes. The next event after that opens a new window.
template <class T>
class ZQThrottler {
 public:
  explicit ZQThrottler(engine::async::Millis duration) : debouncer_(duration, duration, true, true) {}

  engine::async::Stream<T> bind(const engine::async::Stream<T>& source) const { return debouncer_.bind(source); }

 private:
  ZQDebouncer<T> debouncer_;
};

}  // namespace tavrix
