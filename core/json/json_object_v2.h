#pragma once

// The general-purpose JSON value of the application: it wraps one decoded
// value and is itself a map from text keys to values, read with typed getters
// and "/"-separated path queries and written back as JSON text. Normally the
// wrapped value is a map; it can also be a list, a scalar, or null.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/values/errors.h"
#include "core/values/value.h"

namespace tavrix {

class JsonObjectV2 {
 public:
  // A new empty map.
  JsonObjectV2();
  // A wrapper: its top-level entries in a new map (nested values shared); a
  // plain map: that very map; anything else (list, scalar, null) as it is.
  // Nested maps are not wrapped.
  explicit JsonObjectV2(Value value);
  virtual ~JsonObjectV2() = default;

  // A copy shares the wrapped value, as two references to one wrapper would.
  JsonObjectV2(const JsonObjectV2&) = default;
  JsonObjectV2& operator=(const JsonObjectV2&) = default;

  static JsonObjectPtr create() { return std::make_shared<JsonObjectV2>(); }
  // The value must be a map with text keys (a wrapper counts), else throws
  // ArgumentError "Incompatible data". Deep-wraps the new wrapper unless
  // `deep` is false; a plain map is changed in place by that.
  static JsonObjectPtr fromMap(const Value& value, bool deep = true);
  // fromMap for a class derived from JsonObjectV2 that takes the wrapped value
  // in its constructor, as the parameter classes of the applications do.
  template <class T>
  static std::shared_ptr<T> fromMapAs(const Value& value, bool deep = true) {
    requireMap(value);
    auto w = std::make_shared<T>(value);
    if (deep) w->deepWrap();
    return w;
  }
  // Parses JSON text; bad text gives an empty map wrapper and two SEVERE log
  // records. Never throws.
  static JsonObjectPtr fromJsonString(std::string_view text);
  // fromJsonString for a class derived from JsonObjectV2 that starts empty:
  // the entries of a JSON object text in a new T, none for any other text.
  template <class T>
  static std::shared_ptr<T> fromJsonStringAs(std::string_view text) {
    auto out = std::make_shared<T>();
    if (auto decoded = fromJsonString(text); decoded->isMapWrapper()) out->addEntries(decoded->entries());
    return out;
  }

  // Conversions applied, in order, to values that JSON cannot hold when a
  // wrapper is written; the application adds one for JsonBlob at start-up.
  static std::vector<std::function<Value(const Value&)>>& stringEncoders();

  // --- reading ---
  bool isMapWrapper() const { return data_.isMap(); }
  const Value& data() const { return data_; }

  // Map: the value under the key, null when absent. List: the element at an
  // integer position; text: the UTF-16 code unit there, as a text. Anything
  // else throws TypeError, a position outside throws RangeError.
  Value operator[](const Value& key) const;
  Value getField(std::string_view key, const Value& defaultValue = nullptr) const;
  Value getDynamic(std::string_view key, const Value& defaultValue = nullptr) const {
    return getField(key, defaultValue);
  }
  template <class T>
  T getValue(std::string_view key, T defaultValue) const;
  std::string getString(std::string_view key, std::optional<std::string> defaultValue = std::nullopt) const;
  bool getBoolean(std::string_view key, bool defaultValue = false) const;
  std::int64_t getInteger(std::string_view key) const;
  // The value when it is a number (integer or real, unchanged), else the default.
  Value getNumber(std::string_view key, const Value& defaultValue = 0.0) const;
  double getDouble(std::string_view key) const;
  std::vector<std::string> getStrings(std::string_view key, std::vector<std::string> defaultValue = {}) const;
  std::vector<std::int64_t> getIntegers(std::string_view key, std::vector<std::int64_t> defaultValue = {}) const;
  std::vector<double> getDoubles(std::string_view key, std::vector<double> defaultValue = {}) const;
  JsonObjectPtr getObject(std::string_view key, JsonObjectPtr defaultValue) const;
  std::vector<JsonObjectPtr> getObjects(std::string_view key, std::vector<JsonObjectPtr> defaultValue = {}) const;
  JsonObjectPtr getJsonObject(std::string_view key) const;

  // Path query: "a/b/c", with keys that hold "/" written between double
  // quotes; lists cannot be addressed. The found value must be a T (TypeError
  // otherwise); T = JsonObjectPtr gives a new deep wrapper of a found map.
  template <class T>
  std::optional<T> doQuery(std::string_view path) const;

  bool containsKey(std::string_view key) const;
  std::vector<std::string> keys() const;
  std::vector<ValueMap::Entry> entries() const;
  std::int64_t length() const;
  bool isEmpty() const;
  bool isNotEmpty() const { return !isEmpty(); }
  bool isValue() const { return !data_.isMap() && !data_.isList(); }
  Value value() const { return isValue() ? data_ : Value(); }
  // Map: its entries as two-element lists [key, value]; list: the list; else empty.
  ValueListPtr toIterable() const;
  ValueListPtr toList() const;
  ValueMapPtr toMap() const;
  ValueMapPtr toJson() const { return toMap(); }

  // --- writing ---
  // A plain map value is first wrapped by fromMap (deep). On a wrapper that
  // holds no map, the wrapped value becomes a new map holding only this key.
  void set(std::string_view key, Value value);
  void putIfAbsent(std::string_view key, const std::function<Value()>& ifAbsent);
  void addAll(const Value& other);
  void addEntries(const std::vector<ValueMap::Entry>& entries);
  // Map: removes the key and gives the removed value (null when absent). List:
  // removes the first element equal to the key and gives whether it did.
  Value remove(const Value& key);
  void removeWhere(const std::function<bool(const std::string&, const Value&)>& test);
  void clear();

  // --- text, copies, equality ---
  std::string toString(int indent = 0) const;
  JsonObjectPtr clone() const;
  bool operator==(const JsonObjectV2& other) const;
  std::size_t hashCode() const;

  // Replaces nested maps by wrappers, in place, through the whole tree.
  void deepWrap();
  static void deepWrapValue(Value& value);

 protected:
  Value data_;

 private:
  std::optional<Value> queryValue(std::string_view path, bool wantObject) const;
  // Throws ArgumentError "Incompatible data" unless the value is a map with text keys.
  static void requireMap(const Value& value);
};

template <class T>
T JsonObjectV2::getValue(std::string_view key, T defaultValue) const {
  if (!data_.isMap()) return defaultValue;
  const Value* v = data_.asMap()->find(key);
  if (v == nullptr || v->isNull()) return defaultValue;
  return v->as<T>();
}

template <class T>
std::optional<T> JsonObjectV2::doQuery(std::string_view path) const {
  std::optional<Value> found = queryValue(path, std::is_same_v<T, JsonObjectPtr>);
  if (!found) return std::nullopt;
  return found->as<T>();
}

}  // namespace tavrix
