// JSON import: the import application for the selected folder.

#include "applications/zq_file_system_app/commands/file_system_commands.h"
#include "applications/zq_file_system_app/zq_file_system_launches.h"
#include "core/json/json_object_v2.h"

namespace tavrix {

// Not a coroutine: both ways out return a future that is already complete.
engine::async::Future<void> FileSystemJsonImportCommand::run(FileSystemCommandContext c) const {
  if (c.selection.folders.empty()) return engine::async::Future<void>::value();
  auto payload = JsonObjectV2::create();
  // Only the first selected folder counts: a selection of 12 and 15 gives a payload with context
  // 12.
  payload->set("context", Value(c.selection.folders.front()));
  c.launches.launch(c.launches.describe(c.launches.tags().jsonImportAppTag, payload->toString(), false));
  return engine::async::Future<void>::value();
}

}  // namespace tavrix
