/*
 * Reads JSON text through the nlohmann parser's events, either into a tree or on to a JsonEvents,
 * and in both cases counts the open containers and refuses text nested deeper than kMaxJsonDepth.
 * Events and trees convert both ways: JsonTreeReader builds a tree from events as they come, and
 * replayJson tells a finished tree as events. The writing half appends strings and whole trees to
 * an output string, escaped once or, for JSON carried inside a JSON string, twice in a single
 * pass. The writers copy long plain runs at once and stop only at bytes that need an escape or a
 * UTF-8 check.
 */
#include "engine/rpc/json_reading.h"

#include <nlohmann/json.hpp>

#include "engine/rpc/json_token_reading.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <utility>

namespace engine::rpc {

namespace {

// The one wording of this refusal: refuseNestedTooDeep throws it and isNestedTooDeep recognises it
// by its text, so both must take it from here.
const std::string& nestedTooDeepText() {
  static const std::string text = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
  return text;
}

}  // namespace

// Byte position 0 keeps the library from adding "at byte N" to the message, and what() ends with
// exactly this text, which isNestedTooDeep relies on.
void refuseNestedTooDeep() { throw nlohmann::json::parse_error::create(101, 0, nestedTooDeepText(), nullptr); }

namespace {

[[noreturn]] void refuseDepth() { refuseNestedTooDeep(); }

// The parser's own tree builder, with the depth counted on the way in.
template <class Json>
class BoundedTreeBuilder {
 public:
  using string_t = typename Json::string_t;

  BoundedTreeBuilder(Json& result, bool allowExceptions)
      : tree_(result, allowExceptions), allowExceptions_(allowExceptions) {}

  bool null() { return tree_.null(); }
  bool boolean(bool value) { return tree_.boolean(value); }
  bool number_integer(typename Json::number_integer_t value) { return tree_.number_integer(value); }
  bool number_unsigned(typename Json::number_unsigned_t value) { return tree_.number_unsigned(value); }
  bool number_float(typename Json::number_float_t value, const string_t& text) {
    return tree_.number_float(value, text);
  }
  bool string(string_t& value) { return tree_.string(value); }
  bool binary(typename Json::binary_t& value) { return tree_.binary(value); }
  bool key(string_t& value) { return tree_.key(value); }
  // The depth is checked before the tree opens the container. A false from enter() stops the
  // parser, and parseJson then answers with a discarded value.
  bool start_object(std::size_t size) { return enter() && tree_.start_object(size); }
  // Counting down on the way out makes depth_ the number of open containers, not of those seen:
  // "[[],[]]" reaches 2, never 3.
  bool end_object() {
    --depth_;
    return tree_.end_object();
  }
  bool start_array(std::size_t size) { return enter() && tree_.start_array(size); }
  bool end_array() {
    --depth_;
    return tree_.end_array();
  }
  template <class Exception>
  bool parse_error(std::size_t position, const std::string& token, const Exception& error) {
    return tree_.parse_error(position, token, error);
  }

 private:
  // A container at level kMaxJsonDepth is still taken; the next one inside it is refused, by an
  // exception or by false, as the caller of parseJson chose.
  bool enter() {
    if (++depth_ <= kMaxJsonDepth) return true;
    if (allowExceptions_) refuseDepth();
    return false;
  }

  nlohmann::detail::json_sax_dom_parser<Json> tree_;
  bool allowExceptions_;
  int depth_ = 0;
};

// The parser's events handed to a JsonEvents, with the depth counted.
class EventForwarder {
 public:
  using Json = nlohmann::json;
  // The depth starts at levels, so containers already open around this text count too: with levels
  // 2, the text itself may nest only kMaxJsonDepth - 2 deep.
  EventForwarder(JsonEvents& events, int levels) : events_(events), depth_(levels) {}

  bool null() {
    events_.null();
    return true;
  }
  bool boolean(bool value) {
    events_.boolean(value);
    return true;
  }
  bool number_integer(Json::number_integer_t value) {
    events_.integer(value);
    return true;
  }
  // The parser reports every whole number without a minus sign as unsigned. Those that fit go on
  // as integer, so 5 arrives as integer(5), and only 9223372036854775808 and above reach
  // bigUnsigned.
  bool number_unsigned(Json::number_unsigned_t value) {
    if (value <= static_cast<Json::number_unsigned_t>(INT64_MAX)) {
      events_.integer(static_cast<std::int64_t>(value));
    } else {
      events_.bigUnsigned(value);
    }
    return true;
  }
  bool number_float(Json::number_float_t value, const std::string&) {
    events_.real(value);
    return true;
  }
  bool string(std::string& value) {
    events_.string(value);
    return true;
  }
  bool binary(Json::binary_t&) { return false; }  // JSON text holds none
  bool key(std::string& value) {
    events_.key(value);
    return true;
  }
  // The refusal comes before startObject is told, so the events never see the container that is
  // too deep, though they have seen those around it.
  bool start_object(std::size_t) {
    if (++depth_ > kMaxJsonDepth) refuseDepth();
    events_.startObject();
    return true;
  }
  bool end_object() {
    --depth_;
    events_.endObject();
    return true;
  }
  bool start_array(std::size_t) {
    if (++depth_ > kMaxJsonDepth) refuseDepth();
    events_.startArray();
    return true;
  }
  bool end_array() {
    --depth_;
    events_.endArray();
    return true;
  }
  // Thrown with the library's own exception type, so that callers can tell a parse error from a
  // number out of range.
  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& error) {
    throw error;
  }

 private:
  JsonEvents& events_;
  int depth_;
};

// Tells a tree as the reading of its text would, with the same split between integer and
// bigUnsigned. It calls itself once for each level of nesting and does not count the depth.
void replay(const nlohmann::ordered_json& json, JsonEvents& events) {
  using T = nlohmann::ordered_json::value_t;
  switch (json.type()) {
    case T::null:
    // A discarded value, like a binary one below, has no event of its own and is told as null, so
    // that the reader still gets one value in its place.
    case T::discarded: events.null(); return;
    case T::boolean: events.boolean(json.get<bool>()); return;
    case T::number_integer: events.integer(json.get<std::int64_t>()); return;
    case T::number_unsigned: {
      const auto value = json.get<std::uint64_t>();
      if (value <= static_cast<std::uint64_t>(INT64_MAX)) {
        events.integer(static_cast<std::int64_t>(value));
      } else {
        events.bigUnsigned(value);
      }
      return;
    }
    case T::number_float: events.real(json.get<double>()); return;
    case T::string: {
      // A copy, because the events take a string they may move from, while the tree is const and
      // must stay whole. The keys below are copied for the same reason.
      std::string text = json.get_ref<const std::string&>();
      events.string(text);
      return;
    }
    case T::binary: events.null(); return;
    case T::array:
      events.startArray();
      for (const auto& element : json) replay(element, events);
      events.endArray();
      return;
    case T::object:
      events.startObject();
      for (auto it = json.begin(); it != json.end(); ++it) {
        std::string key = it.key();
        events.key(key);
        replay(it.value(), events);
      }
      events.endObject();
      return;
  }
}

}  // namespace

// For string and key, text must point to a string. The reader may move from it, so telling the
// same event a second time may give an emptied text.
void JsonEvent::to(JsonEvents& reader) const {
  switch (kind) {
    case Kind::null: return reader.null();
    case Kind::boolean: return reader.boolean(flag);
    case Kind::integer: return reader.integer(integer);
    case Kind::bigUnsigned: return reader.bigUnsigned(bigUnsigned);
    case Kind::real: return reader.real(real);
    case Kind::string: return reader.string(*text);
    case Kind::key: return reader.key(*text);
    case Kind::startObject: return reader.startObject();
    case Kind::endObject: return reader.endObject();
    case Kind::startArray: return reader.startArray();
    case Kind::endArray: return reader.endArray();
  }
}

// Takes over one whole value that begins with first. A scalar is complete at once and goes
// straight to passed(); a container leaves one level open, to be followed until it closes. With a
// null reader the value is dropped. The pointer is kept, so the reader must outlive the value.
void EventReader::pass(JsonEvents* to, const JsonEvent& first) {
  if (to) first.to(*to);
  if (!first.opens()) return passed(to);
  passTo_ = to;
  passLevels_ = 1;
}

// The builder holds a reference to tree and pointers into it. So tree is declared first, and a
// State is replaced as a whole, never moved or copied.
struct JsonTreeReader::State {
  nlohmann::ordered_json tree;
  nlohmann::detail::json_sax_dom_parser<nlohmann::ordered_json> builder{tree, true};
  int depth = 0;
  bool complete = false;
};

JsonTreeReader::JsonTreeReader() : state_(std::make_unique<State>()) {}
JsonTreeReader::~JsonTreeReader() = default;

bool JsonTreeReader::complete() const { return state_->complete; }

// The old builder still refers to the tree that was moved out, so a fresh State takes its place,
// which also resets depth and complete for the next value. Before complete() is true, the tree
// holds only what has come so far.
nlohmann::ordered_json JsonTreeReader::take() {
  nlohmann::ordered_json tree = std::move(state_->tree);
  state_ = std::make_unique<State>();
  return tree;
}

// A scalar ends the document only outside every container: a lone 7 completes it, while in "[7]"
// the closing bracket does.
void JsonTreeReader::scalarDone() {
  if (state_->depth == 0) state_->complete = true;
}

void JsonTreeReader::null() {
  state_->builder.null();
  scalarDone();
}
void JsonTreeReader::boolean(bool value) {
  state_->builder.boolean(value);
  scalarDone();
}
void JsonTreeReader::integer(std::int64_t value) {
  state_->builder.number_integer(value);
  scalarDone();
}
void JsonTreeReader::bigUnsigned(std::uint64_t value) {
  state_->builder.number_unsigned(value);
  scalarDone();
}
void JsonTreeReader::real(double value) {
  // The library's event also carries the number's source text, which its tree builder does not
  // use.
  static const std::string kNoText;
  state_->builder.number_float(value, kNoText);
  scalarDone();
}
void JsonTreeReader::string(std::string& text) {
  state_->builder.string(text);
  scalarDone();
}
void JsonTreeReader::key(std::string& key) { state_->builder.key(key); }
void JsonTreeReader::startObject() {
  ++state_->depth;
  // The largest size_t is the library's mark for a size not known beforehand; any other value
  // would be checked against the container's maximum size.
  state_->builder.start_object(static_cast<std::size_t>(-1));
}
void JsonTreeReader::endObject() {
  state_->builder.end_object();
  if (--state_->depth == 0) state_->complete = true;
}
void JsonTreeReader::startArray() {
  ++state_->depth;
  state_->builder.start_array(static_cast<std::size_t>(-1));
}
void JsonTreeReader::endArray() {
  state_->builder.end_array();
  if (--state_->depth == 0) state_->complete = true;
}

// The parser's result needs no look, since the forwarder throws on an error. Events told before
// the error stay told, so a reader must cope with a value that breaks off. Anything but white
// space after the value is an error too.
void readJsonTokens(std::string_view text, JsonEvents& events, int levels) {
  EventForwarder forwarder(events, levels);
  nlohmann::json::sax_parse(text.data(), text.data() + text.size(), &forwarder);
}

void replayJson(const nlohmann::ordered_json& tree, JsonEvents& events) { replay(tree, events); }

// Bad or too deeply nested text throws when allowExceptions is set; otherwise the answer is a
// discarded value, which the caller must test for with is_discarded(). A half-built tree is never
// returned.
template <class Json>
Json parseJson(std::string_view text, bool allowExceptions) {
  Json result;
  BoundedTreeBuilder<Json> builder(result, allowExceptions);
  if (!Json::sax_parse(text.begin(), text.end(), &builder)) return Json(Json::value_t::discarded);
  return result;
}

namespace {

// Where the run of bytes that a JSON string takes as they are ends: the
// first quote, backslash or control character from `from` on, or (with
// stopBeyondAscii) the first byte beyond ASCII; the text's size when there is
// none. Eight bytes are looked at a time: a word that holds such a byte (or
// seems to, through a borrow from the byte beside it) is looked at byte by
// byte.
template <bool stopBeyondAscii>
std::size_t plainRunEnd(std::string_view text, std::size_t from) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
  // Takes an unsigned char because plain char may be signed, and bytes from 0x80 up would then
  // count as below 0x20.
  auto special = [](unsigned char c) { return c < 0x20 || c == '"' || c == '\\' || (stopBeyondAscii && c >= 0x80); };
  std::size_t i = from;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    // Copied because the text may start at any address. Byte order does not matter: the word only
    // tells whether some byte is flagged, and the bytes are then checked in text order.
    std::memcpy(&word, text.data() + i, sizeof word);
    const std::uint64_t quotes = word ^ (kOnes * '"');
    const std::uint64_t backslashes = word ^ (kOnes * '\\');
    // Each term sets a byte's high bit on a match. Line feed: 0x0A - 0x20 gives 0xEA, and with
    // ~0x0A = 0xF5 leaves 0xE0, flagged; 'A': 0x41 - 0x20 gives 0x21, and with 0xBE leaves 0x20,
    // not flagged. The XOR turns a quote or backslash into 0, and 0 - 1 sets the high bit. A
    // borrow can add a flag but never hide one.
    std::uint64_t flagged = ((word - kOnes * 0x20) & ~word) | ((quotes - kOnes) & ~quotes) |
                            ((backslashes - kOnes) & ~backslashes);
    if (stopBeyondAscii) flagged |= word;
    if ((flagged & kHighs) == 0) continue;
    for (std::size_t j = i; j < i + 8; ++j) {
      if (special(static_cast<unsigned char>(text[j]))) return j;
    }
  }
  // The last bytes, fewer than eight, which a whole word would read past.
  for (; i < text.size(); ++i) {
    if (special(static_cast<unsigned char>(text[i]))) return i;
  }
  return text.size();
}

// Appends the escaped form of one quote, backslash or control character.
void appendEscape(std::string& out, unsigned char c) {
  static constexpr char kHex[] = "0123456789abcdef";
  switch (c) {
    case '"': out += "\\\""; break;
    case '\\': out += "\\\\"; break;
    case '\b': out += "\\b"; break;
    case '\f': out += "\\f"; break;
    case '\n': out += "\\n"; break;
    case '\r': out += "\\r"; break;
    case '\t': out += "\\t"; break;
    default: {
      const char escape[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
      out.append(escape, sizeof escape);
    }
  }
}

}  // namespace

// Appends text as a quoted JSON string. text must not be a view into out, whose buffer may move as
// it grows.
void appendJsonString(std::string& out, std::string_view text) {
  const std::size_t start = out.size();
  out.reserve(start + text.size() + 2);
  out += '"';
  std::size_t plain = 0;  // the start of the characters not yet appended
  while (true) {
    const std::size_t end = plainRunEnd<true>(text, plain);
    out.append(text, plain, end - plain);
    if (end == text.size()) break;
    const auto c = static_cast<unsigned char>(text[end]);
    if (c >= 0x80) {
      // Text beyond ASCII goes to the library, which checks its UTF-8.
      out.resize(start);
      // The library writes the whole text anew, so what was appended so far, opening quote
      // included, has just been cut off. Its dump() throws on ill-formed UTF-8, and out then ends
      // where it did before the call.
      out += nlohmann::json(std::string(text)).dump();
      return;
    }
    appendEscape(out, c);
    plain = end + 1;
  }
  out += '"';
}

namespace {

// Appends text escaped as the body of a JSON string, without quotes; the
// bytes beyond ASCII as they are.
void appendEscapedBody(std::string& out, std::string_view text) {
  std::size_t plain = 0;
  while (true) {
    const std::size_t end = plainRunEnd<false>(text, plain);
    out.append(text, plain, end - plain);
    if (end == text.size()) return;
    appendEscape(out, static_cast<unsigned char>(text[end]));
    plain = end + 1;
  }
}

}  // namespace

// Unlike appendJsonString, this neither checks UTF-8 nor falls back to the library: bytes from
// 0x80 up are copied as they come, so the output is only as well-formed as the text.
void appendJsonEscaped(std::string& out, std::string_view text) {
  out.reserve(out.size() + text.size() + 2);
  out += '"';
  appendEscapedBody(out, text);
  out += '"';
}

namespace {

// The escape of a quote, backslash or control character, escaped once more.
void appendEscapeTwice(std::string& out, unsigned char c) {
  static constexpr char kHex[] = "0123456789abcdef";
  // The first escape's own backslash, escaped; the cases add the rest. A line feed is \n once
  // escaped and \\n here; a quote goes from \" to \\\".
  out += R"(\\)";
  switch (c) {
    case '"': out += R"(\")"; break;
    case '\\': out += R"(\\)"; break;
    case '\b': out += 'b'; break;
    case '\f': out += 'f'; break;
    case '\n': out += 'n'; break;
    case '\r': out += 'r'; break;
    case '\t': out += 't'; break;
    default: {
      const char escape[] = {'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
      out.append(escape, sizeof escape);
    }
  }
}

// A text of the tree as the tree writes it, quotes included, escaped once
// more. Text beyond ASCII is written by the library, which checks its UTF-8.
void appendTextTwice(std::string& out, std::string_view text) {
  // Remembered for the way back when a byte beyond ASCII turns up. Both ways give the same form:
  // a"b is "a\"b" in the tree's text and \"a\\\"b\" here.
  const std::size_t start = out.size();
  out += R"(\")";
  std::size_t plain = 0;
  while (true) {
    const std::size_t end = plainRunEnd<true>(text, plain);
    out.append(text, plain, end - plain);
    if (end == text.size()) break;
    const auto c = static_cast<unsigned char>(text[end]);
    if (c >= 0x80) {
      out.resize(start);
      // dump() makes the first escape and adds the quotes; appendEscapedBody makes the second and
      // so escapes those quotes too.
      appendEscapedBody(out, nlohmann::ordered_json(std::string(text)).dump());
      return;
    }
    appendEscapeTwice(out, c);
    plain = end + 1;
  }
  out += R"(\")";
}

template <class Number>
void appendNumber(std::string& out, Number number) {
  // The longest 64-bit whole number, -9223372036854775808, takes 20 characters, so to_chars cannot
  // run out of room and its error code is not looked at.
  char digits[24];
  const auto written = std::to_chars(std::begin(digits), std::end(digits), number);
  out.append(digits, written.ptr);
}

// Gives what escaping value.dump() would give, without building that text first. Brackets, commas,
// colons, digits and the words true, false and null need no escape, so only keys and strings are
// treated twice.
void appendTreeTwice(std::string& out, const nlohmann::ordered_json& value) {
  using Type = nlohmann::ordered_json::value_t;
  switch (value.type()) {
    case Type::object: {
      out += '{';
      bool first = true;
      for (const auto& [key, member] : value.get_ref<const nlohmann::ordered_json::object_t&>()) {
        if (!first) out += ',';
        first = false;
        appendTextTwice(out, key);
        out += ':';
        appendTreeTwice(out, member);
      }
      out += '}';
      return;
    }
    case Type::array: {
      out += '[';
      bool first = true;
      for (const auto& item : value.get_ref<const nlohmann::ordered_json::array_t&>()) {
        if (!first) out += ',';
        first = false;
        appendTreeTwice(out, item);
      }
      out += ']';
      return;
    }
    case Type::string:
      appendTextTwice(out, *value.get_ptr<const nlohmann::ordered_json::string_t*>());
      return;
    case Type::number_integer:
      appendNumber(out, *value.get_ptr<const nlohmann::ordered_json::number_integer_t*>());
      return;
    case Type::number_unsigned:
      appendNumber(out, *value.get_ptr<const nlohmann::ordered_json::number_unsigned_t*>());
      return;
    case Type::boolean:
      out += *value.get_ptr<const nlohmann::ordered_json::boolean_t*>() ? "true" : "false";
      return;
    case Type::null:
      out += "null";
      return;
    default:
      // Fractions, and what no message holds, as the library writes them.
      appendEscapedBody(out, value.dump());
      return;
  }
}

}  // namespace

// The tree {"a":1} is appended as "{\"a\":1}": a JSON string whose content is itself JSON text.
void appendJsonTextAsString(std::string& out, const nlohmann::ordered_json& value) {
  out += '"';
  appendTreeTwice(out, value);
  out += '"';
}

bool isNestedTooDeep(const std::exception& error) {
  const std::string_view what = error.what();
  // Compared at the end because the library puts its own prefix before the text. The type is
  // checked as well, so that another exception with the same ending does not pass.
  return what.ends_with(nestedTooDeepText()) && dynamic_cast<const nlohmann::json::parse_error*>(&error) != nullptr;
}

// The template's body is in this unit alone, so other units can link only against these two tree
// types; a further one needs its own line here.
template nlohmann::json parseJson<nlohmann::json>(std::string_view, bool);
template nlohmann::ordered_json parseJson<nlohmann::ordered_json>(std::string_view, bool);

}  // namespace engine::rpc
