/*
 * Tests texts and values before other code relies on them, and maps JSON Patch operations to their
 * names and back. The text tests look at the outer characters first and parse only when those fit.
 * The presence checks answer through futures that are already settled when returned.
 */
#include "core/json/value_checks.h"

#include "core/json/json_object_v2.h"
#include "core/json/json_text.h"
#include "core/json/presence_checks.h"
#include "core/text/text.h"
#include "core/values/errors.h"

namespace tavrix {

bool looksLikeJsonObject(std::string_view text) {
  // The size is tested first because front() and back() are undefined on an empty view.
  return text.size() >= 2 && text.front() == '{' && text.back() == '}';
}

bool looksLikeJsonArray(std::string_view text) { return text.size() >= 2 && text.front() == '[' && text.back() == ']'; }

bool isJsonParsable(std::string_view text) { return isJsonText(text); }

bool looksLikeJson(std::string_view text) {
  // The bracket test spares a parse for most plain texts and rules out scalars: "12" is valid JSON
  // but fails here.
  return (looksLikeJsonObject(text) || looksLikeJsonArray(text)) && isJsonParsable(text);
}

bool looksLikeHexColor(std::string_view text) {
  if (text.size() != 4 && text.size() != 7) return false;
  if (text.front() != '#') return false;
  for (char c : text.substr(1)) {
    const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!hex) return false;
  }
  return true;
}

bool BoolUtil::parse(const Value& value) {
  if (value.isNull()) return false;
  // Going through the text form lets the integer 1 count as true, like "1" or " Ja ".
  const std::string word = text::toLower(text::trim(value.toString()));
  for (std::string_view t : kTrueWords) {
    if (word == t) return true;
  }
  return false;
}

namespace {

engine::async::Future<Value> missing() {
  return engine::async::Future<Value>::error(std::runtime_error(""));
}

}  // namespace

engine::async::Future<Value> isNotNull(const Value& value) {
  if (value.isNull()) return missing();
  return engine::async::Future<Value>::value(value);
}

engine::async::Future<Value> isNotNullOrEmpty(const Value& value) {
  // Values of other kinds, such as 0 or false, count as present.
  bool empty = value.isNull();
  if (value.isList()) empty = value.asList()->empty();
  if (value.isMap()) empty = value.asMap()->empty();
  if (value.isJsonObject()) empty = value.asJsonObject()->isEmpty();  // a wrapper is itself a map
  if (value.isString()) empty = value.asString().empty();
  if (empty) return missing();
  return engine::async::Future<Value>::value(value);
}

namespace {
// Indexed by the enum's numeric value, so the order must match the declaration of JsonOperands.
constexpr std::array<std::string_view, 3> kOperandNames{"add", "remove", "replace"};
}

std::string_view jsonOperandName(JsonOperands op) { return kOperandNames[static_cast<std::size_t>(op)]; }

std::string toString(JsonOperands op) { return "JsonOperands." + std::string(jsonOperandName(op)); }

JsonOperands jsonOperandByName(std::string_view name) {
  for (std::size_t i = 0; i < kOperandNames.size(); ++i) {
    // The comparison is exact: "Add" is not found.
    if (kOperandNames[i] == name) return static_cast<JsonOperands>(i);
  }
  throw ArgumentError("No enum value with that name: " + std::string(name));
}

}  // namespace tavrix
