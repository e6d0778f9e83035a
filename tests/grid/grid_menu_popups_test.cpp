/*
 * Builds small grids through GridHarness and checks the column menu and the pop-ups against them.
 * Menu entries are flattened to one string per case, and chosen keys are then run through the
 * default delegate. The pop-up tests work the other way round: a checked row or an edited cell in
 * the pop-up must come back as a change of the grid behind it. For the filter, a second state
 * manager in popup mode is fed the filter state's columns and rows, gets its event manager, and is
 * then handed to onLoaded. The grid is declared first there, so it is destroyed last.
 */
#include <gtest/gtest.h>

#include "grid/helper/mosla_filter_helper.h"
#include "grid/manager/mosla_column_menu.h"
#include "grid/manager/mosla_grid_popups.h"
#include "grid_test_support.h"

namespace tavrix {
namespace {

using testing::GridHarness;
using Strings = std::vector<std::string>;

// A divider becomes "|", an enabled entry its key, and a disabled one its key with "(off)". A
// space follows each item, the last included, which is why the expected texts end in a space.
std::string describe(const std::vector<MoslaColumnMenuItem>& items) {
  std::string text;
  for (const auto& item : items) {
    text += item.isDivider() ? std::string("|") : item.key + (item.enabled ? "" : "(off)");
    text += " ";
  }
  return text;
}

TEST(GridColumnMenuTest, EntriesFollowTheColumnAndTheGrid) {
  struct Case {
    const char* name;
    std::function<void(GridHarness&)> setUp;
    std::string entries;
  };
  const std::vector<Case> cases = {
      {"an unfrozen column", [](GridHarness&) {},
       "freezeToStart freezeToEnd | autoFit hideColumn setColumns | setFilter resetFilter(off) "},
      {"a frozen column", [](GridHarness& g) { g.state->toggleFrozenColumn(g.column(0), MoslaColumnFrozen::start); },
       "unfreeze | autoFit hideColumn setColumns | setFilter resetFilter(off) "},
      {"no room to freeze", [](GridHarness& g) { g.state->setLayout(350, 400); },
       "freezeToStart(off) freezeToEnd(off) | autoFit hideColumn setColumns | setFilter resetFilter(off) "},
      {"a single shown column",
       [](GridHarness& g) { g.state->hideColumns({g.column(1), g.column(2)}, true); },
       "freezeToStart freezeToEnd | autoFit hideColumn(off) setColumns | setFilter resetFilter(off) "},
      {"a column that does not filter, with a filter set",
       [](GridHarness& g) {
         // With the column's filter entries turned off, both go and the divider before them goes
         // too, even though the grid has a filter that could be reset.
         g.column(0)->enableFilterMenuItem = false;
         g.state->setFilter([](const MoslaRowPtr&) { return true; });
       },
       "freezeToStart freezeToEnd | autoFit hideColumn setColumns "},
  };
  for (const auto& c : cases) {
    GridHarness grid({.rows = 3});
    // The wide layout comes before the case's own set-up, so that the narrow case can replace 1000
    // with 350.
    grid.state->setLayout(1000, 400);
    c.setUp(grid);
    EXPECT_EQ(describe(moslaColumnMenuItems(*grid.column(0), *grid.state)), c.entries) << c.name;
  }
}

TEST(GridColumnMenuTest, TheDelegateRunsTheChosenAction) {
  GridHarness grid({.rows = 3});
  grid.state->setLayout(1000, 400);
  bool setColumns = false;
  MoslaColumnMenuDelegateDefault::onSelected("freezeToEnd", grid.column(1), *grid.state);
  EXPECT_EQ(grid.column(1)->frozen, MoslaColumnFrozen::end);
  // Has something to undo only because the line before froze this same column.
  MoslaColumnMenuDelegateDefault::onSelected("unfreeze", grid.column(1), *grid.state);
  EXPECT_EQ(grid.column(1)->frozen, MoslaColumnFrozen::none);
  MoslaColumnMenuDelegateDefault::onSelected("hideColumn", grid.column(2), *grid.state);
  EXPECT_TRUE(grid.column(2)->hide);
  // The delegate hands this key to the caller's callback, so the flag is what shows that the key
  // was run.
  MoslaColumnMenuDelegateDefault::onSelected("setColumns", grid.column(0), *grid.state,
                                             {.showSetColumns = [&] { setColumns = true; }});
  EXPECT_TRUE(setColumns);
}

TEST(GridPopupsTest, SetColumnsShowsAndHidesColumns) {
  GridHarness grid({.rows = 2});
  grid.column(1)->hide = true;
  grid.state->hideColumn(grid.column(2), true);
  // Hidden columns have a row as well, or there would be nothing to tick to bring them back: three
  // rows here for one shown column.
  const auto rows = MoslaSetColumnsPopup::rows(*grid.state);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_TRUE(rows[0]->checked);
  EXPECT_FALSE(rows[2]->checked);
  MoslaSetColumnsPopup::onRowChecked({.row = rows[2], .rowIdx = 2, .isChecked = true}, *grid.state);
  EXPECT_FALSE(grid.column(2)->hide);
  // This variant carries no row and applies to all columns at once. Unchecked, it hides the last
  // shown column too, which the column menu does not offer.
  MoslaSetColumnsPopup::onRowChecked({.variant = MoslaGridOnRowCheckedEvent::Variant::all, .isChecked = false},
                                     *grid.state);
  EXPECT_TRUE(grid.state->columns().empty());
}

TEST(GridPopupsTest, TheFilterPopupAppliesEveryChangeToTheGrid) {
  GridHarness grid({.fields = {"name", "city"}, .values = {{"Anna", "Delft"}, {"Bram", "Leiden"}, {"Carla", "Delft"}}});
  bool closed = false;
  MoslaFilterPopupState filter(*grid.state, grid.column(0), [&] { closed = true; });
  // The filter starts with one row, already set to the column the pop-up was opened on.
  ASSERT_EQ(filter.initialRows().size(), 1u);
  EXPECT_TRUE(filter.focusFirstValue());
  EXPECT_EQ(MoslaFilterHelper::columnFieldOf(*filter.initialRows()[0]), "name");

  MoslaGridStateManagerParams params;
  *params.columns = filter.columns();
  *params.rows = filter.initialRows();
  params.mode = MoslaGridMode::popup;
  params.configuration = filter.configuration();
  // This is the way back to the grid: an edit in the pop-up's grid calls the filter state, which
  // sets the filter on the grid behind.
  params.callbacks = {.onChanged = filter.onChanged(), .onSelected = filter.onSelected()};
  MoslaGridStateManager popup(std::move(params));
  // The event manager and the focus are in place before onLoaded, which starts editing a cell at
  // once.
  popup.setEventManager(grid.events.get());
  grid.focus->setHasFocus(true);
  filter.onLoaded(popup);
  EXPECT_TRUE(popup.isEditing()) << "the value cell of the new row is being edited";
  EXPECT_EQ(popup.selectingMode(), MoslaGridSelectingMode::row);

  // "ar" occurs in "Carla" but in neither "Anna" nor "Bram", so one name is left.
  popup.changeCellValue(popup.cellAt(0, *filter.columns()[2]), Value("ar"));
  EXPECT_EQ(grid.shownColumn("name"), (Strings{"Carla"}));
  filter.handleAddButton();
  // Anna's city is Delft as well, yet the second filter row does not bring her back.
  popup.changeCellValue(popup.cellAt(1, *filter.columns()[2]), Value("delft"));
  EXPECT_EQ(grid.shownColumn("name"), (Strings{"Carla"}));
  // The first clear gives back all three rows; by the end of the second the close callback passed
  // to the filter state has run.
  filter.handleClearButton();
  EXPECT_EQ(grid.state->rows().size(), 3u);
  filter.handleClearButton();
  EXPECT_TRUE(closed);
  popup.dispose();
}

// The pop-up's grid may go before the filter's state (its window closes
// with the grid still open); the state then ends without touching it.
TEST(GridPopupsTest, TheFilterPopupsStateOutlivesThePopupsGrid) {
  GridHarness grid({.fields = {"name"}, .values = {{"Anna"}, {"Bram"}}});
  // Held by pointer, like the pop-up's manager below, so that the test decides which of the two
  // ends first.
  auto filter = std::make_unique<MoslaFilterPopupState>(*grid.state, grid.column(0));
  MoslaGridStateManagerParams params;
  *params.columns = filter->columns();
  *params.rows = filter->initialRows();
  params.mode = MoslaGridMode::popup;
  auto popup = std::make_unique<MoslaGridStateManager>(std::move(params));
  popup->setEventManager(grid.events.get());
  filter->onLoaded(*popup);
  popup->dispose();
  // From here on the reference that onLoaded received is dangling, so the filter state's
  // destructor must not reach through it.
  popup.reset();
  filter.reset();
  EXPECT_EQ(grid.state->rows().size(), 2u);
}

}  // namespace
}  // namespace tavrix
