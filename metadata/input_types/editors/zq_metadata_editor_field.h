#pragma once

// What every metadata editor knows of the field it edits, without a view:
// the record, the field's definition and the editor's flags, and the rules
// of the editor frame that all editors share.
//
//   ZQMetadataEditorField field{.entity = file, .definition = definition};
//   field.shownValue("--");            // the record's value, else "defaultValue", else "--"
//   field.shouldRenderDisabled(true);  // disabled, "readOnly", inactive record or definition
//
// The value classes of the editors (zq_*_values.h) take one and are tested
// without a screen; the editor views make one from their parameters.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/types/view_type.h"
#include "core/values/value.h"

namespace tavrix {

class IDatabaseObject;
class IMetadataEditorComponent;
class TavrixMetadataDefinition;

struct ZQMetadataEditorField {
  std::shared_ptr<IDatabaseObject> entity{};
  std::shared_ptr<TavrixMetadataDefinition> definition{};
  ViewType viewtype = ViewType::form;
  bool disabled = false;
  bool hidden = false;

  // The editor component's record, definition and flags.
  static ZQMetadataEditorField of(const IMetadataEditorComponent& editor);

  // The definition's name: the field the editor edits.
  const std::string& name() const;
  // The record's value of the field (null when it has none).
  Value recordValue() const;
  // A setting of the definition (null when absent), and one read as a
  // boolean (false when absent; another kind fails its type check).
  Value setting(std::string_view key) const;
  bool booleanSetting(std::string_view key) const;
  // The setting "defaultValue".
  Value defaultValue() const { return setting("defaultValue"); }
  // The record's value, else "defaultValue", else the marker.
  Value shownValue(const Value& marker) const;
  // Its text form ("null" for none).
  std::string shownText(const Value& marker) const { return shownValue(marker).toString(); }

  // The record and the definition are active.
  bool recordActive() const;
  bool definitionActive() const;
  // The editor draws itself as a read-only label: the parameter "disabled",
  // the setting "readOnly" (for the editors that honour it), an inactive
  // record or an inactive definition.
  bool shouldRenderDisabled(bool honoursReadOnly) const;

  // Writes the value into the record under the field's name.
  void write(const Value& value) const;
  // A copy of the record whose field holds the value (what link viewers show).
  std::shared_ptr<IDatabaseObject> recordWith(const Value& value) const;
};

}  // namespace tavrix
