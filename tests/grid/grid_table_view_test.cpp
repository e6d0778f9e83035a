// The grid as its drawn body sees it: the table model over the state
// manager, headless.

#include <gtest/gtest.h>

#include "engine/view/basic_views.h"
#include "grid/helper/mosla_filter_type.h"
#include "grid/ui/mosla_grid_table_model.h"
#include "grid_test_support.h"

namespace tavrix {
namespace {

using engine::view::RowChange;
using engine::view::TableCell;
using testing::GridHarness;
using testing::GridSpec;

// Turns a change into text so that a failed check reads plainly: the first row, a plus sign, then
// the count. "inserted 2+2" means two rows put in from row 2 on. A move gets no range. The last
// return is reached if kind holds a value outside the listed ones.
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

  // Freezing c puts it in front, so the display order becomes c, a, b while the harness still
  // lists a, b, c. That is why the sort set on the harness's column 0 shows up at display place 1.
  // The model is read after refresh, which brings the state's change into it.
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

// The cases share one grid and run in order, so a case starts from the rows the one before it
// left: 6 rows, 8 after the insert, 6 after the removal. Moving or dropping an entry changes the
// ranges the later ones must expect. A sort and a moved cursor are both told as a change of the
// whole range.
TEST(GridTableModel, TellsTheTableWhatChangedInTheShownRows) {
  GridHarness grid({.rows = 6});
  MoslaGridTableModel table(*grid.state);
  std::vector<std::string> told;
  // The listener gets no argument, so what happened is read from the model at the moment it tells.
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
    // Clearing first and refreshing once lets the size check prove that one refresh tells the
    // table exactly once.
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
  // The key is taken before the sort. In descending order the column reads a3, a2, a1, a0, so the
  // same row is found at 2 instead of 1.
  const auto key = table.rowKey(1);  // a1
  grid.state->sortDescending(grid.column(0));
  table.refresh();
  EXPECT_EQ(table.rowOfKey(key), 2u);
  EXPECT_EQ(table.cellText(2, 0), "a1");

  grid.state->setSelectingMode(MoslaGridSelectingMode::row);
  // In row mode the current row counts as selected along with the toggled one, so rows 0 and 3 are
  // marked. The look is read in column 1 although the current cell is in column 0, which shows
  // that the mark covers the row and not just the cell.
  grid.current(0);
  grid.state->toggleSelectingRow(3);
  table.refresh();
  std::vector<bool> selected;
  for (std::size_t r = 0; r < 4; ++r) selected.push_back(table.cellLook(r, 1).selected);
  EXPECT_EQ(selected, (std::vector<bool>{true, false, false, true}));
}

// The colour under a row: the activated colour for an active row (the
// current row of a focused grid) over the checked colour, unless the
// activated colour is wholly transparent; the checked colour replaces the
// row colour; the owner's row colour replaces the style's.
TEST(GridTableModel, RowsShowTheActivatedColourOverTheCheckedOneUnlessItIsTransparent) {
  // The top byte is the alpha, so the 0x000000AA used in two cases below is a colour with an alpha
  // of 0.
  constexpr std::uint32_t activated = 0xFF0000AA, checked = 0xFF00AA00, rowColor = 0xFFEEEEEE, owners = 0xFF123456;
  struct Case {
    const char* what;
    std::uint32_t activatedColor;
    bool current, focused, isChecked, ownColor;
    std::uint32_t expected;
  } cases[] = {
      {"active and checked", activated, true, true, true, false, activated},
      {"active and checked, activated wholly transparent", 0x000000AA, true, true, true, false, checked},
      {"active, activated wholly transparent", 0x000000AA, true, true, false, false, rowColor},
      {"current without the focus", activated, true, false, false, false, rowColor},
      {"checked only", activated, false, true, true, false, checked},
      {"the owner's row colour", activated, false, true, false, true, owners},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A case needs a grid of its own, because the style and the callbacks are handed over when the
    // harness is built.
    MoslaGridConfiguration configuration;
    configuration.style.activatedColor = c.activatedColor;
    configuration.style.rowCheckedColor = checked;
    configuration.style.rowColor = rowColor;
    MoslaGridCallbacks callbacks;
    // owners is a constexpr, so the lambda can return it without a capture.
    if (c.ownColor) callbacks.rowColorCallback = [](const MoslaRowColorContext&) { return owners; };
    GridHarness grid({.rows = 3, .configuration = configuration, .callbacks = callbacks});
    // Focus is given both to the focus node and to the state's own flag. The case "current without
    // the focus" skips both, and its current row keeps the plain row colour.
    if (c.focused) {
      grid.focus->setHasFocus(true);
      grid.state->setKeepFocus(true, false);
    }
    if (c.current) grid.current(1);
    if (c.isChecked) grid.state->setRowChecked(grid.state->rows()[1], true);
    MoslaGridTableModel table(*grid.state);
    table.refresh();
    // In the second case row 1 is active and checked, but the activated colour has an alpha of 0,
    // so the checked colour 0xFF00AA00 is expected.
    EXPECT_EQ(table.rowBackground(1), std::optional<engine::view::ColorRef>(moslaColor(c.expected)));
  }
}

// Columns with a renderer are drawn by views of their own, keyed by the
// column's field; a title renderer makes the title a view.
TEST(GridTableModel, ColumnsWithRenderersGiveTheirCellsAndTitlesAsViews) {
  GridHarness grid({.rows = 3});
  std::vector<std::string> drawn;
  grid.column(1)->renderer = [&](const MoslaColumnRendererContext& context) {
    drawn.push_back(moslaTextOf(context.cell->value()));
    return engine::view::Text("view");
  };
  grid.column(2)->titleRenderer = [](const MoslaColumnTitleRendererContext& context) {
    return engine::view::Text(context.column->title);
  };
  MoslaGridTableModel table(*grid.state);
  table.refresh();
  EXPECT_FALSE(table.column(0).cellViews);
  EXPECT_TRUE(table.column(1).cellViews);
  EXPECT_EQ(table.column(1).key, "b");
  EXPECT_TRUE(table.column(2).titleView);
  EXPECT_NE(table.cellView(2, 1), nullptr);
  // After a refresh, several column lookups and one cellView call, the renderer has run once, for
  // b2. Cells are thus drawn when their view is asked for, not during the refresh.
  EXPECT_EQ(drawn, std::vector<std::string>{"b2"});
  EXPECT_EQ(table.cellView(2, 0), nullptr) << "a text column has no view";
  EXPECT_NE(table.titleView(2), nullptr);
}

// A title shows its filter mark while a filter applies to its column, and
// its icon by what the column offers; a title renderer's title shows none.
TEST(GridTableModel, TitlesShowTheirFilterMarkAndIcon) {
  GridHarness grid({.rows = 3});
  grid.column(1)->enableContextMenu = false;
  grid.column(2)->titleRenderer = [](const MoslaColumnTitleRendererContext&) { return engine::view::Text("t"); };
  // The texts a0, a1 and a2 all contain "a", so this filter applies without hiding a row. The mark
  // therefore depends on the filter being set, not on rows having gone.
  grid.state->applyColumnFilterText(grid.column(0), MoslaFilterType::contains(), "a");
  MoslaGridTableModel table(*grid.state);
  table.refresh();
  EXPECT_TRUE(table.column(0).filtered);
  EXPECT_FALSE(table.column(1).filtered);
  EXPECT_EQ(table.column(0).icon, engine::view::TitleIcon::menu);
  // With its context menu switched off, b falls back to the resize icon, while a keeps the menu
  // icon of a column left at its defaults.
  EXPECT_EQ(table.column(1).icon, engine::view::TitleIcon::resize);
  EXPECT_EQ(table.column(2).icon, engine::view::TitleIcon::none);
}

}  // namespace
}  // namespace tavrix
