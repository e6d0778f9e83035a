#pragma once

// The box looks of the desktop kit's panels, cards, rows, pop-ups and swatches:
// hairlines in 0xFFCFD8DC, rounded corners and one drop shadow, the same
// everywhere. Each function gives a ZQBoxDecoration; draw it with decorate().
//
//   ZQBorderDecoration::shadowRound(colors.surface).decorate(content, EdgeInsets::all(10))

#include "engine/view/style.h"
#include "ui/kit/common/zq_box_decoration.h"
#include "ui/kit/material/zq_kit_colors.h"

namespace tavrix {

// The hairline colour.
inline constexpr engine::view::Color kZQHairline = material::kHairline;

struct ZQBorderParams {
  engine::view::ColorRef backgroundColor = engine::view::Color{0, 0, 0, 0};
  engine::view::ColorRef borderColor = kZQHairline;
  double borderRadius = 0;
  double borderWidth = 1;
  // The sides that have a line.
  bool top = true, right = true, bottom = true, left = true;
  // The corners that are rounded (only when every side has a line).
  bool topLeft = false, topRight = false, bottomLeft = false, bottomRight = false;
  bool shadow = false;
};

struct ZQRoundBorderParams {
  engine::view::ColorRef backgroundColor = engine::view::Color{0, 0, 0, 0};
  engine::view::ColorRef borderColor = kZQHairline;
  double borderRadius = 10;
  double borderWidth = 1;
};

struct ZQLineParams {
  engine::view::ColorRef backgroundColor = engine::view::Color{0, 0, 0, 0};
  engine::view::ColorRef borderColor = kZQHairline;
  double borderWidth = 1;
};

namespace ZQBorderDecoration {

// The general form. A shadow is the grey 0xFF9E9E9E at 80 %, spread 5,
// blurred 13, 3 pixels down when all four corners are rounded. A radius
// rounds only when it is not 0 and all four sides have a line.
ZQBoxDecoration all(const ZQBorderParams& p = {});
// All four corners rounded.
ZQBoxDecoration allRound(const ZQRoundBorderParams& p = {});
// A line on top only.
ZQBoxDecoration top(const ZQLineParams& p = {});
// A line of width 1 below only.
ZQBoxDecoration bottom(engine::view::ColorRef backgroundColor = engine::view::Color{0, 0, 0, 0},
                       engine::view::ColorRef borderColor = kZQHairline);
// A line of width 1 on the left only.
ZQBoxDecoration left(engine::view::ColorRef backgroundColor, engine::view::ColorRef borderColor = kZQHairline);
// A hairline on the right only.
ZQBoxDecoration right(engine::view::ColorRef backgroundColor);
// Hairlines above and below, nothing behind.
ZQBoxDecoration topBottom();
// No lines; the two top corners rounded by 10.
ZQBoxDecoration topRound(engine::view::ColorRef backgroundColor);
// No lines; the two bottom corners rounded by the radius.
ZQBoxDecoration bottomRound(engine::view::ColorRef backgroundColor, double radius);
// Only the shadow.
ZQBoxDecoration shadow();
// No lines, the shadow, all corners rounded by the radius (none for 0).
ZQBoxDecoration shadowRound(engine::view::ColorRef backgroundColor, double borderRadius = 10);
// No lines but the (zero-width) left one, so no rounding; the shadow.
ZQBoxDecoration shadowLeft(engine::view::ColorRef backgroundColor);

}  // namespace ZQBorderDecoration

}  // namespace tavrix
