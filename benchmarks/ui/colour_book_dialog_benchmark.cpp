// Opening the book dialog of the largest book (2,864 swatches) to its first
// painted frame costs at most 2 times opening a dialog of the same size
// without swatches (the reference, BM_OpenEmptyDialogOfTheSameSize): the
// swatches are drawn, one area per group, never a widget each.
//
// It needs a display; on a busy machine compare the minimums of repetitions:
//   xvfb-run -a build/app/benchmarks/ui/colour_book_dialog_benchmark --benchmark_repetitions=10

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <gtkmm/main.h>
#include <gtkmm/window.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "colours/colors/colors.h"
#include "engine/view/basic_views.h"
#include "engine/view/gtk/view_host.h"
#include "engine/view/layout_views.h"
#include "engine/view/scroll_view.h"
#include "ui/components/color/zq_color_models.h"
#include "ui/components/color/zq_color_popup.h"

namespace {

using namespace engine::view;

void initGtk() {
  static Gtk::Main* kit = new Gtk::Main();
  (void)kit;
}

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

// Builds the dialog's content in a new host of a window, lays it out and
// paints it once into an image, as the first frame on the screen does.
template <class MakeDialog>
void openDialogs(benchmark::State& state, MakeDialog makeDialog) {
  initGtk();
  Gtk::Window window;
  window.set_default_size(1100, 860);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1100, 860);
  for (auto _ : state) {
    state.PauseTiming();
    auto host = std::make_unique<engine::view::gtk::ViewHost>();
    host->show();
    window.add(*host);
    window.show();
    while (Gtk::Main::events_pending()) Gtk::Main::iteration(false);
    state.ResumeTiming();
    host->setView(makeDialog());
    host->drawFrameNow();
    // Painted once laid out, as on the screen: never before the allocation.
    while (Gtk::Main::events_pending()) Gtk::Main::iteration(false);
    for (int i = 0; i < 1000 && host->get_allocated_height() <= 1; ++i) Gtk::Main::iteration(false);
    cairo_t* cr = cairo_create(surface);
    gtk_widget_draw(GTK_WIDGET(window.gobj()), cr);
    cairo_destroy(cr);
    state.PauseTiming();
    window.remove();
    host.reset();
    while (Gtk::Main::events_pending()) Gtk::Main::iteration(false);
    state.ResumeTiming();
  }
  cairo_surface_destroy(surface);
}

void BM_OpenLargestBookDialog(benchmark::State& state) {
  openDialogs(state, [] { return tavrix::material::colorBookDialog(largestBook(), "F8F7F2", [](const std::string&) {}); });
}
BENCHMARK(BM_OpenLargestBookDialog)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

void BM_OpenEmptyDialogOfTheSameSize(benchmark::State& state) { openDialogs(state, [] { return emptyDialog(); }); }
BENCHMARK(BM_OpenEmptyDialogOfTheSameSize)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

}  // namespace
