/*
 * Converts integers to decimal text and back for storages that keep only texts.
 */
#include "app/session/key_value_storage.h"

#include <charconv>
#include <limits>

#include "core/extensions/string_extension.h"

namespace tavrix {

std::string KeyValueStorage::formatInt(std::int64_t value) {
  // The longest value, -9223372036854775808, takes 20 characters, so the conversion always fits.
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::optional<std::int64_t> KeyValueStorage::parseInt(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  return parseIntStrict(*text, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
}

}  // namespace tavrix
