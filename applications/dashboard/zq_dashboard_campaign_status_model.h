#pragma once

// The campaign status of the dashboard's three campaign cards: managers see
// per week how many shops ordered and how many orders are approved,
// uploaders how many files are there and still to come, shop users their own
// open and closed orders. Each refresh asks the service for a stream of
// per-week results and keeps one result per week (a later one replaces the
// earlier); weeks the service no longer has leave the list first. One
// refresh runs at a time: a request during a refresh is dropped, and only
// the end of a stream (or its failure) arms the next one, 900 seconds on.
// Weeks are shown newest first, year and week compared by their numbers.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "appkit/campaigns/zq_campaign_user.h"
#include "core/models/shared/app_helpers.h"
#include "core/reactive/zq_change_notifier.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/stream.h"
#include "engine/async/timer.h"

namespace tavrix {

class Client;
class DescribedModel;
class FoldersStore;
class ZQCustomerConfiguration;

enum class ZQDashboardStatusKind { manager, uploader, user };

// One week's result as the cards read it, whichever of the three result
// classes the service sent.
struct ZQDashboardWeekStatus {
  std::int64_t yearFolder = 0;
  std::int64_t weekFolder = 0;
  std::int64_t dnaFolderId = 0;
  std::string year{};
  std::string week{};
  bool weekPublished = false;
  bool weekApproved = false;
  bool orderClosed = false;
  std::int64_t ordersApproved = 0;
  std::int64_t ordersNotApproved = 0;
  std::int64_t ordersOpen = 0;
  std::int64_t filesAvailable = 0;
  std::int64_t filesUnavailable = 0;
  std::int64_t available = 0;
  std::int64_t ordered = 0;
  // The result as it came, pushed to the campaign application on a tap.
  std::shared_ptr<const DescribedModel> record{};

  bool sameWeek(const ZQDashboardWeekStatus& other) const {
    return yearFolder == other.yearFolder && weekFolder == other.weekFolder;
  }
  // A shop user's order is open while its week is not approved and the
  // order is not closed.
  bool openOrder() const { return !weekApproved && !orderClosed; }
  // `year` "_" `week` in lower case: the card's key.
  std::string sortKey() const;
  ZQCampaignStatus cardStatus(ZQDashboardStatusKind kind) const;

  static ZQDashboardWeekStatus of(const std::shared_ptr<const DescribedModel>& result);
};

// Newer first: the year, then the week, each by the number it holds ("Week
// 10" after "Week 9"), texts without a number after those with one, among
// themselves by their text. A strict weak order over any mix of texts.
bool newerWeek(const ZQDashboardWeekStatus& a, const ZQDashboardWeekStatus& b);

// The card's lines. Texts come from the dashboard's catalogue.
struct ZQDashboardCardLines {
  std::string title;  // `year` " - " `week`
  std::vector<std::string> lines;
};
class ZQDashboardTexts;
ZQDashboardCardLines dashboardCardLines(ZQDashboardStatusKind kind, const ZQDashboardWeekStatus& week,
                                        const ZQDashboardTexts& texts);

struct ZQDashboardStatusServices {
  Client* client = nullptr;
  std::shared_ptr<FoldersStore> folders;
  std::shared_ptr<const ZQCustomerConfiguration> configuration;
  std::function<ZQCampaignUser()> user;
  // The impersonated user's id, else the signed-in user's record id.
  std::function<std::int64_t()> userId;
  // "en_US" or "nl_NL".
  std::function<std::string()> locale;
};

class ZQDashboardCampaignStatusModel final : public ZQChangeNotifier {
 public:
  static constexpr engine::async::Millis kRefreshInterval{900'000};
  static constexpr engine::async::Millis kFirstRefresh{1'000};

  ZQDashboardCampaignStatusModel(ZQDashboardStatusKind kind, ZQDashboardStatusServices services);
  ~ZQDashboardCampaignStatusModel() override;

  ZQDashboardStatusKind kind() const { return kind_; }

  // Whether the card is shown: the campaign and DNA root folders exist and
  // are active, and the user holds the kind's role.
  bool shown() const;
  // Starts: the first refresh a second on when shown.
  void start();
  // Runs a refresh unless one runs (dropped), the user is signed out or the
  // model is gone; completes when it ends.
  engine::async::Future<void> refresh();
  // The user changed (an impersonation): the shop user's list empties, then
  // a refresh runs.
  void userChanged();
  // A folder changed in the folder store: a manager's week that waits for
  // its next refresh is refreshed now.
  void folderChanged(std::int64_t folderId);

  // A result of the week details: it replaces its week's card.
  void takeDetails(const std::shared_ptr<const DescribedModel>& result) { take(result); }
  // The week details' stream ended: the next refresh 900 seconds on, the
  // updating flag cleared.
  void detailsEnded();

  // Absent until the first result or the end of the first refresh.
  const std::optional<std::vector<ZQDashboardWeekStatus>>& results() const { return results_; }
  // The list newest first.
  std::vector<ZQDashboardWeekStatus> shownResults() const;
  bool updating() const { return updating_; }
  bool refreshPending() const { return pending_.isActive(); }

  void dispose() override;

 private:
  engine::async::Future<void> run();
  engine::async::Future<void> forgetDeletedWeeks();
  void take(const std::shared_ptr<const DescribedModel>& result);
  void ended();
  void arm(engine::async::Millis delay);
  std::int64_t dnaFolderId() const;
  std::string mediaCategory() const;

  ZQDashboardStatusKind kind_;
  ZQDashboardStatusServices services_;
  std::optional<std::vector<ZQDashboardWeekStatus>> results_;
  bool updating_ = false;
  engine::async::ScopedTimer pending_;
  std::optional<engine::async::StreamSubscription> subscription_;
  std::optional<engine::async::Completer<void>> ending_;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
