#pragma once

#include <string>

#include "core/values/value.h"

namespace tavrix {

// Anything that the client sends to or receives from the service: it has a
// wire map and prints as that map's compact JSON text.
class SerializableModel {
 public:
  virtual ~SerializableModel() = default;

  // A new insertion-ordered map of the wire form.
  virtual ValueMapPtr toJson() const = 0;
  // The class name used in messages; by default the wire map's "__className__".
  virtual std::string className() const;
  // The compact JSON text of toJson.
  virtual std::string toString() const;
};

}  // namespace tavrix
