/*
 * Looks up the book that a colour space names and shows the colours found there as unframed
 * swatches, handing the caller's callback straight on to them.
 */
#include "ui/components/color/zq_color_matches.h"

#include "colours/colors/colors.h"
#include "ui/components/color/zq_color_swatches.h"

namespace tavrix::material {

std::vector<std::string> ZQColorMatches::findMatches(const std::string& hex, Colorspace colorspace, std::int64_t count) {
  if (const ColorTable* book = colorspace2table(nameOf(colorspace))) {
    return findNearestV3(*book, RGB::fromString(hex), count);
  }
  return {"000000"};
}

engine::view::ViewPtr ZQColorMatches::build(engine::view::BuildContext&) const {
  // The search runs again on each build, since no result is kept between builds.
  return ZQColorSwatches::make({.colors = findMatches(params.hex, params.colorspace, params.count),
                                .width = params.width,
                                .framed = false,
                                .onChanged = params.onChanged});
}

}  // namespace tavrix::material
