/*
 * Offers a source shop's other linked shops as copy targets and follows the copies made to them.
 * start() marks the remembered targets and then runs refresh(), which asks the service about each
 * target's order and description; apply() later sends one call per selected target. pending_
 * counts the copies still awaited and makes the model busy. It falls through finishOne(), on a
 * failed call or a ready talkback, and the silence timer sets it to 0 when neither comes. A call
 * that merely succeeds changes nothing, because the end of a copy is told by talkbacks on the bus.
 */
#include "applications/campaign/state/zq_campaign_copy_to_other_order_model.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "core/json/json_object_v2.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/record_stores/service_message_event.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/i_application.h"
#include "engine/async/error_text.h"
#include "engine/async/outcome.h"
#include "engine/log/logger.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_generic_progress_talkback.h"
#include "protocol/messages/tavrix_warmup_file_cache_talkback.h"
#include "protocol/records/tavrix_folder.h"

namespace tavrix {

namespace ea = engine::async;

namespace {

const engine::log::Logger& copyLog() { return engine::log::Logger::get("ZQCampaignCopyToOtherOrderModel"); }

// Each source shop has its own entry in the customer's settings: source 42 gives "selected.42".
std::string selectedKey(std::int64_t source) { return "selected." + std::to_string(source); }

}  // namespace

// One subscription to the common service event serves both kinds. The model inside the event is
// tested by dynamic cast, and an event that carries neither kind is dropped without a call.
engine::async::StreamSubscription listenForProgressTalkbacks(
    EventBus& bus, engine::async::LifetimeGuard& guard,
    std::function<void(const TavrixGenericProgressTalkback&)> generic,
    std::function<void(const TavrixWarmupFileCacheTalkback&)> warmup) {
  return bus.on<AnyServiceMessageEvent>().listen(
      guard.bind([generic = std::move(generic), warmup = std::move(warmup)](
                     const std::shared_ptr<const AnyServiceMessageEvent>& event) {
        if (auto g = std::dynamic_pointer_cast<const TavrixGenericProgressTalkback>(event->model)) {
          generic(*g);
        } else if (auto w = std::dynamic_pointer_cast<const TavrixWarmupFileCacheTalkback>(event->model)) {
          warmup(*w);
        }
      }));
}

// The maximum is tested before the division, and the clamp comes before the cast so that the
// result fits an int. The cast cuts off the fraction: 2 of 3 gives 66, and 5 of 4 gives 100.
int ZQCampaignCopyToOtherOrderModel::warmupPercent(std::int64_t current, std::int64_t maximum) {
  if (maximum == 0) return 0;
  const double percent = static_cast<double>(current) / static_cast<double>(maximum) * 100.0;
  return static_cast<int>(std::clamp(percent, 0.0, 100.0));
}

ZQCampaignCopyToOtherOrderModel::ZQCampaignCopyToOtherOrderModel(ZQCampaignCopyToOtherOrderServices services)
    : services_(std::move(services)) {
  settings_.cookieSettingsName = "zq-campaign-copy-to-other-dialog-" + services_.customerName;
  for (std::int64_t id : services_.dnaLinks) {
    // The source shop and repeated ids are left out while the order stays: source 5 with links 5,
    // 7, 9, 7 gives targets 7 and 9. find() and the per-target results rely on each id being
    // listed once.
    const bool known = std::any_of(targets_.begin(), targets_.end(), [id](const Target& t) { return t.id == id; });
    if (id != services_.sourceDnaLink && !known) targets_.push_back({.id = id});
  }
  if (services_.bus) {
    subscription_ = listenForProgressTalkbacks(
        *services_.bus, guard_, [this](const TavrixGenericProgressTalkback& t) { EB_GenericProgressTalkback(t); },
        [this](const TavrixWarmupFileCacheTalkback& t) { EB_WarmupTalkback(t); });
  }
}

ZQCampaignCopyToOtherOrderModel::~ZQCampaignCopyToOtherOrderModel() { dispose(); }

// Runs from the owner or from the destructor, so the disposed() test turns the second run into a
// no-op. The handlers and the timer's callback capture this, which is why they are ended here
// before the base class is disposed.
void ZQCampaignCopyToOtherOrderModel::dispose() {
  if (disposed()) return;
  subscription_.cancel();
  silenceTimer_.cancel();
  guard_.dispose();
  ZQChangeNotifier::dispose();
}

// The pointer leads into targets_ and stays valid because only the constructor adds elements. An
// id that is no target gives null.
ZQCampaignCopyToOtherOrderModel::Target* ZQCampaignCopyToOtherOrderModel::find(std::int64_t id) {
  auto it = std::find_if(targets_.begin(), targets_.end(), [id](const Target& t) { return t.id == id; });
  return it == targets_.end() ? nullptr : &*it;
}

ea::Future<void> ZQCampaignCopyToOtherOrderModel::start() {
  std::vector<std::int64_t> remembered;
  if (services_.application) {
    auto loading = settings_.doLoadCookieSettings(*services_.application);
    // The failure is taken as a value, not thrown, so settings that cannot be loaded only mean
    // that nothing is remembered and the lookup of the orders still runs.
    const auto loaded = co_await ea::outcomeOf(guard_, loading);
    if (!loaded.failed()) {
      const auto text = settings_.cookieSettings()->getString(selectedKey(services_.sourceDnaLink), "[]");
      // With exceptions turned off, malformed text parses to a discarded value, which is no array
      // and so yields no ids. Entries that are not integers are skipped one by one.
      const auto list = nlohmann::json::parse(text, nullptr, false);
      if (list.is_array()) {
        for (const auto& entry : list) {
          if (entry.is_number_integer()) remembered.push_back(entry.get<std::int64_t>());
        }
      }
    }
  }
  // A remembered shop that is no longer linked is not listed again.
  for (std::int64_t id : remembered) {
    if (auto* target = find(id)) target->selected = true;
  }
  notifyListeners();
  // The marks must be set before this runs, since refresh() removes them again from targets that
  // cannot take a copy.
  auto refreshing = refresh();
  co_await guard_.bind(refreshing);
}

// Works through the targets one after the other with two service calls each, and notifies after
// each answer so that the list fills step by step. Targets are reached by index again after each
// wait.
ea::Future<void> ZQCampaignCopyToOtherOrderModel::refresh() {
  if (!services_.client) co_return;
  auto& client = *services_.client;
  for (std::size_t i = 0; i < targets_.size(); ++i) {
    const std::int64_t id = targets_[i].id;
    // The order folder of a shop is found by name within the week folder: target 7 is looked up as
    // "#dna:7;".
    auto finding = client.tavrixFolderPersister.findByName(services_.customerId, services_.weekFolderId,
                                                           "#dna:" + std::to_string(id) + ";");
    const auto folder = co_await ea::outcomeOf(guard_, finding);
    Target& target = targets_[i];
    // A failed lookup and a folder that does not exist are treated alike: the target is not
    // available.
    const auto found = folder.failed() ? nullptr : folder.value();
    target.available = found != nullptr;
    target.closed = false;
    if (found && services_.orderClosedDefinitionId) {
      const auto ids = found->metadataDefinitionIds.value_or(std::vector<std::int64_t>{});
      // Closed needs both the definition on the folder and a field that is a real boolean true. A
      // text such as "true" does not close the order.
      const bool carries = std::find(ids.begin(), ids.end(), *services_.orderClosedDefinitionId) != ids.end();
      const Value flag = found->getField("campaignOrderClosed");
      target.closed = carries && flag.isBool() && flag.asBool();
    }
    // A remembered choice holds only where the order can take a copy.
    if (!target.selectable()) target.selected = false;
    notifyListeners();
    auto describing = client.tavrixDnaUtilities.getDnaLinkDescription(services_.customerId, id);
    const auto description = co_await ea::outcomeOf(guard_, describing);
    // The id stands in for a description that could not be fetched, because shownTargets() leaves
    // out a target without one.
    targets_[i].description = description.failed() ? std::to_string(id) : description.value();
    notifyListeners();
  }
}

std::vector<ZQCampaignCopyToOtherOrderModel::Target> ZQCampaignCopyToOtherOrderModel::shownTargets() const {
  std::vector<Target> shown;
  for (const auto& t : targets_) {
    if (t.description) shown.push_back(t);
  }
  // Targets without a description were dropped above, so both sides can be dereferenced. The
  // comparison is by plain character code, which puts "Zeta" before "alfa", and equal descriptions
  // keep their field order.
  std::stable_sort(shown.begin(), shown.end(), [](const Target& a, const Target& b) { return *a.description < *b.description; });
  return shown;
}

std::size_t ZQCampaignCopyToOtherOrderModel::chosenCount() const {
  return static_cast<std::size_t>(std::count_if(targets_.begin(), targets_.end(), [](const Target& t) { return t.selected; }));
}

// An unknown id, an empty value or a running copy leaves the choice as it is. Clearing a mark is
// allowed for a target that is not selectable; setting one is not.
void ZQCampaignCopyToOtherOrderModel::select(std::int64_t id, std::optional<bool> value) {
  Target* target = find(id);
  if (!target || !value || busy()) return;
  if (*value && !target->selectable()) return;
  target->selected = *value;
  notifyListeners();
}

void ZQCampaignCopyToOtherOrderModel::apply() {
  if (!canApply()) return;
  std::vector<std::int64_t> chosen;
  for (const auto& t : targets_) {
    if (t.selected) chosen.push_back(t.id);
  }
  // The choice is written only over settings that were loaded. It is kept as the text of a JSON
  // array, such as "[7,9]", which is the form start() parses.
  if (services_.application && settings_.cookieSettingsLoaded()) {
    settings_.cookieSettings()->set(selectedKey(services_.sourceDnaLink), Value(nlohmann::json(chosen).dump()));
    ZQErrorHandlingMixin::reportOnError(settings_.doSaveCookieSettings(*services_.application));
  }
  failures_.clear();
  log_.clear();
  progressStep_ = 0;
  // The full count is set before the first call goes out, so that an early failure counts down
  // from the total: with three copies, one failure leaves 2 and the model stays busy.
  pending_ = static_cast<int>(chosen.size());
  restartSilence();
  notifyListeners();
  if (!services_.client) return;
  for (std::int64_t target : chosen) {
    ++progressStep_;
    auto copying = services_.client->tavrixCampaign.syncItemsToUserOrderFolder(
        services_.customerId, services_.weekFolderId, services_.itemIds, target, services_.locale,
        services_.talkbackAddress);
    // Success is ignored here because the ready talkback ends the copy. A failure is logged,
    // reported and listed, and then counts as that copy's end.
    copying.then([](const std::string&) {}).catchError(guard_.bind([this, target](std::exception_ptr failure) {
      copyLog().warning(ea::errorText(failure));
      if (services_.reportError) {
        services_.reportError(failure);
      } else {
        ZQErrorHandlingMixin::doReportErrorResult(failure);
      }
      failures_.push_back({.target = target, .detail = ea::errorText(failure)});
      finishOne();
    }));
  }
  copyLog().finest(log_);
  notifyListeners();
}

void ZQCampaignCopyToOtherOrderModel::finishOne() {
  // A ready message can still arrive after the silence timer has set the count to 0, and the count
  // must not go below that.
  if (pending_ > 0) --pending_;
  if (pending_ == 0) silenceTimer_.cancel();
  notifyListeners();
}

// Called when apply() starts and on each talkback of this address while busy, so the time is
// measured from the last sign of life. One empty failure stands for all copies still awaited: with
// three pending, one entry is added.
void ZQCampaignCopyToOtherOrderModel::restartSilence() {
  silenceTimer_ = ea::Timer::run(services_.silence, guard_.bind([this] {
    if (pending_ == 0) return;
    pending_ = 0;
    failures_.push_back({});
    notifyListeners();
  }));
}

// Warm-up messages move the percentage and renew the silence time, but they never end a copy.
void ZQCampaignCopyToOtherOrderModel::EB_WarmupTalkback(const TavrixWarmupFileCacheTalkback& talkback) {
  if (talkback.talkbackAddress != services_.talkbackAddress) return;
  progressPercent_ = warmupPercent(talkback.progressCurrent, talkback.progressMaximum);
  if (busy()) restartSilence();
  notifyListeners();
}

void ZQCampaignCopyToOtherOrderModel::EB_GenericProgressTalkback(const TavrixGenericProgressTalkback& talkback) {
  if (talkback.talkbackAddress != services_.talkbackAddress) return;
  if (talkback.message) progressMessage_ = *talkback.message;
  // Clamped in 64 bits before narrowing to int, so an oversized percentage ends at 100.
  if (talkback.percent) progressPercent_ = static_cast<int>(std::clamp<std::int64_t>(*talkback.percent, 0, 100));
  if (busy()) restartSilence();
  // Only a ready message that also has text ends a copy. The copies share one address, so such
  // messages are counted and not matched to a target. finishOne() notifies the listeners itself,
  // hence the early return.
  if (talkback.ready.value_or(false) && talkback.message) {
    log_ += (log_.empty() ? "" : "\n") + *talkback.message;
    finishOne();
    return;
  }
  notifyListeners();
}

}  // namespace tavrix
