/*
 * Prints, orders and compares CMYK colours, component by component and then by alpha. Ordering
 * uses the exact values while equality rounds to six decimals, so the two can disagree.
 */
#include "colours/models/cmyk.h"

#include "colours/models/color_compare.h"
#include "core/extensions/number_extension.h"

namespace tavrix {

std::string ColorNumber::toString() const {
  // The flag, not the value, picks the form: 1 built as a whole number prints without a fraction.
  return isInteger ? std::to_string(DoubleExtension::truncateToInt64(value)) : formatDouble(value);
}

std::string CMYK::toValues() const {
  return cyan_.toString() + ", " + magenta_.toString() + ", " + yellow_.toString() + ", " + black_.toString();
}

std::string CMYK::toString() const { return "CMYK(" + toValues() + ")"; }

int CMYK::compareTo(const CMYK& other) const {
  // The first component that differs decides.
  for (const auto& [a, b] : {std::pair{cyan_.value, other.cyan_.value}, std::pair{magenta_.value, other.magenta_.value},
                             std::pair{yellow_.value, other.yellow_.value}, std::pair{black_.value, other.black_.value}}) {
    if (const int c = detail::compareReals(a, b); c != 0) return c;
  }
  return alpha_ < other.alpha_ ? -1 : (alpha_ > other.alpha_ ? 1 : 0);
}

bool CMYK::operator==(const CMYK& other) const {
  // 0.1234561 and 0.1234562 both round to 0.123456 and are equal here, though compareTo gives -1.
  // The isInteger flag plays no part.
  return detail::equalToSixDecimals(cyan_.value, other.cyan_.value) &&
         detail::equalToSixDecimals(magenta_.value, other.magenta_.value) &&
         detail::equalToSixDecimals(yellow_.value, other.yellow_.value) &&
         detail::equalToSixDecimals(black_.value, other.black_.value) && alpha_ == other.alpha_;
}

}  // namespace tavrix
