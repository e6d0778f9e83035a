// Redrawing a queue graph of the metrics screens (350 × 100 pixels, as a
// card shows it) in a window, as the screen does when a value arrives: the
// series one value on, the graph built anew, laid out and painted, to GTK's
// painting of the window. From a series of 10,000 values it costs at most
// 2 times what it costs from 100 values (guarded ratio:
// BM_RedrawGraphInWindow/10000 over BM_RedrawGraphInWindow/100, at most 2):
// both are drawn alike, one upright stroke per pixel column through the
// line's lowest and highest points over it, so a long series costs what the
// pixels cost. The scale's labels are drawn, as on the card. Counter:
// GTK's paintings a redraw (1).
//
// BM_PaintGraph paints the same graph onto an image alone, without the
// window, at both sizes.

#include <benchmark/benchmark.h>

#include <cairo.h>

#include <cmath>
#include <memory>
#include <vector>

#include "applications/metrics/zq_metrics_graph.h"
#include "benchmarks/view_window.h"

namespace tavrix {
namespace {

namespace ev = engine::view;

std::vector<double> series(std::size_t count, std::size_t from) {
  std::vector<double> values(count);
  for (std::size_t i = 0; i < count; ++i) {
    const auto at = static_cast<double>(from + i);
    values[i] = 50 + 40 * std::sin(at * 0.37) + static_cast<double>((from + i) % 7);
  }
  return values;
}

ZQMetricsGraphParams graphOf(std::vector<double> values) {
  return {.width = 350,
          .height = 100,
          .values = std::move(values),
          .valueText = [](double v) { return std::to_string(static_cast<int>(v)) + " jobs"; },
          .startTime = "14:07:09",
          .endTime = "14:12:09"};
}

// A window that shows one graph, as a metrics card does.
class GraphWindow {
 public:
  // The graph shown, to its painting.
  void show(ZQMetricsGraphParams params) {
    const int before = window_.paints();
    window_.host().setView(ev::Center(ZQMetricsGraph::make(std::move(params))));
    window_.pumpUntil([&] { return window_.paints() > before; });
  }
  // The frame clock idle for longer than a frame, as between two values of
  // a card.
  void idle() { window_.idle(); }
  int paints() const { return window_.paints(); }

 private:
  BenchmarkWindow window_{400, 160};
};

void BM_RedrawGraphInWindow(benchmark::State& state) {
  static GraphWindow* window = new GraphWindow();
  const auto count = static_cast<std::size_t>(state.range(0));
  std::size_t from = 0;
  window->show(graphOf(series(count, from)));
  const int paints = window->paints();
  for (auto _ : state) {
    state.PauseTiming();
    window->idle();
    std::vector<double> values = series(count, ++from);
    state.ResumeTiming();
    window->show(graphOf(std::move(values)));
  }
  state.counters["paints"] =
      benchmark::Counter(static_cast<double>(window->paints() - paints), benchmark::Counter::kAvgIterations);
}
// A fixed count: each redraw waits 40 ms beforehand, untimed.
BENCHMARK(BM_RedrawGraphInWindow)->Arg(100)->Arg(10'000)->Iterations(25)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_PaintGraph(benchmark::State& state) {
  const ZQMetricsGraphParams params = graphOf(series(static_cast<std::size_t>(state.range(0)), 0));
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
BENCHMARK(BM_PaintGraph)->Arg(100)->Arg(10'000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavrix
