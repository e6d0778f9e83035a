/*
 * Wraps one decoded Value, normally a JSON map, and gives typed reading, path queries, changes and
 * JSON text on top of it. Text comes in through fromJsonString, which decodes it and lets deepWrap
 * turn nested maps into wrappers; toString writes it back through jsonEncode with encodeForWrapper
 * as converter. The wrapped map or list is shared, so a copy of a wrapper, or a wrapper made over
 * a plain map, changes the same data. The program-wide encoder list must be filled before wrappers
 * that need it are written.
 */
#include "core/json/json_object_v2.h"

#include <cmath>
#include <typeinfo>

#include "core/extensions/number_extension.h"
#include "core/json/json_text.h"
#include "core/text/text.h"
#include "engine/log/logger.h"

namespace tavrix {
namespace {

engine::log::Logger& jsonObjectV2Logger() {
  static engine::log::Logger& log = engine::log::Logger::get("JsonObjectV2");
  return log;
}

[[noreturn]] void incompatible() { throw ArgumentError("Incompatible data"); }

[[noreturn]] void notAMap(const Value& data) {
  throw TypeError("type '" + data.typeName() + "' is not a subtype of type 'Map<String, dynamic>'");
}

// The conversion of values that JSON cannot hold when a wrapper is written.
Value encodeForWrapper(const Value& v) {
  // jsonEncode writes map wrappers itself, so what it passes here is a wrapper around a list or a
  // scalar. A scalar becomes a text that holds its JSON: a wrapper around 5 is written as "5" in
  // quotes, not as a number.
  if (v.isJsonObject()) {
    const JsonObjectV2& w = *v.asJsonObject();
    if (w.data().isList()) return w.data();
    if (w.data().isMap()) return Value(w.toMap());
    return Value(jsonEncode(w.data()));
  }
  if (v.isDateTime()) return Value(v.asDateTime().toIso8601String());
  for (const auto& encoder : JsonObjectV2::stringEncoders()) {
    // An encoder declines by returning the value unchanged, and the first one that changes it
    // wins. If all decline, v goes back as it came, which jsonEncode takes as a refusal and
    // throws.
    Value converted = encoder(v);
    if (!(converted == v)) return converted;
  }
  return v;
}

bool startsWithQuote(std::string_view s) { return !s.empty() && s.front() == '"'; }
bool endsWithQuote(std::string_view s) { return !s.empty() && s.back() == '"'; }

// Splits at slashes, drops empty parts, then rejoins quoted keys. The path a/"b/c"/d splits into
// a, "b, c" and d; c" ends with a quote and is joined to "b, which gives a, "b/c" and d. The
// quotes stay on because queryValue joins the remaining segments into a path that is split again.
std::vector<std::string> pathSegments(std::string_view path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    if (slash > start) parts.emplace_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  std::vector<std::string> merged;
  for (std::string& seg : parts) {
    if (startsWithQuote(seg)) {
      merged.push_back(std::move(seg));
    } else if (!merged.empty() && endsWithQuote(seg)) {
      merged.back() += "/" + seg;
    } else if (!merged.empty() && startsWithQuote(merged.back()) && merged.back().size() > 1 &&
               !endsWithQuote(merged.back())) {
      merged.back() += "/" + seg;
    } else {
      merged.push_back(std::move(seg));
    }
  }
  return merged;
}

std::string withoutQuotes(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c != '"') out += c;
  }
  return out;
}

}  // namespace

JsonObjectV2::JsonObjectV2() : data_(std::make_shared<ValueMap>()) {}

JsonObjectV2::JsonObjectV2(Value value) {
  if (value.isJsonObject()) {
    data_ = Value(value.asJsonObject()->toMap());
  } else {
    data_ = std::move(value);
  }
}

// One list for all wrappers, created on first use. encodeForWrapper loops over it while calling
// the encoders, so an encoder must not add or remove entries during its call.
std::vector<std::function<Value(const Value&)>>& JsonObjectV2::stringEncoders() {
  static std::vector<std::function<Value(const Value&)>> encoders;
  return encoders;
}

// fromMapAs calls this before building the wrapper, because the constructor itself accepts lists
// and scalars.
void JsonObjectV2::requireMap(const Value& value) {
  if (!value.isMap() && !(value.isJsonObject() && value.asJsonObject()->isMapWrapper())) incompatible();
}

JsonObjectPtr JsonObjectV2::fromMap(const Value& value, bool deep) { return fromMapAs<JsonObjectV2>(value, deep); }

JsonObjectPtr JsonObjectV2::fromJsonString(std::string_view text) {
  auto w = create();
  try {
    // If decoding throws, the assignment does not happen and w keeps the empty map from create().
    // An empty text is read as an empty object and not logged.
    w->data_ = jsonDecode(text.empty() ? std::string_view("{}") : text);
  } catch (const std::exception& e) {
    // The reason and the size: the text itself may be large, and is the
    // user's.
    jsonObjectV2Logger().severe(std::string(e.what()) + " (JSON of " + std::to_string(text.size()) + " bytes)");
  }
  // The text null decodes without error and becomes an empty map here. Lists and other scalars are
  // kept, so the result need not hold a map.
  if (w->data_.isNull()) w->data_ = Value(std::make_shared<ValueMap>());
  w->deepWrap();
  return w;
}

void JsonObjectV2::deepWrap() { deepWrapValue(data_); }

void JsonObjectV2::deepWrapValue(Value& value) {
  // Recurses together with fromMap, which deep-wraps the content of each map it is given. Lists
  // stay lists and have their elements replaced: in {"a": [{"b": 1}]} the list under a is kept and
  // its element becomes a wrapper. The value passed in is not wrapped itself.
  if (value.isMap()) {
    for (auto& entry : *value.asMap()) {
      Value& v = entry.second;
      if (v.isMapLike()) {
        v = Value(fromMap(v, true));
      } else if (v.isList()) {
        deepWrapValue(v);
      }
    }
  } else if (value.isList()) {
    for (Value& v : *value.asList()) {
      if (v.isList()) {
        deepWrapValue(v);
      } else if (v.isMapLike()) {
        v = Value(fromMap(v, true));
      }
    }
  }
}

Value JsonObjectV2::operator[](const Value& key) const {
  if (data_.isMap()) return key.isString() ? data_.asMap()->get(key.asString()) : Value();
  if (data_.isList() || data_.isString()) {
    if (!key.isInt()) throw TypeError("type '" + key.typeName() + "' is not a subtype of type 'int' of 'index'");
    const std::int64_t i = key.asInt();
    if (data_.isList()) {
      const auto& list = *data_.asList();
      if (i < 0 || i >= static_cast<std::int64_t>(list.size())) throw RangeError("RangeError (index): Invalid value");
      return list[static_cast<std::size_t>(i)];
    }
    const std::string& s = data_.asString();
    if (i < 0 || i >= static_cast<std::int64_t>(text::length(s))) throw RangeError("RangeError (index): Invalid value");
    return Value(text::substring(s, static_cast<std::size_t>(i), static_cast<std::size_t>(i) + 1));
  }
  throw TypeError("'" + data_.typeName() + "' cannot be indexed");
}

// A stored null counts as absent. When no map is wrapped, this getter, the list getters and
// getJsonObject throw TypeError, while getValue, getObject and the getters of a single text,
// boolean or number give their default.
Value JsonObjectV2::getField(std::string_view key, const Value& defaultValue) const {
  if (!data_.isMap()) notAMap(data_);
  const Value* v = data_.asMap()->find(key);
  return v == nullptr || v->isNull() ? defaultValue : *v;
}

std::string JsonObjectV2::getString(std::string_view key, std::optional<std::string> defaultValue) const {
  if (data_.isMap()) {
    const Value* v = data_.asMap()->find(key);
    if (v != nullptr && !v->isNull()) return v->toString();
  }
  return defaultValue.value_or(std::string());
}

bool JsonObjectV2::getBoolean(std::string_view key, bool defaultValue) const {
  if (!data_.isMap()) return defaultValue;
  const Value* v = data_.asMap()->find(key);
  return v != nullptr && v->isBool() ? v->asBool() : defaultValue;
}

std::int64_t JsonObjectV2::getInteger(std::string_view key) const {
  if (!data_.isMap()) return 0;
  const Value* v = data_.asMap()->find(key);
  return v != nullptr && v->isInt() ? v->asInt() : 0;
}

Value JsonObjectV2::getNumber(std::string_view key, const Value& defaultValue) const {
  if (!data_.isMap()) return defaultValue;
  const Value* v = data_.asMap()->find(key);
  return v != nullptr && v->isNum() ? *v : defaultValue;
}

double JsonObjectV2::getDouble(std::string_view key) const {
  if (!data_.isMap()) return 0.0;
  const Value* v = data_.asMap()->find(key);
  return v != nullptr && v->isNum() ? v->asNum() : 0.0;
}

std::vector<std::string> JsonObjectV2::getStrings(std::string_view key, std::vector<std::string> defaultValue) const {
  if (!data_.isMap()) notAMap(data_);
  const Value* v = data_.asMap()->find(key);
  if (v == nullptr || v->isNull()) return defaultValue;
  std::vector<std::string> out;
  for (const Value& e : *v->asList()) out.push_back(e.asString());
  return out;
}

namespace {

template <class T>
std::vector<T> numbersOf(const Value& data, std::string_view key, std::vector<T> defaultValue) {
  if (!data.isMap()) notAMap(data);
  const Value* v = data.asMap()->find(key);
  if (v == nullptr || v->isNull()) return defaultValue;
  // An empty text stands for an empty list, so the default is not used.
  if (v->isString() && v->asString().empty()) return {};
  std::vector<T> out;
  for (const Value& e : *v->asList()) {
    if constexpr (std::is_same_v<T, double>) {
      out.push_back(e.asNum());
    } else {
      // Integers skip the way through double, which would lose digits above 2^53: 9007199254740993
      // would become 9007199254740992.
      if (e.isInt()) {
        out.push_back(e.asInt());
      } else {
        const double d = e.asNum();
        if (!std::isfinite(d)) throw TypeError("Infinity or NaN toInt");
        out.push_back(DoubleExtension::truncateToInt64(d));  // clamped to the 64-bit range
      }
    }
  }
  return out;
}

}  // namespace

std::vector<std::int64_t> JsonObjectV2::getIntegers(std::string_view key, std::vector<std::int64_t> defaultValue) const {
  return numbersOf<std::int64_t>(data_, key, std::move(defaultValue));
}

std::vector<double> JsonObjectV2::getDoubles(std::string_view key, std::vector<double> defaultValue) const {
  return numbersOf<double>(data_, key, std::move(defaultValue));
}

// A stored wrapper is returned itself and a plain map is wrapped without a copy, so setting keys
// on the result changes this object's data too. Maps nested in a plain map stay unwrapped, unlike
// in getObjects.
JsonObjectPtr JsonObjectV2::getObject(std::string_view key, JsonObjectPtr defaultValue) const {
  if (!data_.isMap()) return defaultValue;
  const Value* v = data_.asMap()->find(key);
  if (v == nullptr || v->isNull()) return defaultValue;
  if (v->isJsonObject()) return v->asJsonObject();
  return std::make_shared<JsonObjectV2>(*v);
}

std::vector<JsonObjectPtr> JsonObjectV2::getObjects(std::string_view key, std::vector<JsonObjectPtr> defaultValue) const {
  if (!data_.isMap()) notAMap(data_);
  const Value* v = data_.asMap()->find(key);
  if (v == nullptr || !v->isList()) return defaultValue;
  std::vector<JsonObjectPtr> out;
  // Elements that are neither maps nor wrappers are skipped, so positions can shift: [1, {"a": 2}]
  // gives one object.
  for (const Value& e : *v->asList()) {
    if (e.isJsonObject()) {
      out.push_back(e.asJsonObject());
    } else if (e.isMap()) {
      out.push_back(fromMap(e, true));
    }
  }
  return out;
}

JsonObjectPtr JsonObjectV2::getJsonObject(std::string_view key) const {
  if (!data_.isMap()) notAMap(data_);
  const Value* v = data_.asMap()->find(key);
  if (v == nullptr) return create();
  if (v->isString()) return fromJsonString(v->asString());
  if (v->isJsonObject()) return v->asJsonObject();
  if (v->isMap()) return fromMap(*v, true);
  // Reached for null, lists and numbers, among others. Null comes back as an empty map, and a list
  // as an independent copy.
  return fromJsonString(jsonEncode(*v));
}

// Resolves one segment per call and passes the rest to a wrapper of the child. For a/b on {"a":
// {"b": 1}} the first call finds the map under a, the second finds 1 under b. A missing key, a
// null at the end and a step into something other than a map all give nullopt.
std::optional<Value> JsonObjectV2::queryValue(std::string_view path, bool wantObject) const {
  std::vector<std::string> segments = pathSegments(path);
  if (segments.empty()) return std::nullopt;
  const std::string key = withoutQuotes(segments.front());
  if (!containsKey(key)) return std::nullopt;
  const Value v = data_.asMap()->get(key);
  if (segments.size() > 1) {
    JsonObjectPtr child;
    if (v.isJsonObject()) {
      child = v.asJsonObject();
    } else if (v.isMap()) {
      child = fromMap(v, false);
    } else {
      return std::nullopt;
    }
    std::string rest;
    for (std::size_t i = 1; i < segments.size(); ++i) {
      if (i > 1) rest += '/';
      rest += segments[i];
    }
    return child->queryValue(rest, wantObject);
  }
  if (v.isNull()) return std::nullopt;
  if (wantObject && v.isMapLike()) return Value(fromMap(v, true));
  return v;
}

bool JsonObjectV2::containsKey(std::string_view key) const { return data_.isMap() && data_.asMap()->contains(key); }

std::vector<std::string> JsonObjectV2::keys() const { return data_.isMap() ? data_.asMap()->keys() : std::vector<std::string>{}; }

std::vector<ValueMap::Entry> JsonObjectV2::entries() const {
  return data_.isMap() ? data_.asMap()->entries() : std::vector<ValueMap::Entry>{};
}

std::int64_t JsonObjectV2::length() const {
  if (data_.isMap()) return static_cast<std::int64_t>(data_.asMap()->size());
  if (data_.isList()) return static_cast<std::int64_t>(data_.asList()->size());
  if (data_.isString()) return static_cast<std::int64_t>(text::length(data_.asString()));
  return 0;
}

bool JsonObjectV2::isEmpty() const {
  if (data_.isMap()) return data_.asMap()->empty();
  if (data_.isList()) return data_.asList()->empty();
  return data_.isNull();
}

ValueListPtr JsonObjectV2::toIterable() const {
  if (data_.isList()) return data_.asList();
  auto out = ValueList::make();
  if (data_.isMap()) {
    for (const auto& [k, v] : *data_.asMap()) out->items.push_back(Value::list({Value(k), v}));
  }
  return out;
}

ValueListPtr JsonObjectV2::toList() const { return data_.isList() ? data_.asList() : ValueList::make(); }

// A shallow copy: keys added to or removed from the result do not touch this object, but nested
// maps, lists and wrappers are shared.
ValueMapPtr JsonObjectV2::toMap() const {
  if (!data_.isMap()) notAMap(data_);
  return std::make_shared<ValueMap>(*data_.asMap());
}

void JsonObjectV2::set(std::string_view key, Value value) {
  if (value.isMap()) value = Value(fromMap(value, true));
  if (data_.isMap()) {
    data_.asMap()->set(key, std::move(value));
  } else {
    auto m = std::make_shared<ValueMap>();
    m->set(key, std::move(value));
    data_ = Value(std::move(m));
  }
}

// ifAbsent is called only when the key is missing. If no map is wrapped, containsKey is false and
// set replaces the wrapped value by a new map.
void JsonObjectV2::putIfAbsent(std::string_view key, const std::function<Value()>& ifAbsent) {
  if (!containsKey(key)) set(key, ifAbsent());
}

void JsonObjectV2::addAll(const Value& other) {
  if (!data_.isMap()) incompatible();
  const ValueMap* source = nullptr;
  if (other.isMap()) {
    source = other.asMap().get();
  } else if (other.isJsonObject() && other.asJsonObject()->isMapWrapper()) {
    source = other.asJsonObject()->data().asMap().get();
  } else {
    incompatible();
  }
  const std::vector<ValueMap::Entry> copy = source->entries();  // the other may be this very map
  // Goes straight to the map and not through set, so plain maps are stored unwrapped. Keys already
  // present are overwritten.
  for (const auto& [k, v] : copy) data_.asMap()->set(k, v);
}

void JsonObjectV2::addEntries(const std::vector<ValueMap::Entry>& entries) {
  if (!data_.isMap()) incompatible();
  for (const auto& [k, v] : entries) data_.asMap()->set(k, v);
}

Value JsonObjectV2::remove(const Value& key) {
  if (data_.isMap()) {
    if (!key.isString()) return Value();
    return data_.asMap()->remove(key.asString()).value_or(Value());
  }
  if (data_.isList()) {
    auto& items = data_.asList()->items;
    for (auto it = items.begin(); it != items.end(); ++it) {
      if (*it == key) {
        items.erase(it);
        return Value(true);
      }
    }
    return Value(false);
  }
  throw TypeError("'" + data_.typeName() + "' has no entries to remove");
}

void JsonObjectV2::removeWhere(const std::function<bool(const std::string&, const Value&)>& test) {
  if (!data_.isMap()) return;
  // The keys are collected first because removing entries inside the loop would disturb the
  // iteration.
  std::vector<std::string> doomed;
  for (const auto& [k, v] : *data_.asMap()) {
    if (test(k, v)) doomed.push_back(k);
  }
  for (const auto& k : doomed) data_.asMap()->remove(k);
}

// A map or list is emptied in place, so everything that shares it sees the change; a scalar
// becomes null in this wrapper alone.
void JsonObjectV2::clear() {
  if (data_.isMap()) {
    data_.asMap()->clear();
  } else if (data_.isList()) {
    data_.asList()->items.clear();
  } else {
    data_ = Value();
  }
}

// The converter passed here replaces the built-in conversions of jsonEncode, so models and blobs
// in the tree need an entry in stringEncoders.
std::string JsonObjectV2::toString(int indent) const { return jsonEncode(data_, indent, encodeForWrapper); }

// A deep copy limited to what JSON text keeps: a date comes back as text, a wrapped null as an
// empty map. The result is a plain JsonObjectV2 even for a derived class, and operator== then
// finds the two unequal.
JsonObjectPtr JsonObjectV2::clone() const { return fromJsonString(toString()); }

bool JsonObjectV2::operator==(const JsonObjectV2& other) const {
  return typeid(*this) == typeid(other) && data_ == other.data_;
}

// value() is null for maps and lists, so all such wrappers share one hash, which stays the same
// while their entries change.
std::size_t JsonObjectV2::hashCode() const { return value().hash(); }

}  // namespace tavrix
