#pragma once

// The views of what a week card runs: the manager's week details dialog,
// the production report link of an approved week and the shop user's
// packing slip link. What they run is in zq_dashboard_week_commands.h.

#include <cstdint>
#include <functional>
#include <memory>

#include "core/models/shared/app_helpers.h"
#include "engine/async/future.h"
#include "engine/view/view.h"

namespace tavrix {

class ZQDashboardWeekCommands;
class ZQWeekDetailsRun;
struct ZQDashboardWeekTarget;

struct ZQWeekDetailsDialogParams {
  std::shared_ptr<ZQWeekDetailsRun> run;
  // The manager status refreshes (a regular refresh, not the dialog's).
  std::function<bool()> updating;
  // The scaffold's drawer is fixed: a filled Close button.
  bool fixedDrawer = false;
  double width = 640;
  // The dialog offers the week mailing.
  bool mail = false;
};

// Opens the dialog over a barrier a click does not close; completes when
// it closes (its stream cancelled first), true when the week mailing was
// asked for.
engine::async::Future<bool> showDashboardWeekDetails(engine::view::BuildContext& context, ZQWeekDetailsDialogParams params);

// The link runs the packing slip command of the dashboard on the card.
engine::view::ViewPtr dashboardPackingSlipLink(std::shared_ptr<const ZQDashboardWeekCommands> commands,
                                               const ZQDashboardWeekTarget& target);
engine::view::ViewPtr dashboardProductionReportLink(std::int64_t yearFolderId, std::int64_t weekFolderId,
                                                     ZQCampaignStatus status);

}  // namespace tavrix
