#pragma once

// The system's own symbols for imposition settings (the "ZQImpositionIcons"
// set): one SVG drawing for each of the code points 0xF101 to 0xF14D, on a
// 24 by 24 grid in black lines, as the icon tables name them.

#include <string>

namespace tavrix {

inline constexpr char32_t kFirstImpositionIcon = 0xF101;
inline constexpr char32_t kLastImpositionIcon = 0xF14D;

// The drawing of a code point; empty outside the set.
std::string impositionIconSvg(char32_t codePoint);

}  // namespace tavrix
