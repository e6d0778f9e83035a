/*
 * Builds the descriptions that open slide-outs, applications and viewers, prepares the records
 * handed to them, and sends them off. A caller usually copies a record with transform, puts its
 * text into describe or describeViewer as payload, and passes the result to launch. The services
 * are held by reference, so they must outlive this object. Records from the stores are read or
 * copied, while mergeJokerFields writes into the record its caller passes.
 */
#include "applications/zq_file_system_app/zq_file_system_launches.h"

#include <algorithm>

#include "core/formatters/date_time_extension.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/types/i_uuid_factory.h"
#include "engine/log/logger.h"
#include "protocol/records/serializable_model_helper.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/scaffold/applications/zq_application_launcher_service.h"

namespace tavrix {

// Copies by writing the record to JSON and building a new one from its class name, so the copy has
// the same class as the original. The result is null if what comes back isn't a database object.
std::shared_ptr<IDatabaseObject> copyOfRecord(const IDatabaseObject& record) {
  auto copy = SerializableModelHelper::fromJson(record.modelDesc().className, Value(record.toJson()));
  return std::dynamic_pointer_cast<IDatabaseObject>(copy);
}

FileSystemLaunches::FileSystemLaunches(const ZQFileSystemAppServices& services, std::string applicationId)
    : services_(services), applicationId_(std::move(applicationId)) {}

std::string FileSystemLaunches::newUuid() const { return services_.uuids ? services_.uuids->newUuid() : std::string(); }

// A slide-out gets this application as parent and is modal; anything else has no parent and stands
// on its own. The component id is new at each call, so describing the same record twice gives two
// separate components.
ZQApplicationInfoPtr FileSystemLaunches::describe(std::string tag, std::string payload, bool asSlideout,
                                                  bool fullWidth, bool requestEditNext, std::string pushValue) const {
  return ZQApplicationInfo::make({.parentId = asSlideout ? std::optional<std::string>(applicationId_) : std::nullopt,
                                  .componentId = newUuid(),
                                  .componentTag = std::move(tag),
                                  .payload = std::move(payload),
                                  .pushValue = std::move(pushValue),
                                  .modal = asSlideout,
                                  .fullWidth = fullWidth,
                                  .requestEditNext = requestEditNext});
}

ZQApplicationInfoPtr FileSystemLaunches::describeViewer(std::string tag, std::string payload,
                                                        std::string pushValue) const {
  // A viewer changes nothing: a click beside it closes it.
  return ZQApplicationInfo::make({.parentId = applicationId_,
                                  .componentId = newUuid(),
                                  .componentTag = std::move(tag),
                                  .payload = std::move(payload),
                                  .pushValue = std::move(pushValue),
                                  .modal = false});
}

// A launcher given in the services takes over completely. Otherwise the launch goes out under the
// parent's id for a slide-out or viewer, and under the component's own id when there is no parent.
void FileSystemLaunches::launch(const ZQApplicationInfoPtr& info) const {
  if (services_.launch) {
    services_.launch(info);
    return;
  }
  const std::string launchId = info->parentId ? *info->parentId : info->componentId;
  ZQApplicationLauncherService::launch(launchId, info, services_.bus);
}

std::shared_ptr<IDatabaseObject> FileSystemLaunches::transform(const IDatabaseObject& record) const {
  // A copy: the record of the store's cache stays as the service sent it.
  auto copy = copyOfRecord(record);
  // A record without a definition list starts from an empty one. With ids 5 and 9 present and the
  // three definitions having ids 5, 7 and 8, the result is 5, 9, 7, 8: the existing order stays
  // and new ids go to the end.
  auto ids = copy->metadataDefinitionIds.value_or(std::vector<std::int64_t>{});
  for (const char* name : {"active", "name", "sortKey"}) {
    auto definition = services_.definitions ? services_.definitions->findByName(name) : nullptr;
    // A missing definition is logged and skipped, so the record can still be opened without it.
    if (!definition) {
      engine::log::Logger::get("ZQFileSystemApp").warning(std::string(name) + " is absent");
      continue;
    }
    if (definition->id && *definition->id > 0 && std::find(ids.begin(), ids.end(), *definition->id) == ids.end()) {
      ids.push_back(*definition->id);
    }
  }
  copy->metadataDefinitionIds = ids;
  return copy;
}

// Nothing changes when no joker is found. Otherwise the joker's values overwrite those already in
// the record, so this belongs before any input of the user.
void FileSystemLaunches::mergeJokerFields(IDatabaseObject& record, bool onFolders) const {
  std::shared_ptr<IDatabaseObject> joker;
  if (onFolders) {
    joker = services_.folders->findJokerFolder(record.parentId.value_or(0));
  } else {
    joker = services_.files->findJokerFile(*services_.folders, record.parentId);
  }
  if (!joker) return;
  const auto jokerIds = joker->metadataDefinitionIds.value_or(std::vector<std::int64_t>{});
  for (const auto& field : joker->keys()) {
    auto definition = services_.definitions ? services_.definitions->findByName(field) : nullptr;
    // A field is copied only if its definition is known and listed by the joker itself; other keys
    // of the joker stay behind.
    if (definition && definition->id &&
        std::find(jokerIds.begin(), jokerIds.end(), *definition->id) != jokerIds.end()) {
      record.setField(field, joker->getField(field));
    }
  }
  // These assignments must follow the loop, which may have copied the joker's own name and active
  // state: the new record starts nameless and active.
  record.userGroupIds = joker->userGroupIds;
  record.metadataDefinitionIds = joker->metadataDefinitionIds;
  record.name = "";
  record.active = true;
}

// Without a user or a customer name the first part is empty, so the name begins with the
// underscore.
std::string FileSystemLaunches::exportFileName(const std::string& kind) const {
  std::string customer;
  if (services_.user) customer = services_.user->customerName().value_or("");
  std::string time =
      services_.timestamp ? services_.timestamp() : DateTimeExtension::toPathSuitableString(DateTime::now());
  return customer + "_" + kind + "_" + time + ".json";
}

}  // namespace tavrix
