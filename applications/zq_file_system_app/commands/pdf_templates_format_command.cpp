// Format PDF templates: the service rebuilds the PDFs of the selected blocks
// files, and of the Lettrix files when its generator has consumers; else the
// Lettrix formatter dialog formats them here. Files locked by anyone are
// left out.

#include "applications/zq_file_system_app/commands/file_system_commands.h"
#include "applications/zq_file_system_app/zq_file_system_texts.h"
#include "core/models/config/zq_configuration_model.h"
#include "core/models/record_stores/files_store.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/lifetime_guard.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_entity_locks_are_locked_result.h"
#include "protocol/records/tavrix_file.h"

namespace tavrix {

using engine::async::Future;

namespace {

// Gives back those of ids that nobody holds a lock on, in the order they came in. This is a
// snapshot that takes no lock itself, so a file can be locked by someone right after the answer.
Future<FileSystemIds> unlockedOf(FileSystemCommandContext c, FileSystemIds ids) {
  auto asking = c.client().tavrixEntityLocks.areLocked(c.customerId(), "TavrixFile", ids);
  auto answer = co_await c.guard.bind(asking);
  FileSystemIds free;
  for (auto id : ids) {
    bool locked = false;
    // A null answer names no locks, so every id then counts as free.
    if (answer) {
      // An entry with holder 0 does not count as a lock. For ids 4 and 5, with 4 held by 7 and 5
      // held by 0, only 5 is returned.
      for (const auto& [record, holder] : answer->locked) locked = locked || (record == id && holder != 0);
    }
    if (!locked) free.push_back(id);
  }
  co_return free;
}

}  // namespace

Future<void> FileSystemPdfTemplatesFormatCommand::run(FileSystemCommandContext c) const {
  if (!c.runner.checkNotEmpty(c.selection.ids(), c.texts)) co_return;
  FileSystemIds lettrix, blocks;
  for (auto id : c.selection.files) {
    auto file = c.services.files->findById(id);
    // Ids without a record in the store are passed over, and files of other types end up in
    // neither list.
    if (!file) continue;
    if (file->fileType == "lettrix") lettrix.push_back(id);
    if (file->fileType == "blocks") blocks.push_back(id);
  }
  if (lettrix.empty() && blocks.empty()) {
    c.runner.sayOk(std::string(ZQFileSystemTexts(c.texts).noPdfTemplatesToFormat()));
    co_return;
  }
  const std::string rebuilding(c.texts.rebuildingPdfFilesOnTheServer());
  if (!blocks.empty()) {
    auto checking = unlockedOf(c, blocks);
    for (auto id : co_await c.guard.bind(checking)) {
      // Looked up again because the wait for the lock check lies between. The update is not
      // awaited, so the notice below says that rebuilding was asked for, not that it is done.
      if (auto file = c.services.files->findById(id)) c.client().tavrixPdflibBlocks.update(file);
    }
    if (c.services.dialogs) c.services.dialogs->snackBar(rebuilding);
  }
  // A selection with only blocks files ends here, without asking for the generator's consumers.
  if (lettrix.empty()) co_return;
  auto checking = unlockedOf(c, lettrix);
  const FileSystemIds free = co_await c.guard.bind(checking);
  auto counting = c.client().tavrixRabbitMq.getConsumerCount("lettrixGenerator");
  const auto consumers = co_await c.guard.bind(counting);
  // The configuration is tested for null before it is used. The service does the work only if the
  // generator is marked available and at least one consumer is counted; otherwise the same
  // unlocked files go to the dialog.
  if (c.services.configuration && c.services.configuration->lettrixGeneratorAvailable() && consumers != 0) {
    for (auto id : free) {
      if (auto file = c.services.files->findById(id)) c.client().tavrixLettrix.update(file);
    }
    if (c.services.dialogs) c.services.dialogs->snackBar(rebuilding);
    co_return;
  }
  // Without a dialogs service the Lettrix files are left unformatted, with no message.
  if (!c.services.dialogs) co_return;
  auto formatting = c.services.dialogs->lettrixFormatter(free);
  co_await c.guard.bind(formatting);
}

}  // namespace tavrix
