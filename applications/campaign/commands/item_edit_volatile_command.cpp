// Volatile edit: the editor of edit in its temporary mode (nothing is
// stored), never offering the next item.

#include "applications/campaign/commands/campaign_item_commands.h"

namespace tavrix {

namespace {
class ItemEditVolatileCommand final : public CampaignItemCommandBase {
 public:
  engine::async::Future<void> run(CampaignItemCommandContext c) const override {
    return campaign_item_steps::edit(std::move(c), true);
  }
};
}  // namespace

const CampaignItemCommandBase& campaignItemEditVolatileCommand() {
  static const ItemEditVolatileCommand command;
  return command;
}

}  // namespace tavrix
