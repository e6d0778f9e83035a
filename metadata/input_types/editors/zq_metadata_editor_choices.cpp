// The editors that choose from a list, all on the kit's dropdown: the combo
// box (label mode), the multi combo box (check boxes) and the workflow
// select; and the check boxes.

#include <optional>
#include <string>
#include <vector>

#include "core/json/json_blob.h"
#include "core/reactive/zq_provider.h"
#include "engine/view/layout_views.h"
#include "protocol/client/client.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "metadata/input_types/editors/zq_check_box_values.h"
#include "metadata/input_types/editors/zq_choice_editor_values.h"
#include "metadata/input_types/editors/zq_metadata_choice_dropdown.h"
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
  // A data width of 200 gives 200 - 24 - 20 = 156. A width of 0, or one of 40 that would give -4,
  // sets no limit at all rather than a negative one.
  const double width = form.dataWidth() > 0 ? form.dataWidth() - 24 - 20 : 0;
  return ZQDropdownSelectedItem::make({.label = std::move(label), .width = width > 0 ? std::optional(width) : std::nullopt});
}

// The choice lives in model_, which makeModel() creates from the field. A pick goes through
// change(), which hands the model to the lambda, and the next build reads options, selection and
// face from it again.
class ComboBoxEditorState final : public ZQMetadataEditorValueState<ZQMetadataEditorComboBox, ZQComboBoxChoice> {
 public:
  ViewPtr build(ev::BuildContext& context) override {
    // The form's model is needed for the width of the closed face only; the choice itself does not
    // depend on it.
    return withFormFieldModel(context, [this](const ZQFormFieldModel& form) {
      return metadataChoiceDropdown({.options = metadataChoiceOptions(*model_),
                            .selected = model_->selectedValue(),
                            .onChosen = [this](const std::string& value) { change([&](ZQComboBoxChoice& c) { c.choose(value); }); },
                            .face = selectedItem(form, [label = model_->selectedLabel()] { return label; }),
                            .disabled = model_->drawnDisabled()});
    });
  }

 private:
  // The locale is the one current when the model is made, and the model carries it from then on.
  ZQComboBoxChoice makeModel() const override { return {field(), DefaultLocale::current()}; }
};

// Each option is a check box of its own, so a pick changes one value and leaves the others as they
// are.
class MultiComboBoxEditorState final : public ZQMetadataEditorValueState<ZQMetadataEditorMultiComboBox, ZQMultiComboBoxChoice> {
 public:
  // Settings are compared by content when both exist, so a new but equal object keeps the model
  // and the boxes ticked in it. If one is missing the pointers are compared: both null counts as
  // the same, one null as a change. Different settings build the model anew from field().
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
        // The label is worked out now and captured as a string, so the menu does not reach into
        // the model when it draws.
        options.push_back({.label = [label = model_->labelOf(option)] { return label; },
                           .value = model_->isChecked(option.value),
                           .onSelected = [this, value = option.value](std::optional<bool> checked) {
                             // The dropdown passes an optional; without a value there is nothing
                             // to toggle and the model stays as it is.
                             if (checked) change([&](ZQMultiComboBoxChoice& c) { c.toggle(value, *checked); });
                           }});
      }
      // The closed face sums up the ticked options, while the menu entries carry their own true or
      // false.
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

// Starts with whatever workflows the model has and fills the list once the client has answered.
// The view can therefore be built before the names are there.
class WorkflowSelectEditorState final : public ZQMetadataEditorValueState<ZQMetadataEditorWorkflowSelect, ZQWorkflowChoice> {
 public:
  // The base goes first because the load ends by writing into model_. Without a client in the
  // context nothing is loaded, and the editor works with the model as it is.
  void initState() override {
    ZQMetadataEditorValueState::initState();
    if (auto client = context().maybeRead<Client>()) loadWorkflows(client);
  }

  ViewPtr build(ev::BuildContext&) override {
    // A disabled editor is a plain label, so the dropdown below never needs a disabled state.
    if (model_->drawnDisabled()) {
      return metadataEditorLabel(field(), [text = model_->labelText()] { return text; });
    }
    // The workflow's name serves both as the value and as the text shown.
    std::vector<std::pair<std::string, std::string>> options;
    for (const auto& workflow : model_->workflows()) options.emplace_back(workflow, workflow);
    // With no workflow chosen the face shows "--", while the dropdown is given an empty string as
    // its selection.
    const std::string shown = model_->workflow().value_or("--");
    return metadataChoiceDropdown({.options = std::move(options),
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
    // Declared outside the try block so that the names outlive it and can be moved into the model
    // afterwards.
    std::vector<std::string> names;
    try {
      auto asking = client->tavrixBatchProcessor.workflowNames();
      names = co_await guard().bind(asking);
    } catch (...) {
      co_return;
    }
    // Setting the names inside setState rebuilds the view, which is how the late answer gets into
    // the dropdown.
    setState([&] { model_->setWorkflows(std::move(names)); });
  }
};

// One state for three editors: V is the view and kKind tells the value model which sort of check
// box it serves. The base depends on V, so its members have to be reached through this->.
template <class V, ZQCheckBoxKind kKind>
class CheckBoxEditorState final : public ZQMetadataEditorValueState<V, ZQCheckBoxValue> {
 public:
  ViewPtr build(ev::BuildContext&) override {
    const auto& value = *this->model_;
    // The box keeps its own size at the start of the form's data column,
    // where the other editors start, not centred in the width given to it.
    if (value.drawnDisabled()) {
      // x = 0 is the left edge. The disabled form is a viewer without a callback, so it cannot
      // change the value.
      return ev::Align({.x = 0, .child = ZQBooleanViewer::make({.value = value.checked(), .disabled = true})});
    }
    // The callback goes through change() instead of using the reference above, which is only meant
    // for this build.
    return ev::Align({.x = 0, .child = material::ZQCheckBox::make({.value = value.checked(), .onChanged = [this](bool checked) {
                                                                    this->change([checked](ZQCheckBoxValue& v) { v.setChecked(checked); });
                                                                  }})});
  }

 private:
  ZQCheckBoxValue makeModel() const override { return {this->field(), kKind}; }
};

// The name and the view type are paired by hand in each of these constants; a wrong pair would
// compile and create the wrong editor.
const ZQWidgetFactory::Registration kComboBoxRegistration("zq-metadata-editor-combo-box",
                                                          metadataEditorCreate<ZQMetadataEditorComboBox>());
const ZQWidgetFactory::Registration kMultiComboBoxRegistration("zq-metadata-editor-multi-combo-box",
                                                               metadataEditorCreate<ZQMetadataEditorMultiComboBox>());
const ZQWidgetFactory::Registration kWorkflowSelectRegistration("zq-metadata-editor-workflow-select",
                                                                metadataEditorCreate<ZQMetadataEditorWorkflowSelect>());
const ZQWidgetFactory::Registration kCheckBoxRegistration("zq-metadata-editor-check-box",
                                                          metadataEditorCreate<ZQMetadataEditorCheckBox>());
const ZQWidgetFactory::Registration kIntegerCheckBoxRegistration("zq-metadata-editor-integer-check-box",
                                                                 metadataEditorCreate<ZQMetadataEditorIntegerCheckBox>());
const ZQWidgetFactory::Registration kLockedByApprovalCheckBoxRegistration(
    "zq-metadata-editor-locked-by-approval-check-box", metadataEditorCreate<ZQMetadataEditorLockedByApprovalCheckBox>());

}  // namespace

// The state classes are local to this file, so these functions are the only way to them from
// outside.
std::unique_ptr<ev::StateBase> ZQMetadataEditorComboBox::createState() const {
  return std::make_unique<ComboBoxEditorState>();
}

std::unique_ptr<ev::StateBase> ZQMetadataEditorMultiComboBox::createState() const {
  return std::make_unique<MultiComboBoxEditorState>();
}

std::unique_ptr<ev::StateBase> ZQMetadataEditorWorkflowSelect::createState() const {
  return std::make_unique<WorkflowSelectEditorState>();
}

// View and kind are separate template arguments and nothing checks that they match. They must be
// kept in step here and in the two functions below.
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
