#pragma once

// The colour value of the user interface is the view toolkit's: red, green,
// blue and alpha, each a real from 0 to 1, in sRGB.

#include "engine/view/style.h"

#include <cstdint>

namespace tavrix {

using Color = engine::view::Color;

// The transparent colour: all four components 0.
inline constexpr Color kTransparentColor{0, 0, 0, 0};

// From a 32-bit ARGB value such as 0xFF2196F3.
constexpr Color colorFromArgb32(std::uint32_t argb) {
  return Color{((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
               ((argb >> 24) & 0xFF) / 255.0};
}

}  // namespace tavrix
