/*
 * Holds the state of one editing session on a metadata definition: a copy of the record, the input
 * types it may take and the settings each type starts with. Data read from the form passes through
 * dataOf, which derives the value type and adds what the input type's own form holds. A change of
 * input type then copies that data into the record but resets the settings to the type's starting
 * ones. Saving sends the current record to the persister, as an update or an insert.
 */
#include "applications/definitions/zq_metadata_definition_editor_round.h"


#include "core/extensions/string_extension.h"
#include "core/json/json_blob.h"
#include "core/json/json_object_v2.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "metadata/input_types/i_metadata_components.h"
#include "metadata/input_types/input_types.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_validation_result.h"
#include "protocol/records/tavrix_metadata_definition.h"

namespace tavrix {

namespace ea = engine::async;

namespace {

constexpr const char* kDefinitionClassName = "TavrixMetadataDefinition";

// An empty English text is stored as an empty Value, not as "", while the Dutch text is stored as
// given. The input type choices rely on this: they pass "" and put the type's name under nl_NL
// only.
Value builtInLabel(std::string_view english, std::string_view dutch) {
  return Value::map({{"en_US", english.empty() ? Value() : Value(std::string(english))},
                     {"nl_NL", Value(std::string(dutch))}});
}

std::shared_ptr<TavrixMetadataDefinition> builtInDefinition(std::string name, std::string sortKey, std::string inputType,
                                                  std::string valueType, std::string_view english,
                                                  std::string_view dutch) {
  auto d = IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition);
  d->id = 0;
  d->name = std::move(name);
  d->sortKey = std::move(sortKey);
  d->inputType = std::move(inputType);
  d->valueType = std::move(valueType);
  d->label = JsonBlob::fromMap(builtInLabel(english, dutch));
  // Made once per editor: a fixed stamp keeps their content the same.
  d->createdAt = DateTime::utc(2000, 1, 1);
  return d;
}

// A missing object, or one that does not wrap a map, gives a newly created blob, so callers can
// assign the result without testing the object first.
JsonBlobPtr blobOfObject(const JsonObjectPtr& object) {
  return object && object->isMapWrapper() ? JsonBlob::fromMap(object->data()) : JsonBlob::create();
}

}  // namespace

// The base receives payload->copyWith(), so fields are assigned on that copy and not on the
// payload's own. The allowed types must be filled before indexOf, which searches them.
ZQMetadataDefinitionEditorRound::ZQMetadataDefinitionEditorRound(
    ZQRecordEditorServices services, ZQApplicationInfoPtr info, const std::shared_ptr<TavrixMetadataDefinition>& payload)
    : ZQRecordEditorRound(std::move(services), std::move(info), payload->copyWith(), kDefinitionClassName) {
  auto d = definition();
  allowed_ = allowedInputTypes(*d);
  currentIndex_ = indexOf(d->inputType);
  auto empty = std::make_shared<const JsonObjectV2>(Value::map({}));
  // The types can share one empty object because it is const; a type's entry is replaced, never
  // changed in place.
  for (const auto& type : allowed_) initialSettings_[type] = empty;
  if (currentIndex_ >= 0) {
    // Going through text and back gives the starting settings an object of their own, so later
    // edits to the record's settings do not reach them. Absent settings count as "{}".
    const std::string text = d->settings ? JsonObjectV2::fromMap(Value(d->settings->data()))->toString() : "{}";
    initialSettings_[d->inputType] = JsonObjectV2::fromJsonString(text);
  }
  builtIn_ = makeBuiltInDefinitions(allowed_);
}

// The cast is unchecked: whatever is set as this round's record must be a metadata definition.
std::shared_ptr<TavrixMetadataDefinition> ZQMetadataDefinitionEditorRound::definition() const {
  return std::static_pointer_cast<TavrixMetadataDefinition>(record());
}

// A stored definition keeps its value type: with id 7 and value type "bool", only input types that
// yield "bool" are offered. Without a positive id, or with an empty value type, all input types
// are offered.
std::vector<std::string> ZQMetadataDefinitionEditorRound::allowedInputTypes(const TavrixMetadataDefinition& d) {
  const bool byValueType = d.id && *d.id > 0 && !d.valueType.empty();
  std::vector<std::string> out;
  for (const auto& type : InputTypes::instance().all()) {
    if (!byValueType || type.valueType() == d.valueType) out.emplace_back(type.inputType());
  }
  return out;
}

std::string ZQMetadataDefinitionEditorRound::currentInputType() const {
  return currentIndex_ < 0 ? std::string() : allowed_[static_cast<std::size_t>(currentIndex_)];
}

// Gives -1 for a type that is not allowed; currentInputType turns that into an empty text instead
// of indexing with it.
int ZQMetadataDefinitionEditorRound::indexOf(const std::string& inputType) const {
  for (std::size_t i = 0; i < allowed_.size(); ++i) {
    if (allowed_[i] == inputType) return static_cast<int>(i);
  }
  return -1;
}

std::shared_ptr<const JsonObjectV2> ZQMetadataDefinitionEditorRound::initialSettings(const std::string& inputType) const {
  auto it = initialSettings_.find(inputType);
  return it != initialSettings_.end() ? it->second : std::make_shared<const JsonObjectV2>(Value::map({}));
}

std::vector<std::shared_ptr<TavrixMetadataDefinition>> ZQMetadataDefinitionEditorRound::makeBuiltInDefinitions(
    const std::vector<std::string>& inputTypes) {
  std::vector<Value> objects;
  for (std::size_t i = 0; i < inputTypes.size(); ++i) {
    // Pads to three digits so that text order equals list order: 7 becomes "007" and 12 becomes
    // "012", where plain "12" would sort before "7". From 1000 on the number stays as it is.
    std::string sortKey = std::to_string(i);
    if (sortKey.size() < 3) sortKey.insert(0, 3 - sortKey.size(), '0');
    objects.push_back(Value::map({{"sortKey", Value(sortKey)},
                                  {"active", Value(true)},
                                  {"label", builtInLabel("", inputTypes[i])},
                                  {"value", Value(inputTypes[i])},
                                  {"selected", Value(false)},
                                  {"key", Value(std::string())}}));
  }
  auto inputType = builtInDefinition("inputType", "Z05", "ComboBox", "String", "Input type", "Invoer type");
  inputType->settings = JsonBlob::fromMap(Value::map({{"objects", Value::list(std::move(objects))}}));
  return {builtInDefinition("label", "Z01", "LocaleTextAreaInput", "String", "Label", "Label"),
          builtInDefinition("help", "Z02", "LocaleTextAreaInput", "String", "Help", "Help"),
          builtInDefinition("private", "Z03", "CheckBox", "bool", "Private", "Verborgen"),
          builtInDefinition("batchEditable", "Z04", "CheckBox", "bool", "Batch-editable", "Meervoudig bewerkbaar"),
          std::move(inputType)};
}

std::string ZQMetadataDefinitionEditorRound::formTag(const std::string& inputType) {
  return StringExtension::camelCaseToDashCase("ZQMetadataForm" + inputType);
}

// Completes the form's data in place. The value type follows from the input type, so it is never
// taken from the form. Data of another class is returned untouched, and without a form for the
// input type the settings and validation stay as fetched.
std::shared_ptr<IDatabaseObject> ZQMetadataDefinitionEditorRound::dataOf(std::shared_ptr<IDatabaseObject> data) const {
  auto d = std::dynamic_pointer_cast<TavrixMetadataDefinition>(data);
  if (!d) return data;
  d->valueType = std::string(InputTypes::instance().valueTypeOf(d->inputType));
  // A new definition gets an empty sort key; a stored one keeps what it has,
  // an absent sort key too, unless the user typed one.
  if (d->isEmpty()) d->sortKey = d->sortKey.value_or("");
  if (auto* form = formStates_ ? formStates_(d->inputType) : nullptr) {
    d->settings = blobOfObject(form->getSettings());
    d->inputValidation = blobOfObject(form->getInputValidation());
  }
  return d;
}

// Wraps the fetch so that every reader of the form gets completed data. The wrapper captures this
// round, which must outlive the form's use of it; an absent fetch stays absent, and valueChanged
// tests for that.
void ZQMetadataDefinitionEditorRound::setDefinitionForm(ZQRecordEditorForm form) {
  if (form.fetchData) {
    form.fetchData = [this, fetch = std::move(form.fetchData)] { return dataOf(fetch()); };
  }
  setForm(std::move(form));
}

// Copies field by field into the existing record, which keeps its own id. The settings come from
// initialSettings, not from the data: a definition opened as "ComboBox" starts empty when switched
// to "CheckBox" and gets its opening settings back on return, without edits made in between.
void ZQMetadataDefinitionEditorRound::takeInputType(const TavrixMetadataDefinition& data) {
  auto d = definition();
  currentIndex_ = indexOf(data.inputType);
  d->customerId = data.customerId;
  d->name = data.name;
  d->active = data.active;
  d->version = data.version;
  d->createdAt = data.createdAt;
  d->createdBy = data.createdBy;
  d->updatedAt = data.updatedAt;
  d->updatedBy = data.updatedBy;
  d->sortKey = data.sortKey;
  d->copyOfId = data.copyOfId;
  d->parentId = data.parentId;
  d->description = data.description;
  d->label = data.label;
  d->help = data.help;
  d->valueType = data.valueType;
  d->inputType = data.inputType;
  d->inputValidation = data.inputValidation;
  d->batchEditable = data.batchEditable;
  d->private_ = data.private_;
  // The starting settings are const and shared, so they are wrapped in a new object before the
  // blob is made.
  d->settings = blobOfObject(JsonObjectV2::fromMap(initialSettings(data.inputType)->data()));
}

// Only "active" and "inputType" need more than the base's handling, and only while the form is
// mounted and can be read. The record is changed before listeners are told, so they see the new
// state.
void ZQMetadataDefinitionEditorRound::valueChanged(const std::string& fieldName, const TavrixText& texts) {
  ZQRecordEditorRound::valueChanged(fieldName, texts);
  const auto& f = form();
  if (!f.mounted || !f.mounted() || !f.fetchData) return;
  if (fieldName == "active") {
    auto* editor = f.editor ? f.editor("active") : nullptr;
    // An unchanged value stops here, which avoids replacing the record and notifying for nothing.
    if (!editor || editor->getValue() == Value(record()->active)) return;
    if (auto data = f.fetchData()) setRecord(std::move(data));
    notifyListeners();
  } else if (fieldName == "inputType") {
    auto data = std::dynamic_pointer_cast<TavrixMetadataDefinition>(f.fetchData());
    if (!data) return;
    takeInputType(*data);
    notifyListeners();
  }
}

ea::Future<std::shared_ptr<TavrixValidationResult>> ZQMetadataDefinitionEditorRound::callValidate(
    const std::shared_ptr<IDatabaseObject>& record) {
  return services_.session.client->tavrixMetadataDefinitionPersister.validate(
      std::static_pointer_cast<TavrixMetadataDefinition>(record), locale());
}

// A positive id is not enough: the definitions store must also know it, so id 7 that the store
// cannot find counts as not stored.
bool ZQMetadataDefinitionEditorRound::isStored(const IDatabaseObject& record) const {
  return record.id && *record.id > 0 && services_.session.definitions->findById(*record.id) != nullptr;
}

ea::Future<void> ZQMetadataDefinitionEditorRound::writeStored(const TavrixText& texts, bool) {
  return closeAfterUpdate(services_.session.client->tavrixMetadataDefinitionPersister.update(definition()), texts);
}

ea::Future<void> ZQMetadataDefinitionEditorRound::writeNew(const TavrixText&, bool) {
  return closeAfterInsert(services_.session.client->tavrixMetadataDefinitionPersister.insert(definition()));
}

}  // namespace tavrix
