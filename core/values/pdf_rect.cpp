/*
 * Reads a rectangle from a plain map or a map wrapper, writes it back as a map, and derives its
 * size in points and millimetres.
 */
#include "core/values/pdf_rect.h"

#include <cmath>

#include "core/extensions/number_extension.h"
#include "core/extensions/string_extension.h"
#include "core/json/json_object_v2.h"

namespace tavrix {
namespace {

constexpr double kPointsPerMillimetre = 2.834645669291339;  // 72 / 25.4

double coordinate(const Value& map, std::string_view key) {
  // Stays null when the argument is no map or lacks the key, so the text parsed below is then
  // "null".
  Value v;
  if (map.isMap()) {
    v = map.asMap()->get(key);
  } else if (map.isJsonObject() && map.asJsonObject()->isMapWrapper()) {
    v = map.asJsonObject()->data().asMap()->get(key);
  }
  return StringExtension::toDouble(v.toString());
}

}  // namespace

PdfRect PdfRect::fromJson(const Value& map) {
  return PdfRect(coordinate(map, "llx"), coordinate(map, "lly"), coordinate(map, "urx"), coordinate(map, "ury"));
}

ValueMapPtr PdfRect::toJson() const {
  return ValueMap::make({{"llx", llx_}, {"lly", lly_}, {"urx", urx_}, {"ury", ury_}});
}

// The absolute difference keeps the size positive when the corners are swapped: llx 100 and urx 40
// give 60.
double PdfRect::width() const { return std::fabs(urx_ - llx_); }
double PdfRect::height() const { return std::fabs(ury_ - lly_); }

std::string PdfRect::toDimensionsInMm() const {
  return formatDimensions(width() / kPointsPerMillimetre, height() / kPointsPerMillimetre);
}

std::string PdfRect::toString() const {
  return "PdfRect(llx=" + formatDouble(llx_) + ", lly=" + formatDouble(lly_) + ", urx=" + formatDouble(urx_) +
         ", ury=" + formatDouble(ury_) + ", size: " + toDimensionsInMm() + ")";
}

}  // namespace tavrix
