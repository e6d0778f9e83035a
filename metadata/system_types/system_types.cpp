/*
 * Keeps one fixed table of the system field types and answers lookups by scanning it. The
 * constructor fills two lists side by side, and the lookup by field name ties them by index. No
 * method changes them later, so the pointers handed out stay valid while the program runs.
 */
#include "metadata/system_types/system_types.h"

namespace tavrix {

namespace {

constexpr std::string_view kSystemFieldFileClass = "TavrixFile";

}  // namespace

const SystemTypes& SystemTypes::instance() {
  static const SystemTypes types;
  return types;
}

const IMetadataType* SystemTypes::find(std::string_view typeName) const {
  for (const auto& type : types_) {
    if (type.inputType() == typeName) return &type;
  }
  return nullptr;
}

const IMetadataType* SystemTypes::findByFieldName(std::string_view fieldName) const {
  for (std::size_t i = 0; i < fieldNames_.size(); ++i) {
    if (fieldNames_[i] == fieldName) return &types_[i];
  }
  return nullptr;
}

SystemTypes::SystemTypes() {
  // Name, editor tag, viewer tag, value type, allowed classes (none: any).
  types_ = {
      {"SystemDummy", "", "zq-metadata-viewer-system-dummy", "String", {kSystemFieldFileClass}},
      {"FileDrop", "zq-metadata-editor-file-drop", "zq-metadata-viewer-file-drop", "JsonBlob", {kSystemFieldFileClass}},
      {"FileType", "zq-metadata-editor-file-type", "zq-metadata-viewer-file-type", "String", {kSystemFieldFileClass}},
      {"LoginTime", "", "zq-metadata-viewer-login-time", "int", {"TavrixUser"}},
      {"PersistTime",
       "",
       "zq-metadata-viewer-persist-time",
       "int",
       {"TavrixCustomer", kSystemFieldFileClass, "TavrixFolder", "TavrixMetadataDefinition", "TavrixShopCart",
        "TavrixShopCartItem", "TavrixUserGroup", "TavrixUser"}},
  };
  // Must keep the order and length of types_: "fileType" at index 2 leads to types_[2], the
  // "FileType" row. A new row needs its name at the same place here.
  fieldNames_ = {"_systemDummy", "_fileDrop", "fileType", "_loginTime", "_persistTime"};
}

}  // namespace tavrix
