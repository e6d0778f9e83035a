#include "core/json/json_blob.h"

#include <cmath>
#include <functional>

#include "core/extensions/string_extension.h"
#include "core/json/json_object_v2.h"
#include "core/json/json_text.h"
#include "core/values/errors.h"

namespace tavrix {
namespace {

std::size_t hashOf(const Value& v);

std::size_t hashOfMap(const ValueMap& m) {
  std::size_t h = 0;
  for (const auto& [k, e] : m) h ^= std::hash<std::string>{}(k) ^ hashOf(e);
  return h;
}

// Consistent with deepEquals: maps hash without regard to order, lists in order.
std::size_t hashOf(const Value& v) {
  if (v.isMap()) return hashOfMap(*v.asMap());
  if (v.isJsonObject() && v.asJsonObject()->isMapWrapper()) return hashOfMap(*v.asJsonObject()->data().asMap());
  const ValueList* list = v.isList() ? v.asList().get()
                          : (v.isJsonObject() && v.asJsonObject()->data().isList()) ? v.asJsonObject()->data().asList().get()
                                                                                     : nullptr;
  if (list != nullptr) {
    std::size_t h = 17;
    for (const Value& e : *list) h = h * 31 + hashOf(e);
    return h;
  }
  return v.hash();
}

}  // namespace

JsonBlob::JsonBlob() : data_(std::make_shared<ValueMap>()) {}

JsonBlob::JsonBlob(const Value& map) : data_(std::make_shared<ValueMap>(map.asMapLike())) {}

JsonBlobPtr JsonBlob::fromMap(const Value& map) {
  map.asMapLike();
  return fromString(jsonEncode(map));
}

JsonBlobPtr JsonBlob::fromString(std::string_view text) {
  Value decoded = jsonDecode(text);
  auto blob = std::make_shared<JsonBlob>();
  blob->data_ = decoded.asMap();
  return blob;
}

JsonBlobPtr JsonBlob::adopt(ValueMapPtr map) {
  auto blob = std::make_shared<JsonBlob>();
  blob->data_ = std::move(map);
  return blob;
}

Value JsonBlob::getField(std::string_view key, const Value& defaultValue) const {
  const Value* v = data_->find(key);
  return v == nullptr || v->isNull() ? defaultValue : *v;
}

std::string JsonBlob::getString(std::string_view key, const std::string& defaultValue) const {
  return getField(key, Value(defaultValue)).toString();
}

bool JsonBlob::getBoolean(std::string_view key) const { return getField(key, Value(false)).asBool(); }

std::int64_t JsonBlob::getInteger(std::string_view key, std::int64_t defaultValue) const {
  const Value v = getField(key, Value(defaultValue));
  if (v.isInt()) return v.asInt();
  if (v.isDouble()) {
    const double d = v.asDouble();
    if (!std::isfinite(d)) return defaultValue;
    if (d >= 9.223372036854775807e18) return INT64_MAX;
    if (d <= -9.223372036854775808e18) return INT64_MIN;
    return static_cast<std::int64_t>(d);
  }
  if (v.isString()) return parseIntStrict(v.asString()).value_or(defaultValue);
  return defaultValue;
}

std::vector<ValueMapPtr> JsonBlob::getObjects(std::string_view key, std::vector<ValueMapPtr> defaultValue) const {
  Value v = getField(key);
  if (v.isNull()) return defaultValue;
  if (v.isString()) v = jsonDecode(v.asString());
  std::vector<ValueMapPtr> out;
  for (const Value& e : *v.asList()) {
    if (e.isJsonObject() && e.asJsonObject()->isMapWrapper()) {
      out.push_back(e.asJsonObject()->data().asMap());
    } else {
      out.push_back(e.asMap());
    }
  }
  return out;
}

std::string JsonBlob::toString() const { return jsonEncode(Value(data_)); }

bool JsonBlob::operator==(const JsonBlob& other) const {
  return data_->size() == other.data_->size() && deepEquals(Value(data_), Value(other.data_));
}

std::size_t JsonBlob::hashCode() const {
  std::size_t h = 0;
  for (const auto& [k, v] : *data_) h ^= std::hash<std::string>{}(k) ^ hashOf(v);
  return h;
}

}  // namespace tavrix
