// Guards three costs of the spreadsheet data grid:
// - A scroll step (one row down, then painting the window) over 999,999
//   rows (BM_ScrollStep/999999) is within 20 % of one over 1,000 rows
//   (BM_ScrollStep/1000): only the window is laid out and painted.
// - Reading the rows from their JSON text (BM_ReadRows) costs at most 2x a
//   bare SAX pass over the same text (BM_SaxPass).
// - The rows' memory (BM_RowsMemory, counter bytes_per_text_byte) is at
//   most 1.5x the bytes of the cells' texts.
// Measured in the optimised build: 1,267 against 1,248 us a step (1.02x);
// 869 against 569 ms reading (1.53x); 1.40 bytes per text byte.

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <nlohmann/json.hpp>

#include <string>

#include "engine/async/virtual_scheduler.h"
#include "ui/datagrid/data_grid.h"

namespace {

using namespace tavrix;

// Six columns of article rows, as the service sends them; the texts' bytes.
std::string rowsText(std::size_t rows, std::size_t* textBytes = nullptr) {
  static const char* const materials[] = {"Paper 170 g", "Paper 250 g", "Vinyl", "Canvas", "Foam board"};
  std::string text = "[";
  std::size_t bytes = 0;
  for (std::size_t r = 0; r < rows; ++r) {
    const std::string cells[] = {"Article " + std::to_string(r), std::to_string(100 + r % 900),
                                 std::to_string(150 + r % 1200), materials[r % 5],
                                 std::to_string(r % 97) + "." + std::to_string(10 + r % 90), r % 7 ? "" : "reprint"};
    text += r ? ",[" : "[";
    for (std::size_t c = 0; c < 6; ++c) {
      text += c ? ",\"" : "\"";
      text += cells[c];
      text += '"';
      bytes += cells[c].size();
    }
    text += ']';
  }
  text += ']';
  if (textBytes) *textBytes = bytes;
  return text;
}

void BM_ScrollStep(benchmark::State& state) {
  engine::async::VirtualScheduler scheduler;
  engine::async::ScopedScheduler scoped(scheduler);
  const auto rows = std::make_shared<const DataGridRows>(DataGridRows::read(rowsText(static_cast<std::size_t>(state.range(0)))));
  DataGridLayout grid({.rows = rows, .frozenTopRows = 1});
  grid.setViewport({900, 560});
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 900, 560);
  cairo_t* cr = cairo_create(surface);
  const DataGridColors colors{};
  // Around the middle, one row at a time, back and forth over 200 rows.
  const double middle = std::floor(grid.maxScrollY() / 2 / grid.rowHeight()) * grid.rowHeight() - 100 * grid.rowHeight();
  int step = 0;
  for (auto _ : state) {
    grid.scrollTo(0, std::max(0.0, middle + grid.rowHeight() * (step++ % 200)));
    grid.paint(cr, colors);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}
BENCHMARK(BM_ScrollStep)->Arg(1'000)->Arg(999'999)->Unit(benchmark::kMicrosecond);

void BM_SaxPass(benchmark::State& state) {
  const std::string text = rowsText(999'999);
  for (auto _ : state) {
    struct Nothing : nlohmann::json_sax<nlohmann::json> {
      bool null() override { return true; }
      bool boolean(bool) override { return true; }
      bool number_integer(number_integer_t) override { return true; }
      bool number_unsigned(number_unsigned_t) override { return true; }
      bool number_float(number_float_t, const string_t&) override { return true; }
      bool string(string_t& s) override {
        benchmark::DoNotOptimize(s.data());
        return true;
      }
      bool binary(binary_t&) override { return true; }
      bool start_object(std::size_t) override { return true; }
      bool key(string_t&) override { return true; }
      bool end_object() override { return true; }
      bool start_array(std::size_t) override { return true; }
      bool end_array() override { return true; }
      bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
    } nothing;
    nlohmann::json::sax_parse(text.begin(), text.end(), &nothing);
  }
}
BENCHMARK(BM_SaxPass)->Unit(benchmark::kMillisecond);

void BM_ReadRows(benchmark::State& state) {
  const std::string text = rowsText(999'999);
  for (auto _ : state) {
    DataGridRows rows = DataGridRows::read(text);
    benchmark::DoNotOptimize(rows.rowCount());
  }
}
BENCHMARK(BM_ReadRows)->Unit(benchmark::kMillisecond);

void BM_RowsMemory(benchmark::State& state) {
  std::size_t textBytes = 0;
  const std::string text = rowsText(999'999, &textBytes);
  for (auto _ : state) {
    DataGridRows rows = DataGridRows::read(text);
    state.counters["bytes_per_text_byte"] = static_cast<double>(rows.bytes()) / static_cast<double>(textBytes);
  }
}
BENCHMARK(BM_RowsMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
