// Upload: the upload dialog into the selected folder.

#include "applications/zq_file_system_app/commands/file_system_commands.h"
#include "engine/async/lifetime_guard.h"
#include "engine/log/logger.h"

namespace tavrix {

// Does nothing without a dialog service or a selected folder. With several folders selected, only
// the first is handed to the dialog; its answer is logged and not returned.
engine::async::Future<void> FileSystemUploadCommand::run(FileSystemCommandContext c) const {
  if (!c.services.dialogs || c.selection.folders.empty()) co_return;
  auto showing = c.services.dialogs->upload(c.selection.folders.front());
  const bool result = co_await c.guard.bind(showing);
  c.log.finest(std::string("DIALOG RETURNED ") + (result ? "true" : "false"));
}

}  // namespace tavrix
