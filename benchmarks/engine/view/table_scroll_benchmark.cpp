// A scroll step of a drawn table of 100,000 rows costs within 20 % of the same
// step of a table of 100 rows (guarded ratio: BM_TableScrollStep/100000 over
// BM_TableScrollStep/100 at most 1.2): a step lays the table out and repaints
// the area in view, and both ask the model for the same cells. The table is
// 30 columns wide, two of them frozen, in an area of 1200 x 800; each step
// moves one row down (and back to the start after 30 rows), painted into an
// image as the widget paints its window.

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <string>

#include "engine/view/table_layout.h"
#include "engine/view/table_painter.h"
#include "engine/view/table_view.h"

namespace {

using namespace engine::view;

class Numbers final : public TableModel {
 public:
  explicit Numbers(std::size_t rows) : rows_(rows) {}
  std::size_t rowCount() const override { return rows_; }
  std::size_t columnCount() const override { return 30; }
  TableColumn column(std::size_t c) const override {
    return {.title = "Column " + std::to_string(c + 1), .width = c % 3 ? 110.0 : 150.0};
  }
  // Texts of the same lengths in both tables: what is measured is the
  // number of rows, not the number of digits.
  std::string cellText(std::size_t row, std::size_t c) const override {
    return "R" + std::to_string(row % 100 + 100) + " C" + std::to_string(c + 10);
  }
  CellLook cellLook(std::size_t row, std::size_t) const override { return {.selected = row % 7 == 0}; }
  std::optional<TableCell> currentCell() const override { return TableCell{rows_ / 2 + 3, 4}; }

 private:
  std::size_t rows_;
};

void BM_TableScrollStep(benchmark::State& state) {
  const auto rows = static_cast<std::size_t>(state.range(0));
  Numbers model(rows);
  TableViewParams params{.frozenLeading = 2};
  const TableLook look{};
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1200, 800);
  cairo_t* cr = cairo_create(surface);
  // Both start in the middle of their rows.
  const double start = static_cast<double>(rows / 2) * params.rowHeight - 400;
  int step = 0;
  for (auto _ : state) {
    const double y = std::max(0.0, start) + (step++ % 30) * params.rowHeight;
    TableMetrics metrics = tableMetrics(params, model, {1200, 800}, 0, y);
    TableLayout layout = layoutTable(metrics);
    paintTable(cr, model, metrics, layout, look, true);
    cairo_surface_flush(surface);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}
BENCHMARK(BM_TableScrollStep)->Arg(100)->Arg(100'000)->Unit(benchmark::kMicrosecond);

}  // namespace
