/*
 * Ties one campaign view to the shared busy counter, the event bus and the folder and file stores,
 * and answers questions about the selected week and shop order. The constructor registers the
 * listeners and dispose takes them off again, so the two must stay in step. Changes reach viewers
 * through notifyListeners, which gathers bursts into one late notification. The state queries are
 * computed from the selected folders, the user's facts and the stores at each call, and the two
 * reports build on them to produce translated text.
 */
#include "applications/campaign/state/zq_campaign_model.h"
#include "applications/campaign/state/zq_campaign_service_call.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "applications/campaign/texts/zq_campaign_texts.h"
#include "core/events/app_events.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/shared/zq_small_models.h"
#include "core/reactive/event_bus.h"
#include "engine/async/debounce_registry.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_metadata_definition.h"

namespace tavrix {

namespace ea = engine::async;
using Folder = ZQCampaignModel::Folder;
using Folders = ZQCampaignModel::Folders;

namespace {

// Second half of the debounce key. The first half is the model's own address, so two models never
// cancel or merge each other's notifications.
constexpr const char* kCampaignNotify = "ZQCampaignModel.notifyListeners";

}  // namespace

// ---- Construction and disposal ----

ZQCampaignModel::ZQCampaignModel(ZQCampaignModelServices services) : services_(std::move(services)) {
  // Guarantees a callable generator, since the talkback address is taken from it below without a
  // check.
  if (!services_.newUuid) services_.newUuid = [] { return std::string("campaign"); };
  if (services_.busy) busyListener_ = services_.busy->addListener([this] { ON_BusyChanged(); });
  if (services_.bus) {
    userEvents_ = services_.bus->on<UserInfoModelEvent>().listen(
        guard_.bind([this](const std::shared_ptr<const UserInfoModelEvent>&) { EB_UserInfoModel(); }));
  }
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
  // Set last: dispose unregisters and fires its pop-up event only when this is true, and resets
  // it.
  connected_ = true;
}

ZQCampaignModel::~ZQCampaignModel() { dispose(); }

void ZQCampaignModel::dispose() {
  if (disposed()) return;
  // The pending notification is keyed by this object's address, so it is dropped before anything
  // else is torn down.
  ea::cancelDebounce({this, kCampaignNotify});
  if (connected_) {
    if (services_.busy) services_.busy->removeListener(busyListener_);
    userEvents_.cancel();
    if (services_.bus) services_.bus->fire(PopupProgressEvent(talkbackAddress_));
    if (services_.folders) {
      services_.folders->removeListener(foldersListener_);
      services_.folders->removeChangedListener(folderChangedListener_);
    }
    if (services_.files) services_.files->removeChangedListener(fileChangedListener_);
    connected_ = false;
  }
  guard_.dispose();
  ZQChangeNotifier::dispose();
}

void ZQCampaignModel::notifyListeners() {
  if (disposed()) return;
  // The base class's version is named explicitly. An unqualified call would land in this override
  // again and postpone the notification forever.
  ea::debounce({this, kCampaignNotify}, ea::Millis(100), guard_.bind([this] { ZQChangeNotifier::notifyListeners(); }));
}

// ---- Helpers ----

ZQCustomerConfiguration& ZQCampaignModel::configuration() const {
  // Drops the const of the shared configuration so that its non-const methods can be called. A
  // change made through this reference reaches every other holder of the object. The configuration
  // must be set.
  return const_cast<ZQCustomerConfiguration&>(*services_.configuration);
}

ZQCampaignUser ZQCampaignModel::user() const { return services_.user ? services_.user() : ZQCampaignUser{}; }

std::string ZQCampaignModel::locale() const { return services_.locale ? services_.locale() : std::string("en_US"); }

void ZQCampaignModel::report(const std::string& text) const {
  if (services_.reportError) {
    services_.reportError(text);
  } else {
    ZQErrorHandlingMixin::doReportErrorText(text);
  }
}

void ZQCampaignModel::busyPush() {
  if (!services_.busy) return;
  services_.busy->increment();
  // Notifies only when the counter leaves 0; a nested push, from 1 to 2, adds nothing here.
  if (services_.busy->counter() == 1) notifyListeners();
}

void ZQCampaignModel::busyPop() {
  if (!services_.busy) return;
  const bool before = isBusy();
  services_.busy->decrement();
  // Compares the whole busy state rather than the counter. Going from 2 to 1 changes nothing, and
  // going from 1 to 0 during a push doesn't either, because isPushing_ alone keeps the model busy.
  if (before != isBusy()) notifyListeners();
}

void ZQCampaignModel::firePopup(std::optional<std::string> message, std::optional<int> percent) {
  if (services_.bus) services_.bus->fire(PopupProgressEvent(talkbackAddress_, std::move(message), percent));
}

void ZQCampaignModel::fireDashboardUpdate() {
  if (services_.bus) services_.bus->fire(ZQDashboardUpdateRequestEvent());
}

void ZQCampaignModel::ON_BusyChanged() { notifyListeners(); }

// ---- State queries ----

bool ZQCampaignModel::isPublished() const { return weekFolder_ && weekFolder_->getBoolean("campaignWeekPublished"); }

bool ZQCampaignModel::isApproved() const { return weekFolder_ && weekFolder_->getBoolean("campaignWeekApproved"); }

bool ZQCampaignModel::isLockedByApproval() const {
  // An approved week is closed for production whether or not the service
  // has locked its folder yet: no order of it changes any more.
  if (isApproved()) return true;
  if (!services_.folders) return false;
  return services_.folders->isLockedByApproval(campaign_calls::idOf(weekFolder_)) ||
         services_.folders->isLockedByApproval(campaign_calls::idOf(userOrderFolder_));
}

bool ZQCampaignModel::isOrderFolderClosed() const {
  if (!userOrderFolder_) return false;
  // An inactive order folder counts as closed even without the flag. With no order folder at all
  // the answer is "not closed", so isOrderFolderOpen is then true.
  return !userOrderFolder_->active || userOrderFolder_->getBoolean("campaignOrderClosed");
}

bool ZQCampaignModel::isUser() const {
  // One copy is read so that the three facts come from the same moment. A manager is never a user
  // here, whatever the other two say.
  const ZQCampaignUser u = user();
  return !u.manager && u.validDnaUser && u.campaign;
}

bool ZQCampaignModel::canUploadMedia() const { return weekFolder_ && !isLockedByApproval() && !isPublished(); }

bool ZQCampaignModel::canUploadList() const {
  // Stricter than canUploadMedia by one condition: an inactive week can still take media but no
  // list.
  return weekFolder_ && weekFolder_->active && !isLockedByApproval() && !isPublished();
}

bool ZQCampaignModel::isBusy() const { return (services_.busy && services_.busy->isBusy()) || isPushing_; }

std::string ZQCampaignModel::toJson() const {
  auto name = [](const Folder& f) { return f ? nlohmann::json(f->name) : nlohmann::json(nullptr); };
  // The ordered variant keeps insertion order; plain nlohmann::json would sort the keys to order,
  // root, week, year.
  nlohmann::ordered_json out;
  out["root"] = name(campaignRoot_);
  out["year"] = name(yearFolder_);
  out["week"] = name(weekFolder_);
  out["order"] = name(userOrderFolder_);
  return out.dump();
}


// ---- Reports ----

std::string ZQCampaignModel::getCampaignManagerConnectedMetadataStatus(const TavrixText& translations) const {
  if (!weekFolder_) return "";
  const ZQCampaignTexts texts(translations);
  const auto items = services_.files->findByParentId(Value(campaign_calls::idOf(weekFolder_)));
  std::string out;
  for (const auto& name : configuration().metaCampaignItemMandatoryFields()) {
    auto definition = services_.definitions->findByName(name);
    if (!definition) {
      out += texts.noMetadataDefinitionDefined(name) + "\n";
      // An undefined field gets this one line only, as there is no definition to look for on the
      // items.
      continue;
    }
    // Null entries aren't counted as missing but stay in the total: of 12 entries with 3 lacking
    // the field and 1 null, the line gets 3 and 12. A week without items yields no such line.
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
  // A closed order in a locked week skips this message and gets the item counts below.
  if (isOrderFolderClosed() && !isLockedByApproval()) return std::string(texts.youHaveAlreadyOrderedThisPackage());
  const auto items = services_.files->findByParentId(Value(campaign_calls::idOf(userOrderFolder_)));
  const auto ordered = std::count_if(items.begin(), items.end(), [](const auto& item) {
    // The fall-back is true, so an item without the flag counts as ordered: 5 set to true, 3 unset
    // and 2 set to false give 8 of 10.
    return item && item->getBoolean("campaignItemOrder", true);
  });
  return texts.itemsSelectedToOrder(std::to_string(ordered), std::to_string(items.size()));
}
}  // namespace tavrix
