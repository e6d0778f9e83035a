/*
 * Checks the small state machine that turns a press and its moves into a click or a scrolling
 * drag. A case presses once, feeds in a path of points, and looks at the offsets returned by the
 * last move and at the answer of release(). Offsets follow from the press point and the offsets at
 * the press, not from the previous move. A second test covers calls that come without a live
 * press.
 */
#include "engine/view/drag_scroll.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace engine::view {
namespace {

struct Point {
  double x, y;
};

struct Case {
  const char* name;
  DragScroll::Axes scrollable;
  bool rightToLeft;
  std::vector<Point> path;  // from a press at (100, 100), offsets (50, 300)
  // The offsets after the last move (none: no axis follows), and whether
  // the release ends a drag rather than a click.
  std::optional<DragScroll::Offsets> last;
  bool dragged;
};

TEST(DragScroll, APressBecomesADragAlongOneAxisOnlyPastTheThreshold) {
  const std::vector<Case> cases = {
      {"a click", {true, true}, false, {}, std::nullopt, false},
      {"a tremble within the threshold", {true, true}, false, {{104, 96}, {92, 108}, {100, 100}}, std::nullopt, false},
      {"exactly at the threshold", {false, true}, false, {{100, 92}}, std::nullopt, false},
      {"upwards shows what lies below", {false, true}, false, {{101, 91}, {102, 40}}, DragScroll::Offsets{50, 360}, true},
      {"downwards back past the start", {false, true}, false, {{100, 80}, {100, 130}}, DragScroll::Offsets{50, 270}, true},
      {"sideways on a list that only scrolls down: no click", {false, true}, false, {{160, 102}}, std::nullopt, true},
      {"then down takes the drag", {false, true}, false, {{160, 102}, {150, 40}}, DragScroll::Offsets{50, 360}, true},
      {"sideways where the body scrolls sideways", {true, true}, false, {{110, 101}, {70, 120}}, DragScroll::Offsets{80, 300}, true},
      {"the first axis past keeps the drag", {true, true}, false, {{100, 110}, {180, 110}}, DragScroll::Offsets{50, 290}, true},
      {"both at once: the longer move", {true, true}, false, {{112, 130}}, DragScroll::Offsets{50, 270}, true},
      {"mirrored sideways", {true, true}, true, {{70, 100}}, DragScroll::Offsets{20, 300}, true},
      {"nothing scrolls, still no click", {false, false}, false, {{300, 300}}, std::nullopt, true},
      {"nothing scrolls, a tremble clicks", {false, false}, false, {{105, 95}}, std::nullopt, false},
  };
  // An upward move to y 40 gives 300 + (100 - 40) = 360, so the distance inside the threshold
  // counts too. In a mirrored layout x works the other way: moving from 100 to 70 gives 50 - 30 =
  // 20.
  for (const Case& c : cases) {
    // The threshold is 8 pixels and must be exceeded: a move from 100 to 92 is still a click.
    DragScroll drag(8);
    drag.press(100, 100, {50, 300}, c.scrollable, c.rightToLeft);
    std::optional<DragScroll::Offsets> last;
    // Earlier results are overwritten on purpose; an empty path leaves last unset, as for a click.
    for (const Point& p : c.path) last = drag.move(p.x, p.y);
    ASSERT_EQ(last.has_value(), c.last.has_value()) << c.name;
    if (last) {
      EXPECT_EQ(last->x, c.last->x) << c.name;
      EXPECT_EQ(last->y, c.last->y) << c.name;
    }
    // True also after a long move along an axis that cannot scroll: no offsets come back, yet the
    // release is not a click.
    EXPECT_EQ(drag.release(), c.dragged) << c.name;
    EXPECT_FALSE(drag.pressed()) << c.name;
  }
}

TEST(DragScroll, MovesWithoutAPressAndAfterAReleaseOrCancelDoNothing) {
  DragScroll drag(8);
  EXPECT_FALSE(drag.move(0, 100));
  EXPECT_FALSE(drag.release());
  drag.press(0, 0, {}, {false, true});
  ASSERT_TRUE(drag.move(0, -40));
  EXPECT_TRUE(drag.dragging());
  drag.cancel();
  // Far past the threshold, so it is the cancel that stops it and not the distance.
  EXPECT_FALSE(drag.move(0, -80));
  EXPECT_FALSE(drag.release()) << "a cancelled drag ends nothing";
  // A new press starts afresh: its first small move is no drag.
  drag.press(0, 0, {0, 500}, {false, true});
  // Three pixels stay within the threshold; a drag flag left over from the earlier press would
  // show here.
  EXPECT_FALSE(drag.move(0, -3));
  EXPECT_FALSE(drag.release());
}

}  // namespace
}  // namespace engine::view
