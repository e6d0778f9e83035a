/*
 * Builds, reads, prints, compares and hashes dynamically typed values, and implements the shared
 * lists and maps that can nest inside them. A strict reader tests the kind first, then returns the
 * variant's content or throws a TypeError with both type names. Equality and hash depend on each
 * other, since std::hash of a Value calls hash. ValueMap keeps its entries in a vector, and its
 * lazy index stores positions in that vector, so an operation that shifts entries must also drop
 * the index. List and map destructors share one routine that takes nested containers apart without
 * recursion.
 */
#include "core/values/value.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <functional>
#include <unordered_map>

#include "core/extensions/number_extension.h"
#include "core/json/json_blob.h"
#include "core/json/json_object_v2.h"
#include "core/json/json_text.h"
#include "core/values/errors.h"
#include "core/values/serializable_model.h"

namespace tavrix {
namespace {

std::string intText(std::int64_t v) {
  // The longest 64-bit integer takes 20 characters with its sign, so to_chars cannot run out of
  // room. It writes no terminator, hence the string built from the range.
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, end);
}

std::string pad(std::int64_t v, int width) {
  std::string s = intText(v);
  // Only fills up with zeros on the left; a text already longer than the width is kept whole.
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
  return s;
}

// H:MM:SS.uuuuuu, with a leading minus for a negative span.
std::string durationText(const Duration& d) {
  std::int64_t us = d.microseconds;
  std::string sign;
  if (us < 0) {
    sign = "-";
    us = -us;
  }
  // Hours are not reduced to days, so 25 hours print as 25:00:00.000000, while minutes and seconds
  // wrap at 60. A span of -90,000,000 microseconds prints as -0:01:30.000000.
  const std::int64_t hours = us / 3'600'000'000;
  const std::int64_t minutes = us / 60'000'000 % 60;
  const std::int64_t seconds = us / 1'000'000 % 60;
  const std::int64_t micros = us % 1'000'000;
  return sign + intText(hours) + ":" + pad(minutes, 2) + ":" + pad(seconds, 2) + "." + pad(micros, 6);
}

std::string elementTypeName(ElementType t) {
  switch (t) {
    case ElementType::dynamic: return "dynamic";
    case ElementType::integer: return "int";
    case ElementType::real: return "double";
    case ElementType::boolean: return "bool";
    case ElementType::text: return "String";
    case ElementType::map: return "Map<String, dynamic>";
    case ElementType::jsonObject: return "JsonObjectV2";
    case ElementType::model: return "SerializableModel";
  }
  return "dynamic";
}

// Folds a second hash into a seed; the seed is shifted and the other hash is not, so swapping the
// two generally changes the result.
std::size_t mix(std::size_t seed, std::size_t h) { return seed ^ (h + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2)); }

}  // namespace

Value Value::list(std::vector<Value> items, ElementType type) { return Value(ValueList::make(std::move(items), type)); }

Value Value::intList(const std::vector<std::int64_t>& items) {
  auto l = ValueList::make({}, ElementType::integer);
  l->items.assign(items.begin(), items.end());
  return Value(std::move(l));
}

Value Value::doubleList(const std::vector<double>& items) {
  auto l = ValueList::make({}, ElementType::real);
  l->items.assign(items.begin(), items.end());
  return Value(std::move(l));
}

Value Value::boolList(const std::vector<bool>& items) {
  auto l = ValueList::make({}, ElementType::boolean);
  // vector<bool> packs its elements, so each one is read out as a plain bool, which then selects
  // Value's boolean constructor.
  for (bool b : items) l->items.emplace_back(b);
  return Value(std::move(l));
}

Value Value::stringList(const std::vector<std::string>& items) {
  auto l = ValueList::make({}, ElementType::text);
  l->items.assign(items.begin(), items.end());
  return Value(std::move(l));
}

Value Value::map(std::initializer_list<std::pair<std::string, Value>> entries) { return Value(ValueMap::make(entries)); }

// Compares the tag given when the list was made and never looks at the items: an untyped list
// holding only integers is not a list of integer.
bool Value::isListOf(ElementType type) const { return isList() && asList()->elementType == type; }

void Value::typeMismatch(std::string_view expected) const {
  // Reading the text "12" with asInt gives: type 'String' is not a subtype of type 'int'. Since
  // this never returns, the readers can go straight on to std::get after their test.
  throw TypeError("type '" + typeName() + "' is not a subtype of type '" + std::string(expected) + "'");
}

bool Value::asBool() const {
  if (!isBool()) typeMismatch("bool");
  return std::get<bool>(v_);
}
std::int64_t Value::asInt() const {
  if (!isInt()) typeMismatch("int");
  return std::get<std::int64_t>(v_);
}
double Value::asDouble() const {
  if (!isDouble()) typeMismatch("double");
  return std::get<double>(v_);
}
double Value::asNum() const {
  // Widening to double can round integers beyond 2^53, so code that needs exact large integers
  // must use asInt.
  if (isInt()) return static_cast<double>(std::get<std::int64_t>(v_));
  if (!isDouble()) typeMismatch("num");
  return std::get<double>(v_);
}
const std::string& Value::asString() const {
  if (!isString()) typeMismatch("String");
  return std::get<std::string>(v_);
}
const DateTime& Value::asDateTime() const {
  if (!isDateTime()) typeMismatch("DateTime");
  return std::get<DateTime>(v_);
}
const Duration& Value::asDuration() const {
  if (!isDuration()) typeMismatch("Duration");
  return std::get<Duration>(v_);
}
const UuidValue& Value::asUuid() const {
  if (!isUuid()) typeMismatch("UuidValue");
  return std::get<UuidValue>(v_);
}
const BiggerInt& Value::asBiggerInt() const {
  if (!isBiggerInt()) typeMismatch("BiggerInt");
  return std::get<BiggerInt>(v_);
}
const ByteData& Value::asBytes() const {
  if (!isBytes()) typeMismatch("ByteData");
  return std::get<ByteData>(v_);
}
const ValueListPtr& Value::asList() const {
  if (!isList()) typeMismatch("List<dynamic>");
  return std::get<ValueListPtr>(v_);
}
const ValueMapPtr& Value::asMap() const {
  if (!isMap()) typeMismatch("Map<String, dynamic>");
  return std::get<ValueMapPtr>(v_);
}
// Returns a reference into the shared map, valid only while some holder keeps that map alive. A
// JsonObjectV2 that does not wrap a map ends in the TypeError, although isMapLike is true for it.
const ValueMap& Value::asMapLike() const {
  if (isMap()) return *asMap();
  if (isJsonObject() && asJsonObject()->isMapWrapper()) return *asJsonObject()->data().asMap();
  typeMismatch("Map<String, dynamic>");
}
const JsonObjectPtr& Value::asJsonObject() const {
  if (!isJsonObject()) typeMismatch("JsonObjectV2");
  return std::get<JsonObjectPtr>(v_);
}
const JsonBlobPtr& Value::asJsonBlob() const {
  if (!isJsonBlob()) typeMismatch("JsonBlob");
  return std::get<JsonBlobPtr>(v_);
}
const ModelPtr& Value::asModel() const {
  if (!isModel()) typeMismatch("SerializableModel");
  return std::get<ModelPtr>(v_);
}

std::string Value::typeName() const {
  switch (kind()) {
    case Kind::null: return "Null";
    case Kind::boolean: return "bool";
    case Kind::integer: return "int";
    case Kind::real: return "double";
    case Kind::text: return "String";
    case Kind::dateTime: return "DateTime";
    case Kind::duration: return "Duration";
    case Kind::uuid: return "UuidValue";
    case Kind::biggerInt: return "BiggerInt";
    case Kind::bytes: return "ByteData";
    case Kind::list: return "List<" + elementTypeName(asList()->elementType) + ">";
    case Kind::map: return "Map<String, dynamic>";
    case Kind::jsonObject: return "JsonObjectV2";
    case Kind::jsonBlob: return "JsonBlob";
    // The default className builds the record's whole wire map to read one entry, so this case can
    // cost far more than the others.
    case Kind::model: return asModel()->className();
  }
  return "Null";
}

std::string Value::toString() const {
  switch (kind()) {
    case Kind::null: return "null";
    case Kind::boolean: return std::get<bool>(v_) ? "true" : "false";
    case Kind::integer: return intText(std::get<std::int64_t>(v_));
    case Kind::real: return formatDouble(std::get<double>(v_));
    // Texts come out without quotes or escapes, also inside lists and maps: a list of the one text
    // "a, b" prints as [a, b]. The result is for reading and cannot be parsed back reliably.
    case Kind::text: return std::get<std::string>(v_);
    case Kind::dateTime: return std::get<DateTime>(v_).toString();
    case Kind::duration: return durationText(std::get<Duration>(v_));
    case Kind::uuid: return std::get<UuidValue>(v_).uuid;
    // Prints the wire object and not the bare number, so 5 appears as {"value":5}.
    case Kind::biggerInt: return jsonEncode(Value(std::get<BiggerInt>(v_).toJson()));
    case Kind::bytes: return "ByteData(" + intText(static_cast<std::int64_t>(asBytes().size())) + " bytes)";
    case Kind::list: {
      std::string out = "[";
      bool first = true;
      for (const Value& e : *asList()) {
        if (!first) out += ", ";
        first = false;
        out += e.toString();
      }
      return out + "]";
    }
    case Kind::map: {
      std::string out = "{";
      bool first = true;
      for (const auto& [k, e] : *asMap()) {
        if (!first) out += ", ";
        first = false;
        out += k + ": " + e.toString();
      }
      return out + "}";
    }
    case Kind::jsonObject: return asJsonObject()->toString();
    case Kind::jsonBlob: return asJsonBlob()->toString();
    case Kind::model: return asModel()->toString();
  }
  return "null";
}

bool Value::operator==(const Value& other) const {
  // Numbers must be handled before the kinds are compared, because 12 and 12.0 have different
  // kinds yet are equal. Two integers are compared as integers, since as doubles 2^53 and 2^53 + 1
  // would look the same.
  if (isNum() && other.isNum()) {
    if (isInt() && other.isInt()) return asInt() == other.asInt();
    return asNum() == other.asNum();
  }
  if (kind() != other.kind()) return false;
  switch (kind()) {
    case Kind::jsonObject: {
      const auto& a = asJsonObject();
      const auto& b = other.asJsonObject();
      // The same object is equal at once; only two distinct objects go through the class's own
      // comparison.
      return a == b || *a == *b;
    }
    case Kind::jsonBlob: {
      const auto& a = asJsonBlob();
      const auto& b = other.asJsonBlob();
      return a == b || *a == *b;
    }
    // The variant compares shared pointers by address, so two separately built lists with the same
    // items are unequal here; deepEquals is the comparison by content.
    default: return v_ == other.v_;
  }
}

std::size_t Value::hash() const {
  switch (kind()) {
    case Kind::null: return 0;
    case Kind::boolean: return std::get<bool>(v_) ? 1231 : 1237;
    case Kind::integer: return std::hash<std::int64_t>{}(std::get<std::int64_t>(v_));
    case Kind::real: {
      // 12.0 equals 12 and must therefore share its hash. The bound keeps the cast within the
      // 64-bit range, and fractions, infinities and NaN take the hash of the double.
      const double d = std::get<double>(v_);
      // Whole reals hash like the equal integer.
      if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.2e18) {
        return std::hash<std::int64_t>{}(static_cast<std::int64_t>(d));
      }
      return std::hash<double>{}(d);
    }
    case Kind::text: return std::hash<std::string>{}(std::get<std::string>(v_));
    case Kind::dateTime: {
      const auto& d = std::get<DateTime>(v_);
      // The same instant hashes differently in UTC and in local time, because the flag is mixed
      // in.
      return mix(std::hash<std::int64_t>{}(d.microsecondsSinceEpoch()), d.isUtc() ? 1 : 0);
    }
    case Kind::duration: return std::hash<std::int64_t>{}(std::get<Duration>(v_).microseconds);
    case Kind::uuid: return std::hash<std::string>{}(std::get<UuidValue>(v_).uuid);
    case Kind::biggerInt: return std::hash<std::int64_t>{}(std::get<BiggerInt>(v_).value);
    // Byte data, lists, maps and records hash by address, in line with their equality by identity.
    // Changing the items of a list that serves as a key thus leaves its hash as it was.
    case Kind::bytes: return std::hash<const void*>{}(asBytes().bytes.get());
    case Kind::list: return std::hash<const void*>{}(asList().get());
    case Kind::map: return std::hash<const void*>{}(asMap().get());
    case Kind::jsonObject: return asJsonObject()->hashCode();
    case Kind::jsonBlob: return asJsonBlob()->hashCode();
    case Kind::model: return std::hash<const void*>{}(asModel().get());
  }
  return 0;
}

BiggerInt BiggerInt::fromJson(const Value& map) {
  Value v;
  if (map.isMap()) {
    v = map.asMap()->get("value");
  } else if (map.isJsonObject()) {
    v = map.asJsonObject()->getField("value");
  } else {
    throw TypeError("type '" + map.typeName() + "' is not a subtype of type 'Map<String, dynamic>'");
  }
  // Only an integer kind counts: a missing key, the text "5" and the real 5.0 all give 0.
  return BiggerInt{v.isInt() ? v.asInt() : 0};
}

ValueMapPtr BiggerInt::toJson() const { return ValueMap::make({{"value", Value(value)}}); }

namespace {

// Below this size a search compares the keys one by one, which costs less
// than building and keeping a hash index (records have some 20 to 30 keys).
constexpr std::size_t kIndexThreshold = 32;

// The transparent hash, together with std::equal_to<>, lets the index be searched with a
// string_view without first building a std::string. Stored keys and searched keys pass through the
// same string_view hash, so they agree.
struct KeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

}  // namespace

// Holds its own copies of the keys, and positions instead of pointers, so it stays valid when the
// entry vector reallocates.
struct ValueMap::Index {
  std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> positions;
};

namespace {

// Whether dropping v destroys a list or map that holds values.
bool ownsNonEmptyContainer(const Value& v) {
  // A count of 1 means that the container dies with this value; a shared one lives on and must not
  // be touched. A slot that was already moved from still reports its kind but has a null pointer
  // with count 0, so a second pass over it stops here before anything is dereferenced.
  if (v.isList()) return v.asList().use_count() == 1 && !v.asList()->empty();
  if (v.isMap()) return v.asMap().use_count() == 1 && !v.asMap()->empty();
  return false;
}

// Moves the values whose containers die with their holder onto `doomed`.
void collectDoomed(std::vector<Value>& items, std::vector<Value>& doomed) {
  for (Value& v : items) {
    if (ownsNonEmptyContainer(v)) doomed.push_back(std::move(v));
  }
}

void collectDoomed(ValueMap& map, std::vector<Value>& doomed) {
  for (auto& entry : map) {
    if (ownsNonEmptyContainer(entry.second)) doomed.push_back(std::move(entry.second));
  }
}

// Destroys the containers below a dying one from a work list: each one is
// emptied of its own nested containers before it dies, so that no destructor
// runs inside another.
template <class Container>
void destroyNested(Container& dying) {
  // For [[[1]]] the outer list puts the middle one on the work list; the middle one is taken off,
  // hands over the inner one and dies; then the inner one follows. Nesting thus costs heap space
  // for the work list and not call depth.
  std::vector<Value> doomed;
  collectDoomed(dying, doomed);
  while (!doomed.empty()) {
    // Moved out first, because pop_back destroys the slot and collectDoomed may reallocate the
    // vector. The container dies at the end of this pass, when its nested containers have already
    // been taken out.
    Value v = std::move(doomed.back());
    doomed.pop_back();
    if (v.isList()) {
      collectDoomed(v.asList()->items, doomed);
    } else {
      collectDoomed(*v.asMap(), doomed);
    }
  }
}

}  // namespace

// The body runs before the member vector is destroyed, so the nested containers are gone by the
// time the items die.
ValueList::~ValueList() { destroyNested(items); }

ValueMap::ValueMap() = default;
ValueMap::~ValueMap() { destroyNested(*this); }
// The index is not copied; the copy builds its own when a look-up needs it. Nested lists and maps
// are shared with the source, as only their pointers are copied.
ValueMap::ValueMap(const ValueMap& other) : entries_(other.entries_) {}
ValueMap::ValueMap(ValueMap&& other) noexcept : entries_(std::move(other.entries_)), index_(std::move(other.index_)) {}

ValueMap& ValueMap::operator=(const ValueMap& other) {
  if (this != &other) {
    entries_ = other.entries_;
    // The old index describes the replaced keys and would lead to wrong entries.
    index_.reset();
  }
  return *this;
}

ValueMap& ValueMap::operator=(ValueMap&& other) noexcept {
  entries_ = std::move(other.entries_);
  index_ = std::move(other.index_);
  return *this;
}

ValueMap::ValueMap(std::initializer_list<Entry> entries) {
  entries_.reserve(entries.size());
  // Going through set makes a repeated key keep its first position and take the last value: a=1,
  // b=2, a=3 gives a=3, b=2.
  for (const auto& e : entries) set(e.first, e.second);
}

std::ptrdiff_t ValueMap::position(std::string_view key) const {
  // A map of 31 entries is scanned; from 32 on, the first look-up builds the index.
  if (entries_.size() < kIndexThreshold) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i].first == key) return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
  }
  // Even a look-up on a const map may write index_ here, so threads that read the same large map
  // need a lock or an index built beforehand.
  if (!index_) {
    index_ = std::make_unique<Index>();
    index_->positions.reserve(entries_.size() * 2);
    for (std::size_t i = 0; i < entries_.size(); ++i) index_->positions.emplace(entries_[i].first, i);
  }
  const auto it = index_->positions.find(key);
  return it == index_->positions.end() ? -1 : static_cast<std::ptrdiff_t>(it->second);
}

// The pointer goes into the entry vector, so an insertion, which may reallocate, or a removal,
// which shifts entries, can invalidate it.
const Value* ValueMap::find(std::string_view key) const {
  const std::ptrdiff_t i = position(key);
  return i < 0 ? nullptr : &entries_[static_cast<std::size_t>(i)].second;
}

Value* ValueMap::find(std::string_view key) {
  const std::ptrdiff_t i = position(key);
  return i < 0 ? nullptr : &entries_[static_cast<std::size_t>(i)].second;
}

// An absent key and a stored null look the same in the result; use find or contains to tell them
// apart.
Value ValueMap::get(std::string_view key) const {
  const Value* v = find(key);
  return v ? *v : Value();
}

Value& ValueMap::operator[](std::string_view key) {
  if (Value* v = find(key)) return *v;
  entries_.emplace_back(std::string(key), Value());
  // The new entry is the last one, so an existing index needs just this one addition. If there is
  // none yet, the next look-up that needs it reads all entries anyway.
  if (index_) index_->positions.emplace(entries_.back().first, entries_.size() - 1);
  return entries_.back().second;
}

void ValueMap::set(std::string_view key, Value value) { (*this)[key] = std::move(value); }

void ValueMap::appendDistinct(std::string key, Value value) {
  // With NDEBUG the assert vanishes and a duplicate key goes unnoticed, so the caller has to
  // guarantee that the key is new. In debug builds the check may itself create the index, which is
  // then extended below.
  assert(!contains(key) && "appendDistinct: the key is present");
  entries_.emplace_back(std::move(key), std::move(value));
  if (index_) index_->positions.emplace(entries_.back().first, entries_.size() - 1);
}

std::optional<Value> ValueMap::remove(std::string_view key) {
  const std::ptrdiff_t i = position(key);
  if (i < 0) return std::nullopt;
  const auto it = entries_.begin() + i;
  // The value is taken out before erase moves the later entries over its slot.
  Value removed = std::move(it->second);
  entries_.erase(it);
  // Every entry behind the removed one moved down by one, so the stored positions are stale. The
  // next look-up in a large map pays for a rebuild.
  index_.reset();
  return removed;
}

void ValueMap::clear() {
  entries_.clear();
  index_.reset();
}

// Returns copies, so a caller may change the map while walking the keys.
std::vector<std::string> ValueMap::keys() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const auto& e : entries_) out.push_back(e.first);
  return out;
}

namespace {

// Gives a borrowed pointer for a plain map or a map wrapper and null for anything else, which lets
// deepEquals treat the two forms alike.
const ValueMap* mapOf(const Value& v) {
  if (v.isMap()) return v.asMap().get();
  if (v.isJsonObject() && v.asJsonObject()->isMapWrapper()) return v.asJsonObject()->data().asMap().get();
  return nullptr;
}

const ValueList* listOf(const Value& v) {
  if (v.isList()) return v.asList().get();
  if (v.isJsonObject() && v.asJsonObject()->data().isList()) return v.asJsonObject()->data().asList().get();
  return nullptr;
}

}  // namespace

bool deepEquals(const Value& a, const Value& b) {
  const ValueMap* ma = mapOf(a);
  const ValueMap* mb = mapOf(b);
  // As soon as one side is a map the answer is settled in this block: a map never equals a list or
  // a scalar.
  if (ma || mb) {
    if (!ma || !mb) return false;
    if (ma == mb) return true;
    // Equal sizes make the one-way search below sufficient: keys are distinct, so finding each key
    // of one map in the other leaves no extra key there.
    if (ma->size() != mb->size()) return false;
    for (const auto& [k, v] : *ma) {
      const Value* other = mb->find(k);
      if (other == nullptr || !deepEquals(v, *other)) return false;
    }
    return true;
  }
  const ValueList* la = listOf(a);
  const ValueList* lb = listOf(b);
  // The element type plays no part: an integer list [1] equals an untyped list [1.0], because the
  // items compare as numbers.
  if (la || lb) {
    if (!la || !lb) return false;
    if (la == lb) return true;
    if (la->size() != lb->size()) return false;
    for (std::size_t i = 0; i < la->size(); ++i) {
      if (!deepEquals((*la)[i], (*lb)[i])) return false;
    }
    return true;
  }
  return a == b;
}

std::string SerializableModel::className() const {
  // Builds a fresh wire map on each call; when the entry is absent or not a text, the fixed name
  // below is used.
  const Value name = toJson()->get("__className__");
  return name.isString() ? name.asString() : "SerializableModel";
}

std::string SerializableModel::toString() const { return jsonEncode(Value(toJson())); }

}  // namespace tavrix
