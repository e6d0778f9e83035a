#pragma once

// The dynamic value of the system: what a JSON document decodes to, what a
// metadata row's text converts back to, and what records give out by field
// name. Besides the JSON kinds it keeps the kinds whose meaning a plain JSON
// tree would lose: integers apart from reals, lists typed by element,
// date-times, durations, UUIDs, byte data, the two JSON value classes and
// records. Lists and maps are shared by reference, as are wrappers, blobs and
// records; scalars are held by value.

#include <compare>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/values/date_time.h"

namespace tavrix {

class Value;
struct ValueList;
class ValueMap;
class JsonObjectV2;
class JsonBlob;
class SerializableModel;

using ValueListPtr = std::shared_ptr<ValueList>;
using ValueMapPtr = std::shared_ptr<ValueMap>;
using JsonObjectPtr = std::shared_ptr<JsonObjectV2>;
using JsonBlobPtr = std::shared_ptr<JsonBlob>;
using ModelPtr = std::shared_ptr<SerializableModel>;

// A span of time with microsecond resolution.
struct Duration {
  // The largest number of milliseconds that fromMilliseconds takes.
  static constexpr std::int64_t kMaxMilliseconds = INT64_MAX / 1000;

  std::int64_t microseconds = 0;

  static constexpr Duration fromMilliseconds(std::int64_t ms) { return Duration{ms * 1000}; }
  static constexpr Duration fromSeconds(std::int64_t s) { return Duration{s * 1'000'000}; }
  // Whole milliseconds, truncated toward zero.
  constexpr std::int64_t inMilliseconds() const { return microseconds / 1000; }
  auto operator<=>(const Duration&) const = default;
};

// A UUID kept as its text; not validated.
struct UuidValue {
  std::string uuid;
  bool operator==(const UuidValue&) const = default;
};

// An integer that travels as the one-key object {"value": value}.
struct BiggerInt {
  std::int64_t value = 0;

  // The map's "value" when that is an integer, else 0. Throws TypeError when
  // the argument is not a map.
  static BiggerInt fromJson(const Value& map);
  ValueMapPtr toJson() const;
  bool operator==(const BiggerInt&) const = default;
};

// Raw bytes, shared by reference; two byte data are equal only when they share
// the same buffer.
struct ByteData {
  std::shared_ptr<const std::vector<std::uint8_t>> bytes;

  static ByteData of(std::vector<std::uint8_t> data) {
    return ByteData{std::make_shared<const std::vector<std::uint8_t>>(std::move(data))};
  }
  std::size_t size() const { return bytes ? bytes->size() : 0; }
  bool operator==(const ByteData& other) const { return bytes == other.bytes; }
};

// The element type a list was made for. `dynamic` is an untyped list.
enum class ElementType : std::uint8_t { dynamic, integer, real, boolean, text, map, jsonObject, model };

class Value {
 public:
  enum class Kind : std::uint8_t {
    null,
    boolean,
    integer,
    real,
    text,
    dateTime,
    duration,
    uuid,
    biggerInt,
    bytes,
    list,
    map,
    jsonObject,
    jsonBlob,
    model,
  };

  Value() noexcept = default;
  Value(std::nullptr_t) noexcept {}
  Value(bool b) : v_(b) {}
  template <std::integral I>
    requires(!std::same_as<I, bool> && !std::same_as<I, char>)
  Value(I i) : v_(static_cast<std::int64_t>(i)) {}
  template <std::floating_point F>
  Value(F d) : v_(static_cast<double>(d)) {}
  Value(char) = delete;  // would silently become a boolean
  template <class T>
  Value(T*) = delete;  // likewise, except for texts
  Value(const char* s) : v_(std::string(s)) {}
  Value(std::string s) : v_(std::move(s)) {}
  Value(std::string_view s) : v_(std::string(s)) {}
  Value(DateTime d) : v_(d) {}
  Value(Duration d) : v_(d) {}
  Value(UuidValue u) : v_(std::move(u)) {}
  Value(BiggerInt b) : v_(b) {}
  Value(ByteData b) : v_(std::move(b)) {}
  // A null pointer of any of the shared kinds gives the null value.
  Value(ValueListPtr l) { if (l) v_ = std::move(l); }
  Value(ValueMapPtr m) { if (m) v_ = std::move(m); }
  template <class W>
    requires std::derived_from<W, JsonObjectV2>
  Value(std::shared_ptr<W> w) {
    if (w) v_ = JsonObjectPtr(std::move(w));
  }
  Value(JsonBlobPtr b) { if (b) v_ = std::move(b); }
  template <class M>
    requires std::derived_from<M, SerializableModel>
  Value(std::shared_ptr<M> m) {
    if (m) v_ = ModelPtr(std::move(m));
  }

  // Convenience builders of shared lists and maps.
  static Value list(std::vector<Value> items = {}, ElementType type = ElementType::dynamic);
  static Value intList(const std::vector<std::int64_t>& items);
  static Value doubleList(const std::vector<double>& items);
  static Value boolList(const std::vector<bool>& items);
  static Value stringList(const std::vector<std::string>& items);
  static Value map(std::initializer_list<std::pair<std::string, Value>> entries = {});

  Kind kind() const { return static_cast<Kind>(v_.index()); }
  bool isNull() const { return kind() == Kind::null; }
  bool isBool() const { return kind() == Kind::boolean; }
  bool isInt() const { return kind() == Kind::integer; }
  bool isDouble() const { return kind() == Kind::real; }
  bool isNum() const { return isInt() || isDouble(); }
  bool isString() const { return kind() == Kind::text; }
  bool isDateTime() const { return kind() == Kind::dateTime; }
  bool isDuration() const { return kind() == Kind::duration; }
  bool isUuid() const { return kind() == Kind::uuid; }
  bool isBiggerInt() const { return kind() == Kind::biggerInt; }
  bool isBytes() const { return kind() == Kind::bytes; }
  bool isList() const { return kind() == Kind::list; }
  bool isMap() const { return kind() == Kind::map; }
  bool isJsonObject() const { return kind() == Kind::jsonObject; }
  bool isJsonBlob() const { return kind() == Kind::jsonBlob; }
  bool isModel() const { return kind() == Kind::model; }
  // A map with text keys: a plain map or a wrapper (which is itself a map).
  bool isMapLike() const { return isMap() || isJsonObject(); }
  // A list whose element type is `type`.
  bool isListOf(ElementType type) const;

  // Strict readers: each throws TypeError when the value is of another kind.
  bool asBool() const;
  std::int64_t asInt() const;
  double asDouble() const;  // a real only
  double asNum() const;     // an integer widened, or a real
  const std::string& asString() const;
  const DateTime& asDateTime() const;
  const Duration& asDuration() const;
  const UuidValue& asUuid() const;
  const BiggerInt& asBiggerInt() const;
  const ByteData& asBytes() const;
  const ValueListPtr& asList() const;
  const ValueMapPtr& asMap() const;
  const JsonObjectPtr& asJsonObject() const;
  const JsonBlobPtr& asJsonBlob() const;
  const ModelPtr& asModel() const;
  // The entries of a plain map or of a map wrapper.
  const ValueMap& asMapLike() const;

  // Kind test and strict read by C++ type. T is Value (anything), bool,
  // std::int64_t, double, std::string, DateTime, Duration, UuidValue, BiggerInt,
  // ByteData, or one of the shared pointer types above.
  template <class T>
  bool is() const;
  template <class T>
  T as() const;

  // The name of the value's run-time type as the messages of the system give
  // it: Null, bool, int, double, String, DateTime, Duration, UuidValue,
  // BiggerInt, ByteData, List<int> and the other lists, Map<String, dynamic>,
  // JsonObjectV2, JsonBlob, or a record's class name.
  std::string typeName() const;

  // The text form: null, true, 12, 12.0, the text itself, 2024-03-05
  // 14:07:09.123Z, 0:00:01.500000, [1, 2], {a: 1}, and the JSON text of
  // wrappers, blobs and records.
  std::string toString() const;

  // Equality as the system compares values: numbers by value across integer
  // and real, texts and other scalars by content, lists and maps by identity,
  // wrappers and blobs by their own equality, records by identity.
  bool operator==(const Value& other) const;
  std::size_t hash() const;

 private:
  std::variant<std::monostate, bool, std::int64_t, double, std::string, DateTime, Duration, UuidValue, BiggerInt,
               ByteData, ValueListPtr, ValueMapPtr, JsonObjectPtr, JsonBlobPtr, ModelPtr>
      v_;

  [[noreturn]] void typeMismatch(std::string_view expected) const;
};

// A list shared by reference, remembering the element type it was made for.
struct ValueList {
  ElementType elementType = ElementType::dynamic;
  std::vector<Value> items;

  ValueList() = default;
  ValueList(const ValueList&) = default;
  ValueList(ValueList&&) noexcept = default;
  ValueList& operator=(const ValueList&) = default;
  ValueList& operator=(ValueList&&) noexcept = default;
  // Lists and maps nested in the list die one after the other, not one
  // inside the other: a list of any depth dies on a small stack.
  ~ValueList();

  static ValueListPtr make(std::vector<Value> items = {}, ElementType type = ElementType::dynamic) {
    auto list = std::make_shared<ValueList>();
    list->elementType = type;
    list->items = std::move(items);
    return list;
  }
  std::size_t size() const { return items.size(); }
  bool empty() const { return items.empty(); }
  const Value& operator[](std::size_t i) const { return items[i]; }
  Value& operator[](std::size_t i) { return items[i]; }
  auto begin() { return items.begin(); }
  auto end() { return items.end(); }
  auto begin() const { return items.begin(); }
  auto end() const { return items.end(); }
};

// An insertion-ordered map from text keys to values, shared by reference.
// Setting a key that is present keeps its position.
class ValueMap {
 public:
  using Entry = std::pair<std::string, Value>;

  ValueMap();
  ValueMap(std::initializer_list<Entry> entries);
  ValueMap(const ValueMap& other);
  ValueMap(ValueMap&& other) noexcept;
  ValueMap& operator=(const ValueMap& other);
  ValueMap& operator=(ValueMap&& other) noexcept;
  // As a list's: nested lists and maps die one after the other.
  ~ValueMap();

  static ValueMapPtr make(std::initializer_list<Entry> entries = {}) { return std::make_shared<ValueMap>(entries); }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  bool contains(std::string_view key) const { return position(key) >= 0; }
  const Value* find(std::string_view key) const;
  Value* find(std::string_view key);
  // The value under the key, null when absent.
  Value get(std::string_view key) const;
  // The value under the key; a null entry is appended when the key is absent.
  Value& operator[](std::string_view key);
  void set(std::string_view key, Value value);
  // Appends an entry without looking for its key, which the map must not hold
  // yet: for readers whose source already has distinct keys, such as a parsed
  // JSON object.
  void appendDistinct(std::string key, Value value);
  void reserve(std::size_t capacity) { entries_.reserve(capacity); }
  // Removes the key; gives the removed value, or nothing when absent.
  std::optional<Value> remove(std::string_view key);
  void clear();
  std::vector<std::string> keys() const;

  // Entries in insertion order. Keys must not be changed through these.
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  // Small maps are searched linearly; a large one gets a hash index of its
  // keys on first look-up, kept up to date on insertion and dropped on removal.
  struct Index;
  std::vector<Entry> entries_;
  mutable std::unique_ptr<Index> index_;

  std::ptrdiff_t position(std::string_view key) const;
};

// Deep equality: maps by key regardless of order, lists element by element in
// order, wrappers by their maps or lists, other values by Value equality.
bool deepEquals(const Value& a, const Value& b);

template <class T>
bool Value::is() const {
  if constexpr (std::same_as<T, Value>) return true;
  else if constexpr (std::same_as<T, bool>) return isBool();
  else if constexpr (std::same_as<T, std::int64_t>) return isInt();
  else if constexpr (std::same_as<T, double>) return isDouble();
  else if constexpr (std::same_as<T, std::string>) return isString();
  else if constexpr (std::same_as<T, DateTime>) return isDateTime();
  else if constexpr (std::same_as<T, Duration>) return isDuration();
  else if constexpr (std::same_as<T, UuidValue>) return isUuid();
  else if constexpr (std::same_as<T, BiggerInt>) return isBiggerInt();
  else if constexpr (std::same_as<T, ByteData>) return isBytes();
  else if constexpr (std::same_as<T, ValueListPtr>) return isList();
  else if constexpr (std::same_as<T, ValueMapPtr>) return isMap();
  else if constexpr (std::same_as<T, JsonObjectPtr>) return isJsonObject();
  else if constexpr (std::same_as<T, JsonBlobPtr>) return isJsonBlob();
  else if constexpr (std::same_as<T, ModelPtr>) return isModel();
  else static_assert(sizeof(T) == 0, "no Value kind for this type");
}

template <class T>
T Value::as() const {
  if constexpr (std::same_as<T, Value>) return *this;
  else if constexpr (std::same_as<T, bool>) return asBool();
  else if constexpr (std::same_as<T, std::int64_t>) return asInt();
  else if constexpr (std::same_as<T, double>) return asDouble();
  else if constexpr (std::same_as<T, std::string>) return asString();
  else if constexpr (std::same_as<T, DateTime>) return asDateTime();
  else if constexpr (std::same_as<T, Duration>) return asDuration();
  else if constexpr (std::same_as<T, UuidValue>) return asUuid();
  else if constexpr (std::same_as<T, BiggerInt>) return asBiggerInt();
  else if constexpr (std::same_as<T, ByteData>) return asBytes();
  else if constexpr (std::same_as<T, ValueListPtr>) return asList();
  else if constexpr (std::same_as<T, ValueMapPtr>) return asMap();
  else if constexpr (std::same_as<T, JsonObjectPtr>) return asJsonObject();
  else if constexpr (std::same_as<T, JsonBlobPtr>) return asJsonBlob();
  else if constexpr (std::same_as<T, ModelPtr>) return asModel();
  else static_assert(sizeof(T) == 0, "no Value kind for this type");
}

}  // namespace tavrix

template <>
struct std::hash<tavrix::Value> {
  std::size_t operator()(const tavrix::Value& v) const { return v.hash(); }
};
