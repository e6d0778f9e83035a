// The grid body's smooth wheel scrolling and its thin scroll bars, on
// virtual time.

#include <gtest/gtest.h>

#include "grid/ui/scrolls/mosla_grid_scroll_bars.h"
#include "grid/ui/scrolls/mosla_smooth_scrollable.h"
#include "grid_test_support.h"

namespace tavrix {
namespace {

using std::chrono::milliseconds;
using testing::GridHarness;

// Gives a test an axis that runs up to 10,000 and a smooth scroller over it. The member order
// matters: the scheduler is made current before the scroller exists, and the scroller is destroyed
// before the axis it moves and the scheduler it glides on.
class SmoothScrolling : public ::testing::Test {
 protected:
  SmoothScrolling() { axis.setMaxScrollExtent(10'000); }
  // Runs ticks until the glide ends; the offsets it went through.
  std::vector<double> glide() {
    std::vector<double> offsets;
    // The cap of 100 ticks, 1.6 seconds of virtual time, keeps a glide that never settles from
    // hanging the test.
    for (int i = 0; i < 100 && smooth.animating(); ++i) {
      scheduler.advance(milliseconds(16));
      offsets.push_back(axis.offset());
    }
    return offsets;
  }
  engine::async::VirtualScheduler scheduler;
  engine::async::ScopedScheduler scoped{scheduler};
  MoslaGridScrollAxis axis;
  MoslaSmoothScrollable smooth{axis};
};

TEST_F(SmoothScrolling, QuickTurnsAddUpAndEachTickCoversThirtyPercentOfTheRest) {
  EXPECT_TRUE(smooth.pointerSignal(100));
  EXPECT_TRUE(smooth.pointerSignal(100));
  EXPECT_TRUE(smooth.pointerSignal(100));
  EXPECT_EQ(smooth.target(), 300);
  const std::vector<double> offsets = glide();
  ASSERT_GE(offsets.size(), 3u);
  // The three turns make one glide of 300. The first tick covers 30% of 300, which is 90; the
  // second covers 30% of the 210 left, which is 63, so the offset is 153.
  EXPECT_DOUBLE_EQ(offsets[0], 90);
  EXPECT_DOUBLE_EQ(offsets[1], 90 + 0.3 * 210);
  EXPECT_EQ(offsets.back(), 300) << "it ends exactly on the target";
  EXPECT_FALSE(smooth.animating());
}

TEST_F(SmoothScrolling, ATurnBackStartsFromWhereTheContentIs) {
  axis.jumpTo(1000);
  smooth.pointerSignal(300);
  scheduler.advance(milliseconds(16));
  ASSERT_DOUBLE_EQ(axis.offset(), 1090);
  smooth.pointerSignal(-100);
  EXPECT_DOUBLE_EQ(smooth.target(), 990) << "from the content's 1090, not from the target 1300";
  glide();
  EXPECT_EQ(axis.offset(), 990);
  // Near the start the turn back stops at it.
  smooth.pointerSignal(-5000);
  // 990 - 5000 would be -4010, so the target is held at 0.
  EXPECT_EQ(smooth.target(), 0);
}

TEST_F(SmoothScrolling, SnapsUnderTwoPixelsAndLeavesSignalsThatCannotMove) {
  struct Case {
    double remaining;
    double afterOneTick;
  } cases[] = {{1.9, 101.9}, {2.0, 100.6}};
  // From 100, a rest of 1.9 is taken whole in one tick, while exactly 2.0 is not under the limit
  // and moves by 30%, or 0.6. The glide closing a case uses up what is left, so the next one
  // starts at rest.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.remaining);
    axis.jumpTo(100);
    smooth.pointerSignal(c.remaining);
    scheduler.advance(milliseconds(16));
    EXPECT_NEAR(axis.offset(), c.afterOneTick, 1e-9);
    glide();
  }
  axis.jumpTo(10'000);
  EXPECT_FALSE(smooth.pointerSignal(50)) << "at the end: left to what lies around";
  EXPECT_FALSE(smooth.pointerSignal(0));
  axis.jumpTo(0);
  EXPECT_FALSE(smooth.pointerSignal(-50));
}

TEST_F(SmoothScrolling, ADragStopsTheGlideAtOnce) {
  smooth.pointerSignal(500);
  scheduler.advance(milliseconds(16));
  const double at = axis.offset();
  smooth.dragStarted();
  // Half a second has room for 31 more ticks, so a glide still running would show as a changed
  // offset.
  scheduler.advance(milliseconds(500));
  EXPECT_EQ(axis.offset(), at);
}

TEST(GridScrollBars, MoveTheBodyAndFadeOutOnAnyOtherChangeOfTheGrid) {
  GridHarness grid({.rows = 100});
  MoslaGridScrollAxis& vertical = grid.state->scroll().vertical;
  vertical.setMaxScrollExtent(4000);
  MoslaGridScrollBars bars(*grid.state, nullptr, nullptr);
  auto& bar = *bars.vertical;
  bar.setExtents(0, 4000, 500, 500);
  EXPECT_TRUE(bar.ignoresPointer()) << "the vertical bar lets the pointer through while hidden";
  EXPECT_FALSE(bars.horizontal->ignoresPointer());

  // Scrolling shows it; a click on its track glides the body there in 200 ms.
  bar.setExtents(400, 4000, 500, 500);
  grid.scheduler.advance(milliseconds(400));
  ASSERT_EQ(bar.opacity(), 1);
  bar.pointerDown(480);
  bar.pointerUp(480);
  // 100 ms falls inside the 200 ms glide, so the body is between its ends. The next 200 ms carry
  // it past the glide's end, where the offset must match the click's target exactly.
  grid.scheduler.advance(milliseconds(100));
  EXPECT_GT(vertical.offset(), 0);
  EXPECT_LT(vertical.offset(), 4000);
  grid.scheduler.advance(milliseconds(200));
  EXPECT_EQ(vertical.offset(), bar.clickTarget(480));

  // Any other change of the grid's state fades it out at once.
  grid.current(3);
  grid.settle();
  grid.scheduler.advance(milliseconds(400));
  EXPECT_EQ(bar.opacity(), 0);
}

}  // namespace
}  // namespace tavrix
