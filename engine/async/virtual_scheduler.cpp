/*
 * Runs timers against a clock that is a plain number. Two maps describe the pending timers: queue_
 * orders them by due time and sequence, and timers_ finds them by id and keeps a copy of the queue
 * key. The two must change together, since cancelling erases from the queue by that copy.
 * advance() does the running, and flushTimers() repeats it.
 */
#include "engine/async/virtual_scheduler.h"

#include <algorithm>

#include "engine/async/reply_queue.h"

namespace engine::async {

VirtualScheduler::VirtualScheduler(std::int64_t startMillis) : now_(startMillis) {}

VirtualScheduler::~VirtualScheduler() {
  // Pending timers are released while the scheduler is whole: releasing one
  // may end coroutines whose locals cancel timers of their own.
  queue_.clear();
  // Moved to a local first, so that a cancelTimer() called from a released callback searches an
  // empty map and not the one being destroyed.
  auto timers = std::move(timers_);
  timers_.clear();
  timers.clear();
  releaseMicrotasks();
}

TimerId VirtualScheduler::startTimer(Millis delay, std::function<void()> fn) { return start(delay, std::move(fn), false); }

TimerId VirtualScheduler::startPeriodic(Millis period, std::function<void()> fn) {
  return start(period, std::move(fn), true);
}

TimerId VirtualScheduler::start(Millis delay, std::function<void()> fn, bool periodic) {
  loopCheck_.check("VirtualScheduler: starting a timer");
  const TimerId id = nextId_++;
  const std::int64_t ms = std::max<std::int64_t>(0, delay.count());
  // A periodic timer of zero period would run for ever within one instant.
  const std::int64_t period = periodic ? std::max<std::int64_t>(1, ms) : 0;
  // The sequence makes each key unique and breaks ties: two timers of 50 ms started at 1000 get
  // {1050, 0} and {1050, 1} and run in that order.
  const Queue::key_type key{now_ + ms, sequence_++};
  queue_.emplace(key, id);
  timers_.emplace(id, std::make_pair(key, Entry{now_ + ms, period, std::move(fn)}));
  return id;
}

void VirtualScheduler::cancelTimer(TimerId id) {
  loopCheck_.check("VirtualScheduler::cancelTimer");
  auto it = timers_.find(id);
  if (it == timers_.end()) return;
  queue_.erase(it->second.first);
  timers_.erase(it);
}

bool VirtualScheduler::isTimerActive(TimerId id) const { return timers_.contains(id); }

void VirtualScheduler::settleReplies() {
  drainMicrotasks();
  // A reply may post further work, so the wait is repeated until a round runs no reply.
  do {
    replyQueue()->waitForWork();
  } while (runReplies());
}

void VirtualScheduler::advance(Millis by) {
  settleReplies();
  const std::int64_t target = now_ + std::max<std::int64_t>(0, by.count());
  while (!queue_.empty() && queue_.begin()->first.first <= target) {
    const TimerId id = queue_.begin()->second;
    queue_.erase(queue_.begin());
    auto it = timers_.find(id);
    Entry& entry = it->second.second;
    now_ = std::max(now_, entry.due);
    std::function<void()> fn;
    if (entry.period > 0) {
      // Re-armed before it runs, so that the callback may cancel it.
      fn = entry.fn;
      // Counted from the due time, not from the target: with a period of 100 started at 0,
      // advance(250) fires at 100 and 200, leaves 300 queued and ends with the clock at 250.
      entry.due += entry.period;
      const Queue::key_type key{entry.due, sequence_++};
      it->second.first = key;
      queue_.emplace(key, id);
    } else {
      fn = std::move(entry.fn);
      // Ends the life of entry, which is why fn was moved out before; the id is inactive by the
      // time the callback runs.
      timers_.erase(it);
    }
    runCallback(fn, "timer");
    settleReplies();
  }
  now_ = std::max(now_, target);
}

void VirtualScheduler::flushTimers(Millis limit) {
  const std::int64_t end = now_ + limit.count();
  drainMicrotasks();
  for (;;) {
    std::int64_t next = -1;
    // The queue is in due order, so the first one-shot found is the earliest. With a periodic
    // timer of 100 and a one-shot at 250, the clock goes to 250 and stops there, the periodic one
    // having fired twice.
    for (const auto& [key, id] : queue_) {
      if (timers_.at(id).second.period == 0) {
        next = key.first;
        break;
      }
    }
    if (next < 0 || next > end) break;
    advance(Millis(next - now_));
  }
}

}  // namespace engine::async
