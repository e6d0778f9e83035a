#pragma once

// The steps the campaign commands share.

#include "applications/campaign/commands/campaign_commands.h"

namespace tavrix {

const CampaignCommandBase& orderAllCommand();
const CampaignCommandBase& orderNoneCommand();

namespace campaign_command_steps {
// Asks whether the items are to be ordered (or withdrawn); on "yes" the
// model orders them one by one.
engine::async::Future<void> orderItems(CampaignCommandContext context, bool order);
}  // namespace campaign_command_steps

}  // namespace tavrix
