#pragma once

// The two small buttons of a manager's week tile: the bin that archives the
// week (after its question) and the envelope that sets the moment of the
// week's deadline mail (a date, then a time). Each first makes the tile's
// week the selected one; both are disabled while the tile takes no taps
// (the campaign model is busy). The envelope is red while no moment in the
// future is set; its tooltip names the moment.

#include <functional>
#include <memory>

#include "engine/view/params_view.h"
#include "engine/view/style.h"
#include "engine/view/view.h"

namespace tavrix {

class TavrixFolder;

struct ZQCampaignWeekTileButtonParams {
  engine::view::KeyPtr key{};
  std::shared_ptr<TavrixFolder> folder{};
  // The tile's selection; none while the model is busy.
  std::function<void(std::shared_ptr<TavrixFolder>)> onSelected{};
  bool selected = false;
  // The tile's text colour.
  engine::view::Color color{};
};

class ZQCampaignWeekDeleteButton final
    : public engine::view::ParamsView<ZQCampaignWeekDeleteButton, ZQCampaignWeekTileButtonParams,
                                      engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

class ZQCampaignWeekDeadlineMailButton final
    : public engine::view::ParamsView<ZQCampaignWeekDeadlineMailButton, ZQCampaignWeekTileButtonParams,
                                      engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

}  // namespace tavrix
