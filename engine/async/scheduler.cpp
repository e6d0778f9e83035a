/*
 * Runs queued functions on one thread's loop: a callback is followed by the micro-tasks and, by
 * default, by end-of-turn work once these are drained. Posting only queues and signals a virtual
 * hook; drainMicrotasks does the running. Replies from other threads enter through runReplies as
 * callbacks. A thread-local pointer, with a lazily made default behind it, selects the scheduler
 * that the free functions use.
 */
#include "engine/async/scheduler.h"

#include <exception>
#include <string>

#include "engine/async/error_text.h"
#include "engine/async/glib_scheduler.h"
#include "engine/async/handler_failure.h"
#include "engine/async/reply_queue.h"
#include "engine/async/timer.h"
#include "engine/log/logger.h"

namespace engine::async {

namespace {

thread_local Scheduler* tCurrent = nullptr;
thread_local std::unique_ptr<GLibScheduler> tDefault;

}  // namespace

namespace detail {

void reportUncaughtError(const char* where, std::exception_ptr error) {
  auto& log = engine::log::Logger::get("Async");
  if (!log.isLoggable(engine::log::Level::SEVERE)) return;
  log.severe(std::string("Uncaught error in ") + where + ": " + errorText(error));
}

}  // namespace detail

Scheduler::Scheduler() : replies_(std::make_shared<detail::ReplyQueue>(*this)) {}

Scheduler::~Scheduler() {
  releaseMicrotasks();
  replies_->close();
  if (tCurrent == this) tCurrent = nullptr;
}

void Scheduler::postMicrotask(std::function<void()> fn) {
  loopCheck_.check("Scheduler::postMicrotask");
  const bool wasEmpty = microtasks_.empty();
  microtasks_.push_back(std::move(fn));
  // During a drain no signal is needed, since the running loop reaches the new task.
  if (wasEmpty && !draining_) microtasksPending();
}

void Scheduler::drainMicrotasks() {
  loopCheck_.check("Scheduler::drainMicrotasks");
  if (draining_) return;
  draining_ = true;
  for (;;) {
    while (!microtasks_.empty()) {
      // Taken off the queue before it runs, because the task may itself push to the queue.
      auto task = std::move(microtasks_.front());
      microtasks_.pop_front();
      runHandler("micro-task", task);
    }
    // Without a loop of its own, a turn ends once its micro-tasks have run.
    if (!endOfTurnAfterDrain_) break;
    // Cleared before the work runs: work that posts more end-of-turn work sets it again, and the
    // outer loop makes another round. Micro-tasks queued by that work also run in the next round.
    endOfTurnAfterDrain_ = false;
    runEndOfTurn();
  }
  draining_ = false;
}

void Scheduler::runCallback(const std::function<void()>& fn, std::string_view kind) {
  loopCheck_.check("Scheduler::runCallback");
  runHandler(kind, fn);
  drainMicrotasks();
}

void Scheduler::postAtEndOfTurn(std::function<void()> fn) {
  loopCheck_.check("Scheduler::postAtEndOfTurn");
  endOfTurn_.push_back(std::move(fn));
  if (endOfTurn_.size() == 1) endOfTurnPending();
}

void Scheduler::endOfTurnPending() {
  endOfTurnAfterDrain_ = true;
  // A queued micro-task or a running drain already leads to the flag being read; otherwise a drain
  // is requested although no micro-task waits.
  if (microtasks_.empty() && !draining_) microtasksPending();
}

void Scheduler::runEndOfTurn() {
  // Moved out first, so functions posted by this batch form the next one and don't disturb the
  // iteration.
  auto work = std::move(endOfTurn_);
  endOfTurn_.clear();
  for (auto& fn : work) runHandler("end-of-turn work", fn);
}

void Scheduler::releaseMicrotasks() {
  loopCheck_.check("Scheduler::releaseMicrotasks");
  // Destroying a function can run destructors that queue more work, hence the repeat until both
  // queues are empty and the emptying of local copies.
  while (!microtasks_.empty() || !endOfTurn_.empty()) {
    auto released = std::move(microtasks_);
    microtasks_.clear();
    auto endOfTurn = std::move(endOfTurn_);
    endOfTurn_.clear();
    while (!released.empty()) released.pop_front();
  }
}

bool Scheduler::runReplies() {
  // Replies posted while this batch runs wait for the next call; each reply's micro-tasks drain
  // before the next reply.
  auto replies = replies_->take();
  for (auto& reply : replies) runCallback(reply);
  return !replies.empty();
}

Scheduler& Scheduler::current() {
  if (tCurrent != nullptr) return *tCurrent;
  if (!tDefault) tDefault = std::make_unique<GLibScheduler>();
  return *tDefault;
}

void Scheduler::setCurrent(Scheduler* scheduler) { tCurrent = scheduler; }

ScopedScheduler::ScopedScheduler(Scheduler& scheduler) : previous_(tCurrent) { tCurrent = &scheduler; }

ScopedScheduler::~ScopedScheduler() { tCurrent = previous_; }

void scheduleMicrotask(std::function<void()> fn) { Scheduler::current().postMicrotask(std::move(fn)); }

void runLater(std::function<void()> fn) { Timer::run(Millis(0), std::move(fn)); }

std::int64_t nowMillis() { return Scheduler::current().now(); }

}  // namespace engine::async
