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

// A dropdown in label mode over one choice of the options: each shows its
// label, and the chosen one is drawn as the current one.
struct LabelDropdown {
  std::vector<std::pair<std::string, std::string>> options{};  // label, value
  std::string selected{};
  std::function<void(const std::string&)> onChosen{};
  ViewPtr face{};
  bool disabled = false;
};

ViewPtr labelDropdown(LabelDropdown d) {
  std::vector<ZQDropdownOption<std::string>> options;
  for (auto& [label, value] : d.options) {
    options.push_back({.label = [label] { return label; },
                       .value = value,
                       .onSelected = [onChosen = d.onChosen](std::optional<std::string> chosen) { onChosen(chosen.value_or("")); },
                       .disabled = value == d.selected});
  }
  return ZQDropdown<std::string>::make({.options = std::move(options),
                                        .icon = material::ZQIcons::check,
                                        .child = std::move(d.face),
                                        .disabled = d.disabled,
                                        .mode = ZQDropdownMode::label});
}

std::vector<std::pair<std::string, std::string>> labelledOptions(const ZQSingleChoice& choice) {
  std::vector<std::pair<std::string, std::string>> options;
  for (const auto& option : choice.options()) options.emplace_back(choice.labelOf(option), option.value);
  return options;
}

class ComboBoxEditorState final : public ZQMetadataEditorValueState<ZQMetadataEditorComboBox, ZQComboBoxChoice> {
 public:
  ViewPtr build(ev::BuildContext& context) override {
    return withFormFieldModel(context, [this](const ZQFormFieldModel& form) {
      return labelDropdown({.options = labelledOptions(*model_),
                            .selected = model_->selectedValue(),
                            .onChosen = [this](const std::string& value) { change([&](ZQComboBoxChoice& c) { c.choose(value); }); },
                            .face = selectedItem(form, [label = model_->selectedLabel()] { return label; }),
                            .disabled = model_->drawnDisabled()});
    });
  }

 private:
  ZQComboBoxChoice makeModel() const override { return {field(), DefaultLocale::current()}; }
};

class MultiComboBoxEditorState final : public ZQMetadataEditorValueState<ZQMetadataEditorMultiComboBox, ZQMultiComboBoxChoice> {
 public:
  void didUpdateView(const ZQMetadataEditorMultiComboBox& old) override {
    const auto before = old.metadataDefinition()->settings;
    const auto after = view().metadataDefinition()->settings;
    const bool same = before && after ? *before == *after : before == after;
    if (!same) model_.emplace(makeModel());
  }

  ViewPtr build(ev::BuildContext& context) override {
    return withFormFieldModel(context, [this](const ZQFormFieldModel& form) {
      std::vector<ZQDropdownOption<bool>> options;
      for (const auto& option : model_->options()) {
        options.push_back({.label = [label = model_->labelOf(option)] { return label; },
                           .value = model_->isChecked(option.value),
                           .onSelected = [this, value = option.value](std::optional<bool> checked) {
                             if (checked) change([&](ZQMultiComboBoxChoice& c) { c.toggle(value, *checked); });
                           }});
      }
      return ZQDropdown<bool>::make({.options = std::move(options),
                                     .icon = material::ZQIcons::check,
                                     .child = selectedItem(form, [label = model_->selectedLabels()] { return label; }),
                                     .disabled = model_->drawnDisabled(),
                                     .mode = ZQDropdownMode::checkbox});
    });
  }

 private:
  ZQMultiComboBoxChoice makeModel() const override { return {field(), DefaultLocale::current()}; }
};

class FileTypeEditorState final : public ZQMetadataEditorValueState<ZQMetadataEditorFileType, ZQFileTypeChoice> {
 public:
  void initState() override {
    // The options come on a later turn of the loop, as the types of a
    // customer edition may be added while the editor is made.
    postFrameCallback([this] { model_.emplace(makeModel()); });
  }

  ViewPtr build(ev::BuildContext&) override {
    if (!model_) {
      return labelDropdown({.face = ZQDropdownSelectedItem::make({.label = [] { return std::string("--"); }}),
                            .disabled = field().disabled || !field().recordActive()});
    }
    return labelDropdown({.options = labelledOptions(*model_),
                          .selected = model_->selectedValue(),
                          .onChosen = [this](const std::string& value) { change([&](ZQFileTypeChoice& c) { c.choose(value); }); },
                          .face = ZQDropdownSelectedItem::make({.label = [label = model_->selectedLabel()] { return label; }}),
                          .disabled = model_->drawnDisabled()});
  }

 private:
  ZQFileTypeChoice makeModel() const override { return {field(), DefaultLocale::current()}; }
};

class WorkflowSelectEditorState final : public ZQMetadataEditorValueState<ZQMetadataEditorWorkflowSelect, ZQWorkflowChoice> {
 public:
  void initState() override {
    ZQMetadataEditorValueState::initState();
    if (auto client = context().maybeRead<Client>()) loadWorkflows(client);
  }

  ViewPtr build(ev::BuildContext&) override {
    if (model_->drawnDisabled()) {
      return metadataEditorLabel(field(), [text = model_->labelText()] { return text; });
    }
    std::vector<std::pair<std::string, std::string>> options;
    for (const auto& workflow : model_->workflows()) options.emplace_back(workflow, workflow);
    const std::string shown = model_->workflow().value_or("--");
    return labelDropdown({.options = std::move(options),
                          .selected = model_->workflow().value_or(""),
                          .onChosen = [this](const std::string& workflow) {
                            change([&](ZQWorkflowChoice& c) { c.choose(workflow); });
                          },
                          .face = ZQDropdownSelectedItem::make({.label = [shown] { return shown; }})});
  }

 private:
  ZQWorkflowChoice makeModel() const override { return ZQWorkflowChoice(field()); }

  // Failures leave the list "--": nothing is shown to the user.
  engine::async::Future<void> loadWorkflows(std::shared_ptr<Client> client) {
    std::vector<std::string> names;
    try {
      auto asking = client->tavrixBatchProcessor.workflowNames();
      names = co_await guard().bind(asking);
    } catch (...) {
      co_return;
    }
    setState([&] { model_->setWorkflows(std::move(names)); });
  }
};

template <class V, ZQCheckBoxKind kKind>
class CheckBoxEditorState final : public ZQMetadataEditorValueState<V, ZQCheckBoxValue> {
 public:
  ViewPtr build(ev::BuildContext&) override {
    const auto& value = *this->model_;
    if (value.drawnDisabled()) return ZQBooleanViewer::make({.value = value.checked(), .disabled = true});
    return material::ZQCheckBox::make({.value = value.checked(), .onChanged = [this](bool checked) {
                                         this->change([checked](ZQCheckBoxValue& v) { v.setChecked(checked); });
                                       }});
  }

 private:
  ZQCheckBoxValue makeModel() const override { return {this->field(), kKind}; }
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
