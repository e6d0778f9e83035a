/*
 * Converts small geometry values from millimetres to points, resizes and fits them, and rounds
 * them to six decimals. Each function returns a new value and leaves its argument unchanged.
 */
#include "core/extensions/geometry_extension.h"

#include "core/extensions/number_extension.h"

#include <algorithm>

namespace tavrix {

namespace SizeExtension {

Size mm2pt(const Size& size) { return {size.width * kMillimetreToPoint, size.height * kMillimetreToPoint}; }

Size inflate(const Size& size, double d) { return {size.width + d, size.height + d}; }

// The amount is the total taken off a side, not per edge: 10 by 20 deflated by 2 is 8 by 18.
Size deflate(const Size& size, double d) { return {size.width - d, size.height - d}; }

Size toPrecision(const Size& size) {
  return {DoubleExtension::toPrecisionV1(size.width, 6), DoubleExtension::toPrecisionV1(size.height, 6)};
}

Offset centerOffset(const Size& size) { return {size.width / 2, size.height / 2}; }

bool isNotEmpty(const Size& size) { return !(size.width <= 0 || size.height <= 0); }

Size toRatio(const Size& size, const Size& other, bool cover) {
  // For a size of 100 by 50 and another of 20 by 20 the factors are 5 and 2.5: fitting gives 50 by
  // 50, covering 100 by 100.
  const double byWidth = size.width / other.width;
  const double byHeight = size.height / other.height;
  const double factor = cover ? std::max(byWidth, byHeight) : std::min(byWidth, byHeight);
  return {other.width * factor, other.height * factor};
}

}  // namespace SizeExtension

namespace OffsetExtension {

Offset mm2pt(const Offset& offset) { return {offset.dx * kMillimetreToPoint, offset.dy * kMillimetreToPoint}; }

Offset toPrecision(const Offset& offset) {
  return {DoubleExtension::toPrecisionV1(offset.dx, 6), DoubleExtension::toPrecisionV1(offset.dy, 6)};
}

}  // namespace OffsetExtension

namespace RectExtension {

Rect mm2pt(const Rect& rect) {
  const double left = rect.left * kMillimetreToPoint;
  const double top = rect.top * kMillimetreToPoint;
  // The far edges are the scaled corner plus the scaled extent, so width and height convert as
  // mm2pt of a Size does.
  return {left, top, left + (rect.right - rect.left) * kMillimetreToPoint,
          top + (rect.bottom - rect.top) * kMillimetreToPoint};
}

std::string toPdflib(const Rect& rect) {
  const auto number = [](double v) { return formatDouble(DoubleExtension::toPrecisionV1(v, 6)); };
  return number(rect.left) + " " + number(rect.top) + " " + number(rect.right) + " " + number(rect.bottom);
}

}  // namespace RectExtension

}  // namespace tavrix
