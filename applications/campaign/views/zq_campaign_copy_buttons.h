#pragma once

// The campaign toolbar's buttons that open the copy dialogs: "Copy to
// another order" over the listed items, for a user linked to several shops,
// and "Sync production fields" over the selected week. Each runs its
// command of the ZQCampaignWeekCommands in the provider tree; the commands'
// dialogs take the services they need from the places above the context
// they are shown over. A press is heard while the button's state lives.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix {

class ZQCampaignModel;

struct ZQCampaignCopyToOtherOrderButtonParams {
  engine::view::KeyPtr key{};
  std::shared_ptr<ZQCampaignModel> model{};
  // The ids of the items the list shows after its filters.
  std::vector<std::int64_t> itemIds{};
  bool disabled = false;
};

class ZQCampaignCopyToOtherOrderButton final
    : public engine::view::ParamsView<ZQCampaignCopyToOtherOrderButton, ZQCampaignCopyToOtherOrderButtonParams,
                                      engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
  engine::view::ViewPtr face(engine::view::BuildContext& context, const engine::async::LifetimeGuard& guard) const;
  // The signed-in user stands for more than one shop.
  static bool shownFor(engine::view::BuildContext& context);
  // Shows the copy dialog for the items; the future ends when it closes.
  static engine::async::Future<void> showDialog(engine::view::BuildContext& context,
                                                const std::shared_ptr<ZQCampaignModel>& model,
                                                const std::vector<std::int64_t>& itemIds);
};

struct ZQCampaignSyncMediaProductionTypeButtonParams {
  engine::view::KeyPtr key{};
  std::shared_ptr<ZQCampaignModel> model{};
  bool disabled = false;
};

class ZQCampaignSyncMediaProductionTypeButton final
    : public engine::view::ParamsView<ZQCampaignSyncMediaProductionTypeButton,
                                      ZQCampaignSyncMediaProductionTypeButtonParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
  engine::view::ViewPtr face(engine::view::BuildContext& context, const engine::async::LifetimeGuard& guard) const;
  // Shows the sync dialog over the selected week; the future ends when it closes.
  static engine::async::Future<void> showDialog(engine::view::BuildContext& context,
                                                const std::shared_ptr<ZQCampaignModel>& model);
};

}  // namespace tavrix
