// Named settings: local preferences while nobody is signed in, the service's
// user settings (cached, "userlocale" and "window." mirrored locally) while a
// user is; against the fake service's record store over loopback.

#include <gtest/gtest.h>

#include <glib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/application/tavrix_application_impl.h"
#include "app/session/authentication_key_store.h"
#include "app/session/secure_storage.h"
#include "app/session/session_manager.h"
#include "core/events/app_events.h"
#include "core/models/config/zq_configuration_model.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/platform/preference_store.h"
#include "core/reactive/event_bus.h"
#include "engine/async/virtual_scheduler.h"
#include "engine/rpc/auth/auth_records.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_user.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/loop_runner.h"
#include "tests/support/fake_store/fake_record_store.h"

namespace tavrix::testing {
namespace {

// Runs the real application object, user model and session against a fake service, with virtual
// time and a temporary folder for each test. Members are built in the order they are declared and
// several use earlier ones, so that order matters: the scheduler must be current and the service
// up before the client and the objects above it exist.
class TavrixApplicationTest : public ::testing::Test {
 public:
  static constexpr std::int64_t kCustomer = 7;
  static constexpr std::int64_t kUser = 70;
  static constexpr const char* kSettingClass = "TavrixUserSetting";

  // Comes first because the secret store's file path is built from it.
  std::string folder = [] {
    gchar* made = g_dir_make_tmp("application-test-XXXXXX", nullptr);
    std::string path(made);
    g_free(made);
    return path;
  }();
  engine::async::VirtualScheduler scheduler;
  engine::async::ScopedScheduler scoped{scheduler};
  fake::FakeService service;
  fake::FakeRecordStore records{service};
  Client client{service.address(), [](auto&&...) {}};
  EventBus bus;
  // The system's secret service is switched off, so the secrets stay in the test's folder.
  std::shared_ptr<SecureStorage> secrets = std::make_shared<SecureStorage>(
      SecureStorageOptions{.filePath = folder + "/session.json", .trySecretService = false});
  std::shared_ptr<SessionManager> session;
  std::shared_ptr<ZQConfigurationModel> config = std::make_shared<ZQConfigurationModel>(bus, ConfigurationArguments{});
  std::shared_ptr<ZQUserInfoModel> model;
  std::shared_ptr<TavrixUser> userRecord;
  // Built before the constructor's body runs, hence before the shared preference store below is
  // set.
  std::unique_ptr<TavrixApplicationImpl> app = std::make_unique<TavrixApplicationImpl>(bus, client);

  TavrixApplicationTest() {
    // A new store in this test's folder replaces the shared one, so no preference passes from one
    // test to the next.
    PreferenceStore::setShared(std::make_shared<PreferenceStore>(folder + "/preferences.conf"));
    client.setAuthenticationKeyManager(std::make_shared<AuthenticationKeyStore>("production", secrets));
    session = std::make_shared<SessionManager>(client.modules.auth, secrets);
    model = std::make_shared<ZQUserInfoModel>(client, session, bus, config, [](ZQUserInfoModel&) {});
  }
  ~TavrixApplicationTest() override {
    // The application goes first, while the model, session and bus it works with still exist. The
    // microtasks are flushed before the shared store is taken away, so that late work still finds
    // it.
    app.reset();
    model->dispose();
    session->dispose();
    scheduler.flushMicrotasks();
    PreferenceStore::setShared(nullptr);
    std::error_code ignored;
    // With an error code the removal reports failure instead of throwing, which a destructor must
    // not do.
    std::filesystem::remove_all(folder, ignored);
  }

  void pump(const std::function<bool()>& done) {
    // A fatal failure here ends pump alone; the calling test goes on after it.
    ASSERT_TRUE(fake::runLoopWithMicrotasks(scheduler, done)) << "the condition did not come true";
  }
  template <class T>
  T settle(const engine::async::Future<T>& future) {
    // Drives the loop until the future is done and returns its value; a future that failed throws
    // here, which the failure tests rely on.
    return fake::settleWithMicrotasks(scheduler, future);
  }

  // The session as the sign-in sequence leaves it: a signed-in, connected
  // user model, and UserInfoEvent with the user's record delivered.
  void signIn(std::int64_t customerId = kCustomer) {
    auto info = std::make_shared<engine::rpc::auth::UserInfo>();
    info->id = 1;
    info->userName = "Anna";
    info->email = "anna@example.com";
    // The session must be registered before the model is marked connected and the events go out,
    // because the application counts as having a valid user only with all of these in place.
    settle(session->registerSignedInUser(info, 1, "key"));
    model->setHasConnection(true);
    userRecord = TavrixUser::create({.active = true,
                                     .createdAt = DateTime::now(),
                                     .customerId = customerId,
                                     .name = "Anna",
                                     .version = std::int64_t{1}});
    // The application shares this very record, so a test that changes the id later changes the
    // user the application sees.
    userRecord->id = kUser;
    bus.fire(UserInfoEvent(model, userRecord));
    bus.fire(*SignedInEvent::instance());
    scheduler.flushMicrotasks();
  }
  // The session's end: the user model also signs the session out.
  void signOut() {
    bus.fireEvent(SignedOutEvent::instance());
    scheduler.flushMicrotasks();
    // The sign-out waits for the calls on their way, a turn of the loop (a
    // timer due at once) after the last answer.
    pump([&] {
      scheduler.runUntilIdle();
      return !session->isSignedIn();
    });
  }

  // An empty optional means the name was never stored, which differs from a stored empty string.
  std::optional<std::string> local(const std::string& name) { return PreferenceStore::shared()->getString(name); }
  std::size_t serviceSettings() const { return records.count(kSettingClass); }
  std::size_t settingCalls() const {
    std::size_t n = 0;
    // Each comparison adds 0 or 1. Calls that fail are meant to count too, since the sum looks at
    // the requested path and not at the answer.
    for (const auto& call : service.calls()) n += call.path.find("tavrixUserSettingPersister") != std::string::npos;
    return n;
  }
  // Replaces the answer of one method with a 500 failure and leaves the persister's other methods
  // working.
  void failSettingCall(const std::string& method) {
    service.handle("tavrixUserSettingPersister", method,
                   [](const fake::CallRequest&) -> fake::Json { throw fake::ServiceFailure{500, "down"}; });
  }
};

TEST_F(TavrixApplicationTest, AnonymousSettingsLiveInTheLocalPreferencesOnly) {
  EXPECT_FALSE(app->isValidUser());
  // A setting that was never stored reads as an empty string, not as an error.
  EXPECT_EQ(settle(app->getCookie("last.login.email")), "");
  settle(app->setCookie("last.login.email", "anna@example.com"));
  EXPECT_EQ(settle(app->getCookie("last.login.email")), "anna@example.com");
  EXPECT_EQ(local("last.login.email"), "anna@example.com");
  EXPECT_EQ(settingCalls(), 0u);
}

TEST_F(TavrixApplicationTest, SignedInASettingIsInsertedOnceThenUpdatedAndCached) {
  signIn();
  ASSERT_TRUE(app->isValidUser());
  EXPECT_TRUE(app->hasBeforeUnloadHandler());

  // Asking first shows that a missing setting is not remembered as empty; the write that follows
  // must still insert a record.
  EXPECT_EQ(settle(app->getCookie("grid-gtk")), "");
  EXPECT_TRUE(app->cookieCache().empty()) << "nothing to cache for a setting never stored";

  settle(app->setCookie("grid-gtk", "{\"a\":1}"));
  ASSERT_EQ(serviceSettings(), 1u);
  // The record store numbers its records from 1000, so this is the first one inserted.
  auto stored = records.find(kSettingClass, 1000);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->at("customerId"), kCustomer);
  EXPECT_EQ(stored->at("userId"), kUser);
  EXPECT_EQ(stored->at("name"), "grid-gtk");
  EXPECT_EQ(stored->at("setting"), "{\"a\":1}");
  EXPECT_EQ(stored->at("active"), true);
  EXPECT_EQ(app->cookieCache().at("grid-gtk"), "{\"a\":1}");

  settle(app->setCookie("grid-gtk", "{\"a\":2}"));
  EXPECT_EQ(serviceSettings(), 1u) << "the second write updates the same record";
  EXPECT_EQ(records.find(kSettingClass, 1000)->at("setting"), "{\"a\":2}");
  // The insert gave version 1 and the update raised it to 2, which shows that the same record was
  // written twice.
  EXPECT_EQ(records.find(kSettingClass, 1000)->at("version"), 2);

  const auto callsBefore = settingCalls();
  EXPECT_EQ(settle(app->getCookie("grid-gtk")), "{\"a\":2}");
  EXPECT_EQ(settingCalls(), callsBefore) << "read from the cache";
  EXPECT_EQ(local("grid-gtk"), std::nullopt) << "component settings are not mirrored";
}

TEST_F(TavrixApplicationTest, WindowAndLocaleSettingsAreMirroredAndReadLocallyAfterSignOut) {
  // Written while nobody is signed in, so it lands in the local preferences and serves as a marker
  // for the checks below.
  settle(app->setCookie("grid-gtk", "before sign-in"));
  signIn();
  // All three go to the service, but only the first two are mirrored; "grid-gtk" must leave its
  // local marker alone.
  for (const char* name : {"window.width", "userlocale", "grid-gtk"}) settle(app->setCookie(name, "1600"));
  EXPECT_EQ(serviceSettings(), 3u);
  EXPECT_EQ(local("window.width"), "1600");
  EXPECT_EQ(local("userlocale"), "1600");
  EXPECT_EQ(local("grid-gtk"), "before sign-in");
  app->setLabelNames({"labels"});

  signOut();
  EXPECT_EQ(app->labelNames(), std::vector<std::string>{"labels"}) << "the labels outlive the session";
  EXPECT_FALSE(app->isValidUser());
  EXPECT_TRUE(app->cookieCache().empty());
  EXPECT_FALSE(app->hasBeforeUnloadHandler());
  EXPECT_EQ(app->user(), nullptr);
  const auto callsBefore = settingCalls();
  EXPECT_EQ(settle(app->getCookie("window.width")), "1600");
  // The signed-in value "1600" was never mirrored, so the older local value shows again.
  EXPECT_EQ(settle(app->getCookie("grid-gtk")), "before sign-in");
  EXPECT_EQ(settingCalls(), callsBefore);
}

TEST_F(TavrixApplicationTest, SettingsAreReadFromTheServiceOnceAndKeptPerUser) {
  // Seeded without an id, the record gets 1000, the number the second seed uses to overwrite it.
  records.seed(kSettingClass, {{"__className__", kSettingClass},
                               {"active", true},
                               {"createdAt", "2026-01-01T00:00:00.000Z"},
                               {"customerId", kCustomer},
                               {"name", "userlocale"},
                               {"setting", "nl_NL"},
                               {"userId", kUser},
                               {"version", 1}});
  signIn();
  EXPECT_EQ(settle(app->getCookie("userlocale")), "nl_NL");
  // Changes the stored value behind the application's back. Reading "nl_NL" afterwards proves that
  // the cache answered, as the service would now say "en_US".
  records.seed(kSettingClass, {{"__className__", kSettingClass},
                               {"id", 1000},
                               {"active", true},
                               {"createdAt", "2026-01-01T00:00:00.000Z"},
                               {"customerId", kCustomer},
                               {"name", "userlocale"},
                               {"setting", "en_US"},
                               {"userId", kUser},
                               {"version", 2}});
  EXPECT_EQ(settle(app->getCookie("userlocale")), "nl_NL") << "cached";
  EXPECT_EQ(local("userlocale"), std::nullopt) << "reading mirrors nothing";

  // Another user of the same customer has settings of their own.
  signOut();
  signIn();
  // signIn has just set id 70; 71 makes this another user of customer 7, for whom no setting is
  // stored yet.
  userRecord->id = kUser + 1;
  EXPECT_EQ(settle(app->getCookie("userlocale")), "");
  settle(app->setCookie("userlocale", "de_DE"));
  // The new user's write inserts a second record, and record 1000 keeps "en_US".
  EXPECT_EQ(serviceSettings(), 2u);
  EXPECT_EQ(records.find(kSettingClass, 1000)->at("setting"), "en_US");
}

TEST_F(TavrixApplicationTest, IsValidUserNeedsAConnectedSessionAndARecordOfACustomer) {
  signIn();
  EXPECT_TRUE(app->isValidUser());
  model->setHasConnection(false);
  EXPECT_FALSE(app->isValidUser()) << "a lost connection counts before SignedOutEvent arrives";
  // Without a connection the setting takes the anonymous path: nothing reaches the service and the
  // value is kept locally.
  settle(app->setCookie("window.dx", "5"));
  EXPECT_EQ(serviceSettings(), 0u);
  EXPECT_EQ(local("window.dx"), "5");
  model->setHasConnection(true);
  EXPECT_TRUE(app->isValidUser());

  // The session is still connected here, so the missing record alone makes the user invalid.
  bus.fire(UserInfoEvent(model, nullptr));
  scheduler.flushMicrotasks();
  EXPECT_FALSE(app->isValidUser()) << "no user record";

  signOut();
  signIn(0);
  EXPECT_FALSE(app->isValidUser()) << "customer id 0 is no record id";
  // The user model's look-up of the account comes back, and is announced,
  // before the test ends.
  int announced = 0;
  const auto listener = model->addListener([&announced] { ++announced; });
  pump([&] {
    // The look-up involves timers, and virtual time does not move by itself, so each turn has to
    // fire them.
    scheduler.flushTimers();
    return announced > 0;
  });
  // The listener refers to the local counter and must be gone before this scope ends; the model
  // lives until the fixture is torn down.
  model->removeListener(listener);
}

TEST_F(TavrixApplicationTest, AFailingReadFailsAndAFailingLookUpWritesNothing) {
  signIn();
  failSettingCall("findByName");
  EXPECT_ANY_THROW(settle(app->getCookie("window.width")));
  // Writing looks the record up first to choose between insert and update. When that look-up fails
  // the write stops there, before the local mirror as well.
  EXPECT_ANY_THROW(settle(app->setCookie("window.width", "1600")));
  EXPECT_EQ(local("window.width"), std::nullopt);
  EXPECT_EQ(serviceSettings(), 0u);
}

TEST_F(TavrixApplicationTest, AFailingInsertOrUpdateLeavesTheCacheButStillMirrorsLocally) {
  signIn();
  failSettingCall("insert");
  // The look-up succeeds and the insert fails, yet the call completes normally: the local copy is
  // written and the cache stays empty.
  settle(app->setCookie("window.height", "900"));
  EXPECT_TRUE(app->cookieCache().empty());
  EXPECT_EQ(local("window.height"), "900");

  fake::FakeRecordStore fresh{service};  // the persister answers again
  settle(app->setCookie("window.height", "901"));
  EXPECT_EQ(app->cookieCache().at("window.height"), "901");
  failSettingCall("update");
  settle(app->setCookie("window.height", "902"));
  // The cache keeps 901, the last value the service accepted, while the local copy already holds
  // 902.
  EXPECT_EQ(app->cookieCache().at("window.height"), "901");
  EXPECT_EQ(local("window.height"), "902");
}

TEST_F(TavrixApplicationTest, APendingReadOfADestroyedObjectCompletesHarmlessly) {
  signIn();
  // Both calls are started and left pending, so that the application is destroyed before their
  // answers arrive.
  auto read = app->getCookie("window.width");
  auto write = app->setCookie("window.dy", "3");
  app.reset();
  // The orphaned read completes with the empty string instead of failing, and the write below
  // completes too.
  EXPECT_EQ(settle(read), "");
  settle(write);
  signOut();  // nobody listens any more
}

}  // namespace
}  // namespace tavrix::testing
