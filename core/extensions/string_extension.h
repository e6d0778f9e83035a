#pragma once

// Small text operations shared by the whole system. Texts are UTF-8; lengths
// and positions count UTF-16 code units; case mapping is the full Unicode one.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrix {

namespace StringExtension {

// Comparison.
bool equals(std::string_view text, std::optional<std::string_view> other);
bool notEquals(std::string_view text, std::optional<std::string_view> other);
bool equalsIgnoreCase(std::string_view text, std::string_view other);
bool notEqualsIgnoreCase(std::string_view text, std::string_view other);
int compareToIgnoreCase(std::string_view text, std::string_view other);
bool equalsAny(std::string_view text, const std::vector<std::string>& others);
bool notEqualsAny(std::string_view text, const std::vector<std::string>& others);
bool isUpperCase(std::string_view text);

// Searching.
bool notContains(std::string_view text, std::string_view pattern);
bool containsAny(std::string_view text, const std::vector<std::string>& patterns);
bool notContainsAny(std::string_view text, const std::vector<std::string>& patterns);
bool containsIgnoreCase(std::string_view text, std::string_view pattern);
bool endsWithIgnoreCase(std::string_view text, std::string_view ending);
bool startsWithAny(std::string_view text, const std::vector<std::string>& prefixes);
std::int64_t count(std::string_view text, std::string_view pattern);

// Cutting; a pattern that does not occur leaves the text unchanged.
std::string beforeFirst(std::string_view text, std::string_view pattern);
std::string afterFirst(std::string_view text, std::string_view pattern);
std::string beforeLast(std::string_view text, std::string_view pattern);
std::string afterLast(std::string_view text, std::string_view pattern);
std::string between(std::string_view text, std::string_view startMarker, std::string_view endMarker);
std::string afterFirstAndIncluding(std::string_view text, std::string_view pattern);
// Code units [start, end); end is clamped to the length. Throws std::out_of_range
// for a start outside the text or after the end.
std::string getRange(std::string_view text, std::int64_t start, std::optional<std::int64_t> end = std::nullopt);
// ECMAScript String.prototype.slice; never fails.
std::string slice(std::string_view text, std::int64_t start, std::optional<std::int64_t> end = std::nullopt);

// Cleaning.
std::string trimMid(std::string_view text);
std::string trimAll(std::string_view text);
bool isBlank(std::string_view text);
bool isNotBlank(std::string_view text);
std::string removeAll(std::string_view text, std::string_view pattern);
std::string resolveSoftHyphen(std::string_view text);
std::string xmlEscape(std::string_view text);
std::string toSafeFilename(std::string_view text);
std::string suffix(std::string_view text, std::string_view ending);

// Case and identifiers.
std::string capitalizeFirst(std::string_view text);
std::string camelCaseToSnakeCase(std::string_view text);
std::string camelCaseToDashCase(std::string_view text);

// Numbers.
bool isInteger(std::string_view text);
std::int64_t toInt(std::string_view text);
double toDouble(std::string_view text, double defaultValue = 0.0);

// Order-sensitive hash of the UTF-16 code units, below 2^29; stable within one run only.
std::int64_t fastHash(std::string_view text);

}  // namespace StringExtension

std::string stringSlice(std::string_view text, std::int64_t start, std::optional<std::int64_t> end);

namespace StringListExtension {
bool containsIgnoreCase(const std::vector<std::string>& list, std::string_view text);
}  // namespace StringListExtension

// The platform's number syntaxes, used by the readers above: an integer with
// optional surrounding white space, sign, and decimal digits or hexadecimal
// digits after 0x; a real with optional surrounding white space, sign, digits,
// fraction and exponent, or NaN or Infinity. Absent when the text does not read.
std::optional<std::int64_t> parseIntStrict(std::string_view text);
std::optional<double> parseDoubleStrict(std::string_view text);

// The one way from typed or stored text to a number: read as above and kept
// only within [minimum, maximum] (a real also only when finite). Text that
// is no number and a number outside the range are both absent; nothing
// throws, wraps or saturates, so a caller keeps its current value instead.
std::optional<std::int64_t> parseIntStrict(std::string_view text, std::int64_t minimum, std::int64_t maximum);
std::optional<double> parseDoubleStrict(std::string_view text, double minimum, double maximum);
// As parseIntStrict with a range, for a number typed or stored in decimal
// digits only: "0x10" is no number here.
std::optional<std::int64_t> parseDecimalIntStrict(std::string_view text, std::int64_t minimum, std::int64_t maximum);

}  // namespace tavrix
