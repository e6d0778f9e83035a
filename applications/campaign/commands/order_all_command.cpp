// Order all: asks by the number of items, then orders them one after
// another; "no" changes nothing.

#include "applications/campaign/commands/campaign_command_steps.h"

namespace tavrix {

namespace {
class OrderAllCommand final : public CampaignCommandBase {
 public:
  engine::async::Future<void> run(CampaignCommandContext c) const override { return campaign_command_steps::orderItems(c, true); }
};
}  // namespace

const CampaignCommandBase& orderAllCommand() {
  static const OrderAllCommand command;
  return command;
}

}  // namespace tavrix
