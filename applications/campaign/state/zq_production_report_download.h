#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "appkit/campaigns/zq_campaign_week_report.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"

namespace tavrix {

class FoldersStore;
class ZQCampaignModel;

// The manager's production report of an approved week, as the dashboard's
// manager cards offer it, over a campaign model of its own (single-campaign):
// a tap sets the model's year and week (which finds the week's data folder)
// and hands the model to the week export, which offers an archive the
// service built before for download and otherwise, or when the manager
// declines, opens the export dialog that builds it. Busy while the model is,
// or while the folders are set; a failure to read them is reported.
struct ZQProductionReportServices {
  std::shared_ptr<FoldersStore> folders;
  std::function<engine::async::Future<void>(std::shared_ptr<ZQCampaignModel>)> exportReport;
  std::function<void(std::exception_ptr)> report;
};

class ZQProductionReportDownload final : public ZQCampaignWeekReport {
 public:
  ZQProductionReportDownload(std::shared_ptr<ZQCampaignModel> model, ZQProductionReportServices services,
                             std::int64_t yearFolderId, std::int64_t weekFolderId);
  ~ZQProductionReportDownload() override;

  bool busy() const override;
  const std::shared_ptr<ZQCampaignModel>& model() const { return model_; }
  engine::async::Future<void> download() override;
  // Disposes the model too.
  void dispose() override;

 private:
  engine::async::Future<void> run();

  std::shared_ptr<ZQCampaignModel> model_;
  ZQProductionReportServices services_;
  std::int64_t yearFolderId_, weekFolderId_;
  int busy_ = 0;
  std::size_t modelListener_ = 0;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
