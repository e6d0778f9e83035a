#pragma once

// The state of one campaign view: the selected campaign root ("Campagnes"),
// year, week and shop order folders with the years and weeks offered, what
// the signed-in user may do in the selected week, the week workflow
// (publish, unpublish, approve, disapprove, delete, close and reopen a shop
// order, export to the web shop, the deadline mail) and the writes of single
// order items.
//
// Selection runs top-down: a new root clears year, week and order, a new year
// clears week and order, a new week its data folder and order. Outside
// single-campaign mode and outside pushes from the dashboard the lower levels
// are then chosen by role: the newest year; the newest week for managers and
// uploaders; the newest published, unapproved week for everybody else; the
// shop's own order for a shop (DNA) user in a published, unlocked week.
//
// Everything runs on the one loop and interleaves between awaits: isPushing
// keeps the store reactions and the automatic choices out of a push,
// creatingUserOrderFolder keeps the user reaction from creating a second
// folder, folders are "the same" when id and version agree, the busy counter
// is shared with the application, and viewers hear of changes 100 ms after
// the last notifyListeners.
//
// Every service call goes through the client-call wrapper: a failure is
// traced under the call's label and yields nothing; the steps then take
// their fall-backs. The workflow's own failures are reported through
// reportError.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "appkit/campaigns/zq_campaign_user.h"
#include "core/reactive/zq_change_notifier.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/stream_subscription.h"

namespace tavrix {

class Client;
class EventBus;
class FilesStore;
class FoldersStore;
class MetadataDefinitionsStore;
class TavrixFolder;
class TavrixText;
class ZQBusyModel;
class ZQCustomerConfiguration;
class TavrixCampaignUserOrderInfoResult;
class TavrixCampaignUploaderInfoResult;

struct ZQCampaignModelServices {
  Client* client = nullptr;
  EventBus* bus = nullptr;
  std::shared_ptr<ZQBusyModel> busy{};
  // The signed-in user's facts, read at each use.
  std::function<ZQCampaignUser()> user{};
  std::shared_ptr<const ZQCustomerConfiguration> configuration{};
  std::shared_ptr<FilesStore> files{};
  std::shared_ptr<FoldersStore> folders{};
  std::shared_ptr<MetadataDefinitionsStore> definitions{};
  // The current locale's name ("nl_NL").
  std::function<std::string()> locale{};
  // A new version-4 UUID text.
  std::function<std::string()> newUuid{};
  // Reports a failure of the workflow to the user (the error-reporting
  // mixin's form by default).
  std::function<void(const std::string&)> reportError{};
  // Asks the distribution filters of the view for the folder (the user
  // order, else the week, else 0) in the manager's or the shop's view.
  std::function<engine::async::Future<void>(std::int64_t folderId, bool forManager)> updateDistribution{};
  bool forSingleCampaign = false;
};

class ZQCampaignModel final : public ZQChangeNotifier {
 public:
  using Folder = std::shared_ptr<TavrixFolder>;
  using Folders = std::vector<Folder>;

  explicit ZQCampaignModel(ZQCampaignModelServices services);
  ~ZQCampaignModel() override;

  // ---- State ----
  const Folder& campaignRoot() const { return campaignRoot_; }
  const Folder& yearFolder() const { return yearFolder_; }
  const Folder& weekFolder() const { return weekFolder_; }
  const Folder& dataFolder() const { return dataFolder_; }
  const Folder& userOrderFolder() const { return userOrderFolder_; }
  const Folders& yearFolders() const { return yearFolders_; }
  const Folders& weekFolders() const { return weekFolders_; }
  bool showArchivedWeekFolders() const { return showArchivedWeekFolders_; }
  bool isPushing() const { return isPushing_; }
  bool isFiliaalOpen() const { return isFiliaalOpen_; }
  bool isFiliaalClosed() const { return !isFiliaalOpen_; }
  bool isCreatingUserOrderFolder() const { return creatingUserOrderFolder_; }
  bool forSingleCampaign() const { return services_.forSingleCampaign; }
  const std::string& genericTalkbackAddress() const { return talkbackAddress_; }
  const ZQCampaignModelServices& services() const { return services_; }
  ZQCampaignUser user() const;

  // ---- State queries ----
  bool isPublished() const;
  bool isNotPublished() const { return !isPublished(); }
  bool isApproved() const;
  bool isNotApproved() const { return !isApproved(); }
  // The folder store holds the week, or else the user order, as locked by
  // approval; an approved week counts as locked also before the service
  // locks its folder.
  bool isLockedByApproval() const;
  bool isNotLockedByApproval() const { return !isLockedByApproval(); }
  bool isOrderFolderClosed() const;
  bool isOrderFolderOpen() const { return !isOrderFolderClosed(); }
  bool isUser() const;
  bool canUploadMedia() const;
  bool canUploadList() const;
  bool isBusy() const;
  bool isNotBusy() const { return !isBusy(); }

  // ---- Selection ----
  engine::async::Future<void> doInitCampaignRoot(bool update = true);
  engine::async::Future<void> setCampaignRoot(Folder folder);
  engine::async::Future<void> setYearFolder(Folder folder);
  engine::async::Future<void> setWeekFolder(Folder folder);
  engine::async::Future<void> setUserOrderFolder(Folder folder);
  engine::async::Future<void> doUpdateDistributionModel();
  engine::async::Future<void> doPushUserOrder(std::shared_ptr<const TavrixCampaignUserOrderInfoResult> result);
  engine::async::Future<void> doPushUploaderOrder(std::shared_ptr<const TavrixCampaignUploaderInfoResult> result);
  engine::async::Future<void> setShowArchivedWeekFolders(bool value);
  // Fetches the selected year's children again into the week list (after a
  // week was made in it) and notifies.
  engine::async::Future<void> doRefreshWeekFolders();
  // The week filter: active folders (all while archived weeks are shown),
  // by role, by name descending.
  Folders filteredWeekFolders(const Folders& folders) const;

  // ---- Reports ----
  // One line per mandatory item field that no definition names or that
  // items of the week lack; "" without a week or when nothing is missing.
  std::string getCampaignManagerConnectedMetadataStatus(const TavrixText& texts) const;
  // The status line of the selected shop order.
  std::string getUserOrderStatus(const TavrixText& texts) const;

  // ---- Item writes ----
  engine::async::Future<void> doUserOrderChangeItemAmount(std::int64_t fileId, std::string field, std::string amount);
  engine::async::Future<void> doUserOrderChangeItemAmountMaximum(std::int64_t fileId, std::string field,
                                                                 std::string amount);
  engine::async::Future<void> doUserOrderChangeItemAmountFixed(std::int64_t fileId, std::string field, bool value);
  engine::async::Future<void> doUserOrderChangeItemOrder(std::int64_t fileId, std::string field, bool value);
  // Orders (or withdraws) the items one after another through
  // doUserOrderChangeItemOrder, busy meanwhile, with a progress pop-up
  // labelled "Order all" / "Do not order" that closes at the end.
  engine::async::Future<void> doOrderFiles(const TavrixText& texts, std::vector<std::int64_t> fileIds, bool order);
  engine::async::Future<void> doWeekFileParallelReviewersUpdate(std::int64_t fileId, std::string field,
                                                                std::vector<std::int64_t> reviewers);

  // ---- Week workflow ----
  // The talkback address of the publication, or none when the week was not
  // found or not stored; fails with "No DNA folder present" without one.
  engine::async::Future<std::optional<std::string>> doPublishWeek();
  // These stop with a report when the week cannot be read again or its
  // update is not confirmed: nothing is cleaned up and nobody is mailed for
  // a change that did not happen.
  engine::async::Future<void> doUnpublishWeek();
  engine::async::Future<void> doApproveWeek();
  engine::async::Future<void> doDisapproveWeek();
  engine::async::Future<void> doDeleteWeek(Folder week);
  engine::async::Future<void> doApproveUserOrder();
  engine::async::Future<void> doDisapproveUserOrder();
  // True when the shop folder was found and the service exported the week.
  engine::async::Future<bool> doExportToShop();
  engine::async::Future<void> doUpdateWeekDeadlineEmailFutureCall();
  bool abroadStoresCanOrder() const;
  engine::async::Future<void> setAbroadStoresCanOrder(bool value);
  std::string abroadToggleField() const;
  // The root folder "DNA" of the folders store.
  Folder dnaFolder() const;

  // { "root", "year", "week", "order" }: the names, null where none.
  std::string toJson() const;

  // 100 ms after the last call.
  void notifyListeners() override;
  void dispose() override;

 private:
  ZQCustomerConfiguration& configuration() const;
  void busyPush();
  void busyPop();
  void firePopup(std::optional<std::string> message = std::nullopt, std::optional<int> percent = std::nullopt);
  void fireDashboardUpdate();
  std::string locale() const;
  void report(const std::string& text) const;

  engine::async::Future<void> updateAfterRootChanged();
  engine::async::Future<void> updateAfterYearChanged();
  engine::async::Future<void> chooseWeek();
  engine::async::Future<void> loadWeek();
  engine::async::Future<void> findDataFolder();
  engine::async::Future<void> createUserOrderFolder(std::string link);
  engine::async::Future<void> checkUserOrderFolder(std::string link);
  engine::async::Future<void> selectFetchedOrder(std::optional<std::int64_t> id);
  engine::async::Future<Folder> refetchWeek(const std::string& label, const std::string& notFound);
  engine::async::Future<bool> updateFolder(Folder folder, const std::string& label);
  // Reads the week again, changes and stores it; false (reported) when it is
  // not found or the store is not confirmed. `what` ends the labels.
  engine::async::Future<bool> changeWeek(std::string findLabel, std::string what,
                                         std::function<void(TavrixFolder&)> change);
  engine::async::Future<void> applyPush(std::vector<std::int64_t> ids);
  engine::async::Future<void> cleanUpWeek();
  engine::async::Future<void> removeWeekDeadlineEmailFutureCall();
  engine::async::Future<void> removeArchive(bool production);
  engine::async::Future<void> mailWeek(int change);
  engine::async::Future<Folder> refetchUserOrder(const std::string& label, const std::string& notFound);
  // The folder read again from the service; none (reported) when missing.
  engine::async::Future<Folder> refetchFolder(Folder folder, std::string label, std::string notFound);
  engine::async::Future<void> writeItem(std::int64_t fileId, std::string label, bool refetch, int settleMillis);

  void EB_UserInfoModel();
  engine::async::Future<void> onUserInfoModel();
  void ON_BusyChanged();
  void ON_FoldersStoreChanged();
  engine::async::Future<void> onFoldersStoreChanged();
  void ON_FolderChanged(std::int64_t id, std::int64_t parentId);
  engine::async::Future<void> onFolderChanged(std::int64_t id, std::int64_t parentId);
  void ON_FileChanged(std::int64_t id, std::int64_t parentId);

  ZQCampaignModelServices services_;
  Folder campaignRoot_, yearFolder_, weekFolder_, dataFolder_, userOrderFolder_;
  Folders yearFolders_, weekFolders_;
  bool showArchivedWeekFolders_ = false;
  bool isPushing_ = false;
  bool isFiliaalOpen_ = true;
  bool creatingUserOrderFolder_ = false;
  std::string talkbackAddress_;
  std::uint64_t busyListener_ = 0;
  std::uint64_t foldersListener_ = 0;
  std::uint64_t folderChangedListener_ = 0;
  std::uint64_t fileChangedListener_ = 0;
  engine::async::StreamSubscription userEvents_;
  bool connected_ = false;
  engine::async::LifetimeGuard guard_;  // last
};

}  // namespace tavrix
