/*
 * Holds the rules for metadata definitions that need no screen: which fields a new definition
 * starts with, what it inherits from the definition named "*", why "active" may not list itself,
 * and how definitions are exported. The functions keep no state; they change the record passed in
 * or return a new result, and look up other definitions by name in the store. The export replaces
 * ids by names or paths from tables that the caller supplies.
 */
#include "applications/definitions/zq_metadata_definitions_rules.h"

#include <algorithm>

#include "core/json/json_blob.h"
#include "core/json/json_text.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/values/record_ids.h"
#include "engine/log/logger.h"
#include "protocol/records/tavrix_metadata_definition.h"

namespace tavrix::ZQMetadataDefinitionsRules {

namespace {

// The definition with this name serves as the template whose values mergeJoker copies.
constexpr const char* kJoker = "*";
constexpr const char* kActive = "active";

bool holds(const std::optional<std::vector<std::int64_t>>& list, std::int64_t id) {
  return list && std::find(list->begin(), list->end(), id) != list->end();
}

// The names of the ids the map knows, in order; the others dropped.
Value namesOf(const Value& ids, const std::map<std::int64_t, std::string>& names) {
  std::vector<Value> out;
  // With ids 3, 9 and 5 and names known for 3 and 5, the result is the two names in that order. A
  // value that is not a list gives an empty list.
  if (ids.isList()) {
    for (const auto& id : *ids.asList()) {
      if (!id.isInt()) continue;
      if (auto it = names.find(id.asInt()); it != names.end()) out.emplace_back(it->second);
    }
  }
  return Value::list(std::move(out));
}

// The value under the key of a map value, replaced by its path when it is a
// record id (null when no path is known).
void replaceByPath(const Value& object, const char* key, const std::map<std::int64_t, std::string>& paths) {
  if (!object.isMap() || !object.asMap()->contains(key)) return;
  const Value value = object.asMap()->get(key);
  // A value that is not an integer record id, such as a text, stays as it is.
  if (!isRecordId(value) || !value.isInt()) return;
  auto it = paths.find(value.asInt());
  // The value itself is const here; the change is made in the map behind it. An id without a path
  // becomes null, so the number does not reach the export.
  object.asMap()->set(key, it == paths.end() ? Value() : Value(it->second));
}

}  // namespace

const std::vector<std::string>& addDefinitionNames() {
  static const std::vector<std::string> names{"name", "inputType", "batchEditable", "sortKey"};
  return names;
}

// mergeJoker walks this list, so a field that is missing here is not copied by its loop.
const std::vector<std::string>& definitionKeys() {
  static const std::vector<std::string> keys{
      "active",    "batchEditable",         "copyOfId", "createdAt",  "createdBy",  "customerId",
      "description", "help",                "inputType", "inputValidation", "label", "metadata",
      "metadataDefinitionIds", "name",      "parentId", "private",    "settings",   "sortKey",
      "updatedAt", "updatedBy",             "userGroupIds", "userIds", "valueType", "version"};
  return keys;
}

void attachAddDefinitions(IDatabaseObject& record, const MetadataDefinitionsStore& store) {
  // Works on a copy of the list, or an empty one when the record has none, and stores it at the
  // end. If the record lists 7 and the names resolve to 7, 8, nothing and 9, the result is 7, 8
  // and 9.
  auto ids = record.metadataDefinitionIds.value_or(std::vector<std::int64_t>{});
  for (const auto& name : addDefinitionNames()) {
    auto definition = store.findByName(name);
    if (!definition || !definition->id) continue;
    if (std::find(ids.begin(), ids.end(), *definition->id) == ids.end()) ids.push_back(*definition->id);
    // Writes the field's own value back, also when the definition was already listed.
    record.setField(name, record.getField(name));
  }
  record.metadataDefinitionIds = std::move(ids);
}

void mergeJoker(IDatabaseObject& record, const MetadataDefinitionsStore& store) {
  auto joker = store.findByName(kJoker);
  // Without a template the record stays untouched, including its name and active flag.
  if (!joker) return;
  for (const auto& key : definitionKeys()) {
    auto definition = store.findByName(key);
    // A field is copied only if the store has a definition of that name and the template lists its
    // id; other fields keep the record's values.
    if (!definition || !definition->id || !holds(joker->metadataDefinitionIds, *definition->id)) continue;
    try {
      record.setField(key, joker->getField(key));
    } catch (const std::exception&) {
      // A value the field cannot hold: the new definition keeps its own.
    }
  }
  // These three assignments must follow the loop, which may have copied the template's name "*"
  // and its active flag. The user groups are taken over whether or not the template lists them as
  // a field.
  record.userGroupIds = joker->userGroupIds.value_or(std::vector<std::int64_t>{});
  record.name = "";
  record.active = true;
}

// Keeps the definition named "active" from listing its own id. If that id is 2, a list of 4, 2 and
// 6 becomes 4 and 6; records with other names are not changed.
void applyActiveRule(IDatabaseObject& record, const MetadataDefinitionsStore& store, const engine::log::Logger& log) {
  if (record.name != kActive) return;
  auto active = store.findByName(kActive);
  if (!active) {
    ZQTracerMixin::warning(log, std::string(kActive) + " is absent");
    return;
  }
  if (!active->id || !isRecordId(Value(*active->id)) || !record.metadataDefinitionIds) return;
  // A reference, so that the erase changes the record's own list.
  auto& ids = *record.metadataDefinitionIds;
  if (auto it = std::find(ids.begin(), ids.end(), *active->id); it != ids.end()) ids.erase(it);
}

const std::vector<std::string>& fileLinkInputTypes() {
  static const std::vector<std::string> types{"FileLink", "DnaLink", "PdflibBlocksTemplateLink"};
  return types;
}

std::vector<std::int64_t> linkDefaults(const MetadataDefinitionsStore& store, const std::string& inputType) {
  std::vector<std::int64_t> out;
  for (const auto& d : store.findAllByInputType(inputType)) {
    if (!d->active || !d->settings) continue;
    const Value value = d->settings->data()->get("defaultValue");
    // A default that is not an integer becomes 0 and fails the test below. Defaults of 5, a text,
    // 5 and 8 give 5 and 8, in the order first met.
    const std::int64_t id = value.isInt() ? value.asInt() : 0;
    if (id >= 1 && std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
  }
  return out;
}

std::string exportDocument(const std::vector<std::shared_ptr<IDatabaseObject>>& definitions, const ExportNames& names) {
  std::vector<Value> maps;
  for (const auto& definition : definitions) {
    auto map = definition->toMap();
    map->set("@class", Value("TavrixMetadataDefinition"));
    for (const char* key : {"id", "version", "customerId", "createdBy", "updatedBy", "copyOfId"}) map->remove(key);
    // A missing or null list is written as an empty one, so the exported definition has all three
    // keys.
    for (const char* key : {"metadata", "metadataDefinitionIds", "userGroupIds"}) {
      if (!map->contains(key) || map->get(key).isNull()) map->set(key, Value::list({}));
    }
    if (auto rows = map->get("metadata"); rows.isList()) {
      for (const auto& row : *rows.asList()) {
        if (!row.isMap()) continue;
        // The metadata rows lose their own id and the id of their owner, as the definition lost
        // its id above.
        for (const char* key : {"id", "belongsToId"}) row.asMap()->remove(key);
      }
    }
    map->set("metadataDefinitionIds", namesOf(map->get("metadataDefinitionIds"), names.definitions));
    map->set("userGroupIds", namesOf(map->get("userGroupIds"), names.userGroups));
    // A missing or non-text input type becomes an empty string, which matches no link type, so its
    // defaults are exported unchanged.
    const std::string inputType = map->get("inputType").isString() ? map->get("inputType").asString() : "";
    const auto& types = fileLinkInputTypes();
    const bool fileLink = std::find(types.begin(), types.end(), inputType) != types.end();
    if (fileLink || inputType == kFolderLinkInputType) {
      // File ids and folder ids are looked up in separate tables, so the input type must decide
      // which one applies: the same number may stand for a file in one and a folder in the other.
      const auto& paths = fileLink ? names.filePaths : names.folderPaths;
      replaceByPath(map->get("settings"), "defaultValue", paths);
      replaceByPath(map->get("inputValidation"), "default", paths);
    }
    maps.emplace_back(map);
  }
  return jsonEncode(Value::list(std::move(maps)), 2);
}

}  // namespace tavrix::ZQMetadataDefinitionsRules
