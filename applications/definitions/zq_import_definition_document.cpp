#include "applications/definitions/zq_import_definition_document.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "core/extensions/string_extension.h"
#include "core/json/json_blob.h"
#include "core/json/json_object_v2.h"
#include "core/json/json_text.h"
#include "core/text/text.h"
#include "core/types/i_uuid_factory.h"
#include "core/values/date_time.h"
#include "protocol/records/i_database_object.h"

namespace tavrix::ZQImportDefinitionDocument {

namespace {

constexpr const char* kFields = "fields";
constexpr const char* kTransformations = "transformations";
constexpr const char* kParams = "params";

// A typed whole number or real; 0 when the text is none (a real also when it is not finite).
std::int64_t integerOr0(std::string_view text) {
  return parseDecimalIntStrict(text, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max())
      .value_or(0);
}
double realOr0(std::string_view text) {
  return parseDoubleStrict(text, std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max()).value_or(0.0);
}

std::string localNow(const DateTime& now) {
  std::string text = now.toLocal().toIso8601String();
  if (!text.empty() && text.back() == 'Z') text.pop_back();
  return text;
}

// The list value of a "transformations" or "params" key; a new list put in
// place when there is none.
ValueListPtr listAt(JsonObjectV2& object, const char* key) {
  Value list = object.getField(key);
  if (list.isList()) return list.asList();
  auto made = ValueList::make();
  object.set(key, Value(made));
  return made;
}

JsonObjectPtr objectOf(const Value& item) {
  if (item.isJsonObject()) return item.asJsonObject();
  if (item.isMap()) return JsonObjectV2::fromMap(item);
  return nullptr;
}

Value emptyPair(const IUuidFactory& uuids) {
  auto pair = JsonObjectV2::create();
  pair->set("search", "");
  pair->set("replace", "");
  pair->set("uuid", uuids.newUuid());
  return Value(pair);
}

}  // namespace

namespace {

// The "fields" row's list of entries as it is stored (a list text decoded),
// null for a missing row or "value"; throws with the reason for a row that
// holds no such list.
Value storedFieldsList(const IDatabaseObject& record) {
  Value row;
  try {
    row = record.getField(kFields);
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("the \"fields\" row is no JSON object: ") + e.what());
  }
  // A row kept as stored because the record could not read it.
  if (record.isUnreadable(kFields)) throw std::runtime_error("the \"fields\" row cannot be read");
  if (row.isNull()) return Value();
  Value list;
  if (row.isJsonBlob()) list = row.asJsonBlob()->getField("value");
  else if (row.isJsonObject()) list = row.asJsonObject()->getField("value");
  else if (row.isMap()) list = row.asMap()->get("value");
  else throw std::runtime_error("the \"fields\" row holds " + row.typeName() + ", not an object");
  if (list.isNull()) return Value();
  if (list.isString()) {
    if (!isJsonText(list.asString())) throw std::runtime_error("the \"fields\" list is no JSON");
    list = jsonDecode(list.asString());
  }
  if (!list.isList()) throw std::runtime_error("the \"fields\" value holds " + list.typeName() + ", not a list");
  return list;
}

}  // namespace

std::optional<std::string> unreadableFields(const IDatabaseObject& record) {
  try {
    const Value list = storedFieldsList(record);
    if (!list.isList()) return std::nullopt;
    for (std::size_t i = 0; i < list.asList()->size(); ++i) {
      const Value& item = list.asList()->items[i];
      if (!item.isMap() && !item.isJsonObject()) return "entry " + std::to_string(i + 1) + " of \"fields\" is no object";
    }
  } catch (const std::exception& e) {
    return std::string(e.what());
  }
  return std::nullopt;
}

Entries readFields(const IDatabaseObject& record) {
  Value list;
  try {
    list = storedFieldsList(record);
  } catch (const std::exception&) {
    return {};  // unreadableFields tells why
  }
  Entries out;
  if (!list.isList()) return out;
  for (const auto& item : *list.asList()) {
    if (!item.isMap() && !item.isJsonObject()) continue;
    out.push_back(JsonObjectV2::fromJsonString(jsonEncode(item)));
  }
  return out;
}

void writeFields(IDatabaseObject& record, const Entries& entries) {
  std::vector<Value> maps;
  maps.reserve(entries.size());
  for (const auto& entry : entries) maps.emplace_back(entry->toMap());
  auto blob = JsonBlob::create();
  blob->set("value", jsonEncode(Value::list(std::move(maps))));
  record.setField(kFields, Value(blob), std::string("JsonBlob"));
}

namespace {

void dropBookkeeping(Value& value) {
  if (value.isList()) {
    for (Value& item : *value.asList()) dropBookkeeping(item);
  } else if (value.isMap()) {
    for (const char* key : {"id", "uuid", "customerId"}) value.asMap()->remove(key);
    for (auto& [key, item] : *value.asMap()) dropBookkeeping(item);
  }
}

}  // namespace

std::string contentOf(const Entries& entries) {
  std::vector<Value> maps;
  maps.reserve(entries.size());
  for (const auto& entry : entries) {
    auto started = JsonObjectV2::fromJsonString(entry->toString());
    startEntry(*started);
    Value plain = jsonDecode(started->toString());
    dropBookkeeping(plain);
    maps.push_back(std::move(plain));
  }
  return jsonEncode(Value::list(std::move(maps)));
}

bool needsParentId(const IDatabaseObject& record) {
  const Value flag = record.getField("needsparentid");
  return !flag.isBool() || flag.asBool();
}

const std::vector<std::string>& targetClasses() {
  static const std::vector<std::string> classes{"File", "Folder", "User"};
  return classes;
}

void settleTargetClass(IDatabaseObject& record) {
  if (record.isUnreadable("targetclass")) return;
  const Value stored = record.getField("targetclass");
  const auto& known = targetClasses();
  if (stored.isString() && std::find(known.begin(), known.end(), stored.asString()) != known.end()) return;
  record.setField("targetclass", known.front());
}

std::string normalisedType(std::string_view type) {
  const std::string lower = text::toLower(type);
  if (lower == "bool") return "boolean";
  if (lower == "int") return "integer";
  for (const char* known : {"float", "string", "boolean", "integer", "date"}) {
    if (lower == known) return lower;
  }
  return "string";
}

void repairType(JsonObjectV2& entry) {
  entry.remove("fieldtype");
  const Value type = entry.getField("type");
  if (!type.isString() || type.asString().empty()) entry.set("type", "string");
  const std::string kind = entry.getField("type").asString();
  const Value value = entry.getField("value");
  if (value.isString()) {
    const std::string& text = value.asString();
    // "1" is how the mapping form writes a truth given as the number 1 (the
    // sample entry "active"): it reads back as true, never as false.
    if (kind == "boolean") entry.set("value", text::toLower(text) == "true" || text == "1");
    else if (kind == "integer") entry.set("value", integerOr0(text));
    else if (kind == "float") entry.set("value", realOr0(text));
  } else if (kind == "string") {
    entry.set("value", value.isNull() ? std::string() : value.toString());
  }
}

void stampEntry(JsonObjectV2& entry, std::int64_t customerId, const IUuidFactory& uuids) {
  entry.set("id", 0);
  entry.set("customerId", customerId);
  entry.set("uuid", uuids.newUuid());
}

Entries openFields(const IDatabaseObject& record, std::int64_t customerId, const IUuidFactory& uuids) {
  Entries entries = readFields(record);
  for (const auto& entry : entries) repairType(*entry);
  for (const auto& entry : entries) stampEntry(*entry, customerId, uuids);
  return entries;
}

void startEntry(JsonObjectV2& entry) {
  entry.set("active", true);
  const Value type = entry.getField("type");
  entry.set("type", normalisedType(type.isString() ? type.asString() : ""));
  for (const char* flag : {"use", "mandatory"}) {
    const Value given = entry.getField(flag);
    entry.set(flag, given.isBool() ? given.asBool() : true);
  }
  const Value value = entry.getField("value");
  entry.set("value", value.isNull() ? std::string() : value.toString());
}

JsonObjectPtr newEntry(std::int64_t customerId, const IUuidFactory& uuids, const DateTime& now) {
  auto entry = JsonObjectV2::create();
  entry->set("id", 0);
  entry->set("uuid", uuids.newUuid());
  entry->set("customerId", customerId);
  entry->set("createdAt", localNow(now));
  entry->set("name", "");
  entry->set("active", true);
  entry->set("version", 0);
  return entry;
}

void duplicateEntry(Entries& entries, std::size_t index, const IUuidFactory& uuids) {
  if (index >= entries.size()) return;
  auto copy = JsonObjectV2::fromJsonString(entries[index]->toString());
  copy->set("uuid", uuids.newUuid());
  entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(index), copy);
}

const std::vector<std::string>& transformationKinds() {
  static const std::vector<std::string> kinds{"isempty", "isnotempty", "lowercase", "padding",
                                              "prefix",  "replace",    "suffix",    "uppercase"};
  return kinds;
}

std::vector<std::string> missingKinds(const JsonObjectV2& entry) {
  std::vector<std::string> present;
  if (const Value list = entry.getField(kTransformations); list.isList()) {
    for (const auto& item : *list.asList()) {
      if (auto t = objectOf(item); t && t->getField("function").isString()) present.push_back(t->getString("function"));
    }
  }
  std::vector<std::string> out;
  for (const auto& kind : transformationKinds()) {
    if (std::find(present.begin(), present.end(), kind) == present.end()) out.push_back(kind);
  }
  return out;
}

bool showsTransformButton(const JsonObjectV2& entry) { return !missingKinds(entry).empty(); }

JsonObjectPtr newTransformation(const std::string& kind, std::int64_t customerId, const IUuidFactory& uuids,
                                const DateTime& now) {
  auto t = JsonObjectV2::create();
  t->set("function", kind);
  auto param = JsonObjectV2::create();
  if (kind == "padding") param->set("template", "00000000");
  else if (kind == "prefix") param->set("text", "Prefix_");
  else if (kind == "suffix") param->set("text", ".txt");
  else if (kind == "replace") {
    param->set("search", "");
    param->set("replace", "");
  }
  if (param->isNotEmpty()) {
    param->set("uuid", uuids.newUuid());
    t->set(kParams, Value::list({Value(param)}));
  }
  t->set("uuid", uuids.newUuid());
  t->set("customerId", customerId);
  t->set("name", kind);
  t->set("active", true);
  t->set("version", 0);
  t->set("createdAt", localNow(now));
  return t;
}

void appendTransformation(JsonObjectV2& entry, const JsonObjectPtr& transformation) {
  listAt(entry, kTransformations)->items.emplace_back(transformation);
}

void removeTransformation(JsonObjectV2& entry, std::size_t index) {
  auto list = listAt(entry, kTransformations);
  if (index < list->size()) list->items.erase(list->items.begin() + static_cast<std::ptrdiff_t>(index));
}

void stampParams(JsonObjectV2& transformation, std::int64_t customerId, const IUuidFactory& uuids) {
  const Value params = transformation.getField(kParams);
  if (!params.isList()) return;
  for (auto& item : *params.asList()) {
    auto param = objectOf(item);
    if (!param) continue;
    param->set("id", 0);
    param->set("customerId", customerId);
    param->set("uuid", uuids.newUuid());
    item = Value(param);
  }
}

std::string kindOf(const JsonObjectV2& transformation) {
  const Value kind = transformation.getField("function");
  return kind.isString() ? text::toLower(kind.asString()) : std::string();
}

void addReplacePair(JsonObjectV2& transformation, const IUuidFactory& uuids) {
  listAt(transformation, kParams)->items.push_back(emptyPair(uuids));
}

void removeReplacePair(JsonObjectV2& transformation, std::size_t index, const IUuidFactory& uuids) {
  auto list = listAt(transformation, kParams);
  if (index < list->size()) list->items.erase(list->items.begin() + static_cast<std::ptrdiff_t>(index));
  if (list->empty()) list->items.push_back(emptyPair(uuids));
}

std::string paramText(const JsonObjectV2& transformation) {
  const Value params = transformation.getField(kParams);
  if (!params.isList() || params.asList()->empty()) return {};
  auto first = objectOf((*params.asList())[0]);
  if (!first) return {};
  const Value text = first->getField(kindOf(transformation) == "padding" ? "template" : "text");
  return text.isString() ? text.asString() : std::string();
}

void setParamText(JsonObjectV2& transformation, const std::string& text) {
  auto param = JsonObjectV2::create();
  param->set(kindOf(transformation) == "padding" ? "template" : "text", text);
  transformation.set(kParams, Value::list({Value(param)}));
}

std::vector<std::string> suggestions(std::vector<std::string> activeNames, const std::string& typed) {
  std::vector<std::string> out;
  for (auto& name : activeNames) {
    if (name.find(typed) != std::string::npos) out.push_back(std::move(name));
  }
  if (out.size() == 1 && out.front() == typed) out.clear();
  return out;
}

bool savesAsUpdate(const IDatabaseObject& record, const std::function<bool(std::int64_t)>& isCached) {
  return record.id && *record.id > 0 && isCached(*record.id);
}

void completeExport(ValueMap& map) {
  Value value = map.get("value");
  if (value.isJsonBlob()) value = Value(value.asJsonBlob()->data());
  // A copy: the record's own blob stays as it is.
  value = value.isMap() ? jsonDecode(jsonEncode(value)) : Value::map({});
  if (!value.asMap()->contains(kFields) || value.asMap()->get(kFields).isNull()) {
    value.asMap()->set(kFields, Value::list({}));
  }
  if (const Value fields = value.asMap()->get(kFields); fields.isList()) {
    for (const auto& field : *fields.asList()) {
      if (!field.isMap()) continue;
      field.asMap()->set("id", 0);
      field.asMap()->set("customerId", 0);
    }
  }
  map.set("value", value);
}

}  // namespace tavrix::ZQImportDefinitionDocument
