#pragma once

// The class-aware reading of the service's wire values: a JSON object that
// names its class under "__className__" is read as that class.

#include <memory>
#include <string_view>

#include "core/values/errors.h"
#include "core/values/value.h"
#include "protocol/records/model_desc.h"

namespace tavrix {

class Protocol {
 public:
  // The one shared instance.
  static Protocol& instance();

  // {"className": name, "data": wire value}: the object of the named class;
  // "null" gives null. Throws FormatException for a name that no reader knows.
  ModelPtr deserializeByClassName(const Value& message) const;

  // Reads a value as the model class T: an object that names another known
  // class is read as that class (a format error there is dropped and T's own
  // reader runs), which must then be a T (TypeError otherwise).
  template <class T>
  std::shared_ptr<T> deserialize(const Value& data) const;

 private:
  Protocol() = default;
  ModelPtr deserializeNamed(const ModelDesc& expected, const Value& data) const;
};

template <class T>
std::shared_ptr<T> Protocol::deserialize(const Value& data) const {
  ModelPtr model = deserializeNamed(T::desc(), data);
  auto typed = std::dynamic_pointer_cast<T>(model);
  if (!typed) {
    throw TypeError("type '" + model->className() + "' is not a subtype of type '" + T::desc().className + "'");
  }
  return typed;
}

}  // namespace tavrix
