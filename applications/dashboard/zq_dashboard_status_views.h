#pragma once

// The looks the dashboard's campaign components share: the status card of a
// week (a coloured surface with its status icon in a square beside the
// lines, darker under the pointer), the order status header above a
// section, the small green progress indicator and the red warning line.

#include <functional>
#include <string>

#include "applications/dashboard/zq_dashboard_campaign_status_model.h"
#include "colours/models/color.h"
#include "engine/view/view.h"
#include "ui/kit/material/zq_theme_data.h"

namespace tavrix {

class IStoreUserInfo;

struct ZQDashboardStatusCardParams {
  ZQDashboardStatusKind kind = ZQDashboardStatusKind::manager;
  ZQDashboardWeekStatus week;
  ZQDashboardCardLines lines;
  // The signed-in user, for the status icon; none: the plain folder icon.
  const IStoreUserInfo* user = nullptr;
  std::function<void()> onTap;
  // A last line below the texts (a download link), or none.
  engine::view::ViewPtr extra;
};

engine::view::ViewPtr dashboardStatusCard(engine::view::BuildContext& context, ZQDashboardStatusCardParams params);
// The ground of a week's status card in the status it shows, darker while
// the pointer is over the card; what a line on the card must read on.
Color dashboardCardSurface(ZQDashboardStatusKind kind, ZQCampaignStatus status, const ZQThemeData& theme, bool hovered);
engine::view::ViewPtr dashboardSection(std::string title, engine::view::ViewPtr content);
engine::view::ViewPtr dashboardProgress();
engine::view::ViewPtr dashboardWarning(std::string text);

}  // namespace tavrix
