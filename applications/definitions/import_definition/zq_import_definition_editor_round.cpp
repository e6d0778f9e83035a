/*
 * Supplies the fixed field tables of the import definition form and carries one record from
 * opening through list changes to validation and saving. The constructor copies the record,
 * unpacks its mapping into entries_ and keeps the content in openedContent_ for comparison.
 * setSettingsForm wraps the form's fetchData so that changed entries return to the collected
 * record, and takeTypedSettings calls that same wrapper before an entry is added, duplicated or
 * removed. mapping_ guards the list: while it forbids saving, entries are neither changed nor
 * written. The form has to be set before typed settings can be collected.
 */
#include "applications/definitions/import_definition/zq_import_definition_editor_round.h"

#include "core/json/json_blob.h"
#include "core/json/json_object_v2.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/types/i_uuid_factory.h"
#include "core/values/date_time.h"
#include "metadata/input_types/i_metadata_components.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_validation_result.h"
#include "protocol/records/tavrix_import_definition.h"
#include "protocol/records/tavrix_metadata_definition.h"

namespace tavrix {

namespace ea = engine::async;

namespace {

// Both locale keys are set even when the two texts are equal, as for "Record type".
Value bilingual(std::string_view english, std::string_view dutch) {
  return Value::map({{"en_US", Value(std::string(english))}, {"nl_NL", Value(std::string(dutch))}});
}

// An option of a combo box: the label holds only a Dutch text when there is
// no English one, so that both languages show it.
Value option(const std::string& sortKey, const std::string& value, std::string_view english, std::string_view dutch) {
  Value label = english.empty() ? Value::map({{"nl_NL", Value(std::string(dutch))}}) : bilingual(english, dutch);
  // No option is marked as selected here; the initial choice is named by "defaultValue" in
  // settingsOf.
  return Value::map({{"sortKey", Value(sortKey)}, {"active", Value(true)}, {"label", label}, {"value", Value(value)},
                     {"selected", Value(false)}, {"key", Value(std::string())}});
}

// One row of kGeneral. The members are filled by position and share one type, so two swapped
// strings in a row would compile without complaint.
struct GeneralField {
  const char* name;
  const char* inputType;
  const char* valueType;
  const char* sortKey;
  const char* labelEn;
  const char* labelNl;
  const char* helpEn;
  const char* helpNl;
};

// The row order is the order of the resulting definitions. A row's name is also the key that
// settingsOf compares, so renaming a field means changing both places. Check boxes have an empty
// valueType.
const GeneralField kGeneral[] = {
    {"targetclass", "ComboBox", "String", "z01", "Record type", "Record type", "This defines the database record type",
     "Kies het type voor de database records"},
    {"existing", "ComboBox", "String", "z02", "Existing records", "Bestaande records", "What to do with existing records",
     "Wat te doen met bestaande database records"},
    {"sheetindex", "IntegerInput", "int", "Z03", "Sheet index", "Tab-blad index",
     "Which sheet to import. Use '-1' for all sheets", "Welke sheet te importeren. Gebruik `-1` voor alle sheets"},
    {"headerrow", "IntegerInput", "int", "Z04", "Header row", "Kopregel", "Table row with column names (zero-based)",
     "Tabel-rij waarin de kolom titels staan (zero-based)"},
    {"startrow", "IntegerInput", "int", "Z05", "Data start-row", "Data start-rij",
     "Table row where data starts (zero-based)", "Tabel-rij van de eerste data regel (zero-based)"},
    {"hasheader", "CheckBox", "", "Z06", "Has header", "Heeft kolom koppen",
     "Set to `true` when there are valid column headers, or `false` when you pick columns by using the `fieldindex`",
     "Zet op `true` indien er een valide tabel-rij beschikbaar is, of op `false` wanneer elk veld via `fieldindex` "
     "aangesproken gaat worden"},
    {"needsparentid", "CheckBox", "", "Z07", "Record type needs a parent id", "Record type heeft parent-id nodig",
     "Does the chosen database record type need a parent-child relation id",
     "Geeft aan dat de te importeren data een `parent-child` relatie nodig heeft"},
    {"update", "CheckBox", "", "Z08", "Update", "Bijwerken", "Update existing records with new data",
     "Vul eventueel bestaande records aan met nieuwe data"},
    {"newonly", "CheckBox", "", "Z09", "Only new records", "Alleen nieuwe records",
     "Skip existing records (with the same name) when `true`. When `false` existing records will be overwritten and "
     "new records will be created (unless `existingonly` is set to `true`)",
     "Sla bestaande records (met dezelfde naam) over indien `true`. Bij `false` worden bestaande records "
     "overschreven en nieuwe aangemaakt (tenzij `existingonly` is `true`)"},
    {"existingonly", "CheckBox", "", "Z10", "Only existing records", "Alleen bestaande records",
     "Only update existing records and do not create new records when set to `true`",
     "Bewerk alleen bestaande records, en maak geen nieuwe indien `true`"},
    {"recursive", "CheckBox", "", "Z12", "Recursive", "Recursief",
     "Only active when `needsparent` and `existingonly` are set to `true`. Update records in deeper nested folders "
     "when `true`",
     "Alleen actief als ook `needsparent` en `existingonly` op `true` staat. Update records ook in onderliggende "
     "folders indien `true`"},
};

// Gives the limits, defaults and options that belong to a field name. A name without a branch,
// such as "hasheader" or "update", gets an empty map.
Value settingsOf(const std::string& name) {
  if (name == "targetclass") {
    return Value::map({{"emptyAllowed", Value(false)},
                       {"defaultValue", Value(std::string("File"))},
                       {"objects", Value::list({option("0", "File", "", "File"), option("1", "Folder", "", "Folder"),
                                                option("1", "User", "", "User")})}});
  }
  if (name == "existing") {
    // "nothing" is the value of the "Just update" option; the default and that option's value have
    // to stay the same text.
    return Value::map({{"emptyAllowed", Value(false)},
                       {"defaultValue", Value(std::string("nothing"))},
                       {"objects", Value::list({option("0", "inactive", "Make inactive", "Maak inactief"),
                                                option("1", "delete", "Delete", "Verwijderen"),
                                                option("6", "nothing", "Just update", "Updaten")})}});
  }
  if (name == "sheetindex") {
    // The lower bound is -1 and not 0 because -1 asks for all sheets, as the field's help text
    // says.
    return Value::map({{"minimumValue", Value(std::int64_t{-1})}, {"maximumValue", Value(std::int64_t{99})}});
  }
  if (name == "headerrow" || name == "startrow") {
    // Rows count from zero, so the range 0 to 99 reaches the first hundred rows.
    return Value::map({{"minimumValue", Value(std::int64_t{0})}, {"maximumValue", Value(std::int64_t{99})}});
  }
  if (name == "needsparentid") return Value::map({{"defaultValue", Value(true)}});
  return Value::map({});
}

}  // namespace

// Makes new objects at each call. They all carry id 0, so the name is what tells them apart.
std::vector<std::shared_ptr<TavrixMetadataDefinition>> ZQImportDefinitionForms::generalDefinitions(
    std::int64_t customerId, const DateTime& now) {
  std::vector<std::shared_ptr<TavrixMetadataDefinition>> out;
  for (const auto& g : kGeneral) {
    auto d = IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition);
    d->id = 0;
    d->name = g.name;
    d->inputType = g.inputType;
    d->valueType = g.valueType;
    d->sortKey = g.sortKey;
    d->label = JsonBlob::fromMap(bilingual(g.labelEn, g.labelNl));
    d->help = JsonBlob::fromMap(bilingual(g.helpEn, g.helpNl));
    d->settings = JsonBlob::fromMap(settingsOf(g.name));
    // The string_view makes this a comparison of characters instead of pointers. Of the rows
    // above, "targetclass" and "existing" pass; the others leave here without a customer, a
    // creation time or validation rules.
    if (std::string_view(g.inputType) == "ComboBox") {
      d->version = 0;
      d->customerId = customerId;
      d->batchEditable = true;
      d->createdAt = now;
      d->description = "";
      d->private_ = false;
      d->active = true;
      d->inputValidation = JsonBlob::fromMap(
          Value::map({{"type", Value(std::string("string"))}, {"additionalProperties", Value(false)}}));
    }
    out.push_back(std::move(d));
  }
  return out;
}

const std::vector<std::string>& ZQImportDefinitionForms::fieldTypes() {
  // The mapping form's menu works with positions in this list, for example 3 for "integer", but
  // stores the text. Reordering therefore moves the menu items and leaves stored entries valid.
  static const std::vector<std::string> types{"string", "boolean", "float", "integer", "date"};
  return types;
}

ZQImportDefinitionEditorRound::ZQImportDefinitionEditorRound(ZQRecordEditorServices services, ZQApplicationInfoPtr info,
                                                             const std::shared_ptr<TavrixImportDefinition>& record,
                                                             bool withPayload,
                                                             std::shared_ptr<ImportDefinitionsStore> store,
                                                             const IUuidFactory& uuids)
    : ZQRecordEditorRound(std::move(services), std::move(info), record->copyWith(), "TavrixImportDefinition"),
      store_(std::move(store)),
      uuids_(uuids) {
  // Without a payload openedContent_ stays empty, which setSettingsForm treats as changed content.
  if (!withPayload) return;
  // This test comes before openFields: for an unreadable mapping entries_ stays empty, and
  // mapping_ keeps that empty list from replacing the stored one.
  if (auto why = ZQImportDefinitionDocument::unreadableFields(*definition())) {
    mapping_ = ZQStoredDocument::unreadable(*why);
    return;
  }
  entries_ = ZQImportDefinitionDocument::openFields(*definition(), customerId(), uuids_);
  // Taken after openFields, so repairs made while opening are part of the comparison value and do
  // not count as a change by the user.
  openedContent_ = ZQImportDefinitionDocument::contentOf(entries_);
}

// openedContent_ was not set for an unreadable mapping, so once mapping_ allows saving, the next
// fetch writes the list even if it is still empty.
void ZQImportDefinitionEditorRound::startMappingAnew() {
  mapping_.startAnew();
  entries_.clear();
  notifyListeners();
}

std::shared_ptr<TavrixImportDefinition> ZQImportDefinitionEditorRound::definition() const {
  // The cast is unchecked: each record passed to setRecord has to be a TavrixImportDefinition.
  return std::static_pointer_cast<TavrixImportDefinition>(record());
}

std::int64_t ZQImportDefinitionEditorRound::customerId() const {
  // Without a user, or for a user without a customer, the id is 0.
  return services_.session.user ? services_.session.user->customerId().value_or(0) : 0;
}

void ZQImportDefinitionEditorRound::setSettingsForm(ZQRecordEditorForm form) {
  // The form's own function is copied out first; the wrapper that replaces it would otherwise call
  // itself.
  auto fetch = form.fetchData;
  form.fetchData = [this, fetch]() -> std::shared_ptr<IDatabaseObject> {
    auto data = fetch ? fetch() : nullptr;
    if (data) {
      ZQImportDefinitionDocument::settleTargetClass(*data);
      // Two stored entries left alone compare equal, and the record keeps its "fields" as fetched.
      // Change one column name and the contents differ, so the entries are written. Without an
      // opened content there is nothing to compare and they are written each time.
      if (mapping_.maySave() &&
          (!openedContent_ || ZQImportDefinitionDocument::contentOf(entries_) != *openedContent_)) {
        ZQImportDefinitionDocument::writeFields(*data, entries_);
      }
    }
    return data;
  };
  setForm(std::move(form));
}

void ZQImportDefinitionEditorRound::takeTypedSettings() {
  const auto& f = form();
  // The mounted test has to come before fetchData, because the editor's fetchData uses its
  // container without testing for it. A missing or closed form leaves the record as it is.
  if (f.mounted && f.mounted() && f.fetchData) {
    if (auto data = f.fetchData()) setRecord(std::move(data));
  }
}

void ZQImportDefinitionEditorRound::addEntry(const DateTime& now) {
  if (!mapping_.maySave()) return;
  // The typed settings are collected before the entry is added, so this fetch still sees the old
  // list; the new entry reaches the record at a later fetch.
  takeTypedSettings();
  entries_.push_back(ZQImportDefinitionDocument::newEntry(customerId(), uuids_, now));
  notifyListeners();
}

void ZQImportDefinitionEditorRound::duplicateEntry(std::size_t index) {
  if (!mapping_.maySave()) return;
  // Buttons carry the index from when they were built, so it is checked against the present list:
  // with two entries, index 2 is ignored.
  if (index >= entries_.size()) return;
  takeTypedSettings();
  ZQImportDefinitionDocument::duplicateEntry(entries_, index, uuids_);
  notifyListeners();
}

void ZQImportDefinitionEditorRound::removeEntry(std::size_t index) {
  if (!mapping_.maySave()) return;
  if (index >= entries_.size()) return;
  takeTypedSettings();
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
  notifyListeners();
}

void ZQImportDefinitionEditorRound::addTransformation(std::size_t index, const std::string& kind, const DateTime& now) {
  if (!mapping_.maySave()) return;
  if (index >= entries_.size()) return;
  // Changes the entry in place; the length of the list and the positions of the other entries stay
  // the same.
  ZQImportDefinitionDocument::appendTransformation(
      *entries_[index], ZQImportDefinitionDocument::newTransformation(kind, customerId(), uuids_, now));
  notifyListeners();
}

void ZQImportDefinitionEditorRound::valueChanged(const std::string& fieldName, const TavrixText& texts) {
  ZQRecordEditorRound::valueChanged(fieldName, texts);
  if (fieldName != "active") return;
  const auto& f = form();
  auto* editor = f.editor ? f.editor("active") : nullptr;
  // Stops when the editor agrees with the record. After takeTypedSettings has stored the new
  // value, a repeated call with the same value ends here without notifying the listeners again.
  if (!editor || editor->getValue() == Value(record()->active)) return;
  takeTypedSettings();
  notifyListeners();
}

ea::Future<std::shared_ptr<TavrixValidationResult>> ZQImportDefinitionEditorRound::callValidate(
    const std::shared_ptr<IDatabaseObject>& record) {
  return services_.session.client->tavrixImportDefinitionPersister.validate(
      std::static_pointer_cast<TavrixImportDefinition>(record), locale());
}

bool ZQImportDefinitionEditorRound::isStored(const IDatabaseObject& record) const {
  // Without a store no id is found; savesAsUpdate makes the decision from the record and this
  // lookup.
  return ZQImportDefinitionDocument::savesAsUpdate(
      record, [this](std::int64_t id) { return store_ && store_->findById(id) != nullptr; });
}

ea::Future<void> ZQImportDefinitionEditorRound::writeStored(const TavrixText& texts, bool) {
  // Sends the round's current record. The flag for editing a next record is unused here and in
  // writeNew, since both go on to close.
  return closeAfterUpdate(services_.session.client->tavrixImportDefinitionPersister.update(definition()), texts);
}

ea::Future<void> ZQImportDefinitionEditorRound::writeNew(const TavrixText&, bool) {
  return closeAfterInsert(services_.session.client->tavrixImportDefinitionPersister.insert(definition()));
}

}  // namespace tavrix
