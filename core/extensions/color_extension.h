#pragma once

// Operations on the interface colour value and on the RGB record of the colour
// conversions.

#include "colours/models/color.h"
#include "colours/models/rgb.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tavrix {

namespace ColorExtension {
// AARRGGBB in upper case, or "transparent" for the transparent colour.
std::string toHex(const Color& color);
// RRGGBB in upper case, or "transparent" for the transparent colour.
std::string toHtmlHex(const Color& color);
std::int64_t valueInt8(const Color& color);
RGB toRGB(const Color& color);
// "#RRGGBB", "RRGGBB" (opaque), "#AARRGGBB", "AARRGGBB", the short form "#RGB"
// or "RGB" (opaque, each digit doubled), and "transparent", "#0" or "0".
// Throws FormatException for a text that is not hexadecimal.
Color fromHex(std::string_view text);
// An opaque colour derived from the text, the same in every run.
Color fromText(std::string_view text, bool mirror);
Color lighten(const Color& color, std::int64_t amount);
Color darken(const Color& color, std::int64_t amount);
Color scaleAlpha(const Color& color, double factor);
// The colour with an alpha of 0 to 255.
Color withAlpha(Color color, int alpha);
// "cmyk(c,m,y,k)" of the colour's red, green and blue.
std::string toCmyk(const Color& color);
Color mostContrastingBlackOrWhite(const Color& color);
Color monochrome(const Color& color);
// The colour as it shows over an opaque ground (opaque).
Color over(const Color& color, const Color& ground);
// The contrast of two opaque colours by their relative luminance, from 1 (the
// same) to 21 (black and white); text reads from 4.5.
double contrastRatio(const Color& a, const Color& b);
// The colour, moved towards black or white just so far that it reaches the
// ratio on the ground (towards the end on its own side of the ground where
// that end reaches it); unchanged when it reaches it already.
Color readableOn(const Color& color, const Color& ground, double ratio = 4.5);
}  // namespace ColorExtension

namespace RgbExtension {
// Alpha from the record's low eight bits, channels clamped to 0..255.
Color toColor(const RGB& rgb);
}  // namespace RgbExtension

}  // namespace tavrix
