// Delete folder: asks by the folder's name and deletes it when the service
// knows no child of it; "no", a child or a failure gives the lock back.

#include <stdexcept>

#include "applications/zq_file_system_app/commands/file_system_commands.h"
#include "applications/zq_file_system_app/zq_file_system_texts.h"
#include "core/models/record_stores/folders_store.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/lifetime_guard.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_folder.h"

namespace tavrix {

using engine::async::Future;

Future<void> FileSystemDeleteFolderCommand::run(FileSystemCommandContext c) const {
  auto request = c.request(ZQLockMode::all);
  request.act = [c](ZQRecordLock& lock) -> Future<void> {
    auto folder = c.services.folders->findById(lock.ids().front());
    if (!folder || !folder->id) throw std::runtime_error("the folder is not cached");
    auto naming = folderDisplayName(c, folder);
    const std::string name = co_await c.guard.bind(naming);
    auto asking = c.runner.confirm({.title = std::string(ZQFileSystemTexts(c.texts).delete_()),
                                    .text = c.texts.deleteFolderNamed(name),
                                    .icon = material::ZQIcons::trash});
    if (!co_await c.guard.bind(asking)) co_return;
    // The service is asked, not the cache: uncached files and sub-folders count too.
    auto askingFiles = c.client().tavrixFilePersister.findIdsByParentId(folder->customerId, *folder->id);
    const auto fileIds = co_await c.guard.bind(askingFiles);
    auto askingFolders = c.client().tavrixFolderPersister.findIdsByParentId(folder->customerId, *folder->id);
    const auto folderIds = co_await c.guard.bind(askingFolders);
    if (!fileIds.empty() || !folderIds.empty()) {
      c.runner.sayError(std::string(c.texts.folderIsNotEmpty()));
      co_return;
    }
    auto deleting = c.client()
                        .tavrixFolderPersister.deleteById(folder->customerId, *folder->id)
                        .then([](const std::shared_ptr<TavrixFolder>&) {});
    auto ending = c.runner.endWith(lock, deleting);
    co_await c.guard.bind(ending);
  };
  return c.runner.run(std::move(request), c.texts);
}

}  // namespace tavrix
