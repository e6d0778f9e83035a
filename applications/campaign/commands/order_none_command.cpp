// Do not order: asks by the number of items, then withdraws them one after
// another; "no" changes nothing.

#include "applications/campaign/commands/campaign_command_steps.h"

namespace tavrix {

namespace {
class OrderNoneCommand final : public CampaignCommandBase {
 public:
  engine::async::Future<void> run(CampaignCommandContext c) const override { return campaign_command_steps::orderItems(c, false); }
};
}  // namespace

const CampaignCommandBase& orderNoneCommand() {
  static const OrderNoneCommand command;
  return command;
}

}  // namespace tavrix
