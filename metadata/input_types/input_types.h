#pragma once

// The registry of the metadata input types: each input type name ("TextInput")
// to its type object, which names the editor and viewer components (by
// component-registry tag), the kind of value the field holds and the record
// classes the type may be used on. One shared instance, filled once with the
// system's 36 types in their registration order; nothing is added or removed.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/models/config/zq_base_callback_providers.h"

namespace tavrix {

class IMetadataType {
 public:
  IMetadataType(std::string_view inputType, std::string_view inputTagName, std::string_view viewerTagName,
                std::string_view valueType, std::vector<std::string_view> onlyAllowedOnTheseClasses);

  // The type's own name, the key under which the registry holds it.
  std::string_view inputType() const { return inputType_; }
  // The editor component's tag; empty when the type has no editor.
  std::string_view inputTagName() const { return inputTagName_; }
  // The viewer component's tag; empty when the type has no viewer.
  std::string_view viewerTagName() const { return viewerTagName_; }
  // "String", "int", "double", "bool", "List<String>", "List<int>" or "JsonBlob".
  std::string_view valueType() const { return valueType_; }
  // Record class names the type may be used on; empty: every class.
  const std::vector<std::string_view>& onlyAllowedOnTheseClasses() const { return onlyAllowedOnTheseClasses_; }
  // Whether the type may be used on the record class ("TavrixFolder").
  bool isAllowedOn(std::string_view className) const;

 private:
  std::string_view inputType_;
  std::string_view inputTagName_;
  std::string_view viewerTagName_;
  std::string_view valueType_;
  std::vector<std::string_view> onlyAllowedOnTheseClasses_;
};

class InputTypes {
 public:
  static const InputTypes& instance();

  // The type registered under the name; null for any other name.
  const IMetadataType* find(std::string_view inputType) const;
  // Every type, in registration order.
  std::span<const IMetadataType> all() const { return types_; }

  // The value type a definition of the input type stores ("" for a name that
  // is not registered), and the types of a value type in registration order
  // (those a saved definition of that value type may change to).
  std::string_view valueTypeOf(std::string_view inputType) const;
  std::vector<const IMetadataType*> withValueType(std::string_view valueType) const;

  // Whether the form puts the field's label above its control rather than
  // beside it: "BrandList" in both modes, "PdflibBlocksFieldMapping" when
  // editing.
  static bool isVerticalFormField(ZQMetadataContainerMode mode, std::string_view inputType);

 private:
  InputTypes();
  std::vector<IMetadataType> types_;
  std::unordered_map<std::string_view, std::size_t> byName_;
};

}  // namespace tavrix
