/*
 * Turns a command kind into a run: the command set copies its scope, adds the target of this run
 * and hands both to one shared, unchanging command object. Most commands ask a question built from
 * the model's selected folders, open a dialog through a hook of the scope, or call the model while
 * the runner shows busy. Waits go through the owner's guard. Hooks may be unset and are tested
 * before use. Failures of the model's calls are either reported through the runner, as publishing
 * does, or rethrown into the future that the caller holds.
 */
#include "applications/campaign/commands/zq_campaign_week_command.h"

#include <exception>
#include <optional>
#include <utility>

#include "applications/campaign/state/zq_campaign_model.h"
#include "applications/campaign/state/zq_campaign_upload_list_model.h"
#include "applications/campaign/state/zq_campaign_service_call.h"
#include "applications/campaign/texts/zq_campaign_copy_texts.h"
#include "applications/campaign/texts/zq_campaign_texts.h"
#include "applications/campaign/texts/zq_campaign_uploads_texts.h"
#include "core/events/app_events.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/reactive/event_bus.h"
#include "core/services/file_io.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/outcome.h"
#include "engine/log/logger.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_storage_description_result.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"

namespace tavrix {

namespace ea = engine::async;
using WeekKind = ZQCampaignCommandKind;
using WeekContext = ZQCampaignWeekCommandContext;
using WeekFolder = std::shared_ptr<TavrixFolder>;

namespace campaign_commands {

// Builds the question from the model's selection, not from the target of the run. The two folder
// names are joined by a comma: a year "A" and a week "B" give "A, B", and a missing folder leaves
// its side empty, as in ", B".
ZQCommandQuestion questionOf(WeekKind kind, const ZQCampaignModel& model, const TavrixText& texts) {
  const ZQCampaignTexts t(texts);
  const std::string names = (model.yearFolder() ? model.yearFolder()->name : std::string()) + ", " +
                            (model.weekFolder() ? model.weekFolder()->name : std::string());
  // Puts the names between prefix and suffix. It holds them by reference, which is enough because
  // it is used only inside this call.
  auto ask = [&names](std::string_view title, std::string_view prefix, std::string_view suffix,
                      std::string_view detail, material::ZQIcons icon, ZQQuestionTone tone) {
    return ZQCommandQuestion{.title = std::string(title),
                             .text = std::string(prefix) + names + std::string(suffix),
                             .detail = std::string(detail),
                             .icon = icon,
                             .tone = tone};
  };
  using Tone = ZQQuestionTone;
  // Without a default branch, a compiler that checks switches over enums can point out a kind
  // added later and not handled here.
  switch (kind) {
    case WeekKind::publishWeek: {
      // A report that is not empty does not block publishing; it turns the tone to danger and adds
      // the warning text.
      const bool warnings = !model.getCampaignManagerConnectedMetadataStatus(texts).empty();
      auto q = ask(t.publishPackage(), t.publishPrefix(), t.publishSuffix(), t.publishDetail(),
                   material::ZQIcons::campaign, warnings ? Tone::danger : Tone::plain);
      if (warnings) q.warning = std::string(t.publishWarning());
      return q;
    }
    case WeekKind::unpublishWeek:
      return ask(t.unpublishCampaign(), t.unpublishPrefix(), t.unpublishSuffix(), t.unpublishDetail(),
                 material::ZQIcons::warning, Tone::danger);
    case WeekKind::approveWeek:
      return ask(t.approvePackage(), t.approvePrefix(), t.approveSuffix(), t.approveDetail(),
                 material::ZQIcons::campaign, Tone::go);
    case WeekKind::disapproveWeek:
      return ask(t.disapprovePackage(), t.disapprovePrefix(), t.disapproveSuffix(), t.disapproveDetail(),
                 material::ZQIcons::campaign, Tone::danger);
    case WeekKind::deleteWeek:
      return ask(t.deletePackageFolder(), t.deletePrefix(), t.deleteSuffix(), t.deleteDetail(),
                 material::ZQIcons::trash, Tone::danger);
    // Shares its title with approveWeek, but its wording is that of the order.
    case WeekKind::approveOrder:
      return ask(t.approvePackage(), t.approveOrderPrefix(), t.approveOrderSuffix(), t.approveOrderDetail(),
                 material::ZQIcons::campaign, Tone::go);
    case WeekKind::disapproveOrder:
      return ask(t.adjustOrder(), t.adjustOrderPrefix(), t.adjustOrderSuffix(), t.adjustOrderDetail(),
                 material::ZQIcons::campaign, Tone::danger);
    // These kinds ask nothing through this function and end in the empty question below. The
    // archive question of the two exports is built by their own command.
    case WeekKind::createWeek:
    case WeekKind::exportToShop:
    case WeekKind::uploadList:
    case WeekKind::uploadVariableList:
    case WeekKind::uploadProductionList:
    case WeekKind::uploadMedia:
    case WeekKind::syncProductionFields:
    case WeekKind::copyToOtherOrder:
    case WeekKind::exportProductionPackage:
    case WeekKind::exportPackageDistribution: break;
  }
  return {};
}

// The service is tested first, so noService wins when the folder is missing too. A folder id of 0
// counts as no folder.
ZQCampaignExportGate exportGateOf(const ZQCampaignModel& model) {
  if (!model.services().client) return ZQCampaignExportGate::noService;
  if (campaign_calls::idOf(model.dnaFolder()) == 0) return ZQCampaignExportGate::noDnaFolder;
  return ZQCampaignExportGate::open;
}

// Only productionPackage is tested; another kind gives the distribution export.
ZQCampaignCommandKind exportCommandOf(ZQCampaignWeekExportKind kind) {
  return kind == ZQCampaignWeekExportKind::productionPackage ? WeekKind::exportProductionPackage
                                                             : WeekKind::exportPackageDistribution;
}

}  // namespace campaign_commands

namespace {

const engine::log::Logger& weekLog() { return engine::log::Logger::get("ZQCampaignWeekCommand"); }

// Asks the command's question; true for "yes".
ea::Future<bool> asked(WeekContext c, WeekKind kind) {
  // The context is this coroutine's own copy, so runner, model and texts can be reached through it
  // while the question is open.
  auto asking = c.runner.confirm(campaign_commands::questionOf(kind, *c.model, c.texts));
  const bool yes = co_await c.guard.bind(asking);
  co_return yes;
}

// Waits for the call with the application busy; the outcome as it ended.
template <class T>
ea::Future<ea::Outcome<T>> busyWith(WeekContext c, ea::Future<T> call) {
  // The caller has already made the call's future when this body starts, so busy covers the wait
  // for it.
  c.runner.busy(true);
  // The failure comes back as a value, not as an exception, so the busy state is also cleared
  // after a failed call. The caller then decides whether to report or rethrow it.
  auto outcome = co_await ea::outcomeOf(c.guard, call);
  c.runner.busy(false);
  co_return outcome;
}

// The dialog hook does the work; its answer is only logged. Without the hook the command does
// nothing.
class CreateWeekCommand final : public ZQCampaignWeekCommandBase {
 public:
  ea::Future<void> run(WeekContext c) const override {
    if (!c.create) co_return;
    auto creating = c.create();
    const bool created = co_await c.guard.bind(creating);
    weekLog().finest(std::string("CAMPAIGN CREATE DIALOG RETURNED ") + (created ? "true" : "false"));
  }
};

// Runs in three steps: the question, the model's call, and the progress of the order folders. Each
// step starts only when the one before allows it.
class PublishWeekCommand final : public ZQCampaignWeekCommandBase {
 public:
  ea::Future<void> run(WeekContext c) const override {
    auto asking = asked(c, WeekKind::publishWeek);
    if (!co_await c.guard.bind(asking)) co_return;
    auto publishing = busyWith(c, c.model->doPublishWeek());
    const auto published = co_await c.guard.bind(publishing);
    if (published.failed()) {
      // Without the shops' folder nothing was written ("No DNA folder present").
      c.runner.reportError(published.failure());
      co_return;
    }
    // Publishing can succeed without giving an address; then there is nothing to follow and the
    // run ends normally.
    const std::optional<std::string>& address = published.value();
    if (!address || !c.followOrderFolders) co_return;
    // Following also needs the customer's setting; a missing configuration counts as switched off.
    const auto& configuration = c.model->services().configuration;
    if (!configuration || !configuration->campaignPrepareAllUserOrderFoldersAfterPublish()) co_return;
    auto following = c.followOrderFolders(*address, c.texts);
    co_await c.guard.bind(following);
  }
};

// Asks, then makes the model's call; its failure reaches the caller.
class AskedWeekCommand final : public ZQCampaignWeekCommandBase {
 public:
  using Call = ea::Future<void> (*)(ZQCampaignModel& model, const WeekFolder& week);
  // The call is a plain function pointer, which a lambda without captures converts to, so the
  // shared command keeps no state of a run.
  AskedWeekCommand(WeekKind kind, Call call) : kind_(kind), call_(call) {}

  ea::Future<void> run(WeekContext c) const override {
    auto asking = asked(c, kind_);
    if (!co_await c.guard.bind(asking)) co_return;
    // The model's call is made only after "yes". It is offered the target's week, though of the
    // calls set up below only the deletion uses it; the others work from the model.
    auto calling = busyWith(c, call_(*c.model, c.target.week));
    const auto called = co_await c.guard.bind(calling);
    // The exception ends this coroutine and so reaches whoever awaits the future of the run.
    if (called.failed()) std::rethrow_exception(called.failure());
  }

 private:
  WeekKind kind_;
  Call call_;
};

// Starts at once without a question, and keeps two results apart: a failed call is rethrown, while
// a call that ends with false gives a warning on the bus.
class ExportToShopCommand final : public ZQCampaignWeekCommandBase {
 public:
  ea::Future<void> run(WeekContext c) const override {
    weekLog().finest("run export to shop");
    auto exporting = busyWith(c, c.model->doExportToShop());
    const auto exported = co_await c.guard.bind(exporting);
    if (exported.failed()) std::rethrow_exception(exported.failure());
    auto* bus = c.model->services().bus;
    // The export is done by now; without a bus only its message is dropped.
    if (!bus) co_return;
    const ZQCampaignTexts t(c.texts);
    if (exported.value()) {
      bus->fire(SimpleOkEvent(std::string(t.exportedToWebshop())));
    } else {
      bus->fire(SimpleWarningEvent(std::string(t.notExportedToWebshop())));
    }
  }
};

// The spreadsheet's dialog, then the distribution refresh; after a
// production list the reminder of the production sync, when it is offered.
class UploadListCommand final : public ZQCampaignWeekCommandBase {
 public:
  // One class serves the three spreadsheets; the kind selects the dialog and decides whether a
  // reminder can follow.
  explicit UploadListCommand(ZQCampaignUploadListKind kind) : kind_(kind) {}

  ea::Future<void> run(WeekContext c) const override {
    if (!c.uploadList) co_return;
    auto showing = c.uploadList(kind_);
    const bool imported = co_await c.guard.bind(showing);
    weekLog().finest(std::string("CAMPAIGN UPLOAD LIST DIALOG RETURNED ") + (imported ? "true" : "false"));
    // The refresh does not depend on the dialog's answer; it also runs when nothing was imported.
    auto refreshing = busyWith(c, c.model->doUpdateDistributionModel());
    const auto refreshed = co_await c.guard.bind(refreshing);
    if (refreshed.failed()) std::rethrow_exception(refreshed.failure());
    // Comes after the refresh, so a failed refresh gives no reminder. syncAvailable is the value
    // given when the run began. Example: a production list imported with syncAvailable true
    // reminds, the same import of a variable list does not.
    if (kind_ == ZQCampaignUploadListKind::production && c.target.syncAvailable && imported && c.syncReminder) {
      c.syncReminder(c.texts);
    }
  }

 private:
  ZQCampaignUploadListKind kind_;
};

// A tool that is its dialog alone.
class DialogCommand final : public ZQCampaignWeekCommandBase {
 public:
  using Show = ea::Future<void> (*)(const WeekContext& c);
  // The function must return a future that can be awaited even when its hook is unset, which is
  // what nothing() is for.
  explicit DialogCommand(Show show) : show_(show) {}

  ea::Future<void> run(WeekContext c) const override {
    // The function gets a reference to the context held by this coroutine, which stays alive until
    // the dialog's future has ended.
    auto showing = show_(c);
    co_await c.guard.bind(showing);
  }

 private:
  Show show_;
};

// An archive the service built before is offered for download; without
// one, or when the user declines it, the export dialog opens.
class ExportWeekCommand final : public ZQCampaignWeekCommandBase {
 public:
  explicit ExportWeekCommand(ZQCampaignWeekExportKind kind) : kind_(kind) {}

  // Goes through gate, search, question and download in that order. Each step that yields nothing
  // leads on to the export dialog; only the closed gate and a saved archive end the run before it.
  ea::Future<void> run(WeekContext c) const override {
    weekLog().finest("run export");
    // Must come first: the client is dereferenced below without another test, and the open gate is
    // what guarantees it.
    const auto gate = campaign_commands::exportGateOf(*c.model);
    if (gate == ZQCampaignExportGate::noService) co_return;
    if (gate == ZQCampaignExportGate::noDnaFolder) {
      if (auto* bus = c.model->services().bus) {
        bus->fire(SimpleErrorEvent(std::string(ZQCampaignCopyTexts(c.texts).noDnaFolderPresent())));
      }
      co_return;
    }
    Client& client = *c.model->services().client;
    // Taken once before the first wait, so the search, the lookup and the download description use
    // the same ids even if the model's selection changes meanwhile.
    const ZQCampaignWeekExportIds ids = campaignWeekExportIds(*c.model);
    const std::string applicationId = c.activeApplication ? c.activeApplication() : std::string();
    auto looking = existingCampaignWeekArchive(client, kind_, ids);
    const auto existing = co_await c.guard.bind(looking);
    std::shared_ptr<TavrixFile> archive;
    // The search gives only an id. If no record is found for it, archive stays null and no
    // question is asked.
    if (existing) {
      auto finding = client.tavrixFilePersister.findById(ids.customerId, *existing);
      archive = co_await c.guard.bind(finding);
    }
    bool download = false;
    if (archive) {
      auto asking = askForArchive(c);
      download = co_await c.guard.bind(asking);
    }
    if (download) {
      auto describing = client.tavrixStorage.getDownloadDescription(ids.customerId, ids.dataFolderId, archive->name);
      const auto description = co_await c.guard.bind(describing);
      // Without a description the run goes on to the export dialog, although the user said "yes"
      // to the download.
      if (description) {
        // The service's name is reduced to a safe base name before it meets the downloads folder.
        auto saving = FileIo::instance().writeUploadToDownloadFolder(client.http(), applicationId, c.texts, *description,
                                                                     FileIo::safeFileName(archive->name));
        co_await c.guard.bind(saving);
        // Leaves here so that the dialog does not open after the archive was saved.
        co_return;
      }
    }
    if (!c.exportDialog) co_return;
    auto showing = c.exportDialog(kind_);
    const bool closed = co_await c.guard.bind(showing);
    weekLog().finest(std::string(kind_ == ZQCampaignWeekExportKind::productionPackage
                                     ? "CAMPAIGN EXPORT PRODUCTION PACKAGE DIALOG RETURNED "
                                     : "CAMPAIGN EXPORT MANAGER PRODUCTION REPORT DIALOG RETURNED ") +
                     (closed ? "true" : "false"));
  }

 private:
  // Not a coroutine: the strings are built and handed over before it returns the runner's future.
  ea::Future<bool> askForArchive(const WeekContext& c) const {
    const ZQCampaignUploadsTexts t(c.texts);
    return c.runner.confirm({.title = std::string(ZQCampaignTexts(c.texts).export_()),
                             .text = std::string(kind_ == ZQCampaignWeekExportKind::productionPackage
                                                     ? t.existingProductionExport()
                                                     : t.existingReportExport()),
                             .icon = material::ZQIcons::export_,
                             .tone = ZQQuestionTone::danger});
  }

  ZQCampaignWeekExportKind kind_;
};

// A finished future that stands in for a dialog whose hook is unset, so that DialogCommand can
// await either one.
ea::Future<void> nothing() { return ea::Future<void>::value(); }

}  // namespace

// The first call builds the whole set of commands, whichever kind is asked for, and C++ makes that
// initialisation run once even with several threads. The objects are const and hold only their
// kind or function, so overlapping runs can share them.
const ZQCampaignWeekCommandBase& campaignWeekCommandFor(WeekKind kind) {
  static const CreateWeekCommand create;
  static const PublishWeekCommand publish;
  static const AskedWeekCommand unpublish(WeekKind::unpublishWeek,
                                          [](ZQCampaignModel& m, const WeekFolder&) { return m.doUnpublishWeek(); });
  static const AskedWeekCommand approve(WeekKind::approveWeek,
                                        [](ZQCampaignModel& m, const WeekFolder&) { return m.doApproveWeek(); });
  static const AskedWeekCommand disapprove(WeekKind::disapproveWeek,
                                           [](ZQCampaignModel& m, const WeekFolder&) { return m.doDisapproveWeek(); });
  // The week comes from the target, so a tile can delete a week other than the selected one. The
  // question still names the model's selection.
  static const AskedWeekCommand remove(WeekKind::deleteWeek,
                                       [](ZQCampaignModel& m, const WeekFolder& week) { return m.doDeleteWeek(week); });
  static const AskedWeekCommand approveOrder(WeekKind::approveOrder,
                                             [](ZQCampaignModel& m, const WeekFolder&) { return m.doApproveUserOrder(); });
  static const AskedWeekCommand disapproveOrder(
      WeekKind::disapproveOrder, [](ZQCampaignModel& m, const WeekFolder&) { return m.doDisapproveUserOrder(); });
  static const ExportToShopCommand exportToShop;
  static const UploadListCommand uploadList(ZQCampaignUploadListKind::list);
  static const UploadListCommand uploadVariableList(ZQCampaignUploadListKind::variable);
  static const UploadListCommand uploadProductionList(ZQCampaignUploadListKind::production);
  static const DialogCommand uploadMedia([](const WeekContext& c) { return c.uploadMedia ? c.uploadMedia() : nothing(); });
  static const DialogCommand syncProduction(
      [](const WeekContext& c) { return c.syncProduction ? c.syncProduction() : nothing(); });
  // Needs items as well as the hook: with an empty list no dialog opens and the run ends at once.
  static const DialogCommand copyToOtherOrder([](const WeekContext& c) {
    return c.copyToOtherOrder && !c.target.itemIds.empty() ? c.copyToOtherOrder(c.target.itemIds) : nothing();
  });
  static const ExportWeekCommand exportProductionPackage(ZQCampaignWeekExportKind::productionPackage);
  static const ExportWeekCommand exportPackageDistribution(ZQCampaignWeekExportKind::managerProductionReport);
  switch (kind) {
    case WeekKind::createWeek: return create;
    case WeekKind::publishWeek: return publish;
    case WeekKind::unpublishWeek: return unpublish;
    case WeekKind::approveWeek: return approve;
    case WeekKind::disapproveWeek: return disapprove;
    case WeekKind::deleteWeek: return remove;
    case WeekKind::approveOrder: return approveOrder;
    case WeekKind::disapproveOrder: return disapproveOrder;
    case WeekKind::exportToShop: return exportToShop;
    case WeekKind::uploadList: return uploadList;
    case WeekKind::uploadVariableList: return uploadVariableList;
    case WeekKind::uploadProductionList: return uploadProductionList;
    case WeekKind::uploadMedia: return uploadMedia;
    case WeekKind::syncProductionFields: return syncProduction;
    case WeekKind::copyToOtherOrder: return copyToOtherOrder;
    case WeekKind::exportProductionPackage: return exportProductionPackage;
    case WeekKind::exportPackageDistribution: return exportPackageDistribution;
  }
  // The switch returns for each named kind, so this is reached only by a value outside the enum;
  // the function has to return some reference.
  return create;
}

// The runner and the guard are kept as references, so both must outlive this object. The scope is
// owned.
ZQCampaignWeekCommands::ZQCampaignWeekCommands(ZQCommandRunner& runner, const ea::LifetimeGuard& guard,
                                               ZQCampaignWeekCommandScope scope)
    : runner_(runner), guard_(guard), scope_(std::move(scope)) {}

ea::Future<void> ZQCampaignWeekCommands::run(WeekKind kind, const TavrixText& texts, ZQCampaignCommandTarget target) const {
  // Commands dereference the model without testing it, so a scope without one ends here with a
  // finished future.
  if (!scope_.model) return ea::Future<void>::value();
  // Works on a copy, so the target of one run does not stay behind for the next: after deleting
  // week A, a later run without a target has an empty week again.
  ZQCampaignWeekCommandScope scope = scope_;
  scope.target = std::move(target);
  // The inner braces fill the command context and the moved scope fills the second base, in the
  // order in which the context type lists its bases. The texts are exchanged for a lasting
  // catalogue because the run may go on after this call has returned.
  return campaignWeekCommandFor(kind).run({{.runner = runner_,
                                            .guard = guard_,
                                            .texts = TavrixText::lasting(texts),
                                            .log = engine::log::Logger::get("ZQCampaignWeekCommand")},
                                           std::move(scope)});
}

}  // namespace tavrix
