#include "colours/models/rgb.h"

#include <array>
#include <charconv>
#include <cmath>

namespace tavrix {

namespace {

int compare(std::int64_t a, std::int64_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

void appendHexByte(std::string& out, std::int64_t value) {
  constexpr char digits[] = "0123456789ABCDEF";
  out += digits[(value >> 4) & 0xF];
  out += digits[value & 0xF];
}

}  // namespace

bool RGB::isTransparent() const { return red() == 0 && green() == 0 && blue() == 0 && alpha_ == 0; }

std::string RGB::toHex() const {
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
  const auto grey = static_cast<std::int64_t>(std::trunc(sum));
  return RGB(grey, grey, grey, alpha_);
}

RGB RGB::mostContrastingBlackOrWhite() const {
  return monochrome().red() < 161 ? RGB(255, 255, 255, 255) : RGB(0, 0, 0, 255);
}

RGB RGB::mostContrastingColor() const {
  const auto flip = [](std::int64_t v) -> std::int64_t { return v < 128 ? 255 : 0; };
  return RGB(flip(red()), flip(green()), flip(blue()), 255);
}

}  // namespace tavrix
