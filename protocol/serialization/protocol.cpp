/*
 * Turns wire values into model objects by finding a class description, making a blank object from
 * it and filling that. A value that names another class goes through the lookup by name first, and
 * falls back to the expected class on a format error.
 */
#include "protocol/serialization/protocol.h"

#include <string>

namespace tavrix {

Protocol& Protocol::instance() {
  static Protocol protocol;
  return protocol;
}

ModelPtr Protocol::deserializeByClassName(const Value& message) const {
  if (!message.isMapLike()) throw FormatException("Invalid message: " + message.toString());
  // Something map-like that is no plain map leaves this null, and so ends as an invalid class name
  // below.
  const ValueMapPtr map = message.isMap() ? message.asMap() : nullptr;
  Value className = map ? map->get("className") : Value();
  if (!className.isString()) throw FormatException("Invalid class name: " + className.toString());
  const std::string& name = className.asString();
  if (name == "null") return nullptr;
  const ModelDesc* desc = findModelDesc(name);
  if (!desc) throw FormatException("No deserialization found for class name " + name);
  auto model = desc->blank();
  readModel(*model, map->get("data"));
  return model;
}

ModelPtr Protocol::deserializeNamed(const ModelDesc& expected, const Value& data) const {
  if (data.isMap()) {
    Value named = data.asMap()->get("__className__");
    if (named.isString() && named.asString() != expected.wireName) {
      try {
        return deserializeByClassName(Value::map({{"className", named}, {"data", data}}));
      } catch (const FormatException&) {
        // Not a class this protocol knows: read the value as the expected class.
      }
    }
  }
  // A fresh blank, so nothing from a failed attempt above carries over.
  auto model = expected.blank();
  readModel(*model, data);
  return model;
}

}  // namespace tavrix
