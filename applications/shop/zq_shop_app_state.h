#pragma once

// What the web shop decides: the folder whose files are listed (found as the
// customer's shop folder, then chosen in the drawer, by the folder path or
// by a pushed file), the selection, the busy state of a fetch, the shop
// fields the tiles show, the search filter, the content viewer of a file and
// the cookie settings of its paging. The view (zq_shop_app.cpp) shows it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/mixins/zq_cookie_settings_mixin.h"
#include "core/models/lists/list_filter_object.h"
#include "core/reactive/zq_change_notifier.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/stream_subscription.h"
#include "engine/async/timer.h"
#include "ui/scaffold/applications/zq_application_info.h"

namespace tavrix {

class Client;
class EventBus;
class FilesStore;
class FoldersStore;
class IApplication;
class MetadataDefinitionsStore;
class TavrixFile;
class TavrixMetadataDefinition;
class TavrixText;
class ZQApplicationPushEvent;
class ZQCustomerConfiguration;
class IStoreUserInfo;

struct ZQShopAppServices {
  std::shared_ptr<Client> client{};
  std::shared_ptr<EventBus> bus{};
  std::shared_ptr<IStoreUserInfo> user{};
  // The effective customer's name (of the impersonated customer while
  // impersonating), which names the shop's settings.
  std::string customerName{};
  std::shared_ptr<ZQCustomerConfiguration> customerConfiguration{};
  std::shared_ptr<FilesStore> files{};
  std::shared_ptr<FoldersStore> folders{};
  std::shared_ptr<MetadataDefinitionsStore> definitions{};
  std::shared_ptr<IApplication> application{};
  std::function<std::string()> newUuid{};
  // Launches a description beside the shop.
  std::function<void(ZQApplicationInfoPtr)> launch{};
  // Opens the drawer unless it is open (or gone).
  std::function<void()> openDrawer{};
};

class ZQShopAppState final : public ZQChangeNotifier {
 public:
  using Filtering = ZQListFilteringModel<TavrixFile>;
  static constexpr const char* kContentViewerTagPrefix = "zq-file-content-viewer";

  ZQShopAppState(ZQApplicationInfoPtr info, ZQShopAppServices services);
  ~ZQShopAppState() override;

  // Connects the push handler, computes the shop fields and looks for the
  // shop folder (not awaited).
  void start();
  void dispose() override;

  const std::string& applicationId() const { return info_->componentId; }
  std::optional<std::int64_t> currentFolderId() const { return currentFolderId_; }
  // The list is shown only for a folder that is a record id.
  bool listVisible() const { return currentFolderId_.value_or(0) > 0; }
  const std::vector<std::int64_t>& selectedRecordIds() const { return selectedRecordIds_; }
  bool busy() const { return busy_; }
  bool slideoutOpen() const { return slideoutOpen_; }
  const std::vector<std::string>& fields() const { return fields_; }
  const std::shared_ptr<Filtering>& filtering() const { return filtering_; }
  const std::string& cookieSettingsName() const { return cookies_.cookieSettingsName; }
  bool cookieSettingsLoaded() const { return cookies_.cookieSettingsLoaded(); }

  // The names of the definitions whose fields a shop tile shows: by name,
  // name prefix or shop input type, with a viewer that is no stand-in, in
  // the standard record order. `viewerTag` gives an input type's viewer tag.
  static std::vector<std::string> shopFields(
      std::vector<std::shared_ptr<TavrixMetadataDefinition>> definitions,
      const std::function<std::string(const std::string& inputType)>& viewerTag);
  // "1 Item", "0 Items", "5 Items".
  static std::string itemCountText(std::size_t count);

  engine::async::Future<void> ON_NavigateTo(std::int64_t folderId);
  void ON_FolderPathClick(std::optional<std::int64_t> folderId);
  void ON_ListFilterSimple(Filtering::Filter filter);
  void ON_SelectionChanged(std::vector<std::int64_t> ids);
  // The name and type are its own: the list's texts may be gone when the
  // service has answered the existence check.
  engine::async::Future<void> ON_FileItemContent(std::int64_t fileId, std::string name, std::string type,
                                                 const TavrixText& texts);
  // True when the open state changed.
  bool ON_SlideoutOpened(bool open);
  void EB_ApplicationPush(const ZQApplicationPushEvent& event);
  // The pushed record's folder becomes the current one, with the file chosen.
  engine::async::Future<void> applyPushed(std::string value);

  engine::async::LifetimeGuard& lifetimeGuard() { return guard_; }

 private:
  engine::async::Future<void> initShopFolder();
  engine::async::Future<void> doFetchFiles();
  void openDrawerDelayed();
  std::int64_t customerId() const;
  // The file's linked thumbnail file, when a thumbnail file link names one.
  std::int64_t contentIdOf(std::int64_t fileId) const;

  ZQApplicationInfoPtr info_;
  ZQShopAppServices services_;
  std::optional<std::int64_t> currentFolderId_{};
  std::vector<std::int64_t> selectedRecordIds_{};
  bool busy_ = false;
  bool slideoutOpen_ = false;
  std::vector<std::string> fields_{};
  std::shared_ptr<Filtering> filtering_{};
  ZQCookieSettingsMixin cookies_;
  engine::async::StreamSubscription push_;
  engine::async::ScopedTimer drawerTimer_;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
