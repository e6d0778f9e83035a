#pragma once

// The scheduler of the program: GLib's default main context.
//
// Micro-tasks are drained by a source of high priority that is attached
// whenever the queue fills, and after every timer callback, so a micro-task
// queued by a timer callback runs before the next timer. GLib I/O callbacks
// of other layers keep the order by running through Scheduler::runCallback.

#include <memory>
#include <unordered_map>

#include "engine/async/scheduler.h"

namespace engine::async {

class GLibScheduler final : public Scheduler {
 public:
  GLibScheduler();
  ~GLibScheduler() override;

  TimerId startTimer(Millis delay, std::function<void()> fn) override;
  TimerId startPeriodic(Millis period, std::function<void()> fn) override;
  void cancelTimer(TimerId id) override;
  bool isTimerActive(TimerId id) const override;
  std::int64_t now() const override;
  std::int64_t steadyNow() const override;

 protected:
  void microtasksPending() override;
  // A source of high priority, attached during the turn: it runs before any
  // source of the next turn.
  void endOfTurnPending() override;

 private:
  struct Entry;
  struct SourceData;
  static int onTimer(void* data);
  static int onDrain(void* data);
  static int onEndOfTurn(void* data);
  TimerId start(Millis delay, std::function<void()> fn, bool periodic);

  std::unordered_map<TimerId, std::shared_ptr<Entry>> timers_;
  TimerId nextId_ = 1;
  unsigned drainSource_ = 0;
  unsigned endOfTurnSource_ = 0;
};

}  // namespace engine::async
