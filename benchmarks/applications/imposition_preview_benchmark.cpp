// The imposition editor's preview.
//
// Burst: 20 edits of the template within the 300 ms debounce send one
// createSvg to the service (counter "drawings per burst" = 1); the time is
// that of the burst, the debounce and the drawing over loopback.
//
// Drawing: painting the service's SVG at the view's size through the
// preview (clip, zoom and pan, then the picture) against librsvg drawing the
// same SVG alone into the same surface. Guarded ratio: Preview / RsvgAlone
// <= 1.2.

#include <benchmark/benchmark.h>
#include <cairo.h>

#include "engine/view/svg_library.h"
#include "imposition/models/zq_filename_composer.h"
#include "imposition/models/zq_imposition_parameters_model.h"
#include "imposition/models/zq_imposition_preview_fetch.h"
#include "imposition/views/zq_imposition_editor.h"
#include "protocol/client/client.h"
#include "tests/support/fake_service/fake_imposition.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/loop_runner.h"
#include "ui/kit/icons/svg_picture.h"

namespace {

using namespace tavrix;

constexpr double kWidth = 960;
constexpr double kHeight = 820;

std::string drawing() {
  return fake::drawImposition(R"({"columns":4,"rows":4,"sheet-width":450,"sheet-height":640,"page-width":105,)"
                              R"("page-height":148,"horizontal-interspace":"4","vertical-interspace":"4"})",
                              false, true, true);
}

void BM_Burst(benchmark::State& state) {
  fake::FakeService service;
  service.setRecording(false);
  service.handle("tavrixImpositionGenerator", "createSvg", [](const fake::CallRequest& r) -> fake::Json {
    return fake::drawImposition(r.textArgument("templateDefinition"), false, false, false);
  });
  Client client{service.address(), [](auto&&...) {}};
  auto parameters = std::make_shared<ZQImpositionParametersModel>();
  auto composer = std::make_shared<ZQFilenameComposerModel>();
  auto fetch = std::make_shared<ZQImpositionPreviewFetch>(
      &client, [] { return std::optional<std::int64_t>(1); }, nullptr, parameters, composer);
  int bursts = 0;
  for (auto _ : state) {
    const int before = fetch->calls();
    for (int i = 0; i < 20; ++i) parameters->setBleed(Value(bursts * 20 + i + 4));
    const std::string shown = fetch->svg();
    fake::runLoopUntil([&] { return fetch->calls() > before && fetch->svg() != shown; }, std::chrono::seconds(5));
    ++bursts;
  }
  state.counters["drawings per burst"] = static_cast<double>(fetch->calls()) / bursts;
  fetch->dispose();
}
BENCHMARK(BM_Burst)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Preview(benchmark::State& state) {
  const auto picture = SvgPicture::parse(drawing());
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
  const ZQImpositionPreviewViewport viewport;
  for (auto _ : state) {
    cairo_t* cr = cairo_create(surface);
    zqPaintImpositionPreview(cr, *picture, viewport, kWidth, kHeight);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
  }
  cairo_surface_destroy(surface);
}
BENCHMARK(BM_Preview)->Unit(benchmark::kMillisecond);

void BM_RsvgAlone(benchmark::State& state) {
  const std::string svg = drawing();
  const auto* library = engine::view::svgLibrary();
  RsvgHandle* handle = library->newFromData(reinterpret_cast<const guint8*>(svg.data()), svg.size(), nullptr);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
  const RsvgRectangle viewport{0, 0, kWidth, kHeight};
  for (auto _ : state) {
    cairo_t* cr = cairo_create(surface);
    library->renderDocument(handle, cr, &viewport, nullptr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
  }
  cairo_surface_destroy(surface);
  g_object_unref(handle);
}
BENCHMARK(BM_RsvgAlone)->Unit(benchmark::kMillisecond);

}  // namespace
