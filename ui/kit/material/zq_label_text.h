#pragma once

// How the desktop kit's value label reads its text: JSON, colour codes,
// tooltips worth showing, and the shortening of tile and table cells. Plain
// functions, without views.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "colours/models/color.h"
#include "core/types/view_type.h"
#include "core/values/value.h"

namespace tavrix::material::label_text {

// The longest text a tile or table cell shows whole; a longer one shows
// this many characters (UTF-16 units) and "...".
inline constexpr std::size_t kCellLength = 64;

// Starts with "{" and ends with "}", or starts with "[" and ends with "]",
// and is JSON.
bool looksLikeJson(std::string_view text);

// The colour a text names when it is "#" and six or three hexadecimal
// digits ("#F00" is "#FF0000"); nothing otherwise.
std::optional<Color> hexColor(std::string_view text);

// The text of a tile or table cell: JSON gets blanks after its colons and
// commas; otherwise, outside tables, "--" becomes a soft hyphen (unless the
// whole text is "--"); then a text of 65 characters or more is cut to 64 and
// "...".
std::string transformText(std::string_view text, ViewType viewType);

// The JSON text as a map: an array is wrapped as {"array": [...]}; text
// that does not decode, or not to an object, gives {"error": text}.
ValueMapPtr toJsonObject(std::string_view text);

// Whether a tooltip says something the label does not: not blank, not "--"
// or "--.", and not the label's text apart from letter case.
bool isTooltipWorthShowing(std::string_view tooltip, std::string_view label);

// The lines of a JSON tree, opened all the way: the key and the value of a
// scalar (a text as it stands, any other value in its JSON form), the key
// of a map or list with its entries one level deeper; list elements are
// keyed by their index in brackets.
struct JsonTreeLine {
  int depth = 0;
  std::string key{};
  std::string value{};
  bool scalar = false;
  bool operator==(const JsonTreeLine&) const = default;
};
std::vector<JsonTreeLine> jsonTreeLines(const ValueMap& map);

}  // namespace tavrix::material::label_text
