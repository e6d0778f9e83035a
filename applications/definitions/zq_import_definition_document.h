#pragma once

// The import definition document without a screen: the settings rows of a
// TavrixImportDefinition, its "fields" row (the list of field mapping
// entries, which the editor writes as a JSON text inside {"value": ...} and
// a new definition holds as the list itself), the entries and their
// transformation entries as the editor creates and changes them, the value
// types, the field-name suggestions, the save's insert-or-update choice and
// the JSON export's own step.
//
//   auto fields = ZQImportDefinitionDocument::openFields(*record, customerId, uuids);
//   ZQImportDefinitionDocument::duplicateEntry(fields, 1, uuids);
//   ZQImportDefinitionDocument::writeFields(*record, fields);

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrix {

class DateTime;
class JsonObjectV2;
class ValueMap;
class IDatabaseObject;
class IUuidFactory;

namespace ZQImportDefinitionDocument {

using JsonObjectPtr = std::shared_ptr<JsonObjectV2>;
using Entries = std::vector<JsonObjectPtr>;

// The entries of the "fields" row, in list order, each a deep copy; a
// missing row or "value" gives none, elements that are not objects are
// skipped, and so is a row that holds no list (see unreadableFields).
Entries readFields(const IDatabaseObject& record);
// Why the "fields" row cannot be read in full (it holds no list of entry
// objects), or none: a mapping read only in part is never written back.
std::optional<std::string> unreadableFields(const IDatabaseObject& record);
// Replaces the "fields" row by a JsonBlob {"value": the entries' JSON array text}.
void writeFields(IDatabaseObject& record, const Entries& entries);
// What the entries say, without their bookkeeping: each as its form starts
// it (startEntry), without "id", "uuid" and "customerId" at any depth. Two
// lists of the same content map a sheet alike; the editor leaves a stored
// "fields" row as it is while its entries keep the content they opened with.
std::string contentOf(const Entries& entries);
// A missing "needsparentid" row counts as true.
bool needsParentId(const IDatabaseObject& record);
// The record types an import makes ("File", "Folder", "User").
const std::vector<std::string>& targetClasses();
// The record type that the settings form shows, and so saves, for a record
// whose "targetclass" is none of them (a new definition's "--classname--"
// placeholder): "File". A stored value that cannot be read is left as stored.
void settleTargetClass(IDatabaseObject& record);

// "bool" -> "boolean", "int" -> "integer", the five known types in lower
// case as themselves, any other text "string".
std::string normalisedType(std::string_view type);
// What opening a stored document does to an entry: drops the obsolete
// "fieldtype", gives a missing type "string" and turns the value into the
// kind its (exactly spelled) type names; a boolean's text "true" (in any
// case) or "1" is true.
void repairType(JsonObjectV2& entry);
// Bookkeeping given to every entry when the document is opened: "id" 0,
// the customer and a new "uuid".
void stampEntry(JsonObjectV2& entry, std::int64_t customerId, const IUuidFactory& uuids);
// The entries as the editor and the viewer open them: read, repaired, then stamped.
Entries openFields(const IDatabaseObject& record, std::int64_t customerId, const IUuidFactory& uuids);
// What the mapping form does to its entry when it starts: active, the type
// normalised, "use" and "mandatory" true unless booleans, the value as text.
void startEntry(JsonObjectV2& entry);
// The entry that the add button appends.
JsonObjectPtr newEntry(std::int64_t customerId, const IUuidFactory& uuids, const DateTime& now);
// A deep copy of entry `index` with a new "uuid", inserted before it.
void duplicateEntry(Entries& entries, std::size_t index, const IUuidFactory& uuids);

// The eight transformation kinds, in menu order.
const std::vector<std::string>& transformationKinds();
// The kinds that no transformation entry of the entry names (compared exactly).
std::vector<std::string> missingKinds(const JsonObjectV2& entry);
// The transform button shows while some kind is missing.
bool showsTransformButton(const JsonObjectV2& entry);
// A new transformation entry of the kind with its default parameters.
JsonObjectPtr newTransformation(const std::string& kind, std::int64_t customerId, const IUuidFactory& uuids,
                                const DateTime& now);
// Appends to the entry's "transformations", creating the list.
void appendTransformation(JsonObjectV2& entry, const JsonObjectPtr& transformation);
// Removes transformation `index` of the entry.
void removeTransformation(JsonObjectV2& entry, std::size_t index);
// Bookkeeping given to every parameter object when its form starts.
void stampParams(JsonObjectV2& transformation, std::int64_t customerId, const IUuidFactory& uuids);
// The lower-case kind of a transformation entry.
std::string kindOf(const JsonObjectV2& transformation);
// Replace pairs: a new empty pair appended; pair `index` removed, a new
// empty pair taking the place of the last one.
void addReplacePair(JsonObjectV2& transformation, const IUuidFactory& uuids);
void removeReplacePair(JsonObjectV2& transformation, std::size_t index, const IUuidFactory& uuids);
// The one-text kinds (padding, prefix, suffix): the parameter's text, and
// "params" replaced by one object holding only the new text.
std::string paramText(const JsonObjectV2& transformation);
void setParamText(JsonObjectV2& transformation, const std::string& text);

// The active definition names that contain the typed text, in the store's
// order; none when the only match is the typed text itself.
// (The names come from MetadataDefinitionsStore::findAllNames.)
std::vector<std::string> suggestions(std::vector<std::string> activeNames, const std::string& typed);
// Saving updates a record that the store holds by its id and inserts any
// other (new records and copies carry no id or 0).
// (`isCached` asks ImportDefinitionsStore::findById.)
bool savesAsUpdate(const IDatabaseObject& record, const std::function<bool(std::int64_t)>& isCached);

// The export's own step on a definition's map: the "value" object is
// completed with an empty "fields" list when it has none, and every entry
// of that list carries "id" 0 and "customerId" 0.
void completeExport(ValueMap& map);

}  // namespace ZQImportDefinitionDocument
}  // namespace tavrix
