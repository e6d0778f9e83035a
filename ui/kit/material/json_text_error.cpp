/*
 * Finds where and why a JSON text fails to parse, without building a document. A first pass runs
 * the parser with callbacks that only track depth and catch the first error. If the depth limit
 * stopped it, a second scan of the raw text finds the place, because the parser gives no position
 * when a callback ends the reading. The byte found is then turned into a line, column and offset
 * counted in characters.
 */
#include "ui/kit/material/json_text_error.h"

#include <nlohmann/json.hpp>

#include "engine/rpc/json_reading.h"

namespace tavrix::material {

namespace {

// Reads without building anything; keeps the place and reason of the first
// failure.
struct ErrorFinder {
  // Set only by parse_error; stays empty when the depth limit ended the reading.
  std::optional<std::size_t> byte;
  std::string message;
  int depth = 0;
  bool tooDeep = false;

  bool null() { return true; }
  bool boolean(bool) { return true; }
  bool number_integer(nlohmann::json::number_integer_t) { return true; }
  bool number_unsigned(nlohmann::json::number_unsigned_t) { return true; }
  bool number_float(nlohmann::json::number_float_t, const std::string&) { return true; }
  bool string(std::string&) { return true; }
  bool binary(nlohmann::json::binary_t&) { return true; }
  bool start_object(std::size_t) { return enter(); }
  bool key(std::string&) { return true; }
  bool end_object() { return leave(); }
  bool start_array(std::size_t) { return enter(); }
  bool end_array() { return leave(); }
  // Returning false ends the parse, so the first error is the one kept.
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
    // The character at which reading stopped (position counts it).
    byte = position == 0 ? 0 : position - 1;
    // Drops the library's prefix up to the first ": ", since the place is reported separately; the
    // example below is cut to "syntax error ...". A message of another shape is kept whole.
    message = ex.what();
    // "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error ..."
    if (auto at = message.find(": "); at != std::string::npos && message.find("parse error") < at) {
      message = message.substr(at + 2);
    }
    return false;
  }

  // Called for objects and arrays alike, so mixed nesting counts towards one limit. Returning
  // false makes sax_parse stop and return false without calling parse_error.
  bool enter() {
    if (++depth <= engine::rpc::kMaxJsonDepth) return true;
    tooDeep = true;
    return false;
  }
  bool leave() {
    --depth;
    return true;
  }
};

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte letter such as
// C3 A9 counts once.
std::size_t characters(std::string_view s) {
  return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xc0) != 0x80; }));
}

// The byte at which the text opens one more array or object than the
// readers allow.
std::size_t tooDeepAt(std::string_view text) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Brackets inside strings do not nest, and an escaped quote does not end a string. This is
    // enough tracking because the parser has already accepted the text up to the place sought.
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') {
      if (++depth > engine::rpc::kMaxJsonDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return text.size();
}

}  // namespace

std::optional<JsonTextError> findJsonError(std::string_view text) {
  ErrorFinder finder;
  if (nlohmann::json::sax_parse(text.begin(), text.end(), &finder)) return std::nullopt;
  std::size_t byte = 0;
  if (finder.tooDeep) {
    byte = tooDeepAt(text);
    finder.message = "nested deeper than " + std::to_string(engine::rpc::kMaxJsonDepth) + " levels";
  } else {
    // Kept within the text, as an error at the end of input can be reported past the last byte.
    byte = std::min(finder.byte.value_or(text.size()), text.size());
  }
  JsonTextError error{.message = finder.message};
  const std::string_view before = text.substr(0, byte);
  const std::size_t lineStart = before.rfind('\n');
  // For "[1,\n x]" the parser stops at x, byte 5. One newline comes before it, so the line is 2;
  // one space follows that newline, so the column is 2; the offset is 5.
  error.line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
  const std::string_view lineBefore = lineStart == std::string_view::npos ? before : before.substr(lineStart + 1);
  error.column = 1 + characters(lineBefore);
  error.offset = characters(before);
  return error;
}

}  // namespace tavrix::material
