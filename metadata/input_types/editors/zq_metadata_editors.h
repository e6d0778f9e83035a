#pragma once

// The editors of the metadata input types, each registered with the
// component registry under "zq-metadata-editor-" and its name in kebab case
// ("zq-metadata-editor-text-input"). The renderer makes them in edit mode;
// record editors and definition forms make them by tag with a parameter map
// (metadata_parameters.h). Their states implement IMetadataEditorState:
// getValue gives what the owner saves, setValue puts a value in from
// outside (a paste of a batch editor). The value rules of each are in its
// value class, tested without a screen:
//
//   texts      ZQTextInputValue, ZQTextAreaValue, ... (zq_text_editor_values.h)
//   numbers    ZQNumberEditorValue (zq_number_editor_values.h)
//   dates      ZQDateEditorValue (zq_date_editor_values.h)
//   choices    ZQComboBoxChoice, ZQMultiComboBoxChoice, ... (zq_choice_editor_values.h)
//   ...
//
// Only the text area's state is reached by its type, to insert a text at
// the cursor (ZQMetadataTextSelection).

#include <memory>
#include <string>

#include "metadata/input_types/editors/zq_metadata_editor.h"

namespace tavrix {

#define TAVRIX_METADATA_EDITOR_CLASS(Name)                                                \
  class Name final : public ZQMetadataEditorComponent {                                  \
   public:                                                                               \
    using ZQMetadataEditorComponent::ZQMetadataEditorComponent;                          \
    std::unique_ptr<engine::view::StateBase> createState() const override;               \
  }

// A one-line text in four modes: text (with suggestions), password, uuid and
// JSON (zq_metadata_editor_text_input.cpp).
TAVRIX_METADATA_EDITOR_CLASS(ZQMetadataEditorTextInput);
// Several lines with a scroll bar, and an e-mail address coloured red while
// it is not valid.
TAVRIX_METADATA_EDITOR_CLASS(ZQMetadataEditorTextArea);
TAVRIX_METADATA_EDITOR_CLASS(ZQMetadataEditorEMailInput);
// A text in each language, one line or five lines each.
TAVRIX_METADATA_EDITOR_CLASS(ZQMetadataEditorLocaleTextInput);
TAVRIX_METADATA_EDITOR_CLASS(ZQMetadataEditorLocaleTextAreaInput);
// An identifier naming a group of fields, with a generator.
TAVRIX_METADATA_EDITOR_CLASS(ZQMetadataEditorFieldSyncGroup);
// A JSON object edited as text, and selected properties of one shown.
TAVRIX_METADATA_EDITOR_CLASS(ZQMetadataEditorJsonProperty);
TAVRIX_METADATA_EDITOR_CLASS(ZQMetadataEditorReadOnlyJsonProperty);
// The value as plain text: for fields without editing, and for a message in
// place of an editor.
TAVRIX_METADATA_EDITOR_CLASS(ZQMetadataEditorDummy);
TAVRIX_METADATA_EDITOR_CLASS(ZQMetadataEditorDummyError);

// Numbers: whole, decimal (optionally rounded to halves) and an amount of
// money.
TAVRIX_METADATA_EDITOR_CLASS(ZQMetadataEditorIntegerInput);
TAVRIX_METADATA_EDITOR_CLASS(ZQMetadataEditorFloatInput);
TAVRIX_METADATA_EDITOR_CLASS(ZQMetadataEditorCurrencyInput);

// A day, and a day with its time, chosen in the kit's pickers.
TAVRIX_METADATA_EDITOR_CLASS(ZQMetadataEditorDateInput);
TAVRIX_METADATA_EDITOR_CLASS(ZQMetadataEditorDateTimeInput);

// One option, or any number of them, of the definition's "objects"; the
// choice is written into the record at once.
TAVRIX_METADATA_EDITOR_CLASS(ZQMetadataEditorComboBox);
TAVRIX_METADATA_EDITOR_CLASS(ZQMetadataEditorMultiComboBox);
// Yes or no: a boolean, 1 or 0, and the approval lock of a folder.
TAVRIX_METADATA_EDITOR_CLASS(ZQMetadataEditorCheckBox);
TAVRIX_METADATA_EDITOR_CLASS(ZQMetadataEditorIntegerCheckBox);
TAVRIX_METADATA_EDITOR_CLASS(ZQMetadataEditorLockedByApprovalCheckBox);
// One of the production workflows the service offers, and the reviews of a
// record by the managers who may review it.
TAVRIX_METADATA_EDITOR_CLASS(ZQMetadataEditorWorkflowSelect);
TAVRIX_METADATA_EDITOR_CLASS(ZQMetadataEditorParallelReviewers);

// A table of brands with a total and up to five named columns.
TAVRIX_METADATA_EDITOR_CLASS(ZQMetadataEditorBrandList);

// The quantity, minimum, contents and packing unit of a stocked article, as
// a nested form of four fields.
TAVRIX_METADATA_EDITOR_CLASS(ZQMetadataEditorStockItem);

// A placeholder showing "--"; it has no value and takes no part in saving.
class ZQMetadataEditorStockItemViewer final : public engine::view::StatelessView, public IMetadataEditorComponent {
 public:
  ZQMetadataEditorStockItemViewer(engine::view::KeyPtr key, MetadataEditorParameters parameters)
      : StatelessView(std::move(key)), parameters_(std::move(parameters)) {}
  const MetadataEditorParameters& parameters() const override { return parameters_; }
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;

 private:
  MetadataEditorParameters parameters_;
};

// A link to one file, folder or PDF template, shown by the viewer of its
// kind and chosen in the file system's pickers; the shop order buttons link
// a folder in the same way.
TAVRIX_METADATA_EDITOR_CLASS(ZQMetadataEditorFileLink);
TAVRIX_METADATA_EDITOR_CLASS(ZQMetadataEditorFolderLink);
TAVRIX_METADATA_EDITOR_CLASS(ZQMetadataEditorPdflibBlocksTemplateLink);
TAVRIX_METADATA_EDITOR_CLASS(ZQMetadataEditorShopTrunkOrderButton);
TAVRIX_METADATA_EDITOR_CLASS(ZQMetadataEditorShopUserItemOrderButton);
// A link to one or several DNA records (the customer's shops), chosen among
// the shops of the user's region.
TAVRIX_METADATA_EDITOR_CLASS(ZQMetadataEditorDnaLink);
TAVRIX_METADATA_EDITOR_CLASS(ZQMetadataEditorDnaLinks);

// Which data fields of a print template record feed which of its named
// blocks: fields are picked as tags and dragged onto the blocks.
TAVRIX_METADATA_EDITOR_CLASS(ZQMetadataEditorPdflibBlocksFieldMapping);

#undef TAVRIX_METADATA_EDITOR_CLASS

// What the text area's state offers besides its value.
class ZQMetadataTextSelection {
 public:
  virtual ~ZQMetadataTextSelection() = default;
  // Replaces the input's selection by the text, the cursor after it;
  // nothing without a selection or while the input is not shown.
  virtual void replaceSelection(const std::string& text) = 0;
};

}  // namespace tavrix
