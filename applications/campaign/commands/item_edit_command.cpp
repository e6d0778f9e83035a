// Edit: the item's editor by its file type, the slide-outs behind the
// item's lock; with more items in the list the editor offers the next.

#include "applications/campaign/commands/campaign_item_commands.h"

namespace tavrix {

namespace {
class ItemEditCommand final : public CampaignItemCommandBase {
 public:
  engine::async::Future<void> run(CampaignItemCommandContext c) const override {
    return campaign_item_steps::edit(std::move(c), false);
  }
};
}  // namespace

const CampaignItemCommandBase& campaignItemEditCommand() {
  static const ItemEditCommand command;
  return command;
}

}  // namespace tavrix
