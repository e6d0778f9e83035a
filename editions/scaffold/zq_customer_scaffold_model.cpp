/*
 * Gathers the session's models and stores, sets the edition's layout and then works through
 * coroutines, started by the constructor and by user events on the bus. A run of init() loads the
 * stores first and applies configuration, callback providers and colours afterwards, since those
 * steps read what was loaded. The dashboard has a path of its own: initDashboard() checks the gate
 * and starts a timer, which calls openDashboard(). Each wait goes through guard_, and other runs
 * or events may come in between.
 */
#include "editions/scaffold/zq_customer_scaffold_model.h"

#include <exception>
#include <utility>

#include "applications/dashboard/zq_dashboard_app_payload.h"
#include "colours/models/rgb.h"
#include "core/events/app_events.h"
#include "core/json/json_object_v2.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/data_stores/shop_cart_store.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/models/record_stores/customers_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/record_stores/service_message_event.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/i_application.h"
#include "core/reactive/zq_component_tags.h"
#include "core/reactive/zq_provider.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/types/i_uuid_factory.h"
#include "core/values/errors.h"
#include "core/values/record_ids.h"
#include "editions/configuration/zq_customer_callback_providers.h"
#include "engine/async/error_text.h"
#include "engine/async/timer.h"
#include "engine/log/logger.h"
#include "protocol/messages/tavrix_entity_changed.h"
#include "protocol/messages/tavrix_entity_created.h"
#include "protocol/messages/tavrix_entity_deleted.h"
#include "protocol/records/tavrix_customer.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/kit/material/zq_button_style_model.h"
#include "ui/kit/material/zq_dark_mode_model.h"
#include "ui/kit/material/zq_theme_model.h"
#include "ui/scaffold/applications/zq_application_launcher_service.h"
#include "ui/scaffold/applications/zq_applications_store.h"
#include "ui/scaffold/models/zq_scaffold_model.h"

namespace tavrix {

namespace {

const engine::log::Logger& scaffoldModelLog() { return engine::log::Logger::get("ZQCustomerScaffoldModel"); }

template <class T>
std::shared_ptr<T> providedOf(engine::view::BuildContext& context) {
  // The result is dropped: this call is here to throw when the provider is missing, while
  // maybeOf() gives the shared pointer to keep.
  ZQProvider<T>::of(context);
  return ZQProvider<T>::maybeOf(context);
}

}  // namespace

ZQCustomerScaffoldParts ZQCustomerScaffoldParts::of(engine::view::BuildContext& context, const ZQEdition& edition) {
  ZQCustomerScaffoldParts parts;
  parts.darkMode = providedOf<material::ZQDarkModeModel>(context);
  parts.buttonStyle = providedOf<ZQButtonStyleModel>(context);
  parts.scaffoldModel = providedOf<ZQScaffoldModel>(context);
  if (edition.cookie()) parts.application = providedOf<IApplication>(context);
  parts.eventbus = providedOf<EventBus>(context);
  parts.themeModel = providedOf<ZQThemeModel>(context);
  parts.userInfoModel = providedOf<ZQUserInfoModel>(context);
  parts.customerConfiguration = providedOf<ZQCustomerConfiguration>(context);
  if (edition.callbackProviders) parts.customerCallbackProviders = providedOf<ZQCustomerCallbackProviders>(context);
  parts.customersStore = providedOf<CustomersStore>(context);
  parts.userGroupsStore = providedOf<UserGroupsStore>(context);
  parts.foldersStore = providedOf<FoldersStore>(context);
  parts.metadataDefinitionsStore = providedOf<MetadataDefinitionsStore>(context);
  parts.shopCartStore = providedOf<ShopCartStore>(context);
  // These two may be null, unlike the required parts above; openDashboard() checks both before
  // use.
  parts.applicationsStore = ZQProvider<ZQApplicationsStore>::maybeOf(context);
  parts.uuidFactory = ZQProvider<IUuidFactory>::maybeOf(context);
  return parts;
}

std::shared_ptr<ZQCustomerScaffoldModel> ZQCustomerScaffoldModel::create(engine::view::BuildContext& context,
                                                                         const ZQEdition& edition) {
  return std::make_shared<ZQCustomerScaffoldModel>(edition, ZQCustomerScaffoldParts::of(context, edition));
}

ZQCustomerScaffoldModel::ZQCustomerScaffoldModel(const ZQEdition& edition, ZQCustomerScaffoldParts parts)
    : edition_(edition), parts_(std::move(parts)), controller_(*this) {
  // The argument has been moved from by now, so the body must use parts_. The controller holds a
  // reference to this model and reads parts_ only when asked.
  ZQTracerMixin::trace(scaffoldModelLog(), edition_.name);
  auto& scaffold = *parts_.scaffoldModel;
  parts_.darkMode->load().catchError([](std::exception_ptr) {});
  const bool cookie = edition_.cookie();
  parts_.buttonStyle->setStyle(cookie ? ZQButtonStyle::filled : ZQButtonStyle::icon);
  parts_.buttonStyle->setWithAccentColor(!cookie);
  scaffold.setFixedDrawer(cookie);
  scaffold.setFixedDrawerOnlyIcons(false);
  scaffold.setShowTabs(!cookie);

  auto& bus = *parts_.eventbus;
  if (cookie) {
    // Fixed for the model's life, whatever is impersonated later.
    const auto& user = *parts_.userInfoModel;
    const auto& customer = user.impersonateCustomer() ? user.impersonateCustomer() : user.signedInCustomer();
    // An impersonated customer goes before the signed-in one: signed in with A and impersonating B
    // gives the prefix followed by "B", and with neither customer it ends in "null". The name has
    // to be set before ON_CookieSettings() starts loading below.
    cookieSettingsName = edition_.cookieSettingsPrefix + (customer ? customer->name : std::string("null"));
    bus.registerHandler(this, &ZQCustomerScaffoldModel::EB_EntityCreated);
    bus.registerHandler(this, &ZQCustomerScaffoldModel::EB_EntityChanged);
    bus.registerHandler(this, &ZQCustomerScaffoldModel::EB_EntityDeleted);
  }
  bus.registerHandler(this, &ZQCustomerScaffoldModel::EB_UserInfoModel);
  bus.registerHandler(this, &ZQCustomerScaffoldModel::EB_UserIsImpersonating);

  // Started without waiting, so the constructor may return before the stores are loaded. A fetch
  // that fails ends the run, skips its later steps and its notification, and the error is dropped
  // here.
  init().catchError([](std::exception_ptr) {});
  if (cookie) ON_CookieSettings().catchError([](std::exception_ptr) {});
}

ZQCustomerScaffoldModel::~ZQCustomerScaffoldModel() { guard_.dispose(); }

void ZQCustomerScaffoldModel::dispose() {
  ZQTracerMixin::trace(scaffoldModelLog());
  // A second call must not unregister again. The set of handlers mirrors the constructor's: one
  // added there needs its counterpart here, under the same cookie condition.
  if (!disposed()) {
    auto& bus = *parts_.eventbus;
    if (edition_.cookie()) {
      bus.unregisterHandler(this, &ZQCustomerScaffoldModel::EB_EntityCreated);
      bus.unregisterHandler(this, &ZQCustomerScaffoldModel::EB_EntityChanged);
      bus.unregisterHandler(this, &ZQCustomerScaffoldModel::EB_EntityDeleted);
    }
    bus.unregisterHandler(this, &ZQCustomerScaffoldModel::EB_UserInfoModel);
    bus.unregisterHandler(this, &ZQCustomerScaffoldModel::EB_UserIsImpersonating);
  }
  // The guard goes first, so that no waiting run resumes and notifies through a notifier already
  // disposed.
  guard_.dispose();
  ZQChangeNotifier::dispose();
}

std::vector<std::string> ZQCustomerScaffoldModel::dashboardContents() const {
  const auto& user = *parts_.userInfoModel;
  // The manager case is tested first and wins over the uploader: a manager who also uploads gets
  // the three manager entries. Those differ by edition in the last entry only. For other users a
  // cookie edition puts the campaign header before the status, so an uploader sees two entries
  // there and one in a plain edition.
  const bool managerCase = user.isManager() || user.isImpersonatingCustomerOnly();
  if (edition_.cookie()) {
    if (managerCase) {
      return {"zq-dashboard-user-count", "zq-dashboard-customer-storage", "zq-dashboard-campaign-manager-status"};
    }
    if (user.isUploader()) return {"zq-dashboard-campaign-header", "zq-dashboard-campaign-uploader-status"};
    return {"zq-dashboard-campaign-header", "zq-dashboard-campaign-user-status"};
  }
  if (managerCase) return {"zq-dashboard-user-count", "zq-dashboard-customer-storage", "zq-dashboard-all-user-count"};
  // The campaign status of the user's own kind, on its own.
  if (user.isUploader()) return {"zq-dashboard-campaign-uploader-status"};
  return {"zq-dashboard-campaign-user-status"};
}

engine::async::Future<void> ZQCustomerScaffoldModel::init() {
  ZQTracerMixin::trace(scaffoldModelLog());
  if (disposed()) co_return;
  auto folders = parts_.foldersStore->fetchIfEmpty();
  co_await guard_.bind(folders);
  auto cart = parts_.shopCartStore->fetch();
  co_await guard_.bind(cart);
  auto groups = parts_.userGroupsStore->fetchIfEmpty();
  co_await guard_.bind(groups);
  auto definitions = parts_.metadataDefinitionsStore->fetchIfEmpty();
  co_await guard_.bind(definitions);
  // From here on nothing waits, so the steps run as one piece and viewers are told once, after all
  // of them. The callback providers and the colours need the metadata definitions fetched above.
  initConfiguration();
  initCallbackProviders();
  initCustomerScaffoldHeaderColors();
  initCustomerDialogHeaderColors();
  notifyListenersDebounced();
}

void ZQCustomerScaffoldModel::initConfiguration() {
  parts_.customerConfiguration->importFrom(edition_.configuration());
}

void ZQCustomerScaffoldModel::initCallbackProviders() {
  if (!edition_.callbackProviders || !parts_.customerCallbackProviders) return;
  parts_.customerCallbackProviders->importFrom(*edition_.callbackProviders(parts_.metadataDefinitionsStore));
}

// Looks only at what the stores hold now and fetches nothing. A customer linked to the definition
// but without a text gets the default "00ADF0": red 0, green 173 and blue 240 are divided by 255
// and give about 0, 0.678 and 0.941, with full opacity.
std::optional<Color> ZQCustomerScaffoldModel::customerColor(const std::string& fieldName) const {
  const auto id = parts_.userInfoModel->customerId();
  auto customer = id ? parts_.customersStore->findById(*id) : nullptr;
  if (!customer) return std::nullopt;
  auto definition = parts_.metadataDefinitionsStore->findByName(fieldName);
  if (!definition || !definition->active || !customer->hasMetadataDefinitionId(*definition)) return std::nullopt;
  const std::string text = customer->getString(fieldName, "00ADF0");
  try {
    const RGB rgb = RGB::fromHex(text);
    return Color{rgb.red() / 255.0, rgb.green() / 255.0, rgb.blue() / 255.0, 1.0};
  } catch (const FormatException&) {
    // A text that is no colour leaves the theme's colour in place.
    ZQTracerMixin::warning(scaffoldModelLog(), "\"" + text + "\" of " + fieldName + " is no colour");
    return std::nullopt;
  }
}

// Both fields are assigned in every run, so a customer without colours clears those of the
// customer before. The notification is left to init().
void ZQCustomerScaffoldModel::initCustomerScaffoldHeaderColors() {
  headerBackground_ = customerColor("customer_header_background_color");
  headerForeground_ = customerColor("customer_header_font_color");
}

void ZQCustomerScaffoldModel::initCustomerDialogHeaderColors() {
  auto& theme = *parts_.themeModel;
  // Each step starts from the current light theme, which is the alternative
  // one once set: the background and the foreground of one run both stay.
  if (auto background = customerColor("customer_dialog_header_background_color")) {
    auto light = theme.light();
    light.colorScheme.secondary = *background;
    theme.setAltLight(light);
  }
  if (auto foreground = customerColor("customer_dialog_header_font_color")) {
    auto light = theme.light();
    light.colorScheme.onSecondary = *foreground;
    theme.setAltLight(light);
  }
}

engine::async::Future<void> ZQCustomerScaffoldModel::ON_CookieSettings() {
  auto loading = doLoadCookieSettings(*parts_.application);
  co_await guard_.bind(loading);
  ZQTracerMixin::trace(scaffoldModelLog());
  auto& scaffold = *parts_.scaffoldModel;
  scaffold.setFixedDrawer(true);
  // The current value is the default, so a user who has never stored the setting keeps the drawer
  // as it is.
  scaffold.setFixedDrawerOnlyIcons(cookieSettings()->getBoolean("compactMenu", scaffold.fixedDrawerOnlyIcons()));
  // The view waits for the settings: it hears at once that they are there.
  notifyListeners();
  auto dashboard = initDashboard();
  co_await guard_.bind(dashboard);
}

// Makes sure of the user groups itself, because it can be reached without a finished init(). The
// future completes once the timer is started, not when the dashboard is open.
engine::async::Future<void> ZQCustomerScaffoldModel::initDashboard() {
  auto groups = parts_.userGroupsStore->fetchIfEmpty();
  co_await guard_.bind(groups);
  if (!controller_.gates().shouldRenderDashboard()) co_return;
  // The gate is not asked again when the timer fires. Both the timer and its callback belong to
  // the guard, so a model disposed within that second opens nothing.
  guard_.track(engine::async::Timer::run(kDashboardDelay, guard_.bind([this] { openDashboard(); })));
}

void ZQCustomerScaffoldModel::openDashboard() {
  const auto& store = parts_.applicationsStore;
  // Looked up when the timer fires, so a dashboard opened during the delay counts as well. Without
  // the store there is nothing to compare with and the launch goes ahead.
  if (store) {
    for (const auto& running : store->runningApplications()) {
      if (running->info->componentTag == tags::kDashboardApp) return;
    }
  }
  const std::string id = parts_.uuidFactory ? parts_.uuidFactory->newUuid() : std::string();
  // Without a factory nothing is launched; the controller's doStartApplication() falls back on the
  // shared factory instead.
  if (id.empty()) return;
  ZQDashboardAppPayload payload;
  // The contents are chosen now and not when the timer was set, so they suit the user in force at
  // this moment.
  payload.setWidgets(dashboardContents());
  auto info = ZQApplicationInfo::make({.componentId = id, .componentTag = tags::kDashboardApp, .payload = payload.toString()});
  ZQApplicationLauncherService::launch(id, std::move(info), parts_.eventbus);
}

void ZQCustomerScaffoldModel::onTopLevelFolder(const std::string& className, std::int64_t customerId,
                                               std::optional<std::int64_t> parentId) {
  // An empty customer id is unequal to any number, so without an effective customer every event is
  // ignored. With customer 7, an event for customer 9 is ignored too.
  if (className != "TavrixFolder" || parts_.userInfoModel->customerId() != customerId) return;
  // A parent that is a real record makes the folder a subfolder. A missing parent, or a number
  // that is no record id, counts as top level.
  if (parentId && isRecordId(Value(*parentId))) return;
  ZQTracerMixin::trace(scaffoldModelLog());
  notifyListenersDebounced(kFolderNotificationDelayMs);
}

void ZQCustomerScaffoldModel::EB_EntityCreated(const ServiceMessageEvent<TavrixEntityCreated>& event) {
  onTopLevelFolder(event.message->className, event.message->customerId, event.message->parentId);
}
void ZQCustomerScaffoldModel::EB_EntityChanged(const ServiceMessageEvent<TavrixEntityChanged>& event) {
  onTopLevelFolder(event.message->className, event.message->customerId, event.message->parentId);
}
void ZQCustomerScaffoldModel::EB_EntityDeleted(const ServiceMessageEvent<TavrixEntityDeleted>& event) {
  onTopLevelFolder(event.message->className, event.message->customerId, event.message->parentId);
}

// The dashboard comes after init() so that its gate is judged with the configuration this run has
// imported.
engine::async::Future<void> ZQCustomerScaffoldModel::reinit(bool openDashboardAfter) {
  auto definitions = parts_.metadataDefinitionsStore->fetchIfEmpty();
  co_await guard_.bind(definitions);
  auto run = init();
  co_await guard_.bind(run);
  if (openDashboardAfter) {
    auto dashboard = initDashboard();
    co_await guard_.bind(dashboard);
  }
}

void ZQCustomerScaffoldModel::EB_UserInfoModel(const UserInfoModelEvent&) {
  ZQTracerMixin::trace(scaffoldModelLog());
  // Signing out starts no run, and what the last one set stays in place.
  if (!parts_.userInfoModel->isSignedIn()) return;
  reinit(edition_.dashboardFollowsUser).catchError([](std::exception_ptr) {});
}

void ZQCustomerScaffoldModel::EB_UserIsImpersonating(const UserIsImpersonatingEvent&) {
  ZQTracerMixin::trace(scaffoldModelLog());
  const auto& user = *parts_.userInfoModel;
  if (!user.isSignedIn()) return;
  // The start of an impersonation, of a customer or a user, brings a full run, with the dashboard
  // in cookie editions. Its end starts no run from here: at most the dashboard is opened, for
  // editions where it follows the user.
  if (user.impersonateCustomer() || user.impersonateUser()) {
    reinit(edition_.cookie()).catchError([](std::exception_ptr) {});
  } else if (edition_.dashboardFollowsUser) {
    initDashboard().catchError([](std::exception_ptr) {});
  }
}

}  // namespace tavrix
