#include <gtest/gtest.h>

#include <glib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/application/tavrix_application_impl.h"
#include "app/controller/session_controller.h"
#include "app/controller/session_notifications.h"
#include "app/session/authentication_key_store.h"
#include "app/session/email_auth_controller.h"
#include "app/session/secure_storage.h"
#include "app/session/service_reach.h"
#include "app/session/session_manager.h"
#include "core/events/app_events.h"
#include "core/models/config/zq_configuration_model.h"
#include "core/models/record_stores/customers_store.h"
#include "core/models/record_stores/service_message_event.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/i_application.h"
#include "core/reactive/zq_provider.h"
#include "core/services/upload_service.h"
#include "engine/async/virtual_scheduler.h"
#include "engine/view/basic_views.h"
#include "engine/view/build_owner.h"
#include "engine/view/layout_views.h"
#include "editions/configuration/zq_customer_callback_providers.h"
#include "engine/view/recording_backend.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_user.h"
#include "tests/app/session/session_fixture.h"
#include "tests/support/fake_service/fake_auth.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/hostile_proxy.h"
#include "tests/support/fake_service/loop_runner.h"
#include "tests/support/fake_store/fake_public_api.h"
#include "tests/support/fake_store/fake_record_store.h"

namespace tavrix::testing {
namespace {

constexpr const char* kEmail = "anna@shop.example";
constexpr const char* kPassword = "a long pass phrase";

// The whole session controller, headless, against the fake service.
// One clock for all these tests: a call that a test left under way (the
// service of one test goes away with its calls) is answered on it later.
engine::async::VirtualScheduler& sharedScheduler() {
  static auto* scheduler = new engine::async::VirtualScheduler();
  return *scheduler;
}

// A page that counts how often its state is made and disposed.
class CountedPage final : public engine::view::StatefulView {
 public:
  CountedPage(int* inits, int* disposes) : inits(inits), disposes(disposes) {}
  std::unique_ptr<engine::view::StateBase> createState() const override;
  int* inits;
  int* disposes;
};
class CountedPageState final : public engine::view::State<CountedPage> {
 public:
  void initState() override { ++*view().inits; }
  void dispose() override { ++*view().disposes; }
  ViewPtr build(BuildContext&) override { return engine::view::Empty(); }
};
std::unique_ptr<engine::view::StateBase> CountedPage::createState() const {
  return std::make_unique<CountedPageState>();
}

class SessionControllerTest : public ::testing::Test {
 public:
  engine::async::VirtualScheduler& scheduler = sharedScheduler();
  engine::async::ScopedScheduler scoped{scheduler};
  TempFolder folder;
  std::unique_ptr<fake::FakeService> service = std::make_unique<fake::FakeService>();
  std::unique_ptr<fake::FakeRecordStore> records = std::make_unique<fake::FakeRecordStore>(*service);
  std::unique_ptr<fake::FakePublicApi> publicApi = std::make_unique<fake::FakePublicApi>(*service, *records);
  std::int64_t authId = service->auth().addUser("Anna Berg", kEmail, kPassword);
  std::shared_ptr<EventBus> bus = std::make_shared<EventBus>();
  std::shared_ptr<Client> client;
  std::shared_ptr<SessionManager> sessionManager;
  std::shared_ptr<ZQConfigurationModel> configuration;
  engine::view::RecordingBackend backend;
  engine::view::BuildOwner owner{backend};
  BuildContext* below = nullptr;
  ViewPtr page;  // shown below the controller
  int pageInits = 0, pageDisposes = 0;
  std::vector<std::string> buildErrors;

  std::vector<std::string> events;
  std::vector<std::pair<std::int64_t, std::int64_t>> webSocketInfo;
  engine::async::StreamSubscription eventsSub = bus->all().listen([this](const EventPtr& e) {
    const Event& event = *e;
    if (auto* info = dynamic_cast<const WebSocketInfoEvent*>(&event)) {
      webSocketInfo.emplace_back(info->messages, info->notifications);
    } else if (dynamic_cast<const SignedInEvent*>(&event)) {
      events.push_back("SignedInEvent");
    } else if (dynamic_cast<const SignedOutEvent*>(&event)) {
      events.push_back("SignedOutEvent");
    } else if (dynamic_cast<const LostConnectionEvent*>(&event)) {
      events.push_back("LostConnectionEvent");
    } else if (dynamic_cast<const UserInfoEvent*>(&event)) {
      events.push_back("UserInfoEvent");
    }
  });

  SessionControllerTest() {
    owner.setErrorHandler([this](const engine::view::View&, std::exception_ptr error) {
      buildErrors.push_back(engine::view::describeError(error));
    });
    seedShop();
    connect();
  }
  ~SessionControllerTest() override {
    unmount();
    // Calls still under way are answered while this test's loop and clock exist.
    if (service) roundTrips();
    eventsSub.cancel();
    scheduler.flushMicrotasks();
  }

  void seedShop() {
    fake::Json customer = {{"name", "Shop"},       {"active", true},
                           {"version", 1},         {"createdAt", "2026-01-01T00:00:00.000Z"},
                           {"emailDomain", "shop.example"}, {"customerId", 0}};
    records->seed("TavrixCustomer", customer);
  }

  // A client, key store and session manager over the same secrets file, as
  // at a start of the program.
  void connect(std::optional<std::string> address = std::nullopt, engine::rpc::ClientOptions options = {}) {
    client = std::make_shared<Client>(address.value_or(service->address()), [](auto&&...) {}, options);
    auto storage = std::make_shared<SecureStorage>(
        SecureStorageOptions{.filePath = folder.file("secrets/session.json"), .trySecretService = false});
    client->setAuthenticationKeyManager(std::make_shared<AuthenticationKeyStore>("production", storage));
    sessionManager = std::make_shared<SessionManager>(client->modules.auth, storage);
    configuration = std::make_shared<ZQConfigurationModel>(*bus, ConfigurationArguments{.host = service->address(), .customer = std::nullopt, .help = false});
  }

  void mount() {
    auto child = engine::view::Builder({.builder = [this](BuildContext& context) -> ViewPtr {
      below = &context;
      return page ? page : engine::view::Empty();
    }});
    owner.setRootView(SessionController::make({
                          .client = client,
                          .sessionManager = sessionManager,
                          .eventBus = bus,
                          .configuration = configuration,
                          .child = child,
                          .defaultCustomerEmailDomain = "talvo.example",
                      }),
                      backend.host());
    owner.drawFrame();
  }
  void unmount() {
    owner.setRootView(engine::view::Empty(), backend.host());
    owner.drawFrame();
    below = nullptr;
    scheduler.runUntilIdle();
  }

  void pump(const std::function<bool()>& done) {
    scheduler.runUntilIdle();
    ASSERT_TRUE(fake::runLoopUntil([&] {
      scheduler.runUntilIdle();
      owner.drawFrame();
      return done();
    })) << "the condition did not come true";
  }
  std::size_t count(const std::string& type) const {
    return static_cast<std::size_t>(std::count(events.begin(), events.end(), type));
  }
  template <class T>
  T& provided() {
    return ReadContext::read<T>(*below);
  }
  std::size_t callsTo(const std::string& method) const {
    std::size_t n = 0;
    for (const auto& call : service->calls()) {
      if (call.body.find("\"method\":\"" + method + "\"") != std::string::npos) ++n;
    }
    return n;
  }
  bool showsText(const std::string& text) {
    for (auto* n : backend.host().findAll<engine::view::TextView>()) {
      if (n->viewAs<engine::view::TextView>()->params.text == text) return true;
    }
    return false;
  }
  std::size_t openStreams() const { return service->openStreams({}, "notifications").size(); }
  std::size_t userRecords() const {
    std::size_t n = 0;
    for (std::int64_t id = 1000; id < 1200; ++id) n += records->find("TavrixUser", id) ? 1 : 0;
    return n;
  }

  // Lets every call started so far reach the service and come back: calls
  // travel on several connections, so one round trip may overtake another.
  // Round trips go on until one passes in which the service received nothing
  // else.
  void roundTrips() {
    for (int i = 0; i < 100; ++i) {
      const auto before = service->calls().size();
      auto call = client->tavrixLettrixDefinitionPersister.findById(0, 987654321);
      pump([&] { return call.isCompleted(); });
      if (service->calls().size() == before + 1) return;
    }
    ADD_FAILURE() << "the calls did not come to rest";
  }
  // At start nobody is signed in: the session manager's answer ends the
  // (not running) session once; the sign-in comes after that.
  void startSignedOut() {
    mount();
    pump([&] { return count("SignedOutEvent") == 1; });
    roundTrips();
  }

  void signInThroughTheController() {
    const auto before = count("SignedInEvent");
    auto signedIn = provided<EmailAuthController>().signIn(kEmail, kPassword);
    pump([&] { return signedIn.isCompleted(); });
    ASSERT_TRUE(signedIn.get());
    pump([&] { return count("SignedInEvent") == before + 1 && openStreams() == SessionNotifications::kStreamCount; });
  }
};

TEST_F(SessionControllerTest, ASignInStartsTheSessionCreatesTheUserRecordAndProvidesTheSession) {
  startSignedOut();
  ASSERT_TRUE(buildErrors.empty()) << buildErrors.front();
  ASSERT_NE(below, nullptr);
  EXPECT_FALSE(provided<ZQUserInfoModel>().hasConnection());

  signInThroughTheController();
  EXPECT_EQ(userRecords(), 1u);
  auto& user = provided<ZQUserInfoModel>();
  EXPECT_TRUE(user.hasConnection());
  ASSERT_TRUE(user.signedInUser());
  EXPECT_EQ(user.signedInUser()->userInfo, authId);
  EXPECT_EQ(user.customerName(), "Shop");
  EXPECT_EQ(count("UserInfoEvent"), 1u);
  EXPECT_LT(std::find(events.begin(), events.end(), "UserInfoEvent"),
            std::find(events.begin(), events.end(), "SignedInEvent"));
  // The session's values are there for every view below.
  EXPECT_EQ(&provided<Client>(), client.get());
  EXPECT_EQ(&provided<SessionManager>(), sessionManager.get());
  EXPECT_EQ(&provided<EventBus>(), bus.get());
  EXPECT_NE(dynamic_cast<TavrixApplicationImpl*>(&provided<IApplication>()), nullptr);
  // The upload components' trim-box rule asks the customer's callback, also
  // one that an edition put in later.
  auto& trimbox = provided<UploadTrimboxRule>();
  ASSERT_TRUE(trimbox.categorize);
  EXPECT_FALSE(trimbox.categorize("/Shop/pdf"));
  provided<ZQCustomerCallbackProviders>().categorizeUploadByTrimbox = [](const std::string& path) {
    return path.starts_with("/Shop/");
  };
  EXPECT_TRUE(trimbox.categorize("/Shop/pdf"));
  EXPECT_FALSE(trimbox.categorize("/Other"));
  pump([&] { return provided<CustomersStore>().length() > 0; });

  // Messages of the streams reach the bus.
  const auto before = webSocketInfo.size();
  service->pushNotification("tavrixChat", {{"__className__", "TavrixChatAreYouThere"}, {"customerId", 1}, {"userId", 2}});
  pump([&] { return webSocketInfo.size() == before + 1; });
}

// Signing in activates the development banner over the page; the page keeps
// its place, and so its state.
TEST_F(SessionControllerTest, ThePageBelowIsNotRemountedOnSignIn) {
  publicApi->setRunMode("development");
  page = std::make_shared<CountedPage>(&pageInits, &pageDisposes);
  startSignedOut();
  EXPECT_FALSE(showsText("development"));
  signInThroughTheController();
  roundTrips();
  pump([&] { return showsText("development"); });
  EXPECT_EQ(callsTo("runMode"), 1u) << "the banner asks once";
  EXPECT_EQ(pageInits, 1);
  EXPECT_EQ(pageDisposes, 0);
}

TEST_F(SessionControllerTest, ALostConnectionEndsTheSessionAndCancelsEveryStream) {
  startSignedOut();
  signInThroughTheController();
  // The end announces twice: its sign-out, then its last step, the refresh.
  int announcements = 0;
  const auto listening = sessionManager->addListener([&] { ++announcements; });
  bus->fireEvent(LostConnectionEvent::instance());
  pump([&] { return count("SignedOutEvent") == 2 && !sessionManager->isSignedIn(); });
  EXPECT_FALSE(provided<ZQUserInfoModel>().hasConnection());
  pump([&] { return openStreams() == 0; });

  // Once the end is over, the next sign-in starts afresh.
  pump([&] { return announcements >= 2; });
  sessionManager->removeListener(listening);
  signInThroughTheController();
  EXPECT_EQ(openStreams(), SessionNotifications::kStreamCount);
  EXPECT_TRUE(provided<ZQUserInfoModel>().hasConnection());
  EXPECT_EQ(userRecords(), 1u);
}

TEST_F(SessionControllerTest, ADroppedWebSocketEndsTheSession) {
  startSignedOut();
  signInThroughTheController();
  roundTrips();
  service->closeWebSockets();
  pump([&] { return count("SignedOutEvent") == 2 && !sessionManager->isSignedIn(); });
  EXPECT_GE(count("LostConnectionEvent"), 1u);
  EXPECT_FALSE(provided<ZQUserInfoModel>().hasConnection());
}

// The service goes away altogether: the session is not ended on this device
// (which would forget it), it stays as it was and says the service is lost.
TEST_F(SessionControllerTest, AfterALostConnectionToAServiceThatIsGoneTheSessionStaysAndSaysSo) {
  startSignedOut();
  signInThroughTheController();
  const std::size_t signedOut = count("SignedOutEvent");
  publicApi.reset();
  records.reset();
  service.reset();
  bus->fireEvent(LostConnectionEvent::instance());
  pump([&] { return provided<ServiceReach>().lost(); });
  EXPECT_TRUE(sessionManager->isSignedIn());
  EXPECT_TRUE(provided<ZQUserInfoModel>().hasConnection());
  EXPECT_EQ(count("SignedOutEvent"), signedOut);
}

TEST_F(SessionControllerTest, ARestartWithAStoredSessionRestoresIt) {
  startSignedOut();
  signInThroughTheController();
  unmount();
  roundTrips();
  sessionManager->dispose();

  // The next start of the program: a new client and session manager over the same file.
  connect();
  events.clear();
  mount();
  pump([&] { return count("SignedInEvent") == 1 && openStreams() >= SessionNotifications::kStreamCount; });
  EXPECT_TRUE(sessionManager->isSignedIn());
  EXPECT_TRUE(provided<ZQUserInfoModel>().hasConnection());
  EXPECT_EQ(userRecords(), 1u) << "the stored user keeps the record";
}

// The next start while the service holds every answer: the stored session
// is shown and kept through the time-outs, and asked about again until the
// service answers; then it goes on. A service that refuses the question ends it.
TEST_F(SessionControllerTest, AStoredSessionOutlastsAServiceThatDoesNotAnswerAndEndsWhenTheServiceRefusesIt) {
  startSignedOut();
  signInThroughTheController();
  unmount();
  roundTrips();
  sessionManager->dispose();

  constexpr engine::async::Millis kTimeout{2000};
  fake::HostileProxy proxy(service->port());
  proxy.hold(true);
  connect(proxy.address(), {.callTimeout = kTimeout});
  events.clear();
  // The loop wakes often, so that the clock moves on while nothing comes.
  const std::unique_ptr<GSource, void (*)(GSource*)> ticks(g_timeout_source_new(5), [](GSource* source) {
    g_source_destroy(source);
    g_source_unref(source);
  });
  g_source_set_callback(ticks.get(), [](gpointer) { return gboolean(G_SOURCE_CONTINUE); }, nullptr, nullptr);
  g_source_attach(ticks.get(), nullptr);
  mount();
  pump([&] { return sessionManager->isSignedIn(); });
  const auto acceptedAtStart = proxy.accepted();
  // A minute: the question runs past its time-out again and again, every
  // other call of the start as well.
  int seconds = 0;
  pump([&] {
    scheduler.advance(engine::async::Millis(1000));
    return ++seconds >= 60;
  });
  EXPECT_GE(proxy.accepted(), acceptedAtStart + 3) << "asked again after each pause";
  EXPECT_EQ(count("SignedOutEvent"), 0u);
  EXPECT_TRUE(sessionManager->isSignedIn()) << "a time-out is no refusal: the stored session stays";
  auto key = client->authenticationKeyManager()->get();
  pump([&] { return key.isCompleted(); });
  EXPECT_TRUE(key.get().has_value()) << "and so does its key";

  // Once the service answers again, the start's loads come after.
  proxy.hold(false);
  pump([&] {
    scheduler.advance(engine::async::Millis(50));
    return count("UserInfoEvent") >= 1;
  });
  EXPECT_TRUE(sessionManager->isSignedIn());
  EXPECT_GE(count("SignedInEvent"), 1u);
  EXPECT_EQ(count("SignedOutEvent"), 0u);
  EXPECT_EQ(count("LostConnectionEvent"), 0u);
  EXPECT_EQ(userRecords(), 1u) << "the stored user keeps the record";
  EXPECT_TRUE(provided<ZQUserInfoModel>().customerId().has_value());

  // The start after that, the service refusing the question: signed out.
  unmount();
  roundTrips();
  sessionManager->dispose();
  service->handle("auth.status", "getUserInfo", [](const fake::CallRequest&) -> fake::Json {
    throw fake::ServiceFailure::exception(3, "refused");
  });
  connect();
  events.clear();
  mount();
  pump([&] { return count("SignedOutEvent") == 1 && !sessionManager->isSignedIn(); });
}

}  // namespace
}  // namespace tavrix::testing
