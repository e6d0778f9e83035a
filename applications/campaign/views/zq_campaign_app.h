#pragma once

// The campaign application ("zq-campaign-app"): head office prepares,
// publishes and approves the weeks of a campaign here, and each shop orders
// its share of a published week. The body holds the button row, the strip
// of the year's weeks, the warnings, the week's items (with their amount
// and order cells) under the list's toolbar, and a shop user's order
// controls; root users get the drawer of the week workflow. What is shown
// to whom is campaignRules (zq_campaign_rules.h), the list's decisions are
// campaign_list (zq_campaign_list.h), the state is the ZQCampaignModel that
// the application owns and provides to the views below it.

#include <memory>

#include "appkit/frame/zq_application_view.h"
#include "engine/view/view.h"

namespace tavrix {

class ZQCampaignApp final : public ZQApplicationView<ZQCampaignApp> {
 public:
  using ZQApplicationView::ZQApplicationView;

  std::unique_ptr<engine::view::StateBase> createState() const override;
  // "Packages" for a manager, "Package" otherwise.
  ZQCaptionFunction caption(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix
