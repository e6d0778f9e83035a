#pragma once

// The registry of the system fields: the five fields that records have
// without a metadata definition ("_systemDummy", "_fileDrop", "fileType",
// "_loginTime", "_persistTime"), each with its type object, found by type
// name ("FileType") or by field name ("fileType"). One shared instance,
// filled once in registration order; a name is a system field exactly when
// the registry holds it as a field name.

#include <span>
#include <string_view>
#include <vector>

#include "metadata/input_types/input_types.h"

namespace tavrix {

class SystemTypes {
 public:
  static const SystemTypes& instance();

  // The type registered under the type name; null for any other name.
  const IMetadataType* find(std::string_view typeName) const;
  // The type of the system field of that name; null for any other name.
  const IMetadataType* findByFieldName(std::string_view fieldName) const;
  bool isSystemField(std::string_view fieldName) const { return findByFieldName(fieldName) != nullptr; }

  // Every type, in registration order, and the field name of each.
  std::span<const IMetadataType> all() const { return types_; }
  std::span<const std::string_view> fieldNames() const { return fieldNames_; }

 private:
  SystemTypes();
  std::vector<IMetadataType> types_;
  std::vector<std::string_view> fieldNames_;
};

}  // namespace tavrix
