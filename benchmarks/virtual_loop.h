#pragma once

// The loop of a benchmark that signs in to the fake service in its own
// process, on virtual time: the service's side and the client's run on the
// same main context, the frames are drawn as they are asked for.

#include <glib.h>

#include <functional>

#include "engine/async/virtual_scheduler.h"
#include "engine/view/build_owner.h"

namespace tavrix::benchmarks {

// Runs the loop until done, for at most `steps` turns. When nothing is
// ready the virtual clock moves on to the next timer due within a second;
// with none that near, an answer is on its way, and waitForAnswer waits
// for it (running the clock on then would fire the stream connection's
// idle timeout).
inline void runUntil(engine::async::VirtualScheduler& scheduler, engine::view::BuildOwner& owner,
                     const std::function<bool()>& done, int steps, const std::function<void()>& waitForAnswer) {
  for (int step = 0; step < steps && !done(); ++step) {
    scheduler.flushMicrotasks();
    bool any = false;
    while (g_main_context_iteration(nullptr, FALSE)) {
      any = true;
      scheduler.flushMicrotasks();
    }
    if (owner.frameRequested()) {
      owner.drawFrame();
      any = true;
    }
    if (any || done()) continue;
    if (auto due = scheduler.nextDue(); due && *due - scheduler.now() <= 1000) {
      scheduler.advance(engine::async::Millis(*due - scheduler.now()));
      continue;
    }
    waitForAnswer();
  }
}

}  // namespace tavrix::benchmarks
