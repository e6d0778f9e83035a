/*
 * Computes the floating area in three steps: take the whole strip between the target and the
 * overlay's edge, turn the padding to suit the direction, and shrink the strip by it. The
 * functions keep no state, and a strip of negative length is only brought to zero in the last
 * step.
 */
#include "ui/kit/look_ahead/floater_geometry.h"

#include <algorithm>
#include <cmath>

namespace tavrix {

using engine::view::EdgeInsets;
using engine::view::Rect;
using engine::view::Size;

namespace {
const char* flag(bool value) { return value ? "true" : "false"; }
}  // namespace

std::string toString(const FloaterAnchor& a) {
  return std::string("FloaterAnchor(top: ") + flag(a.top) + ", bottom: " + flag(a.bottom) + ", left: " + flag(a.left) +
         ", right: " + flag(a.right) + ")";
}

Rect getFloaterRect(AxisDirection direction, const Rect& t, Size usable) {
  const double right = t.x + t.width, bottom = t.y + t.height;
  switch (direction) {
    case AxisDirection::down:
      // Negative when the target ends below the usable room: a bottom of 620 in a height of 600
      // gives -20, which deflateRect later turns into 0.
      return Rect{t.x, bottom, t.width, usable.height - bottom};
    case AxisDirection::up:
      return Rect{t.x, 0, t.width, t.y};
    case AxisDirection::right:
      return Rect{right, t.y, usable.width - right, t.height};
    case AxisDirection::left:
      return Rect{0, t.y, t.x, t.height};
  }
  return t;
}

EdgeInsets mapPaddingToScreen(AxisDirection direction, const EdgeInsets& p) {
  switch (direction) {
    case AxisDirection::down:
      return p;
    case AxisDirection::up:
      // The padding's top stays on the side facing the target: a top of 5 becomes a bottom inset
      // here, a left one for right and a right one for left.
      return EdgeInsets{.left = p.left, .top = p.bottom, .right = p.right, .bottom = p.top};
    case AxisDirection::right:
      return EdgeInsets{.left = p.top, .top = p.left, .right = p.bottom, .bottom = p.right};
    case AxisDirection::left:
      return EdgeInsets{.left = p.bottom, .top = p.left, .right = p.top, .bottom = p.right};
  }
  return p;
}

Rect deflateRect(const Rect& r, const EdgeInsets& in) {
  const double left = r.x + in.left;
  const double top = r.y + in.top;
  // The far edge never passes the near one: x 0, width 10 and insets of 8 and 6 give left 8, right
  // max(8, 4) = 8, so width 0.
  const double right = std::max(left, r.x + r.width - in.right);
  const double bottom = std::max(top, r.y + r.height - in.bottom);
  return Rect{left, top, right - left, bottom - top};
}

std::optional<FloaterData> floaterArea(const FloaterGeometry& g) {
  if (std::isnan(g.target.x) || std::isnan(g.target.y)) return std::nullopt;
  const Size usable{std::max(0.0, g.overlay.width - g.insets.left - g.insets.right),
                    std::max(0.0, g.overlay.height - g.insets.top - g.insets.bottom)};
  // Moved into the usable room's coordinates, where the insets' corner is 0, 0; the result is
  // moved back below.
  const Rect target{g.target.x - g.insets.left, g.target.y - g.insets.top, g.target.width, g.target.height};
  Rect room = getFloaterRect(g.direction, target, usable);
  room.x += g.insets.left;
  room.y += g.insets.top;
  // For a target at y 100, 30 high, in an overlay 600 high without insets, down with a top padding
  // of 5: the room starts at 130 and is 470 high, the area starts at 135 and is 465 high.
  const Rect area = deflateRect(room, mapPaddingToScreen(g.direction, g.padding));
  return FloaterData{.size = {area.width, area.height},
                     .x = area.x,
                     .y = area.y,
                     .direction = g.direction,
                     .effectiveDirection = g.direction};
}

}  // namespace tavrix
