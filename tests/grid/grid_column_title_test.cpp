// A column title's right icon: a press and release that stays within 0.5
// square pixels opens the menu; a drag resizes; where the icon lies.

#include <gtest/gtest.h>

#include "grid/ui/columns/mosla_column_title_gesture.h"
#include "grid_test_support.h"

namespace tavrix {
namespace {

using testing::GridHarness;

// Each case presses at (100, 10), moves, and releases. A move to (100.5, 10.5) is 0.25 + 0.25 =
// 0.5 square pixels and still counts as no move. Past that, the width follows the distance from
// the press: 20 pixels give 220. In right-to-left text a move to the left widens the column
// instead.
TEST(ColumnTitleGesture, APressWithoutAMoveOpensTheMenuAndADragResizes) {
  struct Case {
    const char* what;
    std::vector<MoslaOffset> moves;  // from a press at (100, 10)
    bool rtl, resizable;
    double width;  // from 200
    bool menu;
  } cases[] = {
      {"a press and release", {}, false, true, 200, true},
      {"a move of 0.5 square pixels", {{100.5, 10.5}}, false, true, 200, true},
      {"a drag to the right", {{101, 10}, {120, 10}}, false, true, 220, false},
      {"a drag to the left in right-to-left text", {{99, 10}, {80, 10}}, true, true, 220, false},
      {"a drag without resizing", {{120, 10}}, false, false, 200, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GridHarness grid({.rows = 3});
    grid.state->setLayout(1200, 600);
    if (c.rtl) grid.state->setTextDirection(MoslaTextDirection::rtl);
    MoslaColumnPtr column = grid.column(1);
    // Without resizing, a drag leaves the width at 200, but it still is no click, so the menu
    // stays closed.
    column->enableDropToResize = c.resizable;
    MoslaColumnTitleGesture gesture(*grid.state);
    gesture.down(column, {100, 10});
    for (const auto& at : c.moves) gesture.move(at);
    EXPECT_EQ(gesture.up(), c.menu);
    EXPECT_EQ(column->width, c.width);
    // The release ends the gesture whether it opened the menu or resized.
    EXPECT_FALSE(gesture.active());
  }
}

TEST(ColumnTitleGesture, TheIconLiesAtTheTitlesEndAndReachesIntoTheNext) {
  // With a width of 200 the hit area starts at 169. The last argument tells that the position is
  // measured within the following title, where the icon still covers 2 but no longer 3.
  MoslaColumn column({.title = "a", .field = "a", .width = 200});
  EXPECT_TRUE(MoslaColumnTitleGesture::iconHit(column, 199, false));
  EXPECT_TRUE(MoslaColumnTitleGesture::iconHit(column, 169, false));
  EXPECT_FALSE(MoslaColumnTitleGesture::iconHit(column, 168, false)) << "left of the icon: the title itself";
  EXPECT_TRUE(MoslaColumnTitleGesture::iconHit(column, 2, true)) << "the icon's last pixels, over the next title";
  EXPECT_FALSE(MoslaColumnTitleGesture::iconHit(column, 3, true));
  column.enableContextMenu = false;
  column.enableDropToResize = false;
  EXPECT_FALSE(MoslaColumnTitleGesture::iconHit(column, 199, false)) << "neither menu nor resizing: no gesture";
}

}  // namespace
}  // namespace tavrix
