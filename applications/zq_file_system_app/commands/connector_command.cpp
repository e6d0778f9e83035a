// Metadata, Users and User-groups: the connector slide-out of one record or
// the batch connector of several; it keeps the locks until it closes.

#include "applications/zq_file_system_app/commands/file_system_commands.h"
#include "applications/zq_file_system_app/zq_file_system_launches.h"
#include "core/json/json_object_v2.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "engine/async/lifetime_guard.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"

namespace tavrix {

using engine::async::Future;

// Opens a connector slide-out for the records selected, after choosing a tag for one record and a
// tag for several from the command entry. Fewer than two ids lock the first record and describe it
// by class, name and id; more lock all of them and send just the class and the ids. In both cases
// the work sits in request.act, which the runner is given together with the request, and
// launchWith receives the lock along with the launch.
Future<void> FileSystemConnectorCommand::run(FileSystemCommandContext c) const {
  const auto& tags = c.launches.tags();
  std::string singleTag = tags.metadataConnectorSlideoutTag;
  std::string batchTag = tags.batchMetadataConnectorSlideoutTag;
  // Metadata is the default: an entry that is neither users nor userGroups keeps the two tags set
  // above.
  if (c.entry == FileSystemCommand::users) {
    singleTag = tags.userConnectorSlideoutTag;
    batchTag = tags.batchUserConnectorSlideoutTag;
  } else if (c.entry == FileSystemCommand::userGroups) {
    singleTag = tags.userGroupConnectorSlideoutTag;
    batchTag = tags.batchUserGroupConnectorSlideoutTag;
  }
  const std::string klass = c.selection.className();
  if (c.selection.ids().size() < 2) {
    auto request = c.request(ZQLockMode::first);
    // The captures are copies because the request is moved into the runner and its act must not
    // depend on this call's locals.
    request.act = [c, klass, singleTag](ZQRecordLock& lock) {
      const std::int64_t id = lock.ids().front();
      std::shared_ptr<IDatabaseObject> record;
      if (c.selection.onFolders()) {
        record = c.services.folders->findById(id);
      } else {
        record = c.services.files->findById(id);
      }
      // Nothing opens for a record that is not cached: its lock goes back.
      if (!record) return Future<void>::value();
      auto payload = JsonObjectV2::create();
      payload->set("@class", Value(klass));
      payload->set("label", Value(record->name));
      payload->set("@rid", Value(id));
      c.launchWith(lock, c.launches.describe(singleTag, payload->toString()));
      return Future<void>::value();
    };
    return c.runner.run(std::move(request), c.texts);
  }
  auto request = c.request(ZQLockMode::all);
  request.act = [c, klass, batchTag](ZQRecordLock& lock) {
    auto payload = JsonObjectV2::create();
    payload->set("@class", Value(klass));
    // The ids are read from the lock, not from the selection, so the slide-out gets the records
    // the lock holds.
    payload->set("ids", Value::intList(lock.ids()));
    c.launchWith(lock, c.launches.describe(batchTag, payload->toString()));
    return Future<void>::value();
  };
  return c.runner.run(std::move(request), c.texts);
}

}  // namespace tavrix
