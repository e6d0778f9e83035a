// Delete file (or shop): asks by the file's name, deletes it; "no" or a
// failure gives the lock back, a deletion leaves nothing to give back.

#include <stdexcept>

#include "applications/zq_file_system_app/commands/file_system_commands.h"
#include "applications/zq_file_system_app/zq_file_system_texts.h"
#include "core/models/record_stores/files_store.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/lifetime_guard.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_file.h"

namespace tavrix {

using engine::async::Future;

Future<void> FileSystemDeleteFileCommand::run(FileSystemCommandContext c) const {
  auto request = c.request(ZQLockMode::all);
  request.act = [c](ZQRecordLock& lock) -> Future<void> {
    auto file = c.services.files->findById(lock.ids().front());
    if (!file) throw std::runtime_error("the file is not cached");
    const std::string text = c.selection.dnaFolder ? c.texts.deleteShopNamed(file->name) : c.texts.deleteFileNamed(file->name);
    auto asking = c.runner.confirm(
        {.title = std::string(ZQFileSystemTexts(c.texts).delete_()), .text = text, .icon = material::ZQIcons::trash});
    if (!co_await c.guard.bind(asking)) co_return;
    auto deleting = c.client().tavrixFilePersister.delete_(file).then([](bool) {});
    auto ending = c.runner.endWith(lock, deleting);
    co_await c.guard.bind(ending);
  };
  return c.runner.run(std::move(request), c.texts);
}

}  // namespace tavrix
