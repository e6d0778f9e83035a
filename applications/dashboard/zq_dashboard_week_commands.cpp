/*
 * Runs the two actions of a week card as coroutines behind one dispatcher. ZQDashboardWeekCommands
 * joins its stored scope with the card's target and passes both to the stateless command that
 * dashboardWeekCommandFor picks. Each command checks its own gate again before it touches a hook
 * or the service, and that gate rests on the card's kind and the type of the week's record. The
 * hooks of the target tell the card how the run proceeds.
 */
#include "applications/dashboard/zq_dashboard_week_commands.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "appkit/commands/zq_command_runner.h"
#include "applications/dashboard/zq_dashboard_texts.h"
#include "applications/dashboard/zq_dashboard_week_mailing.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/reactive/zq_component_tags.h"
#include "core/translations/tavrix_text.h"
#include "core/types/zq_uuid_factory.h"
#include "engine/async/error_text.h"
#include "engine/async/lifetime_guard.h"
#include "engine/log/logger.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_campaign_manager_info_result.h"
#include "protocol/messages/tavrix_campaign_user_order_info_result.h"
#include "protocol/messages/tavrix_storage_description_result.h"

namespace tavrix {

namespace ea = engine::async;
using WeekCommandKind = ZQDashboardWeekCommandKind;
using WeekCommandContext = ZQDashboardWeekCommandContext;


namespace {

// Null both for a week without a record and for one whose record has another type, so the gate can
// use the result as its test.
std::shared_ptr<const TavrixCampaignManagerInfoResult> detailsOf(const ZQDashboardWeekTarget& t) {
  return std::dynamic_pointer_cast<const TavrixCampaignManagerInfoResult>(t.week.record);
}

std::shared_ptr<const TavrixCampaignUserOrderInfoResult> orderOf(const ZQDashboardWeekTarget& t) {
  return std::dynamic_pointer_cast<const TavrixCampaignUserOrderInfoResult>(t.week.record);
}

// Disposes the details run when the command's frame ends.
struct DetailsRunEnding {
  // Must not be null, as the destructor uses it unchecked. A local of the coroutine is destroyed
  // on each way out, an exception included.
  std::shared_ptr<ZQWeekDetailsRun> run;
  ~DetailsRunEnding() { run->dispose(); }
};

// A manager's card: the week's details over the dashboard, from there the
// week's mailing; the card refreshes once the dialog closed.
class WeekDetailsCommand final : public ZQDashboardWeekCommand {
 public:
  bool may(const ZQDashboardWeekTarget& t) const override {
    return t.kind == ZQDashboardStatusKind::manager && detailsOf(t);
  }

  ea::Future<void> run(WeekCommandContext c) const override {
    // An absent showDetails hook ends the run here, before a stream is opened and without a call
    // to closed.
    if (!may(c.target) || !c.target.showDetails) co_return;
    ZQCommandRunner& runner = c.runner;
    auto details = std::make_shared<ZQWeekDetailsRun>(
        c.services, c.target.take, c.target.ended,
        c.guard.bind([&runner](std::exception_ptr failure) { runner.reportError(failure); }));
    // The stream ends with the run, also when the dashboard goes first.
    const DetailsRunEnding ending{details};
    details->open(detailsOf(c.target));
    auto showing = c.target.showDetails(details);
    const bool mail = co_await c.guard.bind(showing);
    // The mailing opens under a parent application, so an empty id skips the launch; closed is
    // still called below.
    if (mail && c.launch && !c.applicationId.empty()) {
      // The ids and the status come from the target as it was when the run began, not from details
      // that arrived while the dialog was open.
      const ZQWeekMailingPayload payload{.yearFolderId = c.target.week.yearFolder,
                                         .weekFolderId = c.target.week.weekFolder,
                                         .campaignStatus = c.target.week.cardStatus(ZQDashboardStatusKind::manager)};
      c.launch(ZQApplicationInfo::make({.parentId = c.applicationId,
                                        .componentId = ZQUuidFactory::instance().newUuid(),
                                        .componentTag = tags::kDashboardEmailLijstDnaItemsSlideout,
                                        .payload = payload.toString(),
                                        .modal = true}));
    }
    if (c.target.closed) c.target.closed();
  }
};

// A shop user's closed order: its packing slip into the downloads folder,
// named after the week and the user's shop.
class PackingSlipCommand final : public ZQDashboardWeekCommand {
 public:
  bool may(const ZQDashboardWeekTarget& t) const override {
    return t.kind == ZQDashboardStatusKind::user && !t.week.openOrder() && orderOf(t);
  }

  ea::Future<void> run(WeekCommandContext c) const override {
    if (!may(c.target) || !c.services.client || !c.services.configuration) co_return;
    const auto order = orderOf(c.target);
    const auto busy = c.target.busy;
    if (busy) busy(true);
    // Kept for after the try block: a handler may not co_await, and this way failure and success
    // share the lines that release the link.
    std::exception_ptr failure;
    bool written = false;
    try {
      const auto& s = c.services;
      const auto& configuration = *s.configuration;
      const std::int64_t customerId = s.customerId ? s.customerId() : 0;
      const std::int64_t dnaId = c.dnaId ? c.dnaId() : 0;
      const std::int64_t dnaFolder = weekDnaFolderId(s);
      // Thrown inside the try so that a missing folder is logged, reported and released just like
      // a failure of the service.
      if (dnaFolder == 0) throw std::runtime_error(std::string(ZQDashboardTexts(c.texts).noDnaFolderPresent()));
      auto creating = s.client->tavrixCampaign.createUserOrderPackingSlip(
          customerId, order->weekFolder, dnaFolder, dnaId, s.locale(), configuration.metaCampaignItemShopType(),
          configuration.metaCampaignWeekAbroadToggle(), configuration.metaDnaRegio(), configuration.metaDnaShopType(),
          weekMediaCategory(configuration));
      const auto bytes = co_await c.guard.bind(creating);
      // An empty answer or an absent writer is not treated as an error: written stays false, so
      // the link is released without the pause.
      if (bytes && bytes->bytes && c.writeBytes) {
        // The shop's name serves the file name alone, hence it is asked for once there are bytes
        // to write.
        auto describing = s.client->tavrixDnaUtilities.getDnaLinkDescription(customerId, dnaId);
        const std::string shop = co_await c.guard.bind(describing);
        auto writing = c.writeBytes(*bytes->bytes, packingSlipFileName(order->year, order->week, shop));
        co_await c.guard.bind(writing);
        written = true;
      }
    } catch (const ea::DisposedError&) {
      // The dashboard is gone, so neither the report nor busy(false) below may run. This handler
      // has to stand before the general one, which would catch the error too.
      throw;
    } catch (...) {
      failure = std::current_exception();
    }
    if (failure) {
      c.log.warning("The packing slip failed: " + ea::errorText(failure));
      c.runner.reportError(failure);
    }
    if (written) {
      auto resting = ea::Future<void>::delayed(ZQDashboardWeekCommands::kIdleDelay);
      co_await c.guard.bind(resting);
    }
    if (busy) busy(false);
  }
};

}  // namespace

// The commands hold no data, so one instance of each serves all cards and overlapping runs. A
// value outside the enum falls back to the week details.
const ZQDashboardWeekCommand& dashboardWeekCommandFor(WeekCommandKind kind) {
  static const WeekDetailsCommand details;
  static const PackingSlipCommand packingSlip;
  switch (kind) {
    case WeekCommandKind::weekDetails: return details;
    case WeekCommandKind::packingSlip: return packingSlip;
  }
  return details;
}

// Runner and guard are kept as references and must outlive this object and the runs it started.
ZQDashboardWeekCommands::ZQDashboardWeekCommands(ZQCommandRunner& runner, const ea::LifetimeGuard& guard,
                                                 ZQDashboardWeekCommandScope scope,
                                                 std::function<void(const ZQApplicationInfoPtr&)> launch)
    : runner_(runner), guard_(guard), scope_(std::move(scope)), launch_(std::move(launch)) {}

bool ZQDashboardWeekCommands::may(WeekCommandKind kind, const ZQDashboardWeekTarget& target) const {
  return dashboardWeekCommandFor(kind).may(target);
}

ea::Future<void> ZQDashboardWeekCommands::run(WeekCommandKind kind, const TavrixText& texts, ZQDashboardWeekTarget target) const {
  // Each run works on its own copy of the scope, so runs on different cards do not overwrite each
  // other's target.
  ZQDashboardWeekCommandScope scope = scope_;
  scope.target = std::move(target);
  // The inner braces fill the ZQCommandContext base, the moved scope fills the second base. The
  // command takes the context by value, so its coroutine frame owns it across the waits.
  return dashboardWeekCommandFor(kind).run({{.runner = runner_,
                                             .guard = guard_,
                                             .texts = TavrixText::lasting(texts),
                                             .log = engine::log::Logger::get("ZQDashboardWeekCommand"),
                                             .launch = launch_},
                                            std::move(scope)});
}

}  // namespace tavrix
