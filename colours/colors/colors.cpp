/*
 * Converts colours between hex texts, RGB, HSL and CMYK. shortHex first reduces a text to an
 * upper-case key of at most six characters, or to the word "transparent"; HEX2RGB then reads six
 * hex digits directly and any other key pair by pair, with 0 for a pair that does not read.
 * lighten and darken pass through HSL and back, changing the lightness alone. The colours built
 * here carry 255 as their last value.
 */
#include "colours/colors/colors.h"

#include "core/extensions/string_extension.h"
#include "core/text/text.h"
#include "engine/log/logger.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace tavrix {

namespace {

// A pair of hexadecimal digits, white space around it and a plus ignored; 0
// when it does not read as a channel (a minus, a prefix, stray text).
std::int64_t readHexPair(std::string_view pair) {
  std::string digits = text::trim(pair);
  if (digits.find_first_of("xX") != std::string::npos) return 0;
  // The prefix goes behind a sign: "+F" becomes "+0xF", while "-1" becomes "-0x1", which the range
  // 0 to 255 turns away.
  digits.insert(!digits.empty() && (digits.front() == '+' || digits.front() == '-') ? 1 : 0, "0x");
  return parseIntStrict(digits, 0, 255).value_or(0);
}

// Characters [start, start + 2) of the key, cut short where the key ends.
std::string pairAt(std::string_view key, std::int64_t start) {
  if (start >= static_cast<std::int64_t>(text::length(key))) return {};
  return StringExtension::getRange(key, start, start + 2);
}

// Scales n to 0..1. A hue wraps round instead of being clamped: -30 becomes 330 / 360, about
// 0.917.
double bound01(double n, double max) {
  if (max != 360) n = std::clamp(n, 0.0, max);
  // Without this a full 100 % would leave fmod as 0.
  if (std::fabs(n - max) < 0.000001) return 1;
  double m = std::fmod(n, max);
  if (m < 0) m += max;
  return m / max;
}

// One channel along the hue circle: it climbs from p to q in the first sixth, stays at q up to a
// half, falls back to p by two thirds and stays there. A single wrap of t is enough, as callers
// shift a hue of 0..1 by a third at most.
double hueToChannel(double p, double q, double t) {
  if (t < 0) t += 1;
  if (t > 1) t -= 1;
  if (t < 1.0 / 6) return ((q - p) * 6) * t + p;
  if (t < 1.0 / 2) return q;
  if (t < 2.0 / 3) return ((q - p) * (2.0 / 3 - t)) * 6 + p;
  return p;
}

RGB withLightness(const RGB& rgb, double delta) {
  const HSL hsl = RGB2HSL(rgb);
  const double lightness = std::min(std::max(hsl.lightness() + delta, 0.0), 1.0);
  return HSL2RGB(HSL(hsl.hue(), hsl.saturation(), lightness, 255));
}

void logInvalidHex(std::string_view given) {
  static const engine::log::Logger& logger = engine::log::Logger::get("Colors");
  if (logger.isLoggable(engine::log::Level::INFO)) logger.info("colors Invalid hex color " + std::string(given));
}

}  // namespace

std::string shortHex(std::string_view input) {
  const bool ascii = std::all_of(input.begin(), input.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (!ascii) {
    if (text::toLower(input) == "transparent") return "transparent";
    return StringExtension::slice(StringExtension::afterFirst(text::toUpper(input), "#"), -6);
  }
  // Plain ASCII, the form of every hex text: case mapping and counting by
  // bytes give what the full mapping and UTF-16 counting give.
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  if (input.size() == 11 && std::equal(input.begin(), input.end(), "transparent",
                                       [&](char a, char b) { return lower(a) == b; })) {
    return "transparent";
  }
  const std::size_t hash = input.find('#');
  // Only the last six characters after the first # count, so "#ff7a31c4" gives "7A31C4"; a shorter
  // text stays short.
  std::string_view rest = hash == std::string_view::npos ? input : input.substr(hash + 1);
  if (rest.size() > 6) rest.remove_prefix(rest.size() - 6);
  std::string key(rest);
  for (char& c : key) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return key;
}

RGB HEX2RGB(std::string_view input) {
  if (input == "null") return RGB::black();
  // Six hexadecimal digits, the key of every book colour, read directly.
  auto sixDigits = [](std::string_view t) {
    return t.size() == 6 && std::all_of(t.begin(), t.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
  };
  const std::string key = sixDigits(input) ? std::string(input) : shortHex(input);
  if (sixDigits(key)) {
    auto pair = [&](std::size_t at) {
      // Relies on sixDigits having passed. Setting bit 0x20 folds the case, so "C4" and "c4" both
      // give 12 * 16 + 4 = 196.
      auto digit = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
      return static_cast<std::int64_t>(digit(key[at]) * 16 + digit(key[at + 1]));
    };
    return RGB(pair(0), pair(2), pair(4), 255);
  }
  if (text::length(key) != 6) logInvalidHex(input);
  // A short key is not widened: "ABC" splits into "AB", "C" and an empty pair, giving 171, 12 and
  // 0.
  return RGB(readHexPair(pairAt(key, 0)), readHexPair(pairAt(key, 2)), readHexPair(pairAt(key, 4)), 255);
}

HSL RGB2HSL(const RGB& rgb) {
  const double r = static_cast<double>(rgb.red()) / 255;
  const double g = static_cast<double>(rgb.green()) / 255;
  const double b = static_cast<double>(rgb.blue()) / 255;
  const double max = std::max({r, g, b});
  const double min = std::min({r, g, b});
  const double lightness = (max + min) / 2;
  double hue = 0;
  double saturation = 0;
  // A grey has no spread between its channels; it keeps hue and saturation 0, and the divisions by
  // d are skipped.
  if (max != min) {
    const double d = max - min;
    saturation = lightness > 0.5 ? d / ((2 - max) - min) : d / (max + min);
    if (max == r) {
      // Adding 6 keeps the hue from going negative: for (255, 0, 51) it is -0.2 + 6 = 5.8 sixths,
      // or 348 degrees.
      hue = (g - b) / d + (g < b ? 6 : 0);
    } else if (max == g) {
      hue = (b - r) / d + 2;
    } else {
      hue = (r - g) / d + 4;
    }
    hue /= 6;
  }
  return HSL(hue * 360, saturation, lightness, 255);
}

RGB HSL2RGB(const HSL& hsl) {
  const double h = bound01(hsl.hue(), 360);
  const double s = bound01(hsl.saturation() * 100, 100);
  const double l = bound01(hsl.lightness() * 100, 100);
  double red = l;
  double green = l;
  double blue = l;
  if (s != 0) {
    const double q = l < 0.5 ? (s + 1) * l : (l + s) - s * l;
    const double p = l * 2 - q;
    red = hueToChannel(p, q, h + 1.0 / 3);
    green = hueToChannel(p, q, h);
    blue = hueToChannel(p, q, h - 1.0 / 3);
  }
  const auto channel = [](double v) { return static_cast<std::int64_t>(std::round(v * 255)); };
  return RGB(channel(red), channel(green), channel(blue), 255);
}

// The amount counts in 255ths of the lightness range: 51 adds 0.2, and the sum stops at 1.
RGB lighten(const RGB& rgb, std::int64_t amount) { return withLightness(rgb, static_cast<double>(amount) / 255); }

RGB darken(const RGB& rgb, std::int64_t amount) { return withLightness(rgb, -static_cast<double>(amount) / 255); }

CMYK RGB2CMYKv2(const RGB& rgb) {
  // Black is answered first because its k of 1 would make the divisor 1 - k zero.
  if (rgb.red() == 0 && rgb.green() == 0 && rgb.blue() == 0) {
    return CMYK(ColorNumber::integer(0), ColorNumber::integer(0), ColorNumber::integer(0), ColorNumber::integer(1),
                255);
  }
  const double c0 = 1 - static_cast<double>(rgb.red()) / 255;
  const double m0 = 1 - static_cast<double>(rgb.green()) / 255;
  const double y0 = 1 - static_cast<double>(rgb.blue()) / 255;
  // The share common to all three inks moves into k: (51, 102, 204) starts as 0.8, 0.6, 0.2, so k
  // is 0.2 and the rest become 0.75, 0.5 and 0.
  const double k = std::min(c0, std::min(m0, y0));
  return CMYK(toFixed((c0 - k) / (1 - k)), toFixed((m0 - k) / (1 - k)), toFixed((y0 - k) / (1 - k)), toFixed(k), 255);
}

// Rounds to four decimals, halves away from zero, and returns a number, not a text.
double toFixed(double value) { return std::round(value * 10000) / 10000; }

}  // namespace tavrix
