#pragma once

// The event loop's scheduler: micro-tasks and timers.
//
// Order of work on the loop: every queued micro-task runs (including those
// queued by micro-tasks) before the loop goes on to the next timer or I/O
// callback. "On a later turn" is a zero-delay timer, not a micro-task.
//
// One scheduler is current per thread. The program runs on GLibScheduler (made
// on first use when nobody installed another one); tests install a
// VirtualScheduler and drive time by hand.
//
// A scheduler is loop-only: it is used on the thread that made it (checked in
// the test build). Other threads reach its loop through its reply queue only,
// which LoopReply and WorkerQueue use (loop_reply.h, worker_queue.h).

#include <chrono>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/async/lifetime_guard.h"
#include "engine/async/loop_thread_check.h"

namespace engine::async {

using Millis = std::chrono::milliseconds;
using TimerId = std::uint64_t;

namespace detail {
class ReplyQueue;
}

class Scheduler {
 public:
  Scheduler();
  virtual ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Queues fn to run before the loop handles any further timer or I/O event.
  void postMicrotask(std::function<void()> fn);

  // Runs every queued micro-task, including those queued meanwhile, in order.
  // Does nothing when called from inside a running micro-task (the outer
  // drain goes on with the queue). A micro-task that throws is reported
  // (handler_failure.h) and the drain goes on.
  void drainMicrotasks();

  // Runs fn as a callback of the loop and then drains the micro-tasks. I/O
  // code that receives callbacks from GLib directly (libsoup and the like)
  // runs them through this, so that micro-tasks queued by the callback run
  // before the loop's next event. What escapes fn is reported as a failure
  // of a handler of the kind (handler_failure.h).
  void runCallback(const std::function<void()>& fn, std::string_view kind = "callback");

  std::size_t pendingMicrotasks() const { return microtasks_.size(); }

  // Queues fn to run once the loop has handled the I/O of its current turn
  // (every message that one read of a socket gave, each callback followed by
  // its micro-tasks), before the loop's next timer or I/O event: for work that
  // costs less once a turn than once an event, such as handing a stream the
  // elements of a turn in one batch. A scheduler without a loop of its own
  // runs it once its micro-tasks have drained.
  void postAtEndOfTurn(std::function<void()> fn);

  // Starts a one-shot timer: fn runs once, delay after now, unless cancelled.
  virtual TimerId startTimer(Millis delay, std::function<void()> fn) = 0;
  // Starts a periodic timer: fn runs every period until cancelled.
  virtual TimerId startPeriodic(Millis period, std::function<void()> fn) = 0;
  // Cancels a timer; a cancelled timer never fires again. Unknown or already
  // finished ids are ignored.
  virtual void cancelTimer(TimerId id) = 0;
  // True while a one-shot timer has not fired nor been cancelled, and while a
  // periodic timer has not been cancelled.
  virtual bool isTimerActive(TimerId id) const = 0;

  // Milliseconds since the epoch, UTC.
  virtual std::int64_t now() const = 0;
  // Milliseconds on a clock that only moves forward, the one of the timers:
  // for measuring spans between events (the clock of now() may jump).
  virtual std::int64_t steadyNow() const { return now(); }

  // The current thread's scheduler; a GLibScheduler on the default main
  // context when nobody installed one.
  static Scheduler& current();
  // Installs the current thread's scheduler (nullptr: back to the default).
  // The caller keeps ownership and must uninstall it before destroying it.
  static void setCurrent(Scheduler* scheduler);

  // A token that expires when the scheduler is destroyed: handles that
  // outlive it (Timer) check it before they call back.
  std::weak_ptr<void> aliveToken() const { return guard_.token(); }

  // The thread-safe way back to this scheduler's loop: replies posted there
  // from any thread run on the loop as callbacks (through runCallback).
  const std::shared_ptr<detail::ReplyQueue>& replyQueue() const { return replies_; }

 protected:
  // Called when the micro-task queue goes from empty to non-empty, so that a
  // loop-based scheduler can arrange a drain.
  virtual void microtasksPending() {}
  // Called when the end-of-turn queue goes from empty to non-empty: arrange
  // for runEndOfTurn (by default once the micro-tasks have drained).
  virtual void endOfTurnPending();
  // Runs the end-of-turn work queued so far, in order.
  void runEndOfTurn();

  // Runs, as callbacks, the replies that have arrived; true when any ran.
  bool runReplies();

  // Drops the queued micro-tasks without running them (a scheduler going
  // away): continuations they hold are released, which ends the coroutines
  // that waited for them. Derived schedulers call it in their destructor,
  // while they are still whole.
  void releaseMicrotasks();

  [[no_unique_address]] LoopThreadCheck loopCheck_;

 private:
  friend class detail::ReplyQueue;

  std::deque<std::function<void()>> microtasks_;
  std::vector<std::function<void()>> endOfTurn_;
  bool draining_ = false;
  bool endOfTurnAfterDrain_ = false;
  std::shared_ptr<detail::ReplyQueue> replies_;
  LifetimeGuard guard_;
};

// Installs a scheduler as current for the lifetime of this object and puts
// back the previous one afterwards.
class ScopedScheduler {
 public:
  explicit ScopedScheduler(Scheduler& scheduler);
  ~ScopedScheduler();
  ScopedScheduler(const ScopedScheduler&) = delete;
  ScopedScheduler& operator=(const ScopedScheduler&) = delete;

 private:
  Scheduler* previous_;
};

namespace detail {
// Logs an error that nobody handled (a throwing callback, a stream error
// without a handler) at SEVERE on the "Async" logger.
void reportUncaughtError(const char* where, std::exception_ptr error);
}  // namespace detail

// Queues a micro-task on the current scheduler.
void scheduleMicrotask(std::function<void()> fn);
// Runs fn on a later turn of the loop: a zero-delay timer.
void runLater(std::function<void()> fn);
// The current scheduler's time in milliseconds since the epoch.
std::int64_t nowMillis();

}  // namespace engine::async
