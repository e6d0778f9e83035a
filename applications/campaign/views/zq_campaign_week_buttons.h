#pragma once

// The campaign's week buttons, each running its command of the
// ZQCampaignWeekCommands in the provider tree and disabled while the week's
// model is busy (or without commands): create a week (the create dialog),
// publish, unpublish, approve and disapprove the selected week (after their
// questions), and export it to the web shop (at once, saying when it is
// done). The campaign's drawer runs the same commands.

#include <functional>
#include <memory>

#include "engine/async/future.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace engine::async {
class LifetimeGuard;
}

namespace tavrix {

class ZQCampaignModel;
class ZQCampaignWeekCommands;
class ZQCommandRunner;
enum class ZQCampaignCommandKind;

// The week's buttons, and the shop user's close ("approveOrder") and reopen
// ("disapproveOrder") of the selected shop order.
enum class ZQCampaignWeekButtonKind {
  create,
  publish,
  unpublish,
  approve,
  disapprove,
  exportToShop,
  approveOrder,
  disapproveOrder
};

struct ZQCampaignWeekButtonParams {
  engine::view::KeyPtr key{};
  ZQCampaignWeekButtonKind kind = ZQCampaignWeekButtonKind::create;
};

class ZQCampaignWeekButton final
    : public engine::view::ParamsView<ZQCampaignWeekButton, ZQCampaignWeekButtonParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
  static ZQCampaignCommandKind commandOf(ZQCampaignWeekButtonKind kind);
  // The week commands of a view over its runner and guard: the create dialog
  // opens over the view's context (contextOf, bound to the view's guard), the
  // progress of the shops' order folders over the whole window (the view may
  // be gone once publishing is answered).
  static std::shared_ptr<ZQCampaignWeekCommands> commandsFor(std::function<engine::view::BuildContext*()> contextOf,
                                                             ZQCommandRunner& runner,
                                                             const engine::async::LifetimeGuard& guard,
                                                             std::shared_ptr<ZQCampaignModel> model);
};

}  // namespace tavrix
