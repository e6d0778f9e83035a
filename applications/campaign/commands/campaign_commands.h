#pragma once

// The commands of the campaign application over the listed items: one
// class per command, each in its own file beside this one. A command sees
// what its context gives: the item ids as the command starts, the campaign
// model, the command runner (the question and busy hooks, reports), the
// owner's guard and the texts.
//
//   return campaignCommandFor(CampaignCommand::orderAll).run(context);

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/async/future.h"

namespace engine::async {
class LifetimeGuard;
}

namespace tavrix {

class TavrixText;
class ZQCampaignModel;
class ZQCommandRunner;

enum class CampaignCommand { orderAll, orderNone };

struct CampaignCommandContext {
  // The items the command works on (taken when it starts).
  std::vector<std::int64_t> ids;
  std::shared_ptr<ZQCampaignModel> model;
  ZQCommandRunner& runner;
  const engine::async::LifetimeGuard& guard;
  // A catalogue that lives as long as the program (TavrixText::lasting).
  const TavrixText& texts;
};

class CampaignCommandBase {
 public:
  virtual ~CampaignCommandBase() = default;
  virtual engine::async::Future<void> run(CampaignCommandContext context) const = 0;
};

// Lives as long as the program.
const CampaignCommandBase& campaignCommandFor(CampaignCommand command);

}  // namespace tavrix
