// The thin scroll bar's geometry, its clicks and drags, and its fade on
// virtual time.

#include <gtest/gtest.h>

#include <vector>

#include "engine/async/virtual_scheduler.h"
#include "engine/view/thin_scroll_bar.h"

namespace engine::view {
namespace {

using std::chrono::milliseconds;

// The thumb takes the viewport's share of the whole content, which is max plus viewport: 500 * 500
// / 2000 = 125. Its start is the offset's share of the track left over: 375 * 750 / 1500 = 187.5.
// For very long content that share would be under one pixel, so a least length of 40 applies,
// itself limited by the track, as the track of 30 shows. With a max of 0 the thumb fills the
// track.
TEST(ThinScrollBar, SizesAndPlacesItsThumbByTheExtents) {
  struct Case {
    const char* what;
    double offset, max, viewport, track;
    double thumb, start;
  } cases[] = {
      {"a third of the content shows", 750, 1500, 500, 500, 125, 187.5},
      {"at the start", 0, 1500, 500, 500, 125, 0},
      {"at the end", 1500, 1500, 500, 500, 125, 375},
      {"very long content: the least thumb", 0, 1'000'000, 500, 500, 40, 0},
      {"a track shorter than the least thumb", 0, 1'000'000, 30, 30, 30, 0},
      {"nothing to scroll", 0, 0, 500, 500, 500, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ThinScrollBar bar(ScrollBarAxis::vertical);
    bar.setExtents(c.offset, c.max, c.viewport, c.track);
    EXPECT_DOUBLE_EQ(bar.thumbExtent(), c.thumb);
    EXPECT_DOUBLE_EQ(bar.thumbStart(), c.start);
  }
  ThinScrollBar fits(ScrollBarAxis::horizontal);
  fits.setExtents(0, 0, 500, 500);
  EXPECT_FALSE(fits.scrollable());
  EXPECT_EQ(fits.barThickness(), 8) << "an empty strip while everything fits";
}

TEST(ThinScrollBar, AClickGlidesToCentreTheThumbAndADragFollowsThePointer) {
  // Declared before the bars, so the scheduler outlives them.
  engine::async::VirtualScheduler scheduler;
  engine::async::ScopedScheduler scoped{scheduler};
  // The thumb is 125 long, so centring it at q puts its start at q - 62.5, kept within 0 to 375,
  // and each pixel of track stands for 1500 / 375 = 4 of content. For 250 that is 187.5 * 4 = 750;
  // for 500 the start is held at 375, which gives 1500.
  struct Case {
    const char* what;
    bool rtl;
    double q;
    double expected;
  } cases[] = {
      {"the track's start", false, 0, 0},
      {"the track's end", false, 500, 1500},
      {"the middle centres the thumb", false, 250, 750},
      {"mirrored: the left end is the end", true, 0, 1500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ThinScrollBar bar(ScrollBarAxis::horizontal);
    bar.setRightToLeft(c.rtl);
    bar.setExtents(c.rtl ? 1500 : 0, 1500, 500, 500);
    std::vector<std::pair<double, long>> glided;
    bar.glideTo = [&](double to, milliseconds d) { glided.emplace_back(to, d.count()); };
    // A press and release on the track, off the thumb.
    bar.pointerDown(c.q);
    bar.pointerUp(c.q);
    ASSERT_EQ(glided.size(), 1u);
    EXPECT_DOUBLE_EQ(glided[0].first, c.expected);
    EXPECT_EQ(glided[0].second, 200);
  }
  // Dragging the thumb: 375 pixels of track move 1500 of content.
  for (bool rtl : {false, true}) {
    SCOPED_TRACE(rtl ? "right to left" : "left to right");
    ThinScrollBar bar(ScrollBarAxis::horizontal);
    bar.setRightToLeft(rtl);
    bar.setExtents(300, 1500, 500, 500);
    std::vector<double> jumps;
    bar.jumpTo = [&](double to) { jumps.push_back(to); };
    bool glided = false;
    bar.glideTo = [&](double, milliseconds) { glided = true; };
    // Ten pixels into the thumb, so that the press takes hold of it. The position comes from the
    // bar because the thumb lies elsewhere when mirrored.
    const double start = bar.thumbStart() + 10;
    bar.pointerDown(start);
    EXPECT_TRUE(bar.dragging());
    bar.pointerMove(start - 15);
    bar.pointerUp(start - 15);
    // One move gives one jump; the release at the same place adds none.
    ASSERT_EQ(jumps.size(), 1u);
    // Fifteen pixels to the left are 15 * 4 = 60 of content: 300 - 60 = 240, or 300 + 60 = 360
    // when mirrored.
    EXPECT_DOUBLE_EQ(jumps[0], rtl ? 360 : 240) << "to the left";
    EXPECT_FALSE(glided) << "a drag is no click";
    EXPECT_FALSE(bar.dragging());
  }
}

TEST(ThinScrollBar, ShowsWhileScrollingAndFadesAfterARestUnlessThePointerHoldsIt) {
  engine::async::VirtualScheduler scheduler;
  engine::async::ScopedScheduler scoped{scheduler};
  ThinScrollBar bar(ScrollBarAxis::vertical, {.pointerWhileHidden = false});
  // The first extents only set the bar up and do not show it; the changed offset further down
  // does.
  bar.setExtents(0, 1000, 500, 500);
  EXPECT_EQ(bar.opacity(), 0);
  EXPECT_TRUE(bar.ignoresPointer()) << "invisible, the vertical bar lets the pointer through";

  bar.setExtents(40, 1000, 500, 500);
  scheduler.advance(milliseconds(150));
  EXPECT_GT(bar.opacity(), 0);
  EXPECT_LT(bar.opacity(), 1);
  scheduler.advance(milliseconds(200));
  EXPECT_EQ(bar.opacity(), 1);
  EXPECT_FALSE(bar.ignoresPointer());
  // Three seconds after the last move it fades out over 300 ms.
  scheduler.advance(milliseconds(2600));
  // 150 + 200 + 2600 = 2950 ms have passed since the move, just short of the three seconds. The
  // next 700 ms lead past both the wait and the fade.
  EXPECT_EQ(bar.opacity(), 1);
  scheduler.advance(milliseconds(400 + 300));
  EXPECT_EQ(bar.opacity(), 0);

  // The pointer on the bar keeps it: neither the rest nor another change
  // of the content hides it; leaving it hides it at once.
  bar.setExtents(80, 1000, 500, 500);
  scheduler.advance(milliseconds(400));
  bar.pointerEnter();
  // Hovering the thumb depends on the position, so the pointer is moved to just inside its start.
  bar.pointerMove(bar.thumbStart() + 1);
  EXPECT_TRUE(bar.thumbHovered());
  bar.rest();
  scheduler.advance(milliseconds(5000));
  EXPECT_EQ(bar.opacity(), 1);
  bar.pointerLeave();
  scheduler.advance(milliseconds(400));
  EXPECT_EQ(bar.opacity(), 0);
  EXPECT_FALSE(bar.thumbHovered());

  // Without the pointer, a change of the content hides it at once.
  bar.setExtents(120, 1000, 500, 500);
  scheduler.advance(milliseconds(400));
  bar.rest();
  // The two waits of 400 ms stay far below the three seconds, so only the call to rest can have
  // hidden the bar.
  scheduler.advance(milliseconds(400));
  EXPECT_EQ(bar.opacity(), 0);
}

// The first four numbers are the two control points and the last is the progress. The first curve
// is symmetric about its middle, so half the progress gives one half. The ends are compared
// exactly: an animation has to start at 0 and finish at 1 without a remainder.
TEST(ThinScrollBar, HasTheCurvesOfCss) {
  EXPECT_NEAR(cubicCurve(0.42, 0, 0.58, 1, 0.5), 0.5, 1e-9);
  EXPECT_NEAR(cubicCurve(0.215, 0.61, 0.355, 1, 0.5), 0.8751, 1e-3);
  EXPECT_EQ(cubicCurve(0.25, 0.1, 0.25, 1, 0), 0);
  EXPECT_EQ(cubicCurve(0.25, 0.1, 0.25, 1, 1), 1);
}

}  // namespace
}  // namespace engine::view
