// The campaign model's choice of folders: the campaign root, the year, the
// week, its data folder and the user's order folder, each found or made
// and then loaded, and the pushes of the orders.

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "applications/campaign/state/zq_campaign_folders.h"
#include "applications/campaign/state/zq_campaign_model.h"
#include "applications/campaign/state/zq_campaign_model_parts.h"
#include "applications/campaign/state/zq_campaign_service_call.h"
#include "applications/campaign/texts/zq_campaign_texts.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/values/record_ids.h"
#include "engine/async/error_text.h"
#include "engine/async/outcome.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_campaign_uploader_info_result.h"
#include "protocol/messages/tavrix_campaign_user_order_info_result.h"
#include "protocol/records/tavrix_folder.h"

namespace tavrix {

namespace ea = engine::async;
using Folder = ZQCampaignModel::Folder;
using Folders = ZQCampaignModel::Folders;
using campaign_model::campaignLog;

// The one place that decides which weeks the user gets to see. The result is sorted by name,
// descending, and chooseWeek relies on that when it takes the first entry.
Folders ZQCampaignModel::filteredWeekFolders(const Folders& folders) const {
  const ZQCampaignUser u = user();
  Folders out;
  for (const auto& f : folders) {
    if (!f || (!f->active && !showArchivedWeekFolders_)) continue;
    const bool published = f->getBoolean("campaignWeekPublished");
    // A manager gets both kinds, an uploader only weeks not yet published, and everyone else only
    // published ones. The manager test comes first, so a manager who is also an uploader still
    // sees all of them.
    if (u.manager || (u.uploader ? !published : published)) out.push_back(f);
  }
  return campaign_folders::byNameDescending(std::move(out));
}

ea::Future<void> ZQCampaignModel::doInitCampaignRoot(bool update) {
  campaignLog().finest("update: " + std::string(update ? "true" : "false"));
  CAMPAIGN_BUSY_HOLD;
  auto& folders = *services_.folders;
  // The full fetch is needed only for an empty store; the root is then looked up by its configured
  // name.
  if (folders.length() == 0) {
    auto fetching = folders.fetch();
    co_await guard_.bind(fetching);
  }
  auto root = folders.findByName(configuration().folderCampaign());
  // With update false the call does no more than fill an empty store; the current selection stays
  // as it was.
  if (root && root->active && update) {
    auto selecting = setCampaignRoot(root);
    co_await guard_.bind(selecting);
    auto refreshing = folders.fetchById(Value(campaign_calls::idOf(root)));
    co_await guard_.bind(refreshing);
  }
}

ea::Future<void> ZQCampaignModel::setCampaignRoot(Folder folder) {
  campaignLog().finest("setCampaignRoot " + (folder ? folder->name + ", " + std::to_string(campaign_calls::idOf(folder)) : "none"));
  // Choosing the folder already held is a no-op. This stops repeated events from clearing the
  // levels below and loading them again.
  if (campaign_folders::same(campaignRoot_, folder)) co_return;
  CAMPAIGN_BUSY_HOLD;
  campaignRoot_ = folder;
  // Year, week and order all hang under the old root, so they are dropped before the first wait;
  // code running in between must not see them paired with the new root.
  yearFolder_.reset();
  yearFolders_.clear();
  weekFolder_.reset();
  weekFolders_.clear();
  userOrderFolder_.reset();
  if (folder) {
    auto fetching = services_.folders->fetch(campaign_calls::idOf(folder));
    const Folders children = co_await guard_.bind(fetching);
    if (!forSingleCampaign()) {
      // In a push the years are only listed. updateAfterRootChanged would choose the first year
      // and so load a week that applyPush is about to replace.
      if (isPushing_) {
        for (const auto& c : children) {
          if (c && c->active) yearFolders_.push_back(c);
        }
      } else {
        auto updating = updateAfterRootChanged();
        co_await guard_.bind(updating);
      }
    }
  }
  notifyListeners();
}

// Rebuilds the list of years and makes sure one is chosen. A year that is still listed stays
// selected, and with it its week; one that has gone gives way to the first in the list.
ea::Future<void> ZQCampaignModel::updateAfterRootChanged() {
  if (forSingleCampaign() || !user().signedIn || !campaignRoot_) co_return;
  auto fetching = services_.folders->fetch(campaign_calls::idOf(campaignRoot_));
  const Folders children = co_await guard_.bind(fetching);
  yearFolders_ = campaign_folders::yearsOf(children);
  if (yearFolders_.empty()) co_return;
  if (yearFolder_ && !campaign_folders::containsId(yearFolders_, campaign_calls::idOf(yearFolder_))) yearFolder_.reset();
  if (!yearFolder_) {
    auto selecting = setYearFolder(yearFolders_.front());
    co_await guard_.bind(selecting);
  }
}

ea::Future<void> ZQCampaignModel::setYearFolder(Folder folder) {
  campaignLog().finest("setYearFolder " + (folder ? folder->name + ", " + std::to_string(campaign_calls::idOf(folder)) : "none"));
  if (campaign_folders::same(yearFolder_, folder)) co_return;
  CAMPAIGN_BUSY_HOLD;
  // The weeks and the order belong to the former year and are emptied at once; the new weeks
  // follow after the fetch.
  yearFolder_ = folder;
  weekFolder_.reset();
  weekFolders_.clear();
  userOrderFolder_.reset();
  if (!folder) {
    notifyListeners();
    co_return;
  }
  auto fetching = services_.folders->fetch(campaign_calls::idOf(folder));
  const Folders children = co_await guard_.bind(fetching);
  weekFolders_ = filteredWeekFolders(children);
  // Listeners are not notified directly here: updateAfterYearChanged does so at its end, and
  // during a push applyPush does it after the last level.
  if (!forSingleCampaign() && !isPushing_) {
    auto updating = updateAfterYearChanged();
    co_await guard_.bind(updating);
  }
}

// Managers and uploaders get the first listed week, which is the highest name because the list is
// sorted descending. Others get the first one open for shops. If none fits, chosen stays null and
// the week is cleared.
ea::Future<void> ZQCampaignModel::chooseWeek() {
  const ZQCampaignUser u = user();
  Folder chosen;
  if (u.manager || u.uploader) {
    if (!weekFolders_.empty()) chosen = weekFolders_.front();
  } else {
    chosen = campaign_folders::firstOpenForShops(weekFolders_);
  }
  auto selecting = setWeekFolder(chosen);
  co_await guard_.bind(selecting);
}

// Brings the selected week in line with weekFolders_, which the caller must have refreshed
// beforehand. Without a week one is chosen, and a week that no longer fits is cleared or replaced.
ea::Future<void> ZQCampaignModel::updateAfterYearChanged() {
  if (forSingleCampaign() || !user().signedIn || !yearFolder_) co_return;
  if (!weekFolders_.empty() && !weekFolder_) {
    auto choosing = chooseWeek();
    co_await guard_.bind(choosing);
  } else if (weekFolder_) {
    const std::int64_t weekId = campaign_calls::idOf(weekFolder_);
    const Folder listed = campaign_folders::withId(weekFolders_, weekId);
    // A selected week that left the list, or is inactive, is cleared even when archived weeks are
    // shown. No other week is picked in this call; that waits for the next one, which finds
    // weekFolder_ empty.
    if (!listed || !listed->active) {
      auto clearing = setWeekFolder(nullptr);
      co_await guard_.bind(clearing);
    } else {
      const ZQCampaignUser u = user();
      if (!weekFolder_) {
        auto choosing = chooseWeek();
        co_await guard_.bind(choosing);
      } else if (!u.manager && !u.uploader && weekFolder_->parentId != yearFolder_->id) {
        auto selecting = setWeekFolder(campaign_folders::firstOpenForShops(weekFolders_));
        co_await guard_.bind(selecting);
      }
    }
  }
  notifyListeners();
}

ea::Future<void> ZQCampaignModel::setWeekFolder(Folder folder) {
  campaignLog().finest("setWeekFolder " + (folder ? folder->name + ", " + std::to_string(campaign_calls::idOf(folder)) : "none"));
  if (campaign_folders::same(weekFolder_, folder)) co_return;
  CAMPAIGN_BUSY_HOLD;
  weekFolder_ = folder;
  // The data and order folders are those of the former week; loadWeek finds the new ones.
  dataFolder_.reset();
  userOrderFolder_.reset();
  // A model without stores only holds its selection.
  if (!folder || !services_.folders) {
    notifyListeners();
    co_return;
  }
  // Must come before loadWeek, which looks up the data folder and the order folder by name among
  // the week's children in the store.
  auto fetching = services_.folders->fetch(campaign_calls::idOf(folder));
  co_await guard_.bind(fetching);
  auto loading = loadWeek();
  co_await guard_.bind(loading);
}

// Tries the store first, then the service, and inserts the folder only if neither has it. Each
// step that finds one ends the search.
ea::Future<void> ZQCampaignModel::findDataFolder() {
  // Kept to compare with weekFolder_ after each wait. If the user has gone from week 31 to week 32
  // meanwhile, the folder found for 31 is not stored as that of 32.
  const Folder week = weekFolder_;
  const std::int64_t weekId = campaign_calls::idOf(week);
  if (auto cached = services_.folders->findByName("data", weekId)) {
    dataFolder_ = cached;
    co_return;
  }
  Client* client = services_.client;
  const std::int64_t customerId = user().customerId;
  auto finding = campaign_calls::labelled<Folder>("Check for existing data folder under week folder", [client, customerId, weekId] {
    return client->tavrixFolderPersister.findByName(customerId, weekId, "data");
  });
  const auto found = co_await guard_.bind(finding);
  // Two levels are tested: found is empty when the call gave no result, and *found is null when
  // there is no such folder. Either way the search goes on to the insert.
  if (found && *found) {
    if (campaign_folders::sameId(weekFolder_, week)) dataFolder_ = *found;
    co_return;
  }
  auto fresh = IDatabaseObject::forClass<TavrixFolder>(EntityClass::TavrixFolder);
  fresh->name = "data";
  fresh->customerId = customerId;
  fresh->parentId = weekId;
  fresh->active = true;
  auto inserting = campaign_calls::labelled<std::int64_t>("Insert data folder under week folder",
                                             [client, fresh] { return client->tavrixFolderPersister.insert(fresh); });
  const auto inserted = co_await guard_.bind(inserting);
  if (inserted && *inserted > 0) {
    // The insert returns only an id, so the week is fetched again to bring the new folder into the
    // store before it is looked up there.
    auto fetching = services_.folders->fetch(weekId);
    co_await guard_.bind(fetching);
    if (campaign_folders::sameId(weekFolder_, week)) dataFolder_ = services_.folders->findById(*inserted);
    co_return;
  }
  // Reached when the insert gave no id above 0. A second search by name still finds the folder if
  // someone else made it after the first search.
  auto again = campaign_calls::labelled<Folder>("Fetch data folder after failed insert attempt", [client, customerId, weekId] {
    return client->tavrixFolderPersister.findByName(customerId, weekId, "data");
  });
  const auto second = co_await guard_.bind(again);
  if (second && campaign_folders::sameId(weekFolder_, week)) dataFolder_ = *second;
}

// Loads the week in steps that build on each other: data folder, files with progress, the user's
// order folder, and last the distribution, which depends on whether an order was selected.
ea::Future<void> ZQCampaignModel::loadWeek() {
  const Folder week = weekFolder_;
  auto finding = findDataFolder();
  co_await guard_.bind(finding);
  if (forSingleCampaign()) co_return;
  // A locale such as nl_BE gives Dutch texts; others, or having no locale service, give English.
  const ZQCampaignTexts texts(services_.locale && locale().starts_with("nl") ? TextLanguage::nl : TextLanguage::en);
  const std::string message(texts.loadingCampaignItems());
  // The progress callback uses this, so it is bound to guard_ like the waits, to tie it to the
  // model's lifetime.
  auto loading = services_.files->fetch(Value(campaign_calls::idOf(week)), guard_.bind([this, message](int current, int total) {
    firePopup(message, campaign_folders::percentOf(current, total));
  }));
  const auto loaded = co_await ea::outcomeOf(guard_, loading);
  // A failed load is only logged. The popup is closed either way, and the order folder and
  // distribution are still handled.
  if (loaded.failed()) campaignLog().info(ea::errorText(loaded.failure()));
  firePopup();
  // A week chosen while this one loaded takes over from here.
  if (!campaign_folders::sameId(weekFolder_, week)) co_return;
  const ZQCampaignUser u = user();
  // An order folder is checked or made only for a user's own shop in a published week not locked
  // by approval. A user impersonating a customer is left out, so that looking at a week creates no
  // order.
  if (isPublished() && !isLockedByApproval() && !u.impersonatesCustomer && u.validDnaUser &&
      isRecordId(Value(u.dnaLinkRecordId))) {
    const std::string link = dnaLink(u.dnaLinkRecordId);
    // An order folder already known is checked by the service, a missing one is created. Both
    // paths end in selectFetchedOrder, which makes the result the selected order.
    if (services_.folders->findByName(link, campaign_calls::idOf(week))) {
      auto checking = checkUserOrderFolder(link);
      co_await guard_.bind(checking);
    } else {
      auto creating = createUserOrderFolder(link);
      co_await guard_.bind(creating);
    }
  }
  auto distributing = doUpdateDistributionModel();
  co_await guard_.bind(distributing);
  notifyListeners();
}

// Asks the service for the folder by name first and creates it only if there is none. The store
// alone is not enough to go by, since it may not have seen the folder yet.
ea::Future<void> ZQCampaignModel::createUserOrderFolder(std::string link) {
  if (isApproved() || !yearFolder_ || !weekFolder_) co_return;
  const Folder week = weekFolder_;
  Client* client = services_.client;
  const std::int64_t customerId = user().customerId, weekId = campaign_calls::idOf(week);
  auto finding = campaign_calls::labelled<Folder>("Find user order folder", [client, customerId, weekId, link] {
    return client->tavrixFolderPersister.findByName(customerId, weekId, link);
  });
  const auto found = co_await guard_.bind(finding);
  std::optional<std::int64_t> id;
  if (found && *found && (*found)->id) {
    id = (*found)->id;
  } else {
    // The configuration values are read here and captured by copy, so the call itself does not
    // touch the model.
    auto& c = configuration();
    auto creating = campaign_calls::labelled<std::int64_t>(
        "Create user order folder",
        [client, customerId, weekId, link, locale = locale(), talkback = talkbackAddress_,
         production = c.metaCampaignItemProductionType(), shopType = c.metaCampaignItemShopType(),
         dnaShopType = c.metaDnaShopType()] {
          return client->tavrixCampaign.createUserOrderFolder(customerId, weekId, link, locale, production, shopType,
                                                              dnaShopType, talkback);
        });
    const auto created = co_await guard_.bind(creating);
    if (created) id = *created;
  }
  // If the week changed during the calls, the order belongs to a week no longer shown and is not
  // selected.
  if (!campaign_folders::sameId(weekFolder_, week)) co_return;
  auto selecting = selectFetchedOrder(id);
  co_await guard_.bind(selecting);
}

ea::Future<void> ZQCampaignModel::checkUserOrderFolder(std::string link) {
  CAMPAIGN_BUSY_HOLD;
  const Folder week = weekFolder_;
  Client* client = services_.client;
  const std::int64_t customerId = user().customerId, weekId = campaign_calls::idOf(week);
  auto& c = configuration();
  auto checking = campaign_calls::labelled<std::int64_t>(
      "Check user order folder",
      [client, customerId, weekId, link, locale = locale(), talkback = talkbackAddress_,
       production = c.metaCampaignItemProductionType(), shopType = c.metaCampaignItemShopType(),
       dnaShopType = c.metaDnaShopType()] {
        return client->tavrixCampaign.checkUserOrderFolder(customerId, weekId, link, locale, production, shopType,
                                                           dnaShopType, talkback);
      });
  // The id the service answers with becomes the selected order; it need not be the folder found in
  // the store.
  const auto checked = co_await guard_.bind(checking);
  if (!campaign_folders::sameId(weekFolder_, week)) co_return;
  auto selecting = selectFetchedOrder(checked ? std::optional<std::int64_t>(*checked) : std::nullopt);
  co_await guard_.bind(selecting);
}

// Turns an id into a selected order. A missing id, one of 0 or below, or a failed fetch leaves
// order null, and passing that on clears the current selection.
ea::Future<void> ZQCampaignModel::selectFetchedOrder(std::optional<std::int64_t> id) {
  Folder order;
  if (id && *id > 0) {
    auto fetching = services_.folders->fetchById(Value(*id), {.silent = false});
    const auto fetched = co_await ea::outcomeOf(guard_, fetching);
    if (!fetched.failed()) order = fetched.value();
  }
  auto selecting = setUserOrderFolder(order);
  co_await guard_.bind(selecting);
}

ea::Future<void> ZQCampaignModel::setUserOrderFolder(Folder folder) {
  campaignLog().finest("setUserOrderFolder " +
                       (folder ? folder->name + ", " + std::to_string(campaign_calls::idOf(folder)) : "none"));
  if (campaign_folders::same(userOrderFolder_, folder)) co_return;
  CAMPAIGN_BUSY_HOLD;
  userOrderFolder_ = folder;
  if (forSingleCampaign() || !folder) {
    notifyListeners();
    // Clearing the order still changes the distribution: doUpdateDistributionModel then works on
    // the week's folder, so it is called only while there is a week.
    if (!forSingleCampaign() && weekFolder_) {
      auto distributing = doUpdateDistributionModel();
      co_await guard_.bind(distributing);
    }
    co_return;
  }
  Client* client = services_.client;
  const std::int64_t customerId = folder->customerId, weekId = campaign_calls::idOf(weekFolder_);
  std::int64_t shopId = 0;
  try {
    // The order folder is named after the shop's link, so the shop's id is read back from the
    // name. A name that cannot be read leaves 0, and the service is asked with that.
    shopId = recordIdFromDnaLink(folder->name);
  } catch (const std::exception&) {
  }
  auto asking = campaign_calls::labelled<bool>("", [client, customerId, weekId, shopId] {
    return client->tavrixCampaign.isDnaRecordValidForCampaignWeek(customerId, weekId, shopId);
  });
  const auto valid = co_await guard_.bind(asking);
  // No answer from the service counts as open, so a failed check does not close the order for the
  // shop.
  isFiliaalOpen_ = valid.value_or(true);
  const ZQCampaignTexts texts(services_.locale && locale().starts_with("nl") ? TextLanguage::nl : TextLanguage::en);
  const std::string message(texts.loadingPackage());
  auto loading = services_.files->fetch(Value(campaign_calls::idOf(folder)), guard_.bind([this, message](int current, int total) {
    firePopup(message, campaign_folders::percentOf(current, total));
  }));
  const auto loaded = co_await ea::outcomeOf(guard_, loading);
  if (loaded.failed()) campaignLog().info(ea::errorText(loaded.failure()));
  notifyListeners();
  firePopup();
  auto distributing = doUpdateDistributionModel();
  co_await guard_.bind(distributing);
}

ea::Future<void> ZQCampaignModel::doUpdateDistributionModel() {
  if (!services_.updateDistribution) co_return;
  // The order folder takes precedence; without one the distribution is worked out for the whole
  // week.
  const std::int64_t folderId = userOrderFolder_ ? campaign_calls::idOf(userOrderFolder_) : campaign_calls::idOf(weekFolder_);
  auto updating = services_.updateDistribution(folderId, user().manager);
  co_await guard_.bind(updating);
}

// Selects the folders of a push from the top down. The position in ids is the level: 0 root, 1
// year, 2 week, 3 order. The order matters, because each setter clears the levels below it.
ea::Future<void> ZQCampaignModel::applyPush(std::vector<std::int64_t> ids) {
  // While this is up the setters skip their automatic choice of year and week, and store changes
  // do not start one either.
  isPushing_ = true;
  auto& folders = *services_.folders;
  for (std::int64_t id : ids) {
    auto fetching = folders.fetchById(Value(id));
    // Each folder is read afresh before any is selected. A failure is passed over here; the lookup
    // below then decides whether the level can be set.
    co_await ea::outcomeOf(guard_, fetching);
  }
  for (std::size_t level = 0; level < ids.size(); ++level) {
    auto folder = folders.findById(ids[level]);
    // A level whose folder is not in the store is skipped, and the remaining ones are still tried.
    if (!folder) continue;
    auto selecting = level == 0   ? setCampaignRoot(folder)
                     : level == 1 ? setYearFolder(folder)
                     : level == 2 ? setWeekFolder(folder)
                                  : setUserOrderFolder(folder);
    co_await guard_.bind(selecting);
  }
  isPushing_ = false;
  notifyListeners();
}

ea::Future<void> ZQCampaignModel::doPushUserOrder(std::shared_ptr<const TavrixCampaignUserOrderInfoResult> result) {
  // The ids are copied out before applyPush starts, so result is not needed during its waits. A
  // missing order folder goes in as 0.
  return applyPush({result->campaignRoot, result->yearFolder, result->weekFolder, result->orderFolder.value_or(0)});
}

ea::Future<void> ZQCampaignModel::doPushUploaderOrder(std::shared_ptr<const TavrixCampaignUploaderInfoResult> result) {
  // With three ids the loop ends at the week, so no order is selected by the push itself.
  return applyPush({result->campaignRoot, result->yearFolder, result->weekFolder});
}

// Renews only the list of weeks. The selected week stays, even if it is no longer in the list.
ea::Future<void> ZQCampaignModel::doRefreshWeekFolders() {
  if (!yearFolder_ || !services_.folders) co_return;
  const std::int64_t yearId = campaign_calls::idOf(yearFolder_);
  auto fetching = services_.folders->fetch(yearId);
  const Folders children = co_await guard_.bind(fetching);
  // Another year may have been chosen during the fetch, and its weeks must not be overwritten with
  // these.
  if (campaign_calls::idOf(yearFolder_) != yearId) co_return;
  weekFolders_ = filteredWeekFolders(children);
  notifyListeners();
}

ea::Future<void> ZQCampaignModel::setShowArchivedWeekFolders(bool value) {
  if (value == showArchivedWeekFolders_) co_return;
  // Set before the filtering, since filteredWeekFolders reads it. With no year chosen nothing is
  // fetched, and the new value takes effect when a year is next loaded.
  showArchivedWeekFolders_ = value;
  if (yearFolder_) {
    auto fetching = services_.folders->fetch(campaign_calls::idOf(yearFolder_));
    const Folders children = co_await guard_.bind(fetching);
    weekFolders_ = filteredWeekFolders(children);
  }
  notifyListeners();
}

}  // namespace tavrix
