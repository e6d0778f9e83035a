#include "metadata/input_types/editors/zq_choice_editor_values.h"

#include <algorithm>

#include "core/formatters/zq_formatters_mixin.h"
#include "core/json/json_blob.h"
#include "core/json/json_object_v2.h"
#include "core/labels/label_translations.h"
#include "core/text/text.h"
#include "core/values/file_types.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/tavrix_metadata_definition.h"

namespace tavrix {

namespace {

struct ChoiceFormatters : ZQFormattersMixin {};

std::string matchText(std::string_view text) { return text::trim(text::toLower(text)); }

std::string withoutEmptyMarks(std::string text) {
  for (std::size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at)) text.erase(at, 2);
  return text;
}

// The texts of a value: the text elements of a list, or the parts of a
// text between commas.
std::vector<std::string> textsOf(const Value& value) {
  std::vector<std::string> texts;
  if (value.isList()) {
    for (const Value& item : *value.asList()) {
      if (item.isString()) texts.push_back(item.asString());
    }
  } else if (value.isJsonObject() && value.asJsonObject()->data().isList()) {
    for (const Value& item : *value.asJsonObject()->data().asList()) {
      if (item.isString()) texts.push_back(item.asString());
    }
  } else if (value.isString()) {
    std::string_view text = value.asString();
    while (true) {
      const std::size_t comma = text.find(',');
      texts.emplace_back(text::trim(text.substr(0, comma)));
      if (comma == std::string_view::npos) break;
      text.remove_prefix(comma + 1);
    }
  }
  return texts;
}

const DataObject* optionWithValue(const std::vector<DataObject>& options, std::string_view value) {
  for (const auto& option : options) {
    if (option.value == value) return &option;
  }
  return nullptr;
}

}  // namespace

// ---- Shared ----

std::vector<std::string> ZQChoiceRules::namesOf(const DataObject& option) {
  std::vector<std::string> names;
  if (!option.value.empty()) names.push_back(option.value);
  for (const auto& locale : supportedLocales()) {
    std::string name = text::trim(text::toLower(withoutEmptyMarks(labelOf(option, locale))));
    if (!name.empty()) names.push_back(std::move(name));
  }
  return names;
}

const DataObject* ZQChoiceRules::find(const std::vector<DataObject>& options, std::string_view text) {
  const std::string wanted = matchText(text);
  for (const auto& option : options) {
    const auto names = namesOf(option);
    if (std::find(names.begin(), names.end(), wanted) != names.end()) return &option;
  }
  return nullptr;
}

DataObject ZQChoiceRules::emptyOption() {
  return DataObject::fromJson(Value::map({{"active", Value(true)},
                                          {"key", Value("")},
                                          {"value", Value("")},
                                          {"sortKey", Value("")},
                                          {"label", Value(getLabelString("--"))}}));
}

std::string ZQChoiceRules::labelOf(const DataObject& option, std::string_view locale) {
  return translationFromJsonString(Value(option.label), locale);
}

void ZQChoiceRules::sort(std::vector<DataObject>& options, std::string_view locale) {
  std::stable_sort(options.begin(), options.end(),
                   [locale](const DataObject& a, const DataObject& b) { return a.compareTo(b, locale) < 0; });
}

std::vector<DataObject> ZQChoiceRules::activeObjects(const ZQMetadataEditorField& field) {
  std::vector<DataObject> objects;
  if (!field.definition || !field.definition->settings) return objects;
  for (const auto& map : field.definition->settings->getObjects("objects")) {
    DataObject option = DataObject::fromJson(Value(map));
    if (option.active) objects.push_back(std::move(option));
  }
  return objects;
}

bool ZQChoiceRules::emptyAllowed(const ZQMetadataEditorField& field) {
  return field.setting("emptyAllowed") == Value(true);
}

// ---- One option ----

std::string ZQSingleChoice::selectedLabel() const {
  if (!unknown_.empty()) return unknown_;
  const DataObject* found = optionWithValue(options_, selected_);
  return found ? labelOf(*found) : "--";
}

void ZQSingleChoice::keepUnknown(const std::string& stored) {
  if (!stored.empty() && !optionWithValue(options_, stored) && !optionWithValue(options_, selected_)) unknown_ = stored;
}

void ZQSingleChoice::setValue(const Value& value) {
  unknown_.clear();
  if (const DataObject* found = ZQChoiceRules::find(options_, value.isNull() ? "" : value.toString())) {
    selected_ = found->value;
    return;
  }
  const Value fallback = field_.defaultValue();
  selected_ = fallback.isNull() ? std::string() : fallback.toString();
}

// ---- Combo box ----

ZQComboBoxChoice::ZQComboBoxChoice(ZQMetadataEditorField field, std::string locale)
    : ZQSingleChoice(std::move(field), std::move(locale)) {
  const bool emptyAllowed = ZQChoiceRules::emptyAllowed(field_);
  const std::vector<DataObject> stored = ZQChoiceRules::activeObjects(field_);
  if (emptyAllowed) options_.push_back(ZQChoiceRules::emptyOption());
  options_.insert(options_.end(), stored.begin(), stored.end());

  const Value record = field_.recordValue();
  const std::string recordText = record.isNull() ? std::string() : record.toString();
  const Value fallback = field_.defaultValue();
  const bool hasDefault = !fallback.isNull();
  const bool recordSet = !recordText.empty();
  auto valueOf = [this](std::string_view wanted) {
    const DataObject* found = optionWithValue(options_, wanted);
    return found ? found->value : std::string();
  };
  if (!hasDefault || recordSet) {
    if (!record.isNull()) selected_ = valueOf(recordText);
  } else if (const DataObject* found = optionWithValue(options_, fallback.toString())) {
    selected_ = found->value;
  } else if (!emptyAllowed && !stored.empty()) {
    selected_ = stored.front().value;
  }
  // A stored value that is no longer an option falls back to the default.
  if (selected_.empty() && recordSet && hasDefault) selected_ = valueOf(fallback.toString());
  if (selected_.empty()) keepUnknown(recordText);
  ZQChoiceRules::sort(options_, locale_);
}

void ZQComboBoxChoice::choose(const std::string& value) {
  unknown_.clear();
  selected_ = value;
  field_.write(Value(value));
}

Value ZQComboBoxChoice::value() const {
  const std::string text = text::trim(selected_);
  if (field_.booleanSetting("emptyAllowed") && (text.empty() || text == "null")) return Value();
  auto kept = ChoiceFormatters{}.nullForEmpty(text);
  return kept ? Value(*kept) : Value();
}

// ---- Multi combo box ----

ZQMultiComboBoxChoice::ZQMultiComboBoxChoice(ZQMetadataEditorField field, std::string locale)
    : field_(std::move(field)), locale_(std::move(locale)), cachedItems_(ZQChoiceRules::activeObjects(field_)) {
  if (ZQChoiceRules::emptyAllowed(field_)) options_.push_back(ZQChoiceRules::emptyOption());
  options_.insert(options_.end(), cachedItems_.begin(), cachedItems_.end());
  const Value record = field_.recordValue();
  const std::vector<std::string> stored = field_.entity ? field_.entity->getStrings(field_.name())
                                                        : std::vector<std::string>();
  if (record.isNull() || (record.isString() && record.asString().empty()) || stored.empty()) {
    const Value fallback = field_.defaultValue();
    if (fallback.isList() || fallback.isJsonObject()) selected_ = textsOf(fallback);
  } else {
    // A value that is no option stays as it is stored.
    for (const auto& text : stored) selected_.push_back(text);
  }
  ZQChoiceRules::sort(options_, locale_);
  std::sort(selected_.begin(), selected_.end(),
            [](const std::string& a, const std::string& b) { return text::compareUtf16(a, b) < 0; });
}

bool ZQMultiComboBoxChoice::isChecked(const std::string& value) const {
  return std::find(selected_.begin(), selected_.end(), value) != selected_.end();
}

std::string ZQMultiComboBoxChoice::selectedLabels() const {
  std::string joined;
  for (const auto& value : selected_) {
    const DataObject* item = optionWithValue(cachedItems_, value);
    if (!item && value.empty()) continue;
    std::string label = item ? labelOf(*item) : value;
    if (!joined.empty()) joined += ", ";
    joined += label.empty() ? "--" : label;
  }
  return joined;
}

void ZQMultiComboBoxChoice::toggle(const std::string& value, bool checked) {
  std::vector<std::string> next;
  for (const auto& text : selected_) {
    if (std::find(next.begin(), next.end(), text) == next.end()) next.push_back(text);
  }
  if (std::find(next.begin(), next.end(), value) == next.end()) next.push_back(value);
  if (!checked) std::erase(next, value);
  selected_ = std::move(next);
  field_.write(valueList());
}

Value ZQMultiComboBoxChoice::value() const { return valueList(); }

bool ZQMultiComboBoxChoice::setValue(const Value& value) {
  if (value.isNull() || (value.isString() && text::trim(value.asString()).empty())) {
    selected_.clear();
    return true;
  }
  std::vector<std::string> chosen;
  for (const auto& text : textsOf(value)) {
    const DataObject* found = ZQChoiceRules::find(cachedItems_, text);
    if (found && std::find(chosen.begin(), chosen.end(), found->value) == chosen.end()) chosen.push_back(found->value);
  }
  const bool aList = value.isList() || value.isJsonObject();
  if (chosen.empty() && !aList) return false;
  selected_ = std::move(chosen);
  return true;
}

Value ZQMultiComboBoxChoice::valueList() const { return Value::stringList(selected_); }

// ---- File type ----

ZQFileTypeChoice::ZQFileTypeChoice(ZQMetadataEditorField field, std::string locale)
    : ZQSingleChoice(std::move(field), std::move(locale)) {
  for (const auto& name : FileTypes::toList()) {
    DataObject option;
    option.key = name;
    option.value = name;
    option.label = getLabelObjectFromString(name);
    options_.push_back(std::move(option));
  }
  ZQChoiceRules::sort(options_, locale_);
  const Value current = field_.entity ? field_.entity->getField("fileType") : Value();
  const std::string text = current.isNull() ? std::string() : current.toString();
  if (const DataObject* found = optionWithValue(options_, text)) selected_ = found->value;
  keepUnknown(text);
}

bool ZQFileTypeChoice::drawnDisabled() const { return field_.disabled || !field_.recordActive(); }

void ZQFileTypeChoice::choose(const std::string& value) {
  unknown_.clear();
  selected_ = value;
  if (field_.entity) field_.entity->setField(field_.name().empty() ? "fileType" : field_.name(), Value(value));
}

Value ZQFileTypeChoice::value() const {
  auto kept = ChoiceFormatters{}.nullForEmpty(text::trim(selected_));
  return kept ? Value(*kept) : Value();
}

// ---- Workflow select ----

ZQWorkflowChoice::ZQWorkflowChoice(ZQMetadataEditorField field) : field_(std::move(field)) {
  const std::string shown = field_.shownText(Value("--"));
  workflow_ = shown.substr(0, shown.find(','));
}

void ZQWorkflowChoice::setWorkflows(std::vector<std::string> names) {
  if (field_.booleanSetting("emptyAllowed")) names.insert(names.begin(), "--");
  workflows_ = std::move(names);
}

Value ZQWorkflowChoice::value() const {
  std::string v = text::trim(workflow_.value_or(""));
  if (v == "null") v.clear();
  if (field_.booleanSetting("emptyAllowed") && (v.empty() || v == "--")) return Value();
  const Value script = field_.setting("script");
  if (!v.empty() && script.isString() && !script.asString().empty()) return Value(v + "," + script.asString());
  return Value(v);
}

void ZQWorkflowChoice::setValue(const Value& value) {
  if (value.isNull()) {
    workflow_.reset();
  } else {
    workflow_ = value.toString();
  }
}

std::string ZQWorkflowChoice::labelText() const { return ChoiceFormatters{}.formatEmpty(field_.shownText(Value("--"))); }

}  // namespace tavrix
