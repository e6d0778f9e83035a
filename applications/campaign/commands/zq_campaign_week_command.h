#pragma once

// The steps of a week or shop-order command of the campaigns, in one place
// so that they can move onto the application's command runner: ask the
// question (a yes/no dialog), then, on "yes", make the model's call and wait
// for it. The commands take no record locks: each writes a fresh copy of
// its folder and goes on only once the service confirmed the store.

#include <functional>
#include <optional>
#include <string>

#include "engine/async/future.h"
#include "engine/view/style.h"
#include "engine/view/view.h"
#include "ui/kit/material/zq_icons.h"

namespace tavrix {

class TavrixText;
class ZQCampaignModel;

struct ZQCampaignCommandQuestion {
  std::string title;
  std::string question;
  std::string detail;
  std::string warning;
  material::ZQIcons icon = material::ZQIcons::campaign;
  std::optional<engine::view::Color> iconColor{};
};

enum class ZQCampaignCommandKind {
  publishWeek,
  unpublishWeek,
  approveWeek,
  disapproveWeek,
  deleteWeek,
  approveOrder,
  disapproveOrder,
};

namespace campaign_commands {
// The question of the command for the model's selected year and week, in
// the language of the texts (the publish question reads the model's
// missing-metadata report).
ZQCampaignCommandQuestion questionOf(ZQCampaignCommandKind kind, const ZQCampaignModel& model, const TavrixText& texts);
// Asks, then calls; "yes" or "no" as answered.
engine::async::Future<std::string> run(engine::view::BuildContext& context, ZQCampaignCommandQuestion question,
                                       std::function<engine::async::Future<void>()> call);
}  // namespace campaign_commands

}  // namespace tavrix
