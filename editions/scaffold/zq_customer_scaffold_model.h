#pragma once

// The hub of a customer edition's frame. Made when the edition's scaffold is
// first built, it sets the desktop layout and the button style of the
// edition's kind, and then, at every initialisation run, makes sure the
// folders, the cart, the user groups and the metadata definitions are
// loaded, merges the edition's configuration and callback providers into the
// shared ones (the edition initialised last is in force for the whole
// client), takes the bar's colours and the dialog headers' colours from the
// effective customer's metadata, and tells its viewers. Runs start at
// creation, after every change of the signed-in user model and after an
// impersonation starts.
//
// The cookie editions also keep the user's icons-only drawer as a per-user
// setting, open the dashboard by themselves one second after the setting is
// loaded (unless one runs), and follow changes of the customer's top-level
// folders (one notification 500 ms after a burst).
//
// The model references the shared models and stores of the session and owns
// only its controller; disposing it ends every run where it waits.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "colours/models/color.h"
#include "core/mixins/zq_cookie_settings_mixin.h"
#include "core/reactive/zq_change_notifier.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "engine/view/build_context.h"
#include "editions/scaffold/zq_customer_scaffold_controller.h"
#include "editions/scaffold/zq_edition.h"

namespace tavrix {

class CustomersStore;
class EventBus;
class FoldersStore;
class IApplication;
class IUuidFactory;
class MetadataDefinitionsStore;
class ShopCartStore;
class TavrixEntityChanged;
class TavrixEntityCreated;
class TavrixEntityDeleted;
class UserGroupsStore;
class UserInfoModelEvent;
class UserIsImpersonatingEvent;
class ZQApplicationsStore;
class ZQButtonStyleModel;
class ZQCustomerCallbackProviders;
class ZQCustomerConfiguration;
class ZQScaffoldModel;
class ZQThemeModel;
class ZQUserInfoModel;
template <class M>
class ServiceMessageEvent;
namespace material {
class ZQDarkModeModel;
}

// The shared models and stores the model works with, from the providers of
// the session.
struct ZQCustomerScaffoldParts {
  std::shared_ptr<material::ZQDarkModeModel> darkMode{};
  std::shared_ptr<ZQButtonStyleModel> buttonStyle{};
  std::shared_ptr<ZQScaffoldModel> scaffoldModel{};
  // Cookie editions.
  std::shared_ptr<IApplication> application{};
  std::shared_ptr<EventBus> eventbus{};
  std::shared_ptr<ZQThemeModel> themeModel{};
  std::shared_ptr<ZQUserInfoModel> userInfoModel{};
  std::shared_ptr<ZQCustomerConfiguration> customerConfiguration{};
  // Editions with callback providers.
  std::shared_ptr<ZQCustomerCallbackProviders> customerCallbackProviders{};
  std::shared_ptr<CustomersStore> customersStore{};
  std::shared_ptr<UserGroupsStore> userGroupsStore{};
  std::shared_ptr<FoldersStore> foldersStore{};
  std::shared_ptr<MetadataDefinitionsStore> metadataDefinitionsStore{};
  std::shared_ptr<ShopCartStore> shopCartStore{};
  // What the dashboard is opened with.
  std::shared_ptr<ZQApplicationsStore> applicationsStore{};
  std::shared_ptr<IUuidFactory> uuidFactory{};

  // The values provided above the context; a missing one throws the
  // provider's "Provider <type> not found." (ProviderNotFoundException).
  static ZQCustomerScaffoldParts of(engine::view::BuildContext& context, const ZQEdition& edition);
};

class ZQCustomerScaffoldModel final : public ZQChangeNotifier, public ZQCookieSettingsMixin {
 public:
  static constexpr int kFolderNotificationDelayMs = 500;
  static constexpr engine::async::Millis kDashboardDelay{1000};

  ZQCustomerScaffoldModel(const ZQEdition& edition, ZQCustomerScaffoldParts parts);
  ~ZQCustomerScaffoldModel() override;
  static std::shared_ptr<ZQCustomerScaffoldModel> create(engine::view::BuildContext& context,
                                                         const ZQEdition& edition);

  const ZQEdition& edition() const { return edition_; }
  const ZQCustomerScaffoldParts& parts() const { return parts_; }
  const ZQCustomerScaffoldController& controller() const { return controller_; }

  // The dashboard's component tags for the current user.
  std::vector<std::string> dashboardContents() const;

  // The bar's colours from the effective customer's metadata; none: the
  // theme's.
  const std::optional<Color>& customerScaffoldHeaderForegroundColor() const { return headerForeground_; }
  const std::optional<Color>& customerScaffoldHeaderBackgroundColor() const { return headerBackground_; }

  void dispose() override;

  // One initialisation run; the future completes when it is done.
  engine::async::Future<void> init();
  // Opens the dashboard one second later when its gate is open.
  engine::async::Future<void> initDashboard();

  void EB_EntityCreated(const ServiceMessageEvent<TavrixEntityCreated>& event);
  void EB_EntityChanged(const ServiceMessageEvent<TavrixEntityChanged>& event);
  void EB_EntityDeleted(const ServiceMessageEvent<TavrixEntityDeleted>& event);
  void EB_UserInfoModel(const UserInfoModelEvent& event);
  void EB_UserIsImpersonating(const UserIsImpersonatingEvent& event);

 private:
  void initConfiguration();
  void initCallbackProviders();
  void initCustomerScaffoldHeaderColors();
  void initCustomerDialogHeaderColors();
  // The colour the effective customer's metadata gives for the field: none
  // without the customer, the active definition or the customer's link to
  // it, and (logged) for a text that is no colour.
  std::optional<Color> customerColor(const std::string& fieldName) const;
  engine::async::Future<void> ON_CookieSettings();
  void openDashboard();
  void onTopLevelFolder(const std::string& className, std::int64_t customerId, std::optional<std::int64_t> parentId);
  engine::async::Future<void> reinit(bool openDashboardAfter);

  const ZQEdition& edition_;
  ZQCustomerScaffoldParts parts_;
  ZQCustomerScaffoldController controller_;
  std::optional<Color> headerForeground_;
  std::optional<Color> headerBackground_;
  // Runs and timers end here: none goes on once the model is disposed.
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
