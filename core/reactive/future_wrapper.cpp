/*
 * Collects callbacks in a per-thread queue and runs them from a micro-task on the current
 * scheduler. futureWrapper appends and arranges a drain unless a live one is outstanding; drain
 * empties the queue and arranges another if the callbacks queued more work.
 */
#include "core/reactive/future_wrapper.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/error_text.h"
#include "engine/async/scheduler.h"
#include "engine/log/logger.h"

namespace tavrix {

namespace {

struct PendingMicrotasks {
  std::vector<std::function<void()>> queue;
  // The scheduler that holds the drain; a drain lost with its scheduler (a
  // test's virtual one) is arranged again on the current one.
  std::weak_ptr<void> drainScheduler;
  bool drainScheduled = false;
};

PendingMicrotasks& pending() {
  thread_local PendingMicrotasks instance;
  return instance;
}

void scheduleDrain();

void drain() {
  auto& p = pending();
  // Taking the queue out first lets a callback queue more work without invalidating this loop.
  auto batch = std::move(p.queue);
  p.queue.clear();
  for (auto& callback : batch) {
    try {
      callback();
    } catch (...) {
      engine::log::Logger::get("futureWrapper")
          .severe("futureWrapper callback threw: " + engine::async::errorText(std::current_exception()));
    }
  }
  // Cleared only after the loop: until then a futureWrapper call from a callback just appends, and
  // the check below arranges one drain for them all.
  p.drainScheduled = false;
  if (!p.queue.empty()) scheduleDrain();
}

void scheduleDrain() {
  auto& p = pending();
  auto& scheduler = engine::async::Scheduler::current();
  p.drainScheduled = true;
  p.drainScheduler = scheduler.aliveToken();
  scheduler.postMicrotask(drain);
}

}  // namespace

void futureWrapper(std::function<void()> callback) {
  auto& p = pending();
  p.queue.push_back(std::move(callback));
  if (!p.drainScheduled || p.drainScheduler.expired()) scheduleDrain();
}

}  // namespace tavrix
