#pragma once

// Where a JSON text goes wrong, for an editor that shows it: the line and
// column (from 1, counted in characters) of the place the reading stopped,
// and what was wrong there.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tavrix::material {

struct JsonTextError {
  std::size_t line = 1;
  std::size_t column = 1;
  // Characters before the place, from the start of the text.
  std::size_t offset = 0;
  std::string message{};
  bool operator==(const JsonTextError&) const = default;
};

// Nothing when the text is one JSON value (nested no deeper than the
// readers allow); else where and why reading it fails.
std::optional<JsonTextError> findJsonError(std::string_view text);

}  // namespace tavrix::material
