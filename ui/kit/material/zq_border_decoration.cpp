/*
 * Turns parameter sets into box decorations through one function, all(), which alone decides on
 * rounding and shadow. The other functions are presets that switch off sides, choose corners or
 * hide the line, and leave the rest to the defaults of ZQBorderParams. A side that is switched off
 * also rules out rounding, so the borderless rounded presets keep their four sides and make the
 * line invisible instead.
 */
#include "ui/kit/material/zq_border_decoration.h"

#include "core/extensions/color_extension.h"

namespace tavrix::ZQBorderDecoration {

namespace ev = engine::view;

namespace {

// Passed explicitly by the presets without a visible line, since the default border colour is the
// hairline grey.
const ev::Color kTransparent{0, 0, 0, 0};

}  // namespace

ZQBoxDecoration all(const ZQBorderParams& p) {
  const bool allCorners = p.topLeft && p.topRight && p.bottomLeft && p.bottomRight;
  const ev::BorderSides sides{.top = p.top, .right = p.right, .bottom = p.bottom, .left = p.left};
  // One missing side is enough to drop the radius to 0; the corner flags are still handed on, but
  // then have nothing to round.
  const bool rounded = p.borderRadius != 0 && sides.all();
  ZQBoxDecoration d;
  d.color = p.backgroundColor;
  d.borderColor = p.borderColor;
  d.borderWidth = p.borderWidth;
  d.sides = sides;
  d.radius = rounded ? p.borderRadius : 0;
  d.corners = ev::Corners{.topLeft = p.topLeft, .topRight = p.topRight, .bottomRight = p.bottomRight, .bottomLeft = p.bottomLeft};
  if (p.shadow) {
    // The downward shift follows the corner flags, not the radius that results: four set flags
    // give 3 even where the radius is 0.
    d.shadow = ev::BoxShadow{.color = ColorExtension::scaleAlpha(material::kShadowGrey, 0.8), .blur = 13, .spread = 5, .dy = allCorners ? 3.0 : 0.0};
  }
  return d;
}

ZQBoxDecoration allRound(const ZQRoundBorderParams& p) {
  return all({.backgroundColor = p.backgroundColor,
              .borderColor = p.borderColor,
              .borderRadius = p.borderRadius,
              .borderWidth = p.borderWidth,
              .topLeft = true,
              .topRight = true,
              .bottomLeft = true,
              .bottomRight = true});
}

ZQBoxDecoration top(const ZQLineParams& p) {
  return all({.backgroundColor = p.backgroundColor,
              .borderColor = p.borderColor,
              .borderWidth = p.borderWidth,
              .right = false,
              .bottom = false,
              .left = false});
}

ZQBoxDecoration bottom(ev::ColorRef backgroundColor, ev::ColorRef borderColor) {
  // The width of 1 is the default of ZQBorderParams, as it is for left(), right() and topBottom().
  return all({.backgroundColor = backgroundColor, .borderColor = borderColor, .top = false, .right = false, .left = false});
}

ZQBoxDecoration left(ev::ColorRef backgroundColor, ev::ColorRef borderColor) {
  return all({.backgroundColor = backgroundColor, .borderColor = borderColor, .top = false, .right = false, .bottom = false});
}

ZQBoxDecoration right(ev::ColorRef backgroundColor) {
  return all({.backgroundColor = backgroundColor, .top = false, .bottom = false, .left = false});
}

ZQBoxDecoration topBottom() { return all({.right = false, .left = false}); }

// The sides stay on, with width 0 and no colour: switching them off would make all() discard the
// radius of 10.
ZQBoxDecoration topRound(ev::ColorRef backgroundColor) {
  return all({.backgroundColor = backgroundColor,
              .borderColor = kTransparent,
              .borderRadius = 10,
              .borderWidth = 0,
              .topLeft = true,
              .topRight = true});
}

ZQBoxDecoration bottomRound(ev::ColorRef backgroundColor, double radius) {
  return all({.backgroundColor = backgroundColor,
              .borderColor = kTransparent,
              .borderRadius = radius,
              .borderWidth = 0,
              .bottomLeft = true,
              .bottomRight = true});
}

ZQBoxDecoration shadow() { return all({.borderColor = kTransparent, .borderWidth = 0, .shadow = true}); }

ZQBoxDecoration shadowRound(ev::ColorRef backgroundColor, double borderRadius) {
  // Clears the corner flags along with the radius, so that a square box also gets an unshifted
  // shadow: a radius of 10 gives dy 3, a radius of 0 gives dy 0.
  const bool round = borderRadius != 0;
  return all({.backgroundColor = backgroundColor,
              .borderColor = kTransparent,
              .borderRadius = borderRadius,
              .borderWidth = 0,
              .topLeft = round,
              .topRight = round,
              .bottomLeft = round,
              .bottomRight = round,
              .shadow = true});
}

// With three sides off the radius is 0, and with no corner flag set the shadow spreads evenly,
// without the shift of 3.
ZQBoxDecoration shadowLeft(ev::ColorRef backgroundColor) {
  return all({.backgroundColor = backgroundColor,
              .borderColor = kTransparent,
              .borderWidth = 0,
              .top = false,
              .right = false,
              .bottom = false,
              .shadow = true});
}

}  // namespace tavrix::ZQBorderDecoration
