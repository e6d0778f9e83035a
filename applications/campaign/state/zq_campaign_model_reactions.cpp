// How the campaign model follows the program: a new user, a changed folder
// or file, and a change in the folders store.

#include <algorithm>
#include <exception>
#include <iterator>
#include <string>
#include <utility>

#include "applications/campaign/state/zq_campaign_folders.h"
#include "applications/campaign/state/zq_campaign_model.h"
#include "applications/campaign/state/zq_campaign_model_parts.h"
#include "applications/campaign/state/zq_campaign_service_call.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/values/record_ids.h"
#include "engine/async/error_text.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/outcome.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"

namespace tavrix {

namespace ea = engine::async;
using Folder = ZQCampaignModel::Folder;
using Folders = ZQCampaignModel::Folders;
using campaign_model::campaignLog;

void ZQCampaignModel::EB_UserInfoModel() { onUserInfoModel(); }

// Matches the order folder to the user now signed in: it is looked up by the user's link name
// under the chosen week, then selected if found and otherwise created.
ea::Future<void> ZQCampaignModel::onUserInfoModel() {
  const ZQCampaignUser u = user();
  if (!u.signedIn) co_return;
  {
    // The inner block ends before notifyListeners, so the busy counter is already lowered again
    // when the listeners run.
    CAMPAIGN_BUSY_HOLD;
    try {
      if (!isRecordId(Value(u.dnaLinkRecordId))) co_return;
      const std::string link = dnaLink(u.dnaLinkRecordId);
      const std::int64_t weekId = campaign_calls::idOf(weekFolder_);
      // The week's folders are fetched first, because the lookup by name below reads from the
      // store.
      if (weekId > 0) {
        auto fetching = services_.folders->fetch(weekId);
        co_await guard_.bind(fetching);
      }
      // Without a week the lookup gives null and control moves to the creating branch, where
      // createUserOrderFolder returns at once for want of a week.
      if (auto order = weekId > 0 ? services_.folders->findByName(link, weekId) : nullptr) {
        auto selecting = setUserOrderFolder(order);
        co_await guard_.bind(selecting);
      } else if (!creatingUserOrderFolder_) {
        // The flag stays up across the wait, so a second user event arriving meanwhile does not
        // start another creation. Taking the outcome as a value lets the flag drop before a
        // failure is thrown on; otherwise one failure would block later attempts.
        creatingUserOrderFolder_ = true;
        auto creating = createUserOrderFolder(link);
        const auto created = co_await ea::outcomeOf(guard_, creating);
        creatingUserOrderFolder_ = false;
        fireDashboardUpdate();
        if (created.failed()) std::rethrow_exception(created.failure());
      }
    } catch (const ea::DisposedError&) {
      // Disposal must end the coroutine, so it is passed on. Other failures are logged and the
      // listeners are still notified.
      throw;
    } catch (...) {
      campaignLog().severe(ea::errorText(std::current_exception()));
    }
  }
  notifyListeners();
}

void ZQCampaignModel::ON_FolderChanged(std::int64_t id, std::int64_t parentId) { onFolderChanged(id, parentId); }

ea::Future<void> ZQCampaignModel::onFolderChanged(std::int64_t id, std::int64_t parentId) {
  campaignLog().finest("folder " + std::to_string(id) + " of " + std::to_string(parentId) + " changed");
  const std::pair<const char*, const Folder*> selected[] = {{"campaignRoot", &campaignRoot_},
                                                            {"yearFolder", &yearFolder_},
                                                            {"weekFolder", &weekFolder_},
                                                            {"userOrderFolder", &userOrderFolder_}};
  bool concerned = false;
  for (const auto& [name, folder] : selected) {
    // Only direct children of a selected folder matter. With year 20 selected, a change to week 31
    // whose parent is 20 counts; a change under an unselected year 19 does not.
    if (*folder && campaign_calls::idOf(*folder) == parentId) {
      concerned = true;
      campaignLog().finest(std::string("updating due to ") + name + " " + std::to_string((*folder)->version));
    }
  }
  if (!concerned) {
    campaignLog().finest("skip updating folder");
    co_return;
  }
  const Folder changed = services_.folders->findById(id);
  // A folder still in the store is judged by its parent: it counts as a week if that parent is one
  // of the listed years. One no longer in the store has no parent to read, so its own id is sought
  // among the listed weeks.
  if (changed ? campaign_folders::containsId(yearFolders_, changed->parentId.value_or(0))
              : campaign_folders::containsId(weekFolders_, id)) {
    fireDashboardUpdate();
  }
  if (weekFolder_ && campaign_calls::idOf(weekFolder_) == id) {
    // changed is null when the store no longer has the folder, which clears the selection; the
    // order folder below is treated the same way.
    auto selecting = setWeekFolder(changed);
    co_await guard_.bind(selecting);
  } else if (userOrderFolder_ && campaign_calls::idOf(userOrderFolder_) == id) {
    auto selecting = setUserOrderFolder(changed);
    co_await guard_.bind(selecting);
  }
  if (yearFolder_ && campaign_calls::idOf(yearFolder_) == parentId) {
    auto fetching = services_.folders->fetch(parentId);
    const Folders children = co_await guard_.bind(fetching);
    // The year may have changed during the fetch; these children would then belong to another year
    // and must not replace its weeks.
    if (!yearFolder_ || campaign_calls::idOf(yearFolder_) != parentId) co_return;
    weekFolders_ = filteredWeekFolders(children);
    // During a push applyPush chooses the week itself, so no automatic choice may run.
    if (!forSingleCampaign() && !isPushing_) {
      auto updating = updateAfterYearChanged();
      co_await guard_.bind(updating);
    }
    notifyListeners();
  }
}

void ZQCampaignModel::ON_FoldersStoreChanged() {
  if (!forSingleCampaign()) onFoldersStoreChanged();
}

// Compares what the store holds with the lists the model shows, first the years and then the
// weeks, and reloads a level only when the hashes differ. The store can thus report many changes
// without a fetch for each.
ea::Future<void> ZQCampaignModel::onFoldersStoreChanged() {
  auto& folders = *services_.folders;
  if (campaignRoot_ && !isPushing_) {
    Folders cached;
    for (const auto& child : folders.findByParentId(Value(campaign_calls::idOf(campaignRoot_)))) {
      if (child && child->active) cached.push_back(child);
    }
    cached = campaign_folders::byNameDescending(std::move(cached));
    // Both sides are put in the same order before hashing, so a mere difference in order is not
    // taken for a change.
    if (campaign_folders::versionsHash(campaign_folders::byNameDescending(yearFolders_)) !=
        campaign_folders::versionsHash(cached)) {
      auto updating = updateAfterRootChanged();
      co_await guard_.bind(updating);
    }
  }
  if (yearFolder_ && !isPushing_) {
    const std::int64_t yearId = campaign_calls::idOf(yearFolder_);
    // The cached weeks pass through the same filter as weekFolders_; otherwise weeks hidden from
    // this user would look like a difference each time.
    const Folders cached = filteredWeekFolders(folders.findByParentId(Value(yearId)));
    if (campaign_folders::versionsHash(weekFolders_) != campaign_folders::versionsHash(cached)) {
      auto fetching = folders.fetch(yearId);
      const Folders children = co_await guard_.bind(fetching);
      if (!yearFolder_ || campaign_calls::idOf(yearFolder_) != yearId) co_return;
      weekFolders_ = filteredWeekFolders(children);
      auto updating = updateAfterYearChanged();
      co_await guard_.bind(updating);
    }
  }
}

void ZQCampaignModel::ON_FileChanged(std::int64_t id, std::int64_t parentId) {
  const std::int64_t ids[] = {campaign_calls::idOf(campaignRoot_), campaign_calls::idOf(yearFolder_), campaign_calls::idOf(weekFolder_), campaign_calls::idOf(userOrderFolder_)};
  // A cheap first test on the event's parent id, before the store is searched. A parent of 0 is
  // turned away explicitly, so a file without a parent cannot match a folder.
  if (parentId == 0 || std::find(std::begin(ids), std::end(ids), parentId) == std::end(ids)) return;
  auto file = services_.files->findById(id);
  // The stored record decides in the end: of the four selected folders, only files in the user's
  // order folder lead to a notification.
  if (!file || file->parentId.value_or(0) != campaign_calls::idOf(userOrderFolder_)) return;
  campaignLog().finest("file " + std::to_string(id) + " changed");
  notifyListeners();
}

}  // namespace tavrix
