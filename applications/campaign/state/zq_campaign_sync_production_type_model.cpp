/*
 * Runs the production-type sync on the service and follows it through talkbacks. The return of the
 * call does not end a run: busy_ is cleared by a talkback marked ready, by a failed call or by the
 * silence timer, which progress talkbacks restart. Each of these paths notifies the listeners
 * after the state is complete, so a view can read canRun and the results at once.
 */
#include "applications/campaign/state/zq_campaign_sync_production_type_model.h"

#include <algorithm>
#include <sstream>

#include "applications/campaign/state/zq_campaign_copy_to_other_order_model.h"
#include "core/json/json_blob.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/reactive/event_bus.h"
#include "engine/async/error_text.h"
#include "engine/log/logger.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_generic_progress_talkback.h"
#include "protocol/messages/tavrix_warmup_file_cache_talkback.h"
#include "protocol/records/tavrix_metadata_definition.h"

namespace tavrix {

namespace ea = engine::async;

namespace {

const engine::log::Logger& syncLog() { return engine::log::Logger::get("ZQCampaignSyncProductionTypeModel"); }

// A value as the description shows it: a list as "[a, b]", nothing as "null".
std::string shown(const Value& value) {
  if (value.isNull()) return "null";
  if (value.isString()) return value.asString();
  if (!value.isList()) return value.toString();
  // Entries go through shown again, so nested lists and nulls work too: a, null and a list of b
  // give "[a, null, [b]]".
  std::string out = "[";
  bool first = true;
  for (const Value& entry : *value.asList()) {
    out += (first ? "" : ", ") + shown(entry);
    first = false;
  }
  return out + "]";
}

}  // namespace

ZQCampaignSyncProductionTypeModel::ZQCampaignSyncProductionTypeModel(ZQCampaignSyncProductionTypeServices services)
    : services_(std::move(services)) {
  if (const auto& d = services_.definition) {
    // A definition whose fields are no list is still described, for example as "name -> null", but
    // usable_ stays false and run does nothing.
    const Value fields = d->settings ? d->settings->getField("fields") : Value(nullptr);
    description_ = d->name + " -> " + shown(fields);
    usable_ = fields.isList();
  }
  if (services_.bus) {
    subscription_ = listenForProgressTalkbacks(
        *services_.bus, guard_, [this](const TavrixGenericProgressTalkback& t) { EB_GenericProgressTalkback(t); },
        [this](const TavrixWarmupFileCacheTalkback& t) { EB_WarmupTalkback(t); });
  }
}

ZQCampaignSyncProductionTypeModel::~ZQCampaignSyncProductionTypeModel() { dispose(); }

void ZQCampaignSyncProductionTypeModel::dispose() {
  // The destructor calls dispose again, so a second call must have no effect.
  if (disposed()) return;
  subscription_.cancel();
  silenceTimer_.cancel();
  guard_.dispose();
  ZQChangeNotifier::dispose();
}

void ZQCampaignSyncProductionTypeModel::toggleDryRun() {
  // The running call already took its dryRun_ value; switching now would make the display disagree
  // with it.
  if (busy_) return;
  dryRun_ = !dryRun_;
  notifyListeners();
}

void ZQCampaignSyncProductionTypeModel::fail(Failure failure, std::string detail) {
  failure_ = failure;
  failureDetail_ = std::move(detail);
  // Cleared before the notification so that listeners already find the model ready for another
  // run. The report of an earlier run is kept.
  busy_ = false;
  silenceTimer_.cancel();
  notifyListeners();
}

void ZQCampaignSyncProductionTypeModel::run() {
  if (!canRun()) return;
  // A missing callback counts as no folder. The test comes before busy_ is set, so no timer is
  // started for a run that does not begin.
  if (!services_.hasDnaFolder || !services_.hasDnaFolder()) {
    syncLog().warning("No DNA folder present");
    fail(Failure::noDnaFolder);
    return;
  }
  failure_ = Failure::none;
  failureDetail_.clear();
  busy_ = true;
  // Armed before the call goes out, so the limit also covers a service that never answers.
  restartSilence();
  notifyListeners();
  if (!services_.client) return;
  auto syncing = services_.client->tavrixCampaign.syncProductionTypeFromWeekFilesToUserOrderFiles(
      services_.customerId, services_.weekFolderId, services_.productionTypeName, dryRun_, services_.locale,
      services_.talkbackAddress);
  // Success is ignored here because the report arrives as a talkback; only a failure ends the run
  // at this point.
  syncing.then([](const std::string&) {}).catchError(guard_.bind([this](std::exception_ptr failure) {
    if (services_.reportError) {
      services_.reportError(failure);
    } else {
      ZQErrorHandlingMixin::doReportErrorResult(failure);
    }
    fail(Failure::callFailed, ea::errorText(failure));
  }));
}

void ZQCampaignSyncProductionTypeModel::restartSilence() {
  // The new timer takes the place of the last one, so the limit counts from the latest sign of
  // life and not from the start: a run that keeps talking may last longer than `silence`.
  silenceTimer_ = ea::Timer::run(services_.silence, guard_.bind([this] {
    if (busy_) fail(Failure::silent);
  }));
}

void ZQCampaignSyncProductionTypeModel::EB_WarmupTalkback(const TavrixWarmupFileCacheTalkback& talkback) {
  if (talkback.talkbackAddress != services_.talkbackAddress) return;
  percent_ = ZQCampaignCopyToOtherOrderModel::warmupPercent(talkback.progressCurrent, talkback.progressMaximum);
  // A talkback that comes after the end must not start the timer again.
  if (busy_) restartSilence();
  notifyListeners();
}

void ZQCampaignSyncProductionTypeModel::EB_GenericProgressTalkback(const TavrixGenericProgressTalkback& talkback) {
  if (talkback.talkbackAddress != services_.talkbackAddress) return;
  // Clamped before narrowing to int: 130 becomes 100 and -5 becomes 0. Without a percent the last
  // value stays.
  if (talkback.percent) percent_ = static_cast<int>(std::clamp<std::int64_t>(*talkback.percent, 0, 100));
  // A talkback that does not say whether it is ready counts as progress.
  if (!talkback.ready.value_or(false)) {
    if (busy_) restartSilence();
    notifyListeners();
    return;
  }
  busy_ = false;
  silenceTimer_.cancel();
  if (talkback.message) result_ = *talkback.message;
  lines_.clear();
  std::istringstream text(result_);
  // Blank lines inside the report are kept, but a final newline adds none: "a\n\nb\n" gives three
  // lines.
  for (std::string line; std::getline(text, line);) lines_.push_back(line);
  notifyListeners();
}

}  // namespace tavrix
