#pragma once

#include <cstdint>

namespace tavrix {

enum class ColorSpace { sRGB };

// The colour value of the user interface: alpha, red, green and blue, each a
// real from 0 to 1.
struct Color {
  double a = 0;
  double r = 0;
  double g = 0;
  double b = 0;
  ColorSpace colorSpace = ColorSpace::sRGB;

  static constexpr Color transparent() { return Color{}; }
  // From a 32-bit ARGB value such as 0xFF2196F3.
  static constexpr Color fromArgb32(std::uint32_t argb) {
    return Color{((argb >> 24) & 0xFF) / 255.0, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                 (argb & 0xFF) / 255.0};
  }

  bool operator==(const Color& other) const = default;
};

}  // namespace tavrix
