/*
 * Fills in the parameters an editor is made with and offers two building helpers, one for a
 * disabled editor's label and one for form-field metrics.
 */
#include "metadata/input_types/editors/zq_metadata_editor.h"

#include "core/reactive/zq_consumer.h"
#include "core/reactive/zq_provider.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/kit/material/zq_label.h"
#include "ui/scaffold/models/zq_form_field_model.h"

namespace tavrix {

namespace ev = engine::view;

ZQMetadataEditorComponent::ZQMetadataEditorComponent(ev::KeyPtr key, MetadataEditorParameters parameters)
    : StatefulView(std::move(key)), parameters_(std::move(parameters)) {
  // The blank record and definition of an editor given none are made once.
  if (parameters_.get("entity").isNull()) parameters_.setEntity(parameters_.entity());
  // The definition is tested apart from the record, so an editor given only one of them keeps that
  // one and gets a blank for the other.
  if (parameters_.get("metadataDefinitionId").isNull()) parameters_.setMetadataDefinition(parameters_.metadataDefinition());
}

ev::ViewPtr metadataEditorLabel(const ZQMetadataEditorField& field, std::function<std::string()> text, ev::KeyPtr key,
                                bool greyed) {
  return material::ZQLabel::make({.key = std::move(key),
                                  .text = std::move(text),
                                  .viewType = ViewType::form,
                                  .disabled = greyed,
                                  .hidden = field.hidden});
}

ev::ViewPtr withFormFieldModel(ev::BuildContext& context, std::function<ev::ViewPtr(const ZQFormFieldModel&)> builder) {
  // The consumer is used only where a provider exists above; otherwise the builder runs at once
  // with the defaults. These are a single static object, so a reference the builder keeps to them
  // stays valid.
  if (!ZQProvider<ZQFormFieldModel>::exists(context)) {
    static const ZQFormFieldModel standard;
    return builder(standard);
  }
  // The builder is moved into the closure because it runs again on later changes, after this call
  // has returned.
  return ZQConsumer<ZQFormFieldModel>(
      {.builder = [builder = std::move(builder)](ev::BuildContext&, ZQFormFieldModel& model) { return builder(model); }});
}

}  // namespace tavrix
