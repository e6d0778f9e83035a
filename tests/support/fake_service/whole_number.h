#pragma once

// The service's one reader of a whole number in a request, a stored setting
// or a file: decimal digits with an optional leading minus, the whole text
// and nothing else, kept only within [minimum, maximum]. Anything else is
// absent, so that the caller answers or falls back instead of reading a
// wrapped, cut or partial number.

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tavrix::fake {

inline std::optional<std::int64_t> wholeNumber(std::string_view text, std::int64_t minimum, std::int64_t maximum) {
  const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
  if (digits.empty() || digits.front() < '0' || digits.front() > '9') return std::nullopt;
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < minimum || value > maximum) return std::nullopt;
  return value;
}

}  // namespace tavrix::fake
