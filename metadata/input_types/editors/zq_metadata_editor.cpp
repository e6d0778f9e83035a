#include "metadata/input_types/editors/zq_metadata_editor.h"

#include "core/translations/tavrix_text.h"
#include "core/translations/text_catalogue_scope.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/kit/material/zq_label.h"

namespace tavrix {

namespace ev = engine::view;

ZQMetadataEditorComponent::ZQMetadataEditorComponent(ev::KeyPtr key, MetadataEditorParameters parameters)
    : StatefulView(std::move(key)), parameters_(std::move(parameters)) {
  // The blank record and definition of an editor given none are made once.
  if (parameters_.get("entity").isNull()) parameters_.setEntity(parameters_.entity());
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

bool metadataEditorDutch(ev::BuildContext& context) {
  const auto* scope = context.dependOnInheritedViewOfExactType<TavrixTextScope>();
  return scope && scope->texts() && scope->texts()->language() == TextLanguage::nl;
}

}  // namespace tavrix
