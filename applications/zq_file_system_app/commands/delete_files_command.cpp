// Delete files (or shops): asks by the count; one file goes at once, more go
// one by one in the deleting-files dialog, after which the locks go back.

#include "applications/zq_file_system_app/commands/file_system_commands.h"
#include "applications/zq_file_system_app/zq_file_system_texts.h"
#include "engine/async/lifetime_guard.h"
#include "engine/log/logger.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_file.h"

namespace tavrix {

using engine::async::Future;

Future<void> FileSystemDeleteFilesCommand::run(FileSystemCommandContext c) const {
  auto request = c.request(ZQLockMode::all);
  request.act = [c](ZQRecordLock& lock) -> Future<void> {
    const FileSystemIds ids = lock.ids();
    const ZQFileSystemTexts texts(c.texts);
    const auto n = static_cast<long long>(ids.size());
    const std::string text = c.selection.dnaFolder ? texts.deleteShopsCounted(n) : texts.deleteFilesCounted(n);
    auto asking = c.runner.confirm({.title = std::string(texts.delete_()), .text = text, .icon = material::ZQIcons::trash});
    if (!co_await c.guard.bind(asking)) co_return;
    if (ids.size() < 2) {
      auto deleting = c.client()
                          .tavrixFilePersister.deleteById(c.customerId(), ids.front())
                          .then([](const std::shared_ptr<TavrixFile>&) {});
      auto ending = c.runner.endWith(lock, deleting);
      co_await c.guard.bind(ending);
      co_return;
    }
    auto deletingFiles = c.services.dialogs ? c.services.dialogs->deletingFiles(ids, c.selection.dnaFolder)
                                            : Future<std::string>::value("no");
    const std::string result = co_await c.guard.bind(deletingFiles);
    c.log.finest("DELETEFILES DIALOG RETURNED " + result);
    // The records left go back with the ones deleted.
  };
  return c.runner.run(std::move(request), c.texts);
}

}  // namespace tavrix
