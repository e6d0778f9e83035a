// The campaign's maker of the week production reports that the dashboard
// offers (ZQCampaignWeekReport): a campaign model of the report's own, for
// one week at a time, and the week export over it.

#include <exception>
#include <memory>
#include <string>

#include "appkit/campaigns/zq_campaign_user.h"
#include "appkit/campaigns/zq_campaign_week_report.h"
#include "applications/campaign/state/zq_campaign_model.h"
#include "applications/campaign/state/zq_production_report_download.h"
#include "applications/campaign/views/zq_campaign_week_buttons.h"
#include "appkit/commands/zq_command_runner.h"
#include "appkit/dialogs/yes_no/zq_yes_no_dialog.h"
#include "applications/campaign/commands/zq_campaign_week_command.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/shared/zq_small_models.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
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

// The report's own runner of the week export: its question opens in the
// overlay of the report's window.
struct ReportExport {
  // The initialisers depend on each other: the runner reads the client from the model's services
  // before the model is moved into commandsFor. Both callbacks hold the context by reference and
  // are therefore bound to the owner's guard.
  ReportExport(ev::BuildContext& context, const ea::LifetimeGuard& owner, std::shared_ptr<ZQCampaignModel> model)
      : runner({.client = model->services().client,
                .bus = ZQProvider<EventBus>::maybeOf(context),
                .user = ZQProvider<ZQUserInfoModel>::maybeOf(context),
                .reportError = [](std::exception_ptr e) { ZQErrorHandlingMixin::doReportErrorResult(e); },
                .ask = owner.bind([&context](const ZQCommandQuestion& q) { return ZQYesNoDialog::ask(context, q); })},
               guard),
        commands(ZQCampaignWeekButton::commandsFor(owner.bind([&context]() -> ev::BuildContext* { return &context; }),
                                                   runner, owner, std::move(model))) {}
  // Members are initialised in this order, whatever the constructor lists: the runner takes the
  // guard and the commands take the runner, so the three must not be reordered.
  ea::LifetimeGuard guard;
  ZQCommandRunner runner;
  std::shared_ptr<ZQCampaignWeekCommands> commands;
};

// Joins three parts over one model: the model itself, the export commands, and the download that
// is returned to the dashboard for the given year and week folder.
std::shared_ptr<ZQCampaignWeekReport> makeWeekReport(ev::BuildContext& context, const ea::LifetimeGuard& guard,
                                                     std::int64_t yearFolderId, std::int64_t weekFolderId) {
  auto model = reportCampaignModel(context);
  // Shared because the export callback below captures it; the runner and the commands then last as
  // long as that callback.
  auto exporting = std::make_shared<ReportExport>(context, guard, model);
  auto report = std::make_shared<ZQProductionReportDownload>(
      model,
      ZQProductionReportServices{
          .folders = ZQProvider<FoldersStore>::maybeOf(context),
          .exportReport = guard.bind([&context, exporting](std::shared_ptr<ZQCampaignModel>) {
            // The model passed to the callback is ignored, since the commands were already built
            // over the same one.
            return exporting->commands->run(ZQCampaignCommandKind::exportPackageDistribution, TavrixText::of(context));
          }),
          .report = [](std::exception_ptr e) { ZQErrorHandlingMixin::doReportErrorResult(e); }},
      yearFolderId, weekFolderId);
  // The root is loaded only when there is a folder store. The load isn't awaited, so the report is
  // returned while it may still be running.
  if (report->model()->services().folders) report->model()->doInitCampaignRoot();
  return report;
}

// Constructed during static initialisation, which registers makeWeekReport without any other code
// here calling it.
const ZQCampaignWeekReport::Registration kWeekReports(&makeWeekReport);

}  // namespace

}  // namespace tavrix
