// The linked scroll controller group: whichever member scrolls drives the
// others, and the group moves, animates and sizes them all.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/async/virtual_scheduler.h"
#include "engine/view/scroll_view.h"
#include "grid/manager/mosla_grid_scroll_controller.h"
#include "grid/ui/scrolls/linked_scroll_controller_group.h"
#include "grid/ui/scrolls/mosla_linked_axis.h"

namespace tavrix {
namespace {

using std::chrono::milliseconds;

class LinkedScrolling : public ::testing::Test {
 protected:
  // A member whose view shows it, with a long content.
  std::shared_ptr<LinkedScrollController> member() {
    auto c = group.addAndGet();
    c->attach();
    c->position().applyContentDimensions(0, 10'000);
    return c;
  }
  engine::async::VirtualScheduler scheduler;
  engine::async::ScopedScheduler scoped{scheduler};
  LinkedScrollControllerGroup group;
};

TEST_F(LinkedScrolling, OneMemberScrollingMovesTheOthersAtOnce) {
  auto body = member();
  body->position().setPixels(50);
  EXPECT_EQ(body->position().activity().kind(), ScrollActivity::Kind::idle) << "alone, it links nothing";
  EXPECT_EQ(group.offset(), 50);

  auto start = member(), end = member();
  EXPECT_EQ(start->position().pixels(), 50) << "a late member starts where the others are";
  start->position().setPixels(240);
  EXPECT_EQ(body->position().pixels(), 240);
  EXPECT_EQ(end->position().pixels(), 240);
  EXPECT_EQ(body->position().activity().kind(), ScrollActivity::Kind::linked);
  EXPECT_EQ(body->position().userScrollDirection(), ScrollUserDirection::forward);

  // The body's own move takes it out of the linked activity, and drives.
  body->position().jumpTo(100);
  EXPECT_EQ(start->position().pixels(), 100);
  EXPECT_EQ(end->position().pixels(), 100);
}

TEST_F(LinkedScrolling, TwoDriversInOppositeDirectionsLeaveThePeerIdle) {
  auto a = member(), b = member(), peer = member();
  group.jumpTo(500);
  // The peer driven by both at once, one forward and the other back.
  a->position().updateUserScrollDirection(ScrollUserDirection::forward);
  b->position().updateUserScrollDirection(ScrollUserDirection::reverse);
  LinkedScrollActivity* driven = peer->link(a->position()).front();
  ASSERT_EQ(peer->link(b->position()).front(), driven) << "one linked activity, two drivers";
  driven->moveTo(550, false);
  EXPECT_EQ(peer->position().userScrollDirection(), ScrollUserDirection::idle);
  EXPECT_EQ(peer->position().pixels(), 550);
  // Agreeing drivers give their direction.
  b->position().updateUserScrollDirection(ScrollUserDirection::forward);
  driven->moveTo(560, false);
  EXPECT_EQ(peer->position().userScrollDirection(), ScrollUserDirection::forward);
}

TEST_F(LinkedScrolling, AJumpStopsAFlingAndPutsEveryMemberThere) {
  auto a = member(), b = member();
  a->position().goBallistic(3000);
  scheduler.advance(milliseconds(48));
  ASSERT_GT(b->position().pixels(), 0) << "the fling drives b";
  group.jumpTo(900);
  scheduler.advance(milliseconds(500));
  EXPECT_EQ(a->position().pixels(), 900);
  EXPECT_EQ(b->position().pixels(), 900);
  EXPECT_EQ(a->position().activity().kind(), ScrollActivity::Kind::idle);
}

TEST_F(LinkedScrolling, AnAnimationCompletesWhenTheLastMemberHasArrived) {
  auto a = member(), b = member(), c = member();
  bool done = false;
  group.animateTo(1000).then([&] { done = true; });
  scheduler.advance(milliseconds(150));
  EXPECT_FALSE(done);
  EXPECT_GT(a->position().pixels(), 0);
  scheduler.advance(milliseconds(200));
  scheduler.runUntilIdle();
  EXPECT_TRUE(done);
  for (const auto& m : {a, b, c}) EXPECT_EQ(m->position().pixels(), 1000);
}

TEST_F(LinkedScrolling, TheOffsetIsTheFirstAttachedMembersAndTheViewportIsAppliedOnce) {
  EXPECT_THROW(group.offset(), std::logic_error) << "no member is shown";
  auto a = member(), b = member();
  group.jumpTo(240);
  auto late = group.addAndGet();
  late->attach();
  EXPECT_EQ(late->position().pixels(), 240);
  a->dispose();
  b->dispose();
  late->position().applyContentDimensions(0, 10'000);
  late->position().setPixels(300);
  EXPECT_EQ(group.offset(), 300) << "the last one attached: its own offset";

  group.applyViewportDimension(500);
  EXPECT_TRUE(late->position().viewportDimensionChanged());
  late->position().applyContentDimensions(0, 10'000);
  group.applyViewportDimension(500);
  EXPECT_FALSE(late->position().viewportDimensionChanged()) << "the same value marks nothing";
}

TEST_F(LinkedScrolling, AFingerDownHoldsEveryMember) {
  auto a = member(), b = member();
  b->position().goBallistic(2000);
  scheduler.advance(milliseconds(32));
  a->position().hold();
  const double at = b->position().pixels();
  scheduler.advance(milliseconds(200));
  EXPECT_EQ(b->position().pixels(), at);
  EXPECT_EQ(b->position().activity().kind(), ScrollActivity::Kind::hold);
}

// The grid body's vertical axis: the drawn table (as its back end reports
// it) drives the body rows' member, which drives the frozen areas' members;
// the group and the grid state's axis move the table; a frozen area shown
// late starts where the others are, and one hidden leaves the group.
TEST_F(LinkedScrolling, TheGridBodysTableTheStatesAxisAndTheAreasMoveAsOne) {
  engine::view::ScrollController table;
  double tableJumpedTo = -1;
  table.attach(this, [&](double offset) {
    tableJumpedTo = offset;
    table.setPosition(std::min(offset, 2000.0), 2000, 400);
  });
  table.setPosition(0, 2000, 400);
  MoslaGridScrollController scroll;
  MoslaLinkedAxis axis(table, scroll.vertical, scroll.verticalGroup);
  axis.showAreas(true, false);
  ASSERT_EQ(scroll.verticalGroup.attached().size(), 2u);
  auto offsets = [&] {
    std::vector<double> out;
    for (auto* member : scroll.verticalGroup.attached()) out.push_back(member->position().pixels());
    return out;
  };

  table.setPosition(240, 2000, 400);  // the user scrolled the table
  EXPECT_EQ(offsets(), (std::vector<double>{240, 240}));
  EXPECT_EQ(scroll.vertical.offset(), 240);
  EXPECT_EQ(scroll.vertical.maxScrollExtent(), 2000);

  axis.showAreas(true, true);  // rows frozen to the end appear
  EXPECT_EQ(offsets(), (std::vector<double>{240, 240, 240}));

  scroll.verticalGroup.jumpTo(600);
  EXPECT_EQ(tableJumpedTo, 600);
  EXPECT_EQ(scroll.vertical.offset(), 600);

  scroll.vertical.jumpTo(5000);  // the state does not clamp; the table does
  EXPECT_EQ(table.offset(), 2000);
  EXPECT_EQ(offsets(), (std::vector<double>{2000, 2000, 2000}));
  EXPECT_EQ(scroll.vertical.offset(), 2000);

  axis.showAreas(false, true);
  EXPECT_EQ(scroll.verticalGroup.attached().size(), 2u);
  axis.applyViewportDimension(380);
  for (auto* member : scroll.verticalGroup.attached()) EXPECT_EQ(member->position().viewportDimension(), 380);
  table.detach(this);
}

}  // namespace
}  // namespace tavrix
