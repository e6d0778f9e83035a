#include "ui/kit/icons/svg_picture.h"

#include <utility>

#include "engine/view/palette.h"
#include "engine/view/svg_library.h"

namespace tavrix {

struct SvgPicture::Handle {
  RsvgHandle* rsvg = nullptr;
  ~Handle() {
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

void SvgPicture::paint(cairo_t* cr, double width, double height,
                       const std::optional<engine::view::Color>& tint) const {
  const RsvgRectangle viewport{0, 0, width, height};
  if (!tint) {
    engine::view::svgLibrary()->renderDocument(handle_->rsvg, cr, &viewport, nullptr);
    return;
  }
  cairo_save(cr);
  cairo_push_group(cr);
  engine::view::svgLibrary()->renderDocument(handle_->rsvg, cr, &viewport, nullptr);
  cairo_pattern_t* coverage = cairo_pop_group(cr);
  cairo_set_source_rgba(cr, tint->r, tint->g, tint->b, tint->a);
  cairo_mask(cr, coverage);
  cairo_pattern_destroy(coverage);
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
