// A tinted 24-pixel icon painted onto the screen's kind of surface, as a
// window draws the icons of a list's rows at every frame:
// - BM_PaintKeptIcon: painted from the drawing kept for its size, tint and
//   scale (the way it is painted on screen);
// - BM_DrawIconAnew: drawn anew by the SVG library, as a painting that
//   lands between pixels is.
// The drawings are kept so that the 11 to 14 frames of a window opening a
// folder draw each icon once; the ratio shows what each later frame saves.

#include <benchmark/benchmark.h>
#include <cairo.h>

#include "ui/kit/icons/svg_picture.h"
#include "ui/kit/material/zq_icons.h"

namespace tavrix {
namespace {

std::shared_ptr<const SvgPicture> icon() {
  static const auto picture = [] {
    auto drawing = material::lucideDrawing(material::ZQIcons::copy);
    return drawing ? SvgPicture::parse(material::ZQSvgIcon::thinned(drawing->svg)) : nullptr;
  }();
  return picture;
}

void paintIcons(benchmark::State& state, double offset) {
  auto picture = icon();
  if (!picture) {
    state.SkipWithError("no icon");
    return;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 64);
  cairo_t* cr = cairo_create(surface);
  const engine::view::Color tint = engine::view::Color::rgb(0x616161);
  for (auto _ : state) {
    cairo_save(cr);
    cairo_translate(cr, 8 + offset, 8);
    picture->paint(cr, 24, 24, tint);
    cairo_restore(cr);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

void BM_PaintKeptIcon(benchmark::State& state) { paintIcons(state, 0); }
BENCHMARK(BM_PaintKeptIcon)->Unit(benchmark::kMicrosecond);

void BM_DrawIconAnew(benchmark::State& state) { paintIcons(state, 0.5); }
BENCHMARK(BM_DrawIconAnew)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavrix
