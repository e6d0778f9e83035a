#pragma once

// Sizes, offsets and rectangles of the template geometry, and their conversion
// from millimetres into PDF points.

#include <string>

namespace tavrix {

// One millimetre in PDF points.
inline constexpr double kMillimetreToPoint = 72 / 25.4;

struct Size {
  double width = 0;
  double height = 0;
  bool operator==(const Size&) const = default;
};

struct Offset {
  double dx = 0;
  double dy = 0;
  bool operator==(const Offset&) const = default;
};

struct Rect {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  bool operator==(const Rect&) const = default;
};

namespace SizeExtension {
Size mm2pt(const Size& size);
Size inflate(const Size& size, double d);
Size deflate(const Size& size, double d);
Size toPrecision(const Size& size);
Offset centerOffset(const Size& size);
bool isNotEmpty(const Size& size);
// The other size scaled to fit inside this one (cover clear) or around it (cover set).
Size toRatio(const Size& size, const Size& other, bool cover);
}  // namespace SizeExtension

namespace OffsetExtension {
Offset mm2pt(const Offset& offset);
Offset toPrecision(const Offset& offset);
}  // namespace OffsetExtension

namespace RectExtension {
Rect mm2pt(const Rect& rect);
// "left top right bottom", each rounded to six decimals: "0.0 0.0 595.275591 841.889764".
std::string toPdflib(const Rect& rect);
}  // namespace RectExtension

}  // namespace tavrix
