#pragma once

// The campaign toolbar's buttons that open the copy dialogs: "Copy to
// another order" over the listed items, for a user linked to several shops,
// and "Sync production fields" over the selected week. Each takes the
// services its dialog needs from the places above it when pressed.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/async/future.h"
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
    : public engine::view::ParamsView<ZQCampaignCopyToOtherOrderButton, ZQCampaignCopyToOtherOrderButtonParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
  // The signed-in user stands for more than one shop.
  static bool shownFor(engine::view::BuildContext& context);
};

struct ZQCampaignSyncMediaProductionTypeButtonParams {
  engine::view::KeyPtr key{};
  std::shared_ptr<ZQCampaignModel> model{};
  bool disabled = false;
};

class ZQCampaignSyncMediaProductionTypeButton final
    : public engine::view::ParamsView<ZQCampaignSyncMediaProductionTypeButton,
                                      ZQCampaignSyncMediaProductionTypeButtonParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
  // Shows the sync dialog; the future ends when it closes.
  static engine::async::Future<bool> run(engine::view::BuildContext& context, const std::shared_ptr<ZQCampaignModel>& model);
};

}  // namespace tavrix
