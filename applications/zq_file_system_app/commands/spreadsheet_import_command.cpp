// Import spreadsheet: the import slide-out for the selected folder; it keeps
// the folder's lock until it closes.

#include "applications/zq_file_system_app/commands/file_system_commands.h"
#include "applications/zq_file_system_app/zq_file_system_launches.h"
#include "core/json/json_object_v2.h"
#include "engine/async/lifetime_guard.h"

namespace tavrix {

using engine::async::Future;

Future<void> FileSystemSpreadsheetImportCommand::run(FileSystemCommandContext c) const {
  auto request = c.request(ZQLockMode::first);
  request.act = [c](ZQRecordLock& lock) {
    auto payload = JsonObjectV2::create();
    payload->set("targetId", Value(lock.ids().front()));
    payload->set("applicationId", Value(c.launches.applicationId()));
    c.launchWith(lock, c.launches.describe(c.launches.tags().spreadsheetImportSlideoutTag, payload->toString()));
    return Future<void>::value();
  };
  return c.runner.run(std::move(request), c.texts);
}

}  // namespace tavrix
