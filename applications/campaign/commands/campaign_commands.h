#pragma once

// The commands of the campaign application over the listed items: one
// class per command, each in its own file beside this one. A command sees
// what its context gives: the item ids as the command starts, the campaign
// model and what every command's context holds (appkit/commands/zq_command.h:
// the runner with its question and busy hooks and reports, the owner's
// guard, the texts).
//
//   return campaignCommandFor(CampaignCommand::orderAll).run(context);

#include <cstdint>
#include <memory>
#include <vector>

#include "appkit/commands/zq_command.h"
#include "engine/async/future.h"

namespace tavrix {

class ZQCampaignModel;

enum class CampaignCommand { orderAll, orderNone };

// What the campaign's commands see besides every command's context.
struct CampaignCommandScope {
  // The items the command works on (taken when it starts).
  std::vector<std::int64_t> ids;
  std::shared_ptr<ZQCampaignModel> model;
};

struct CampaignCommandContext : ZQCommandContext, CampaignCommandScope {};

using CampaignCommandBase = ZQCommand<CampaignCommandContext>;

// Lives as long as the program.
const CampaignCommandBase& campaignCommandFor(CampaignCommand command);

}  // namespace tavrix
