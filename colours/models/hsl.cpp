/*
 * Prints, orders and compares HSL colours; ordering is exact, equality rounds to six decimals, and
 * the printed text leaves out alpha.
 */
#include "colours/models/hsl.h"

#include "colours/models/color_compare.h"
#include "core/extensions/number_extension.h"

namespace tavrix {

std::string HSL::toValues() const {
  return formatDouble(hue_) + ", " + formatDouble(saturation_) + ", " + formatDouble(lightness_);
}

std::string HSL::toString() const { return "HSL(" + toValues() + ")"; }

int HSL::compareTo(const HSL& other) const {
  // Hue weighs most, then saturation, then lightness; alpha only breaks a full tie.
  for (const auto& [a, b] : {std::pair{hue_, other.hue_}, std::pair{saturation_, other.saturation_},
                             std::pair{lightness_, other.lightness_}}) {
    if (const int c = detail::compareReals(a, b); c != 0) return c;
  }
  return alpha_ < other.alpha_ ? -1 : (alpha_ > other.alpha_ ? 1 : 0);
}

bool HSL::operator==(const HSL& other) const {
  // Hue is compared as a plain number, so 0 and 360 degrees are unequal.
  return detail::equalToSixDecimals(hue_, other.hue_) && detail::equalToSixDecimals(saturation_, other.saturation_) &&
         detail::equalToSixDecimals(lightness_, other.lightness_) && alpha_ == other.alpha_;
}

}  // namespace tavrix
