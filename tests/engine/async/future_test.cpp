#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/virtual_scheduler.h"

namespace engine::async {
namespace {

using namespace std::chrono_literals;

class FutureTest : public ::testing::Test {
 protected:
  VirtualScheduler scheduler;
  ScopedScheduler install{scheduler};
};

std::string errorText(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return ex.what();
  }
}

TEST_F(FutureTest, ContinuationsRunAsMicrotasksNotInsideComplete) {
  Completer<int> c;
  std::vector<int> seen;
  c.future().then([&](int v) { seen.push_back(v); });
  c.complete(7);
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(c.isCompleted());
  scheduler.flushMicrotasks();
  EXPECT_EQ(seen, std::vector<int>{7});
  EXPECT_THROW(c.complete(8), std::logic_error);
}

TEST_F(FutureTest, ThenChainsValuesFuturesAndErrors) {
  auto result = Future<int>::value(2)
                    .then([](int v) { return v * 10; })
                    .then([](int v) { return Future<std::string>::value(std::to_string(v)); })
                    .then([](const std::string& s) { return s + "!"; });
  scheduler.flushMicrotasks();
  ASSERT_TRUE(result.isCompleted());
  EXPECT_EQ(result.get(), "20!");

  bool skipped = true;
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
  auto bad = Future<int>::error(std::runtime_error("x")).whenComplete([&] { ++runs; });
  scheduler.flushMicrotasks();
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(ok.get(), 3);
  EXPECT_THROW(bad.get(), std::runtime_error);
}

TEST_F(FutureTest, VoidFuturesChainRecoverAndWait) {
  int steps = 0;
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

TEST_F(FutureTest, UnheardFailureDoesNotCrash) {
  { Completer<void> c; c.completeError(std::runtime_error("nobody listens")); }
  Future<int>::error(std::runtime_error("dropped")).then([](int v) { return v; });
  scheduler.runUntilIdle();
}

TEST_F(FutureTest, DelayedCompletesOnVirtualTime) {
  auto f = Future<int>::delayed(50ms, [] { return 5; });
  scheduler.advance(49ms);
  EXPECT_FALSE(f.isCompleted());
  scheduler.advance(1ms);
  EXPECT_EQ(f.get(), 5);
}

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

Future<void> throwing() {
  co_await Future<void>::value();
  throw std::runtime_error("thrown in coroutine");
}

TEST_F(FutureTest, CoroutinesAwaitValuesAndReceiveErrors) {
  Completer<int> b;
  auto sum = addLater(Future<int>::value(1), b.future());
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
  auto after = c.future().then(guard->bind([&](int) { ++runs; }));
  auto valued = c.future().then(guard->bind([&](int v) { return v; }));
  guard.reset();
  c.complete(1);
  scheduler.flushMicrotasks();
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(after.isCompleted());
  EXPECT_THROW(valued.get(), DisposedError);
}

}  // namespace
}  // namespace engine::async
