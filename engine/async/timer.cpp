/*
 * Builds timer handles around a shared state that holds the scheduler's id, a tick count and a
 * done flag. The callback given to the scheduler updates that state before it runs the caller's
 * function, and the handles read it.
 */
#include "engine/async/timer.h"

#include "engine/async/handler_failure.h"

namespace engine::async {

struct Timer::State {
  Scheduler* scheduler = nullptr;
  std::weak_ptr<void> schedulerAlive;
  TimerId id = 0;
  int tick = 0;
  bool periodic = false;
  bool done = false;  // fired (one-shot) or cancelled

  // The raw pointer is used only while the token lives, so a handle that outlasts its scheduler
  // gets null here instead of a dangling pointer.
  Scheduler* liveScheduler() const { return schedulerAlive.expired() ? nullptr : scheduler; }
};

Timer Timer::run(Millis delay, std::function<void()> fn) {
  auto state = std::make_shared<State>();
  Scheduler& scheduler = Scheduler::current();
  state->scheduler = &scheduler;
  state->schedulerAlive = scheduler.aliveToken();
  std::weak_ptr<State> weak = state;
  // The weak reference lets the state go with the last handle; fn itself is held by the callback
  // and runs even when no handle is left.
  state->id = scheduler.startTimer(delay, [weak, fn = std::move(fn)] {
    if (auto s = weak.lock()) {
      // Set before fn runs: inside it isActive() is already false and cancel() does nothing.
      s->done = true;
      s->tick = 1;
    }
    runHandler("timer", fn);
  });
  return Timer(std::move(state));
}

Timer Timer::periodic(Millis period, std::function<void(Timer&)> fn) {
  auto state = std::make_shared<State>();
  Scheduler& scheduler = Scheduler::current();
  state->scheduler = &scheduler;
  state->schedulerAlive = scheduler.aliveToken();
  state->periodic = true;
  // The scheduler keeps the state alive while the timer runs.
  state->id = scheduler.startPeriodic(period, [state, fn = std::move(fn)] {
    if (state->done) return;
    ++state->tick;
    Timer self(state);
    runHandler("timer", fn, self);
  });
  return Timer(std::move(state));
}

void Timer::cancel() {
  if (!state_ || state_->done) return;
  state_->done = true;
  if (Scheduler* scheduler = state_->liveScheduler()) scheduler->cancelTimer(state_->id);
}

bool Timer::isActive() const {
  if (!state_ || state_->done) return false;
  Scheduler* scheduler = state_->liveScheduler();
  return scheduler != nullptr && scheduler->isTimerActive(state_->id);
}

int Timer::tick() const { return state_ ? state_->tick : 0; }

}  // namespace engine::async
