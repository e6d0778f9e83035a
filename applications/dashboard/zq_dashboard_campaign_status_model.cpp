/*
 * Keeps the week list behind a campaign status card current and derives from it what the card
 * shows. start() arms a timer, refresh() decides whether a round may run, and run() first drops
 * deleted weeks, then opens the result stream for the model's kind. Results reach take(), which
 * stores them as ZQDashboardWeekStatus; the stream's end or failure reaches ended(), which arms
 * the next round and completes the future run() waits on. updating_ bars a second round meanwhile.
 * Timers, awaits and stream callbacks go through guard_, so dispose() cuts them off together.
 */
#include "applications/dashboard/zq_dashboard_campaign_status_model.h"

#include <algorithm>
#include <cctype>

#include "applications/dashboard/zq_dashboard_texts.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/folders_store.h"
#include "engine/log/logger.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_campaign_manager_info_result.h"
#include "protocol/messages/tavrix_campaign_uploader_info_result.h"
#include "protocol/messages/tavrix_campaign_user_order_info_result.h"
#include "core/values/value.h"
#include "protocol/records/tavrix_folder.h"

namespace tavrix {

namespace ea = engine::async;
using Kind = ZQDashboardStatusKind;

namespace {

const engine::log::Logger& loggerOf(Kind kind) {
  switch (kind) {
    case Kind::manager: return engine::log::Logger::get("ZQDashboardCampaignManagerStatus");
    case Kind::uploader: return engine::log::Logger::get("ZQDashboardCampaignUploaderStatus");
    case Kind::user: break;
  }
  return engine::log::Logger::get("ZQDashboardCampaignUserStatus");
}

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The first run of digits of a text ("Week 07" gives 7), or none.
std::optional<long long> numberIn(const std::string& text) {
  const auto first = std::find_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (first == text.end()) return std::nullopt;
  long long n = 0;
  // The bound on n is tested before a digit is added, so n cannot overflow however long the run
  // is: "12345678901" gives 1234567890 and the last digit is ignored.
  for (auto it = first; it != text.end() && *it >= '0' && *it <= '9' && n < 1'000'000'000; ++it) n = n * 10 + (*it - '0');
  return n;
}

// Below zero when a comes before b in time: a text without a number before
// every text with one, texts with a number by that number, the rest (and
// equal numbers) by their text in lower case. One order over any mix of
// texts, as a sort needs.
int compareNumbered(const std::string& a, const std::string& b) {
  const auto na = numberIn(a), nb = numberIn(b);
  if (na.has_value() != nb.has_value()) return na ? 1 : -1;
  // "Week 9" against "Week 10" gives -1 because 9 < 10, where plain text would put "Week 10"
  // first. "Week 07" and "week 7" tie on 7 and fall to the text, where '0' sorts before '7'.
  if (na && *na != *nb) return *na < *nb ? -1 : 1;
  const std::string la = lower(a), lb = lower(b);
  return la < lb ? -1 : (la == lb ? 0 : 1);
}

// The manager and user roles exclude each other, while the uploader role is judged apart from both
// and may come on top of either.
bool isRoleShown(Kind kind, const ZQCampaignUser& u) {
  switch (kind) {
    case Kind::manager: return u.impersonatesCustomerOnly || (u.campaign && u.manager);
    case Kind::uploader: return u.root || u.uploader;
    case Kind::user: return u.campaign && !u.manager && !u.impersonatesCustomerOnly;
  }
  return false;
}

}  // namespace

std::string ZQDashboardWeekStatus::sortKey() const { return lower(year + "_" + week); }

// The same flags read differently by kind: a week that is published but not approved is published
// for a manager, approved for an uploader and edit for a shop user.
ZQCampaignStatus ZQDashboardWeekStatus::cardStatus(Kind kind) const {
  using S = ZQCampaignStatus;
  switch (kind) {
    case Kind::manager: return weekApproved ? S::approved : weekPublished ? S::published : S::edit;
    case Kind::uploader: return weekPublished ? S::approved : S::edit;
    case Kind::user: return openOrder() ? S::edit : (weekApproved ? S::approved : S::edit);
  }
  return S::edit;
}

// Tries the three result classes in turn; what a class does not carry keeps its default, such as
// filesAvailable for a manager. A null or unknown result matches none, so both folder ids stay 0.
ZQDashboardWeekStatus ZQDashboardWeekStatus::of(const std::shared_ptr<const DescribedModel>& result) {
  ZQDashboardWeekStatus s;
  s.record = result;
  if (const auto* m = dynamic_cast<const TavrixCampaignManagerInfoResult*>(result.get())) {
    s.yearFolder = m->yearFolder, s.weekFolder = m->weekFolder, s.dnaFolderId = m->dnaFolderId;
    s.year = m->year, s.week = m->week, s.weekPublished = m->weekPublished, s.weekApproved = m->weekApproved;
    s.ordersApproved = m->ordersApproved, s.ordersNotApproved = m->ordersNotApproved, s.ordersOpen = m->ordersOpen;
  } else if (const auto* u = dynamic_cast<const TavrixCampaignUploaderInfoResult*>(result.get())) {
    s.yearFolder = u->yearFolder, s.weekFolder = u->weekFolder, s.dnaFolderId = u->dnaFolderId;
    s.year = u->year, s.week = u->week, s.weekPublished = u->weekPublished, s.weekApproved = u->weekApproved;
    s.filesAvailable = u->filesAvailable, s.filesUnavailable = u->filesUnavailable;
  } else if (const auto* o = dynamic_cast<const TavrixCampaignUserOrderInfoResult*>(result.get())) {
    s.yearFolder = o->yearFolder, s.weekFolder = o->weekFolder;
    s.year = o->year, s.week = o->week, s.weekApproved = o->weekApproved, s.orderClosed = o->orderClosed;
    s.available = o->available, s.ordered = o->ordered;
  }
  return s;
}

bool newerWeek(const ZQDashboardWeekStatus& a, const ZQDashboardWeekStatus& b) {
  const int years = compareNumbered(a.year, b.year);
  if (years != 0) return years > 0;
  return compareNumbered(a.week, b.week) > 0;
}

ZQDashboardCardLines dashboardCardLines(Kind kind, const ZQDashboardWeekStatus& w, const ZQDashboardTexts& t) {
  ZQDashboardCardLines out{.title = w.year + " - " + w.week, .lines = {}};
  const auto n = [](std::int64_t v) { return std::to_string(v); };
  switch (kind) {
    case Kind::manager:
      // The field names and the texts cross here: ordersNotApproved fills the open orders line,
      // and ordersOpen the line of stores that have not ordered.
      out.lines = {t.totalOrdersApproved(n(w.ordersApproved)), t.totalOrdersOpen(n(w.ordersNotApproved)),
                   t.totalStoresNotOrdered(n(w.ordersOpen))};
      break;
    case Kind::uploader:
      out.lines = {t.filesAvailable(n(w.filesAvailable)), t.filesToUpload(n(w.filesUnavailable))};
      break;
    case Kind::user:
      // The deleted items are derived, not sent: 40 available and 35 ordered show 5.
      out.lines = {t.numberOfItems(n(w.available)), t.itemsDeleted(n(w.available - w.ordered))};
      break;
  }
  return out;
}

ZQDashboardCampaignStatusModel::ZQDashboardCampaignStatusModel(Kind kind, ZQDashboardStatusServices services)
    : kind_(kind), services_(std::move(services)) {}

ZQDashboardCampaignStatusModel::~ZQDashboardCampaignStatusModel() { dispose(); }

bool ZQDashboardCampaignStatusModel::shown() const {
  if (!services_.folders || !services_.configuration || !services_.user) return false;
  const auto campaign = services_.folders->findByName(services_.configuration->folderCampaign());
  const auto dna = services_.folders->findByName(services_.configuration->folderDna());
  if (!campaign || !campaign->active || !dna || !dna->active) return false;
  return isRoleShown(kind_, services_.user());
}

void ZQDashboardCampaignStatusModel::start() {
  // A card that is hidden at this moment gets no timer. refresh() does not ask shown() again, so a
  // later direct call still runs.
  if (shown()) arm(kFirstRefresh);
}

void ZQDashboardCampaignStatusModel::arm(ea::Millis delay) {
  if (disposed()) return;
  pending_ = ea::Timer::run(delay, guard_.bind([this] { refresh(); }));
}

ea::Future<void> ZQDashboardCampaignStatusModel::refresh() {
  // Cancelled before the checks, so a direct call takes the place of the scheduled round. If a
  // round is already running, ended() arms the next one; if the user is signed out, nothing is
  // pending until another call comes.
  pending_.cancel();
  if (updating_ || disposed() || !services_.user || !services_.client) return ea::Future<void>::value();
  const ZQCampaignUser user = services_.user();
  if (!user.signedIn) return ea::Future<void>::value();
  if (kind_ == Kind::user && user.impersonatesCustomerOnly) return ea::Future<void>::value();
  // Set before run() starts, because run() notifies at once and a listener that calls refresh()
  // must find the flag up.
  updating_ = true;
  return run();
}

void ZQDashboardCampaignStatusModel::userChanged() {
  // Leaves an empty list, not an absent one, so the former user's weeks are gone before the new
  // round answers.
  results_.emplace();
  notifyListeners();
  refresh();
}

void ZQDashboardCampaignStatusModel::folderChanged(std::int64_t folderId) {
  if (kind_ != Kind::manager || updating_ || !pending_.isActive() || !results_) return;
  const bool shownWeek = std::any_of(results_->begin(), results_->end(),
                                     [folderId](const ZQDashboardWeekStatus& w) { return w.weekFolder == folderId; });
  if (shownWeek) refresh();
}

std::vector<ZQDashboardWeekStatus> ZQDashboardCampaignStatusModel::shownResults() const {
  std::vector<ZQDashboardWeekStatus> out = results_.value_or(std::vector<ZQDashboardWeekStatus>{});
  std::stable_sort(out.begin(), out.end(), newerWeek);
  return out;
}

std::int64_t ZQDashboardCampaignStatusModel::dnaFolderId() const {
  const auto dna = services_.folders ? services_.folders->findByName(services_.configuration->folderDna()) : nullptr;
  // 0 covers three cases: no folder store, no folder of that name, and a folder without an id.
  return dna && dna->id ? *dna->id : 0;
}

std::string ZQDashboardCampaignStatusModel::mediaCategory() const {
  std::string media = services_.configuration->metaCampaignDistributionFilterField2();
  if (media.empty()) media = services_.configuration->metaCampaignDistributionFilterField1();
  return media.empty() ? std::string("sortKey") : media;
}

ea::Future<void> ZQDashboardCampaignStatusModel::forgetDeletedWeeks() {
  if (!results_) co_return;
  // The distinct week ids are copied first, because the loop below erases from results_ and
  // suspends between look-ups, which would invalidate iterators into it.
  std::vector<std::int64_t> weeks;
  for (const auto& w : *results_) {
    if (std::find(weeks.begin(), weeks.end(), w.weekFolder) == weeks.end()) weeks.push_back(w.weekFolder);
  }
  const std::int64_t customerId = services_.user().customerId;
  for (const std::int64_t week : weeks) {
    auto cached = services_.folders->fetchById(Value(week));
    // The fetched folder itself is not used. A failure here leaves the whole check and is logged
    // by run(), unlike a failure of the look-up below, which skips one week.
    co_await guard_.bind(cached);
    auto asked = services_.client->tavrixFolderPersister.findById(customerId, week);
    std::shared_ptr<TavrixFolder> found;
    try {
      found = co_await guard_.bind(asked);
    } catch (const ea::DisposedError&) {
      throw;
    } catch (...) {
      continue;  // a failed look-up keeps the week
    }
    if (found) continue;
    std::erase_if(*results_, [week](const ZQDashboardWeekStatus& w) { return w.weekFolder == week; });
    notifyListeners();
  }
}

namespace {

template <class R>
ea::StreamSubscription listenTo(ea::Stream<std::shared_ptr<R>> stream,
                                std::function<void(const std::shared_ptr<const DescribedModel>&)> take,
                                std::function<void()> ended) {
  // The lambda turns the concrete result pointer into the base one, so a single take serves all
  // three streams. Error and normal end both lead to ended.
  return stream.listen([take](const std::shared_ptr<R>& result) { take(result); },
                       [ended](std::exception_ptr) { ended(); }, ended, /*cancelOnError=*/true);
}

}  // namespace

ea::Future<void> ZQDashboardCampaignStatusModel::run() {
  notifyListeners();
  // Has to come before the stream is opened, since dnaFolderId() looks the folder up in this
  // store. A failed fetch is ignored and the round goes on with what the store holds.
  if (kind_ == Kind::manager && services_.folders->length() <= 1) {
    auto fetching = services_.folders->fetch();
    try {
      co_await guard_.bind(fetching);
    } catch (const ea::DisposedError&) {
      throw;
    } catch (...) {
    }
  }
  try {
    auto forgetting = forgetDeletedWeeks();
    co_await guard_.bind(forgetting);
  } catch (const ea::DisposedError&) {
    throw;
  } catch (const std::exception& e) {
    loggerOf(kind_).warning(std::string("Checking the shown weeks failed: ") + e.what());
  }

  // Kept in a local as well as in ending_, because ended() may run before the future is taken
  // below and resets ending_.
  ea::Completer<void> ending;
  ending_ = ending;
  const ZQCampaignUser user = services_.user();
  auto take = guard_.bind([this](const std::shared_ptr<const DescribedModel>& result) { this->take(result); });
  auto end = guard_.bind([this] { ended(); });
  auto& campaign = services_.client->tavrixCampaign;
  const std::string locale = services_.locale ? services_.locale() : std::string("en_US");
  try {
    switch (kind_) {
      case Kind::manager:
        subscription_ = listenTo(campaign.getDashboardManagerInfos(user.customerId, dnaFolderId(), locale, mediaCategory()),
                                 take, end);
        break;
      case Kind::uploader:
        subscription_ = listenTo(campaign.getDashboardUploaderInfos(user.customerId, dnaFolderId()), take, end);
        break;
      case Kind::user:
        subscription_ = listenTo(campaign.getDashboardUserOrderInfos(user.customerId, services_.userId(), locale,
                                                                     mediaCategory()),
                                 take, end);
        break;
    }
  } catch (...) {
    // A request that throws before a stream exists ends the round like a failed stream, so
    // updating_ is cleared and the next round is armed.
    ended();
  }
  auto finished = ending.future();
  co_await guard_.bind(finished);
}

void ZQDashboardCampaignStatusModel::take(const std::shared_ptr<const DescribedModel>& result) {
  if (!results_) results_.emplace();
  if (!result) return;
  ZQDashboardWeekStatus week = ZQDashboardWeekStatus::of(result);
  // Erasing before appending keeps one entry per year and week folder, and the new entry moves to
  // the back. The user kind is sorted in place right after; the other kinds are sorted in
  // shownResults().
  std::erase_if(*results_, [&week](const ZQDashboardWeekStatus& w) { return w.sameWeek(week); });
  results_->push_back(std::move(week));
  if (kind_ == Kind::user) std::stable_sort(results_->begin(), results_->end(), newerWeek);
  notifyListeners();
}

void ZQDashboardCampaignStatusModel::ended() {
  // Makes a second call for the same round do nothing, so the timer is not armed again.
  if (!updating_) return;
  subscription_.reset();
  arm(kRefreshInterval);
  if (!results_) results_.emplace();
  updating_ = false;
  notifyListeners();
  // Completed after the flag is cleared and the listeners are told, so whoever awaits refresh()
  // finds the round finished.
  if (ending_ && !ending_->isCompleted()) ending_->complete();
  ending_.reset();
}

void ZQDashboardCampaignStatusModel::detailsEnded() {
  if (disposed()) return;
  arm(kRefreshInterval);
  if (!results_) results_.emplace();
  // A refresh of its own that still streams stays the one running.
  if (!subscription_) updating_ = false;
  notifyListeners();
}

void ZQDashboardCampaignStatusModel::dispose() {
  if (disposed()) return;
  pending_.cancel();
  // Disposed before the subscription is cancelled, so a callback arriving during the cancel no
  // longer reaches the model. The test above lets the destructor call dispose() after an explicit
  // one.
  guard_.dispose();
  if (subscription_) subscription_->cancel();
  subscription_.reset();
  ZQChangeNotifier::dispose();
}

}  // namespace tavrix
