// The canvas's painting of a 1280 by 720 view. A drag step through the
// pointer's path (a one-pixel move of the pointer pressed on the selected
// element, its snapping to the page's guides, the view's frame and the
// painting) on a page of 1,000 elements against one of 5 elements (goal: at
// most 1.5x: only what changed is drawn again, and the page's guides are
// gathered once a drag); and the first frame of a 20-page document of 2,000
// elements against that of a one-element document (goal: at most 4x). And
// loading documents of 20 pages with ever more elements, and of one page,
// which grows in step with them (changes: the element changes told while
// loading).

#include <benchmark/benchmark.h>

#include <cairo.h>

#include <string>

#include "benchmarks/instruction_count.h"
#include "editor/canvas/scene_painter.h"
#include "tests/editor/canvas_fixture.h"

namespace {

using tavrix::lettrix::testing::CanvasHarness;

std::string element(int page, int i) {
  static const char* const kinds[] = {"rectangle", "ellipse", "circle", "triangle", "line", "placeholder", "text"};
  const std::string kind = kinds[i % 7];
  std::string json = R"({"type":")" + kind + R"(","id":"e)" + std::to_string(page) + "-" + std::to_string(i) +
                     R"(","offset":{"dx":)" + std::to_string(5 + i % 10 * 20) + R"(.5,"dy":)" + std::to_string(5 + i / 10 * 28 % 280) +
                     R"(.25},"size":{"width":18.5,"height":12.75},"angle":)" + std::to_string(i % 4 * 15) +
                     R"(.0,"strokeWidth":0.5,"fillColors":["FF12AB34"],"strokeColor":"FF0057B8")";
  if (kind == "text") json += R"(,"text":"<span><fs value=\"3.0\">Line )" + std::to_string(i) + R"(</fs></span>")";
  return json + R"(,"children":[]})";
}

std::string documentText(int pages, int perPage) {
  std::string json = R"({"type":"lettrix","id":"lettrix","children":[)";
  for (int page = 0; page < pages; ++page) {
    if (page) json += ",";
    json += R"({"type":"page","id":"p)" + std::to_string(page) +
            R"(","size":{"width":210.0,"height":297.0},"fillColors":["FFFFFFFF"],"children":[)";
    for (int i = 0; i < perPage; ++i) json += (i ? "," : "") + element(page, i);
    json += "]}";
  }
  return json + "]}";
}

struct View {
  View() : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1280, 720)), cr(cairo_create(surface)) {}
  ~View() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  cairo_surface_t* surface;
  cairo_t* cr;
};

void DragStep(benchmark::State& state) {
  CanvasHarness h;
  h.load(documentText(1, static_cast<int>(state.range(0))));
  h.canvas().resized({1280, 720});
  h.bus.fire(tavrix::lettrix::SelectByIdAction("e0-0"));
  h.settle();
  View view;
  h.canvas().paint(view.cr, 1280, 720);
  auto& moved = h.element("e0-0");
  const auto& size = moved.properties().size;
  const tavrix::Offset at =
      tavrix::lettrix::elementToView(h.model(), moved).apply({size.width / 2, size.height / 2});
  const int kept = h.canvas().scenePainter().keptDrawings();
  // The pointer pressed on the selected element, then moved a pixel at a
  // time, to the right and back, each move followed by the view's frame and
  // the canvas's painting.
  h.press(at.dx, at.dy);
  double x = at.dx;
  long step = 0;
  for (auto _ : state) {
    x += (step++ / 100) % 2 == 0 ? 1 : -1;
    h.moveTo(x, at.dy);
    h.time.scheduler.flushMicrotasks();
    h.owner.drawFrame();
    h.canvas().paint(view.cr, 1280, 720);
    cairo_surface_flush(view.surface);
  }
  h.release(x, at.dy);
  // The kept picture's drawings during the steps (none: only the moved element is drawn).
  state.counters["kept_drawings"] = h.canvas().scenePainter().keptDrawings() - kept;
}
BENCHMARK(DragStep)->Arg(5)->Arg(1000)->Unit(benchmark::kMicrosecond);

void FirstFrame(benchmark::State& state) {
  const bool large = state.range(0) != 0;
  CanvasHarness h;
  // The program's budgets: the harness draws its pictures whole at once.
  h.canvas().scenePainter().setFrameBudget(tavrix::lettrix::ScenePainter::kFirstFrameBudgetMs,
                                           tavrix::lettrix::ScenePainter::kLaterFrameBudgetMs);
  h.load(large ? documentText(20, 100) : documentText(1, 1));
  h.canvas().resized({1280, 720});
  h.settle();
  tavrix::bench::InstructionCount counted;
  for (auto _ : state) {
    counted.start();
    View view;
    h.canvas().layoutVersion();
    h.bus.fire(tavrix::lettrix::ReloadAction());
    counted.stop();
    state.PauseTiming();
    h.settle();
    state.ResumeTiming();
    counted.start();
    h.canvas().paint(view.cr, 1280, 720);
    cairo_surface_flush(view.surface);
    counted.stop();
  }
  counted.report(state);
}
// A fixed count: each iteration also loads the document again, untimed.
BENCHMARK(FirstFrame)->Arg(0)->Arg(1)->Iterations(40)->Unit(benchmark::kMillisecond);

void Load(benchmark::State& state) {
  const int elements = static_cast<int>(state.range(0));
  const std::string text = documentText(20, elements / 20);
  CanvasHarness h;
  h.canvas().resized({1280, 720});
  std::int64_t changes = 0;
  auto counting = h.bus.on<tavrix::lettrix::ElementChangedEvent>().listen([&](const auto&) { ++changes; });
  for (auto _ : state) h.load(text);
  counting.cancel();
  state.counters["changes"] = benchmark::Counter(static_cast<double>(changes), benchmark::Counter::kAvgIterations);
  state.SetComplexityN(elements);
}
BENCHMARK(Load)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// All the elements on one page: twice the elements take about twice the
// time (the fit's order is N).
void LoadOnePage(benchmark::State& state) {
  const int elements = static_cast<int>(state.range(0));
  const std::string text = documentText(1, elements);
  CanvasHarness h;
  h.canvas().resized({1280, 720});
  for (auto _ : state) h.load(text);
  state.SetComplexityN(elements);
}
BENCHMARK(LoadOnePage)->Arg(2500)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
namespace {
void PaintOnly(benchmark::State& state) {
  CanvasHarness h;
  h.load(documentText(1, 5));
  h.canvas().resized({1280, 720});
  h.settle();
  View view;
  for (auto _ : state) h.canvas().paint(view.cr, 1280, 720);
}
BENCHMARK(PaintOnly)->Unit(benchmark::kMicrosecond);
}  // namespace
