/*
 * Gathers what an editor knows about its field and answers questions about it: the value to show,
 * the settings, and whether to draw it disabled. The record and the definition may each be
 * missing, and the methods cover that with a null value, an empty name or no action. Values are
 * read and written through the record under the definition's name.
 */
#include "metadata/input_types/editors/zq_metadata_editor_field.h"

#include "core/json/json_blob.h"
#include "metadata/input_types/i_metadata_components.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/model_desc.h"
#include "protocol/records/tavrix_metadata_definition.h"

namespace tavrix {

ZQMetadataEditorField ZQMetadataEditorField::of(const IMetadataEditorComponent& editor) {
  return {.entity = editor.entity(),
          .definition = editor.metadataDefinition(),
          .viewtype = editor.viewtype(),
          .disabled = editor.disabled(),
          .hidden = editor.hidden()};
}

// Returns a reference, so the empty name has to be a static that outlives the call.
const std::string& ZQMetadataEditorField::name() const {
  static const std::string none;
  return definition ? definition->name : none;
}

Value ZQMetadataEditorField::recordValue() const { return entity ? entity->getField(name()) : Value(); }

Value ZQMetadataEditorField::setting(std::string_view key) const {
  return definition && definition->settings ? definition->settings->getField(key) : Value();
}

bool ZQMetadataEditorField::booleanSetting(std::string_view key) const {
  return definition && definition->settings && definition->settings->getBoolean(key);
}

// The record's value comes first, then the default, then the marker. Only null moves on to the
// next.
Value ZQMetadataEditorField::shownValue(const Value& marker) const {
  Value value = recordValue();
  if (value.isNull()) value = defaultValue();
  return value.isNull() ? marker : value;
}

bool ZQMetadataEditorField::recordActive() const { return !entity || entity->active; }

bool ZQMetadataEditorField::definitionActive() const { return definition && definition->active; }

// A missing record counts as active, but a missing definition counts as inactive and so disables
// the editor.
bool ZQMetadataEditorField::shouldRenderDisabled(bool honoursReadOnly) const {
  return disabled || (honoursReadOnly && booleanSetting("readOnly")) || !recordActive() || !definitionActive();
}

void ZQMetadataEditorField::write(const Value& value) const {
  if (entity) entity->setField(name(), value);
}

// Sets the value on a copy, so the record itself keeps its old one.
std::shared_ptr<IDatabaseObject> ZQMetadataEditorField::recordWith(const Value& value) const {
  if (!entity) return nullptr;
  auto copy = std::dynamic_pointer_cast<IDatabaseObject>(copyModel(*entity));
  copy->setField(name(), value);
  return copy;
}

}  // namespace tavrix
