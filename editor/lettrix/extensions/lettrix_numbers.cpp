/*
 * Writes reals as text through appendReal, which the other writers call. The variants for the PDF
 * tree test the value first and throw where appendReal would write "NaN" or "Infinity".
 */
#include "editor/lettrix/extensions/lettrix_numbers.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "core/extensions/number_extension.h"

namespace tavrix::lettrix {

void appendReal(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    return;
  }
  if (value == 0) value = 0;  // no "-0.0"
  // Fixed notation takes 309 digits for the largest doubles and over 320 characters for the
  // smallest, so the conversion cannot run out of room.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  const std::size_t n = static_cast<std::size_t>(result.ptr - buffer);
  out.append(buffer, n);
  // to_chars writes 595.0 as "595"; a text with a point, such as "0.5", stays as it is.
  if (std::memchr(buffer, '.', n) == nullptr) out += ".0";
}

PdflibNumberError::PdflibNumberError(std::string_view what)
    : RangeError("the PDF token tree cannot hold the number of " + std::string(what) + ": it is no real") {}

void appendPdflibReal(std::string& out, double value, std::string_view what) {
  // Testing before appending leaves out unchanged when this throws.
  if (!std::isfinite(value)) throw PdflibNumberError(what);
  appendReal(out, value);
}

std::string pdflibRealText(double value, std::string_view what) {
  std::string out;
  appendPdflibReal(out, value, what);
  return out;
}

std::string realText(double value) {
  std::string out;
  appendReal(out, value);
  return out;
}

double tp(double value) { return DoubleExtension::toPrecision(value, 6); }

std::string roundedText(double value) { return realText(tp(value)); }

}  // namespace tavrix::lettrix
