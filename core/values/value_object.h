#pragma once

// A C++ object that a Value carries where a map of values holds more than
// data: the identity key and the callbacks in a component's parameter map.
// It is held by reference and equal only to itself; its wire form is only
// its name, {"__className__": name}, so that a map that carries one can
// still be printed.
//
//   map.set("valueChangedCallback", objectValue<Callback>("Function", callback));
//   if (const Callback* f = objectOf<Callback>(map.get("valueChangedCallback"))) (*f)(...);

#include <memory>
#include <string>
#include <utility>

#include "core/values/serializable_model.h"
#include "core/values/value.h"

namespace tavrix {

template <class T>
class ValueObject final : public SerializableModel {
 public:
  ValueObject(std::string name, T value) : value(std::move(value)), name_(std::move(name)) {}

  ValueMapPtr toJson() const override { return ValueMap::make({{"__className__", Value(name_)}}); }
  std::string className() const override { return name_; }

  const T value;

 private:
  std::string name_;
};

template <class T>
Value objectValue(std::string name, T value) {
  return Value(std::make_shared<ValueObject<T>>(std::move(name), std::move(value)));
}

// The object of type T that the value carries; null when it carries none or
// one of another type.
template <class T>
const T* objectOf(const Value& value) {
  if (!value.isModel()) return nullptr;
  const auto* holder = dynamic_cast<const ValueObject<T>*>(value.asModel().get());
  return holder ? &holder->value : nullptr;
}

}  // namespace tavrix
