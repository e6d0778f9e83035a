#pragma once

// The views of what a week card runs: the manager's week details dialog,
// the production report link of an approved week and the shop user's
// packing slip link. Their behaviour is in zq_dashboard_week_runs.h.

#include <cstdint>
#include <functional>
#include <memory>

#include "core/models/shared/app_helpers.h"
#include "engine/async/future.h"
#include "engine/view/view.h"

namespace tavrix {

class TavrixCampaignUserOrderInfoResult;
class ZQWeekDetailsRun;

struct ZQWeekDetailsDialogParams {
  std::shared_ptr<ZQWeekDetailsRun> run;
  // The manager status refreshes (a regular refresh, not the dialog's).
  std::function<bool()> updating;
  // The scaffold's drawer is fixed: a filled Close button.
  bool fixedDrawer = false;
  double width = 640;
  // Opens the week mailing of the shown week.
  std::function<void()> onMail;
};

// Opens the dialog over a barrier a click does not close; completes when
// it closes (its stream cancelled first).
engine::async::Future<void> showDashboardWeekDetails(engine::view::BuildContext& context, ZQWeekDetailsDialogParams params);

engine::view::ViewPtr dashboardPackingSlipLink(std::shared_ptr<const TavrixCampaignUserOrderInfoResult> order);
engine::view::ViewPtr dashboardProductionReportLink(std::int64_t yearFolderId, std::int64_t weekFolderId,
                                                     ZQCampaignStatus status);

}  // namespace tavrix
