#pragma once

// The generic record layer: every record that carries metadata rows is an
// IDatabaseObject. Application code reads and writes any record's fields and
// rows by name through it, sorts records and keys views by them.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/values/entity_class.h"
#include "protocol/records/i_metadata_object.h"
#include "protocol/records/model_desc.h"

namespace engine::async {
template <class T>
class Future;
}

namespace tavrix {

// Type-ahead suggestions for the text typed so far.
using RecordSuggestions = std::function<engine::async::Future<std::vector<std::string>>(const std::string& typed)>;

class IDatabaseObject : public DescribedModel {
 public:
  using Rows = std::vector<std::shared_ptr<IMetadataObject>>;

  // The common fields; each record class places them in its own wire order.
  std::optional<std::int64_t> id;
  std::int64_t customerId = 0;
  std::optional<std::int64_t> parentId;
  std::string name;
  std::int64_t version = 0;
  DateTime createdAt;
  std::optional<std::int64_t> createdBy;
  std::optional<DateTime> updatedAt;
  std::optional<std::int64_t> updatedBy;
  std::optional<std::string> sortKey;
  std::optional<std::int64_t> copyOfId;
  std::optional<std::vector<std::int64_t>> metadataDefinitionIds;
  std::optional<Rows> metadata;
  std::optional<std::vector<std::int64_t>> userIds;
  std::optional<std::vector<std::int64_t>> userGroupIds;
  // Last: a record class's own flags come first and fill the room behind it.
  bool active = false;

  ~IDatabaseObject() override;

  // ---- Suggestions ----
  // In memory only, neither on the wire nor copied: the suggestions that a
  // metadata definition made in code offers for its field's editor; null for
  // every other record. Held in a table beside the records, for the few that
  // have them, so that a record without any carries nothing for them; used on
  // the event loop's thread only.
  std::shared_ptr<const RecordSuggestions> suggestions() const;
  // Gives the record its suggestions (null takes them away).
  void setSuggestions(std::shared_ptr<const RecordSuggestions> suggestions);

  // ---- Field access by name ----

  // A common or own field of that name, else the first row with that key
  // converted back by its type; null values, missing rows and a null
  // metadata list give the default.
  Value getField(std::string_view name, const Value& defaultValue = nullptr) const;
  // Sets the common or own field of that name (the value must be of the
  // field's kind: TypeError otherwise, nothing changed) and removes the rows
  // of that key. "metadata", "metadataDefinitionIds", "userIds" and
  // "userGroupIds" are ignored. Any other name writes the row of that key,
  // typed by `typeName` or, when none is given, by the value's safe type.
  void setField(std::string_view name, const Value& value, const std::optional<std::string>& typeName = std::nullopt);
  // Removes every row whose key equals the name.
  void removeField(std::string_view name);
  // Empties the field of that name, as an editor whose input was cleared
  // leaves it: a nullable field (or a row) gets null, a required text the
  // empty text; a required field of another kind throws TypeError as setField
  // of null does.
  void clearField(std::string_view name);
  // The field names: the fifteen common ones without "id" and the class's own,
  // sorted by code units.
  std::vector<std::string> keys() const;
  EntityClass klass() const;
  // Upserts one row per entry (customer 0, record id 0); "active", "name" and
  // "sortKey" then move into their fields.
  void attach(const ValueMap& values);
  // Takes over every field (keeping this record's value where the other's is
  // null) and then every row of another record of the same class. A field or
  // row that did not read counts as null: in the other it takes nothing over,
  // in this record it stays as stored where the other has nothing for it.
  void merge(const IDatabaseObject& other);

  // ---- What did not read (KeptEntries, model_desc.h) ----
  // The value of the field of that name was stored but cannot be read, and
  // has not been replaced: a common or own field that did not read, or a row
  // of that key whose value or type did not read or whose text does not
  // convert by its type. getField gives the default for it; it travels back
  // as stored unless set.
  bool isUnreadable(std::string_view name) const;
  // Some field or row of the record was stored but cannot be read.
  bool readInPart() const { return isReadInPart(*this); }

  // ---- Typed getters (cast, never convert) ----
  std::string getString(std::string_view name, const std::string& defaultValue = "") const;
  std::int64_t getInteger(std::string_view name, std::int64_t defaultValue = 0) const;
  bool getBoolean(std::string_view name, bool defaultValue = false) const;
  std::vector<std::int64_t> getIntegers(std::string_view name, const std::vector<std::int64_t>& defaultValue = {}) const;
  std::vector<std::string> getStrings(std::string_view name) const;
  // The value itself when it is a blob; a wrapper gives a new blob of its map.
  JsonBlobPtr getJsonBlob(std::string_view name, JsonBlobPtr defaultValue = nullptr) const;

  // ---- Definitions and groups (only the argument's id is used) ----
  bool hasMetadataDefinitionId(const IDatabaseObject& definition) const;
  bool notHasMetadataDefinitionId(const IDatabaseObject& definition) const {
    return !hasMetadataDefinitionId(definition);
  }
  void addMetadataDefinitionId(const IDatabaseObject& definition);
  void removeMetadataDefinitionId(const IDatabaseObject& definition);
  bool hasUserGroupId(const IDatabaseObject& group) const;
  bool notHasUserGroupId(const IDatabaseObject& group) const { return !hasUserGroupId(group); }

  // ---- Keys, sorting, identity ----
  // typeName_id_version_active; a null id prints as "null" (getKey) or "0"
  // (getRecordKey).
  std::string getKey(std::string_view typeName) const;
  std::string getRecordKey(std::string_view typeName) const;
  // sortKey + "." + name in lower case; a null, empty or "--" sort key counts as empty.
  std::string sortString() const;
  int compareTo(const IDatabaseObject& other) const;
  // The text form of the field; null, "" and "--" give "@".
  std::string getSortCompareValue(std::string_view name) const;
  std::size_t uniqueHash() const;
  bool isEmpty() const { return !id || *id < 1; }
  bool isNotEmpty() const { return !isEmpty(); }

  // ---- Maps ----
  // The JSON text decoded again into a new map.
  ValueMapPtr toMap() const;
  // The wire map with the rows lifted to top-level keys and no "metadata".
  ValueMapPtr toFlatJson() const;

  // A new blank record of the entity class (see blank_records.cpp); throws
  // NotImplementedException for a class without a factory.
  static std::shared_ptr<IDatabaseObject> forClass(EntityClass entityClass);
  template <class T>
  static std::shared_ptr<T> forClass(EntityClass entityClass);

  // Decodes {"className": ..., "data": ...} text through the protocol into a
  // non-null record of type T.
  static std::shared_ptr<IDatabaseObject> decode(std::string_view text);
  template <class T>
  static std::shared_ptr<T> decode(std::string_view text);

 protected:
  IDatabaseObject() = default;

 private:
  const IMetadataObject* findRow(std::string_view key) const;
  IMetadataObject* findRow(std::string_view key);
  std::shared_ptr<IMetadataObject> newRow() const;
};

[[noreturn]] void throwRecordTypeError(std::string_view expected, const IDatabaseObject& got);

template <class T>
std::shared_ptr<T> IDatabaseObject::forClass(EntityClass entityClass) {
  auto record = forClass(entityClass);
  auto typed = std::dynamic_pointer_cast<T>(record);
  if (!typed) throwRecordTypeError(T::desc().className, *record);
  return typed;
}

template <class T>
std::shared_ptr<T> IDatabaseObject::decode(std::string_view text) {
  auto record = decode(text);
  auto typed = std::dynamic_pointer_cast<T>(record);
  if (!typed) throwRecordTypeError(T::desc().className, *record);
  return typed;
}

}  // namespace tavrix
