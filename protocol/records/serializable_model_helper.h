#pragma once

// Builds a record when only its class is known at run time.

#include <memory>
#include <string_view>

#include "protocol/records/model_desc.h"

namespace tavrix {

class SerializableModelHelper {
 public:
  // Twelve record classes are known; any other class name throws
  // NotImplementedException before anything is read. A record that does not
  // read whole is read as far as it can be, keeping the rest as it came
  // (readModelLeniently).
  static std::shared_ptr<DescribedModel> fromJson(std::string_view className, const Value& json);
  // The class of one of the twelve names; any other throws as fromJson does.
  static const ModelDesc& descOf(std::string_view className);

  template <class T>
  static std::shared_ptr<T> fromJson(const Value& json) {
    return std::static_pointer_cast<T>(fromJson(T::desc().className, json));
  }
};

}  // namespace tavrix
