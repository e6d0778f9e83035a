#pragma once

// The dialog in which a manager creates the folder of a new campaign week
// (or period): the year, the week or the period name and the suffix in one
// row, the live check whether the folder exists, Cancel and Create. It works
// on a ZQCampaignWeekCreateModel and closes with true after Create, false
// after Cancel.

#include <memory>

#include "engine/async/future.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix {

class ZQCampaignModel;

struct ZQCampaignWeekCreateDialogParams {
  engine::view::KeyPtr key{};
  std::shared_ptr<ZQCampaignModel> campaign{};
};

class ZQCampaignWeekCreateDialog final
    : public engine::view::ParamsView<ZQCampaignWeekCreateDialog, ZQCampaignWeekCreateDialogParams,
                                      engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
  // Modal over a barrier that a click does not close.
  static engine::async::Future<bool> show(engine::view::BuildContext& context, std::shared_ptr<ZQCampaignModel> campaign);
};

}  // namespace tavrix
