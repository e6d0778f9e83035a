// The grid as its drawn body sees it: the table model over the state
// manager, headless.

#include <gtest/gtest.h>

#include "grid/ui/mosla_grid_table_model.h"
#include "grid_test_support.h"

namespace tavrix {
namespace {

using engine::view::RowChange;
using engine::view::TableCell;
using testing::GridHarness;
using testing::GridSpec;

std::string describe(const RowChange& c) {
  switch (c.kind) {
    case RowChange::Kind::inserted: return "inserted " + std::to_string(c.first) + "+" + std::to_string(c.count);
    case RowChange::Kind::removed: return "removed " + std::to_string(c.first) + "+" + std::to_string(c.count);
    case RowChange::Kind::moved: return "moved";
    case RowChange::Kind::changed: return "changed " + std::to_string(c.first) + "+" + std::to_string(c.count);
  }
  return "?";
}

TEST(GridTableModel, ShowsTheShownColumnsAndRowsWithTheFrozenOnesFirst) {
  GridHarness grid({.rows = 5});
  grid.state->setLayout(1000, 600);
  MoslaGridTableModel table(*grid.state);
  ASSERT_EQ(table.columnCount(), 3u);
  EXPECT_EQ(table.rowCount(), 5u);
  EXPECT_EQ(table.column(1).title, "b");
  EXPECT_EQ(table.cellText(3, 2), "c3");

  grid.state->toggleFrozenColumn(grid.column(2), MoslaColumnFrozen::start);
  table.refresh();
  EXPECT_EQ(table.frozenLeading(), 1u);
  EXPECT_EQ(table.frozenTrailing(), 0u);
  EXPECT_EQ(table.column(0).title, "c");
  EXPECT_EQ(table.cellText(3, 0), "c3");

  grid.state->toggleSortColumn(grid.column(0));
  table.refresh();
  EXPECT_EQ(table.column(1).sort, engine::view::SortIndicator::ascending);

  grid.current(2, 1);
  // The current cell by its display place: b is the second column shown.
  EXPECT_EQ(table.currentCell(), (TableCell{2, 2}));
}

TEST(GridTableModel, TellsTheTableWhatChangedInTheShownRows) {
  GridHarness grid({.rows = 6});
  MoslaGridTableModel table(*grid.state);
  std::vector<std::string> told;
  table.addListener([&] { told.push_back(describe(table.lastChange())); });
  struct Case {
    const char* what;
    std::function<void()> change;
    std::string expected;
  } cases[] = {
      {"rows inserted in the middle", [&] { grid.state->insertRows(2, testing::makeRows({"a", "b", "c"}, 2)); },
       "inserted 2+2"},
      {"rows removed at the end", [&] { grid.state->removeRows({grid.state->rows()[6], grid.state->rows()[7]}); },
       "removed 6+2"},
      {"rows reordered by a sort", [&] { grid.state->sortDescending(grid.column(0)); }, "changed 0+6"},
      {"the cursor moved", [&] { grid.current(3); }, "changed 0+6"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    told.clear();
    c.change();
    table.refresh();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], c.expected);
    EXPECT_EQ(table.rowCount(), grid.state->rows().size());
  }
}

TEST(GridTableModel, KeysRowsByTheRowObjectAndMarksTheSelection) {
  GridHarness grid({.rows = 4});
  MoslaGridTableModel table(*grid.state);
  const auto key = table.rowKey(1);  // a1
  grid.state->sortDescending(grid.column(0));
  table.refresh();
  EXPECT_EQ(table.rowOfKey(key), 2u);
  EXPECT_EQ(table.cellText(2, 0), "a1");

  grid.state->setSelectingMode(MoslaGridSelectingMode::row);
  grid.current(0);
  grid.state->toggleSelectingRow(3);
  table.refresh();
  std::vector<bool> selected;
  for (std::size_t r = 0; r < 4; ++r) selected.push_back(table.cellLook(r, 1).selected);
  EXPECT_EQ(selected, (std::vector<bool>{true, false, false, true}));
}

}  // namespace
}  // namespace tavrix
