#pragma once

// An SVG picture parsed once and painted any number of times, at any size,
// either in its own colours or tinted: every painted pixel takes the tint's
// colour and keeps its coverage (the "source in" rule), so an outline icon
// drawn in black strokes comes out in the tint.

#include <memory>
#include <optional>
#include <string>

#include "engine/view/basic_views.h"
#include "engine/view/style.h"

typedef struct _cairo cairo_t;

namespace tavrix {

class SvgPicture {
 public:
  // Null when the text is no SVG that can be drawn.
  static std::shared_ptr<const SvgPicture> parse(const std::string& svg);

  ~SvgPicture();
  SvgPicture(const SvgPicture&) = delete;
  SvgPicture& operator=(const SvgPicture&) = delete;

  // Paints the picture scaled into width by height (keeping its aspect,
  // centred), tinted when a tint is given.
  void paint(cairo_t* cr, double width, double height, const std::optional<engine::view::Color>& tint) const;

 private:
  struct Handle;
  explicit SvgPicture(std::unique_ptr<Handle> handle);
  std::unique_ptr<Handle> handle_;
};

// A size by size view of the picture, tinted with the colour (a theme colour
// is looked up when painting); nothing painted for a null picture.
engine::view::ViewPtr svgPictureView(std::shared_ptr<const SvgPicture> picture, double size,
                                     std::optional<engine::view::ColorRef> tint);

}  // namespace tavrix
