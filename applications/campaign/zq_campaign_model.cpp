/*
 * Holds the selected campaign root, year, week and user order folder, and keeps the four
 * consistent as the user, a push or a store change moves the selection. Setting a root or year
 * clears the levels below it, fetches its children and, outside a push and single-campaign mode,
 * goes on to pick the next level; setting a week loads its files and looks for the user's order
 * folder. The work runs in coroutines that wait through guard_, so disposal cuts them off, and
 * several compare the selection after a wait because it may have moved. Store listeners lead back
 * into the same setters, which return early when the folder is the same. Item edits change the
 * stored file object first and then send it to the service.
 */
#include "applications/campaign/zq_campaign_model.h"
#include "applications/campaign/zq_campaign_service_call.h"

#include <algorithm>
#include <functional>

#include <nlohmann/json.hpp>

#include "applications/campaign/zq_campaign_texts.h"
#include "applications/campaign/zq_campaign_folders.h"
#include "applications/campaign/zq_campaign_list.h"
#include "core/events/app_events.h"
#include "core/json/json_object_v2.h"
#include "core/mixins/zq_client_call_mixin.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/shared/zq_small_models.h"
#include "core/reactive/event_bus.h"
#include "core/values/record_ids.h"
#include "engine/async/debounce_registry.h"
#include "engine/async/error_text.h"
#include "engine/async/outcome.h"
#include "engine/log/logger.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "protocol/messages/tavrix_campaign_uploader_info_result.h"
#include "protocol/messages/tavrix_campaign_user_order_info_result.h"

namespace tavrix {

namespace ea = engine::async;
using Folder = ZQCampaignModel::Folder;
using Folders = ZQCampaignModel::Folders;

namespace {

// Forms the debounce key together with the model's address. dispose() must use the same pair to
// cancel a waiting notification.
constexpr const char* kCampaignNotify = "ZQCampaignModel.notifyListeners";

const engine::log::Logger& campaignLog() { return engine::log::Logger::get("ZQCampaignModel"); }


// The integers of a list field, as kept (a list) or as read back from the
// service (a JSON object holding the list); empty when missing.
std::vector<std::int64_t> integersOf(const IDatabaseObject& record, std::string_view field) {
  const Value value = record.getField(field);
  const Value list = value.isJsonObject() ? value.asJsonObject()->data() : value;
  std::vector<std::int64_t> out;
  if (!list.isList()) return out;
  for (const Value& e : *list.asList()) {
    // Entries that are not integers are dropped without an error: a list of 3, "x" and 7 gives 3
    // and 7.
    if (e.isInt()) out.push_back(e.asInt());
  }
  return out;
}

}  // namespace

// ---- Construction and disposal ----

ZQCampaignModel::ZQCampaignModel(ZQCampaignModelServices services) : services_(std::move(services)) {
  // Without an id source, models share the talkback address "campaign", so their popup events can
  // no longer be told apart by address.
  if (!services_.newUuid) services_.newUuid = [] { return std::string("campaign"); };
  if (services_.busy) busyListener_ = services_.busy->addListener([this] { ON_BusyChanged(); });
  if (services_.bus) {
    userEvents_ = services_.bus->on<UserInfoModelEvent>().listen(
        guard_.bind([this](const std::shared_ptr<const UserInfoModelEvent>&) { EB_UserInfoModel(); }));
  }
  // The store callbacks hold a plain this that is not bound to guard_, so dispose() has to remove
  // each of them before the model goes away.
  if (services_.folders) {
    foldersListener_ = services_.folders->addListener([this] { ON_FoldersStoreChanged(); });
    folderChangedListener_ = services_.folders->addChangedListener(
        [this](std::int64_t id, std::int64_t parentId) { ON_FolderChanged(id, parentId); });
  }
  if (services_.files) {
    fileChangedListener_ = services_.files->addChangedListener(
        [this](std::int64_t id, std::int64_t parentId) { ON_FileChanged(id, parentId); });
  }
  talkbackAddress_ = services_.newUuid();
  // Tells dispose() that there are listeners to take off again.
  connected_ = true;
}

// The owner may have called dispose() before; the disposed() check there turns this second call
// into a no-op.
ZQCampaignModel::~ZQCampaignModel() { dispose(); }

// Undoes the constructor's registrations, and can be called repeatedly. The waiting notification
// is cancelled first, then the listeners go, then the guard, and the base class comes last because
// it is what makes disposed() true for later calls.
void ZQCampaignModel::dispose() {
  if (disposed()) return;
  ea::cancelDebounce({this, kCampaignNotify});
  if (connected_) {
    if (services_.busy) services_.busy->removeListener(busyListener_);
    userEvents_.cancel();
    // Carries neither message nor percent, like the firePopup() call that ends a load, so that a
    // progress popup doesn't outlive the model that was feeding it.
    if (services_.bus) services_.bus->fire(PopupProgressEvent(talkbackAddress_));
    if (services_.folders) {
      services_.folders->removeListener(foldersListener_);
      services_.folders->removeChangedListener(folderChangedListener_);
    }
    if (services_.files) services_.files->removeChangedListener(fileChangedListener_);
    connected_ = false;
  }
  // Ends the coroutines still waiting through guard_; they leave with DisposedError, which unwinds
  // their locals, including a raised busy hold.
  guard_.dispose();
  ZQChangeNotifier::dispose();
}

// Replaces the base notification with a debounced one, so a burst of changes, such as a year and
// week selected in one go, doesn't reach the listeners step by step. The delayed callback must
// call the base version by name; calling this one would just schedule itself again.
void ZQCampaignModel::notifyListeners() {
  if (disposed()) return;
  ea::debounce({this, kCampaignNotify}, ea::Millis(100), guard_.bind([this] { ZQChangeNotifier::notifyListeners(); }));
}

// ---- Helpers ----

ZQCustomerConfiguration& ZQCampaignModel::configuration() const {
  // Returns the object held by the services and not a copy, so services_.configuration has to be
  // set, and a change made through the reference is seen by its other holders.
  return const_cast<ZQCustomerConfiguration&>(*services_.configuration);
}

// Asks the provider anew on each call, so answers before and after a wait can differ. Methods that
// test several properties take one copy and use that throughout.
ZQCampaignUser ZQCampaignModel::user() const { return services_.user ? services_.user() : ZQCampaignUser{}; }

std::string ZQCampaignModel::locale() const { return services_.locale ? services_.locale() : std::string("en_US"); }

void ZQCampaignModel::report(const std::string& text) const {
  if (services_.reportError) {
    services_.reportError(text);
  } else {
    ZQErrorHandlingMixin::doReportErrorText(text);
  }
}

// Notifies just on the step from 0 to 1. The counter belongs to the services, so if another holder
// has already raised it to 1, this call makes it 2 and adds no notification here.
void ZQCampaignModel::busyPush() {
  if (!services_.busy) return;
  services_.busy->increment();
  if (services_.busy->counter() == 1) notifyListeners();
}

// Compares isBusy() and not the counter, since a push also counts as busy. If the counter falls
// from 1 to 0 during a push, the model is busy before and after, and the notification is left to
// applyPush().
void ZQCampaignModel::busyPop() {
  if (!services_.busy) return;
  const bool before = isBusy();
  services_.busy->decrement();
  if (before != isBusy()) notifyListeners();
}

namespace {
// Holds the busy counter raised for as long as it lives, so that a step that
// ends early, fails or is cut off by disposal lowers it again.
class BusyHold {
 public:
  // push runs once here and is not kept; pop is stored because the destructor needs it.
  BusyHold(std::function<void()> push, std::function<void()> pop) : pop_(std::move(pop)) { push(); }
  ~BusyHold() { pop_(); }
  // A copy would run pop a second time for a single push and lower the counter too far.
  BusyHold(const BusyHold&) = delete;
  BusyHold& operator=(const BusyHold&) = delete;

 private:
  std::function<void()> pop_;
};
}  // namespace

// Declares a local variable, so it fits once in a scope and just inside member functions. In a
// coroutine that variable lives in the coroutine's frame, which keeps the counter raised across
// each co_await until the scope ends.
#define CAMPAIGN_BUSY_HOLD BusyHold busyHold([this] { busyPush(); }, [this] { busyPop(); })

// The talkback address marks the event as belonging to this model. Called without arguments it
// sends no message and no percent, which is how the loads here finish their progress display.
void ZQCampaignModel::firePopup(std::optional<std::string> message, std::optional<int> percent) {
  if (services_.bus) services_.bus->fire(PopupProgressEvent(talkbackAddress_, std::move(message), percent));
}

void ZQCampaignModel::fireDashboardUpdate() {
  if (services_.bus) services_.bus->fire(ZQDashboardUpdateRequestEvent());
}

void ZQCampaignModel::ON_BusyChanged() { notifyListeners(); }

// Sets or clears the order flag on the files one after another, showing progress as it goes. The
// id list is taken by value because the coroutine still reads it after the caller has moved on.
ea::Future<void> ZQCampaignModel::doOrderFiles(const TavrixText& texts, std::vector<std::int64_t> fileIds, bool order) {
  CAMPAIGN_BUSY_HOLD;
  const ZQCampaignTexts t(texts);
  const std::string label(order ? t.orderAll() : t.doNotOrder());
  firePopup(label, 0);
  // Waiting here, and briefly after each file, hands control back so that other queued work gets a
  // turn before the next write.
  auto start = ea::Future<void>::delayed(ea::Millis(50));
  co_await guard_.bind(start);
  for (std::size_t i = 0; i < fileIds.size(); ++i) {
    firePopup(label, campaign_list::orderProgress(i, fileIds.size()));
    auto writing = doUserOrderChangeItemOrder(fileIds[i], "campaignItemOrder", order);
    // Waits for the outcome instead of the plain result, so one failed write doesn't stop the
    // files after it.
    co_await ea::outcomeOf(guard_, writing);
    auto pause = ea::Future<void>::delayed(ea::Millis(1));
    co_await guard_.bind(pause);
  }
  firePopup();
}

// ---- State queries ----

bool ZQCampaignModel::isPublished() const { return weekFolder_ && weekFolder_->getBoolean("campaignWeekPublished"); }

bool ZQCampaignModel::isApproved() const { return weekFolder_ && weekFolder_->getBoolean("campaignWeekApproved"); }

bool ZQCampaignModel::isLockedByApproval() const {
  if (!services_.folders) return false;
  return services_.folders->isLockedByApproval(campaign_calls::idOf(weekFolder_)) ||
         services_.folders->isLockedByApproval(campaign_calls::idOf(userOrderFolder_));
}

// Having no order folder counts as not closed. An order is closed when its folder is inactive or
// when its closed flag is set.
bool ZQCampaignModel::isOrderFolderClosed() const {
  if (!userOrderFolder_) return false;
  return !userOrderFolder_->active || userOrderFolder_->getBoolean("campaignOrderClosed");
}

bool ZQCampaignModel::isUser() const {
  const ZQCampaignUser u = user();
  return !u.manager && u.validDnaUser && u.campaign;
}

bool ZQCampaignModel::canUploadMedia() const { return weekFolder_ && !isLockedByApproval() && !isPublished(); }

// Stricter than canUploadMedia(), as the week must also be active: an inactive week can still take
// media but no list.
bool ZQCampaignModel::canUploadList() const {
  return weekFolder_ && weekFolder_->active && !isLockedByApproval() && !isPublished();
}

// The push flag keeps the model busy between the steps of a push, when the counter may briefly be
// back at zero.
bool ZQCampaignModel::isBusy() const { return (services_.busy && services_.busy->isBusy()) || isPushing_; }

std::string ZQCampaignModel::toJson() const {
  auto name = [](const Folder& f) { return f ? nlohmann::json(f->name) : nlohmann::json(nullptr); };
  // The ordered variant keeps the keys in the sequence root, year, week, order; the plain JSON
  // type would sort them by name. A level that isn't selected is written as null, so the four keys
  // are present in any state.
  nlohmann::ordered_json out;
  out["root"] = name(campaignRoot_);
  out["year"] = name(yearFolder_);
  out["week"] = name(weekFolder_);
  out["order"] = name(userOrderFolder_);
  return out.dump();
}

// ---- Selection ----

Folders ZQCampaignModel::filteredWeekFolders(const Folders& folders) const {
  const ZQCampaignUser u = user();
  Folders out;
  for (const auto& f : folders) {
    // Inactive weeks get through just while the archived ones are being shown; null entries are
    // dropped in either case.
    if (!f || (!f->active && !showArchivedWeekFolders_)) continue;
    const bool published = f->getBoolean("campaignWeekPublished");
    // The manager role wins over the uploader role. With week A published and week B not, a
    // manager gets both, an uploader gets B and any other user gets A.
    if (u.manager || (u.uploader ? !published : published)) out.push_back(f);
  }
  return campaign_folders::byNameDescending(std::move(out));
}

ea::Future<void> ZQCampaignModel::doInitCampaignRoot(bool update) {
  campaignLog().finest("update: " + std::string(update ? "true" : "false"));
  CAMPAIGN_BUSY_HOLD;
  auto& folders = *services_.folders;
  // A store that already holds folders is used as it stands, so the fetch is paid once.
  if (folders.length() == 0) {
    auto fetching = folders.fetch();
    co_await guard_.bind(fetching);
  }
  auto root = folders.findByName(configuration().folderCampaign());
  // Without update the method does no more than fill an empty store; the selection stays untouched
  // even if the root is found.
  if (root && root->active && update) {
    auto selecting = setCampaignRoot(root);
    co_await guard_.bind(selecting);
    auto refreshing = folders.fetchById(Value(campaign_calls::idOf(root)));
    co_await guard_.bind(refreshing);
  }
}

ea::Future<void> ZQCampaignModel::setCampaignRoot(Folder folder) {
  campaignLog().finest("setCampaignRoot " + (folder ? folder->name + ", " + std::to_string(campaign_calls::idOf(folder)) : "none"));
  // Nothing is cleared or fetched when the folder is the same. Without this, a repeated call would
  // throw away the year, week and order below it.
  if (campaign_folders::same(campaignRoot_, folder)) co_return;
  CAMPAIGN_BUSY_HOLD;
  campaignRoot_ = folder;
  // The lower levels are emptied before the first wait, so code that runs during the fetch doesn't
  // see the new root combined with a year or week of the old one.
  yearFolder_.reset();
  yearFolders_.clear();
  weekFolder_.reset();
  weekFolders_.clear();
  userOrderFolder_.reset();
  if (folder) {
    auto fetching = services_.folders->fetch(campaign_calls::idOf(folder));
    const Folders children = co_await guard_.bind(fetching);
    if (!forSingleCampaign()) {
      // During a push the years are just listed, because applyPush() sets the year itself.
      // Otherwise updateAfterRootChanged() builds the list and picks a year.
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

// Rebuilds the year list and repairs the selection. It also runs after store changes, so a year
// that is still listed is kept along with the week below it.
ea::Future<void> ZQCampaignModel::updateAfterRootChanged() {
  if (forSingleCampaign() || !user().signedIn || !campaignRoot_) co_return;
  auto fetching = services_.folders->fetch(campaign_calls::idOf(campaignRoot_));
  const Folders children = co_await guard_.bind(fetching);
  yearFolders_ = campaign_folders::yearsOf(children);
  if (yearFolders_.empty()) co_return;
  // Dropping the missing year makes the next test pick a new one. With years A and B listed and C
  // selected, C is reset and A, the first, is chosen; setYearFolder() then clears the week and
  // order.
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
  yearFolder_ = folder;
  // Cleared ahead of the fetch for the same reason as in setCampaignRoot(): a week of the previous
  // year must not show under this one.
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
  // updateAfterYearChanged() chooses a week and notifies. During a push, applyPush() takes care of
  // both.
  if (!forSingleCampaign() && !isPushing_) {
    auto updating = updateAfterYearChanged();
    co_await guard_.bind(updating);
  }
}

ea::Future<void> ZQCampaignModel::chooseWeek() {
  const ZQCampaignUser u = user();
  Folder chosen;
  // Managers and uploaders get the first week of the list, which is sorted by descending name:
  // from "2024-12" and "2024-11" they get "2024-12". Other users get the first week that is open
  // for shops.
  if (u.manager || u.uploader) {
    if (!weekFolders_.empty()) chosen = weekFolders_.front();
  } else {
    chosen = campaign_folders::firstOpenForShops(weekFolders_);
  }
  // chosen may be empty here, in which case setWeekFolder() just leaves no week selected.
  auto selecting = setWeekFolder(chosen);
  co_await guard_.bind(selecting);
}

// Brings the selected week in line with a list that has just been refilled, then notifies. The
// caller must have set weekFolders_ first, as the choice and the checks below read it.
ea::Future<void> ZQCampaignModel::updateAfterYearChanged() {
  if (forSingleCampaign() || !user().signedIn || !yearFolder_) co_return;
  if (!weekFolders_.empty() && !weekFolder_) {
    auto choosing = chooseWeek();
    co_await guard_.bind(choosing);
  } else if (weekFolder_) {
    const std::int64_t weekId = campaign_calls::idOf(weekFolder_);
    const Folder listed = campaign_folders::withId(weekFolders_, weekId);
    // A week can leave the list without being deleted. If an uploader's selected week gets
    // published, filteredWeekFolders() drops it, so it isn't found here and the selection is
    // cleared; this call picks no successor.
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

// Selects a week and loads what hangs below it. loadWeek() does the notifying in the normal case;
// the early exit notifies by itself because nothing is loaded.
ea::Future<void> ZQCampaignModel::setWeekFolder(Folder folder) {
  campaignLog().finest("setWeekFolder " + (folder ? folder->name + ", " + std::to_string(campaign_calls::idOf(folder)) : "none"));
  if (campaign_folders::same(weekFolder_, folder)) co_return;
  CAMPAIGN_BUSY_HOLD;
  weekFolder_ = folder;
  // Both folders are children of the week, so they lose their meaning as soon as another one is
  // selected.
  dataFolder_.reset();
  userOrderFolder_.reset();
  // A model without stores only holds its selection.
  if (!folder || !services_.folders) {
    notifyListeners();
    co_return;
  }
  // Puts the week's children in the store. This has to come before loadWeek(), which looks there
  // by name for the data folder and the user's order folder.
  auto fetching = services_.folders->fetch(campaign_calls::idOf(folder));
  co_await guard_.bind(fetching);
  auto loading = loadWeek();
  co_await guard_.bind(loading);
}

// Finds the week's "data" folder or makes it, from cheap to costly: the store, the service, an
// insert, and a second look at the service if the insert gave no id.
ea::Future<void> ZQCampaignModel::findDataFolder() {
  // Remembers which week the search was started for. weekFolder_ may change during the waits, and
  // a result is then dropped so that it doesn't end up as the data folder of another week.
  const Folder week = weekFolder_;
  const std::int64_t weekId = campaign_calls::idOf(week);
  if (auto cached = services_.folders->findByName("data", weekId)) {
    dataFolder_ = cached;
    co_return;
  }
  Client* client = services_.client;
  const std::int64_t customerId = user().customerId;
  // The lambda captures the client and plain values but not this, so the call itself doesn't
  // depend on the model still being alive.
  auto finding = campaign_calls::labelled<Folder>("Check for existing data folder under week folder", [client, customerId, weekId] {
    return client->tavrixFolderPersister.findByName(customerId, weekId, "data");
  });
  const auto found = co_await guard_.bind(finding);
  // The outer test covers a call without a result, the inner one an answer that holds no folder.
  // Both lead on to the insert.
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
    // The insert returns just an id. Fetching the week's children again brings the new folder into
    // the store, so that dataFolder_ refers to the store's object and not to the local draft.
    auto fetching = services_.folders->fetch(weekId);
    co_await guard_.bind(fetching);
    if (campaign_folders::sameId(weekFolder_, week)) dataFolder_ = services_.folders->findById(*inserted);
    co_return;
  }
  // The folder may have come into being between the first lookup and the insert, so a failed
  // insert doesn't yet mean that there is none.
  auto again = campaign_calls::labelled<Folder>("Fetch data folder after failed insert attempt", [client, customerId, weekId] {
    return client->tavrixFolderPersister.findByName(customerId, weekId, "data");
  });
  const auto second = co_await guard_.bind(again);
  if (second && campaign_folders::sameId(weekFolder_, week)) dataFolder_ = *second;
}

// Loads the week's files and then settles the user's order folder. In single-campaign mode it
// stops after the data folder, without files, order or distribution.
ea::Future<void> ZQCampaignModel::loadWeek() {
  const Folder week = weekFolder_;
  auto finding = findDataFolder();
  co_await guard_.bind(finding);
  if (forSingleCampaign()) co_return;
  // Languages are told apart by prefix: "nl_BE" gives Dutch texts, while "de_DE" or a missing
  // locale provider gives English.
  const ZQCampaignTexts texts(services_.locale && locale().starts_with("nl") ? TextLanguage::nl : TextLanguage::en);
  const std::string message(texts.loadingCampaignItems());
  // The progress callback uses this and may be called late in the load, so it is bound to guard_
  // like the waits.
  auto loading = services_.files->fetch(Value(campaign_calls::idOf(week)), guard_.bind([this, message](int current, int total) {
    firePopup(message, campaign_folders::percentOf(current, total));
  }));
  const auto loaded = co_await ea::outcomeOf(guard_, loading);
  // A failed file load is logged and the method carries on, so the order folder and the
  // distribution are still brought up to date.
  if (loaded.failed()) campaignLog().info(ea::errorText(loaded.failure()));
  // Comes before the check on the week, so the popup is ended even when this load has been
  // overtaken.
  firePopup();
  // A week chosen while this one loaded takes over from here.
  if (!campaign_folders::sameId(weekFolder_, week)) co_return;
  const ZQCampaignUser u = user();
  // An order folder is looked after just for a real shop user in a published week that isn't
  // locked. Someone acting for a customer is left out, so merely looking at a week creates no
  // order in that customer's name.
  if (isPublished() && !isLockedByApproval() && !u.impersonatesCustomer && u.validDnaUser &&
      isRecordId(Value(u.dnaLinkRecordId))) {
    const std::string link = dnaLink(u.dnaLinkRecordId);
    // Relies on the children fetched by setWeekFolder(): a folder already in the store is checked
    // by the service, a missing one goes through creation.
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

ea::Future<void> ZQCampaignModel::createUserOrderFolder(std::string link) {
  // An approved week gets no new order folder. The method returns without touching the current
  // order.
  if (isApproved() || !yearFolder_ || !weekFolder_) co_return;
  const Folder week = weekFolder_;
  Client* client = services_.client;
  const std::int64_t customerId = user().customerId, weekId = campaign_calls::idOf(week);
  // The local store may lag behind, so the service is asked first; a folder found there is used
  // instead of creating another.
  auto finding = campaign_calls::labelled<Folder>("Find user order folder", [client, customerId, weekId, link] {
    return client->tavrixFolderPersister.findByName(customerId, weekId, link);
  });
  const auto found = co_await guard_.bind(finding);
  std::optional<std::int64_t> id;
  if (found && *found && (*found)->id) {
    id = (*found)->id;
  } else {
    // The configured names are read now and captured by value, so the service call works with the
    // settings of this moment and needs nothing from the model later.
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
  // The id belongs to the week the work began with. Selecting it after the user moved on would put
  // one week's order under another.
  if (!campaign_folders::sameId(weekFolder_, week)) co_return;
  auto selecting = selectFetchedOrder(id);
  co_await guard_.bind(selecting);
}

// Has the service check an existing order folder and selects the folder whose id comes back; no
// answer leads to no order selected.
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
  const auto checked = co_await guard_.bind(checking);
  if (!campaign_folders::sameId(weekFolder_, week)) co_return;
  auto selecting = selectFetchedOrder(checked ? std::optional<std::int64_t>(*checked) : std::nullopt);
  co_await guard_.bind(selecting);
}

ea::Future<void> ZQCampaignModel::selectFetchedOrder(std::optional<std::int64_t> id) {
  Folder order;
  // No id, an id of 0 or less, or a failed fetch leaves order empty, and the call below then
  // clears the selected order instead of keeping an old one.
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
  // Without an order there are no order files to load, but the distribution still has to be
  // updated, since it falls back from the order folder to the week.
  if (forSingleCampaign() || !folder) {
    notifyListeners();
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
    // The shop id is read back from the folder's name, which is expected to be a DNA link. A name
    // that can't be read as one leaves the id at 0, and the service is asked with that.
    shopId = recordIdFromDnaLink(folder->name);
  } catch (const std::exception&) {
  }
  auto asking = campaign_calls::labelled<bool>("", [client, customerId, weekId, shopId] {
    return client->tavrixCampaign.isDnaRecordValidForCampaignWeek(customerId, weekId, shopId);
  });
  const auto valid = co_await guard_.bind(asking);
  // No answer counts as open, so a failed call doesn't by itself make the shop look closed.
  isFiliaalOpen_ = valid.value_or(true);
  const ZQCampaignTexts texts(services_.locale && locale().starts_with("nl") ? TextLanguage::nl : TextLanguage::en);
  const std::string message(texts.loadingPackage());
  auto loading = services_.files->fetch(Value(campaign_calls::idOf(folder)), guard_.bind([this, message](int current, int total) {
    firePopup(message, campaign_folders::percentOf(current, total));
  }));
  const auto loaded = co_await ea::outcomeOf(guard_, loading);
  if (loaded.failed()) campaignLog().info(ea::errorText(loaded.failure()));
  // Sent after the files are in, because getUserOrderStatus() counts them from the store and does
  // no fetching of its own.
  notifyListeners();
  firePopup();
  auto distributing = doUpdateDistributionModel();
  co_await guard_.bind(distributing);
}

ea::Future<void> ZQCampaignModel::doUpdateDistributionModel() {
  if (!services_.updateDistribution) co_return;
  // The order folder goes before the week: with week 40 and order 57 selected the update runs for
  // 57, and with no order for 40.
  const std::int64_t folderId = userOrderFolder_ ? campaign_calls::idOf(userOrderFolder_) : campaign_calls::idOf(weekFolder_);
  auto updating = services_.updateDistribution(folderId, user().manager);
  co_await guard_.bind(updating);
}

// Selects the folders named by a push, from the root down. The position in ids gives the level: in
// 10, 20, 30, 40 the root is 10, the year 20, the week 30 and the order 40.
ea::Future<void> ZQCampaignModel::applyPush(std::vector<std::int64_t> ids) {
  // Must be set before the first setter runs. It stops setCampaignRoot() and setYearFolder() from
  // picking a year and week of their own, and the store listener from stepping in.
  isPushing_ = true;
  auto& folders = *services_.folders;
  for (std::int64_t id : ids) {
    auto fetching = folders.fetchById(Value(id));
    // A folder that can't be fetched doesn't end the push; the loop below skips whatever the store
    // doesn't hold.
    co_await ea::outcomeOf(guard_, fetching);
  }
  // The order from top to bottom matters, as each setter clears the levels below its own; setting
  // the week before the year would lose it again.
  for (std::size_t level = 0; level < ids.size(); ++level) {
    auto folder = folders.findById(ids[level]);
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
  // A missing order folder is passed as 0, which keeps the list at four positions.
  return applyPush({result->campaignRoot, result->yearFolder, result->weekFolder, result->orderFolder.value_or(0)});
}

ea::Future<void> ZQCampaignModel::doPushUploaderOrder(std::shared_ptr<const TavrixCampaignUploaderInfoResult> result) {
  // With three ids the order level isn't set here, so the order is whatever setWeekFolder()
  // arrives at while loading the week.
  return applyPush({result->campaignRoot, result->yearFolder, result->weekFolder});
}

ea::Future<void> ZQCampaignModel::doRefreshWeekFolders() {
  if (!yearFolder_ || !services_.folders) co_return;
  const std::int64_t yearId = campaign_calls::idOf(yearFolder_);
  auto fetching = services_.folders->fetch(yearId);
  const Folders children = co_await guard_.bind(fetching);
  // Another year was selected during the fetch, and these children would fill its list with the
  // wrong weeks. Just the list is refreshed here; the selected week stays.
  if (campaign_calls::idOf(yearFolder_) != yearId) co_return;
  weekFolders_ = filteredWeekFolders(children);
  notifyListeners();
}

ea::Future<void> ZQCampaignModel::setShowArchivedWeekFolders(bool value) {
  if (value == showArchivedWeekFolders_) co_return;
  // Has to change before the list is rebuilt, because filteredWeekFolders() reads it to decide on
  // inactive weeks.
  showArchivedWeekFolders_ = value;
  if (yearFolder_) {
    auto fetching = services_.folders->fetch(campaign_calls::idOf(yearFolder_));
    const Folders children = co_await guard_.bind(fetching);
    weekFolders_ = filteredWeekFolders(children);
  }
  notifyListeners();
}

// ---- Reactions ----

void ZQCampaignModel::EB_UserInfoModel() { onUserInfoModel(); }

// Selects or creates the order folder once the user's details are known. It is started from an
// event handler that drops the future, so errors are logged here, as no caller waits for them.
ea::Future<void> ZQCampaignModel::onUserInfoModel() {
  const ZQCampaignUser u = user();
  if (!u.signedIn) co_return;
  {
    // The inner block ends the hold before the closing notifyListeners(), so the counter has been
    // lowered by then.
    CAMPAIGN_BUSY_HOLD;
    try {
      if (!isRecordId(Value(u.dnaLinkRecordId))) co_return;
      const std::string link = dnaLink(u.dnaLinkRecordId);
      const std::int64_t weekId = campaign_calls::idOf(weekFolder_);
      // Fetching first lets the lookup below see an order folder that the store didn't hold yet,
      // instead of going on to create one.
      if (weekId > 0) {
        auto fetching = services_.folders->fetch(weekId);
        co_await guard_.bind(fetching);
      }
      if (auto order = weekId > 0 ? services_.folders->findByName(link, weekId) : nullptr) {
        auto selecting = setUserOrderFolder(order);
        co_await guard_.bind(selecting);
      } else if (!creatingUserOrderFolder_) {
        // User events can arrive in quick succession. The flag keeps a second one from starting
        // another creation while the first is still waiting for the service.
        creatingUserOrderFolder_ = true;
        auto creating = createUserOrderFolder(link);
        // Taking the outcome lets the flag be lowered and the dashboard updated after a failure
        // too; the error is then thrown on to the handler below, which logs it.
        const auto created = co_await ea::outcomeOf(guard_, creating);
        creatingUserOrderFolder_ = false;
        fireDashboardUpdate();
        if (created.failed()) std::rethrow_exception(created.failure());
      }
    } catch (const ea::DisposedError&) {
      // Disposal is no failure to log, and passing it on ends the coroutine before it touches the
      // model again.
      throw;
    } catch (...) {
      campaignLog().severe(ea::errorText(std::current_exception()));
    }
  }
  notifyListeners();
}

void ZQCampaignModel::ON_FolderChanged(std::int64_t id, std::int64_t parentId) { onFolderChanged(id, parentId); }

// Reacts to a single changed folder when its parent is one of the selected folders. With year 20
// selected, a change to week 30 below it is handled, while one below an unselected year 21 is
// skipped.
ea::Future<void> ZQCampaignModel::onFolderChanged(std::int64_t id, std::int64_t parentId) {
  campaignLog().finest("folder " + std::to_string(id) + " of " + std::to_string(parentId) + " changed");
  const std::pair<const char*, const Folder*> selected[] = {{"campaignRoot", &campaignRoot_},
                                                            {"yearFolder", &yearFolder_},
                                                            {"weekFolder", &weekFolder_},
                                                            {"userOrderFolder", &userOrderFolder_}};
  bool concerned = false;
  for (const auto& [name, folder] : selected) {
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
  // A folder still in the store counts as a week if its parent is a listed year. One that is gone
  // has no parent to ask, so its id is looked up in weekFolders_, which at this point still holds
  // the list from before the change.
  if (changed ? campaign_folders::containsId(yearFolders_, changed->parentId.value_or(0))
              : campaign_folders::containsId(weekFolders_, id)) {
    fireDashboardUpdate();
  }
  if (weekFolder_ && campaign_calls::idOf(weekFolder_) == id) {
    // changed is empty when the store no longer has the folder, and the setter then clears the
    // selection.
    auto selecting = setWeekFolder(changed);
    co_await guard_.bind(selecting);
  } else if (userOrderFolder_ && campaign_calls::idOf(userOrderFolder_) == id) {
    auto selecting = setUserOrderFolder(changed);
    co_await guard_.bind(selecting);
  }
  if (yearFolder_ && campaign_calls::idOf(yearFolder_) == parentId) {
    auto fetching = services_.folders->fetch(parentId);
    const Folders children = co_await guard_.bind(fetching);
    // Selecting above and fetching here both wait, so the year is compared again before its list
    // is replaced.
    if (!yearFolder_ || campaign_calls::idOf(yearFolder_) != parentId) co_return;
    weekFolders_ = filteredWeekFolders(children);
    if (!forSingleCampaign() && !isPushing_) {
      auto updating = updateAfterYearChanged();
      co_await guard_.bind(updating);
    }
    notifyListeners();
  }
}

void ZQCampaignModel::ON_FoldersStoreChanged() {
  // In single-campaign mode the selection doesn't follow the store.
  if (!forSingleCampaign()) onFoldersStoreChanged();
}

// Compares the lists held here with what the store has now and does work just where they differ.
// As that work fetches folders and can itself change the store, equal hashes are what bring the
// cycle to rest.
ea::Future<void> ZQCampaignModel::onFoldersStoreChanged() {
  auto& folders = *services_.folders;
  if (campaignRoot_ && !isPushing_) {
    Folders cached;
    for (const auto& child : folders.findByParentId(Value(campaign_calls::idOf(campaignRoot_)))) {
      if (child && child->active) cached.push_back(child);
    }
    cached = campaign_folders::byNameDescending(std::move(cached));
    // Both sides are sorted alike before hashing, so a difference in order alone isn't taken for a
    // change.
    if (campaign_folders::versionsHash(campaign_folders::byNameDescending(yearFolders_)) !=
        campaign_folders::versionsHash(cached)) {
      auto updating = updateAfterRootChanged();
      co_await guard_.bind(updating);
    }
  }
  if (yearFolder_ && !isPushing_) {
    const std::int64_t yearId = campaign_calls::idOf(yearFolder_);
    // The cached weeks go through the same filter as the held list. A week that gets published
    // therefore shows up as a difference for an uploader, whose filtered list loses it.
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
  // A parent of 0 stands for no parent and must not match a level; the rest is a quick way out for
  // files outside the selected folders.
  if (parentId == 0 || std::find(std::begin(ids), std::end(ids), parentId) == std::end(ids)) return;
  auto file = services_.files->findById(id);
  // Of the files that get this far, just those in the user's order lead to a notification. With
  // week 30 and order 40, a file in 30 passes the first test and stops here.
  if (!file || file->parentId.value_or(0) != campaign_calls::idOf(userOrderFolder_)) return;
  campaignLog().finest("file " + std::to_string(id) + " changed");
  notifyListeners();
}

// ---- Reports ----

std::string ZQCampaignModel::getCampaignManagerConnectedMetadataStatus(const TavrixText& translations) const {
  if (!weekFolder_) return "";
  const ZQCampaignTexts texts(translations);
  // Reads what loadWeek() has put in the store, so the report covers the files loaded so far.
  const auto items = services_.files->findByParentId(Value(campaign_calls::idOf(weekFolder_)));
  std::string out;
  for (const auto& name : configuration().metaCampaignItemMandatoryFields()) {
    auto definition = services_.definitions->findByName(name);
    // Without a definition there is nothing to test the items against, so the field gets its own
    // line and the count is skipped.
    if (!definition) {
      out += texts.noMetadataDefinitionDefined(name) + "\n";
      continue;
    }
    // Counts the items that lack the field: with 3 of 10 missing it, the line is built from "3"
    // and "10". Fields that are complete add nothing, so an empty report means no gaps were found.
    const auto missing = std::count_if(items.begin(), items.end(), [&](const auto& item) {
      return item && !item->hasMetadataDefinitionId(*definition);
    });
    if (missing > 0) {
      out += texts.metadataDefinitionNotAttached(name, std::to_string(missing), std::to_string(items.size())) + "\n";
    }
  }
  return out;
}

std::string ZQCampaignModel::getUserOrderStatus(const TavrixText& translations) const {
  if (!userOrderFolder_ || isFiliaalClosed()) return "";
  const ZQCampaignTexts texts(translations);
  // A closed order that is also locked by approval doesn't get this text but goes on to the item
  // count.
  if (isOrderFolderClosed() && !isLockedByApproval()) return std::string(texts.youHaveAlreadyOrderedThisPackage());
  const auto items = services_.files->findByParentId(Value(campaign_calls::idOf(userOrderFolder_)));
  const auto ordered = std::count_if(items.begin(), items.end(), [](const auto& item) {
    // An item without the flag counts as ordered. With two items set, one without a flag and two
    // cleared, the text gets 3 of 5.
    return item && item->getBoolean("campaignItemOrder", true);
  });
  return texts.itemsSelectedToOrder(std::to_string(ordered), std::to_string(items.size()));
}

// ---- Item writes ----

ea::Future<void> ZQCampaignModel::writeItem(std::int64_t fileId, std::string label, bool refetch, int settleMillis) {
  // Looks up the same stored object that the caller has just changed and sends it as a whole.
  // Callers must have checked that the file exists and set its fields before calling.
  auto file = services_.files->findById(fileId);
  Client* client = services_.client;
  auto writing = campaign_calls::labelled<bool>(std::move(label), [client, file] { return client->tavrixFilePersister.update(file, false); });
  co_await guard_.bind(writing);
  if (refetch) {
    auto fetching = services_.files->fetchById(Value(fileId), {.ifNotPresent = false});
    // The outcome is ignored, so a failed refetch leaves the local values standing and doesn't
    // make the write look failed.
    co_await ea::outcomeOf(guard_, fetching);
  }
  if (settleMillis > 0) {
    auto pause = ea::Future<void>::delayed(ea::Millis(settleMillis));
    co_await guard_.bind(pause);
  }
}

ea::Future<void> ZQCampaignModel::doUserOrderChangeItemAmount(std::int64_t fileId, std::string field,
                                                              std::string amount) {
  auto file = services_.files->findById(fileId);
  if (!file) co_return;
  const std::int64_t value = campaign_folders::integerOf(amount);
  // The order flag follows the amount: "3" stores 3 and marks the item as ordered, while "0"
  // stores 0 and clears the mark.
  file->setField("campaignItemOrder", Value(value > 0));
  file->setField(field, Value(value));
  auto writing = writeItem(fileId, "Update campaign item order amount", true, 100);
  co_await guard_.bind(writing);
}

ea::Future<void> ZQCampaignModel::doUserOrderChangeItemAmountMaximum(std::int64_t fileId, std::string field,
                                                                     std::string amount) {
  auto file = services_.files->findById(fileId);
  if (!file) co_return;
  // Unlike the order amount, the maximum leaves the order flag alone.
  file->setField(field, Value(campaign_folders::integerOf(amount)));
  auto writing = writeItem(fileId, "Update campaign item maximum order amount", true, 100);
  co_await guard_.bind(writing);
}

ea::Future<void> ZQCampaignModel::doUserOrderChangeItemAmountFixed(std::int64_t fileId, std::string field,
                                                                   bool value) {
  auto file = services_.files->findById(fileId);
  if (!file) co_return;
  file->setField(field, Value(value));
  auto writing = writeItem(fileId, "Update campaign item fixed order amount flag", false, 0);
  co_await guard_.bind(writing);
}

ea::Future<void> ZQCampaignModel::doUserOrderChangeItemOrder(std::int64_t fileId, std::string field, bool value) {
  auto file = services_.files->findById(fileId);
  if (!file) co_return;
  file->setField(field, Value(value));
  // An item can't be ordered with amount 0, so switching it on makes that 1. Switching it off
  // keeps the amount: an item with 4 that is turned off and on again still has 4.
  if (value && file->getInteger("campaignItemOrderAmount") == 0) file->setField("campaignItemOrderAmount", Value(1));
  auto writing = writeItem(fileId, "Update campaign item order flag", false, 0);
  co_await guard_.bind(writing);
}

ea::Future<void> ZQCampaignModel::doWeekFileParallelReviewersUpdate(std::int64_t fileId, std::string field,
                                                                    std::vector<std::int64_t> reviewers) {
  auto file = services_.files->findById(fileId);
  if (!file) co_return;
  auto current = integersOf(*file, field);
  auto wanted = reviewers;
  // Sorted copies make the comparison blind to order: 3, 1 against a stored 1, 3 writes nothing.
  // Duplicates do count, so 1, 1 differs from 1.
  std::sort(current.begin(), current.end());
  std::sort(wanted.begin(), wanted.end());
  if (current == wanted) co_return;
  std::vector<Value> values;
  // Built from the list as given and not from the sorted copy, so the caller's order of reviewers
  // is what gets stored.
  for (std::int64_t r : reviewers) values.emplace_back(r);
  file->setField(field, Value::list(std::move(values)));
  writeItem(fileId, "Update parallel reviewers", false, 0);
}

}  // namespace tavrix
