/*
 * Reads hexadecimal text into RGB colours, writes them back as text, and derives grey and
 * contrasting colours. Apart from alpha, the methods work on the clamped channels, so a stored 300
 * behaves as 255 throughout.
 */
#include "colours/models/rgb.h"

#include <array>
#include <charconv>
#include <cmath>

#include "core/values/errors.h"

namespace tavrix {

namespace {

int compare(std::int64_t a, std::int64_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

// Writes the low eight bits only, so the value must lie in 0..255, as the clamped channels do; 175
// gives "AF".
void appendHexByte(std::string& out, std::int64_t value) {
  constexpr char digits[] = "0123456789ABCDEF";
  out += digits[(value >> 4) & 0xF];
  out += digits[value & 0xF];
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

RGB RGB::fromHex(std::string_view text) {
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '#') digits.remove_prefix(1);
  std::array<int, 6> values{};
  if (digits.size() == 3) {
    // Doubling a digit fills both halves of its pair: "F80" becomes FF, 88, 00.
    for (std::size_t i = 0; i < 3; ++i) values[2 * i] = values[2 * i + 1] = hexDigit(digits[i]);
  } else if (digits.size() >= 6) {
    // Characters after the sixth are neither checked nor used.
    for (std::size_t i = 0; i < 6; ++i) values[i] = hexDigit(digits[i]);
  } else {
    // Lengths 0, 1, 2, 4 and 5 end in the same exception as a bad digit.
    values.fill(-1);
  }
  for (int v : values) {
    if (v < 0) throw FormatException("Not a hexadecimal colour: " + std::string(text));
  }
  return RGB(values[0] * 16 + values[1], values[2] * 16 + values[3], values[4] * 16 + values[5], 255);
}

bool RGB::isTransparent() const { return red() == 0 && green() == 0 && blue() == 0 && alpha_ == 0; }

std::string RGB::toHex() const {
  // Opaque black still gives "000000"; only alpha 0 together with black gives the word.
  if (isTransparent()) return "transparent";
  std::string out;
  appendHexByte(out, red());
  appendHexByte(out, green());
  appendHexByte(out, blue());
  return out;
}

std::string RGB::toValues() const {
  return std::to_string(red()) + ", " + std::to_string(green()) + ", " + std::to_string(blue());
}

std::string RGB::toString() const { return "RGB(" + toValues() + ")"; }

int RGB::compareTo(const RGB& other) const {
  for (const auto& [a, b] : {std::pair{red(), other.red()}, std::pair{green(), other.green()},
                             std::pair{blue(), other.blue()}, std::pair{alpha_, other.alpha_}}) {
    if (const int c = compare(a, b); c != 0) return c;
  }
  return 0;
}

RGB RGB::monochrome() const {
  const double sum = ((static_cast<double>(red()) * 0.299) + (static_cast<double>(green()) * 0.587)) +
                     (static_cast<double>(blue()) * 0.114);
  // Pure red sums to 76.245 and gives grey 76, for which mostContrastingBlackOrWhite picks white.
  const auto grey = static_cast<std::int64_t>(std::trunc(sum));
  return RGB(grey, grey, grey, alpha_);
}

RGB RGB::mostContrastingBlackOrWhite() const {
  return monochrome().red() < 161 ? RGB(255, 255, 255, 255) : RGB(0, 0, 0, 255);
}

RGB RGB::mostContrastingColor() const {
  // 127 turns to 255 and 128 to 0, so mid greys still get a distant colour.
  const auto flip = [](std::int64_t v) -> std::int64_t { return v < 128 ? 255 : 0; };
  return RGB(flip(red()), flip(green()), flip(blue()), 255);
}

}  // namespace tavrix
