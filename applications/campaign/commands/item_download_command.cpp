// Download: a temporary copy of the item's file into the downloads folder.
// An item whose own physical file is missing may stand for another file
// (belongsTo, as a shop's order item stands for the week's item): that one
// is downloaded instead; a chain ends at a file seen before.

#include <algorithm>
#include <vector>

#include "applications/campaign/commands/campaign_item_commands.h"
#include "applications/campaign/state/zq_campaign_model.h"
#include "appkit/commands/zq_command_runner.h"
#include "core/models/record_stores/files_store.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/outcome.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_storage_description_result.h"
#include "protocol/records/tavrix_file.h"

namespace tavrix {

namespace ea = engine::async;

namespace {

// Handles one file of the chain and calls itself for the file it stands for. The context and the
// visited ids are taken by value, so each level's coroutine keeps its own copies across its waits.
// Example: without physical files, item 7 belonging to 5 and 5 belonging to 7 gives visited {7},
// then {7, 5}; at 5 the id 7 is already there and the chain ends with the missing message.
ea::Future<void> downloadItem(CampaignItemCommandContext c, std::int64_t fileId, std::vector<std::int64_t> visited) {
  Client* client = c.model->services().client;
  const auto& files = c.model->services().files;
  auto file = files ? files->findById(fileId) : nullptr;
  if (!file || !client) {
    campaign_item_steps::sayMissing(c, c.name);
    co_return;
  }
  visited.push_back(fileId);
  const std::int64_t customer = c.model->user().customerId;
  // The folder is that of the current file, but the name stays the context's all along the chain.
  auto asking = client->tavrixFilePersister.existsByName(customer, file->parentId.value_or(0), c.name, true);
  const auto exists = co_await ea::outcomeOf(c.guard, asking);
  // A failed check counts as missing and does not lead on to the other file; the failures of the
  // later calls are reported as errors instead.
  if (exists.failed()) {
    campaign_item_steps::sayMissing(c, c.name);
    co_return;
  }
  if (exists.value()) {
    auto creating = client->tavrixTempFile.createFromFileId(customer, c.runner.actingUserId().value_or(0), fileId);
    const auto description = co_await ea::outcomeOf(c.guard, creating);
    if (description.failed()) {
      c.runner.reportError(description.failure());
    } else if (!description.value()) {
      // The call succeeded but gave no description, so there is nothing to save.
      campaign_item_steps::sayMissing(c, c.name);
    } else if (c.saveDownload) {
      auto saving = c.saveDownload(description.value());
      co_await c.guard.bind(saving);
    }
    // Once the physical file exists the chain ends here, even if its copy could not be made or
    // saved.
    co_return;
  }
  // The test for an id comes before it is read, both in the search here and in the call below.
  const bool belongs = file->belongsToClass == "TavrixFile" && file->belongsToId &&
                       std::find(visited.begin(), visited.end(), *file->belongsToId) == visited.end();
  if (!belongs) {
    campaign_item_steps::sayMissing(c, c.name);
    co_return;
  }
  auto finding = client->tavrixFilePersister.findById(file->customerId, *file->belongsToId);
  const auto found = co_await ea::outcomeOf(c.guard, finding);
  if (found.failed()) {
    c.runner.reportError(found.failure());
    co_return;
  }
  // A search can succeed and still find no record.
  if (!found.value() || !found.value()->id) {
    campaign_item_steps::sayMissing(c, c.name);
    co_return;
  }
  auto next = downloadItem(c, *found.value()->id, visited);
  co_await c.guard.bind(next);
}

class ItemDownloadCommand final : public CampaignItemCommandBase {
 public:
  ea::Future<void> run(CampaignItemCommandContext c) const override {
    // Read before the move, because the order in which a call's arguments are initialised is
    // unspecified.
    const std::int64_t id = c.id;
    return downloadItem(std::move(c), id, {});
  }
};

}  // namespace

const CampaignItemCommandBase& campaignItemDownloadCommand() {
  static const ItemDownloadCommand command;
  return command;
}

}  // namespace tavrix
