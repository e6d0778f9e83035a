#pragma once

// How well two colours on the screen (0xRRGGBB, as shownAt and inkOf of
// gtk_test_support.h give them) read on each other: the ratio of their
// relative luminances, from 1 (the same) to 21 (black and white). Text and
// icons read from 4.5.
//
//   EXPECT_GE(shownContrast(inkOf(*label), shownAt(*label, 0, 0)), 4.5);

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::view::gtk::test_support {

inline double shownLuminance(std::uint32_t rgb) {
  auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(((rgb >> 16) & 0xff) / 255.0) + 0.7152 * linear(((rgb >> 8) & 0xff) / 255.0) +
         0.0722 * linear((rgb & 0xff) / 255.0);
}

inline double shownContrast(std::uint32_t a, std::uint32_t b) {
  const double x = shownLuminance(a), y = shownLuminance(b);
  return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

}  // namespace engine::view::gtk::test_support
