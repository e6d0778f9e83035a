/*
 * Checks how values, errors and the end travel from a StreamController, through optional map and
 * where steps, to listeners. Adding an event only queues its delivery as a micro-task, so tests
 * add first, then call flushMicrotasks() and compare what arrived. A broadcast controller delivers
 * to those listening at the time of the add, while a plain one keeps events for its single
 * listener. Subscriptions can pause, cancel or end on an error, also between an add and its
 * delivery.
 */
#include <gtest/gtest.h>

#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/stream.h"
#include "engine/async/virtual_scheduler.h"

namespace engine::async {
namespace {

class StreamTest : public ::testing::Test {
 protected:
  VirtualScheduler scheduler;
  ScopedScheduler install{scheduler};
  std::vector<std::string> log;
};

TEST_F(StreamTest, BroadcastDeliversLaterInOrderToListenersPresentAtAdd) {
  auto bus = StreamController<int>::broadcast();
  auto a = bus.stream().listen([&](int v) { log.push_back("a" + std::to_string(v)); });
  bus.add(1);
  auto b = bus.stream().listen([&](int v) { log.push_back("b" + std::to_string(v)); });
  bus.add(2);
  EXPECT_TRUE(log.empty()) << "delivery is asynchronous";
  // Joins after both adds but before any delivery, and must still get neither value: what counts
  // is the moment of the add.
  auto c = bus.stream().listen([&](int v) { log.push_back("c" + std::to_string(v)); });
  scheduler.flushMicrotasks();
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2", "b2"}));

  // A listener cancelled before delivery gets nothing, even of events added
  // while it listened.
  log.clear();
  bus.add(3);
  b.cancel();
  scheduler.flushMicrotasks();
  // Now "c" takes part, as it was listening when 3 was added.
  EXPECT_EQ(log, (std::vector<std::string>{"a3", "c3"}));
}

TEST_F(StreamTest, PausedSubscriptionKeepsEventsAndResumesInOrder) {
  auto bus = StreamController<int>::broadcast();
  auto sub = bus.stream().listen([&](int v) { log.push_back(std::to_string(v)); });
  sub.pause();
  EXPECT_TRUE(sub.isPaused());
  bus.add(1);
  bus.add(2);
  scheduler.flushMicrotasks();
  EXPECT_TRUE(log.empty());
  sub.resume();
  // Added after the resume but before the kept events are delivered; it must not overtake 1 and 2.
  bus.add(3);
  scheduler.flushMicrotasks();
  EXPECT_EQ(log, (std::vector<std::string>{"1", "2", "3"}));
}

// Values added together reach the listener one after the other in one
// delivery; a listener that pauses in between gets the rest on resuming, one
// that cancels gets no more.
TEST_F(StreamTest, ValuesAddedTogetherArriveInOneDeliveryInOrder) {
  StreamController<int> controller;
  // Declared before listen() so that the listener can use it by reference. It is assigned in time,
  // because no value is delivered before the flush.
  StreamSubscription sub;
  sub = controller.stream().listen([&](int v) {
    log.push_back(std::to_string(v));
    // Pauses in the middle of the first delivery: 3 is held back along with 4, 5 and 6, whose
    // deliveries come while the subscription is paused.
    if (v == 2) sub.pause();
    if (v == 5) sub.cancel();
  });
  controller.addAll({1, 2, 3});
  controller.add(4);
  controller.addAll({5, 6});
  EXPECT_EQ(scheduler.pendingMicrotasks(), 3u) << "one delivery for each add";
  scheduler.flushMicrotasks();
  EXPECT_EQ(log, (std::vector<std::string>{"1", "2"}));
  sub.resume();
  scheduler.flushMicrotasks();
  // The 5 is logged before the cancel in the same call; the 6 added together with it is dropped.
  EXPECT_EQ(log, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
}

// A listener in batches gets the values added together in one call, a
// single value as a batch of one, in order; through a mapped stream it gets
// the values one at a time.
TEST_F(StreamTest, ABatchListenerGetsTheValuesAddedTogetherInOneCall) {
  StreamController<int> controller;
  std::vector<std::vector<int>> batches;
  controller.stream().listenInBatches([&](std::span<const int> values) {
    // Copies the values, because a span only refers to memory it does not own.
    batches.emplace_back(values.begin(), values.end());
  });
  controller.addAll({1, 2, 3});
  controller.add(4);
  controller.addAll({5, 6});
  scheduler.flushMicrotasks();
  EXPECT_EQ(batches, (std::vector<std::vector<int>>{{1, 2, 3}, {4}, {5, 6}}));

  StreamController<int> source;
  std::vector<std::vector<int>> mapped;
  // Neither the mapped stream nor the subscription is kept here; values must flow all the same, so
  // dropping the handle does not cancel.
  source.stream().map([](int v) { return v * 10; }).listenInBatches([&](std::span<const int> values) {
    mapped.emplace_back(values.begin(), values.end());
  });
  source.addAll({1, 2});
  scheduler.flushMicrotasks();
  EXPECT_EQ(mapped, (std::vector<std::vector<int>>{{10}, {20}}));
}

TEST_F(StreamTest, SingleSubscriptionBuffersUntilListenedAndEndsWithDone) {
  StreamController<std::string> controller;
  int cancels = 0;
  controller.setOnCancel([&] { ++cancels; });
  controller.add("x");
  controller.addError(std::runtime_error("bad"));
  controller.add("y");
  controller.close();
  // Adding after close() throws at once, although nothing has been delivered yet and the earlier
  // events are still waiting.
  EXPECT_THROW(controller.add("z"), std::logic_error);
  controller.stream().listen([&](const std::string& v) { log.push_back(v); },
                             [&](std::exception_ptr e) {
                               try {
                                 std::rethrow_exception(e);
                               } catch (const std::exception& ex) {
                                 log.push_back(std::string("error ") + ex.what());
                               }
                             },
                             [&] { log.push_back("done"); });
  // The first listener claims the stream as soon as it listens, so a second one is refused even
  // before the first delivery.
  EXPECT_THROW(controller.stream().listen([](const std::string&) {}), std::logic_error);
  scheduler.flushMicrotasks();
  // The error keeps its place between the values and does not end the stream, since cancelOnError
  // is not set.
  EXPECT_EQ(log, (std::vector<std::string>{"x", "error bad", "y", "done"}));
  // Nobody called cancel(): reaching the end also runs the cancel handler, and only once.
  EXPECT_EQ(cancels, 1);
}

TEST_F(StreamTest, CancelOnErrorEndsTheSubscriptionWithTheFirstErrorThroughMapAndWhere) {
  for (const bool mapped : {false, true}) {
    SCOPED_TRACE(mapped ? "mapped and filtered" : "plain");
    log.clear();
    StreamController<int> controller;
    int cancels = 0;
    controller.setOnCancel([&] { ++cancels; });
    Stream<int> stream = controller.stream();
    // The filter comes after the map and sees the multiplied values: 1 becomes 10 and passes, 2
    // becomes 20 and is dropped.
    if (mapped) stream = stream.map([](int v) { return v * 10; }).where([](int v) { return v != 20; });
    auto sub = stream.listen([&](int v) { log.push_back(std::to_string(v)); },
                             [&](std::exception_ptr) { log.push_back("error"); }, [&] { log.push_back("done"); },
                             /*cancelOnError=*/true);
    controller.add(1);
    controller.add(2);
    controller.addError(std::runtime_error("bad"));
    // This value and the close are queued before the error is delivered, so the cancellation has
    // to hold back events already on their way.
    controller.add(3);
    controller.close();
    scheduler.flushMicrotasks();
    const std::vector<std::string> expected =
        mapped ? std::vector<std::string>{"10", "error"} : std::vector<std::string>{"1", "2", "error"};
    EXPECT_EQ(log, expected) << "nothing follows the error, not even the end";
    EXPECT_TRUE(sub.isCancelled());
    // In the mapped case the cancellation has to pass up through both steps to reach the
    // controller.
    EXPECT_EQ(cancels, 1) << "the source is cancelled";
  }
}

TEST_F(StreamTest, MapWhereAndFirst) {
  auto bus = StreamController<int>::broadcast();
  // Filters first, then turns the remaining numbers into text, so the element type changes from
  // int to string along the way.
  auto evens = bus.stream().where([](int v) { return v % 2 == 0; }).map([](int v) { return "#" + std::to_string(v); });
  EXPECT_TRUE(evens.isBroadcast());
  evens.listen([&](const std::string& s) { log.push_back(s); });
  // A second listener on the same derived stream, which broadcast allows. It completes with "#2"
  // and takes no notice of "#4".
  auto first = evens.first();
  auto failing = bus.stream().map([](int v) -> int {
    // An exception in the mapping function becomes an error event of the mapped stream, and
    // first() fails with it instead of waiting for the 2.
    if (v == 1) throw std::runtime_error("one");
    return v;
  });
  auto firstFailing = failing.first();
  for (int i = 1; i <= 4; ++i) bus.add(i);
  scheduler.flushMicrotasks();
  EXPECT_EQ(log, (std::vector<std::string>{"#2", "#4"}));
  EXPECT_EQ(first.get(), "#2");
  EXPECT_THROW(firstFailing.get(), std::runtime_error);

  StreamController<int> empty;
  auto none = empty.stream().first();
  // Without a value first() has nothing to give, so the end of the stream completes it with a
  // logic_error rather than leaving it pending.
  empty.close();
  scheduler.flushMicrotasks();
  EXPECT_THROW(none.get(), std::logic_error);
}

TEST_F(StreamTest, GuardedListenerIsCancelledWhenTheOwnerIsDisposed) {
  auto bus = StreamController<int>::broadcast();
  auto guard = std::make_unique<LifetimeGuard>();
  auto sub = bus.stream().listen(*guard, [&](int v) { log.push_back(std::to_string(v)); });
  bus.add(1);
  // Falls between the two adds: the 1 is already queued and must be dropped, the 2 finds no
  // listener.
  guard->dispose();
  bus.add(2);
  scheduler.flushMicrotasks();
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(sub.isCancelled());
  // The subscription is not just silenced but removed from the controller.
  EXPECT_FALSE(bus.hasListener());
}

TEST_F(StreamTest, ThrowingListenerDoesNotStopDeliveryToOthers) {
  auto bus = StreamController<int>::broadcast();
  // Listens first, so its exception comes before the other listener's turn. It must reach neither
  // that listener nor the caller of flushMicrotasks().
  bus.stream().listen([](int) { throw std::runtime_error("listener failed"); });
  bus.stream().listen([&](int v) { log.push_back(std::to_string(v)); });
  bus.add(5);
  scheduler.flushMicrotasks();
  EXPECT_EQ(log, std::vector<std::string>{"5"});
}

}  // namespace
}  // namespace engine::async
