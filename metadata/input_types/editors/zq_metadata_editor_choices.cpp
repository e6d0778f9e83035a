// The editors that choose from a list, all on the kit's dropdown: the combo
// box (label mode), the multi combo box (check boxes), the file type and the
// workflow select; and the check boxes.

#include <optional>
#include <string>
#include <vector>

#include "core/json/json_blob.h"
#include "core/reactive/zq_provider.h"
#include "protocol/client/client.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "metadata/input_types/editors/zq_check_box_values.h"
#include "metadata/input_types/editors/zq_choice_editor_values.h"
#include "metadata/input_types/editors/zq_metadata_editors.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/components/small/zq_small_views.h"
#include "ui/kit/common/default_locale.h"
#include "ui/kit/material/zq_check_box.h"
#include "ui/kit/material/zq_dropdown.h"
#include "ui/kit/material/zq_label.h"
#include "ui/scaffold/models/zq_form_field_model.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;
using material::ZQDropdown;
using material::ZQDropdownMode;
using material::ZQDropdownOption;
using material::ZQDropdownSelectedItem;

namespace {

// The closed dropdown's face: at most the data width less the arrow and a
// margin.
ViewPtr selectedItem(const ZQFormFieldModel& form, std::function<std::string()> label) {
  const double width = form.dataWidth() > 0 ? form.dataWidth() - 24 - 20 : 0;
  return ZQDropdownSelectedItem::make({.label = std::move(label), .width = width > 0 ? std::optional(width) : std::nullopt});
}

class ComboBoxEditorState final : public ZQMetadataEditorState<ZQMetadataEditorComboBox> {
 public:
  void initState() override { choice_.emplace(field(), DefaultLocale::current()); }

  ViewPtr build(ev::BuildContext& context) override {
    return withFormFieldModel(context, [this](const ZQFormFieldModel& form) {
      std::vector<ZQDropdownOption<std::string>> options;
      for (const auto& option : choice_->options()) {
        options.push_back({.label = [label = choice_->labelOf(option)] { return label; },
                           .value = option.value,
                           .onSelected = [this](std::optional<std::string> value) { choose(value.value_or("")); },
                           .disabled = option.value == choice_->selectedValue()});
      }
      const std::string label = choice_->selectedLabel();
      return ZQDropdown<std::string>::make({.options = std::move(options),
                                            .icon = material::ZQIcons::check,
                                            .child = selectedItem(form, [label] { return label; }),
                                            .disabled = choice_->drawnDisabled(),
                                            .mode = ZQDropdownMode::label});
    });
  }

  Value getValue() const override { return choice_->value(); }

  void setValue(const Value& value) override {
    choice_->setValue(value);
    setState();
  }

 private:
  void choose(const std::string& value) {
    setState([&] { choice_->choose(value); });
    reportChange();
  }

  std::optional<ZQComboBoxChoice> choice_;
};

class MultiComboBoxEditorState final : public ZQMetadataEditorState<ZQMetadataEditorMultiComboBox> {
 public:
  void initState() override { choice_.emplace(field(), DefaultLocale::current()); }

  void didUpdateView(const ZQMetadataEditorMultiComboBox& old) override {
    const auto before = old.metadataDefinition()->settings;
    const auto after = view().metadataDefinition()->settings;
    const bool same = before && after ? *before == *after : before == after;
    if (!same) choice_.emplace(field(), DefaultLocale::current());
  }

  ViewPtr build(ev::BuildContext& context) override {
    return withFormFieldModel(context, [this](const ZQFormFieldModel& form) {
      std::vector<ZQDropdownOption<bool>> options;
      for (const auto& option : choice_->options()) {
        options.push_back({.label = [label = choice_->labelOf(option)] { return label; },
                           .value = choice_->isChecked(option.value),
                           .onSelected = [this, value = option.value](std::optional<bool> checked) {
                             if (checked) toggle(value, *checked);
                           }});
      }
      const std::string label = choice_->selectedLabels();
      return ZQDropdown<bool>::make({.options = std::move(options),
                                     .icon = material::ZQIcons::check,
                                     .child = selectedItem(form, [label] { return label; }),
                                     .disabled = choice_->drawnDisabled(),
                                     .mode = ZQDropdownMode::checkbox});
    });
  }

  Value getValue() const override { return choice_->value(); }

  void setValue(const Value& value) override {
    if (choice_->setValue(value)) setState();
  }

 private:
  void toggle(const std::string& value, bool checked) {
    setState([&] { choice_->toggle(value, checked); });
    reportChange();
  }

  std::optional<ZQMultiComboBoxChoice> choice_;
};

class FileTypeEditorState final : public ZQMetadataEditorState<ZQMetadataEditorFileType> {
 public:
  void initState() override {
    // The options come on a later turn of the loop, as the types of a
    // customer edition may be added while the editor is made.
    postFrameCallback([this] { choice_.emplace(field(), DefaultLocale::current()); });
  }

  ViewPtr build(ev::BuildContext&) override {
    std::vector<ZQDropdownOption<std::string>> options;
    std::string label = "--";
    if (choice_) {
      for (const auto& option : choice_->options()) {
        options.push_back({.label = [label = choice_->labelOf(option)] { return label; },
                           .value = option.value,
                           .onSelected = [this](std::optional<std::string> value) { choose(value.value_or("")); },
                           .disabled = option.value == choice_->selected()});
      }
      label = choice_->selectedLabel();
    }
    const bool disabled = choice_ ? choice_->drawnDisabled() : field().disabled || !field().recordActive();
    return ZQDropdown<std::string>::make({.options = std::move(options),
                                          .icon = material::ZQIcons::check,
                                          .child = ZQDropdownSelectedItem::make({.label = [label] { return label; }}),
                                          .disabled = disabled,
                                          .mode = ZQDropdownMode::label});
  }

  Value getValue() const override { return choice_ ? choice_->value() : Value(); }

  void setValue(const Value& value) override {
    if (!choice_) choice_.emplace(field(), DefaultLocale::current());
    choice_->setValue(value);
    setState();
  }

 private:
  void choose(const std::string& value) {
    setState([&] { choice_->choose(value); });
    reportChange();
  }

  std::optional<ZQFileTypeChoice> choice_;
};

class WorkflowSelectEditorState final : public ZQMetadataEditorState<ZQMetadataEditorWorkflowSelect> {
 public:
  void initState() override {
    choice_.emplace(field());
    if (auto client = context().maybeRead<Client>()) loadWorkflows(client);
  }

  ViewPtr build(ev::BuildContext&) override {
    if (choice_->drawnDisabled()) {
      return metadataEditorLabel(field(), [text = choice_->labelText()] { return text; });
    }
    std::vector<ZQDropdownOption<std::string>> options;
    for (const auto& workflow : choice_->workflows()) {
      options.push_back({.label = [workflow] { return workflow; },
                         .value = workflow,
                         .onSelected = [this](std::optional<std::string> value) { choose(value.value_or("")); },
                         .disabled = choice_->workflow() == workflow});
    }
    const std::string shown = choice_->workflow().value_or("--");
    return ZQDropdown<std::string>::make({.options = std::move(options),
                                          .icon = material::ZQIcons::check,
                                          .child = ZQDropdownSelectedItem::make({.label = [shown] { return shown; }}),
                                          .mode = ZQDropdownMode::label});
  }

  Value getValue() const override { return choice_->value(); }

  void setValue(const Value& value) override {
    choice_->setValue(value);
    setState();
  }

 private:
  // Failures leave the list "--": nothing is shown to the user.
  engine::async::Future<void> loadWorkflows(std::shared_ptr<Client> client) {
    std::vector<std::string> names;
    try {
      auto asking = client->tavrixBatchProcessor.workflowNames();
      names = co_await guard().bind(asking);
    } catch (...) {
      co_return;
    }
    setState([&] { choice_->setWorkflows(std::move(names)); });
  }

  void choose(const std::string& workflow) {
    setState([&] { choice_->choose(workflow); });
    reportChange();
  }

  std::optional<ZQWorkflowChoice> choice_;
};

template <class V, ZQCheckBoxKind kKind>
class CheckBoxEditorState final : public ZQMetadataEditorState<V> {
 public:
  void initState() override { value_.emplace(this->field(), kKind); }

  ViewPtr build(ev::BuildContext&) override {
    if (value_->drawnDisabled()) return ZQBooleanViewer::make({.value = value_->checked(), .disabled = true});
    return material::ZQCheckBox::make({.value = value_->checked(), .onChanged = [this](bool checked) {
                                         this->setState([&] { value_->setChecked(checked); });
                                         this->reportChange();
                                       }});
  }

  Value getValue() const override { return value_->value(); }

  void setValue(const Value& value) override {
    if (value_->setValue(value)) this->setState();
  }

 private:
  std::optional<ZQCheckBoxValue> value_;
};

// The file type reads its parameters leniently: a value of another kind
// counts as absent, and the blank definition edits "fileType".
MetadataEditorParameters lenientFileTypeParameters(MetadataEditorParameters parameters) {
  const Value disabled = parameters.get("disabled");
  if (!disabled.isNull() && !disabled.isBool()) parameters.remove("disabled");
  const Value viewtype = parameters.get("viewtype");
  if (!viewtype.isNull() && !(viewtype.isString() && viewTypeByName(viewtype.asString()))) parameters.remove("viewtype");
  const Value entity = parameters.get("entity");
  if (!entity.isModel() || !std::dynamic_pointer_cast<IDatabaseObject>(entity.asModel())) parameters.remove("entity");
  const Value definition = parameters.get("metadataDefinitionId");
  if (!definition.isModel() || !std::dynamic_pointer_cast<TavrixMetadataDefinition>(definition.asModel())) {
    auto blank = IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition);
    blank->name = "fileType";
    parameters.setMetadataDefinition(blank);
  }
  return parameters;
}

const ZQWidgetFactory::Registration kComboBoxRegistration("zq-metadata-editor-combo-box",
                                                          metadataEditorCreate<ZQMetadataEditorComboBox>());
const ZQWidgetFactory::Registration kMultiComboBoxRegistration("zq-metadata-editor-multi-combo-box",
                                                               metadataEditorCreate<ZQMetadataEditorMultiComboBox>());
const ZQWidgetFactory::Registration kFileTypeRegistration("zq-metadata-editor-file-type",
                                                          metadataEditorCreate<ZQMetadataEditorFileType>());
const ZQWidgetFactory::Registration kWorkflowSelectRegistration("zq-metadata-editor-workflow-select",
                                                                metadataEditorCreate<ZQMetadataEditorWorkflowSelect>());
const ZQWidgetFactory::Registration kCheckBoxRegistration("zq-metadata-editor-check-box",
                                                          metadataEditorCreate<ZQMetadataEditorCheckBox>());
const ZQWidgetFactory::Registration kIntegerCheckBoxRegistration("zq-metadata-editor-integer-check-box",
                                                                 metadataEditorCreate<ZQMetadataEditorIntegerCheckBox>());
const ZQWidgetFactory::Registration kLockedByApprovalCheckBoxRegistration(
    "zq-metadata-editor-locked-by-approval-check-box", metadataEditorCreate<ZQMetadataEditorLockedByApprovalCheckBox>());

}  // namespace

ZQMetadataEditorFileType::ZQMetadataEditorFileType(ev::KeyPtr key, MetadataEditorParameters parameters)
    : ZQMetadataEditorComponent(std::move(key), lenientFileTypeParameters(std::move(parameters))) {}

std::unique_ptr<ev::StateBase> ZQMetadataEditorComboBox::createState() const {
  return std::make_unique<ComboBoxEditorState>();
}

std::unique_ptr<ev::StateBase> ZQMetadataEditorMultiComboBox::createState() const {
  return std::make_unique<MultiComboBoxEditorState>();
}

std::unique_ptr<ev::StateBase> ZQMetadataEditorFileType::createState() const {
  return std::make_unique<FileTypeEditorState>();
}

std::unique_ptr<ev::StateBase> ZQMetadataEditorWorkflowSelect::createState() const {
  return std::make_unique<WorkflowSelectEditorState>();
}

std::unique_ptr<ev::StateBase> ZQMetadataEditorCheckBox::createState() const {
  return std::make_unique<CheckBoxEditorState<ZQMetadataEditorCheckBox, ZQCheckBoxKind::checkBox>>();
}

std::unique_ptr<ev::StateBase> ZQMetadataEditorIntegerCheckBox::createState() const {
  return std::make_unique<CheckBoxEditorState<ZQMetadataEditorIntegerCheckBox, ZQCheckBoxKind::integerCheckBox>>();
}

std::unique_ptr<ev::StateBase> ZQMetadataEditorLockedByApprovalCheckBox::createState() const {
  return std::make_unique<
      CheckBoxEditorState<ZQMetadataEditorLockedByApprovalCheckBox, ZQCheckBoxKind::lockedByApproval>>();
}

}  // namespace tavrix
