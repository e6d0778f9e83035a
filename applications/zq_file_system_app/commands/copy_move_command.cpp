// Copy to and Move to: the copy-to slide-out over the locked selection; it
// keeps the locks until it closes.

#include "applications/zq_file_system_app/commands/file_system_commands.h"
#include "applications/zq_file_system_app/zq_file_system_launches.h"
#include "engine/async/lifetime_guard.h"

namespace tavrix {

using engine::async::Future;

namespace {
// Sends the locked ids and a mode word to one copy-to slide-out, which serves both commands. The
// payload is put together as text: ids 4 and 7 become "[4,7]", and no ids become "[]".
std::string idsJson(const FileSystemIds& ids) {
  std::string out = "[";
  for (std::size_t i = 0; i < ids.size(); ++i) out += (i ? "," : "") + std::to_string(ids[i]);
  return out + "]";
}
}  // namespace

Future<void> FileSystemCopyMoveCommand::run(FileSystemCommandContext c) const {
  // Every entry other than moveTo counts as a copy.
  const std::string mode = c.entry == FileSystemCommand::moveTo ? "move" : "copy";
  const auto& tags = c.launches.tags();
  const std::string tag =
      c.selection.folderDependent(c.selection.onFolders() ? tags.folderCopyToSlideoutTag : tags.fileCopyToSlideoutTag);
  auto request = c.request(ZQLockMode::all);
  request.act = [c, mode, tag](ZQRecordLock& lock) {
    // For ids 4 and 7 on a move the payload reads {"recordIds":[4,7],"mode":"move"}; mode is one
    // of two fixed words, so it needs no escaping.
    c.launchWith(lock, c.launches.describe(tag, "{\"recordIds\":" + idsJson(lock.ids()) + ",\"mode\":\"" + mode + "\"}"));
    return Future<void>::value();
  };
  return c.runner.run(std::move(request), c.texts);
}

}  // namespace tavrix
