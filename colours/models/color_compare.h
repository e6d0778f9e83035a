#pragma once

#include <cmath>

namespace tavrix::detail {

// Numeric order with -0.0 before 0.0 and NaN after every other value: -1, 0 or 1.
inline int compareReals(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) ? (std::isnan(b) ? 0 : 1) : -1;
  if (a < b) return -1;
  if (a > b) return 1;
  if (a == 0 && std::signbit(a) != std::signbit(b)) return std::signbit(a) ? -1 : 1;
  return 0;
}

inline bool equalToSixDecimals(double a, double b) {
  return std::round(a * 1e6) / 1e6 == std::round(b * 1e6) / 1e6;
}

}  // namespace tavrix::detail
