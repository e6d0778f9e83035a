#pragma once

// A field of a blank record for the value classes of the editors: the
// record's value, the definition's settings and the editor's flags.
//
//   auto field = editorField({.value = Value("  hello  "), .settings = {{"emptyAllowed", Value(true)}}});

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/json/json_blob.h"
#include "core/values/value.h"
#include "metadata/input_types/editors/zq_metadata_editor_field.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/tavrix_dummy_record.h"
#include "protocol/records/tavrix_metadata_definition.h"

namespace tavrix::testing {

using EditorSettings = std::vector<std::pair<std::string, Value>>;

struct EditorFieldSpec {
  // The record's value of the field; none: the record has no value.
  Value value{};
  EditorSettings settings{};
  std::string name = "note";
  ViewType viewtype = ViewType::form;
  bool disabled = false;
  bool hidden = false;
  bool recordActive = true;
  bool definitionActive = true;
};

inline std::shared_ptr<TavrixMetadataDefinition> editorDefinition(const std::string& name,
                                                                  const EditorSettings& settings = {},
                                                                  const std::string& inputType = "TextInput") {
  auto definition = IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition);
  definition->name = name;
  definition->inputType = inputType;
  definition->active = true;
  auto map = std::make_shared<ValueMap>();
  for (const auto& [key, value] : settings) map->set(key, value);
  definition->settings = JsonBlob::fromMap(Value(map));
  return definition;
}

inline ZQMetadataEditorField editorField(EditorFieldSpec spec = {}) {
  auto record = IDatabaseObject::forClass(EntityClass::TavrixDummyRecord);
  record->active = spec.recordActive;
  if (!spec.value.isNull()) record->setField(spec.name, spec.value);
  auto definition = editorDefinition(spec.name, spec.settings);
  definition->active = spec.definitionActive;
  return {.entity = record,
          .definition = definition,
          .viewtype = spec.viewtype,
          .disabled = spec.disabled,
          .hidden = spec.hidden};
}

// How a value reads in a table's expectation: "none", "'text'", "int 5",
// "double 2.5", "bool true", or the type's name and the value's text.
inline std::string described(const Value& value) {
  if (value.isNull()) return "none";
  if (value.isString()) return "'" + value.asString() + "'";
  return value.typeName() + " " + value.toString();
}

}  // namespace tavrix::testing
