#include "app/controller/session_controller.h"

#include <optional>

#include <utility>

#include "app/controller/session_lifecycle.h"
#include "app/controller/session_notifications.h"
#include "app/controller/session_parts.h"
#include "app/controller/session_start_events.h"
#include "app/controller/sign_in_sequence.h"
#include "app/application/tavrix_application_impl.h"
#include "app/session/email_auth_controller.h"
#include "app/session/service_reach.h"
#include "app/session/session_manager.h"
#include "core/events/app_events.h"
#include "core/models/config/asset_bundle.h"
#include "core/models/config/session_settings.h"
#include "core/models/config/zq_configuration_model.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/config/zq_desktop_configuration_model.h"
#include "core/models/data_stores/chat_stores.h"
#include "core/models/data_stores/metrics_stores.h"
#include "core/models/data_stores/shop_cart_store.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/models/record_stores/customers_store.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/record_stores/shop_record_stores.h"
#include "core/models/service/zq_service_state_models.h"
#include "core/models/shared/app_helpers.h"
#include "core/models/shared/zq_small_models.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/navigation/my_navigator_observer.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/i_widget_factory.h"
#include "core/reactive/zq_history_diff_model.h"
#include "core/reactive/zq_multi_provider.h"
#include "core/reactive/zq_validation_report_model.h"
#include "core/services/font_loading.h"
#include "core/services/upload_service.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/types/zq_uuid_factory.h"
#include "core/values/record_ids.h"
#include "editions/configuration/zq_customer_callback_providers.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/timer.h"
#include "engine/loading/first_frame_hold.h"
#include "engine/rpc/auth/auth_records.h"
#include "metadata/forms/zq_lettrix_metadata_form_context.h"
#include "protocol/client/client.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/kit/material/zq_button_style_model.h"
#include "ui/kit/material/zq_dark_mode_model.h"
#include "ui/kit/material/zq_locale_model.h"
#include "ui/kit/material/zq_theme_model.h"
#include "ui/scaffold/applications/applications_store.h"
#include "ui/scaffold/info/zq_development_banner.h"
#include "ui/scaffold/models/zq_form_field_model.h"
#include "ui/scaffold/models/zq_scaffold_model.h"

namespace tavrix {
namespace detail {
namespace {

using engine::async::Future;

// How long a stored session waits before the service that did not answer is
// asked about it again.
constexpr engine::async::Millis kSessionRecheckPause{15000};
// How long a signed-in session that lost the service waits between questions.
constexpr engine::async::Millis kServiceReturnPause{3000};

// The session manager as the session uses it.
class SessionManagerAccounts final : public ISessionAccounts {
 public:
  explicit SessionManagerAccounts(std::shared_ptr<SessionManager> manager) : manager_(std::move(manager)) {}
  bool isSignedIn() const override { return manager_->isSignedIn(); }
  std::optional<SessionAccount> account() const override {
    const auto& info = manager_->userInfo();
    if (!info || !info->id) return std::nullopt;
    return SessionAccount{.authId = *info->id, .userName = info->userName, .email = info->email};
  }
  Future<bool> signOutDevice() override { return manager_->signOutDevice(); }
  Future<bool> refreshSession() override { return manager_->refreshSession(); }

 private:
  std::shared_ptr<SessionManager> manager_;
};

// The user model as the session uses it.
class UserModelSessionUser final : public ISessionUser {
 public:
  UserModelSessionUser(std::shared_ptr<ZQUserInfoModel> model, std::shared_ptr<FilesStore> files)
      : model_(std::move(model)), files_(std::move(files)) {}
  bool hasConnection() const override { return model_->hasConnection(); }
  void setConnection(bool connected) override { model_->setHasConnection(connected); }
  Future<void> setUser(std::shared_ptr<TavrixUser> user) override { return model_->set(std::move(user)); }
  bool isRootUser() const override { return model_->isRootUser(); }
  std::optional<std::int64_t> customerId() const override { return model_->customerId(); }
  std::optional<std::string> customerName() const override { return model_->customerName(); }
  bool isDnaUser() const override { return model_->isDnaUser(); }
  std::optional<std::int64_t> dnaLinkRecordId() const override {
    const auto id = model_->getUserDnaLinkRecordId();
    if (id < 1) return std::nullopt;
    return id;
  }
  Future<std::vector<std::int64_t>> dnaLinkRecordIds() override {
    return model_->getUserDnaLinksRecordIdsFromFilesStore(*files_);
  }
  std::shared_ptr<ZQUserInfoModel> model() const override { return model_; }

 private:
  std::shared_ptr<ZQUserInfoModel> model_;
  std::shared_ptr<FilesStore> files_;
};

// The e-mail domain of the default customer from the packaged session
// settings; the empty text when the document or the entry is missing.
Future<std::string> readDefaultCustomerEmailDomain(std::shared_ptr<AssetBundle> assets) {
  auto loading = SessionSettings::load(std::move(assets));
  const SessionSettings settings = co_await loading;
  co_return settings.defaultCustomerEmailDomain;
}

// A provider of a value the state made; owned values are disposed with the tree.
template <class T>
std::shared_ptr<const ZQNestable> provide(std::shared_ptr<T> value, bool owned) {
  return ZQProvider<T>::make({.create = [value](BuildContext&) { return value; }, .disposeValue = owned});
}
// A provider that makes its value when first built.
template <class T>
std::shared_ptr<const ZQNestable> provideNew(std::function<std::shared_ptr<T>()> make,
                                             std::function<void(T&)> onCreated = nullptr) {
  return ZQProvider<T>::make(
      {.create = [make](BuildContext&) { return make(); }, .onCreated = std::move(onCreated), .disposeValue = true});
}

}  // namespace

class SessionControllerState final : public engine::view::State<SessionController> {
 public:
  void initState() override;
  void didChangeDependencies() override;
  ViewPtr build(BuildContext& context) override;
  void dispose() override;

  void ON_LostConnection(const LostConnectionEvent& event);
  void EB_NotificationsGap(const NotificationsGapEvent& event);
  void EB_SessionAnswersBrokeOff(const SessionAnswersBrokeOffEvent& event);
  // Asks the service about the session after a pause, unless that is under way.
  void askAgainLater();
  void EB_SignedIn(const SignedInEvent& event);

 private:
  void followSessionCheck(engine::async::Future<SessionCheck> check);
  // Asks the service again, after a pause, until it answers the session that
  // lost it; then follows its changes and fetches what it holds once more.
  void awaitServiceReturn();
  // A start with a stored session shows its window once the check was
  // taken: the login page, or the desktop's frame once that frame is
  // chosen.
  void decideFirstFrame();
  void init();
  void listenToSessionManager();
  void runSignIn();
  void resetModels();

  const engine::log::Logger& log() const { return engine::log::Logger::get("SessionControllerState"); }

  std::shared_ptr<Client> client_;
  std::shared_ptr<SessionManager> sessionManager_;
  std::shared_ptr<EventBus> bus_;
  engine::view::ListenerId sessionListener_ = 0;
  bool signedIn_ = false;
  // The last question about the session found the service unreachable.
  bool unanswered_ = false;
  bool askingAgain_ = false;
  // The service answered a question about the session.
  bool checked_ = false;
  // The sign-in sequence announced the signed-in session.
  bool signedInAnnounced_ = false;
  engine::view::ListenerId userListener_ = 0;
  // A lost push connection is being checked against the service.
  bool checkingLoss_ = false;
  std::shared_ptr<ServiceReach> reach_ = std::make_shared<ServiceReach>();

  std::shared_ptr<EmailAuthController> emailAuthController_;
  std::shared_ptr<material::ZQDarkModeModel> darkMode_;
  std::shared_ptr<ZQButtonStyleModel> buttonStyle_;
  std::shared_ptr<ZQThemeModel> theme_;
  std::shared_ptr<ZQCustomerConfiguration> customerConfiguration_;
  std::shared_ptr<ZQCustomerCallbackProviders> callbackProviders_;
  std::shared_ptr<AssetBundle> assets_;
  std::shared_ptr<ZQDesktopConfigurationModel> desktopConfiguration_;
  std::shared_ptr<IApplication> application_;
  std::shared_ptr<ZQFontAvailabilityModel> fonts_;
  std::shared_ptr<CustomersStore> customers_;
  std::shared_ptr<ZQUserInfoModel> userModel_;
  std::shared_ptr<SimpleCaching> cache_;
  std::shared_ptr<CardsStore> cards_;
  std::shared_ptr<MetadataDefinitionsStore> definitions_;
  std::shared_ptr<FoldersStore> folders_;
  std::shared_ptr<FilesStore> files_;
  std::shared_ptr<HistoriesStore> histories_;
  std::shared_ptr<ImportDefinitionsStore> importDefinitions_;
  std::shared_ptr<ShopCartItemsStore> cartItems_;
  std::shared_ptr<ShopCartsStore> carts_;
  std::shared_ptr<ShopCartStore> cart_;
  std::shared_ptr<UserGroupsStore> userGroups_;
  std::shared_ptr<UserSettingsStore> userSettings_;
  std::shared_ptr<UsersStore> users_;
  std::shared_ptr<MachineMetricsStore> machineMetrics_;
  std::shared_ptr<QueueMetricsStore> queueMetrics_;
  std::shared_ptr<ChatMessagesStore> chatMessages_;
  std::shared_ptr<ChatUsersStore> chatUsers_;
  std::shared_ptr<ZQMaintenanceModel> maintenance_;

  std::shared_ptr<ISessionAccounts> accounts_;
  std::shared_ptr<ISessionUser> sessionUser_;
  std::shared_ptr<SessionNotifications> notifications_;
  std::shared_ptr<SessionLifecycle> lifecycle_;
  std::shared_ptr<SignInSequence> sequence_;
  engine::async::LifetimeGuard guard_;
};

void SessionControllerState::initState() {
  ZQTracerMixin::trace(log());
  const auto& p = view().params();
  client_ = p.client;
  sessionManager_ = p.sessionManager;
  bus_ = p.eventBus;
  emailAuthController_ = std::make_shared<EmailAuthController>(client_->modules.auth, *sessionManager_);
  darkMode_ = std::make_shared<material::ZQDarkModeModel>();
  buttonStyle_ = std::make_shared<ZQButtonStyleModel>();
  theme_ = std::make_shared<ZQThemeModel>(
      ZQThemes::forCustomer(normalizeCustomerName(p.configuration ? p.configuration->customer() : std::string())));
  customerConfiguration_ = std::make_shared<ZQCustomerConfiguration>();
  callbackProviders_ = std::make_shared<ZQCustomerCallbackProviders>();
  assets_ = p.assets ? p.assets : AssetBundle::application();
  desktopConfiguration_ = std::make_shared<ZQDesktopConfigurationModel>(assets_);
  init();
  bus_->registerHandler(this, &SessionControllerState::ON_LostConnection);
  bus_->registerHandler(this, &SessionControllerState::EB_NotificationsGap);
  bus_->registerHandler(this, &SessionControllerState::EB_SessionAnswersBrokeOff);
  bus_->registerHandler(this, &SessionControllerState::EB_SignedIn);
  userListener_ = userModel_->addListener(guard_.bind([this] { decideFirstFrame(); }));

  // A stored session is announced first, then the service is asked who is
  // signed in. A start that began this before the tree was built may have
  // announced the stored session already: it starts here.
  if (sessionManager_->isSignedIn()) lifecycle_->ON_ChangedSessionStatus().catchError([](std::exception_ptr) {});
  followSessionCheck(sessionManager_->initialize());
}

// A question the service refuses signs this device out. One that it does not
// answer (a time-out, a cut answer, no connection) leaves a stored session
// as it is, shown to the user, and is asked again after a pause until the
// service answers; the sign-in sequence then runs again.
void SessionControllerState::followSessionCheck(engine::async::Future<SessionCheck> check) {
  check
      .then(guard_.bind([this](SessionCheck answer) {
        const bool answeredAtLast = answer == SessionCheck::answered && unanswered_;
        // An answer too large to take keeps the stored session as no answer
        // does, and is asked again; it is no lost service.
        const bool kept = answer == SessionCheck::unreachable || answer == SessionCheck::oversized ||
                          answer == SessionCheck::cut;
        unanswered_ = kept;
        // What the start could not fetch meanwhile is fetched now.
        if (answeredAtLast && sessionManager_->isSignedIn()) runSignIn();
        // The first frame of a start with a stored session shows what the
        // check made of it: the login page once a refused session is signed
        // out, the stored desktop when the service does not answer.
        if (answer == SessionCheck::failed) {
          sessionManager_->endRefusedSession()
              .catchError([](std::exception_ptr) { return false; })
              .whenComplete([] { engine::loading::decideFirstFrameContent(); });
        } else if (kept) {
          engine::loading::decideFirstFrameContent();
        } else {
          checked_ = true;
          decideFirstFrame();
        }
        if (kept && sessionManager_->isSignedIn()) {
          log().warning("The service does not answer; the stored session is kept and asked about again");
          askAgainLater();
        }
      }))
      .catchError([](std::exception_ptr) { engine::loading::decideFirstFrameContent(); });
}

// A sign-in whose answers broke off is run again as one that got no answer:
// once a question about the session is answered whole. A question already
// waiting for its pause is not asked twice.
void SessionControllerState::EB_SessionAnswersBrokeOff(const SessionAnswersBrokeOffEvent&) {
  if (!sessionManager_->isSignedIn()) return;
  unanswered_ = true;
  log().warning("The service's answers broke off; the stored session is kept and asked about again");
  askAgainLater();
}

void SessionControllerState::askAgainLater() {
  if (askingAgain_) return;
  askingAgain_ = true;
  guard_.track(engine::async::Timer::run(kSessionRecheckPause, guard_.bind([this] {
    askingAgain_ = false;
    followSessionCheck(sessionManager_->checkSession());
  })));
}

void SessionControllerState::EB_SignedIn(const SignedInEvent&) {
  signedInAnnounced_ = true;
  decideFirstFrame();
}

void SessionControllerState::decideFirstFrame() {
  if (!checked_ || !engine::loading::firstFrameContentHeld()) return;
  // The signed-in frame shows a busy sign until the user's own customer is
  // known or the sign-in sequence has ended (SignedInFrameChoice); the first
  // frame is the one it chooses then.
  if (sessionManager_->isSignedIn() && !userModel_->signedInCustomer() && !signedInAnnounced_) return;
  engine::loading::decideFirstFrameContent();
}

void SessionControllerState::init() {
  ZQTracerMixin::trace(log(), client_->host());
  listenToSessionManager();
  const auto& p = view().params();
  auto& client = *client_;
  auto& bus = *bus_;

  application_ = std::make_shared<TavrixApplicationImpl>(bus, client);
  fonts_ = std::make_shared<ZQFontAvailabilityModel>();
  // The user model keeps the stores weakly and takes them once they exist.
  userModel_ = std::make_shared<ZQUserInfoModel>(client, sessionManager_, bus, p.configuration,
                                                 p.onUserInfo ? p.onUserInfo : [](ZQUserInfoModel&) {});
  customers_ = std::make_shared<CustomersStore>(client, bus, userModel_);
  userModel_->setCustomersStore(customers_);
  cache_ = std::make_shared<SimpleCaching>(bus);
  cards_ = std::make_shared<CardsStore>(client, bus, userModel_);
  definitions_ = std::make_shared<MetadataDefinitionsStore>(client, bus, userModel_);
  std::weak_ptr<SimpleCaching> cache = cache_;
  folders_ = std::make_shared<FoldersStore>(
      client, bus,
      [cache](const std::string& key, const std::string& text) {
        if (auto c = cache.lock()) c->set(key, Value(text));
      },
      userModel_, *definitions_);
  files_ = std::make_shared<FilesStore>(client, bus, userModel_);
  histories_ = std::make_shared<HistoriesStore>(client, bus, userModel_);
  importDefinitions_ = std::make_shared<ImportDefinitionsStore>(client, bus, userModel_);
  cartItems_ = std::make_shared<ShopCartItemsStore>(client, bus, userModel_);
  carts_ = std::make_shared<ShopCartsStore>(client, bus, userModel_);
  cart_ = std::make_shared<ShopCartStore>(client, bus, userModel_, *cartItems_);
  userGroups_ = std::make_shared<UserGroupsStore>(client, bus, userModel_);
  userSettings_ = std::make_shared<UserSettingsStore>(client, bus, userModel_);
  users_ = std::make_shared<UsersStore>(client, bus, userModel_);
  machineMetrics_ = std::make_shared<MachineMetricsStore>(bus);
  queueMetrics_ = std::make_shared<QueueMetricsStore>(bus);
  chatMessages_ = std::make_shared<ChatMessagesStore>(client, bus, userModel_);
  chatUsers_ = std::make_shared<ChatUsersStore>(client, bus, userModel_);
  maintenance_ = std::make_shared<ZQMaintenanceModel>(bus);
  userModel_->setCustomerConfiguration(customerConfiguration_);
  userModel_->setUserGroupsStore(userGroups_);
  userModel_->setMetadataDefinitionsStore(definitions_);

  accounts_ = std::make_shared<SessionManagerAccounts>(sessionManager_);
  sessionUser_ = std::make_shared<UserModelSessionUser>(userModel_, files_);
  notifications_ = std::make_shared<SessionNotifications>(client, bus);
  lifecycle_ = std::make_shared<SessionLifecycle>(SessionLifecycleParts{
      .bus = bus_,
      .accounts = accounts_,
      .user = sessionUser_,
      .notifications = notifications_,
      .resetModels = guard_.bind([this] { resetModels(); }),
      .runSignIn = guard_.bind([this] { runSignIn(); }),
  });
}

void SessionControllerState::listenToSessionManager() {
  if (sessionListener_ != 0) sessionManager_->removeListener(sessionListener_);
  signedIn_ = sessionManager_->isSignedIn();
  sessionListener_ = sessionManager_->addListener(guard_.bind([this] {
    if (!sessionManager_->isSignedIn()) reach_->setLost(false);
    if (lifecycle_) lifecycle_->ON_ChangedSessionStatus().catchError([](std::exception_ptr) {});
    // The development banner wraps the page while a user is signed in.
    if (sessionManager_->isSignedIn() != signedIn_) setState([this] { signedIn_ = sessionManager_->isSignedIn(); });
  }));
}

void SessionControllerState::didChangeDependencies() {
  ZQTracerMixin::trace(log());
  listenToSessionManager();
}

void SessionControllerState::resetModels() {
  darkMode_->setMode(ThemeMode::light);
  buttonStyle_->setStyle(ZQButtonStyle::icon);
  buttonStyle_->setWithAccentColor(true);
  fonts_->clear();
  maintenance_->resetMaintenance();
  if (view().params().onModelsReset) view().params().onModelsReset();
}

void SessionControllerState::runSignIn() {
  if (sequence_) sequence_->cancel();
  auto desktop = desktopConfiguration_;
  // The labels and fonts of the signed-in customer are loaded with the
  // customer's desktop document.
  auto defaults = std::make_shared<DesktopDefaults>(DesktopDefaults{
      .client = client_,
      .eventBus = bus_,
      .application = application_,
      .user = userModel_,
      .metaDnaRegio = customerConfiguration_->metaDnaRegio(),
      .fonts = fonts_,
      .metadataDefinitions = definitions_,
  });
  sequence_ = std::make_shared<SignInSequence>(SignInSequenceParts{
      .client = client_,
      .bus = bus_,
      .accounts = accounts_,
      .user = sessionUser_,
      .customers = customers_,
      .definitions = definitions_,
      .folders = folders_,
      .shopCart = cart_,
      .userGroups = userGroups_,
      .files = files_,
      .maintenance = maintenance_,
      .loadDesktopConfiguration =
          [desktop, defaults](std::optional<std::string> customerName) {
            return desktop->loadConfiguration({.customerName = std::move(customerName), .defaults = defaults})
                .then([](bool) {});
          },
      .defaultCustomerEmailDomain = view().params().defaultCustomerEmailDomain,
      .loadDefaultCustomerEmailDomain = [assets = assets_] { return readDefaultCustomerEmailDomain(assets); },
  });
  sequence_->run();
}

// A push connection that closed: when the service still answers, something
// else broke the session, which ends. When it does not answer, the session
// and the desktop stay as the user left them, the desktop says that the
// service cannot be reached, and the service is asked again until it answers.
void SessionControllerState::ON_LostConnection(const LostConnectionEvent&) {
  ZQTracerMixin::trace(log());
  if (reach_->lost() || checkingLoss_) return;
  if (!sessionManager_->isSignedIn() || !userModel_->hasConnection()) {
    lifecycle_->ON_LostConnection().catchError([](std::exception_ptr) {});
    return;
  }
  checkingLoss_ = true;
  sessionManager_->checkSession()
      .then(guard_.bind([this](SessionCheck answer) {
        checkingLoss_ = false;
        if (answer == SessionCheck::answered) {
          if (sessionManager_->isSignedIn()) lifecycle_->ON_LostConnection().catchError([](std::exception_ptr) {});
          return;
        }
        // The service answers, with more than can be taken: it is reached,
        // and the session stays as it is.
        if (answer == SessionCheck::oversized) return;
        // Answers that break off before the desktop opened: the frame says
        // so, and the session is asked about again.
        if (answer == SessionCheck::cut && !userModel_->signedInCustomer()) return;
        log().warning("The service does not answer; the session stays open and asks again");
        notifications_->cancelNow();
        reach_->setLost(true);
        awaitServiceReturn();
      }))
      .catchError([](std::exception_ptr) {});
}

// Push streams that failed or were cut resubscribe by themselves; a service
// that does not answer meanwhile is said to be lost until it answers.
void SessionControllerState::EB_NotificationsGap(const NotificationsGapEvent&) {
  if (reach_->lost() || checkingLoss_ || !sessionManager_->isSignedIn() || !userModel_->hasConnection()) return;
  checkingLoss_ = true;
  sessionManager_->checkSession()
      .then(guard_.bind([this](SessionCheck answer) {
        checkingLoss_ = false;
        if (answer == SessionCheck::answered || answer == SessionCheck::oversized || !sessionManager_->isSignedIn()) {
          return;
        }
        if (answer == SessionCheck::cut && !userModel_->signedInCustomer()) return;
        log().warning("The service does not answer; the session stays open and asks again");
        reach_->setLost(true);
        awaitServiceReturn();
      }))
      .catchError([](std::exception_ptr) {});
}

void SessionControllerState::awaitServiceReturn() {
  guard_.track(engine::async::Timer::run(kServiceReturnPause, guard_.bind([this] {
    if (!reach_->lost()) return;
    sessionManager_->checkSession()
        .then(guard_.bind([this](SessionCheck answer) {
          if (!reach_->lost()) return;
          if (answer != SessionCheck::answered) {
            awaitServiceReturn();
            return;
          }
          reach_->setLost(false);
          // A service that knows the session no more has ended it meanwhile.
          if (!sessionManager_->isSignedIn() || !userModel_->hasConnection()) return;
          log().info("The service answers again");
          notifications_->subscribe();
          runSignIn();
        }))
        .catchError([](std::exception_ptr) {});
  })));
}

ViewPtr SessionControllerState::build(BuildContext&) {
  const auto& p = view().params();
  auto bus = bus_;
  std::vector<std::shared_ptr<const ZQNestable>> providers = {
      provide(cards_, true),
      provide(chatMessages_, true),
      provide(chatUsers_, true),
      provide(client_, true),
      provide(customers_, true),
      provide(emailAuthController_, false),
      // The login dialog reaches the sign-in calls through this.
      provide(std::shared_ptr<IEmailAuthentication>(emailAuthController_), false),
      provide(bus_, false),
      provide(files_, true),
      provide(folders_, true),
      provideNew<ZQApplicationsStore>([bus] { return std::make_shared<ApplicationsStore>(*bus); }),
      provideNew<ZQBusyModel>([] { return std::make_shared<ZQBusyModel>(); }),
      provide(buttonStyle_, false),
      provide(p.configuration, false),
      provide(callbackProviders_, false),
      // The metadata layouts read the customer's visibility and formula rules.
      provide(std::shared_ptr<ZQMetadataCallbackProviders>(callbackProviders_), false),
      // The upload components ask the customer's trim-box rule through this;
      // an edition may replace the rule later, so it is looked up per call.
      provideNew<UploadTrimboxRule>([callbacks = callbackProviders_] {
        return std::make_shared<UploadTrimboxRule>(UploadTrimboxRule{.categorize = [callbacks](const std::string& path) {
          return callbacks->categorizeUploadByTrimbox && callbacks->categorizeUploadByTrimbox(path);
        }});
      }),
      provide(customerConfiguration_, false),
      provide(darkMode_, false),
      provide(desktopConfiguration_, false),
      provide(fonts_, true),
      provideNew<ZQFormFieldModel>([] { return std::make_shared<ZQFormFieldModel>(); }),
      provideNew<ZQHistoryDiffModel>([] { return std::make_shared<ZQHistoryDiffModel>(); }),
      provideNew<material::ZQLocaleModel>([] { return std::make_shared<material::ZQLocaleModel>(); },
                                          [](material::ZQLocaleModel& locale) {
                                            locale.initLocale().catchError([](std::exception_ptr) {});
                                          }),
      provideNew<ZQMailQueueModel>([bus] { return std::make_shared<ZQMailQueueModel>(*bus); }),
      provide(maintenance_, true),
      provideNew<ZQScaffoldModel>([] { return std::make_shared<ZQScaffoldModel>(); }),
      provideNew<ZQLettrixMetadataFormContext>([] { return ZQLettrixMetadataFormContext::root(); }),
      provideNew<ZQServerTimeModel>([bus] { return std::make_shared<ZQServerTimeModel>(*bus); }),
      provide(reach_, false),
      provide(theme_, false),
      provide(userModel_, true),
      provideNew<ZQValidationReportModel>([] { return std::make_shared<ZQValidationReportModel>(); }),
      provide(histories_, true),
      provide(application_, true),
      provide(std::shared_ptr<IUuidFactory>(std::shared_ptr<void>(), &ZQUuidFactory::instance()), false),
      provideNew<IWidgetFactory>([] { return std::make_shared<ZQWidgetFactory>(); }),
      provide(importDefinitions_, true),
      provide(machineMetrics_, true),
      provide(definitions_, true),
      provideNew<MyNavigatorObserver>([] { return std::make_shared<MyNavigatorObserver>(); }),
      provide(queueMetrics_, true),
      provide(sessionManager_, true),
      provide(std::shared_ptr<ISessionAccount>(sessionManager_), false),
      provide(cartItems_, true),
      provide(cart_, true),
      provide(carts_, true),
      provide(cache_, true),
      provide(userGroups_, true),
      provide(userSettings_, true),
      provide(users_, true),
  };
  for (const auto& extra : p.providers) providers.push_back(extra);
  return ZQMultiProvider::make({
      .key = engine::view::key(client_->host()),
      .providers = std::move(providers),
      .child = p.child,
      // The banner is always there, active once signed in: the page below
      // keeps its place, and so its state, when the user signs in.
      .builder = [signedIn = signedIn_](BuildContext&, const ViewPtr& child) -> ViewPtr {
        return ZQDevelopmentBanner::make(child, signedIn);
      },
  });
}

void SessionControllerState::dispose() {
  ZQTracerMixin::trace(log());
  bus_->unregisterHandler(this, &SessionControllerState::ON_LostConnection);
  bus_->unregisterHandler(this, &SessionControllerState::EB_NotificationsGap);
  bus_->unregisterHandler(this, &SessionControllerState::EB_SessionAnswersBrokeOff);
  bus_->unregisterHandler(this, &SessionControllerState::EB_SignedIn);
  bus_->dispose();
  if (userListener_ != 0) userModel_->removeListener(userListener_);
  userListener_ = 0;
  if (sessionListener_ != 0) sessionManager_->removeListener(sessionListener_);
  sessionListener_ = 0;
  guard_.dispose();
  if (sequence_) sequence_->cancel();
  if (lifecycle_) lifecycle_->dispose();
  if (notifications_) notifications_->cancelNow();
}

}  // namespace detail

std::unique_ptr<engine::view::StateBase> SessionController::createState() const {
  return std::make_unique<detail::SessionControllerState>();
}

}  // namespace tavrix
