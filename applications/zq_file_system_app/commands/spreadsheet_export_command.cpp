// Export spreadsheet: the files spreadsheet export dialog for the current
// folder, with the selected (else the listed) files; a fixed region keeps
// the unfiltered list to the region's shops.

#include "applications/zq_file_system_app/commands/file_system_commands.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "engine/async/lifetime_guard.h"
#include "engine/log/logger.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"

namespace tavrix {

engine::async::Future<void> FileSystemSpreadsheetExportCommand::run(FileSystemCommandContext c) const {
  const auto& s = c.selection;
  auto folder = s.currentFolderId ? c.services.folders->findById(*s.currentFolderId) : nullptr;
  if (!folder || !c.services.dialogs) co_return;
  FileSystemSpreadsheetExport request{.folder = folder,
                                      .filteredRecordIds = s.files.empty() ? s.filteredFiles : s.files,
                                      .unfilteredRecordIds = s.unfilteredFiles,
                                      .fields = s.fields};
  if (s.dnaFolder && s.fixedRegio && s.regionFilter) {
    std::vector<std::shared_ptr<TavrixFile>> found;
    for (auto id : s.unfilteredFiles) {
      if (auto f = c.services.files->findById(id)) found.push_back(f);
    }
    request.unfilteredRecordIds.clear();
    for (const auto& r : s.regionFilter(found)) request.unfilteredRecordIds.push_back(r->id.value_or(0));
  }
  auto showing = c.services.dialogs->spreadsheetExportFiles(request);
  const std::string answer = co_await c.guard.bind(showing);
  c.log.finest("SPREADSHEETEXPORTFILES DIALOG RETURNED " + answer);
}

}  // namespace tavrix
