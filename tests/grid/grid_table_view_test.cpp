// The grid as its drawn body sees it (the table model over the state
// manager) and the column menu's entries and actions, headless.

#include <gtest/gtest.h>

#include "engine/view/basic_views.h"
#include "engine/view/build_owner.h"
#include "engine/view/recording_backend.h"
#include "grid/ui/mosla_column_menu.h"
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

std::string describe(const std::vector<engine::view::MenuItem>& items) {
  std::string out;
  for (const auto& item : items) {
    if (!out.empty()) out += " ";
    out += item.separator ? "|" : item.id + (item.enabled ? "" : "(off)");
  }
  return out;
}

TEST(GridColumnMenu, OffersTheEntriesTheColumnAndTheGridAllow) {
  struct Case {
    const char* what;
    std::function<void(GridHarness&)> setUp;
    std::string expected;
  } cases[] = {
      {"an unfrozen column", [](GridHarness&) {},
       "freezeToStart freezeToEnd | autoFit hideColumn setColumns | setFilter resetFilter(off)"},
      {"a frozen column", [](GridHarness& g) { g.state->toggleFrozenColumn(g.column(0), MoslaColumnFrozen::end); },
       "unfreeze | autoFit hideColumn setColumns | setFilter resetFilter(off)"},
      {"no room to freeze", [](GridHarness& g) { g.state->setLayout(400, 600); },
       "freezeToStart(off) freezeToEnd(off) | autoFit hideColumn setColumns | setFilter resetFilter(off)"},
      {"the only column shown",
       [](GridHarness& g) { g.state->hideColumns({g.column(1), g.column(2)}, true); },
       "freezeToStart freezeToEnd | autoFit hideColumn(off) setColumns | setFilter resetFilter(off)"},
      {"filtered rows", [](GridHarness& g) { g.state->setFilter([](const MoslaRowPtr&) { return true; }); },
       "freezeToStart freezeToEnd | autoFit hideColumn setColumns | setFilter resetFilter"},
      {"a column without filter, hide and column entries",
       [](GridHarness& g) {
         g.column(0)->enableFilterMenuItem = false;
         g.column(0)->enableHideColumnMenuItem = false;
         g.column(0)->enableSetColumnsMenuItem = false;
       },
       "freezeToStart freezeToEnd | autoFit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GridHarness grid;
    grid.state->setLayout(1000, 600);
    c.setUp(grid);
    EXPECT_EQ(describe(moslaDefaultColumnMenuItems(*grid.column(0), *grid.state)), c.expected);
  }
}

TEST(GridColumnMenu, TheDelegateRunsTheChosenEntry) {
  engine::view::RecordingBackend backend;
  engine::view::BuildOwner owner{backend};
  engine::view::BuildContext* context = nullptr;
  owner.setRootView(engine::view::Builder({.builder = [&](engine::view::BuildContext& c) -> engine::view::ViewPtr {
                      context = &c;
                      return engine::view::Text("x");
                    }}),
                    backend.host());
  owner.drawFrame();
  ASSERT_NE(context, nullptr);

  GridHarness grid;
  grid.state->setLayout(1000, 600);
  auto choose = [&](std::optional<std::string> key, bool titleMounted = true) {
    MoslaColumnMenuDelegateDefault::onSelected(grid.column(1), *context, titleMounted, key, *grid.state);
  };
  choose("freezeToStart");
  EXPECT_EQ(grid.column(1)->frozen, MoslaColumnFrozen::start);
  choose("unfreeze");
  EXPECT_EQ(grid.column(1)->frozen, MoslaColumnFrozen::none);
  choose("freezeToEnd");
  EXPECT_EQ(grid.column(1)->frozen, MoslaColumnFrozen::end);

  grid.state->setFilter([](const MoslaRowPtr&) { return false; });
  ASSERT_TRUE(grid.state->rows().empty());
  choose("resetFilter", false);
  EXPECT_EQ(grid.state->rows().size(), 10u);

  grid.state->setTextMeasurer([](std::string_view text, const MoslaGridTextStyle&) { return 30.0 * text.size(); });
  const double width = grid.column(1)->width;
  choose("autoFit", false);
  EXPECT_EQ(grid.column(1)->width, width) << "fitting needs the title on screen";
  choose(std::nullopt);
  choose("no such entry");
  EXPECT_EQ(grid.column(1)->width, width);
  choose("autoFit");
  EXPECT_NE(grid.column(1)->width, width);

  choose("hideColumn");
  EXPECT_TRUE(grid.column(1)->hide);
}

}  // namespace
}  // namespace tavrix
