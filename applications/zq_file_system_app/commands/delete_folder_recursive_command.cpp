// Delete folder recursive: the service's report of what would go, the
// question with those counts, then the deletion with its talkback in the
// status line; "no" or a failure gives the lock back.

#include <stdexcept>

#include "applications/zq_file_system_app/commands/file_system_commands.h"
#include "applications/zq_file_system_app/zq_file_system_talkbacks.h"
#include "applications/zq_file_system_app/zq_file_system_texts.h"
#include "core/extensions/number_extension.h"
#include "core/models/record_stores/folders_store.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/outcome.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_delete_recursive_result.h"
#include "protocol/records/tavrix_folder.h"
#include "ui/kit/common/default_locale.h"

namespace tavrix {

using engine::async::Future;
using engine::async::outcomeOf;

// Calls deleteRecursiveById twice with the same folder and locale: first with true and no address,
// to get the counts for the question, then with false and a talkback address, to delete. Each
// result is awaited through outcomeOf, so the busy state or the talkback is ended before a failure
// is looked at. A failure in either call hands the lock to giveBack, and the lock is dismissed
// only after the second call succeeds.
Future<void> FileSystemDeleteFolderRecursiveCommand::run(FileSystemCommandContext c) const {
  auto request = c.request(ZQLockMode::all);
  request.act = [c](ZQRecordLock& lock) -> Future<void> {
    auto folder = c.services.folders->findById(lock.ids().front());
    // The id is optional and is dereferenced in both service calls below, so a folder without one
    // stops here, as an uncached one does.
    if (!folder || !folder->id) throw std::runtime_error("the folder is not cached");
    c.runner.busy(true);
    // The service writes its report and progress in the formatting locale ("nl_NL").
    const std::string locale = DefaultLocale::current();
    auto reporting =
        c.client().tavrixFolderPersister.deleteRecursiveById(folder->customerId, *folder->id, true, "", locale);
    const auto reported = co_await outcomeOf(c.guard, reporting);
    // This comes before the check for failure, so the busy state ends on both outcomes.
    c.runner.busy(false);
    if (reported.failed()) {
      auto givingBack = c.runner.giveBack(lock, reported.failure());
      co_await c.guard.bind(givingBack);
      co_return;
    }
    const auto& report = reported.value();
    auto naming = folderDisplayName(c, folder);
    const std::string name = co_await c.guard.bind(naming);
    // The report may be null even when the call succeeded; the counts then show as 0.
    const std::string counts = "(" + c.texts.folderCount(report ? report->folders : 0) + ", " +
                               c.texts.fileCount(report ? report->files : 0) + ", " +
                               IntExtension::formatBytes(report ? report->bytes : 0) + ")";
    auto asking = c.runner.confirm({.title = std::string(ZQFileSystemTexts(c.texts).delete_()),
                                    .text = c.texts.deleteFolderNamedRecursive(name) + "\n" + counts,
                                    .icon = material::ZQIcons::trash});
    if (!co_await c.guard.bind(asking)) co_return;
    // The address has to exist before the deletion starts, because it is passed along with that
    // call.
    const std::string address = c.talkbacks.start();
    c.talkbacks.listen(FileSystemTalkbacks::kDeleteFolder);
    auto deleting =
        c.client().tavrixFolderPersister.deleteRecursiveById(folder->customerId, *folder->id, false, address, locale);
    const auto deleted = co_await outcomeOf(c.guard, deleting);
    // Stopping ahead of the check ends the listening for a failed deletion as well as for a
    // finished one.
    c.talkbacks.stop(FileSystemTalkbacks::kDeleteFolder);
    if (deleted.failed()) {
      auto givingBack = c.runner.giveBack(lock, deleted.failure());
      co_await c.guard.bind(givingBack);
      co_return;
    }
    // The locked record is gone, so the lock must not be given back; the earlier returns skip this
    // line.
    lock.dismiss();
  };
  return c.runner.run(std::move(request), c.texts);
}

}  // namespace tavrix
