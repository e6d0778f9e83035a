/*
 * Turns a slide-out's creation parameters into the records it shows. payloadRecord chooses between
 * a store lookup and recordOf for JSON, and falls back to an empty record when neither gives one.
 * Of the rest, parentWithContext builds a display copy of the parent folder using contextText, and
 * addSystemFieldDefinitions extends a record's definition ids in place. No state is kept between
 * calls.
 */
#include "appkit/slideouts/zq_slideout_records.h"

#include <algorithm>

#include "core/json/json_object_v2.h"
#include "core/json/json_text.h"
#include "core/json/value_checks.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/values/entity_class.h"
#include "core/values/record_ids.h"
#include "protocol/client/service_protocol.h"
#include "protocol/records/serializable_model_helper.h"
#include "protocol/records/tavrix_user_setting.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_metadata_definition.h"

namespace tavrix::ZQSlideoutRecords {

std::shared_ptr<IDatabaseObject> payloadRecord(const ValueMap* parameters, const RecordStoreBase& store,
                                               std::string_view className, PayloadOptions options) {
  auto empty = IDatabaseObject::forClass(entityClassByName(className));
  if (!parameters) return empty;
  const Value payload = parameters->get("payload");
  if (isRecordId(payload)) {
    auto stored = store.findModelById(toRecordId(payload));
    // A stored model that is no IDatabaseObject casts to null and ends as the empty record, just
    // like an id the store lacks.
    auto record = std::dynamic_pointer_cast<IDatabaseObject>(stored);
    return record ? record : empty;
  }
  Value json;
  if (payload.isString()) {
    if (!isJsonText(payload.asString())) return empty;
    json = jsonDecode(payload.asString());
  } else if (options.acceptMap && payload.isMapLike()) {
    json = payload;
  }
  // json is still unset here for a payload that is neither a string nor an accepted map; that
  // gives the empty record too.
  if (!json.isMapLike()) return empty;
  auto read = recordOf(className, json);
  return read ? read : empty;
}

std::shared_ptr<IDatabaseObject> recordOf(std::string_view className, const Value& json) {
  // The classes the model helper builds, and a user setting; read as the
  // protocol reads a record, so that a record written by one that was read
  // in part reads the same, what did not read kept as it came.
  const ModelDesc& desc =
      className == "TavrixUserSetting" ? TavrixUserSetting::desc() : SerializableModelHelper::descOf(className);
  return std::dynamic_pointer_cast<IDatabaseObject>(ServiceProtocol::deserializeModel(desc, json));
}

std::shared_ptr<IDatabaseObject> copyOf(const IDatabaseObject& record) {
  return std::static_pointer_cast<IDatabaseObject>(copyModel(record));
}

std::string contextText(const TavrixFolder& folder) {
  // A folder named Reports gives ".../Reports" with a parentId that isRecordId accepts and
  // "/Reports" without one.
  return (isRecordId(folder.parentId ? Value(*folder.parentId) : Value()) ? ".../" : "/") + folder.name;
}

std::shared_ptr<TavrixFolder> parentWithContext(const FoldersStore& folders, std::optional<std::int64_t> parentId) {
  std::shared_ptr<TavrixFolder> parent;
  if (parentId) {
    // Copied so that the context field set below does not end up on the store's own folder.
    if (auto stored = folders.findById(*parentId)) parent = stored->copyWith();
  }
  if (!parent) {
    parent = IDatabaseObject::forClass<TavrixFolder>(EntityClass::TavrixFolder);
    parent->name = "";
  }
  parent->setField("context", Value(contextText(*parent)));
  return parent;
}

void addSystemFieldDefinitions(IDatabaseObject& record, const MetadataDefinitionsStore& definitions,
                               std::initializer_list<std::string_view> names) {
  for (auto name : names) {
    auto definition = definitions.findByName(std::string(name));
    if (!definition || !definition->id || *definition->id < 1) continue;
    // Reread for every name, so a name given twice adds its id once: ids {4, 7} with definitions 7
    // and 9 become {4, 7, 9}. The record is written only on an addition, so an unset list
    // otherwise stays unset.
    auto ids = record.metadataDefinitionIds.value_or(std::vector<std::int64_t>{});
    if (std::find(ids.begin(), ids.end(), *definition->id) != ids.end()) continue;
    ids.push_back(*definition->id);
    record.metadataDefinitionIds = std::move(ids);
  }
}

bool readOnlyOfPushValue(const std::string& pushValue) {
  if (!looksLikeJson(pushValue)) return false;
  auto object = JsonObjectV2::fromJsonString(pushValue);
  return object && object->getBoolean("readOnly", false);
}

}  // namespace tavrix::ZQSlideoutRecords
