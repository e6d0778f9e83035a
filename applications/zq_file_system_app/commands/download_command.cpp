// Download: one file as it is; several files or a folder as an archive that
// the service builds, with its talkback in the status line.

#include "applications/zq_file_system_app/commands/file_system_commands.h"
#include "applications/zq_file_system_app/zq_file_system_launches.h"
#include "applications/zq_file_system_app/zq_file_system_talkbacks.h"
#include "applications/zq_file_system_app/zq_file_system_texts.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/outcome.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_storage_description_result.h"
#include "ui/kit/common/default_locale.h"

namespace tavrix {

using engine::async::Future;
using engine::async::outcomeOf;

namespace {

// Fetches a storage description from the temp-file service and passes it to the saveDownload
// callback. The run method picks downloadFolder or downloadFiles by the kind of selection, and
// both end in saveDownload, which reports a null description as nothing to download. Where an
// archive is built, the talkback address is started before the service call that carries it and
// stopped before saving begins. No record is locked on any of these paths.
Future<void> saveDownload(FileSystemCommandContext c, std::shared_ptr<TavrixStorageDescriptionResult> description) {
  if (!description) {
    c.runner.sayError(std::string(ZQFileSystemTexts(c.texts).nothingToDownload()));
    co_return;
  }
  // The callback is optional; without one the download ends here silently.
  if (!c.services.saveDownload) co_return;
  auto saving = c.services.saveDownload(c.launches.applicationId(), c.texts, description);
  co_await c.guard.bind(saving);
}

Future<void> downloadFiles(FileSystemCommandContext c) {
  // The reference stays valid across the awaits below because c is a by-value parameter and lives
  // in the coroutine's frame.
  const auto& files = c.selection.files;
  if (c.selection.onFolders() || !c.runner.checkNotEmpty(files, c.texts)) co_return;
  const std::int64_t user = c.runner.actingUserId().value_or(0);
  // A single file needs neither the question nor a talkback, so this branch finishes before an
  // address is started.
  if (files.size() == 1) {
    auto creating = c.client().tavrixTempFile.createFromFileId(c.customerId(), user, files.front());
    auto description = co_await outcomeOf(c.guard, creating);
    if (description.failed()) {
      c.runner.reportError(description.failure());
      co_return;
    }
    auto saving = saveDownload(c, std::move(description).value());
    co_await c.guard.bind(saving);
    co_return;
  }
  const std::string address = c.talkbacks.start();
  c.talkbacks.listen(FileSystemTalkbacks::kZip);
  const ZQFileSystemTexts texts(c.texts);
  auto asking = c.runner.confirm({.title = std::string(texts.parcelo()),
                                  .text = std::string(texts.downloadFilesWithParcelo()),
                                  .icon = material::ZQIcons::restart,
                                  .tone = ZQQuestionTone::danger});
  // Answering no does not cancel the download; the answer is only passed on as a flag of the
  // request.
  const bool parcelo = co_await c.guard.bind(asking);
  auto creating = c.client().tavrixTempFile.createFromFileIds(c.customerId(), user,
                                                              c.selection.currentFolderId.value_or(0), files, parcelo,
                                                              true, DefaultLocale::current(), address);
  auto description = co_await outcomeOf(c.guard, creating);
  if (description.failed()) c.runner.reportError(description.failure());
  // The stop stands before the return for a failure, so the talkback ends on both outcomes.
  c.talkbacks.stop(FileSystemTalkbacks::kZip);
  if (description.failed()) co_return;
  auto saving = saveDownload(c, std::move(description).value());
  co_await c.guard.bind(saving);
}

Future<void> downloadFolder(FileSystemCommandContext c) {
  if (!c.selection.onFolders() || !c.runner.checkNotEmpty(c.selection.folders, c.texts)) co_return;
  const std::int64_t user = c.runner.actingUserId().value_or(0);
  // Only the first selected folder is downloaded.
  const std::int64_t folderId = c.selection.folders.front();
  const std::string address = c.talkbacks.start();
  std::shared_ptr<TavrixStorageDescriptionResult> description;
  bool failed = false;
  // The look-up, the question and the archive request share one try block, so a failure in any of
  // them still reaches the stop below.
  try {
    auto asking = c.client().tavrixFolderPersister.findIdsByParentId(c.customerId(), folderId);
    const auto subFolders = co_await c.guard.bind(asking);
    bool recursive = true;
    // With no sub-folder or just one, nothing is asked and recursive stays true; from two on the
    // user decides, and a no continues with recursive set to false.
    if (subFolders.size() >= 2) {
      auto question = c.runner.confirm({.title = std::string(c.texts.recursive()),
                                        .text = std::string(ZQFileSystemTexts(c.texts).downloadFolderRecursive()),
                                        .icon = material::ZQIcons::restart,
                                        .tone = ZQQuestionTone::danger});
      recursive = co_await c.guard.bind(question);
    }
    c.talkbacks.listen(FileSystemTalkbacks::kZip);
    auto creating = c.client().tavrixTempFile.createFromFolderId(c.customerId(), user, folderId, recursive, true,
                                                                 !recursive, DefaultLocale::current(), address);
    description = co_await c.guard.bind(creating);
  } catch (const engine::async::DisposedError&) {
    // Disposal is no failed download: it is passed on without a report, and the rest of this
    // function is skipped.
    throw;
  } catch (...) {
    // A failed look-up of the sub-folders ends the request as a failed one: the address is cleared.
    failed = true;
    c.runner.reportError(std::current_exception());
  }
  c.talkbacks.stop(FileSystemTalkbacks::kZip);
  // The description is still null after a failure, so going on would add the nothing-to-download
  // message to the error already reported.
  if (failed) co_return;
  auto saving = saveDownload(c, description);
  co_await c.guard.bind(saving);
}

}  // namespace

Future<void> FileSystemDownloadCommand::run(FileSystemCommandContext c) const {
  return c.selection.onFolders() ? downloadFolder(c) : downloadFiles(c);
}

}  // namespace tavrix
