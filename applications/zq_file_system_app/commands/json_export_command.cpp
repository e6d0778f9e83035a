// JSON export: the folders beside the selected one, or the selected (else
// all) files of the current folder, as a JSON document in the downloads.

#include <algorithm>

#include "applications/zq_file_system_app/commands/file_system_commands.h"
#include "appkit/dialogs/exports/zq_json_export.h"
#include "applications/zq_file_system_app/zq_file_system_launches.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/outcome.h"
#include "engine/log/logger.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"

namespace tavrix {

using engine::async::Future;
using engine::async::outcomeOf;

// s refers into c, which lives in the coroutine frame, so it remains usable after each co_await.
Future<void> FileSystemJsonExportCommand::run(FileSystemCommandContext c) const {
  const auto& s = c.selection;
  const bool folders = s.onFolders();
  std::vector<std::shared_ptr<IDatabaseObject>> records;
  if (folders) {
    // The id found here is used as the parent to search under. With folder 12 selected first, the
    // folders whose parent is 12 are exported; with none selected, those under parentFolderId.
    const auto parent = s.folders.empty() ? s.parentFolderId : std::optional<std::int64_t>(s.folders.front());
    // No parent is asked for as a null Value, whereas the file branch below turns a missing folder
    // into 0.
    for (auto& f : c.services.folders->findByParentId(parent ? Value(*parent) : Value())) records.push_back(f);
  } else {
    for (auto& f : c.services.files->findByParentId(Value(s.currentFolderId.value_or(0)))) {
      // An empty selection lets every file through. The loop runs over the current folder's files,
      // so the export keeps the store's order and leaves out a selected id that lies in another
      // folder.
      if (s.files.empty() || std::find(s.files.begin(), s.files.end(), f->id.value_or(0)) != s.files.end()) {
        records.push_back(f);
      }
    }
  }
  // The class name comes from the same flag that chose the records, so the two must stay in step.
  auto building = buildJsonExport(records, folders ? "TavrixFolder" : "TavrixFile",
                                  {.client = c.services.client,
                                   .customerId = c.customerId(),
                                   .customers = c.services.customers,
                                   .userGroups = c.services.userGroups,
                                   .definitions = c.services.definitions});
  const auto document = co_await outcomeOf(c.guard, building);
  if (document.failed()) {
    // A failing service call ends the export without a file.
    c.log.warning("JSON export failed");
    co_return;
  }
  // The hook for saving may be unset; the finished document is then dropped without a message.
  if (!c.services.saveText) co_return;
  auto saving = c.services.saveText(document.value(), c.launches.exportFileName(folders ? "folders" : "files"));
  co_await c.guard.bind(saving);
}

}  // namespace tavrix
