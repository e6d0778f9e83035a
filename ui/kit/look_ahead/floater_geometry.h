#pragma once

// Where a floater's content may lie beside its target: on one side of the
// target, as wide (or high) as the target across that side, and as long as
// the room up to the overlay's edge, less the floater's padding. The content
// never flips to the other side: with no room left it gets an area of zero
// length. All rectangles are in the overlay's coordinates.
//
//   // The look-ahead's box: 5 px below the field, at most as wide as it.
//   auto data = floaterArea({.direction = AxisDirection::down, .padding = {.top = 5},
//                            .target = field, .overlay = windowSize});

#include <optional>
#include <string>

#include "engine/view/style.h"

namespace tavrix {

enum class AxisDirection { up, right, down, left };

// What the floating content is told of its place: the area's size and top
// left corner, the side asked for and the side used (the same: a floater
// never flips).
struct FloaterData {
  engine::view::Size size{};
  double x = 0, y = 0;
  AxisDirection direction = AxisDirection::down;
  AxisDirection effectiveDirection = AxisDirection::down;
  bool operator==(const FloaterData&) const = default;
};

// Which edges of the target a floating box is tied to.
struct FloaterAnchor {
  bool top = false, bottom = false, left = false, right = false;
  bool operator==(const FloaterAnchor&) const = default;
};
// "FloaterAnchor(top: true, bottom: false, left: true, right: true)".
std::string toString(const FloaterAnchor& anchor);

// The room beside target (given in the usable room's coordinates) on one
// side, within the usable room of the given size.
engine::view::Rect getFloaterRect(AxisDirection direction, const engine::view::Rect& target, engine::view::Size usable);

// The floater's padding, written as for content below the target (its top
// lies against the target), turned into insets of the screen for direction.
engine::view::EdgeInsets mapPaddingToScreen(AxisDirection direction, const engine::view::EdgeInsets& padding);

// rect less insets, never turned inside out: an inset larger than the rect
// leaves it empty at its near edge.
engine::view::Rect deflateRect(const engine::view::Rect& rect, const engine::view::EdgeInsets& insets);

struct FloaterGeometry {
  AxisDirection direction = AxisDirection::down;
  engine::view::EdgeInsets padding{};
  // The target's rectangle and the overlay's size and insets (parts of it
  // that content should keep clear of).
  engine::view::Rect target{};
  engine::view::Size overlay{};
  engine::view::EdgeInsets insets{};
};
// The floating area; none when the target's position is not a number.
std::optional<FloaterData> floaterArea(const FloaterGeometry& geometry);

}  // namespace tavrix
