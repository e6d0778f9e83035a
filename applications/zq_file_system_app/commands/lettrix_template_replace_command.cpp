// Replace template: the Lettrix definition replace slide-out over the locked
// selection; it keeps the locks until it closes.

#include "applications/zq_file_system_app/commands/file_system_commands.h"
#include "applications/zq_file_system_app/zq_file_system_launches.h"
#include "core/json/json_object_v2.h"
#include "engine/async/lifetime_guard.h"

namespace tavrix {

using engine::async::Future;

Future<void> FileSystemLettrixTemplateReplaceCommand::run(FileSystemCommandContext c) const {
  auto request = c.request(ZQLockMode::all);
  request.act = [c](ZQRecordLock& lock) {
    auto payload = JsonObjectV2::create();
    payload->set("@class", Value(lock.className()));
    payload->set("ids", Value::intList(lock.ids()));
    c.launchWith(lock, c.launches.describe(c.launches.tags().lettrixDefinitionReplaceSlideoutTag, payload->toString()));
    return Future<void>::value();
  };
  return c.runner.run(std::move(request), c.texts);
}

}  // namespace tavrix
