/*
 * Checks when model listeners are called: at once, after a debounce delay, or no longer once the
 * model is disposed or destroyed. Most tests use a notifier that counts its calls and a virtual
 * clock that the test advances by hand, so delays are exact and nothing fires between two
 * advances. The later tests cover a notifier that merges several others and two models that store
 * a JSON value, which share one typed test.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/reactive/zq_change_notifier.h"
#include "core/reactive/zq_history_diff_model.h"
#include "core/reactive/zq_validation_report_model.h"
#include "core/reactive/zq_values_notifier.h"
#include "engine/log/logger.h"
#include "reactive_test_support.h"

namespace tavrix {
namespace {

using engine::async::Millis;

// Counts its own notifications, with the virtual time of each. Nothing is recorded until listen()
// is called.
class CountingNotifier : public ZQChangeNotifier {
 public:
  int calls = 0;
  std::vector<std::int64_t> times;
  void listen() {
    addListener([this] {
      ++calls;
      times.push_back(engine::async::nowMillis());
    });
  }
};

class ChangeNotifierTest : public ::testing::Test {
 protected:
  testing::VirtualTime time;
  // Must stay below time, because members are initialised in declaration order and this one reads
  // the scheduler.
  std::int64_t start = time.scheduler.now();
};

TEST_F(ChangeNotifierTest, NotifyWithoutListenersAndAfterDispose) {
  CountingNotifier n;
  n.notifyListeners();  // nobody listens: nothing, no error
  n.listen();
  n.notifyListeners();
  EXPECT_EQ(n.calls, 1);
  n.dispose();
  // A second dispose has to be harmless.
  n.dispose();
  EXPECT_TRUE(n.disposed());
  // After dispose neither form reaches the listener, even when the clock passes the debounce
  // delay: calls stays at 1.
  n.notifyListeners();
  n.notifyListenersDebounced();
  time.scheduler.advance(Millis(100));
  EXPECT_EQ(n.calls, 1);
}

// A listener that throws, on a debounced notification run by a timer, is
// reported with the model's type; the others hear it, and the next one too.
TEST_F(ChangeNotifierTest, AThrowingListenerDoesNotStopTheOthers) {
  std::vector<std::string> logged;
  auto handler = engine::log::addHandler([&](const engine::log::LogRecord& r) {
    if (r.loggerName == "ChangeNotifier") logged.push_back(r.message);
  });
  CountingNotifier n;
  // Registered before the counting listener, so that the count proves the loop went on past the
  // exception.
  n.addListener([] { throw std::runtime_error("a broken view"); });
  n.listen();
  n.notifyListenersDebounced();
  time.scheduler.advance(Millis(100));
  EXPECT_EQ(n.calls, 1);
  n.notifyListeners();
  EXPECT_EQ(n.calls, 2);
  // Removed before the assertions: the handler refers to the local vector, and a failing ASSERT
  // returns from the test at once.
  engine::log::removeHandler(handler);
  // One record for the debounced notification and one for the plain one.
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_NE(logged[0].find("CountingNotifier"), std::string::npos) << logged[0];
  EXPECT_NE(logged[0].find("a broken view"), std::string::npos) << logged[0];
}

TEST_F(ChangeNotifierTest, ABurstOfDebouncedCallsNotifiesOnceAfterTheLast) {
  CountingNotifier n;
  n.listen();
  for (int i = 0; i < 5; ++i) {
    n.notifyListenersDebounced();
    time.scheduler.advance(Millis(10));
  }
  EXPECT_EQ(n.calls, 0);
  time.scheduler.advance(Millis(100));
  ASSERT_EQ(n.calls, 1);
  // The calls come at 0, 10, 20, 30 and 40 ms and each restarts the default delay of 30 ms, so the
  // notification falls at 70. After the loop the clock stands at 50, which is why nothing had been
  // counted there.
  EXPECT_EQ(n.times[0] - start, 40 + 30);
}

TEST_F(ChangeNotifierTest, TheDelayOfTheLastCallWins) {
  CountingNotifier n;
  n.listen();
  n.notifyListenersDebounced(30);
  n.notifyListenersDebounced(500);
  time.scheduler.advance(Millis(499));
  EXPECT_EQ(n.calls, 0);
  time.scheduler.advance(Millis(1));
  EXPECT_EQ(n.calls, 1);

  // The reverse order: the shorter delay replaces the longer one. Advancing by another 1000 ms
  // shows that the 500 ms timer is gone and does not notify a second time.
  n.notifyListenersDebounced(500);
  n.notifyListenersDebounced(30);
  time.scheduler.advance(Millis(30));
  EXPECT_EQ(n.calls, 2);
  time.scheduler.advance(Millis(1000));
  EXPECT_EQ(n.calls, 2);
}

TEST_F(ChangeNotifierTest, DisposeCancelsAPendingDebouncedNotification) {
  CountingNotifier n;
  n.listen();
  n.notifyListenersDebounced();
  time.scheduler.advance(Millis(10));
  n.dispose();
  time.scheduler.advance(Millis(100));
  EXPECT_EQ(n.calls, 0);
}

TEST_F(ChangeNotifierTest, DestroyingANotifierCancelsItsDebouncedNotification) {
  int heard = 0;
  auto n = std::make_unique<CountingNotifier>();
  n->addListener([&heard] { ++heard; });
  // Compared with a count taken beforehand, so timers that belong to something else do not matter.
  const std::size_t timersBefore = time.scheduler.pendingTimers();
  n->notifyListenersDebounced();
  ASSERT_EQ(time.scheduler.pendingTimers(), timersBefore + 1);
  n.reset();
  EXPECT_EQ(time.scheduler.pendingTimers(), timersBefore) << "the notifier's timer goes with it";
  time.scheduler.advance(Millis(100));
  EXPECT_EQ(heard, 0);
}

TEST_F(ChangeNotifierTest, PlainAndDebouncedNotificationsBothHappenAndEntriesArePerNotifier) {
  CountingNotifier a;
  CountingNotifier b;
  a.listen();
  b.listen();
  a.notifyListenersDebounced();
  b.notifyListenersDebounced();
  // A plain notification does not use up the pending debounced one: a ends with 2 calls, while b,
  // which has its own entry, gets 1.
  a.notifyListeners();
  EXPECT_EQ(a.calls, 1);
  time.scheduler.advance(Millis(30));
  EXPECT_EQ(a.calls, 2);
  EXPECT_EQ(b.calls, 1);
}

TEST_F(ChangeNotifierTest, TheDebouncedFormCallsTheOverride) {
  // The timer has to go through the virtual notifyListeners(), or subclasses that extend it would
  // miss debounced notifications.
  struct Override : ZQChangeNotifier {
    int overrides = 0;
    void notifyListeners() override {
      ++overrides;
      ZQChangeNotifier::notifyListeners();
    }
  } n;
  n.notifyListenersDebounced();
  time.scheduler.advance(Millis(30));
  EXPECT_EQ(n.overrides, 1);
}

TEST(ChangeNotifierDeathTest, AModelIsNotifiedOnItsLoopThreadOnly) {
#ifndef TAVRIX_DEBUG_CHECKS
  GTEST_SKIP() << "the check exists in the test build only";
#endif
  // The threadsafe style runs the test binary again for the child process instead of just forking,
  // which suits statements that start threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  CountingNotifier n;
  n.listen();
  EXPECT_DEATH(std::thread([&] { n.notifyListeners(); }).join(), "ZQChangeNotifier::notifyListeners");
  EXPECT_DEATH(std::thread([&] { n.notifyListenersDebounced(); }).join(), "ZQChangeNotifier::notifyListenersDebounced");
}

TEST(ValuesNotifierTest, FlipsOnEveryMemberChangeAndLeavesTheMembersAlone) {
  engine::view::ValueNotifier<int> items(0);
  engine::view::ValueNotifier<std::string> filter("");
  ZQValuesNotifier values({&items, &filter});
  int calls = 0;
  values.addListener([&] { ++calls; });
  // The value is a toggle and carries nothing of the members' values: it goes false, true, false
  // over two changes.
  EXPECT_FALSE(values.value());
  items.setValue(1);
  EXPECT_TRUE(values.value());
  EXPECT_EQ(calls, 1);
  filter.setValue("x");
  EXPECT_FALSE(values.value());
  EXPECT_EQ(calls, 2);

  // Disposing ends the merged notifier's listening but leaves the members usable: items still
  // calls its own new listener, and calls stays at 2.
  values.dispose();
  int memberCalls = 0;
  items.addListener([&] { ++memberCalls; });
  items.setValue(2);
  filter.setValue("y");
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(memberCalls, 1);
  EXPECT_FALSE(items.isDisposed());
}

// Gives the differently named setters and getters of the models one shape for the typed test.
// Another model needs a specialization here and an entry in ValueModels.
template <class Model>
struct ModelAccess;
template <>
struct ModelAccess<ZQValidationReportModel> {
  static void set(ZQValidationReportModel& m, const nlohmann::ordered_json& v) { m.setReport(v); }
  static const nlohmann::ordered_json* get(const ZQValidationReportModel& m) { return m.report(); }
};
template <>
struct ModelAccess<ZQHistoryDiffModel> {
  static void set(ZQHistoryDiffModel& m, const nlohmann::ordered_json& v) { m.setDiff(v); }
  static const nlohmann::ordered_json* get(const ZQHistoryDiffModel& m) { return m.diff(); }
};

template <class Model>
class ValueModelTest : public ::testing::Test {};
using ValueModels = ::testing::Types<ZQValidationReportModel, ZQHistoryDiffModel>;
TYPED_TEST_SUITE(ValueModelTest, ValueModels);

TYPED_TEST(ValueModelTest, EveryAssignmentNotifiesUntilDisposed) {
  using A = ModelAccess<TypeParam>;
  TypeParam model;
  EXPECT_EQ(A::get(model), nullptr);
  int calls = 0;
  model.addListener([&] { ++calls; });
  const auto value = nlohmann::ordered_json::parse(R"([{"op":"replace","path":"/name"}])");
  A::set(model, value);
  // The same value again still notifies, so there is no comparison with the stored one.
  A::set(model, value);
  EXPECT_EQ(calls, 2);
  ASSERT_NE(A::get(model), nullptr);
  EXPECT_EQ(*A::get(model), value);

  model.dispose();
  A::set(model, nlohmann::ordered_json::object());
  EXPECT_EQ(calls, 2);
  ASSERT_NE(A::get(model), nullptr);
  EXPECT_TRUE(A::get(model)->is_object()) << "the value is still stored";
  // nullptr becomes a JSON null, which the model reports as having no value.
  A::set(model, nullptr);
  EXPECT_EQ(A::get(model), nullptr);
}

}  // namespace
}  // namespace tavrix
