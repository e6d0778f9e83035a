/*
 * These tests check futures, completers and coroutines against a virtual scheduler, so time and
 * micro-tasks move just when a test says so. Completing a future queues its continuations, and a
 * flush or an advance then runs them, which is why most tests act, flush and then look at the
 * result. The first part covers chaining, errors, delays and waiting for several futures. The
 * later part counts live coroutine frames through FrameProbe to show that waiters on a future
 * nobody can complete any more are freed. The scheduler has to be installed before a future is
 * made and must outlive that installation.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/error_text.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/virtual_scheduler.h"

namespace engine::async {
namespace {

using namespace std::chrono_literals;

class FutureTest : public ::testing::Test {
 protected:
  VirtualScheduler scheduler;
  // Declared after the scheduler, so that it is uninstalled before the scheduler is destroyed.
  ScopedScheduler install{scheduler};
};

TEST(ErrorTextTest, TextOfEachKindOfError) {
  struct Case {
    std::exception_ptr error;
    std::string text;
  };
  // Standard exceptions give their message, a thrown value of another type gives a fixed text, and
  // a null pointer gives an empty one.
  const Case cases[] = {
      {std::make_exception_ptr(std::runtime_error("boom")), "boom"},
      {std::make_exception_ptr(std::out_of_range("index 3")), "index 3"},
      {std::make_exception_ptr(42), "unknown error"},
      {nullptr, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(errorText(c.error), c.text);
}

TEST_F(FutureTest, ContinuationsRunAsMicrotasksNotInsideComplete) {
  Completer<int> c;
  std::vector<int> seen;
  c.future().then([&](int v) { seen.push_back(v); });
  c.complete(7);
  // Complete() only queues the continuation, so the caller's own code finishes first. The value
  // becomes visible to the listener with the flush.
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(c.isCompleted());
  scheduler.flushMicrotasks();
  EXPECT_EQ(seen, std::vector<int>{7});
  // A future has one outcome; a second completion is an error of the caller and is reported as
  // such.
  EXPECT_THROW(c.complete(8), std::logic_error);
}

TEST_F(FutureTest, ThenChainsValuesFuturesAndErrors) {
  // The value goes 2, 20, "20", "20!". The second step returns a future, and the chain waits for
  // it and passes on its value, so the third step receives a string and not a future.
  auto result = Future<int>::value(2)
                    .then([](int v) { return v * 10; })
                    .then([](int v) { return Future<std::string>::value(std::to_string(v)); })
                    .then([](const std::string& s) { return s + "!"; });
  scheduler.flushMicrotasks();
  ASSERT_TRUE(result.isCompleted());
  EXPECT_EQ(result.get(), "20!");

  bool skipped = true;
  // A failure passes over the value steps until a catchError takes it, and what that returns
  // becomes the new value. The -1 would show that a different error arrived.
  auto failed = Future<int>::value(1)
                    .then([](int) -> int { throw std::runtime_error("boom"); })
                    .then([&](int) {
                      skipped = false;
                      return 0;
                    })
                    .catchError([](std::exception_ptr e) { return errorText(e) == "boom" ? 42 : -1; });
  scheduler.flushMicrotasks();
  EXPECT_TRUE(skipped);
  EXPECT_EQ(failed.get(), 42);
}

TEST_F(FutureTest, WhenCompleteRunsOnBothOutcomesAndKeepsTheOutcome) {
  int runs = 0;
  auto ok = Future<int>::value(3).whenComplete([&] { ++runs; });
  // The callback sees neither value nor error and can't swallow the failure: it passes on to the
  // returned future.
  auto bad = Future<int>::error(std::runtime_error("x")).whenComplete([&] { ++runs; });
  scheduler.flushMicrotasks();
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(ok.get(), 3);
  EXPECT_THROW(bad.get(), std::runtime_error);
}

TEST_F(FutureTest, VoidFuturesChainRecoverAndWait) {
  int steps = 0;
  // At 10 ms the first step runs and fails, and the handler recovers, which makes two steps. The
  // callback of whenComplete then returns a future of its own, and the chain waits for it, so the
  // third step and the completion come at 15 ms.
  auto f = Future<void>::delayed(10ms)
               .then([&] {
                 ++steps;
                 return Future<void>::error(std::runtime_error("x"));
               })
               .catchError([&](std::exception_ptr) { ++steps; })
               .whenComplete([&] { return Future<void>::delayed(5ms).then([&] { ++steps; }); });
  scheduler.advance(10ms);
  EXPECT_EQ(steps, 2);
  EXPECT_FALSE(f.isCompleted());
  scheduler.advance(5ms);
  EXPECT_EQ(steps, 3);
  ASSERT_TRUE(f.isCompleted());
  EXPECT_NO_THROW(f.get());
}

// Covers an error set on a completer that is then destroyed, and a failing chain whose result is
// dropped. The test passes if nothing escapes or ends the process.
TEST_F(FutureTest, UnheardFailureDoesNotCrash) {
  { Completer<void> c; c.completeError(std::runtime_error("nobody listens")); }
  Future<int>::error(std::runtime_error("dropped")).then([](int v) { return v; });
  scheduler.runUntilIdle();
}

TEST_F(FutureTest, DelayedCompletesOnVirtualTime) {
  auto f = Future<int>::delayed(50ms, [] { return 5; });
  // One millisecond short of the delay nothing may have happened yet.
  scheduler.advance(49ms);
  EXPECT_FALSE(f.isCompleted());
  scheduler.advance(1ms);
  EXPECT_EQ(f.get(), 5);
}

// Awaits a before b whatever the order in which they complete. Both are taken by value, so the
// frame keeps them while it is suspended.
Future<int> addLater(Future<int> a, Future<int> b) {
  const int x = co_await a;
  const int y = co_await b;
  co_return x + y;
}

Future<std::string> catching(Future<int> failing) {
  try {
    co_await failing;
    co_return "no error";
  } catch (const std::runtime_error& e) {
    co_return std::string("caught ") + e.what();
  }
}

// The co_await makes this a coroutine, so the exception ends up in the returned future and is not
// thrown at the caller.
Future<void> throwing() {
  co_await Future<void>::value();
  throw std::runtime_error("thrown in coroutine");
}

TEST_F(FutureTest, CoroutinesAwaitValuesAndReceiveErrors) {
  Completer<int> b;
  auto sum = addLater(Future<int>::value(1), b.future());
  // The flush lets the coroutine get past a, and it then stands waiting for b.
  scheduler.flushMicrotasks();
  EXPECT_FALSE(sum.isCompleted());
  b.complete(2);
  scheduler.flushMicrotasks();
  EXPECT_EQ(sum.get(), 3);

  auto caught = catching(Future<int>::error(std::runtime_error("bad")));
  auto failed = throwing();
  scheduler.flushMicrotasks();
  EXPECT_EQ(caught.get(), "caught bad");
  EXPECT_THROW(failed.get(), std::runtime_error);
}

TEST_F(FutureTest, WaitAllKeepsOrderOrFailsWithTheFirstError) {
  Completer<int> first;
  // The open future is listed first although it completes last, so the result {1, 2} shows that
  // values follow the order of the list and not of completion.
  auto all = waitAll(std::vector<Future<int>>{first.future(), Future<int>::value(2)});
  scheduler.flushMicrotasks();
  EXPECT_FALSE(all.isCompleted());
  first.complete(1);
  scheduler.flushMicrotasks();
  EXPECT_EQ(all.get(), (std::vector<int>{1, 2}));

  auto bad = waitAll(std::vector<Future<void>>{Future<void>::value(), Future<void>::error(std::runtime_error("e"))});
  scheduler.flushMicrotasks();
  EXPECT_THROW(bad.get(), std::runtime_error);
}

TEST_F(FutureTest, ContinuationBoundToDisposedOwnerDoesNotRun) {
  Completer<int> c;
  int runs = 0;
  auto guard = std::make_unique<LifetimeGuard>();
  // A bound continuation checks its owner when it runs. With the owner gone, one without a result
  // is skipped and its future completes normally, while one that should return a value has none to
  // give, so its future fails with DisposedError.
  auto after = c.future().then(guard->bind([&](int) { ++runs; }));
  auto valued = c.future().then(guard->bind([&](int v) { return v; }));
  guard.reset();
  c.complete(1);
  scheduler.flushMicrotasks();
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(after.isCompleted());
  EXPECT_THROW(valued.get(), DisposedError);
}


// Counts the frames of waiting coroutines that are still alive: a local of
// the coroutine registers itself for as long as the frame exists.
struct FrameProbe {
  explicit FrameProbe(int& alive) : alive(alive) { ++alive; }
  ~FrameProbe() { --alive; }
  // A copy would lower the count at its end without having raised it.
  FrameProbe(const FrameProbe&) = delete;
  FrameProbe& operator=(const FrameProbe&) = delete;
  int& alive;
};

Future<int> waitFor(Future<int> awaited, int& alive, bool& resumed) {
  FrameProbe probe(alive);
  auto named = awaited;  // a waiting frame that holds the future it waits for
  const int value = co_await named;
  resumed = true;
  co_return value;
}

// Keeps two frames alive, its own and that of waitFor, so a broken chain has to free both.
Future<int> waitThrough(Future<int> awaited, int& alive, bool& resumed) {
  FrameProbe probe(alive);
  auto inner = waitFor(std::move(awaited), alive, resumed);
  co_return co_await inner;
}

// The guard is held by reference and has to exist when the coroutine starts.
Future<int> waitBound(const LifetimeGuard& guard, Future<int> awaited, int& alive, bool& resumed) {
  FrameProbe probe(alive);
  const int value = co_await guard.bind(awaited);
  resumed = true;
  co_return value;
}

// A future whose completers all go away without completing it can never
// complete: the coroutines waiting on it, directly or through a chain, are
// ended and their frames freed, without resuming and without a result; the
// continuations on their futures are released unrun. A future that a
// completer may still complete keeps its waiters.
TEST_F(FutureTest, AbandonedFuturesEndTheCoroutinesThatWaitOnThem) {
  struct Case {
    const char* name;
    std::function<Future<int>(Future<int>, int&, bool&)> wait;
  };
  // The guard lives through the whole test, so in the bound case the coroutine ends because of the
  // abandoned future and not because of its owner.
  LifetimeGuard guard;
  const std::vector<Case> cases = {
      {"direct", [](Future<int> f, int& alive, bool& resumed) { return waitFor(std::move(f), alive, resumed); }},
      {"chain", [](Future<int> f, int& alive, bool& resumed) { return waitThrough(std::move(f), alive, resumed); }},
      {"bound",
       [&guard](Future<int> f, int& alive, bool& resumed) { return waitBound(guard, std::move(f), alive, resumed); }},
      {"then",
       [](Future<int> f, int& alive, bool& resumed) {
         return waitFor(f.then([](int v) { return v + 1; }), alive, resumed);
       }},
      {"completeWith",
       [](Future<int> f, int& alive, bool& resumed) {
         // The relay is destroyed on return, yet its future must keep its waiter: as long as f can
         // complete, completeWith() can still pass the value on.
         Completer<int> relay;
         relay.completeWith(f);
         return waitFor(relay.future(), alive, resumed);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int alive = 0;
    bool resumed = false;
    bool heard = false;
    // Both completers serve the same future and are held by pointer, so each can be dropped at a
    // chosen moment.
    auto completer = std::make_unique<Completer<int>>();
    auto copy = std::make_unique<Completer<int>>(*completer);
    auto waiting = c.wait(completer->future(), alive, resumed);
    waiting.whenComplete([&] { heard = true; });
    scheduler.flushMicrotasks();
    // The chain has two live frames and the other cases one, hence a check for more than zero.
    ASSERT_GT(alive, 0);

    completer.reset();  // a copy may still complete it
    scheduler.flushMicrotasks();
    EXPECT_GT(alive, 0);

    copy.reset();
    // No flush comes in between: dropping the last completer frees the frames within that very
    // call.
    EXPECT_EQ(alive, 0);
    // Running what the scheduler still holds shows that no late continuation turns up.
    scheduler.flushTimers();
    EXPECT_FALSE(resumed);
    EXPECT_FALSE(heard);
    EXPECT_FALSE(waiting.isCompleted());
  }

  // Awaiting a future that is abandoned already ends the coroutine at once.
  int alive = 0;
  bool resumed = false;
  // The temporary completer is destroyed at the end of this statement, so the future is abandoned
  // before anyone waits on it.
  auto gone = Completer<int>().future();
  auto late = waitThrough(gone, alive, resumed);
  EXPECT_EQ(alive, 0);
  EXPECT_FALSE(late.isCompleted());

  // Completing resumes as before: the frame ends once, after its return.
  Completer<int> kept;
  auto done = waitThrough(kept.future(), alive, resumed);
  kept.complete(4);
  scheduler.flushMicrotasks();
  EXPECT_EQ(done.get(), 4);
  EXPECT_TRUE(resumed);
  EXPECT_EQ(alive, 0);
}

// A scheduler that goes away releases the timers and micro-tasks it still
// holds, and with them the coroutines waiting for them.
TEST(FutureTeardownTest, ASchedulerGoingAwayEndsTheCoroutinesWaitingOnIt) {
  int alive = 0;
  bool resumed = false;
  // Declared outside the block so that they outlive the scheduler and can be asked afterwards.
  Future<int> delayedWait;
  Future<int> queuedWait;
  {
    VirtualScheduler scheduler;
    ScopedScheduler install{scheduler};
    delayedWait = waitThrough(Future<int>::delayed(1000ms, [] { return 1; }), alive, resumed);
    Completer<int> done;
    queuedWait = waitFor(done.future(), alive, resumed);
    done.complete(2);  // its resumption is a queued micro-task
    // Two frames wait on the delay through waitThrough and one waits in waitFor, whose resumption
    // has been queued but not run.
    EXPECT_EQ(alive, 3);
  }
  EXPECT_EQ(alive, 0);
  EXPECT_FALSE(resumed);
  // An ended coroutine leaves its future open for good, with neither a value nor an error.
  EXPECT_FALSE(delayedWait.isCompleted());
  EXPECT_FALSE(queuedWait.isCompleted());
}

}  // namespace
}  // namespace engine::async
