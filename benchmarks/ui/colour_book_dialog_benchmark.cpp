// Opening the book dialog of the largest book (2,864 swatches) to its first
// painting on the screen costs at most 2 times opening a dialog of the same
// size without swatches (the reference, BM_OpenEmptyDialogOfTheSameSize):
// the swatches are drawn, one area for all groups, never a widget each.
// Both are shown in a mapped window and timed until GTK has laid them out
// and painted them, as the screen shows them.
//
// It needs a display; on a busy machine compare the minimums of repetitions:
//   xvfb-run -a build/app/benchmarks/ui/colour_book_dialog_benchmark --benchmark_repetitions=10

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "benchmarks/view_window.h"
#include "colours/colors/colors.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/scroll_view.h"
#include "ui/components/color/zq_color_models.h"
#include "ui/components/color/zq_color_popup.h"

namespace {

using namespace engine::view;

double fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

const tavrix::ColorTable& largestBook() { return *tavrix::colorspace2table("CMYK_Coated"); }

// The empty dialog: the same title and padding around a box of the groups' size.
ViewPtr emptyDialog() {
  const auto& book = largestBook();
  const auto layout = tavrix::color_pickers::BookLayout::of(book.colors.size(), book.uiCellsPerRow, book.uiColumns);
  const double width = static_cast<double>(layout.groups.size()) * layout.groupWidth() +
                       static_cast<double>(layout.groups.size() - 1) * tavrix::color_pickers::BookLayout::kGroupGap;
  return Padding({.padding = EdgeInsets::all(24),
                  .child = Column({.children = {Text(book.name, {.size = 20, .weight = 500}),
                                                Flexible({.child = ScrollView(
                                                              {.child = SizedBox({.width = width,
                                                                                  .height = layout.contentHeight()}),
                                                               .shrinkWrap = true})})},
                                   .spacing = 20})});
}

// Shows the dialog's content in a mapped window, timed until GTK has laid
// it out and painted it. Between two openings, untimed, the window shows
// nothing and its frame clock is left idle, so that no opening waits for
// the next frame.
template <class MakeDialog>
void openDialogs(benchmark::State& state, MakeDialog makeDialog) {
  static tavrix::BenchmarkWindow* window = new tavrix::BenchmarkWindow(1100, 860);
  for (auto _ : state) {
    state.PauseTiming();
    const int shown = window->paints();
    window->host().setView(Empty());
    window->pumpUntil([&] { return window->paints() > shown; });
    window->idle();
    const int before = window->paints();
    state.ResumeTiming();
    window->host().setView(makeDialog());
    window->pumpUntil([&] { return window->paints() > before; });
  }
}

void BM_OpenLargestBookDialog(benchmark::State& state) {
  openDialogs(state, [] { return tavrix::material::colorBookDialog(largestBook(), "F8F7F2", [](const std::string&) {}); });
}
BENCHMARK(BM_OpenLargestBookDialog)->Unit(benchmark::kMillisecond)->UseRealTime()->ComputeStatistics("min", fastest);

void BM_OpenEmptyDialogOfTheSameSize(benchmark::State& state) { openDialogs(state, [] { return emptyDialog(); }); }
BENCHMARK(BM_OpenEmptyDialogOfTheSameSize)->Unit(benchmark::kMillisecond)->UseRealTime()->ComputeStatistics("min", fastest);

}  // namespace
