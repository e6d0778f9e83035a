/*
 * Converts between Value trees and JSON, either as text or as an nlohmann ordered tree. For
 * writing, jsonEncode runs a Writer and toOrderedJson runs toTree; both follow the same rules and
 * turn to convertForJson for values without a JSON form. For reading, jsonDecode fills a
 * ValueReader from the text and reports bad input as FormatException, while fromOrderedJson walks
 * a finished tree. Nesting depth is passed down through the recursion on both sides and held to
 * one limit.
 */
#include "core/json/json_text.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/extensions/number_extension.h"
#include "core/json/json_blob.h"
#include "core/json/json_object_v2.h"
#include "core/json/value_reader.h"
#include "core/text/text.h"
#include "core/values/errors.h"
#include "core/values/serializable_model.h"
#include "engine/rpc/json_reading.h"

namespace tavrix {
namespace {

// Lists and maps nest this deep in text read and written, and no deeper.
constexpr int kMaxDepth = engine::rpc::kMaxJsonDepth;

// Used on the reading side. As a FormatException, too much depth counts as bad text, so isJsonText
// gives false for it.
FormatException tooDeep() {
  return FormatException("JSON nested deeper than " + std::to_string(kMaxDepth) + " levels");
}

// Used on the writing side. A value that contains itself is not looked for; it is stopped when its
// depth reaches the limit.
[[noreturn]] void tooDeeplyNested() { throw JsonUnsupportedObjectError("Cyclic or too deeply nested value"); }

[[noreturn]] void unsupported(const Value& v) {
  throw JsonUnsupportedObjectError("Converting object to an encodable object failed: Instance of '" + v.typeName() +
                                   "'");
}

// A value that JSON cannot hold, converted by toEncodable or, without one, by
// its own toJson. Throws when there is no conversion.
Value convertForJson(const Value& v, const JsonToEncodable& toEncodable) {
  // With a toEncodable the conversions below are not tried. Getting an equal value back means that
  // it declined.
  if (toEncodable) {
    Value converted = toEncodable(v);
    if (converted == v) unsupported(v);
    return converted;
  }
  switch (v.kind()) {
    case Value::Kind::jsonBlob: return Value(v.asJsonBlob()->data());
    case Value::Kind::biggerInt: return Value(v.asBiggerInt().toJson());
    case Value::Kind::model: return Value(v.asModel()->toJson());
    // Both callers handle map wrappers before this point, so this one holds a list or a scalar,
    // which is written bare: a wrapper around 5 gives 5.
    case Value::Kind::jsonObject: return v.asJsonObject()->data();
    default: unsupported(v);
  }
}

bool isValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t len = 0;
    char32_t cp = 0;
    // The top bits of the first byte give the length of the sequence. A stray continuation byte
    // such as 0x80 matches none of the patterns and is rejected.
    if ((c & 0xE0) == 0xC0) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    // Must come before the loop, which would otherwise read past the end of a cut-off sequence.
    if (i + len > s.size()) return false;
    for (std::size_t k = 1; k < len; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Well-formed bits can still encode a forbidden code point. C0 80 gives 0 in two bytes, which
    // is overlong, and ED A0 80 gives 0xD800, a surrogate.
    const bool overlong = (len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

class Writer {
 public:
  Writer(int indent, const JsonToEncodable& toEncodable) : indent_(indent), toEncodable_(toEncodable) {}

  // depth: the number of lists and maps around v.
  void write(const Value& v, int depth, bool mayConvert = true) {
    switch (v.kind()) {
      case Value::Kind::null: out += "null"; return;
      case Value::Kind::boolean: out += v.asBool() ? "true" : "false"; return;
      case Value::Kind::integer: out += v.toString(); return;
      case Value::Kind::real:
        if (!std::isfinite(v.asDouble())) unsupported(v);
        out += formatDouble(v.asDouble());
        return;
      case Value::Kind::text: writeString(v.asString()); return;
      case Value::Kind::list: writeList(*v.asList(), depth); return;
      case Value::Kind::map: writeMap(*v.asMap(), depth); return;
      case Value::Kind::jsonObject:
        // Written at the same depth as a plain map and without asking toEncodable, so a wrapper
        // adds no level of its own.
        if (v.asJsonObject()->isMapWrapper()) {
          writeMap(*v.asJsonObject()->data().asMap(), depth);
          return;
        }
        break;
      default: break;
    }
    // A value gets one conversion; if the result has no JSON form either, this throws instead of
    // converting in circles. Elements inside a converted list or map start afresh, so a model may
    // contain further models.
    if (!mayConvert) unsupported(v);
    write(convertForJson(v, toEncodable_), depth, false);
  }

  std::string out;

 private:
  int indent_;
  const JsonToEncodable& toEncodable_;

  void newline(int depth) {
    // An indent of 0 or less gives compact text. With indent 2, an entry of the outermost map is
    // at depth 1 and gets 2 spaces, and its closing brace at depth 0 gets none.
    if (indent_ <= 0) return;
    out += '\n';
    out.append(static_cast<std::size_t>(depth * indent_), ' ');
  }

  void writeString(std::string_view s) {
    if (!isValidUtf8(s)) {
      // Ill-formed bytes become U+FFFD, so that the text reads back.
      const std::string repaired = text::toUtf8(text::toUtf16(s));
      writeString(repaired);
      return;
    }
    engine::rpc::appendJsonEscaped(out, s);
  }

  void writeMap(const ValueMap& m, int depth) {
    // The outermost map has depth 0, so exactly kMaxDepth levels pass. The test comes before the
    // empty case, so an empty map one level too deep throws as well.
    if (depth >= kMaxDepth) tooDeeplyNested();
    if (m.empty()) {
      out += "{}";
      return;
    }
    out += '{';
    bool first = true;
    for (const auto& [k, e] : m) {
      if (!first) out += ',';
      first = false;
      newline(depth + 1);
      writeString(k);
      out += indent_ > 0 ? ": " : ":";
      write(e, depth + 1);
    }
    newline(depth);
    out += '}';
  }

  void writeList(const ValueList& l, int depth) {
    if (depth >= kMaxDepth) tooDeeplyNested();
    if (l.empty()) {
      out += "[]";
      return;
    }
    out += '[';
    bool first = true;
    for (const Value& e : l) {
      if (!first) out += ',';
      first = false;
      newline(depth + 1);
      write(e, depth + 1);
    }
    newline(depth);
    out += ']';
  }
};

// depth: the number of lists and maps around v.
nlohmann::ordered_json toTree(const Value& v, const JsonToEncodable& toEncodable, int depth, bool mayConvert) {
  // The same cases as Writer::write, but building a tree, so a change to the rules in one belongs
  // in the other too.
  switch (v.kind()) {
    case Value::Kind::null: return nullptr;
    case Value::Kind::boolean: return v.asBool();
    case Value::Kind::integer: return v.asInt();
    case Value::Kind::real:
      if (!std::isfinite(v.asDouble())) unsupported(v);
      return v.asDouble();
    case Value::Kind::text:
      if (!isValidUtf8(v.asString())) return text::toUtf8(text::toUtf16(v.asString()));
      return v.asString();
    case Value::Kind::list: {
      if (depth >= kMaxDepth) tooDeeplyNested();
      auto out = nlohmann::ordered_json::array();
      for (const Value& e : *v.asList()) out.push_back(toTree(e, toEncodable, depth + 1, true));
      return out;
    }
    case Value::Kind::map:
    case Value::Kind::jsonObject:
      if (v.isMap() || v.asJsonObject()->isMapWrapper()) {
        if (depth >= kMaxDepth) tooDeeplyNested();
        const ValueMap& m = v.isMap() ? *v.asMap() : *v.asJsonObject()->data().asMap();
        auto out = nlohmann::ordered_json::object();
        for (const auto& [k, e] : m) out[k] = toTree(e, toEncodable, depth + 1, true);
        return out;
      }
      break;
    default: break;
  }
  if (!mayConvert) unsupported(v);
  return toTree(convertForJson(v, toEncodable), toEncodable, depth, false);
}

}  // namespace

namespace {

// depth: the number of arrays and objects around json.
Value fromTree(const nlohmann::ordered_json& json, int depth) {
  using T = nlohmann::ordered_json::value_t;
  switch (json.type()) {
    case T::null:
    case T::discarded: return Value();
    case T::boolean: return Value(json.get<bool>());
    case T::number_integer: return Value(json.get<std::int64_t>());
    case T::number_unsigned: {
      const auto u = json.get<std::uint64_t>();
      // nlohmann reads non-negative integers as unsigned. 9223372036854775807 still fits and stays
      // an integer; 9223372036854775808 becomes a real, which may lose digits for larger numbers.
      if (u > static_cast<std::uint64_t>(INT64_MAX)) return Value(static_cast<double>(u));
      return Value(static_cast<std::int64_t>(u));
    }
    case T::number_float: return Value(json.get<double>());
    case T::string: return Value(json.get_ref<const std::string&>());
    case T::array: {
      if (depth >= kMaxDepth) throw tooDeep();
      auto list = ValueList::make();
      list->items.reserve(json.size());
      for (const auto& e : json) list->items.push_back(fromTree(e, depth + 1));
      return Value(std::move(list));
    }
    case T::object: {
      if (depth >= kMaxDepth) throw tooDeep();
      // A JSON object holds every key once: no search for duplicates.
      auto map = std::make_shared<ValueMap>();
      map->reserve(json.size());
      for (auto it = json.begin(); it != json.end(); ++it) {
        map->appendDistinct(it.key(), fromTree(it.value(), depth + 1));
      }
      return Value(std::move(map));
    }
    case T::binary: break;
  }
  throw FormatException("Binary data has no JSON value");
}

}  // namespace

Value fromOrderedJson(const nlohmann::ordered_json& json) { return fromTree(json, 0); }

nlohmann::ordered_json toOrderedJson(const Value& value, const JsonToEncodable& toEncodable) {
  return toTree(value, toEncodable, 0, true);
}

Value readJsonText(std::string_view text) {
  ValueReader reader;
  engine::rpc::readJson(text, reader);
  return reader.take();
}

Value jsonDecode(std::string_view text) {
  try {
    return readJsonText(text);
  } catch (const nlohmann::json::exception& e) {
    // Tested first, because the depth error is also an nlohmann exception and would otherwise be
    // reported with the library's own message.
    if (engine::rpc::isNestedTooDeep(e)) throw tooDeep();
    throw FormatException(e.what());
  }
}

// Decodes the whole text and drops the result, so a caller that needs the value as well saves a
// pass by calling jsonDecode directly.
bool isJsonText(std::string_view text) {
  try {
    jsonDecode(text);
    return true;
  } catch (const FormatException&) {
    return false;
  }
}

std::string jsonEncode(const Value& value, int indent, const JsonToEncodable& toEncodable) {
  Writer w(indent, toEncodable);
  w.write(value, 0);
  // out is a member and not a local variable, so without the move the whole text would be copied.
  return std::move(w.out);
}

}  // namespace tavrix
