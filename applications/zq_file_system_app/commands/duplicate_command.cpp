// Duplicate: the editor of a copy of the first selected record, without
// name, id and version; checked, not locked.

#include "applications/zq_file_system_app/commands/file_system_commands.h"
#include "applications/zq_file_system_app/zq_file_system_launches.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "engine/async/lifetime_guard.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"

namespace tavrix {

using engine::async::Future;

// Opens the record editor on an unsaved copy of a cached record. The request asks for no lock, so
// the act ignores its lock argument and reads the id from the selection, which must hold at least
// one.
Future<void> FileSystemDuplicateCommand::run(FileSystemCommandContext c) const {
  auto request = c.request(ZQLockMode::none);
  request.act = [c](ZQRecordLock&) {
    const std::int64_t id = c.selection.ids().front();
    std::shared_ptr<IDatabaseObject> source;
    if (c.selection.onFolders()) {
      source = c.services.folders->findById(id);
    } else {
      source = c.services.files->findById(id);
    }
    // A record that is not cached ends the command quietly, with no editor opened.
    if (!source) return Future<void>::value();
    auto copy = copyOfRecord(*source);
    copy->name = "";
    // Id and version are zeroed so that the copy does not pass for the stored record.
    copy->id = 0;
    copy->version = 0;
    // The link to the original is read from source, since the copy's own id has just been cleared.
    copy->copyOfId = source->id;
    const auto& tags = c.launches.tags();
    const auto& option = c.selection.onFolders() ? tags.folderRecordEditorSlideoutTag : tags.fileRecordEditorSlideoutTag;
    c.launches.launch(c.launches.describe(c.selection.folderDependent(option), c.launches.transform(*copy)->toString()));
    return Future<void>::value();
  };
  return c.runner.run(std::move(request), c.texts);
}

}  // namespace tavrix
