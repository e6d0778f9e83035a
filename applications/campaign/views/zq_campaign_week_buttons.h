#pragma once

// The campaign's week buttons over the ZQCampaignModel of the provider
// tree, each disabled while the model is busy: create a week (the create
// dialog), publish, unpublish, approve and disapprove the selected week
// (after their questions), and export it to the web shop (at once, saying
// when it is done). Each action is the static run of its button, which the
// campaign's drawer calls as well; publishing then opens the progress of the
// shops' order folders (on the root navigator, as the button may be gone)
// when the customer prepares them, and ends when that closes.

#include <memory>

#include "engine/async/future.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix {

class ZQCampaignModel;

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
  static engine::async::Future<void> run(engine::view::BuildContext& context, ZQCampaignWeekButtonKind kind,
                                         std::shared_ptr<ZQCampaignModel> model);
};

}  // namespace tavrix
