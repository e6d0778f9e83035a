#pragma once

// Reading and writing JSON text (RFC 8259) as Values.

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "core/values/value.h"

namespace tavrix {

// Decodes JSON text: objects become new plain maps, arrays new untyped lists,
// numbers without fraction or exponent that fit 64 bits integers, all other
// numbers reals. Throws FormatException for text that is no JSON or that
// nests arrays and objects deeper than engine::rpc::kMaxJsonDepth.
Value jsonDecode(std::string_view text);

// The same reading, for text from the service: a failure of the parser goes
// through as it is (nlohmann::json::parse_error, also for text nested too
// deep; out_of_range for a number beyond the range of a double), as the
// readers of engine/rpc/json_reading.h give it.
Value readJsonText(std::string_view text);

// Whether jsonDecode reads the text (one JSON value of any kind, scalars included).
bool isJsonText(std::string_view text);

// Turns a value that JSON cannot hold into one that it can; giving back a value
// equal to the argument means "cannot".
using JsonToEncodable = std::function<Value(const Value&)>;

// Writes JSON text: compact when indent is 0, else one entry or element a line,
// indented by `indent` blanks per level, "key": value, and {} and [] for empty
// containers. Maps, lists, texts, numbers, booleans and null are written
// directly, and so is a wrapper that holds a map. Every other value goes
// through `toEncodable` when one is given; without one, blobs, BiggerInts,
// wrappers and records are written through their own toJson. A value that
// stays unwritable throws JsonUnsupportedObjectError; so do NaN, the
// infinities and lists and maps nested deeper than the readers allow.
std::string jsonEncode(const Value& value, int indent = 0, const JsonToEncodable& toEncodable = nullptr);

// The same conversions between Values and the JSON trees that the
// remote-procedure runtime hands over: decoding as jsonDecode does, encoding
// as jsonEncode does (without indentation).
Value fromOrderedJson(const nlohmann::ordered_json& json);
nlohmann::ordered_json toOrderedJson(const Value& value, const JsonToEncodable& toEncodable = nullptr);

}  // namespace tavrix
