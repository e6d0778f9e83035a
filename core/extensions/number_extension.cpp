#include "core/extensions/number_extension.h"

#include "core/extensions/string_extension.h"
#include "core/text/reg_exp.h"
#include "core/text/text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace tavrix {

namespace {

std::string fixed(double value, int decimals) {
  std::array<char, 400> buffer{};
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed,
                                       decimals);
  return std::string(buffer.data(), ec == std::errc() ? end : buffer.data());
}

const text::RegExp& reDouble() {
  static const text::RegExp re("([+-]?\\d*\\.?\\d+(?:[eE][+-]?\\d+)?)");
  return re;
}

}  // namespace

namespace IntExtension {

std::string formatBytes(std::int64_t bytes) {
  if (bytes < 1000) return std::to_string(bytes) + " B";
  const double n = static_cast<double>(bytes);
  const int e = std::min(6, static_cast<int>(std::floor(std::log(n) / std::log(1000.0) + 1e-10)));
  return fixed(n / std::pow(1000.0, e), 1) + " " + "KMGTPE"[e - 1] + "B";
}

std::optional<std::int64_t> tryParseBytes(std::string_view input) {
  const std::string trimmed = text::trim(input);
  // The number needs a digit (an ASCII one, as the expression reads it): a
  // text without one, such as a setting never written, is answered without
  // the expression, which is compiled only for a text that may hold one.
  if (trimmed.find_first_of("0123456789") == std::string::npos) return std::nullopt;
  const auto match = reDouble().firstMatch(trimmed);
  if (!match) return std::nullopt;
  const std::string number = *match->group(1);
  const auto value = parseDoubleStrict(number);
  if (!value) return std::nullopt;
  const std::string unit = text::trim(StringExtension::afterFirst(input, number));
  if (unit.empty()) return std::nullopt;
  const std::string first = text::toUpper(StringExtension::getRange(unit, 0, 1));
  const std::size_t power = std::string_view("BKMGTPEZY").find(first);
  if (first.size() != 1 || power == std::string_view::npos) return std::nullopt;
  const double base = (unit.find_first_of("iI") != std::string::npos) ? 1024.0 : 1000.0;
  // A number too large for the range (also one that reads as infinity) gives
  // the largest integer of its sign.
  return DoubleExtension::truncateToInt64(*value * std::pow(base, static_cast<double>(power)));
}

}  // namespace IntExtension

namespace DoubleExtension {

bool equals(double value, double other) {
  if (std::isnan(value) && std::isnan(other)) return true;
  return std::fabs(value - other) < 1e-9;
}

bool notEquals(double value, double other) { return !equals(value, other); }

std::int64_t truncateToInt64(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
  if (value <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(value);
}

std::int64_t roundToInt64(double value) {
  return truncateToInt64(std::round(value));  // std::round takes halves away from zero
}

int toInt8(double value) { return static_cast<int>(roundToInt64(value * 255.0) & 0xFF); }

double toPrecision(double value, int decimals) { return toPrecisionV1(value, decimals); }

double toPrecisionV1(double value, int decimals) {
  double factor = 1.0;
  if (decimals >= 0) {
    for (int i = 0; i < decimals; ++i) factor *= 10.0;
  } else {
    factor = std::pow(10.0, decimals);
  }
  const double product = value * factor;
  if (!std::isfinite(value) || !std::isfinite(product)) return value;
  // A product beyond the 64-bit integer range cannot be rounded as an integer:
  // such values carry no fraction worth rounding and are returned unchanged.
  if (std::fabs(product) >= 9.2e18) return value;
  return static_cast<double>(roundToInt64(product)) / factor;
}

bool isInteger(double value) {
  if (!std::isfinite(value)) return false;
  return std::fmod(value, 1.0) == 0.0;
}

double mapValue(double value, double inputMax, double outputMin, double outputMax) {
  if (inputMax == 0) return outputMin;
  const double r = value / inputMax * (outputMax - outputMin) + outputMin;
  const double low = std::min(outputMin, outputMax);
  const double high = std::max(outputMin, outputMax);
  return std::clamp(r, low, high);
}

double straighten(double degrees) {
  double x = degrees;
  if (x < 0) x += 360.0;
  double m = std::fmod(x, 360.0);
  if (m < 0) m += 360.0;
  const double k = m > 0 ? std::round((m - 1.0) / 90.0) : 0.0;
  const double result = k * 90.0;
  return result == 360.0 ? 0.0 : result;
}

}  // namespace DoubleExtension

std::string formatDouble(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0) return std::signbit(value) ? "-0.0" : "0.0";
  // Shortest round-trip digits in scientific form: d[.ddd]e[+-]xx.
  std::array<char, 64> buffer{};
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::scientific);
  std::string_view s(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
  std::string sign;
  if (s.front() == '-') {
    sign = "-";
    s.remove_prefix(1);
  }
  const std::size_t e = s.find('e');
  std::string digits;
  for (char c : s.substr(0, e)) {
    if (c != '.') digits += c;
  }
  int exponent = 0;
  std::string_view exponentText = s.substr(e + 1);
  if (exponentText.front() == '+') exponentText.remove_prefix(1);
  std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

  const double magnitude = std::fabs(value);
  if (magnitude >= 1e-6 && magnitude < 1e21) {
    std::string out;
    if (exponent < 0) {
      out = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (static_cast<std::size_t>(exponent) + 1 >= digits.size()) {
      out = digits + std::string(static_cast<std::size_t>(exponent) + 1 - digits.size(), '0') + ".0";
    } else {
      out = digits.substr(0, static_cast<std::size_t>(exponent) + 1) + "." +
            digits.substr(static_cast<std::size_t>(exponent) + 1);
    }
    return sign + out;
  }
  std::string mantissa = digits.substr(0, 1);
  if (digits.size() > 1) mantissa += "." + digits.substr(1);
  return sign + mantissa + "e" + (exponent < 0 ? "-" : "+") + std::to_string(std::abs(exponent));
}

std::string formatDimensions(double width, double height) {
  // Rounded as a real, halves away from zero: a size beyond the 64-bit
  // integers keeps its magnitude instead of the largest integer's half.
  const auto side = [](double v) {
    if (!std::isfinite(v)) return std::string("0");
    const double half = std::round(v * 2.0) / 2.0;
    return fixed(half == 0 ? 0.0 : half, DoubleExtension::isInteger(half) ? 0 : 1);
  };
  return side(width) + "x" + side(height);
}

}  // namespace tavrix
