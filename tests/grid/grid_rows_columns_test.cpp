/*
 * Drives a grid's state manager through sorting, paging, row and column changes, row drops,
 * freezing, layout and notifications, and reads the result back from the state. Two lists matter:
 * state->rows() holds the rows shown now, while grid.rows also keeps those that a filter hides.
 * Many checks name a row by its sortIdx, its place in the unsorted order, which a sort leaves
 * alone but an insert or a move renumbers. Where notifications are counted, the test first settles
 * the grid and clears the list, so that the set-up does not count.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/text/text.h"
#include "grid/manager/event/mosla_grid_event.h"
#include "grid/manager/mosla_grid_place.h"
#include "grid/ui/mosla_row_drop_target.h"
#include "grid_test_support.h"

namespace tavrix {
namespace {

using testing::GridHarness;
using testing::GridSpec;
using Strings = std::vector<std::string>;

// One column, "name", with one row for each value in the given order, so row i starts out with
// values[i] and sortIdx i.
GridSpec names(Strings values) {
  GridSpec spec{.fields = {"name"}};
  for (auto& value : values) spec.values.push_back({value});
  return spec;
}

TEST(GridSortTest, ToggleCyclesAscendingDescendingAndGivenOrderStably) {
  GridHarness grid(names({"b", "a", "b", "c", "a"}));
  // Tell equal texts apart by their original place.
  Strings order;
  for (const auto& row : grid.state->rows()) order.push_back(std::to_string(row->sortIdx));
  auto places = [&] {
    Strings result;
    for (const auto& row : grid.state->rows()) result.push_back(std::to_string(row->sortIdx));
    return result;
  };
  const auto name = grid.column(0);
  grid.state->toggleSortColumn(name);
  // "a" stands at places 1 and 4, "b" at 0 and 2, and "c" at 3; equal texts stay in their given
  // order.
  EXPECT_EQ(places(), (Strings{"1", "4", "0", "2", "3"}));
  EXPECT_EQ(name->sort, MoslaColumnSort::ascending);
  grid.state->toggleSortColumn(name);
  // Descending is not the ascending result read backwards, which would be 3, 2, 0, 4, 1. Equal
  // texts keep their given order in this direction too.
  EXPECT_EQ(places(), (Strings{"3", "0", "2", "1", "4"}));
  grid.state->toggleSortColumn(name);
  EXPECT_EQ(places(), order);
  EXPECT_EQ(name->sort, MoslaColumnSort::none);
}

// Rows that come in their owner's order (a page of a sorted list) keep it
// as their given order: a title sorted descending turns ascending at the
// next tap, so that the tap shows another order.
TEST(GridSortTest, RowsThatComeSortedToggleFromDescendingToAscending) {
  GridSpec spec = names({"c", "b", "a"});
  spec.configuration.rowsComeSorted = true;
  GridHarness grid(spec);
  const auto name = grid.column(0);
  auto shown = [&] {
    Strings result;
    for (const auto& row : grid.state->rows()) result.push_back(moslaTextOf(row->cells.find("name")->value()));
    return result;
  };
  // Set on the column alone, without a call to the state, so no row moves: it only tells the grid
  // how the rows already stand.
  name->sort = MoslaColumnSort::descending;
  grid.state->toggleSortColumn(name);
  EXPECT_EQ(name->sort, MoslaColumnSort::ascending);
  EXPECT_EQ(shown(), (Strings{"a", "b", "c"}));
  grid.state->toggleSortColumn(name);
  // Ascending turns straight to descending, with no unsorted step between them as there is in a
  // grid without rowsComeSorted.
  EXPECT_EQ(name->sort, MoslaColumnSort::descending);
  EXPECT_EQ(shown(), (Strings{"c", "b", "a"}));
}

// A grid built anew over the same rows (another language or theme) takes
// back where the user left the one before: its sorted column and direction
// and its current cell, found by field and row key wherever the sort put
// the row; a grid without the row or the column keeps its own.
TEST(GridSortTest, AGridBuiltAnewTakesBackTheSortAndTheCurrentCell) {
  auto spec = [] {
    GridSpec s = names({"b", "d", "a", "c"});
    s.fields = {"name", "other"};
    // The spec now has two fields, so each row needs a second value: "o0" to "o3".
    for (std::size_t r = 0; r < s.values.size(); ++r) s.values[r].push_back("o" + std::to_string(r));
    // Both grids number their rows alike, so a key taken from one names the same row in the other.
    s.indexKeys = true;
    s.configuration.rowsComeSorted = true;
    return s;
  };
  GridHarness before(spec());
  before.state->sortDescending(before.column(0));
  // "b", the row keyed 0, now third; its second cell current.
  before.current(2, 1);
  ASSERT_EQ(before.text(2, "name"), "b");
  const MoslaGridPlace place = MoslaGridPlace::of(*before.state);
  EXPECT_EQ(place.sortField, "name");
  EXPECT_EQ(place.sort, MoslaColumnSort::descending);

  GridHarness after(spec());
  place.restoreIn(*after.state);
  EXPECT_EQ(after.shownColumn("name"), (Strings{"d", "c", "b", "a"}));
  EXPECT_EQ(after.column(0)->sort, MoslaColumnSort::descending);
  // The current row is looked up after the sort has been put back: "b" came in at 0 and stands at
  // 2 in d, c, b, a.
  EXPECT_EQ(after.currentRow(), 2);
  ASSERT_NE(after.state->currentColumnField(), std::nullopt);
  EXPECT_EQ(*after.state->currentColumnField(), "other");

  // Given back the order the rows came in when the user left no column
  // sorted; a row that is not there leaves no current cell.
  GridHarness unsorted(spec());
  unsorted.state->sortDescending(unsorted.column(1));
  // The four rows are keyed 0 to 3, so 7 names none of them. The sort field is left unset, which
  // makes restoreIn undo the descending sort above.
  MoslaGridPlace none{.currentRow = MoslaRowKey::of(Value(std::int64_t{7})), .currentField = "name"};
  none.restoreIn(*unsorted.state);
  EXPECT_EQ(unsorted.shownColumn("name"), (Strings{"b", "d", "a", "c"}));
  EXPECT_EQ(unsorted.column(1)->sort, MoslaColumnSort::none);
  EXPECT_EQ(unsorted.currentRow(), -1);
}

// Sorting by a text column orders as a stable sort by compareUtf16 does,
// rows without a text first: keys with a long shared prefix, keys that
// differ within or past their first 8 bytes, a NUL, letters outside ASCII
// and the meeting of U+E000..U+FFFF with a supplementary character.
TEST(GridSortTest, TextColumnsSortInUtf16OrderWithTheTextlessFirst) {
  // In UTF-16, U+1F600 is the pair D83D DE00 and so goes before U+E000 and U+FFFD, although its
  // code point and its UTF-8 bytes are greater. A plain byte comparison would fail on these
  // tables. The text with a NUL is given its length, as a bare literal would end at the NUL.
  const std::vector<Strings> tables = {
      {"item 10", "item 9", "item 1", "item", "item 10", "item 100000000b", "item 100000000a"},
      {"same prefix \uFFFD", "same prefix \U0001F600", "same prefix \u00E9", "same prefix e", "same prefix "},
      {"\uE000", "\U0001F600", "z", "abcdefgh", "abcdefgh", std::string("abc\0", 4), "abc", "abcdefghi"},
      {"zzzzzzzzzz\u00E9", "zzzzzzzzzze", "zzzzzzzzzz\uFFFD", "zzzzzzzzzz\U0001F600"},
      {"Caf\u00E9 b", "Caf\u00E9 a", "Cafe", "", ""},
  };
  for (const Strings& texts : tables) {
    for (bool descending : {false, true}) {
      GridHarness grid(names(texts));
      // The first row has no text to sort by.
      grid.state->rows()[0]->cells.find("name")->setValue(Value());
      // The reference order covers places 1 to n - 1; place 0, the row without a text, is put in
      // after the sort.
      std::vector<std::size_t> expected(texts.size() - 1);
      for (std::size_t i = 0; i < expected.size(); ++i) expected[i] = i + 1;
      std::stable_sort(expected.begin(), expected.end(), [&](std::size_t a, std::size_t b) {
        // Descending swaps the arguments instead of reversing the result, so equal texts such as
        // the two "abcdefgh" keep their given order.
        return descending ? text::compareUtf16(texts[b], texts[a]) < 0 : text::compareUtf16(texts[a], texts[b]) < 0;
      });
      // The row without a text comes first when ascending and last when descending.
      expected.insert(descending ? expected.end() : expected.begin(), 0);
      if (descending) {
        grid.state->sortDescending(grid.column(0));
      } else {
        grid.state->sortAscending(grid.column(0));
      }
      std::vector<std::size_t> places;
      for (const auto& row : grid.state->rows()) places.push_back(static_cast<std::size_t>(row->sortIdx));
      EXPECT_EQ(places, expected) << texts[1] << (descending ? " descending" : " ascending");
    }
  }
}

TEST(GridSortTest, SortingASecondColumnClearsTheFirstAndTheCursor) {
  GridHarness grid;
  // Gives the test a current cell to lose; without it the last check would hold even if sorting
  // cleared nothing.
  grid.current(2);
  grid.state->toggleSortColumn(grid.column(0));
  grid.state->toggleSortColumn(grid.column(1));
  EXPECT_EQ(grid.column(0)->sort, MoslaColumnSort::none);
  EXPECT_EQ(grid.column(1)->sort, MoslaColumnSort::ascending);
  EXPECT_EQ(grid.state->currentCell(), nullptr);
}

TEST(GridPaginationTest, PagesCutTheShownRows) {
  GridHarness grid({.rows = 95, .fields = {"a"}});
  grid.state->setPage(1);
  // 95 rows at 40 a page make two full pages and one of 15.
  EXPECT_EQ(grid.state->totalPage(), 3);
  struct Case {
    int page;
    long from, to;
    std::size_t shown;
  };
  // Page 3 runs from (3 - 1) * 40 = 80 to 95, cut from 120 by the number of rows. Page 4 would
  // start at 120, past the end, and shows no rows instead of failing.
  for (const Case& c : std::vector<Case>{{1, 0, 40, 40}, {3, 80, 95, 15}, {4, 120, 95, 0}}) {
    grid.state->setPage(c.page);
    EXPECT_EQ(grid.state->pageRangeFrom(), c.from) << c.page;
    EXPECT_EQ(grid.state->pageRangeTo(), c.to) << c.page;
    EXPECT_EQ(grid.state->rows().size(), c.shown) << c.page;
  }
  grid.state->setPage(3);
  grid.state->setPageSize(10);
  EXPECT_EQ(grid.state->rows().size(), 15u) << "the page size alone changes nothing shown";
  // Back to 40 before rows are removed, so that the page count below is worked out with 40.
  grid.state->setPageSize(40);
  // A vector of its own, so removeRows can change the grid's list while it goes through these
  // rows.
  std::vector<MoslaRowPtr> extra(grid.rows->begin() + 50, grid.rows->end());
  grid.state->removeRows(extra);
  grid.state->resetPage();
  // 50 rows are left, which is two pages, so the grid goes from page 3 back to the last one there
  // is.
  EXPECT_EQ(grid.state->page(), 2);
  grid.state->removeAllRows();
  grid.state->resetPage();
  // With no rows there is no page 1 either: both the page and the range end are 0.
  EXPECT_EQ(grid.state->page(), 0);
  EXPECT_EQ(grid.state->pageRangeTo(), 0);
}

TEST(GridRowStateTest, InsertedRowsTakeTheirPlaceInTheUnsortedOrder) {
  struct Case {
    const char* name;
    int index;
    bool sorted;
    std::vector<int> newSortIdx;
    std::vector<int> oldSortIdx;
  };
  const std::vector<Case> cases = {
      {"inserting at 1", 1, false, {1, 2}, {0, 3, 4}},
      {"appending", 3, false, {3, 4}, {0, 1, 2}},
      {"inserting while sorted", 1, true, {1, 2}, {0, 3, 4}},
  };
  for (const auto& c : cases) {
    GridHarness grid({.rows = 3, .fields = {"a"}});
    // The values a0 to a2 already ascend, so this moves no row and index 1 means the same place as
    // in the unsorted case.
    if (c.sorted) grid.state->sortAscending(grid.column(0));
    auto added = testing::makeRows({"a"}, 2);
    grid.state->insertRows(c.index, added);
    EXPECT_EQ((std::vector<int>{added[0]->sortIdx, added[1]->sortIdx}), c.newSortIdx) << c.name;
    std::vector<int> old;
    // Finds the old rows in the grown list: those before the insert index stay at i, the others
    // moved on by the two new rows. For an insert at 1 they are at 0, 3 and 4, and their sortIdx
    // must say the same.
    for (int i = 0; i < 3; ++i) old.push_back((*grid.rows)[static_cast<std::size_t>(i < c.index ? i : i + 2)]->sortIdx);
    EXPECT_EQ(old, c.oldSortIdx) << c.name;
    EXPECT_EQ(added[0]->state, MoslaRowState::added) << c.name;
    EXPECT_TRUE(added[0]->initialized()) << c.name;
  }
}

TEST(GridRowStateTest, MovingPrependingAndRemovingKeepTheCursor) {
  GridHarness grid({.rows = 5, .fields = {"a"}});
  std::vector<MoslaRowPtr> lastTwo = {(*grid.rows)[3], (*grid.rows)[4]};
  int moved = 0;
  // Index 10 is past the end of five rows. The two rows are already the last, so the order stays
  // as it was.
  grid.state->moveRowsByIndex(lastTwo, 10);
  EXPECT_EQ(grid.shownColumn("a"), (Strings{"a0", "a1", "a2", "a3", "a4"}));
  // The index counts after the row has been taken out: without a0 the list is a1, a2, a3, a4, and
  // a0 goes in at 2.
  grid.state->moveRowsByIndex({(*grid.rows)[0]}, 2);
  EXPECT_EQ(grid.shownColumn("a"), (Strings{"a1", "a2", "a0", "a3", "a4"}));
  // A move renumbers the unsorted order, so a0 now has 2 where it had 0.
  EXPECT_EQ(grid.state->rows()[2]->sortIdx, 2);
  (void)moved;

  GridHarness tall({.rows = 10, .fields = {"a"}});
  tall.current(5);
  tall.state->prependRows(testing::makeRows({"a"}, 3));
  // The cursor stays on its row, not on its index: three rows put before it take it from 5 to 8,
  // and removing one of them takes it to 7.
  EXPECT_EQ(tall.currentRow(), 8);
  tall.state->removeRows({tall.state->rows()[0]});
  EXPECT_EQ(tall.currentRow(), 7);
  // Removes the row under the cursor, so there is no current cell afterwards. 10 + 3 - 1 - 1
  // leaves 11 rows.
  tall.state->removeCurrentRow();
  EXPECT_EQ(tall.state->currentCell(), nullptr);
  EXPECT_EQ(tall.state->rows().size(), 11u);
}

// Rows dragged onto a row: refused where they already stand, taken
// elsewhere (also where the run would reach past the last row), and moved
// there on the drop.
TEST(GridRowDropTest, RefusesRowsWhereTheyStandAndMovesThemElsewhere) {
  struct Case {
    const char* name;
    int dragged;
    std::vector<int> selected;  // the current selecting rows, in the order chosen
    int target;
    bool accepted;
  } cases[] = {
      {"onto itself", 2, {}, 2, false},
      {"onto another row", 2, {}, 4, true},
      {"a selection onto its first row", 1, {1, 2, 3}, 1, false},
      {"a selection onto its second row", 1, {1, 2, 3}, 2, true},
      {"a selection whose run would reach past the last row", 4, {4, 3}, 4, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GridHarness grid({.rows = 5, .fields = {"a"}});
    grid.state->setSelectingMode(MoslaGridSelectingMode::row);
    // Toggled in the listed order, so in the last case row 4 is chosen before row 3.
    for (int row : c.selected) grid.state->toggleSelectingRow(row);
    const MoslaRowPtr dragged = grid.state->rows()[static_cast<std::size_t>(c.dragged)];
    // A dragged row that is selected stands for the whole selection. Rows 1, 2, 3 dropped at 1
    // would land where they are and are refused; dropped at 2 they would take 2 to 4 and are
    // accepted. Two rows dropped at 4 would need index 5, past the last row, and are still
    // accepted.
    EXPECT_EQ(MoslaRowDropTarget(*grid.state, c.target).handleOnWillAccept(dragged), c.accepted);
  }

  // A drop moves the dragged row to the target row.
  GridHarness grid({.rows = 5, .fields = {"a"}});
  // Index 3 again counts without the dragged row, so a0 ends up between a3 and a4.
  MoslaRowDropTarget(*grid.state, 3).handleOnAccept(grid.state->rows()[0]);
  grid.settle();
  EXPECT_EQ(grid.shownColumn("a"), (Strings{"a1", "a2", "a3", "a0", "a4"}));
}

TEST(GridRowStateTest, ChecksFollowTheShownRows) {
  GridHarness grid({.rows = 4, .fields = {"a"}});
  EXPECT_EQ(grid.state->tristateCheckedRow(), false);
  grid.state->setRowChecked(grid.state->rows()[0], true);
  // Three answers: false when no shown row is checked, true when all are, and nullopt when only
  // some are.
  EXPECT_EQ(grid.state->tristateCheckedRow(), std::nullopt);
  grid.state->setFilter([](const MoslaRowPtr& row) { return row->sortIdx < 2; });
  grid.state->toggleAllRowChecked(true);
  // The filter leaves rows 0 and 1. Only these are counted, so the answer is true although the two
  // hidden rows are unchecked.
  EXPECT_EQ(grid.state->tristateCheckedRow(), true);
  EXPECT_FALSE((*grid.rows)[3]->checked) << "hidden rows keep their marks";
  grid.state->setRowChecked((*grid.rows)[3], true);
  EXPECT_FALSE((*grid.rows)[3]->checked) << "a hidden row is left alone";
  GridHarness empty({.rows = 0, .fields = {"a"}});
  // A grid without rows answers false, not true, though no row in it is unchecked.
  EXPECT_EQ(empty.state->tristateCheckedRow(), false);
}

TEST(GridColumnStateTest, FreezingHidingAndResizingObeyTheLimits) {
  GridHarness grid({.rows = 2, .fields = {"a", "b", "c", "d"}});
  grid.state->setLayout(600, 400);
  grid.column(0)->width = 300;
  grid.state->toggleFrozenColumn(grid.column(0), MoslaColumnFrozen::start);
  EXPECT_EQ(grid.column(0)->frozen, MoslaColumnFrozen::start);
  grid.column(1)->width = 100;
  // 600 less the 300 already frozen and 100 more would leave the body 200, which is too little.
  // The limit therefore answers true, and the toggle after it changes nothing.
  EXPECT_TRUE(grid.state->limitToggleFrozenColumn(grid.column(1), MoslaColumnFrozen::end));
  grid.state->toggleFrozenColumn(grid.column(1), MoslaColumnFrozen::end);
  EXPECT_EQ(grid.column(1)->frozen, MoslaColumnFrozen::none);
  // A negative offset makes the column narrower, which takes no room from the body, so the limit
  // does not apply.
  EXPECT_FALSE(grid.state->limitResizeColumn(grid.column(0), -50));
  grid.state->toggleFrozenColumn(grid.column(0), MoslaColumnFrozen::end);
  EXPECT_EQ(grid.column(0)->frozen, MoslaColumnFrozen::none) << "a frozen column toggled unfreezes";

  int resized = 0;
  grid.state->resizingChangeNotifier().addListener([&] { ++resized; });
  // 200 - 500 would be below zero; the width stops at the minimum of 80 and the listener is not
  // called. The step from 80 to 100 below is heard once.
  grid.state->resizeColumn(grid.column(2), -500);
  EXPECT_EQ(grid.column(2)->width, 80);
  EXPECT_EQ(resized, 0);
  grid.state->resizeColumn(grid.column(2), 20);
  EXPECT_EQ(grid.column(2)->width, 100);
  EXPECT_EQ(resized, 1);

  // Lets the notifications of the freezing and resizing above arrive, then drops them, so that
  // only the two hides are counted.
  grid.settle();
  grid.notifications.clear();
  grid.state->hideColumn(grid.column(3), true);
  grid.state->hideColumn(grid.column(3), true);
  grid.settle();
  EXPECT_EQ(grid.notifications.size(), 1u);
  // A hidden column has no index among the shown ones, which is why the result is optional.
  EXPECT_EQ(grid.state->columnIndex(*grid.column(3)), std::nullopt);
  EXPECT_EQ(grid.state->columns().size(), 3u);
}

TEST(GridColumnStateTest, MovingInsertingAndRemovingColumns) {
  GridHarness grid({.rows = 2, .fields = {"a", "b", "c"}});
  // The moved column takes the place of the target, and those between shift to the left: a, b, c
  // becomes b, c, a.
  grid.state->moveColumn(grid.column(0), grid.column(2));
  Strings order;
  for (const auto& column : grid.state->columns()) order.push_back(column->field);
  EXPECT_EQ(order, (Strings{"b", "c", "a"}));
  auto added = std::make_shared<MoslaColumn>(MoslaColumnParams{.title = "D", .field = "d"});
  // Index 3 equals the number of columns, so this appends. The rows that are already there get a
  // cell for the new column as well.
  grid.state->insertColumns(3, {added});
  EXPECT_EQ(grid.state->columns().back(), added);
  EXPECT_EQ(grid.text(1, "d"), "");
  grid.current(0, 0);
  // Removing a column also takes its cells out of the rows, and the current cell does not survive
  // this removal.
  grid.state->removeColumns({added, grid.column(1)});
  EXPECT_EQ(grid.state->columns().size(), 2u);
  EXPECT_EQ(grid.state->rows()[0]->cells.find("d"), nullptr);
  EXPECT_EQ(grid.state->currentCell(), nullptr);
}

TEST(GridLayoutTest, FrozenAreasShowWhenTheBodyKeepsItsRoom) {
  struct Case {
    double width;
    bool shown;
  };
  // The frozen columns take 300 + 200 = 500. A width of 700 leaves the body 200, which is not
  // enough; 707 leaves 207, which is.
  for (const Case& c : std::vector<Case>{{700, false}, {707, true}}) {
    GridHarness grid({.rows = 1, .fields = {"a", "b", "c"}});
    grid.column(0)->frozen = MoslaColumnFrozen::start;
    grid.column(0)->width = 300;
    grid.column(2)->frozen = MoslaColumnFrozen::end;
    grid.column(2)->width = 200;
    grid.state->setLayout(c.width, 500);
    EXPECT_EQ(grid.state->showFrozenColumn(), c.shown) << c.width;
    EXPECT_EQ(grid.state->displayColumns().back()->field, c.shown ? "c" : "c");
    // The position counts within the column's own area, so it is 0 when the end area is shown.
    // Otherwise the columns form one run, and the 300 and 200 before this one put it at 500.
    EXPECT_EQ(grid.column(2)->startPosition, c.shown ? 0 : 500) << c.width;
  }
  GridHarness grid({.rows = 1});
  int resized = 0;
  grid.state->resizingChangeNotifier().addListener([&] { ++resized; });
  grid.state->setGridGlobalOffset({10, 20});
  grid.state->setLayout(800, 500);
  grid.state->setLayout(800, 600);
  EXPECT_EQ(resized, 0) << "neither the first layout nor a change of height";
  grid.state->setLayout(900, 600);
  EXPECT_EQ(resized, 1);
  EXPECT_EQ(grid.state->rowsTopOffset(), 45);
  // The body's top includes the vertical 20 of the grid's global offset set above.
  EXPECT_EQ(grid.state->bodyTopOffset(), 20 + 48);
  EXPECT_EQ(grid.state->columnFooterHeight(), 0);
}

TEST(GridNotificationTest, ViewsHearTheirOperationsOnce) {
  GridHarness grid;
  grid.settle();
  grid.notifications.clear();
  // Three operations before one settle, which must reach the listeners as a single notification.
  grid.state->setRowChecked(grid.state->rows()[0], true, false);
  grid.state->setCurrentCell(grid.state->firstCell(), 0, false);
  grid.state->toggleAllRowChecked(false);
  grid.settle();
  ASSERT_EQ(grid.notifications.size(), 1u);
  const auto rowsView = MoslaNotifierFilterResolverDefault::filterFor(MoslaGridViewType::bodyRows);
  const auto checkView = MoslaNotifierFilterResolverDefault::filterFor(MoslaGridViewType::checkboxSelection);
  // That notification carries something the checkbox view listens for and nothing for the body
  // rows, so the rows' view is left alone.
  EXPECT_FALSE(rowsView.any(grid.notifications[0]));
  EXPECT_TRUE(checkView.any(grid.notifications[0]));
}

}  // namespace
}  // namespace tavrix
