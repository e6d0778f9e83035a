#include "core/extensions/color_extension.h"

#include "colours/colors/colors.h"
#include "core/extensions/number_extension.h"
#include "core/extensions/string_extension.h"
#include "core/text/text.h"
#include "core/values/errors.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <cmath>

namespace tavrix {

namespace {

void appendHexByte(std::string& out, int value) {
  constexpr char digits[] = "0123456789ABCDEF";
  out += digits[(value >> 4) & 0xF];
  out += digits[value & 0xF];
}

int a8(const Color& c) { return DoubleExtension::toInt8(c.a); }
int r8(const Color& c) { return DoubleExtension::toInt8(c.r); }
int g8(const Color& c) { return DoubleExtension::toInt8(c.g); }
int b8(const Color& c) { return DoubleExtension::toInt8(c.b); }

Color fromBytes(std::uint64_t alpha, std::uint64_t red, std::uint64_t green, std::uint64_t blue) {
  return Color{static_cast<double>(red & 0xFF) / 255, static_cast<double>(green & 0xFF) / 255,
               static_cast<double>(blue & 0xFF) / 255, static_cast<double>(alpha & 0xFF) / 255};
}

bool isHexDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
  });
}

Color withRgbOf(const Color& color, const RGB& rgb) {
  return fromBytes(static_cast<std::uint64_t>(a8(color)), static_cast<std::uint64_t>(rgb.red()),
                   static_cast<std::uint64_t>(rgb.green()), static_cast<std::uint64_t>(rgb.blue()));
}

}  // namespace

namespace ColorExtension {

std::string toHex(const Color& color) {
  if (color == kTransparentColor) return "transparent";
  std::string out;
  appendHexByte(out, a8(color));
  appendHexByte(out, r8(color));
  appendHexByte(out, g8(color));
  appendHexByte(out, b8(color));
  return out;
}

std::string toHtmlHex(const Color& color) {
  if (color == kTransparentColor) return "transparent";
  std::string out;
  appendHexByte(out, r8(color));
  appendHexByte(out, g8(color));
  appendHexByte(out, b8(color));
  return out;
}

std::int64_t valueInt8(const Color& color) {
  return (static_cast<std::int64_t>(a8(color)) << 24) + (r8(color) << 16) + (g8(color) << 8) + b8(color);
}

RGB toRGB(const Color& color) { return RGB(r8(color), g8(color), b8(color), a8(color)); }

Color fromHex(std::string_view input) {
  if (input == "transparent" || input == "#0" || input == "0") return kTransparentColor;
  std::string digits(input);
  if (const auto hash = digits.find('#'); hash != std::string::npos) digits.erase(hash, 1);
  // The short form stands for RRGGBB with each digit doubled, and is opaque: read
  // as it stands it would be a nearly black, fully transparent colour.
  if (digits.size() == 3 && isHexDigits(digits)) {
    digits = std::string{digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
  }
  const std::size_t length = text::length(input);
  if (length == 6 || length == 7 || digits.size() == 6) digits = "ff" + digits;
  const std::string lower = text::toLower(digits);
  // An alpha-red-green-blue number holds 32 bits: more digits are no colour.
  const auto value = isHexDigits(lower) ? parseIntStrict("0x" + lower, 0, 0xFFFFFFFF) : std::nullopt;
  if (!value) throw FormatException("Invalid hexadecimal colour: " + std::string(input));
  const auto argb = static_cast<std::uint32_t>(*value);
  return fromBytes(argb >> 24, argb >> 16, argb >> 8, argb);
}

Color fromText(std::string_view input, bool mirror) {
  std::u16string units = text::toUtf16(input);
  if (mirror) units += std::u16string(units.rbegin(), units.rend());
  std::uint64_t h = 0;  // wrapping signed 64-bit arithmetic, done unsigned
  for (char16_t u : units) h = h * 31 + u;
  const auto signedHash = static_cast<std::int64_t>(h);
  const std::uint64_t magnitude = signedHash < 0 ? 0 - h : h;
  const std::uint64_t b = magnitude % (1u << 24);
  return fromBytes(0xFF, b >> 16, b, b >> 8);
}

Color lighten(const Color& color, std::int64_t amount) {
  const RGB opaque(r8(color), g8(color), b8(color), 255);
  const auto percent = DoubleExtension::roundToInt64(static_cast<double>(amount) / 255 * 100);
  return withRgbOf(color, tavrix::lighten(opaque, percent));
}

Color darken(const Color& color, std::int64_t amount) {
  const RGB opaque(r8(color), g8(color), b8(color), 255);
  const auto percent = DoubleExtension::roundToInt64(static_cast<double>(amount) / 255 * 100);
  return withRgbOf(color, tavrix::darken(opaque, percent));
}

Color withAlpha(Color color, int alpha) {
  color.a = alpha / 255.0;
  return color;
}

Color scaleAlpha(const Color& color, double factor) {
  Color out = color;
  out.a = std::clamp(color.a * factor, 0.0, 1.0);
  return out;
}

std::string toCmyk(const Color& color) {
  if (color == kTransparentColor) return "cmyk(0,0,0,0)";
  const CMYK cmyk = RGB2CMYKv2(HEX2RGB(toHtmlHex(color)));
  return "cmyk(" + cmyk.cyan().toString() + "," + cmyk.magenta().toString() + "," + cmyk.yellow().toString() + "," +
         cmyk.black().toString() + ")";
}

Color mostContrastingBlackOrWhite(const Color& color) {
  return RgbExtension::toColor(toRGB(color).mostContrastingBlackOrWhite());
}

Color monochrome(const Color& color) { return RgbExtension::toColor(toRGB(color).monochrome()); }

namespace {
double relativeLuminance(const Color& c) {
  auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}
}  // namespace

Color over(const Color& color, const Color& ground) {
  auto mix = [a = color.a](double c, double g) { return c * a + g * (1 - a); };
  return Color{mix(color.r, ground.r), mix(color.g, ground.g), mix(color.b, ground.b), 1};
}

double contrastRatio(const Color& a, const Color& b) {
  const double x = relativeLuminance(a), y = relativeLuminance(b);
  return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

Color readableOn(const Color& color, const Color& ground, double ratio) {
  if (contrastRatio(color, ground) >= ratio) return color;
  // Towards the end on the colour's own side of the ground (white for a
  // colour lighter than it), where that end reaches the ratio: the way
  // there only grows the contrast. Else towards the other end (a mid grey
  // ground under a light ink takes black).
  const Color black{0, 0, 0, 1}, white{1, 1, 1, 1};
  const Color own = relativeLuminance(color) > relativeLuminance(ground) ? white : black;
  const Color other = own == white ? black : white;
  const Color ink = contrastRatio(own, ground) >= ratio ? own : other;
  // Each share as the screen shows it, in whole steps of a channel: a mix
  // that reads only before its rounding would fall short on the screen.
  auto mixed = [&](double t) {
    auto channel = [t](double from, double to) { return std::round((from + (to - from) * t) * 255) / 255; };
    return Color{channel(color.r, ink.r), channel(color.g, ink.g), channel(color.b, ink.b), 1};
  };
  // The contrast grows with the ink's share: halve the interval down to the
  // least share that reads.
  double low = 0, high = 1;
  for (int i = 0; i < 20; ++i) {
    const double mid = (low + high) / 2;
    (contrastRatio(mixed(mid), ground) >= ratio ? high : low) = mid;
  }
  return mixed(high);
}

}  // namespace ColorExtension

namespace RgbExtension {

Color toColor(const RGB& rgb) {
  return fromBytes(static_cast<std::uint64_t>(rgb.alpha()), static_cast<std::uint64_t>(rgb.red()),
                   static_cast<std::uint64_t>(rgb.green()), static_cast<std::uint64_t>(rgb.blue()));
}

}  // namespace RgbExtension

}  // namespace tavrix
