/*
 * Edits a record's file type in a dropdown that starts as a disabled "--" and gets its choices one
 * callback later. The constructor cleans the parameters before the base class sees them. The state
 * posts the making of its model from initState; build draws the placeholder while the model is
 * empty, and the model's options, selection and label afterwards. A pick goes through change into
 * the model's choose.
 */
#include "metadata/system_types/editors/zq_metadata_editor_file_type.h"

#include <string>

#include "metadata/input_types/editors/zq_choice_editor_values.h"
#include "metadata/input_types/editors/zq_metadata_choice_dropdown.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/kit/common/default_locale.h"
#include "ui/kit/material/zq_dropdown.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;
using material::ZQDropdownSelectedItem;

namespace {

class FileTypeEditorState final : public ZQMetadataEditorValueState<ZQMetadataEditorFileType, ZQFileTypeChoice> {
 public:
  void initState() override {
    // The options come on a later turn of the loop, as the types of a
    // customer edition may be added while the editor is made.
    postFrameCallback([this] { model_.emplace(makeModel()); });
  }

  ViewPtr build(ev::BuildContext&) override {
    // The callback of initState has not run yet, so there is no model to ask: whether the dropdown
    // is disabled is worked out here from the field and the record, later by drawnDisabled.
    if (!model_) {
      return metadataChoiceDropdown({.face = ZQDropdownSelectedItem::make({.label = [] { return std::string("--"); }}),
                            .disabled = field().disabled || !field().recordActive()});
    }
    return metadataChoiceDropdown({.options = metadataChoiceOptions(*model_),
                          .selected = model_->selectedValue(),
                          .onChosen = [this](const std::string& value) { change([&](ZQFileTypeChoice& c) { c.choose(value); }); },
                          .face = ZQDropdownSelectedItem::make({.label = [label = model_->selectedLabel()] { return label; }}),
                          .disabled = model_->drawnDisabled()});
  }

 private:
  ZQFileTypeChoice makeModel() const override { return {field(), DefaultLocale::current()}; }
};

// The file type reads its parameters leniently: a value of another kind
// counts as absent, and the blank definition edits "fileType".
MetadataEditorParameters lenientFileTypeParameters(MetadataEditorParameters parameters) {
  // An absent value passes as it is; the text "true" is not a bool and is removed.
  const Value disabled = parameters.get("disabled");
  if (!disabled.isNull() && !disabled.isBool()) parameters.remove("disabled");
  const Value viewtype = parameters.get("viewtype");
  // Being a string is not enough: it must also name a view type.
  if (!viewtype.isNull() && !(viewtype.isString() && viewTypeByName(viewtype.asString()))) parameters.remove("viewtype");
  const Value entity = parameters.get("entity");
  if (!entity.isModel() || !std::dynamic_pointer_cast<IDatabaseObject>(entity.asModel())) parameters.remove("entity");
  const Value definition = parameters.get("metadataDefinitionId");
  // This covers a missing definition as well as one of another kind, so a definition is present
  // from here on.
  if (!definition.isModel() || !std::dynamic_pointer_cast<TavrixMetadataDefinition>(definition.asModel())) {
    auto blank = IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition);
    blank->name = "fileType";
    parameters.setMetadataDefinition(blank);
  }
  return parameters;
}

// The tag equals the editor tag of the "FileType" row in SystemTypes; change both together.
const ZQWidgetFactory::Registration kFileTypeRegistration("zq-metadata-editor-file-type",
                                                          metadataEditorCreate<ZQMetadataEditorFileType>());

}  // namespace

ZQMetadataEditorFileType::ZQMetadataEditorFileType(ev::KeyPtr key, MetadataEditorParameters parameters)
    : ZQMetadataEditorComponent(std::move(key), lenientFileTypeParameters(std::move(parameters))) {}

std::unique_ptr<ev::StateBase> ZQMetadataEditorFileType::createState() const {
  return std::make_unique<FileTypeEditorState>();
}

}  // namespace tavrix
