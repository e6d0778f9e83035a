/*
 * Checks scheduling order, timers, debouncing and lifetime guards on a virtual clock, so delays of
 * hundreds of milliseconds cost no real waiting. Tests queue callbacks that write to the log or to
 * locals, then move the scheduler by flushMicrotasks(), runUntilIdle() or advance() and compare
 * what ran. As the clock moves only when told to, due times can be compared exactly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/async/debounce_registry.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/timer.h"
#include "engine/async/virtual_scheduler.h"

namespace engine::async {
namespace {

using namespace std::chrono_literals;

class SchedulerTest : public ::testing::Test {
 protected:
  VirtualScheduler scheduler;
  ScopedScheduler install{scheduler};
  std::vector<std::string> log;
};

TEST_F(SchedulerTest, MicrotasksRunBeforeTimersAndLaterTurns) {
  runLater([&] { log.push_back("later"); });
  Timer::run(0ms, [&] {
    log.push_back("timer");
    scheduleMicrotask([&] { log.push_back("micro from timer"); });
  });
  Timer::run(0ms, [&] { log.push_back("second timer"); });
  scheduleMicrotask([&] {
    log.push_back("micro");
    scheduleMicrotask([&] { log.push_back("nested micro"); });
  });
  // Drains the micro-tasks, including the one queued while draining, and leaves the timers and the
  // later turn untouched.
  scheduler.flushMicrotasks();
  EXPECT_EQ(log, (std::vector<std::string>{"micro", "nested micro"}));
  scheduler.runUntilIdle();
  // "micro from timer" stands between two timers due at the same instant: micro-tasks are drained
  // after each timer callback, not after all that are due.
  EXPECT_EQ(log, (std::vector<std::string>{"micro", "nested micro", "later", "timer", "micro from timer",
                                           "second timer"}));
}

TEST_F(SchedulerTest, TimersRunInOrderOfDueTimeAtTheirDueTime) {
  const auto start = scheduler.now();
  std::vector<std::int64_t> at;
  Timer::run(30ms, [&] {
    log.push_back("30");
    at.push_back(scheduler.now() - start);
  });
  Timer::run(10ms, [&] {
    log.push_back("10");
    at.push_back(scheduler.now() - start);
    // Started at 10 and due at 15, so it falls inside the same advance() and must run before the
    // timer for 30.
    Timer::run(5ms, [&] {
      log.push_back("15");
      at.push_back(scheduler.now() - start);
    });
  });
  scheduler.advance(9ms);
  EXPECT_TRUE(log.empty());
  scheduler.advance(100ms);
  EXPECT_EQ(log, (std::vector<std::string>{"10", "15", "30"}));
  // During a callback now() gives the timer's due time, not the end of the advance: 10, 15 and 30,
  // although the clock ends at 9 + 100 = 109.
  EXPECT_EQ(at, (std::vector<std::int64_t>{10, 15, 30}));
  EXPECT_EQ(scheduler.now() - start, 109);
}

TEST_F(SchedulerTest, CancelledTimerNeverFires) {
  int fired = 0;
  Timer timer = Timer::run(10ms, [&] { ++fired; });
  EXPECT_TRUE(timer.isActive());
  scheduler.advance(5ms);
  timer.cancel();
  EXPECT_FALSE(timer.isActive());
  scheduler.advance(100ms);
  EXPECT_EQ(fired, 0);

  // Cancelled by an earlier timer due at the same instant.
  Timer victim;
  // Captures the still empty handle by reference; it is assigned on the next line, before the
  // clock moves. Started first, this timer also runs first of the two due at that instant.
  Timer::run(10ms, [&] { victim.cancel(); });
  victim = Timer::run(10ms, [&] { ++fired; });
  scheduler.advance(10ms);
  EXPECT_EQ(fired, 0);

  {
    // Cancelled by leaving the scope, long before its 10 ms are over.
    ScopedTimer scoped = Timer::run(10ms, [&] { ++fired; });
  }
  scheduler.advance(20ms);
  EXPECT_EQ(fired, 0);
}

TEST_F(SchedulerTest, PeriodicTimerTicksUntilItCancelsItself) {
  std::vector<int> ticks;
  Timer t = Timer::periodic(100ms, [&](Timer& self) {
    ticks.push_back(self.tick());
    if (self.tick() == 3) self.cancel();
  });
  // Long enough for ten ticks, so the stop after three comes from the cancel. The count starts at
  // 1.
  scheduler.advance(1000ms);
  EXPECT_EQ(ticks, (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(t.isActive());
  // A cancelled periodic timer must leave no entry behind in the scheduler.
  EXPECT_EQ(scheduler.pendingTimers(), 0u);
}

TEST_F(SchedulerTest, TimerHandleOutlivesItsScheduler) {
  Timer timer;
  {
    VirtualScheduler other;
    // Makes the inner scheduler current for this block, so the timer belongs to it and not to the
    // fixture's. Both are gone when the handle is used below.
    ScopedScheduler inner(other);
    timer = Timer::run(10ms, [] {});
  }
  EXPECT_FALSE(timer.isActive());
  // Must do nothing, and above all not reach for the destroyed scheduler.
  timer.cancel();
}

TEST_F(SchedulerTest, BurstOfDebouncedCallsGivesOneCallAfterTheLast) {
  int calls = 0;
  std::int64_t calledAt = 0;
  const auto start = scheduler.now();
  int owner = 0;
  // The owner's address and the name of the operation together identify an entry; the owner's
  // value is not used.
  const DebounceKey key{&owner, "notifyListeners"};
  for (int i = 0; i < 5; ++i) {
    debounce(key, 30ms, [&] {
      ++calls;
      calledAt = scheduler.now() - start;
    });
    // No step after the last call: the calls fall at 0, 10, 20, 30 and 40, so the clock stands at
    // 40 when the loop ends.
    if (i < 4) scheduler.advance(10ms);
  }
  EXPECT_TRUE(isDebouncePending(key));
  // Moves to 69, one millisecond before the call is due at 40 + 30 = 70.
  scheduler.advance(29ms);
  EXPECT_EQ(calls, 0);
  scheduler.advance(100ms);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(calledAt, 40 + 30);
  EXPECT_FALSE(isDebouncePending(key));
}

TEST_F(SchedulerTest, DebounceEntriesArePerOwnerAndOperationAndCancellable) {
  int a = 0, b = 0, c = 0;
  int ownerA = 0, ownerB = 0;
  debounce({&ownerA, "notify"}, 30ms, [&] { ++a; });
  debounce({&ownerB, "notify"}, 30ms, [&] { ++b; });
  debounce({&ownerA, "scroll"}, 30ms, [&] { ++c; });
  // The last delay wins: 500 after 30 postpones.
  debounce({&ownerB, "notify"}, 500ms, [&] { ++b; });
  EXPECT_TRUE(cancelDebounce({&ownerA, "scroll"}));
  // The entry is already gone, so there is nothing left to cancel and the result is false.
  EXPECT_FALSE(cancelDebounce({&ownerA, "scroll"}));
  scheduler.advance(100ms);
  EXPECT_EQ(a, 1);
  // The first 30 ms entry of ownerB was replaced, not kept beside the new one: nothing has run at
  // 100, and at 600 b is 1, not 2.
  EXPECT_EQ(b, 0);
  EXPECT_EQ(c, 0);
  scheduler.advance(500ms);
  EXPECT_EQ(b, 1);
}

// The writes of pending edits run at once when asked, in the order they
// were scheduled and each once; other debounced calls keep their time.
TEST_F(SchedulerTest, PendingEditsAreWrittenWhenAskedAndOnlyThey) {
  int ownerA = 0, ownerB = 0;
  std::vector<std::string> ran;
  debounceEdit({&ownerB, "write"}, 600ms, [&] { ran.push_back("b"); });
  debounceEdit({&ownerA, "write"}, 600ms, [&] { ran.push_back("a"); });
  debounce({&ownerA, "notify"}, 600ms, [&] { ran.push_back("notify"); });
  debounceEdit({&ownerB, "write"}, 600ms, [&] { ran.push_back("b again"); });  // replaces b, now last
  writePendingEdits();
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b again"}));
  EXPECT_FALSE(isDebouncePending({&ownerA, "write"}));
  EXPECT_TRUE(isDebouncePending({&ownerA, "notify"}));
  writePendingEdits();
  // Passes the original 600 ms, to show that an edit written early does not run again when its
  // delay is over.
  scheduler.advance(1s);
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b again", "notify"})) << "each write once";
}

TEST_F(SchedulerTest, DisposedOwnersPendingCallbacksDoNotRun) {
  int runs = 0;
  auto guard = std::make_unique<LifetimeGuard>();
  // Two ways to tie work to a guard: bind() wraps a callback so that it does nothing after
  // disposal, track() takes a timer and cancels it.
  Timer::run(10ms, guard->bind([&] { ++runs; }));
  scheduleMicrotask(guard->bind([&] { ++runs; }));
  Timer periodic = guard->track(Timer::periodic(5ms, [&](Timer&) { ++runs; }));
  guard->dispose();
  // A second dispose must be harmless.
  guard->dispose();
  EXPECT_FALSE(periodic.isActive());
  scheduler.advance(100ms);
  EXPECT_EQ(runs, 0);

  // A guard destroyed with its owner disables its callbacks too.
  auto bound = guard->bind([&](int n) { return n + 1; });
  guard.reset();
  // The wrapper outlives its guard and must still notice the disposal. This callback has a result
  // to return, so it throws, where the void ones above are simply skipped.
  EXPECT_THROW(bound(1), DisposedError);
}

}  // namespace
}  // namespace engine::async
