// DNA history export: the history export dialog for the selected files.

#include "applications/zq_file_system_app/commands/file_system_commands.h"
#include "engine/async/lifetime_guard.h"
#include "engine/log/logger.h"

namespace tavrix {

engine::async::Future<void> FileSystemDnaHistoryExportCommand::run(FileSystemCommandContext c) const {
  if (!c.services.dialogs) co_return;
  auto showing = c.services.dialogs->dnaHistoryExport(c.selection.files);
  const std::string answer = co_await c.guard.bind(showing);
  c.log.finest("DNAHISTORYEXPORT DIALOG RETURNED " + answer);
}

}  // namespace tavrix
