// The grid's sections of the demonstration window: a grid of 100,000 rows
// and 30 columns, the first two frozen, in the light and the dark style;
// "-working" shows one sorted by a column, with a current cell and a
// selection (dark) or a cell being edited (light); "-filter-row" shows the
// filter row under the titles with the rows filtered by one column.

#include "tests/engine/view_gtk/demo_views.h"
#include "grid/helper/mosla_filter_type.h"
#include "tests/grid/gtk/demo_grid.h"

namespace {

using demo::DemoModel;
using demo::DemoSection;
using tavrix::MoslaGridStateManager;

void working(MoslaGridStateManager& s, bool editing) {
  s.toggleSortColumn(s.displayColumns()[2]);
  s.toggleSortColumn(s.displayColumns()[2]);
  s.setCurrentCell(s.cellAt(3, *s.displayColumns()[2]), 3);
  if (editing) {
    s.setEditing(true);
  } else {
    s.setCurrentSelectingPosition(tavrix::MoslaGridCellPosition{4, 6});
  }
}

const DemoSection light("grid", [](std::shared_ptr<DemoModel>) { return tavrix::demo::demoGrid(100'000, false); },
                        1100, 700);
const DemoSection dark("grid-dark", [](std::shared_ptr<DemoModel>) { return tavrix::demo::demoGrid(100'000, true); },
                       1100, 700);
const DemoSection lightWorking(
    "grid-working",
    [](std::shared_ptr<DemoModel>) {
      return tavrix::demo::demoGrid(100'000, false, [](MoslaGridStateManager& s) { working(s, true); });
    },
    1100, 700);
const DemoSection darkWorking(
    "grid-dark-working",
    [](std::shared_ptr<DemoModel>) {
      return tavrix::demo::demoGrid(100'000, true, [](MoslaGridStateManager& s) { working(s, false); });
    },
    1100, 700);

void filterRow(MoslaGridStateManager& s) {
  s.setShowColumnFilter(true);
  s.applyColumnFilterText(s.displayColumns()[1], tavrix::MoslaFilterType::contains(), "12");
}

const DemoSection lightFilterRow(
    "grid-filter-row",
    [](std::shared_ptr<DemoModel>) { return tavrix::demo::demoGrid(1000, false, filterRow); }, 1100, 700);
const DemoSection darkFilterRow(
    "grid-dark-filter-row",
    [](std::shared_ptr<DemoModel>) { return tavrix::demo::demoGrid(1000, true, filterRow); }, 1100, 700);

const DemoSection setColumns(
    "grid-set-columns", [](std::shared_ptr<DemoModel>) { return tavrix::demo::demoGridPopup(true); }, 1100, 700);
const DemoSection filter(
    "grid-filter", [](std::shared_ptr<DemoModel>) { return tavrix::demo::demoGridPopup(false); }, 1100, 700);

}  // namespace
