#pragma once

// Colour text forms and conversions between the colour models.

#include "colours/models/cmyk.h"
#include "colours/models/hsl.h"
#include "colours/models/rgb.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tavrix {

// The hex key of a colour text: "transparent" for any spelling of that word;
// else upper-cased, the part after the first "#", its last six characters.
std::string shortHex(std::string_view text);

// Tolerant hex reader: "null" gives opaque black; else the text's hex key is
// read as RRGGBB, each pair that is missing or does not read giving 0. A key
// that is not six characters long is logged. Alpha is 255. Never fails.
RGB HEX2RGB(std::string_view text);

HSL RGB2HSL(const RGB& rgb);
RGB HSL2RGB(const HSL& hsl);

// Moves the lightness by amount / 255 (clamped to 0..1); the result is opaque.
RGB lighten(const RGB& rgb, std::int64_t amount);
RGB darken(const RGB& rgb, std::int64_t amount);

// Process values rounded to four decimals; pure black gives the whole numbers 0, 0, 0, 1.
CMYK RGB2CMYKv2(const RGB& rgb);

// Rounded to four decimals (halves away from zero).
double toFixed(double value);

}  // namespace tavrix
