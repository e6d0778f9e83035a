#pragma once

// The campaign's year dropdown and the strip of the selected year's week
// tiles, over the ZQCampaignModel of the provider tree. Each rebuilds only
// when its key changes: the busy state, the selected folder and the ids and
// versions of the folders offered.
//
// ZQCampaignWeekSelectorV2 shows the weeks by sort text, the greatest first,
// 20 apart in a horizontally scrolling strip 82.5 high; a tile chooses its
// week in the model. ZQCampaignWeekFolderV2 is one tile: the status icon,
// the name in bold and, for a root user, the status word.

#include <cstddef>
#include <functional>
#include <memory>

#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix {

class TavrixFolder;
class ZQCampaignModel;

// The selector keys (the year list and the week list).
std::size_t campaignYearSelectorKey(const ZQCampaignModel& model);
std::size_t campaignWeekSelectorKey(const ZQCampaignModel& model);

struct ZQCampaignYearSelectorParams {
  engine::view::KeyPtr key{};
};
class ZQCampaignYearSelector final
    : public engine::view::ParamsView<ZQCampaignYearSelector, ZQCampaignYearSelectorParams,
                                      engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

struct ZQCampaignWeekSelectorV2Params {
  engine::view::KeyPtr key{};
};
class ZQCampaignWeekSelectorV2 final
    : public engine::view::ParamsView<ZQCampaignWeekSelectorV2, ZQCampaignWeekSelectorV2Params,
                                      engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

struct ZQCampaignWeekFolderV2Params {
  engine::view::KeyPtr key{};
  std::shared_ptr<TavrixFolder> folder{};
  bool selected = false;
  // None while the model is busy: the tile takes no taps.
  std::function<void(std::shared_ptr<TavrixFolder>)> onSelected{};
  bool showStatus = false;
};
class ZQCampaignWeekFolderV2 final
    : public engine::view::ParamsView<ZQCampaignWeekFolderV2, ZQCampaignWeekFolderV2Params> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix
