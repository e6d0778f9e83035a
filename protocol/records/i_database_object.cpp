/*
 * Reads, writes, merges and sorts records by field name, whatever their class. A name is first
 * resolved to a descriptor index; if there is none, it is looked up as the key of a metadata row,
 * whose value is kept as text plus a type name and converted on each read. getField and setField
 * are the two gates that the typed getters, clearField, attach and merge go through. Setting a
 * direct field also drops rows of the same key, so that one name does not hold two values.
 * Suggestions live outside the records, in a table keyed by record address.
 */
#include "protocol/records/i_database_object.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <unordered_map>

#include "core/json/json_blob.h"
#include "core/json/json_object_v2.h"
#include "core/json/json_text.h"
#include "core/json/type_helper.h"
#include "core/text/text.h"
#include "core/values/errors.h"
#include "protocol/client/service_protocol.h"

namespace tavrix {

namespace {

// The twelve names that the common part of getField and setField handles.
constexpr std::array<std::string_view, 12> kCommonFields = {
    "active", "copyOfId", "createdAt", "createdBy", "customerId", "id",
    "name",   "parentId", "sortKey",   "updatedAt", "updatedBy",  "version",
};
// The list names that the common part of setField accepts and ignores.
constexpr std::array<std::string_view, 4> kIgnoredLists = {"metadata", "metadataDefinitionIds", "userGroupIds",
                                                          "userIds"};
// Every field name of the generic layer without "id": the base of `keys`.
constexpr std::array<std::string_view, 15> kCommonKeys = {
    "active",    "copyOfId",  "createdAt", "createdBy",    "customerId",
    "metadata",  "metadataDefinitionIds",  "name",         "parentId",
    "sortKey",   "updatedAt", "updatedBy", "userGroupIds", "userIds", "version",
};

template <std::size_t N>
bool contains(const std::array<std::string_view, N>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// "id" is tested apart because kCommonKeys leaves it out, which in turn keeps it out of keys() and
// so out of merge.
bool isCommonName(std::string_view name) { return name == "id" || contains(kCommonKeys, name); }

// The descriptor index of a field that getField and setField reach directly:
// a common one of the twelve or one of the class's own; -1 otherwise.
int directIndex(const IDatabaseObject& record, std::string_view name) {
  // Stops the list names before the descriptor is asked. "userIds" is in kCommonKeys but not in
  // kCommonFields, so it gives -1 even if the descriptor has it; "name" is in both and "orderId"
  // in neither, so both go on to indexOf.
  if (!contains(kCommonFields, name) && isCommonName(name)) return -1;
  return record.modelDesc().indexOf(name);
}

const ClientTypeHelper& helper() { return ClientTypeHelper::instance(); }

// The suggestions of the records that have them, keyed by the record; made
// on first use, never freed (as the table of kept entries).
using SuggestionsTable = std::unordered_map<const IDatabaseObject*, std::shared_ptr<const RecordSuggestions>>;
// Null until the first setSuggestions with a value. As a plain pointer it has no destructor, so a
// record destroyed late during program exit can still reach the table.
SuggestionsTable* suggestionsTable = nullptr;

std::string textForm(const Value& v) { return v.isString() ? v.asString() : v.toString(); }

}  // namespace

IDatabaseObject::~IDatabaseObject() {
  // The key is the address. Without this erase, a later record allocated at the same address would
  // inherit the suggestions of the dead one.
  if (suggestionsTable && !suggestionsTable->empty()) suggestionsTable->erase(this);
}

std::shared_ptr<const RecordSuggestions> IDatabaseObject::suggestions() const {
  if (!suggestionsTable || suggestionsTable->empty()) return nullptr;
  auto it = suggestionsTable->find(this);
  return it == suggestionsTable->end() ? nullptr : it->second;
}

void IDatabaseObject::setSuggestions(std::shared_ptr<const RecordSuggestions> suggestions) {
  // Null is never stored: it erases the entry, and makes no table if there is none yet.
  if (!suggestions) {
    if (suggestionsTable) suggestionsTable->erase(this);
    return;
  }
  if (!suggestionsTable) suggestionsTable = new SuggestionsTable();
  (*suggestionsTable)[this] = std::move(suggestions);
}

void throwRecordTypeError(std::string_view expected, const IDatabaseObject& got) {
  throw TypeError("type '" + std::string(got.modelDesc().className) + "' is not a subtype of type '" +
                  std::string(expected) + "'");
}

const IMetadataObject* IDatabaseObject::findRow(std::string_view key) const {
  if (!metadata) return nullptr;
  for (const auto& row : *metadata) {
    // The first matching row wins when a key occurs twice, and null pointers in the list are
    // skipped.
    if (row && row->key == key) return row.get();
  }
  return nullptr;
}

IMetadataObject* IDatabaseObject::findRow(std::string_view key) {
  // as_const selects the const overload; without it this function would call itself forever.
  // Casting const away is allowed because the record is not const here.
  return const_cast<IMetadataObject*>(std::as_const(*this).findRow(key));
}

std::shared_ptr<IMetadataObject> IDatabaseObject::newRow() const {
  // The row class comes from the record's descriptor. The cast is unchecked, so each rowDesc must
  // produce an IMetadataObject.
  return std::static_pointer_cast<IMetadataObject>(modelDesc().rowDesc().blank());
}

Value IDatabaseObject::getField(std::string_view name, const Value& defaultValue) const {
  Value candidate;
  if (int index = directIndex(*this, name); index >= 0) {
    candidate = getFieldValue(*this, index);
  } else {
    const IMetadataObject* row = findRow(name);
    if (!row) return defaultValue;
    candidate = row->realValue();
  }
  // A stored null and a missing row look the same to the caller: both give the default.
  return candidate.isNull() ? defaultValue : candidate;
}

void IDatabaseObject::setField(std::string_view name, const Value& value, const std::optional<std::string>& typeName) {
  if (contains(kIgnoredLists, name)) return;
  if (int index = directIndex(*this, name); index >= 0) {
    // One conversion: a user setting keeps a blob given for its value as text.
    if (value.isJsonBlob() && name == "setting" && modelDesc().className == std::string_view("TavrixUserSetting")) {
      setFieldValue(*this, index, Value(value.asJsonBlob()->toString()));
    } else {
      setFieldValue(*this, index, value);
    }
    // Runs after the field is set, so a TypeError leaves the rows alone. A leftover row would be
    // hidden from getField but would overwrite the field's value in toFlatJson, which lays rows
    // over fields.
    removeField(name);
    return;
  }
  IMetadataObject* row = findRow(name);
  // Text and type are worked out before the row or the list is touched, so a failing conversion
  // changes nothing.
  std::optional<std::string> text = helper().stringify(value);
  std::optional<std::string> type = typeName ? typeName : helper().safeType(value);
  if (row) {
    row->setValue(std::move(text), std::move(type));
    return;
  }
  if (!metadata) metadata.emplace();
  auto fresh = newRow();
  fresh->customerId = customerId;
  // A record without an id gives its rows 0, and nothing here updates them when the id is assigned
  // later.
  fresh->belongsToId = id.value_or(0);
  fresh->key = std::string(name);
  fresh->value = std::move(text);
  fresh->type = std::move(type);
  metadata->push_back(std::move(fresh));
}

void IDatabaseObject::clearField(std::string_view name) {
  if (int index = directIndex(*this, name); index >= 0) {
    const FieldDesc& f = modelDesc().fields[index];
    // Only a required text is emptied with ""; everything else falls through to null, which for a
    // row name writes a row without a value instead of removing it.
    if (!f.nullable && f.kind == FieldKind::Text) {
      setField(name, Value(std::string()));
      return;
    }
  }
  setField(name, Value());
}

void IDatabaseObject::removeField(std::string_view name) {
  if (!metadata) return;
  // Removing the last row leaves an empty list, not null.
  std::erase_if(*metadata, [&](const auto& row) { return row && row->key == name; });
}

std::vector<std::string> IDatabaseObject::keys() const {
  std::vector<std::string> names(kCommonKeys.begin(), kCommonKeys.end());
  for (const FieldDesc& f : modelDesc().fieldSpan()) {
    // Own descriptors list the common fields too, so these are filtered out to keep each name from
    // appearing twice.
    if (!isCommonName(f.name)) names.emplace_back(f.name);
  }
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return text::compareUtf16(a, b) < 0; });
  return names;
}

EntityClass IDatabaseObject::klass() const { return entityClassByName(modelDesc().className); }

void IDatabaseObject::attach(const ValueMap& values) {
  // All rows are converted before the record is touched, so a value that fails to convert leaves
  // it unchanged.
  std::vector<std::shared_ptr<IMetadataObject>> rows;
  for (const auto& [key, value] : values) {
    auto row = newRow();
    row->customerId = 0;
    row->belongsToId = 0;
    row->key = key;
    row->value = helper().stringify(value);
    row->type = helper().safeType(value);
    rows.push_back(std::move(row));
  }
  if (!metadata) metadata.emplace();
  for (auto& row : rows) {
    // An existing row keeps its customerId and belongsToId; only its text and type are replaced.
    if (IMetadataObject* existing = findRow(row->key)) {
      existing->setValue(row->value, row->type);
    } else {
      metadata->push_back(row);
    }
    if (row->key == "active" || row->key == "name" || row->key == "sortKey") {
      // setField stores the value and then removes the row just written. Attaching {"name": "Box"}
      // therefore ends with name "Box" and no "name" row.
      setField(row->key, helper().unstringify(row->type, row->value), row->type);
    }
  }
}

void IDatabaseObject::merge(const IDatabaseObject& other) {
  // The row descriptors are compared by address, as rows of one class must not end up in a record
  // that uses another.
  if (&other.modelDesc().rowDesc() != &modelDesc().rowDesc()) throwRecordTypeError(modelDesc().className, other);
  for (const std::string& name : keys()) {
    const int index = directIndex(*this, name);
    // Checked before getField, so that an unread field of the other record is treated as null and
    // not as whatever value its member happens to hold.
    const bool theirsUnread = index >= 0 && isFieldUnread(other, index);
    Value theirs = theirsUnread ? Value() : other.getField(name);
    // Calling setField here would replace the stored entry that could not be read with a default,
    // and the original would no longer travel back.
    if (theirs.isNull() && index >= 0 && isFieldUnread(*this, index)) {
      // Nothing to take over: the field stays as stored, its rows go as setField's would.
      removeField(name);
      continue;
    }
    // Writing back this record's own value is not idle: setField also removes rows of that key.
    // The four list names pass through here too, but setField ignores them.
    setField(name, theirs.isNull() ? getField(name) : theirs);
  }
  if (!other.metadata) return;
  // Take the rows first: merging a record into itself must not walk a list
  // that setField changes.
  std::vector<std::pair<std::string, Value>> entries;
  for (const auto& row : *other.metadata) {
    if (!row->valueUnread()) entries.emplace_back(row->key, row->realValue());
  }
  // Rows come after fields and therefore win: if the other has name "A" and a row "name" holding
  // "B", this record ends with "B". No type name is passed, so a row's type is derived anew from
  // its converted value.
  for (const auto& [key, value] : entries) setField(key, value);
}

bool IDatabaseObject::isUnreadable(std::string_view name) const {
  if (int index = directIndex(*this, name); index >= 0) return isFieldUnread(*this, index);
  const IMetadataObject* row = findRow(name);
  if (!row) return false;
  if (row->valueUnread()) return true;
  try {
    // The conversion is tried only to see whether it throws; its result is dropped.
    row->realValue();
  } catch (const std::exception&) {
    return true;
  }
  return false;
}

std::string IDatabaseObject::getString(std::string_view name, const std::string& defaultValue) const {
  Value v = getField(name, Value(defaultValue));
  return textForm(v);
}

std::int64_t IDatabaseObject::getInteger(std::string_view name, std::int64_t defaultValue) const {
  return getField(name, Value(defaultValue)).asInt();
}

bool IDatabaseObject::getBoolean(std::string_view name, bool defaultValue) const {
  return getField(name, Value(defaultValue)).asBool();
}

std::vector<std::int64_t> IDatabaseObject::getIntegers(std::string_view name,
                                                       const std::vector<std::int64_t>& defaultValue) const {
  Value v = getField(name);
  // Only null gives the default; a stored empty list comes back empty.
  if (v.isNull()) return defaultValue;
  std::vector<std::int64_t> out;
  for (const Value& e : *v.asList()) out.push_back(e.asInt());
  return out;
}

std::vector<std::string> IDatabaseObject::getStrings(std::string_view name) const {
  Value v = getField(name, Value::list());
  // Points into data that v keeps alive, so v must stay in scope until the loop below is done.
  const ValueList* list = nullptr;
  if (v.isJsonObject() && v.asJsonObject()->data().isList()) {
    list = &*v.asJsonObject()->data().asList();
  } else {
    list = &*v.asList();
  }
  std::vector<std::string> out;
  for (const Value& e : *list) {
    // Entries of other kinds are dropped without an error: ["a", 1, "b"] gives "a" and "b".
    if (e.isString()) out.push_back(e.asString());
  }
  return out;
}

JsonBlobPtr IDatabaseObject::getJsonBlob(std::string_view name, JsonBlobPtr defaultValue) const {
  // Makes the fallback a new empty blob, so a missing field does not hand the caller a null
  // pointer.
  if (!defaultValue) defaultValue = JsonBlob::create();
  Value v = getField(name, Value(defaultValue));
  if (v.isJsonObject()) return JsonBlob::fromMap(Value(v.asJsonObject()->toMap()));
  return v.asJsonBlob();
}

bool IDatabaseObject::hasMetadataDefinitionId(const IDatabaseObject& definition) const {
  if (!metadataDefinitionIds) return false;
  // A null id is looked up as 0, so an unsaved definition matches a list that contains 0.
  auto wanted = definition.id.value_or(0);
  return std::find(metadataDefinitionIds->begin(), metadataDefinitionIds->end(), wanted) !=
         metadataDefinitionIds->end();
}

void IDatabaseObject::addMetadataDefinitionId(const IDatabaseObject& definition) {
  if (!metadataDefinitionIds) metadataDefinitionIds.emplace();
  // Keeps the ids unique, which is why removeMetadataDefinitionId can stop at the first match.
  if (hasMetadataDefinitionId(definition)) return;
  if (!definition.id) throw TypeError("type 'Null' is not a subtype of type 'int'");
  metadataDefinitionIds->push_back(*definition.id);
}

void IDatabaseObject::removeMetadataDefinitionId(const IDatabaseObject& definition) {
  if (!metadataDefinitionIds) metadataDefinitionIds.emplace();
  auto it = std::find(metadataDefinitionIds->begin(), metadataDefinitionIds->end(), definition.id.value_or(0));
  if (it != metadataDefinitionIds->end()) metadataDefinitionIds->erase(it);
}

bool IDatabaseObject::hasUserGroupId(const IDatabaseObject& group) const {
  if (!userGroupIds) return false;
  return std::find(userGroupIds->begin(), userGroupIds->end(), group.id.value_or(0)) != userGroupIds->end();
}

std::string IDatabaseObject::getKey(std::string_view typeName) const {
  // For "TavrixCard", id 7, version 3 and an active record this gives "TavrixCard_7_3_true". A new
  // version or a change of the active flag gives a new key, so anything stored under the old one
  // is no longer found.
  return std::string(typeName) + "_" + (id ? std::to_string(*id) : "null") + "_" + std::to_string(version) + "_" +
         (active ? "true" : "false");
}

std::string IDatabaseObject::getRecordKey(std::string_view typeName) const {
  // A null id and id 0 share a key here, unlike in getKey.
  return std::string(typeName) + "_" + std::to_string(id.value_or(0)) + "_" + std::to_string(version) + "_" +
         (active ? "true" : "false");
}

std::string IDatabaseObject::sortString() const {
  // With sort key "--" and name "Box" the result is ".box". The dot comes before digits and
  // letters in code order, so records without a sort key precede those whose key starts with one.
  const std::string_view key = sortKey && *sortKey != "--" ? std::string_view(*sortKey) : std::string_view();
  std::string text;
  text.reserve(key.size() + 1 + name.size());
  text.append(key).append(1, '.').append(name);
  // Lowered in place where it is ASCII, as nearly every name is.
  const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (!ascii) return text::toLower(text);
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

int IDatabaseObject::compareTo(const IDatabaseObject& other) const {
  // Both strings are built anew on each comparison. A result of 0 means equal lowered text, not
  // the same record: "Box" and "box" compare equal.
  return text::compareUtf16(sortString(), other.sortString());
}

std::string IDatabaseObject::getSortCompareValue(std::string_view name) const {
  Value v = getField(name);
  // "@" lies just before "A" and after the digits, so empty values sort between numbers and
  // letters.
  if (v.isNull()) return "@";
  std::string s = textForm(v);
  return s.empty() || s == "--" ? "@" : s;
}

std::size_t IDatabaseObject::uniqueHash() const {
  // Class and content are not mixed in: records of different classes with the same id and version
  // hash alike. The hash changes with id or version, so neither may change while the record sits
  // in a container hashed by it.
  std::size_t h = std::hash<std::int64_t>{}(id.value_or(0));
  return h ^ (std::hash<std::int64_t>{}(version) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
}

// Going through text leaves only plain JSON values in the map, and nothing in it is shared with
// the record.
ValueMapPtr IDatabaseObject::toMap() const { return jsonDecode(toString()).asMap(); }

ValueMapPtr IDatabaseObject::toFlatJson() const {
  ValueMapPtr map = toJson();
  if (metadata) {
    for (const auto& row : *metadata) map->set(row->key, row->realValue());
  }
  // Must follow the loop over the rows, so that a row whose own key is "metadata" goes too.
  map->remove("metadata");
  for (auto& [key, value] : *map) {
    // Dates become ISO text and blobs their bare data; only values change during the walk, never
    // keys.
    if (value.isDateTime()) value = value.asDateTime().toIso8601String();
    else if (value.isJsonBlob()) value = value.asJsonBlob()->data();
  }
  return map;
}

std::shared_ptr<IDatabaseObject> IDatabaseObject::decode(std::string_view text) {
  Value message = jsonDecode(text);
  if (!message.isMap()) throw TypeError("type '" + message.typeName() + "' is not a subtype of type 'Map'");
  Value decoded = ServiceProtocol::deserializeByClassName(message);
  if (decoded.isNull()) throw TypeError("type 'Null' is not a subtype of type 'IDatabaseObject'");
  if (!decoded.isModel()) throw TypeError("type '" + decoded.typeName() + "' is not a subtype of type 'IDatabaseObject'");
  ModelPtr model = decoded.asModel();
  // The protocol can also yield models that are not records, hence the checked cast after isModel.
  auto record = std::dynamic_pointer_cast<IDatabaseObject>(model);
  if (!record) throw TypeError("type '" + model->className() + "' is not a subtype of type 'IDatabaseObject'");
  return record;
}

// ---- IMetadataObject ----

int IMetadataObject::compareTo(const IMetadataObject& other) const { return text::compareUtf16(key, other.key); }

Value IMetadataObject::realValue() const { return ClientTypeHelper::instance().unstringify(type, value); }

namespace {

int rowIndex(const IMetadataObject& row, std::string_view name) { return row.modelDesc().indexOf(name); }

}  // namespace

void IMetadataObject::setValue(std::optional<std::string> text, std::optional<std::string> typeName) {
  value = std::move(text);
  type = std::move(typeName);
  // The stored entries are marked as replaced after the new text and type are in, so valueUnread
  // stops reporting the row and the old content is not sent back.
  replaceField(*this, rowIndex(*this, "value"));
  replaceField(*this, rowIndex(*this, "type"));
}

bool IMetadataObject::valueUnread() const {
  // A quick way out for rows that were read in full, which spares them two lookups by name.
  if (!keptEntries(*this)) return false;
  return isFieldUnread(*this, rowIndex(*this, "value")) || isFieldUnread(*this, rowIndex(*this, "type"));
}

}  // namespace tavrix
