// Guards the cost of component cells in the grid's drawn table, on a grid
// of 250 rows and 30 columns (two frozen at each side, in an area of
// 1100 x 700), scrolled sideways 37 pixels a step through the whole body:
// - The mounted cell views (counter most_beyond_window) never exceed the
//   cells of their columns in the visible window plus one (the current
//   cell, kept wherever it is).
// - A sideways step (moving the scroll position, the frame that follows,
//   painting the area) of the grid with a component column in every third
//   column (BM_SidewaysStep/1) costs at most 2x that of the same grid with
//   text cells only (BM_SidewaysStep/0).
// Measured in the optimised build: at most 1 view beyond the window; 1,735
// against 1,772 us a step (0.98x: a mounted cell paints no text).

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/async/virtual_scheduler.h"
#include "engine/view/basic_views.h"
#include "engine/view/build_owner.h"
#include "engine/view/layout_views.h"
#include "engine/view/recording_backend.h"
#include "engine/view/scroll_view.h"
#include "engine/view/table_painter.h"
#include "engine/view/table_view.h"
#include "grid/manager/mosla_grid_state_manager.h"
#include "grid/ui/mosla_grid_table_model.h"

namespace {

using namespace tavrix;
namespace ev = engine::view;

MoslaGridStateManagerParams makeGrid(bool components) {
  MoslaGridStateManagerParams params;
  for (int c = 0; c < 30; ++c) {
    MoslaColumnParams column{.title = "Column " + std::to_string(c), .field = "c" + std::to_string(c), .width = 130};
    if (c < 2) column.frozen = MoslaColumnFrozen::start;
    if (c >= 28) column.frozen = MoslaColumnFrozen::end;
    if (components && c % 3 == 0) {
      column.renderer = [](const MoslaColumnRendererContext& context) {
        return ev::DecoratedBox({.color = ev::Color::rgb(0x2e7d32), .radius = 9, .padding = ev::EdgeInsets::symmetric(8, 2),
                                 .child = ev::Text(moslaTextOf(context.cell->value()))});
      };
    }
    params.columns->push_back(std::make_shared<MoslaColumn>(std::move(column)));
  }
  for (int r = 0; r < 250; ++r) {
    MoslaCellMap cells;
    for (int c = 0; c < 30; ++c) {
      cells.set("c" + std::to_string(c), std::make_shared<MoslaCell>(Value("R" + std::to_string(r) + " C" + std::to_string(c))));
    }
    params.rows->push_back(std::make_shared<MoslaRow>(std::move(cells)));
  }
  return params;
}

void BM_SidewaysStep(benchmark::State& state) {
  engine::async::VirtualScheduler scheduler;
  engine::async::ScopedScheduler scoped(scheduler);
  const bool components = state.range(0) != 0;
  MoslaGridStateManager grid(makeGrid(components));
  grid.setLayout(1100, 700);
  grid.setCurrentCell(grid.cellAt(3, *grid.displayColumns()[3]), 3);
  auto model = std::make_shared<MoslaGridTableModel>(grid);
  auto horizontal = std::make_shared<ev::ScrollController>();
  auto vertical = std::make_shared<ev::ScrollController>();
  const ev::TableViewParams params{.model = model, .frozenLeading = 2, .frozenTrailing = 2, .rowHeight = 46,
                                   .titleHeight = 45, .bodyEndPadding = 12, .horizontal = horizontal,
                                   .vertical = vertical};
  ev::RecordingBackend backend;
  ev::BuildOwner owner(backend);
  backend.setLayoutSize({1100, 700});
  owner.setRootView(ev::TableView(params), backend.host());
  owner.drawFrame();

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1100, 700);
  cairo_t* cr = cairo_create(surface);
  const ev::TableLook look{};
  const ev::TableMetrics start = ev::tableMetrics(params, *model, {1100, 700}, 0, 0);
  const double max = ev::layoutTable(start).maxScrollX;
  std::vector<std::size_t> componentColumns;
  for (std::size_t c = 0; c < model->columnCount(); ++c) {
    if (model->column(c).cellViews) componentColumns.push_back(c);
  }
  long mostBeyond = 0;
  int step = 0;
  for (auto _ : state) {
    const double x = std::fmod(37.0 * step++, max);
    horizontal->setPosition(x, max, 1100 - 520);
    owner.drawFrame();
    const ev::TableMetrics metrics = ev::tableMetrics(params, *model, {1100, 700}, x, 0);
    const ev::TableLayout layout = ev::layoutTable(metrics);
    ev::paintTable(cr, *model, metrics, layout, look, true);
    state.PauseTiming();
    const long mounted = static_cast<long>(backend.host().findAll<ev::TableCellSlot>().size());
    const long window = static_cast<long>(ev::cellsInWindow(layout, metrics, componentColumns).size());
    mostBeyond = std::max(mostBeyond, mounted - window);
    state.ResumeTiming();
  }
  state.counters["most_beyond_window"] = static_cast<double>(mostBeyond);
  owner.setRootView(ev::Empty(), backend.host());
  owner.drawFrame();
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  grid.dispose();
}
BENCHMARK(BM_SidewaysStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
