// Redrawing a queue graph of the metrics screens (350 × 100 pixels, as a
// card shows it) from a series of 10,000 values costs at most 2 times
// redrawing it from 100 values (guarded ratio: BM_RedrawGraph/10000 over
// BM_RedrawGraph/100, at most 2): the line goes through at most two points
// per pixel column, so a long series costs what the pixels cost. The
// scale's labels are left out, so that what is measured is the series.

#include <benchmark/benchmark.h>

#include <cairo.h>

#include <cmath>
#include <vector>

#include "applications/metrics/zq_metrics_graph.h"

namespace tavrix {
namespace {

void BM_RedrawGraph(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  ZQMetricsGraphParams params{.width = 350, .height = 100};
  params.values.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    params.values[i] = 50 + 40 * std::sin(static_cast<double>(i) * 0.37) + static_cast<double>(i % 7);
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 350, 100);
  cairo_t* cr = cairo_create(surface);
  for (auto _ : state) {
    paintMetricsGraph(cr, params, 350, 100);
    cairo_surface_flush(surface);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}
BENCHMARK(BM_RedrawGraph)->Arg(100)->Arg(10'000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavrix
