#pragma once

// Drives the real GLib main loop in tests that talk to the fake service over
// loopback. The limit guards against a hanging test; it is not a wait.

#include "engine/async/future.h"
#include "engine/async/virtual_scheduler.h"

#include <chrono>
#include <functional>
#include <stdexcept>

namespace tavrix::fake {

// Runs the default main context until done() holds or the limit passes;
// returns done().
bool runLoopUntil(const std::function<bool()>& done,
                  std::chrono::milliseconds limit = std::chrono::milliseconds(20000));

// Runs the loop until a later turn has come: what was due by now (the
// micro-tasks, such as the event bus's deliveries, and the timers already due)
// has run by then.
void runUntilLaterTurn();

// Runs the loop until the future completes; gives its value or rethrows its error.
template <class T>
T awaitFuture(const engine::async::Future<T>& future,
              std::chrono::milliseconds limit = std::chrono::milliseconds(20000)) {
  if (!runLoopUntil([&] { return future.isCompleted(); }, limit)) {
    throw std::runtime_error("the future did not complete in time");
  }
  if constexpr (std::is_void_v<T>) {
    future.get();
  } else {
    return future.get();
  }
}

// For tests on virtual time that talk over loopback: runs the loop until
// done() holds, running the scheduler's micro-tasks before each check.
bool runLoopWithMicrotasks(engine::async::VirtualScheduler& scheduler, const std::function<bool()>& done);

// Runs the loop and the scheduler's micro-tasks until the future completes;
// gives its value or rethrows its error.
template <class T>
T settleWithMicrotasks(engine::async::VirtualScheduler& scheduler, const engine::async::Future<T>& future) {
  if (!runLoopWithMicrotasks(scheduler, [&] { return future.isCompleted(); })) {
    throw std::runtime_error("the future did not complete in time");
  }
  if constexpr (std::is_void_v<T>) {
    future.get();
  } else {
    return future.get();
  }
}

}  // namespace tavrix::fake
