// The linked scroll controller group: whichever member scrolls drives the
// others, and the group moves, animates and sizes them all.

#include <gtest/gtest.h>

#include "engine/async/virtual_scheduler.h"
#include "grid/ui/scrolls/linked_scroll_controller_group.h"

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

}  // namespace
}  // namespace tavrix
