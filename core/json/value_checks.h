#pragma once

// Tests of what a text or value looks like before it is parsed or used, the
// lenient boolean reader and the JSON Patch operations. The asynchronous
// presence checks are in presence_checks.h.

#include <array>
#include <string>
#include <string_view>

#include "core/values/value.h"

namespace tavrix {

// Begins with "{" and ends with "}" (no trimming).
bool looksLikeJsonObject(std::string_view text);
// Begins with "[" and ends with "]".
bool looksLikeJsonArray(std::string_view text);
// The text decodes as JSON (any value, scalars included).
bool isJsonParsable(std::string_view text);
// An object or array text that decodes.
bool looksLikeJson(std::string_view text);
// "#" followed by exactly 3 or 6 hexadecimal digits of either case.
bool looksLikeHexColor(std::string_view text);

namespace BoolUtil {
// The words read as true, in order.
inline constexpr std::array<std::string_view, 8> kTrueWords{"true", "1", "x", "ja", "j", "yes", "y", "waar"};
// True when the value's text form, trimmed, is one of the true words in any case.
bool parse(const Value& value);
}  // namespace BoolUtil

// The operations of a JSON Patch change, found by the change's "op".
enum class JsonOperands : std::uint8_t { add, remove, replace };

std::string_view jsonOperandName(JsonOperands op);
// "JsonOperands." followed by the name.
std::string toString(JsonOperands op);
// Throws ArgumentError for a name that is no member ("move", "copy", "test").
JsonOperands jsonOperandByName(std::string_view name);

}  // namespace tavrix
