#pragma once

// The choices of the editors that pick from a list, tested without a
// screen: the combo box and the multi combo box over the options of the
// definition's setting "objects", the file type over the file types, and the
// workflow select over the service's workflows. Each holds the options and
// the choice, answers getValue, and reads a value given from outside
// (setValue) by the options' values and labels, whatever their case.
//
//   ZQComboBoxChoice combo(field, "nl_NL");
//   combo.options();            // the active options in sort order
//   combo.choose("b");          // written into the record at once
//   combo.setValue(Value("Blauw"));

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/values/data_object.h"
#include "core/values/value.h"
#include "metadata/input_types/editors/zq_metadata_editor_field.h"

namespace tavrix {

// What the choosing editors share.
class ZQChoiceRules {
 public:
  // The option's value, then its label in each supported locale with "--"
  // removed, lower case and trimmed; no empty names.
  static std::vector<std::string> namesOf(const DataObject& option);
  // The first option that a text names (lower case and trimmed), or none.
  static const DataObject* find(const std::vector<DataObject>& options, std::string_view text);
  // The option of the empty choice: value "" and "--" in both languages.
  static DataObject emptyOption();
  // The label of an option in the locale.
  static std::string labelOf(const DataObject& option, std::string_view locale);
  // Sorted by "*" sort key "*" label in the locale, stably.
  static void sort(std::vector<DataObject>& options, std::string_view locale);
  // The active options of the setting "objects", in their stored order.
  static std::vector<DataObject> activeObjects(const ZQMetadataEditorField& field);
  // The setting "emptyAllowed" is the JSON value true.
  static bool emptyAllowed(const ZQMetadataEditorField& field);
};

// One option chosen among options kept in sort order: the combo box and the
// file type.
class ZQSingleChoice {
 public:
  const std::vector<DataObject>& options() const { return options_; }
  const std::string& selectedValue() const { return selected_; }
  // The chosen option's label, "--" for none; a stored value that is no
  // option is shown as it is stored until another is chosen.
  std::string selectedLabel() const;
  std::string labelOf(const DataObject& option) const { return ZQChoiceRules::labelOf(option, locale_); }
  // The option a text names; the "defaultValue" when none does.
  void setValue(const Value& value);

 protected:
  ZQSingleChoice(ZQMetadataEditorField field, std::string locale) : field_(std::move(field)), locale_(std::move(locale)) {}

  // Keeps the stored text when it names no option.
  void keepUnknown(const std::string& stored);

  ZQMetadataEditorField field_;
  std::string locale_;
  std::vector<DataObject> options_;
  std::string selected_;
  std::string unknown_;
};

class ZQComboBoxChoice final : public ZQSingleChoice {
 public:
  ZQComboBoxChoice(ZQMetadataEditorField field, std::string locale);

  bool drawnDisabled() const { return field_.shouldRenderDisabled(false); }
  // Chooses an option's value and writes it into the record.
  void choose(const std::string& value);
  // The chosen value, none for the empty choice.
  Value value() const;
};

class ZQMultiComboBoxChoice {
 public:
  ZQMultiComboBoxChoice(ZQMetadataEditorField field, std::string locale);

  bool drawnDisabled() const { return field_.shouldRenderDisabled(false); }
  const std::vector<DataObject>& options() const { return options_; }
  const std::vector<std::string>& selectedValues() const { return selected_; }
  bool isChecked(const std::string& value) const;
  std::string labelOf(const DataObject& option) const { return ZQChoiceRules::labelOf(option, locale_); }
  // The labels of the chosen values, joined by ", "; a stored value that is
  // no option is shown as it is stored.
  std::string selectedLabels() const;
  // Ticks or unticks an option: a ticked value goes to the end. The choice
  // is written into the record.
  void toggle(const std::string& value, bool checked);
  // The chosen values, a list of texts.
  Value value() const;
  // A list of values, or a text of values separated by ",", each matched as
  // the combo box matches; values that name no option are left out. None or
  // a blank text clears; a text of which nothing matches keeps the choice.
  // Whether the choice changed.
  bool setValue(const Value& value);

 private:
  Value valueList() const;

  ZQMetadataEditorField field_;
  std::string locale_;
  std::vector<DataObject> cachedItems_;
  std::vector<DataObject> options_;
  std::vector<std::string> selected_;
};

class ZQFileTypeChoice final : public ZQSingleChoice {
 public:
  // The definition's name, or "fileType" for a blank definition.
  ZQFileTypeChoice(ZQMetadataEditorField field, std::string locale);

  // The parameter "disabled" or an inactive record; the definition is not
  // consulted.
  bool drawnDisabled() const;
  // Chooses a type and writes it into the record's field.
  void choose(const std::string& value);
  Value value() const;
};

class ZQWorkflowChoice {
 public:
  explicit ZQWorkflowChoice(ZQMetadataEditorField field);

  bool drawnDisabled() const { return field_.shouldRenderDisabled(true); }
  // "--" until the service's names arrive.
  const std::vector<std::string>& workflows() const { return workflows_; }
  const std::optional<std::string>& workflow() const { return workflow_; }
  // The names the service offers; "--" first with "emptyAllowed".
  void setWorkflows(std::vector<std::string> names);
  void choose(std::string workflow) { workflow_ = std::move(workflow); }
  // The workflow, with "," and the setting "script" when one is set.
  Value value() const;
  // Takes the text as the workflow, unchanged.
  void setValue(const Value& value);
  std::string labelText() const;

 private:
  ZQMetadataEditorField field_;
  std::vector<std::string> workflows_{"--"};
  std::optional<std::string> workflow_;
};

}  // namespace tavrix
