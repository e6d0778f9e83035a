/*
 * Converts metadata values to the text a row stores and back, with a type name kept beside the
 * text. On the way out, safeType picks the name and stringify the text. On the way back,
 * unstringify chooses its parser by that name, so the forms written by one must stay readable by
 * the other. Values that JSON has no form for go through jsonify, which safeTypes applies to a
 * whole map. The class holds no state, so one shared instance serves all callers.
 */
#include "core/json/type_helper.h"

#include <array>
#include <charconv>
#include <cstdint>

#include "core/extensions/string_extension.h"
#include "core/json/json_blob.h"
#include "core/json/json_object_v2.h"
#include "core/json/json_text.h"
#include "core/json/value_checks.h"
#include "core/text/text.h"
#include "core/types/not_implemented_exception.h"
#include "core/values/errors.h"
#include "core/values/serializable_model.h"

namespace tavrix {
namespace {

constexpr std::string_view kBytesPrefix = "decode('";
constexpr std::string_view kBytesSuffix = "', 'base64')";
constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Takes three bytes at a time as one 24-bit number and writes it as four 6-bit digits. One or two
// bytes left over are padded with "=" to a full group of four: the single byte 77 gives digits 19
// and 16, so "TQ==".
std::string base64Encode(const std::vector<std::uint8_t>& bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  // The test adds to i rather than subtracting from size(), which is unsigned and would wrap for
  // fewer than two bytes.
  for (; i + 2 < bytes.size(); i += 3) {
    const std::uint32_t n = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    out += kBase64Alphabet[n >> 18];
    out += kBase64Alphabet[(n >> 12) & 63];
    out += kBase64Alphabet[(n >> 6) & 63];
    out += kBase64Alphabet[n & 63];
  }
  if (i + 1 == bytes.size()) {
    const std::uint32_t n = bytes[i] << 16;
    out += kBase64Alphabet[n >> 18];
    out += kBase64Alphabet[(n >> 12) & 63];
    out += "==";
  } else if (i + 2 == bytes.size()) {
    const std::uint32_t n = (bytes[i] << 16) | (bytes[i + 1] << 8);
    out += kBase64Alphabet[n >> 18];
    out += kBase64Alphabet[(n >> 12) & 63];
    out += kBase64Alphabet[(n >> 6) & 63];
    out += '=';
  }
  return out;
}

int base64Digit(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+' || c == '-') return 62;
  if (c == '/' || c == '_') return 63;
  return -1;
}

// Standard or URL-safe alphabet; padding may be left out but must be right
// when present. Throws FormatException for anything else.
std::vector<std::uint8_t> base64Decode(std::string_view text) {
  std::size_t end = text.size();
  std::size_t padding = 0;
  // At most two "=" are taken off; a third stays in the text and fails below as an invalid
  // character.
  while (end > 0 && text[end - 1] == '=' && padding < 2) {
    --end;
    ++padding;
  }
  // A lone last digit carries 6 bits, too few for a byte, so a remainder of 1 is refused. With
  // padding, digits and "=" must together fill groups of four: "TQ==" and "TQ" pass, "TQ=" does
  // not.
  const std::size_t rest = end % 4;
  if (rest == 1 || (padding > 0 && (end + padding) % 4 != 0)) throw FormatException("Invalid base64 length");
  std::vector<std::uint8_t> out;
  out.reserve(end / 4 * 3 + 2);
  std::uint32_t acc = 0;
  int bits = 0;
  for (std::size_t i = 0; i < end; ++i) {
    const int d = base64Digit(text[i]);
    if (d < 0) throw FormatException("Invalid base64 character (at character " + std::to_string(i + 1) + ")");
    // Old bits shift out at the top without harm: acc is unsigned, and at most 12 of its low bits
    // are still needed. Bits left over after the last whole byte are dropped unchecked.
    acc = (acc << 6) | static_cast<std::uint32_t>(d);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xff));
    }
  }
  return out;
}

std::string wholeNumberText(std::int64_t v) {
  char buf[24];
  // The longest 64-bit number takes 20 characters with its sign, so the buffer suffices. to_chars
  // writes no terminator, hence the string is built from the range.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, end);
}

// A null byte pointer is written like an empty array, as the frame with nothing between its first
// quotes.
std::string bytesText(const ByteData& bytes) {
  static const std::vector<std::uint8_t> none;
  return std::string(kBytesPrefix) + base64Encode(bytes.bytes ? *bytes.bytes : none) + std::string(kBytesSuffix);
}

// Clamps to the range of Duration on both sides before building one, so a stored number that is
// too large gives the longest duration instead of an overflow.
Value durationFromMilliseconds(std::int64_t ms) {
  constexpr std::int64_t kLimit = Duration::kMaxMilliseconds;
  if (ms > kLimit) ms = kLimit;
  if (ms < -kLimit) ms = -kLimit;
  return Value(Duration::fromMilliseconds(ms));
}

bool oneOf(std::string_view name, std::initializer_list<std::string_view> names) {
  for (std::string_view n : names) {
    if (name == n) return true;
  }
  return false;
}

}  // namespace

// The text has to be one that unstringify accepts under the name safeType gives. Durations are
// therefore written as whole milliseconds (1.5 seconds gives "1500") and bytes in their decode
// frame. Numbers, booleans and plain texts take the default branch.
std::optional<std::string> TypeHelper::stringify(const Value& value) const {
  switch (value.kind()) {
    case Value::Kind::null: return std::nullopt;
    case Value::Kind::dateTime: return value.asDateTime().toIso8601String();
    case Value::Kind::model: return jsonEncode(Value(value.asModel()->toJson()));
    case Value::Kind::jsonBlob: return jsonEncode(Value(value.asJsonBlob()->data()));
    // The fields of a wrapper may hold dates, durations or bytes, so they are converted before the
    // encoder sees them.
    case Value::Kind::jsonObject: return jsonEncode(Value(safeTypes(value.asJsonObject()->toMap())));
    case Value::Kind::biggerInt: return wholeNumberText(value.asBiggerInt().value);
    case Value::Kind::duration: return wholeNumberText(value.asDuration().inMilliseconds());
    case Value::Kind::uuid: return value.asUuid().uuid;
    case Value::Kind::bytes: return bytesText(value.asBytes());
    case Value::Kind::list:
    case Value::Kind::map: return jsonEncode(value);
    default: return value.toString();
  }
}

// Works on the outermost value only: a list or plain map comes back as it is, with its elements
// unconverted.
Value TypeHelper::jsonify(const Value& value) const {
  switch (value.kind()) {
    case Value::Kind::dateTime: return Value(value.asDateTime().toIso8601String());
    case Value::Kind::model: return Value(value.asModel()->toJson());
    case Value::Kind::jsonBlob: return Value(value.asJsonBlob()->data());
    case Value::Kind::jsonObject: return Value(safeTypes(value.asJsonObject()->toMap()));
    case Value::Kind::biggerInt: return Value(value.asBiggerInt().value);
    case Value::Kind::duration: return Value(value.asDuration().inMilliseconds());
    case Value::Kind::uuid: return Value(value.asUuid().uuid);
    case Value::Kind::bytes: return Value(bytesText(value.asBytes()));
    default: return value;
  }
}

std::optional<std::string> TypeHelper::safeType(const Value& value) const {
  switch (value.kind()) {
    case Value::Kind::null: return std::nullopt;
    case Value::Kind::integer: return "int";
    case Value::Kind::real: return "double";
    case Value::Kind::boolean: return "bool";
    case Value::Kind::text: return "String";
    case Value::Kind::dateTime: return "DateTime";
    case Value::Kind::biggerInt: return "BiggerInt";
    case Value::Kind::jsonBlob: return "JsonBlob";
    case Value::Kind::jsonObject: return "JsonObject";
    case Value::Kind::uuid: return "UuidValue";
    case Value::Kind::duration: return "Duration";
    case Value::Kind::bytes: return "ByteData";
    case Value::Kind::list:
      // Lists of these four element types have names of their own. Any other list leaves both
      // switches and is judged by its JSON text below.
      switch (value.asList()->elementType) {
        case ElementType::integer: return "List<int>";
        case ElementType::real: return "List<double>";
        case ElementType::boolean: return "List<bool>";
        case ElementType::text: return "List<String>";
        default: break;
      }
      break;
    default: break;
  }
  // Maps, records and the remaining lists end up here. Whatever encodes to an object or array text
  // is named "JsonObject".
  if (looksLikeJson(jsonEncode(value))) return "JsonObject";
  throw NotImplementedException("TypeHelper.safeType(" + value.toString() + ")");
}

// Changes the caller's map and returns the very reference it was given, so a result got from a
// temporary must be used within the same expression. Run it once per map: after the first pass the
// metadata rows are maps, no longer records, and a second pass would drop them.
const ValueMapPtr& TypeHelper::safeTypes(const ValueMapPtr& map) const {
  for (auto& entry : *map) entry.second = jsonify(entry.second);
  // The rows are still records here, since jsonify leaves lists alone.
  if (Value* metadata = map->find("metadata"); metadata != nullptr && metadata->isList()) {
    auto rows = ValueList::make();
    for (const Value& row : *metadata->asList()) {
      if (row.isModel()) rows->items.emplace_back(row.asModel()->toJson());
    }
    *metadata = Value(std::move(rows));
  }
  return map;
}

Value TypeHelper::unstringify(const std::optional<std::string>& typeName,
                              const std::optional<std::string>& text) const {
  // Without a type name the text is taken literally, and a missing text is null.
  if (!typeName) return text ? Value(*text) : Value();
  const std::string& type = *typeName;
  // A missing text reads as false here, whereas the other scalar types give null for it.
  if (oneOf(type, {"Boolean", "boolean", "bool"})) return Value(BoolUtil::parse(Value(text.value_or(""))));
  if (oneOf(type, {"Integer", "integer", "int"})) {
    if (!text) return Value();
    auto i = parseIntStrict(*text);
    return i ? Value(*i) : Value();
  }
  if (oneOf(type, {"Double", "double"})) {
    if (!text) return Value();
    auto d = parseDoubleStrict(*text);
    return d ? Value(*d) : Value();
  }
  if (oneOf(type, {"String", "string"})) return text ? Value(*text) : Value();
  if (oneOf(type, {"DateTime", "datetime"})) {
    if (!text) return Value();
    auto d = DateTime::tryParse(*text);
    return d ? Value(*d) : Value();
  }
  if (type == "JsonBlob") return text ? Value(JsonBlob::fromString(*text)) : Value();
  if (type == "JsonObject") return text ? Value(JsonObjectV2::fromJsonString(*text)) : Value();
  if (type == "BiggerInt") {
    if (!text) return Value();
    // Two stored forms are accepted: bare digits, or a JSON object that BiggerInt reads itself.
    // Digits that parseIntStrict rejects give 0.
    if (StringExtension::isInteger(*text)) return Value(BiggerInt{parseIntStrict(*text).value_or(0)});
    return Value(BiggerInt::fromJson(Value(jsonDecode(*text).asMap())));
  }
  if (type == "ByteData") {
    if (!text) return Value();
    const std::string_view t = *text;
    // The length test keeps prefix (8 characters) and suffix (12) from sharing a quote, which
    // would make the length subtraction below wrap. "decode('TQ==', 'base64')" has 24 characters,
    // so 4 are decoded, starting at position 8.
    if (t.size() < kBytesPrefix.size() + kBytesSuffix.size() || !t.starts_with(kBytesPrefix) ||
        !t.ends_with(kBytesSuffix)) {
      throw FormatException("ByteData text without its decode('...', 'base64') frame: " + *text);
    }
    return Value(ByteData::of(base64Decode(t.substr(kBytesPrefix.size(), t.size() - kBytesPrefix.size() - kBytesSuffix.size()))));
  }
  if (type == "Duration") {
    if (!text) return Value();
    // Unreadable text gives a zero duration, missing text null.
    return durationFromMilliseconds(parseIntStrict(*text).value_or(0));
  }
  if (type == "UuidValue") return text ? Value(UuidValue{text::toLower(*text)}) : Value();
  if (type == "List<JsonObject>") {
    // A missing text counts as an empty array, so the result is a list and not null; elements that
    // are no objects are skipped.
    auto source = JsonObjectV2::fromJsonString(text.value_or("[]"))->toIterable();
    auto out = ValueList::make({}, ElementType::jsonObject);
    for (const Value& e : *source) {
      if (e.isJsonObject()) out->items.push_back(e);
    }
    return Value(std::move(out));
  }
  if (type == "List<String>" || type == "List<int>") {
    const Value decoded = jsonDecode(text.value_or("[]"));
    const bool strings = type == "List<String>";
    auto out = ValueList::make({}, strings ? ElementType::text : ElementType::integer);
    for (const Value& e : *decoded.asList()) {
      // Elements of the wrong kind are left out rather than converted: [1, "a", 2] read as
      // "List<int>" gives 1 and 2.
      if (strings ? e.isString() : e.isInt()) out->items.push_back(e);
    }
    return Value(std::move(out));
  }
  // Must follow the named list types above, which this prefix would also match and return without
  // their element type.
  if (type.starts_with("List<") || type.find("Map<") != std::string::npos) {
    return text ? jsonDecode(*text) : Value();
  }
  throw NotImplementedException(type + ", " + text.value_or("null"));
}

// The static is built on the first call, which C++ makes thread-safe, and lives until the program
// ends.
const ClientTypeHelper& ClientTypeHelper::instance() {
  static const ClientTypeHelper helper;
  return helper;
}

}  // namespace tavrix
