/*
 * Checks how a grid's change notices reach listeners: the notifier gathers operations, hands them
 * out as one event through the scheduler, and a filter for each kind of view decides whether that
 * event matters to it. Delivery waits for the scheduler, so the tests run it until idle before
 * they look at what arrived.
 */
#include "grid/manager/mosla_change_notifier.h"

#include <gtest/gtest.h>

#include "engine/async/virtual_scheduler.h"

namespace tavrix {
namespace {

using Op = MoslaGridOperation;

// The subscription comes last because its callback writes to events, which must be built before it
// and destroyed after it.
struct NotifierFixture : ::testing::Test {
  engine::async::VirtualScheduler scheduler;
  engine::async::ScopedScheduler scoped{scheduler};
  MoslaChangeNotifier notifier;
  std::vector<MoslaNotifierEvent> events;
  engine::async::StreamSubscription subscription =
      notifier.events().listen([this](const MoslaNotifierEvent& e) { events.push_back(e); });
};

// The two silent calls leave no event, yet their operations are kept, so the one event that
// follows carries three operations.
TEST_F(NotifierFixture, ChangesWithoutNotifyTravelWithTheNextNotification) {
  notifier.notifyListeners(false, Op::setEditing);
  notifier.notifyListeners(false, Op::setCurrentCell);
  scheduler.runUntilIdle();
  EXPECT_TRUE(events.empty());
  notifier.notifyListeners(true, Op::setRowChecked);
  scheduler.runUntilIdle();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].operations, (MoslaGridOperationSet{Op::setEditing, Op::setCurrentCell, Op::setRowChecked}));
}

TEST_F(NotifierFixture, NothingArrivesAfterDispose) {
  int calls = 0;
  notifier.addListener([&] { ++calls; });
  notifier.dispose();
  notifier.notifyListeners(true, Op::setFilter);
  scheduler.runUntilIdle();
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(events.empty());
}

// The event is already queued when dispose runs; the scheduler runs only afterwards.
TEST_F(NotifierFixture, AnEventOnItsWayWhenDisposedIsDropped) {
  notifier.notifyListeners(true, Op::setFilter);
  notifier.dispose();
  scheduler.runUntilIdle();
  EXPECT_TRUE(events.empty());
}

TEST(NotifierFilterTest, ViewsReactToTheirOperations) {
  struct Case {
    MoslaGridViewType view;
    MoslaNotifierEvent event;
    bool reacts;
  };
  // An empty operation set makes bodyRows react, although setRowChecked alone does not.
  const std::vector<Case> cases = {
      {MoslaGridViewType::bodyRows, {{Op::setRowChecked}}, false},
      {MoslaGridViewType::checkboxSelection, {{Op::setRowChecked}}, true},
      {MoslaGridViewType::other, {{}}, true},
      {MoslaGridViewType::bodyRows, {{}}, true},
      {MoslaGridViewType::bodyRows, {{Op::setPage}}, true},
      {MoslaGridViewType::grid, {{Op::setPage}}, false},
      {MoslaGridViewType::grid, {{}, true}, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MoslaNotifierFilterResolverDefault::filterFor(c.view).any(c.event), c.reacts)
        << static_cast<int>(c.view);
  }
}

}  // namespace
}  // namespace tavrix
