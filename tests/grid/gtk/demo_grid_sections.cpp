// The grid's sections of the demonstration window: a grid of 100,000 rows
// and 30 columns, the first two frozen, in the light and the dark style;
// "-working" shows one sorted by a column, with a current cell and a
// selection (dark) or a cell being edited (light); "-filter-row" shows the
// filter row under the titles with the rows filtered by one column.

#include "tests/engine/view_gtk/demo_views.h"
#include "engine/async/timer.h"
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

// The component grid scrolled to its middle a moment after it shows (so
// that its scroll bars show), with a current cell.
void middle(MoslaGridStateManager& s) {
  auto* state = &s;
  s.setCurrentCell(s.cellAt(124, *s.displayColumns()[9]), 124);
  engine::async::Timer::run(std::chrono::milliseconds(2500), [state] {
    state->scroll().vertical.jumpTo(state->scroll().vertical.maxScrollExtent() / 2);
    state->scroll().horizontal.jumpTo(state->scroll().horizontal.maxScrollExtent() / 2);
  });
}

const DemoSection components(
    "grid-components", [](std::shared_ptr<DemoModel>) { return tavrix::demo::demoComponentGrid(false, middle); }, 1100,
    700);
const DemoSection componentsDark(
    "grid-dark-components", [](std::shared_ptr<DemoModel>) { return tavrix::demo::demoComponentGrid(true, middle); },
    1100, 700);

// The grid in right-to-left text: the first column at the right end, the
// docked sidebar at the left, a cell current and the rows scrolled sideways.
void rightToLeft(MoslaGridStateManager& s) {
  auto* state = &s;
  s.setSidebarVisible(true, tavrix::MoslaGridSidebarMode::docked);
  s.setCurrentCell(s.cellAt(4, *s.displayColumns()[3]), 4);
  engine::async::Timer::run(std::chrono::milliseconds(2500), [state] { state->scroll().horizontal.jumpTo(200); });
}

const DemoSection rtl("grid-rtl", [](std::shared_ptr<DemoModel>) {
  return tavrix::demo::demoGrid(1000, false, rightToLeft, tavrix::MoslaTextDirection::rtl);
}, 1100, 700);
const DemoSection rtlDark("grid-dark-rtl", [](std::shared_ptr<DemoModel>) {
  return tavrix::demo::demoGrid(1000, true, rightToLeft, tavrix::MoslaTextDirection::rtl);
}, 1100, 700);

// The docked sidebar beside the grid, over the current row's fields.
void sidebar(MoslaGridStateManager& s) {
  s.setSidebarVisible(true, tavrix::MoslaGridSidebarMode::docked);
  s.setCurrentCell(s.cellAt(4, *s.displayColumns()[2]), 4);
}

const DemoSection withSidebar(
    "grid-sidebar", [](std::shared_ptr<DemoModel>) { return tavrix::demo::demoGrid(1000, false, sidebar); }, 1100, 700);
const DemoSection withSidebarDark(
    "grid-dark-sidebar", [](std::shared_ptr<DemoModel>) { return tavrix::demo::demoGrid(1000, true, sidebar); }, 1100,
    700);

}  // namespace
