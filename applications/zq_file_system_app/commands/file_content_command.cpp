// A file's content from its row: the content viewer of its type when the
// physical file exists, else the file it belongs to (a chain ends at a file
// seen before), else "Physical file '...' does not exist".

#include <algorithm>

#include "applications/zq_file_system_app/commands/file_system_command.h"
#include "applications/zq_file_system_app/zq_file_system_launches.h"
#include "core/models/record_stores/files_store.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/outcome.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_file.h"

namespace tavrix {

using engine::async::Future;
using engine::async::outcomeOf;

namespace {

// The parameters are taken by value, so the coroutine frame owns them and they outlive each
// co_await. visited holds the ids from the clicked row down to this file; each nested call gets
// its own copy and adds its own id.
Future<void> showContent(FileSystemCommandContext c, std::int64_t fileId, std::string name, std::string viewerType,
                         std::vector<std::int64_t> visited) {
  // Made from the name that is handed down unchanged, so at the end of a chain the message still
  // names the file of the clicked row, not the owner reached last.
  const std::string missing = c.texts.physicalFileNamedDoesNotExist(name);
  visited.push_back(fileId);
  auto file = c.services.files->findById(fileId);
  // For a file that is not in the store, the current folder and the row's name are asked about
  // instead; an absent folder id becomes 0.
  auto asking = c.client().tavrixFilePersister.existsByName(
      c.customerId(), file ? file->parentId.value_or(0) : c.selection.currentFolderId.value_or(0),
      file ? file->name : name, true);
  const auto exists = co_await outcomeOf(c.guard, asking);
  // A failed check proves nothing about the file, so clearing it skips the owner branch below and
  // leads straight to the message.
  if (exists.failed()) {
    file = nullptr;
  } else if (exists.value()) {
    // The tag carries the viewer type: type "text" gives the base tag followed by
    // "-text-slideout".
    c.launches.launch(c.launches.describeViewer(c.launches.tags().fileContentViewerTag + "-" + viewerType + "-slideout",
                                                std::to_string(fileId)));
    co_return;
  }
  if (file && file->belongsToClass == "TavrixFile" && file->belongsToId) {
    const std::int64_t owner = *file->belongsToId;
    // Stops a circle of owners. If file 7 belongs to 9 and 9 to 7, the call for 9 has visited {7,
    // 9}, finds owner 7 in it and falls through to the message.
    if (std::find(visited.begin(), visited.end(), owner) == visited.end()) {
      auto finding = c.client().tavrixFilePersister.findById(file->customerId, owner);
      const auto outcome = co_await outcomeOf(c.guard, finding);
      if (outcome.failed()) {
        c.runner.reportError(outcome.failure());
        co_return;
      }
      const auto& found = outcome.value();
      if (found && found->id) {
        auto next = showContent(c, *found->id, name, viewerType, visited);
        co_await c.guard.bind(next);
        co_return;
      }
    }
  }
  c.runner.sayError(missing);
}

}  // namespace

// Not a coroutine itself: it hands on the future of showContent, started with an empty visited
// list.
Future<void> runFileContentCommand(FileSystemCommandContext context, std::int64_t fileId, std::string name,
                                   std::string viewerType) {
  return showContent(context, fileId, std::move(name), std::move(viewerType), {});
}

}  // namespace tavrix
