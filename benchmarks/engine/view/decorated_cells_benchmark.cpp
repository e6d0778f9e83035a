// Creating a screen of 500 decorated cells (a background, a border and rounded
// corners around a padded text) costs at most 1.5 times a screen of 500 plain
// cells (the padded text alone): decorations are classes of the screen's one
// stylesheet, never a style provider per widget, and the decorated box pads
// its text itself. A box around a plain cell costs a widget more (compare the
// boxes around plain cells, with and without decoration). Creating means
// building the widgets and measuring them, which resolves their styles.
//
// It needs a display; on a busy machine compare the minimums of repetitions:
//   xvfb-run -a build/app/benchmarks/engine/view/engine_view_gtk_benchmark --benchmark_repetitions=10

#include <benchmark/benchmark.h>
#include <gtkmm/main.h>
#include <gtkmm/window.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/view/basic_views.h"
#include "engine/view/gtk/view_host.h"
#include "engine/view/layout_views.h"

namespace {

using namespace engine::view;

constexpr int kCells = 500;

ViewPtr plainCell(int i) {
  return Padding({.padding = EdgeInsets::all(4), .child = Text("cell " + std::to_string(i))});
}

const std::uint32_t kColours[] = {0xeef3fb, 0xfff4e0, 0xe8f5e9, 0xfde8e8};

// Cells in a few colours, as a table or a list of cards has them; tint makes
// colours that no screen has shown before.
ViewPtr decoratedCell(int i, int tint) {
  return DecoratedBox({.color = Color::rgb(kColours[i % 4] ^ static_cast<std::uint32_t>(tint)),
                       .borderColor = Color::rgb(0x3b4a6b),
                       .borderWidth = 1,
                       .radius = 4,
                       .padding = EdgeInsets::all(4),
                       .child = Text("cell " + std::to_string(i))});
}

ViewPtr decoratedBoxAround(ViewPtr cell, int i) {
  return DecoratedBox({.color = Color::rgb(kColours[i % 4]),
                       .borderColor = Color::rgb(0x3b4a6b),
                       .borderWidth = 1,
                       .radius = 4,
                       .child = std::move(cell)});
}

void initGtk() {
  static Gtk::Main* kit = new Gtk::Main();
  (void)kit;
}

// Builds the screen in a new host of a window and measures it, as the host's
// first frame does.
template <class MakeCell>
void createScreens(benchmark::State& state, MakeCell makeCell) {
  initGtk();
  Gtk::Window window;
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<ViewPtr> cells;
    for (int i = 0; i < kCells; ++i) cells.push_back(makeCell(i, round));
    ++round;
    auto host = std::make_unique<engine::view::gtk::ViewHost>();
    host->show();
    window.add(*host);
    state.ResumeTiming();
    host->setView(Column({.children = std::move(cells)}));
    host->drawFrameNow();
    state.PauseTiming();
    window.remove();
    host.reset();
    while (Gtk::Main::events_pending()) Gtk::Main::iteration(false);
    state.ResumeTiming();
  }
}

double fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

void BM_CreatePlainCells(benchmark::State& state) {
  createScreens(state, [](int i, int) { return plainCell(i); });
}
BENCHMARK(BM_CreatePlainCells)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

// The styles are known from earlier screens: the common case.
void BM_CreateDecoratedCells(benchmark::State& state) {
  createScreens(state, [](int i, int) { return decoratedCell(i, 0); });
}
BENCHMARK(BM_CreateDecoratedCells)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

// Every screen brings colours not seen before, so each one loads new rules.
void BM_CreateDecoratedCellsInNewColours(benchmark::State& state) {
  createScreens(state, [](int i, int round) { return decoratedCell(i, (round + 1) % 0x100); });
}
BENCHMARK(BM_CreateDecoratedCellsInNewColours)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

void BM_CreateUndecoratedBoxesAroundPlainCells(benchmark::State& state) {
  createScreens(state, [](int i, int) { return DecoratedBox({.child = plainCell(i)}); });
}
BENCHMARK(BM_CreateUndecoratedBoxesAroundPlainCells)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

void BM_CreateDecoratedBoxesAroundPlainCells(benchmark::State& state) {
  createScreens(state, [](int i, int) { return decoratedBoxAround(plainCell(i), i); });
}
BENCHMARK(BM_CreateDecoratedBoxesAroundPlainCells)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

}  // namespace
