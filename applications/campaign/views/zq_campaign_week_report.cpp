// The campaign's maker of the week production reports that the dashboard
// offers (ZQCampaignWeekReport): a campaign model of the report's own, for
// one week at a time, and the week export over it.

#include <memory>
#include <string>

#include "appkit/campaigns/zq_campaign_user.h"
#include "appkit/campaigns/zq_campaign_week_report.h"
#include "applications/campaign/state/zq_campaign_model.h"
#include "applications/campaign/state/zq_production_report_download.h"
#include "applications/campaign/views/zq_campaign_week_export.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/shared/zq_small_models.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_provider.h"
#include "core/types/zq_uuid_factory.h"
#include "protocol/client/client.h"
#include "ui/kit/common/default_locale.h"

namespace tavrix {

namespace ea = engine::async;
namespace ev = engine::view;

namespace {

std::shared_ptr<ZQCampaignModel> reportCampaignModel(ev::BuildContext& context) {
  auto user = ZQProvider<ZQUserInfoModel>::maybeOf(context);
  auto files = ZQProvider<FilesStore>::maybeOf(context);
  auto configuration = ZQProvider<ZQCustomerConfiguration>::maybeOf(context);
  return std::make_shared<ZQCampaignModel>(ZQCampaignModelServices{
      .client = ZQProvider<Client>::maybeOf(context).get(),
      .bus = ZQProvider<EventBus>::maybeOf(context).get(),
      .busy = std::make_shared<ZQBusyModel>(),
      .user = [user, files] { return user && files ? ZQCampaignUser::factsOf(*user, *files) : ZQCampaignUser{}; },
      .configuration = configuration ? configuration : std::make_shared<ZQCustomerConfiguration>(),
      .files = files,
      .folders = ZQProvider<FoldersStore>::maybeOf(context),
      .definitions = ZQProvider<MetadataDefinitionsStore>::maybeOf(context),
      .locale = [] { return DefaultLocale::defaultLocale().value_or("en_US"); },
      .newUuid = [] { return ZQUuidFactory::instance().newUuid(); },
      .reportError = nullptr,
      .updateDistribution = nullptr,
      .forSingleCampaign = true});
}

std::shared_ptr<ZQCampaignWeekReport> makeWeekReport(ev::BuildContext& context, const ea::LifetimeGuard& guard,
                                                     std::int64_t yearFolderId, std::int64_t weekFolderId) {
  auto report = std::make_shared<ZQProductionReportDownload>(
      reportCampaignModel(context),
      ZQProductionReportServices{
          .folders = ZQProvider<FoldersStore>::maybeOf(context),
          .exportReport = guard.bind([&context, &guard](std::shared_ptr<ZQCampaignModel> model) {
            return ZQCampaignWeekExportButton::run(context, guard, ZQCampaignWeekExportKind::managerProductionReport,
                                                   std::move(model));
          }),
          .report = [](std::exception_ptr e) { ZQErrorHandlingMixin::doReportErrorResult(e); }},
      yearFolderId, weekFolderId);
  if (report->model()->services().folders) report->model()->doInitCampaignRoot();
  return report;
}

const ZQCampaignWeekReport::Registration kWeekReports(&makeWeekReport);

}  // namespace

}  // namespace tavrix
