#include "ui/kit/icons/svg_picture.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/view/palette.h"
#include "engine/view/svg_library.h"

namespace tavrix {

namespace {

// How many drawings of one picture are kept (sizes, tints and scales it is
// painted at; a hover colour is one more).
constexpr std::size_t kKeptDrawings = 6;
// Only pictures up to this many pixels are kept drawn (icons, not pages).
constexpr double kMostKeptPixels = 256.0 * 256.0;

}  // namespace

struct SvgPicture::Handle {
  RsvgHandle* rsvg = nullptr;
  // The picture drawn at one size, tint and pixel scale, in device pixels.
  struct Drawing {
    double width = 0, height = 0, scale = 1;
    std::optional<engine::view::Color> tint;
    cairo_surface_t* surface = nullptr;
  };
  // The most recently painted last.
  std::vector<Drawing> drawings;
  ~Handle() {
    for (const Drawing& drawing : drawings) cairo_surface_destroy(drawing.surface);
    if (rsvg != nullptr) g_object_unref(rsvg);
  }
};

SvgPicture::SvgPicture(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}
SvgPicture::~SvgPicture() = default;

std::shared_ptr<const SvgPicture> SvgPicture::parse(const std::string& svg) {
  if (svg.empty()) return nullptr;
  const engine::view::SvgLibrary* library = engine::view::svgLibrary();
  if (library == nullptr) return nullptr;
  GError* error = nullptr;
  RsvgHandle* rsvg =
      library->newFromData(reinterpret_cast<const guint8*>(svg.data()), static_cast<gsize>(svg.size()), &error);
  if (rsvg == nullptr) {
    if (error != nullptr) g_error_free(error);
    return nullptr;
  }
  auto handle = std::make_unique<Handle>();
  handle->rsvg = rsvg;
  return std::shared_ptr<const SvgPicture>(new SvgPicture(std::move(handle)));
}

namespace {

void render(RsvgHandle* rsvg, cairo_t* cr, double width, double height,
            const std::optional<engine::view::Color>& tint) {
  const RsvgRectangle viewport{0, 0, width, height};
  if (!tint) {
    engine::view::svgLibrary()->renderDocument(rsvg, cr, &viewport, nullptr);
    return;
  }
  cairo_save(cr);
  cairo_push_group(cr);
  engine::view::svgLibrary()->renderDocument(rsvg, cr, &viewport, nullptr);
  cairo_pattern_t* coverage = cairo_pop_group(cr);
  cairo_set_source_rgba(cr, tint->r, tint->g, tint->b, tint->a);
  cairo_mask(cr, coverage);
  cairo_pattern_destroy(coverage);
  cairo_restore(cr);
}

bool whole(double v) { return std::abs(v - std::round(v)) < 1e-6; }

// The pixels per unit where the painting lands on whole pixels of a
// surface of pixels, unturned and scaled alike both ways; none elsewhere
// (a printed page, a turned or shifted drawing), which is drawn as it is.
std::optional<double> pixelScale(cairo_t* cr) {
  cairo_surface_t* target = cairo_get_target(cr);
  const cairo_surface_type_t type = cairo_surface_get_type(target);
  if (type != CAIRO_SURFACE_TYPE_IMAGE && type != CAIRO_SURFACE_TYPE_XLIB && type != CAIRO_SURFACE_TYPE_XCB) {
    return std::nullopt;
  }
  double sx = 1, sy = 1;
  cairo_surface_get_device_scale(target, &sx, &sy);
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  if (m.xy != 0 || m.yx != 0 || m.xx != m.yy || m.xx <= 0 || sx != sy) return std::nullopt;
  if (!whole(m.x0 * sx) || !whole(m.y0 * sy)) return std::nullopt;
  return m.xx * sx;
}

}  // namespace

void SvgPicture::paint(cairo_t* cr, double width, double height,
                       const std::optional<engine::view::Color>& tint) const {
  const std::optional<double> scale = pixelScale(cr);
  if (!scale || width <= 0 || height <= 0 || width * height * *scale * *scale > kMostKeptPixels) {
    render(handle_->rsvg, cr, width, height, tint);
    return;
  }
  // Drawn once per size, tint and scale, then painted from its pixels.
  auto& drawings = handle_->drawings;
  auto found = std::find_if(drawings.begin(), drawings.end(), [&](const Handle::Drawing& d) {
    return d.width == width && d.height == height && d.scale == *scale && d.tint == tint;
  });
  if (found == drawings.end()) {
    const int w = static_cast<int>(std::ceil(width * *scale)), h = static_cast<int>(std::ceil(height * *scale));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_set_device_scale(surface, *scale, *scale);
    cairo_t* drawn = cairo_create(surface);
    render(handle_->rsvg, drawn, width, height, tint);
    cairo_destroy(drawn);
    if (drawings.size() == kKeptDrawings) {
      cairo_surface_destroy(drawings.front().surface);
      drawings.erase(drawings.begin());
    }
    drawings.push_back({width, height, *scale, tint, surface});
    found = std::prev(drawings.end());
  } else if (found != std::prev(drawings.end())) {
    std::rotate(found, found + 1, drawings.end());
    found = std::prev(drawings.end());
  }
  cairo_save(cr);
  cairo_set_source_surface(cr, found->surface, 0, 0);
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_fill(cr);
  cairo_restore(cr);
}

engine::view::ViewPtr svgPictureView(std::shared_ptr<const SvgPicture> picture, double size,
                                     std::optional<engine::view::ColorRef> tint) {
  return engine::view::Paint({
      .painter =
          [picture = std::move(picture), tint = std::move(tint)](cairo_t* cr, double width, double height) {
            if (!picture) return;
            std::optional<engine::view::Color> color;
            if (tint) color = engine::view::Palette::current().resolve(*tint);
            picture->paint(cr, width, height, color);
          },
      .width = size,
      .height = size,
  });
}

}  // namespace tavrix
