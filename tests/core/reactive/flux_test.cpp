/*
 * Checks actions and stores on a virtual clock. Calling an action queues its listeners as
 * micro-tasks and returns a future that settles once they have finished; a store hangs handlers on
 * actions and announces its changes after they ran. Nothing queued runs until a test flushes or
 * advances the scheduler, so the tests register, call, flush and only then compare what was
 * recorded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/reactive/zq_action.h"
#include "core/reactive/zq_log_info.h"
#include "core/reactive/zq_log_viewer_store.h"
#include "core/reactive/zq_store.h"
#include "reactive_test_support.h"

namespace tavrix {
namespace {

using engine::async::Completer;
using engine::async::Future;
using engine::async::Millis;

class FluxTest : public ::testing::Test {
 protected:
  // As a fixture member this outlives the actions and stores a test body declares, so the virtual
  // scheduler is still installed when they are destroyed.
  testing::VirtualTime time;
  void flush() { time.scheduler.flushMicrotasks(); }
};

TEST_F(FluxTest, CallWithoutListenersCompletesAtOnce) {
  ZQAction<int> action;
  // No flush follows: with no listener to wait for, the future must be complete on return.
  auto done = action.call(1);
  EXPECT_TRUE(done.isCompleted());
  EXPECT_FALSE(done.hasError());
}

TEST_F(FluxTest, ListenersRunInMicrotasksInOrderAndCallWaitsForAll) {
  ZQAction<std::string> action;
  std::vector<std::string> ran;
  Completer<void> slow;
  action.listen([&](const std::string& p) { ran.push_back("first " + p); });
  // This listener returns a future, so call() waits for that future to complete and not just for
  // the body to return.
  action.listen([&](const std::string& p) -> Future<void> {
    ran.push_back("second " + p);
    return slow.future();
  });
  auto done = action.call("x");
  EXPECT_TRUE(ran.empty()) << "listeners start after call() has returned";
  flush();
  EXPECT_EQ(ran, (std::vector<std::string>{"first x", "second x"}));
  EXPECT_FALSE(done.isCompleted()) << "the second listener's future is still pending";
  slow.complete();
  flush();
  EXPECT_TRUE(done.isCompleted());
}

TEST_F(FluxTest, ACancelledSubscriptionIsNotCalledAndOthersStillAre) {
  ZQAction<> action;
  int a = 0;
  int b = 0;
  auto subA = action.listen([&] { ++a; });
  action.listen([&] { ++b; });
  subA.cancel();
  // Cancelling twice must be harmless and must not disturb the other listener.
  subA.cancel();
  action.call();
  flush();
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);

  // Cancelled after the call but before its micro-task: skipped too, and the
  // call still completes.
  auto subC = action.listen([&] { ++a; });
  auto done = action.call();
  subC.cancel();
  flush();
  EXPECT_EQ(a, 0);
  // The second listener was never cancelled, so it has now run once for each of the two calls.
  EXPECT_EQ(b, 2);
  EXPECT_TRUE(done.isCompleted());
}

TEST_F(FluxTest, AFailingListenerFailsTheCallWithTheFirstErrorAfterAllRan) {
  ZQAction<int> action;
  std::vector<std::string> ran;
  // One listener throws directly and the next returns a failed future. Both count as failures,
  // neither stops the third listener, and the caller gets the error of the earlier one.
  action.listen([&](int) {
    ran.push_back("one");
    throw std::runtime_error("first");
  });
  action.listen([&](int) -> Future<void> {
    ran.push_back("two");
    return Future<void>::error(std::runtime_error("second"));
  });
  action.listen([&](int) { ran.push_back("three"); });
  std::string error;
  action.call(1).catchError([&](std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      error = ex.what();
    }
  });
  flush();
  EXPECT_EQ(ran, (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(error, "first");
}

TEST_F(FluxTest, StoreTriggersAfterItsHandlerAndStopsWithTheStore) {
  ZQAction<int> action;
  std::vector<std::string> seen;
  {
    struct Numbers : ZQStore {
      std::vector<int> values;
    } store;
    // The handler runs before the store announces the change, which is why the listener below
    // already sees one value.
    store.triggerOnActionV2(action, [&](int v) { store.values.push_back(v); });
    auto sub = store.changes().listen([&](ZQStore* s) {
      seen.push_back("changed with " + std::to_string(static_cast<Numbers*>(s)->values.size()));
    });
    action.call(5);
    flush();
    EXPECT_EQ(seen, (std::vector<std::string>{"changed with 1"}));
    sub.cancel();
  }
  action.call(6);  // the store is gone: nothing runs
  flush();
  // A count of zero shows that the store took its handler off the action when it was destroyed; a
  // handler that was merely skipped would still be counted.
  EXPECT_EQ(action.listenerCount(), 0u);
}

TEST_F(FluxTest, LogViewerStoreKeepsRecordsAndServesTheLastOnes) {
  ZQLogViewerStore store;
  int viewCalls = 0;
  bool storedBeforeView = false;
  // Registered after the store was built, so it runs behind the store's own handling and finds the
  // record already kept.
  store.actions().add.listen([&](const ZQLogInfo&) {
    ++viewCalls;
    storedBeforeView = store.isNotEmpty();
  });
  for (const char* m : {"one", "two", "three"}) store.actions().add.call(ZQLogInfo(m));
  flush();
  EXPECT_EQ(viewCalls, 3);
  EXPECT_TRUE(storedBeforeView);

  auto messages = [](const std::vector<ZQLogInfo>& infos) {
    std::vector<std::string> out;
    for (const auto& i : infos) out.push_back(i.message());
    return out;
  };
  // The limit is a double and its fraction is dropped: 2.9 serves the last two of three records,
  // oldest first. Zero and negative limits serve nothing, while infinity and NaN mean no limit.
  struct Case {
    double limit;
    std::vector<std::string> expected;
  } cases[] = {
      {2, {"two", "three"}},
      {2.9, {"two", "three"}},
      {10, {"one", "two", "three"}},
      {0, {}},
      {-1, {}},
      {std::numeric_limits<double>::infinity(), {"one", "two", "three"}},
      {std::nan(""), {"one", "two", "three"}},
  };
  for (const auto& c : cases) EXPECT_EQ(messages(store.fetchAll(c.limit)), c.expected) << c.limit;
  EXPECT_EQ(messages(store.fetchAll()), (std::vector<std::string>{"one", "two", "three"}));

  bool cleared = false;
  store.actions().clear.call().then([&] { cleared = store.isEmpty(); });
  flush();
  EXPECT_TRUE(cleared);
}

TEST_F(FluxTest, LogViewerChangesAreThrottled) {
  ZQLogViewerStore store;
  std::vector<std::int64_t> at;
  const auto start = time.scheduler.now();
  auto sub = store.changes().listen([&](ZQStore*) { at.push_back(time.scheduler.now() - start); });
  for (int i = 0; i < 5; ++i) {
    store.actions().add.call(ZQLogInfo("line"));
    time.scheduler.advance(Millis(10));
  }
  time.scheduler.advance(Millis(200));
  // The lines are added at 0, 10, 20, 30 and 40 ms. The first is announced at once and the other
  // four share one announcement at 100 ms; the extra 200 ms show that no third one follows.
  EXPECT_EQ(at, (std::vector<std::int64_t>{0, 100}));
  sub.cancel();
}

TEST_F(FluxTest, LogInfoDefaults) {
  ZQLogInfo info("hello");
  // The pattern is a random (version 4) UUID: the third group starts with 4 and the fourth with 8,
  // 9, a or b.
  EXPECT_TRUE(std::regex_match(info.id(), std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
      << info.id();
  EXPECT_NE(ZQLogInfo("x").id(), info.id());
  // 2026-01-01T00:00:00Z is 01:00 in Amsterdam.
  EXPECT_EQ(info.time(), "2026-01-01 01:00:00.000");
  EXPECT_EQ(info.toString(), "2026-01-01 01:00:00.000  hello");
  EXPECT_FALSE(info.bold());
  EXPECT_EQ(info.severity(), ErrorSeverity::ok);

  // Given values are taken as they are: the time "t" is no timestamp, yet it is printed unchanged.
  ZQLogInfo given("m", {.bold = true, .id = "id-1", .severity = ErrorSeverity::error, .time = "t"});
  EXPECT_EQ(given.toString(), "t  m");
  EXPECT_EQ(given.id(), "id-1");
  EXPECT_TRUE(given.bold());
}

}  // namespace
}  // namespace tavrix
