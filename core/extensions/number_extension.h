#pragma once

// Small operations on integers, reals, lists, sets and optional values.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tavrix {

namespace IntExtension {
// Byte count in decimal units with one decimal: 999 B, 1.5 KB, 1000.0 KB, 1.0 MB.
std::string formatBytes(std::int64_t bytes);
// Reads a byte size with a unit ("1.5 KB", "2 MiB", "10 bytes"); absent when the
// text holds no number followed by a known unit.
std::optional<std::int64_t> tryParseBytes(std::string_view text);
}  // namespace IntExtension

namespace DoubleExtension {
bool equals(double value, double other);
bool notEquals(double value, double other);
// A channel value (0..1) as a byte: times 255, rounded, low eight bits.
int toInt8(double value);
double toPrecision(double value, int decimals = 6);
double toPrecisionV1(double value, int decimals);
bool isInteger(double value);
double mapValue(double value, double inputMax, double outputMin, double outputMax);
// The nearest right angle (0, 90, 180 or 270) of an angle in degrees.
double straighten(double degrees);
// Truncated toward zero and clamped to the signed 64-bit range (NaN gives 0).
std::int64_t truncateToInt64(double value);
// Rounded to the nearest integer, halves away from zero, clamped (NaN gives 0).
std::int64_t roundToInt64(double value);
}  // namespace DoubleExtension

// The shortest text that reads back as the same real: whole values keep ".0"
// (0.0, 595.0); magnitudes below 1e-6 or from 1e21 on use an exponent (1e-7, 1e+21).
std::string formatDouble(double value);

// Page or sheet size in millimetres, each side rounded to a half: 210x297, 210.5x99.5.
std::string formatDimensions(double width, double height);

namespace ListExtension {

template <typename T>
std::optional<T> firstOrNull(const std::vector<T>& list) {
  if (list.empty()) return std::nullopt;
  return list.front();
}

template <typename T>
std::optional<T> lastOrNull(const std::vector<T>& list) {
  if (list.empty()) return std::nullopt;
  return list.back();
}

template <typename T>
bool notContains(const std::vector<T>& list, const T& element) {
  return std::find(list.begin(), list.end(), element) == list.end();
}

template <typename T>
bool containsAny(const std::vector<T>& list, const std::vector<T>& other) {
  return std::any_of(other.begin(), other.end(), [&list](const T& e) { return !notContains(list, e); });
}

template <typename T>
bool notContainsAny(const std::vector<T>& list, const std::vector<T>& other) {
  return !containsAny(list, other);
}

// Consecutive sublists of `size` elements, the last one shorter; empty for an
// empty list or a size below 1.
template <typename T>
std::vector<std::vector<T>> chunk(const std::vector<T>& list, std::int64_t size) {
  std::vector<std::vector<T>> chunks;
  if (size < 1) return chunks;
  const auto step = static_cast<std::size_t>(size);
  for (std::size_t i = 0; i < list.size(); i += step) {
    const std::size_t end = std::min(list.size(), i + step);
    chunks.emplace_back(list.begin() + static_cast<std::ptrdiff_t>(i), list.begin() + static_cast<std::ptrdiff_t>(end));
  }
  return chunks;
}

// Moves the element in front of the element at `target` (or to `target` when it
// moves backward; to the end when `target` is past the end), or inserts it at
// `target` when the list does not hold it. Throws std::out_of_range when a new
// element's target lies outside 0..length. Returns true.
template <typename T>
bool swapElement(std::vector<T>& list, const T& element, std::int64_t target) {
  const auto found = std::find(list.begin(), list.end(), element);
  const auto length = static_cast<std::int64_t>(list.size());
  if (found == list.end()) {
    if (target < 0 || target > length) throw std::out_of_range("swapElement: index out of range");
    list.insert(list.begin() + target, element);
    return true;
  }
  const auto index = static_cast<std::int64_t>(found - list.begin());
  if (index == target) return true;
  T moved = std::move(*found);
  list.erase(found);
  if (target < length) {
    const std::int64_t at = index < target ? target - 1 : target;
    list.insert(list.begin() + std::max<std::int64_t>(at, 0), std::move(moved));
  } else {
    list.push_back(std::move(moved));
  }
  return true;
}

}  // namespace ListExtension

namespace SetExtension {
template <typename T>
bool notContains(const std::set<T>& set, const T& element) {
  return set.find(element) == set.end();
}
}  // namespace SetExtension

namespace OptionalExtension {
template <typename T>
bool isNotPresent(const std::optional<T>& value) {
  return !value.has_value();
}
}  // namespace OptionalExtension

}  // namespace tavrix
