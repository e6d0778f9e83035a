#pragma once

// The two modal dialogs over the week's orders: copying the listed items'
// order settings to the user's other shops, and copying the week's
// production fields to every shop's order. Each shows its model's progress
// while the service works and closes only by its Close button.

#include <memory>

#include "applications/campaign/state/zq_campaign_copy_to_other_order_model.h"
#include "applications/campaign/state/zq_campaign_sync_production_type_model.h"
#include "engine/async/future.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix {

struct ZQCampaignCopyToOtherOrderDialogParams {
  engine::view::KeyPtr key{};
  ZQCampaignCopyToOtherOrderServices services{};
  // Shows the active shop (the signed-in user's shop link).
  engine::view::ViewPtr source{};
};

class ZQCampaignCopyToOtherOrderDialog final
    : public engine::view::ParamsView<ZQCampaignCopyToOtherOrderDialog, ZQCampaignCopyToOtherOrderDialogParams,
                                      engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
  // Completes when the dialog has closed.
  static engine::async::Future<bool> show(engine::view::BuildContext& context, ZQCampaignCopyToOtherOrderDialogParams params);
};

struct ZQCampaignSyncMediaProductionTypeDialogParams {
  engine::view::KeyPtr key{};
  ZQCampaignSyncProductionTypeServices services{};
};

class ZQCampaignSyncMediaProductionTypeDialog final
    : public engine::view::ParamsView<ZQCampaignSyncMediaProductionTypeDialog,
                                      ZQCampaignSyncMediaProductionTypeDialogParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
  static engine::async::Future<bool> show(engine::view::BuildContext& context,
                                          ZQCampaignSyncMediaProductionTypeDialogParams params);
};

}  // namespace tavrix
