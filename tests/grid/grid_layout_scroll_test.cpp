/*
 * Checks where the grid puts its columns and rows and how its scroll offsets follow the cursor,
 * the layout and the pointer. Each test gives the grid a size with setLayout or raises an event,
 * then compares positions that follow from the column widths, row heights and borders. Scroll
 * extents are set by hand, and corrections that wait for a frame need settle() and then time on
 * the scheduler. The last test covers dragged rows and the text form of events.
 */
#include <gtest/gtest.h>

#include "grid/manager/event/mosla_grid_event.h"
#include "grid_test_support.h"

namespace tavrix {
namespace {

using testing::GridHarness;
using engine::async::Millis;

TEST(GridLayoutScrollTest, FrozenColumnsComeFirstInTheDisplayOrder) {
  GridHarness grid({.rows = 3, .fields = {"a", "b", "c", "d", "e"}});
  for (std::size_t i : {1u, 3u, 4u}) grid.column(i)->frozen = MoslaColumnFrozen::start;
  for (std::size_t i : {1u, 3u, 4u}) grid.column(i)->width = 100;
  grid.state->setLayout(1200, 400);
  std::string order;
  for (const auto& column : grid.state->displayColumns()) order += column->field;
  EXPECT_EQ(order, "bdeac");
  // current() takes the column by its index in the field list, so 0 is a, while currentColumn()
  // answers with the display position. Moving left from position 3 therefore enters the frozen
  // columns at e.
  grid.current(0, 0);
  EXPECT_EQ(grid.currentColumn(), 3) << "the first unfrozen column sits at display position 3";
  grid.state->moveCurrentCell(MoslaMoveDirection::left);
  EXPECT_EQ(grid.state->currentColumn()->field, "e");
  grid.state->moveCurrentCellToEdgeOfColumns(MoslaMoveDirection::left);
  EXPECT_EQ(grid.state->currentColumn()->field, "b");
  EXPECT_EQ(grid.state->horizontalOffset(), 0);
}

TEST(GridLayoutScrollTest, HorizontalMovesBringTheColumnIntoView) {
  GridHarness grid({.rows = 2, .fields = {"a", "b", "c", "d", "e", "f"}});
  grid.state->scroll().horizontal.setMaxScrollExtent(600);
  grid.state->setLayout(500, 400);
  grid.current(0, 0);
  struct Step {
    MoslaMoveDirection direction;
    double offset;
  };
  // Columns are 200 wide in a 500 wide body.
  const std::vector<Step> steps = {{MoslaMoveDirection::right, 0},   {MoslaMoveDirection::right, 100},
                                   {MoslaMoveDirection::right, 300}, {MoslaMoveDirection::left, 300},
                                   {MoslaMoveDirection::left, 200},  {MoslaMoveDirection::left, 0}};
  for (std::size_t i = 0; i < steps.size(); ++i) {
    grid.state->moveCurrentCell(steps[i].direction);
    EXPECT_EQ(grid.state->horizontalOffset(), steps[i].offset) << "step " << i;
  }
}

TEST(GridLayoutScrollTest, AutoSizeFitsTheColumnsToTheWidth) {
  MoslaGridConfiguration config;
  config.columnSize.autoSizeMode = MoslaAutoSizeMode::equal;
  GridHarness grid({.rows = 1, .fields = {"a", "b", "c"}, .configuration = config});
  grid.state->setLayout(612, 400);
  // The columns share the width less 12: (612 - 12) / 3 = 200, and after the second layout (912 -
  // 12) / 3 = 300.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(grid.column(i)->width, 200) << i;
  EXPECT_EQ(grid.column(2)->startPosition, 400);
  grid.state->setLayout(912, 400);
  EXPECT_EQ(grid.column(0)->width, 300);
}

TEST(GridLayoutScrollTest, AnOverScrolledBodyComesBackAfterTheFrame) {
  GridHarness grid({.rows = 2});
  auto& horizontal = grid.state->scroll().horizontal;
  horizontal.setMaxScrollExtent(100);
  horizontal.jumpTo(250);
  grid.state->setLayout(400, 300);
  EXPECT_EQ(horizontal.offset(), 100) << "the layout pulls the offset to the extent";
  // Unlike the layout, which corrects at once, this correction is an animation that starts after
  // the frame, so the offset is read once the time has run.
  horizontal.jumpTo(-40);
  grid.state->updateCorrectScrollOffset();
  grid.settle();
  EXPECT_TRUE(horizontal.isScrolling());
  grid.scheduler.advance(Millis(400));
  EXPECT_EQ(horizontal.offset(), 0);
}

TEST(GridLayoutScrollTest, DragSelectionFollowsThePointer) {
  GridHarness grid({.rows = 20, .fields = {"a", "b", "c"}});
  grid.state->setLayout(600, 500);
  grid.state->setGridGlobalOffset({10, 10});
  grid.current(1, 0);
  // Rows start at y 10 + 1 + 45; a row is 46 high. Columns are 200 wide.
  grid.state->setCurrentSelectingPositionWithOffset({10 + 450, 56 + 46 * 4 + 5});
  // The position is column first, then row. The pointer is 450 into the columns, inside the third,
  // and 5 below the top of row 4.
  EXPECT_EQ(grid.state->currentSelectingPosition(), (MoslaGridCellPosition{2, 4}));
  // The grid's bottom edge is at 10 + 500 = 510. A pointer 5 above it asks for scrolling, one 15
  // above it does not.
  EXPECT_TRUE(grid.state->needMovingScroll({300, 505}, MoslaMoveDirection::down));
  EXPECT_FALSE(grid.state->needMovingScroll({300, 495}, MoslaMoveDirection::down));
}

TEST(GridEventsTest, DraggedRowsMoveAndEventsReadAsText) {
  int moved = 0;
  GridHarness grid({.rows = 4, .fields = {"a"}, .callbacks = {.onRowsMoved = [&](const auto&) { ++moved; }}});
  grid.events->addEvent(std::make_shared<MoslaGridDragRowsEvent>(std::vector<MoslaRowPtr>{(*grid.rows)[0]}, 3));
  grid.settle();
  // The target 3 is the row's index after the move, the last of the four.
  EXPECT_EQ(grid.text(3, "a"), "a0");
  EXPECT_EQ(moved, 1);

  // An absent row list is written as null, and isChecked is false unless set, which gives
  // "unchecked" in the last text.
  EXPECT_EQ(MoslaGridOnSelectedEvent{.rowIdx = 2}.toString(), "[MoslaGridOnSelectedEvent] rowIdx: 2, selectedRows: null");
  EXPECT_EQ((MoslaGridOnRowCheckedEvent{.rowIdx = 4, .isChecked = true}).toString(),
            "[MoslaGridOnRowCheckedEvent] RowIdx 4 checked");
  EXPECT_EQ((MoslaGridOnRowCheckedEvent{.variant = MoslaGridOnRowCheckedEvent::Variant::all}).toString(),
            "[MoslaGridOnRowCheckedEvent] All rows unchecked");
}

}  // namespace
}  // namespace tavrix
