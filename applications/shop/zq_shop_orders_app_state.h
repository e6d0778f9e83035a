#pragma once

// What the web-shop orders application decides, without a screen: the two
// order flags the list is narrowed by (unticking "Finalized" unticks
// "Processed" too; both are stored in the user's named settings once those
// have loaded), the search filter, the selection, the open slide-out, and
// the viewer and editor launches (commands/shop_order_commands.h). The view
// (zq_shop_orders_app.h) shows it and forwards what the user does; the
// launches run on the runner of the application's frame.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "appkit/commands/zq_command_runner.h"
#include "applications/shop/commands/shop_order_commands.h"
#include "core/mixins/zq_cookie_settings_mixin.h"
#include "core/models/lists/list_filter_object.h"
#include "core/reactive/zq_change_notifier.h"
#include "core/reactive/zq_component_tags.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "ui/scaffold/applications/zq_application_info.h"

namespace tavrix {

class Client;
class EventBus;
class IApplication;
class IDatabaseObject;
class ShopCartsStore;
class TavrixMetadataDefinition;
class TavrixShopCart;
class TavrixText;
class ZQUserInfoModel;

class ZQShopOrdersAppState final : public ZQChangeNotifier {
 public:
  using Filtering = ZQListFilteringModel<IDatabaseObject>;
  static constexpr const char* kEditorTag = tags::kShopOrderRecordEditorSlideout;
  static constexpr const char* kViewerTag = tags::kShopOrderRecordViewerSlideout;
  static constexpr const char* kSettingsPrefix = "zq-shop-orders-app-";

  struct Services {
    Client* client = nullptr;
    std::shared_ptr<EventBus> bus{};
    std::shared_ptr<ZQUserInfoModel> user{};
    std::shared_ptr<ShopCartsStore> carts{};
    // The named settings of the signed-in user.
    std::shared_ptr<IApplication> application{};
    std::function<std::string()> newUuid{};
    // Opens a description (by default through the application launcher).
    std::function<void(const ZQApplicationInfoPtr&)> launch{};
    // Closes the drawer when it is open.
    std::function<void()> closeDrawer{};
    // Reports a failure (by default the error-reporting mixin).
    std::function<void(std::exception_ptr)> reportError{};
  };

  ZQShopOrdersAppState(ZQApplicationInfoPtr info, Services services, ZQCommandRunner& runner);
  ~ZQShopOrdersAppState() override;

  // Loads the settings, then applies them and fetches the orders.
  engine::async::Future<void> start();
  void dispose() override;

  const std::string& applicationId() const { return info_->componentId; }
  bool finalized() const { return finalized_; }
  bool processed() const { return processed_; }
  const std::vector<std::int64_t>& selectedRecordIds() const { return selected_; }
  bool slideoutOpen() const { return slideoutOpen_; }
  bool shouldRenderEdit() const { return !selected_.empty(); }
  bool settingsLoaded() const { return cookies_.cookieSettingsLoaded(); }
  const std::string& cookieSettingsName() const { return cookies_.cookieSettingsName; }
  const std::shared_ptr<Filtering>& filtering() const { return filtering_; }
  // The list's columns, in order.
  static const std::vector<std::string>& fields();
  // The columns' own definitions (a stored definition of the name wins).
  static std::vector<std::shared_ptr<TavrixMetadataDefinition>> columnDefinitions();
  // Whether the flag filter keeps the order.
  bool passes(const IDatabaseObject& record) const;

  void ON_CookieSettings();
  engine::async::Future<void> ON_Refresh();
  void ON_FilterFinalized(bool value);
  void ON_FilterProcessed(bool value);
  void ON_ListFilterSimple(Filtering::Filter filter);
  void ON_SelectionChanged(std::vector<std::int64_t> ids);
  // True when the open state changed.
  bool ON_SlideoutOpened(bool open);
  // The viewer beside the list, without a lock.
  void ON_ItemInfo(std::int64_t id, const TavrixText& texts);
  // The editor, modal, once the order is locked for the acting user.
  engine::async::Future<void> ON_EditClick(const TavrixText& texts);

  // A child of the application: a new id, the record's JSON as payload.
  ZQApplicationInfoPtr describe(const std::string& tag, const TavrixShopCart& record, bool modal) const;

 private:
  void doUpdateFilters();
  // A selected order that the filters now hide is no longer selected: Edit
  // and View act only on orders the list shows.
  void dropHiddenSelection();
  void doSaveCookieSettings();
  void writeSettings();
  void launch(const ZQApplicationInfoPtr& info) const;
  // What the orders' commands see: the selection now, the row's order.
  ZQShopOrderCommandContext commandContext(const TavrixText& texts, std::int64_t rowId = 0);

  ZQApplicationInfoPtr info_;
  Services services_;
  bool finalized_ = true;
  bool processed_ = true;
  std::vector<std::int64_t> selected_;
  bool slideoutOpen_ = false;
  bool started_ = false;
  std::shared_ptr<Filtering> filtering_;
  ZQCookieSettingsMixin cookies_;
  ZQCommandRunner& runner_;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
