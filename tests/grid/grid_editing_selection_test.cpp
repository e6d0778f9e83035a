/*
 * Exercises the grid's state through a harness: which cell is current, when editing may start,
 * what a value change writes and reports, how clipboard blocks spread, and what the selecting
 * modes hold. Most of it depends on the current cell, so tests set that first and then edit, paste
 * or select from it. Notifications are delivered later, so a test settles the grid before it
 * counts them.
 */
#include <gtest/gtest.h>

#include "grid_test_support.h"

namespace tavrix {
namespace {

using testing::GridHarness;
using testing::GridSpec;
using Strings = std::vector<std::string>;
using Rows = std::vector<std::vector<std::string>>;

TEST(GridCellStateTest, SetCurrentCellRefusesUnusableInput) {
  // Four rows make 0 to 3 the valid indexes, so 4 is the first one past the end.
  GridHarness grid({.rows = 4});
  struct Case {
    int rowIdx;
    bool taken;
  };
  for (const Case& c : std::vector<Case>{{-1, false}, {4, false}, {3, true}}) {
    // Clearing first keeps a cell taken by one case from hiding a refusal in the next.
    grid.state->clearCurrentCell();
    grid.state->setCurrentCell(grid.state->cellAt(0, *grid.column(0)), c.rowIdx);
    EXPECT_EQ(grid.state->currentCell() != nullptr, c.taken) << c.rowIdx;
  }
  // The notices of the cases above are still on their way; they are delivered and dropped here so
  // that the count below starts from nothing.
  grid.settle();
  grid.notifications.clear();
  grid.state->setCurrentCell(grid.state->currentCell(), 3);
  grid.settle();
  EXPECT_TRUE(grid.notifications.empty()) << "the current cell again notifies nothing";
  // Positions are column first, then row. {0, 0} has nothing above it, and {2, 0} is in the last
  // of three columns.
  EXPECT_FALSE(grid.state->canMoveCell(MoslaGridCellPosition{0, 0}, MoslaMoveDirection::up));
  EXPECT_FALSE(grid.state->canMoveCell(MoslaGridCellPosition{2, 0}, MoslaMoveDirection::right));
}

TEST(GridEditingTest, EditingStartsOnlyWhereValuesCanBeWritten) {
  struct Case {
    const char* name;
    MoslaGridMode mode;
    bool readOnly;
    bool current;
    bool editing;
  };
  // Editing needs a current cell and a grid and column that both accept writes; lacking one of
  // these, setEditing(true) leaves editing off without an error.
  const std::vector<Case> cases = {
      {"normal", MoslaGridMode::normal, false, true, true},
      {"read-only grid", MoslaGridMode::readOnly, false, true, false},
      {"no current cell", MoslaGridMode::normal, false, false, false},
      {"read-only column", MoslaGridMode::normal, true, true, false},
      {"popup", MoslaGridMode::popup, false, true, true},
  };
  for (const auto& c : cases) {
    GridHarness grid({.rows = 3, .mode = c.mode});
    grid.column(0)->readOnly = c.readOnly;
    if (c.current) grid.current(1);
    grid.state->setEditing(true);
    EXPECT_EQ(grid.state->isEditing(), c.editing) << c.name;
  }
}

TEST(GridEditingTest, ChangeCellValueWritesOnlyRealChanges) {
  std::vector<MoslaGridOnChangedEvent> changes;
  GridHarness grid({.rows = 3, .callbacks = {.onChanged = [&](const auto& e) { changes.push_back(e); }}});
  auto cell = grid.state->cellAt(1, *grid.column(1));
  grid.state->changeCellValue(cell, Value("new"));
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].columnIdx, 1);
  EXPECT_EQ(changes[0].rowIdx, 1);
  EXPECT_EQ(changes[0].toString(), "[MoslaOnChangedEvent] ColumnIndex : 1, RowIndex : 1\n::: oldValue : b1\n::: newValue : new");
  // One accepted write marks the row as updated and raises its version to 1.
  EXPECT_EQ(grid.state->rows()[1]->state, MoslaRowState::updated);
  EXPECT_EQ(grid.state->rows()[1]->version(), 1);
  grid.state->changeCellValue(cell, Value("new"));
  EXPECT_EQ(changes.size(), 1u) << "the same text changes nothing";
  grid.column(1)->readOnly = true;
  grid.state->changeCellValue(cell, Value("locked"));
  EXPECT_EQ(grid.text(1, "b"), "new");
  // Force gets past the read-only column, which refused the plain write just before.
  grid.state->changeCellValue(cell, Value("forced"), {.force = true});
  EXPECT_EQ(grid.text(1, "b"), "forced");
}

// An editor holds its cell while the row may go: a row appended later
// (held by the grid alone, so freed with it) and a row the grid was made
// with (still held by its owner) take nothing once removed, nor does a
// cell of a removed column.
TEST(GridEditingTest, ACellOfARemovedRowOrColumnTakesNoValue) {
  std::vector<MoslaGridOnChangedEvent> changes;
  GridHarness grid({.rows = 2, .callbacks = {.onChanged = [&](const auto& e) { changes.push_back(e); }}});
  // This pointer keeps the row alive after its removal, so that the later checks can still read
  // its state.
  const MoslaRowPtr initial = grid.state->rows()[0];
  grid.state->appendRows(testing::makeRows({"a", "b", "c"}, 1));
  // The pointer holds the cell but not its row, so the row can be freed while the cell lives on,
  // as it does under an open editor.
  MoslaCellPtr appendedCell = grid.state->cellAt(2, *grid.column(1));
  MoslaCellPtr initialCell = grid.state->cellAt(0, *grid.column(1));
  // Row 2 is the appended one, after the two initial rows. Removing it leaves the indexes 0 and 1
  // as they were.
  grid.current(2, 1);
  grid.state->setEditing(true);
  grid.state->removeCurrentRow();
  EXPECT_FALSE(grid.state->isEditing()) << "the editing ends with its row";
  EXPECT_FALSE(appendedCell->hasRow()) << "the freed row unlinked its cell";
  grid.state->changeCellValue(appendedCell, Value("typed"));

  // This row still exists and its cell still has its value, so the refusal must come from the row
  // no longer being in the grid. The text stays b0 and the row is not marked as updated.
  grid.state->removeRows({initial});
  grid.state->changeCellValue(initialCell, Value("typed"));
  EXPECT_EQ(moslaTextOf(initialCell->value()), "b0");
  EXPECT_EQ(initial->state, MoslaRowState::none);

  // Row 0 is now the row that started as row 1, the last one left in the grid.
  MoslaCellPtr columnCell = grid.state->cellAt(0, *grid.column(2));
  grid.state->removeColumns({grid.column(2)});
  EXPECT_FALSE(columnCell->hasColumn());
  grid.state->changeCellValue(columnCell, Value("typed"));
  // No callback ran for the three refused writes: to a freed row, to a removed row and to a
  // removed column.
  EXPECT_TRUE(changes.empty());

  // A write that must succeed, to show that the empty list above does not come from a callback
  // that never fires.
  MoslaCellPtr shown = grid.state->cellAt(0, *grid.column(0));
  grid.state->changeCellValue(shown, Value("typed"));
  EXPECT_EQ(changes.size(), 1u) << "a cell of a row still in the grid takes it";
}

TEST(GridEditingTest, ASelectColumnKeepsValuesOutsideItsItems) {
  GridHarness grid({.rows = 1, .fields = {"a"}});
  auto choice = std::make_shared<MoslaColumn>(MoslaColumnParams{
      .title = "Choice", .field = "choice", .type = MoslaColumnType::select({Value("x"), Value("y")})});
  grid.state->insertColumns(1, {choice});
  auto cell = grid.state->cellAt(0, *choice);
  // The y is among the items and is taken; the z is not, so the cell keeps y.
  grid.state->changeCellValue(cell, Value("y"));
  EXPECT_EQ(cell->value(), Value("y"));
  grid.state->changeCellValue(cell, Value("z"));
  EXPECT_EQ(cell->value(), Value("y"));
}

// One paste: the size of the grid, where the cursor and the selection are, the texts to paste, and
// the whole grid expected afterwards, so that a write outside the target shows as well.
struct PasteCase {
  const char* name;
  int rows, columns;
  // Current cell, and the selecting corner (or none).
  int currentRow, currentColumn;
  std::optional<MoslaGridCellPosition> selecting;
  MoslaGridSelectingMode mode;
  Rows clipboard;
  // The texts of the grid after the paste, row by row.
  Rows expected;
};

TEST(GridPasteTest, PastedBlocksRepeatOverTheSelectionAndSkipMissingTexts) {
  // Clipboard rows and columns start over when the selection is larger: two rows over five give 1,
  // 2, 1, 2, 1. A block wider than the room to the right loses the rest, so from the last column
  // only p lands. In a short clipboard row the missing texts leave b1 and c1 alone instead of
  // emptying them.
  const std::vector<PasteCase> cases = {
      {"one text over three by two cells", 3, 3, 0, 0, MoslaGridCellPosition{2, 1}, MoslaGridSelectingMode::cell,
       {{"x"}},
       {{"x", "x", "x"}, {"x", "x", "x"}, {"a2", "b2", "c2"}}},
      {"two rows into five selected rows", 5, 1, 0, 0, std::nullopt, MoslaGridSelectingMode::row,
       {{"1"}, {"2"}},
       {{"1"}, {"2"}, {"1"}, {"2"}, {"1"}}},
      {"a wide block from the last column", 2, 3, 0, 2, std::nullopt, MoslaGridSelectingMode::cell,
       {{"p", "q", "r"}},
       {{"a0", "b0", "p"}, {"a1", "b1", "c1"}}},
      {"a short text row skips the cells it has no text for", 2, 3, 0, 0, std::nullopt,
       MoslaGridSelectingMode::cell,
       {{"p", "q", "r"}, {"s"}},
       {{"p", "q", "r"}, {"s", "b1", "c1"}}},
  };
  const Strings allFields = {"a", "b", "c"};
  for (const auto& c : cases) {
    Strings fields(allFields.begin(), allFields.begin() + c.columns);
    GridHarness grid({.rows = c.rows, .fields = fields});
    grid.state->setSelectingMode(c.mode);
    grid.current(c.currentRow, static_cast<std::size_t>(c.currentColumn));
    if (c.selecting) grid.state->setCurrentSelectingPosition(c.selecting);
    // Row mode takes its rows from a range and not from a corner position. Both ends are included,
    // hence rows - 1.
    if (c.mode == MoslaGridSelectingMode::row) grid.state->setCurrentSelectingRowsByRange(0, c.rows - 1);
    grid.state->pasteCellValue(c.clipboard);
    Rows texts;
    for (int r = 0; r < c.rows; ++r) {
      Strings line;
      for (const auto& field : fields) line.push_back(grid.text(r, field));
      texts.push_back(line);
    }
    EXPECT_EQ(texts, c.expected) << c.name;
  }
}

TEST(GridSelectingTest, SelectionTextFollowsTheSelectingMode) {
  const std::string five[] = {"a", "b", "c", "d", "e"};
  struct Case {
    const char* name;
    MoslaGridSelectingMode mode;
    MoslaGridCellPosition current, selecting;
    std::string text;
  };
  // Positions are column first. The corners {1, 2} and {3, 0} span columns b to d and rows 0 to 2,
  // whichever corner is current. Horizontal mode reads like text: from {2, 1} to {1, 3} it takes
  // c1 to the end of row 1, the whole of row 2, and row 3 up to b3.
  const std::vector<Case> cases = {
      {"cell rectangle", MoslaGridSelectingMode::cell, {1, 2}, {3, 0}, "b0\tc0\td0\nb1\tc1\td1\nb2\tc2\td2"},
      {"horizontal reading order", MoslaGridSelectingMode::horizontal, {2, 1}, {1, 3},
       "c1\td1\te1\na2\tb2\tc2\td2\te2\na3\tb3"},
      {"horizontal on one row, backwards", MoslaGridSelectingMode::horizontal, {3, 4}, {1, 4}, "b4\tc4\td4"},
  };
  for (const auto& c : cases) {
    GridHarness grid({.rows = 6, .fields = Strings(std::begin(five), std::end(five))});
    grid.state->setSelectingMode(c.mode);
    grid.current(*c.current.rowIdx, static_cast<std::size_t>(*c.current.columnIdx));
    grid.state->setCurrentSelectingPosition(c.selecting);
    EXPECT_EQ(grid.state->currentSelectingText(), c.text) << c.name;
    // isSelectedCell agrees with the text cell by cell.
    for (int r = 0; r < 6; ++r) {
      for (std::size_t col = 0; col < 5; ++col) {
        // With six rows each cell text is a letter and one digit, so no text is part of another
        // and a plain search is exact.
        const bool inText = c.text.find(five[col] + std::to_string(r)) != std::string::npos;
        EXPECT_EQ(grid.state->isSelectedCell(*grid.column(col), r), inText) << c.name << " " << five[col] << r;
      }
    }
  }
}

TEST(GridSelectingTest, RowModeAlwaysHoldsTheCurrentRow) {
  GridHarness grid({.rows = 8, .fields = {"a", "b"}});
  grid.state->setSelectingMode(MoslaGridSelectingMode::row);
  grid.current(5);
  EXPECT_EQ(grid.state->currentSelectingRows().size(), 1u);
  EXPECT_EQ(grid.state->currentSelectingText(), "a5\tb5");
  // Row 2 is switched on and off again, which leaves the current row 5 as the one selected row.
  grid.state->toggleSelectingRow(2);
  grid.state->toggleSelectingRow(2);
  EXPECT_EQ(grid.state->currentSelectingRows().size(), 1u);
  // The ends may come in either order and both count: 7 to 3 is rows 3 to 7, five rows with the
  // current one among them.
  grid.state->setCurrentSelectingRowsByRange(7, 3);
  EXPECT_EQ(grid.state->currentSelectingRows().size(), 5u);
  // The last row is 7, so 8 is out of range. The call is refused whole rather than cut to fit, and
  // the five rows stay.
  grid.state->setCurrentSelectingRowsByRange(0, 8);
  EXPECT_EQ(grid.state->currentSelectingRows().size(), 5u) << "a range past the rows does nothing";
}

TEST(GridSelectingTest, SelectAllAndModesOfTheGrid) {
  GridHarness grid({.rows = 6});
  grid.current(3, 1);
  // Selecting everything moves the current cell to the first one and sets the opposite corner to
  // {2, 5}, the last of three columns and six rows.
  grid.state->setAllCurrentSelecting();
  EXPECT_EQ(grid.currentRow(), 0);
  EXPECT_EQ(grid.currentColumn(), 0);
  EXPECT_EQ(grid.state->currentSelectingPosition(), (MoslaGridCellPosition{2, 5}));
  // Row 9 does not exist. The bad corner clears the selection instead of leaving the earlier one
  // in place.
  grid.state->setCurrentSelectingPosition(MoslaGridCellPosition{1, 9});
  EXPECT_FALSE(grid.state->hasCurrentSelectingPosition());

  struct Case {
    MoslaGridMode mode;
    MoslaGridSelectingMode selecting;
  };
  for (const Case& c : std::vector<Case>{{MoslaGridMode::normal, MoslaGridSelectingMode::cell},
                                         {MoslaGridMode::select, MoslaGridSelectingMode::none},
                                         {MoslaGridMode::multiSelect, MoslaGridSelectingMode::row}}) {
    GridHarness moded({.rows = 2, .mode = c.mode});
    EXPECT_EQ(moded.state->selectingMode(), c.selecting) << toString(c.mode);
    // The select and multiSelect modes dictate the selecting mode, so this request for cell
    // changes nothing there.
    moded.state->setSelectingMode(MoslaGridSelectingMode::cell);
    EXPECT_EQ(moded.state->selectingMode(), c.selecting) << toString(c.mode);
  }
}

TEST(GridStateTest, ModesResetTheCursorAndTheSidebarNotifiesOnChange) {
  GridHarness grid({.rows = 3});
  grid.current(1);
  grid.state->setGridMode(MoslaGridMode::readOnly);
  EXPECT_EQ(grid.state->currentCell(), nullptr);
  EXPECT_EQ(grid.state->sidebarWidth(), 320);
  EXPECT_EQ(grid.state->sidebarMode(), MoslaGridSidebarMode::docked);
  grid.settle();
  grid.notifications.clear();
  // The width is 320 already, so setting it again must stay silent, and so must this hiding of the
  // sidebar.
  grid.state->setSidebarWidth(320);
  grid.state->setSidebarVisible(false);
  grid.settle();
  EXPECT_TRUE(grid.notifications.empty());
  // The visibility is the same as in the call before; the change from docked to floating alone
  // causes the one notification.
  grid.state->setSidebarVisible(false, MoslaGridSidebarMode::floating);
  grid.settle();
  EXPECT_EQ(grid.notifications.size(), 1u);
  EXPECT_EQ(grid.state->sidebarMode(), MoslaGridSidebarMode::floating);
}

}  // namespace
}  // namespace tavrix
