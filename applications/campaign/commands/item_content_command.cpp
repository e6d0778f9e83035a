// Content: the content viewer of the item's type when its physical file
// exists in the item's own folder (the week's or a shop's order folder),
// else "Physical file '...' does not exist".

#include "applications/campaign/commands/campaign_item_commands.h"
#include "applications/campaign/state/zq_campaign_model.h"
#include "applications/campaign/state/zq_campaign_service_call.h"
#include "core/models/record_stores/files_store.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/outcome.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_file.h"

namespace tavrix {

namespace {
class ItemContentCommand final : public CampaignItemCommandBase {
 public:
  engine::async::Future<void> run(CampaignItemCommandContext c) const override {
    Client* client = c.model->services().client;
    if (!client) co_return;
    const auto& files = c.model->services().files;
    auto file = files ? files->findById(c.id) : nullptr;
    // The item's own folder: an item listed from a shop's order folder lies there, not in the week.
    const std::int64_t parent = file && file->parentId ? *file->parentId : campaign_calls::idOf(c.model->weekFolder());
    auto asking = client->tavrixFilePersister.existsByName(c.model->user().customerId, parent, c.name, true);
    const auto exists = co_await engine::async::outcomeOf(c.guard, asking);
    if (exists.failed() || !exists.value()) {
      campaign_item_steps::sayMissing(c, c.name);
      co_return;
    }
    namespace s = campaign_item_steps;
    s::launch(c, s::describe(c, c.contentViewerTag + "-" + c.viewerType + "-slideout", std::to_string(c.id), true, false));
  }
};
}  // namespace

const CampaignItemCommandBase& campaignItemContentCommand() {
  static const ItemContentCommand command;
  return command;
}

}  // namespace tavrix
