// The session manager against the fake service: what it stores, what it
// announces at a restart, and how it signs out.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/platform/preference_store.h"
#include "engine/async/debounce_registry.h"
#include "engine/async/timer.h"
#include "engine/loading/first_frame_hold.h"
#include "app/session/key_value_storage.h"
#include "engine/rpc/auth/auth_records.h"
#include "engine/rpc/rpc_errors.h"
#include "tests/app/session/session_fixture.h"
#include "tests/core/reactive/reactive_test_support.h"

namespace tavrix::testing {
namespace {

class SessionManagerTest : public SessionFixture {
 public:
  std::int64_t userId = service.auth().addUser("Anna", kEmail, kPassword);
  // Whether the manager was signed in at each announcement, in order.
  std::vector<bool> states;

  void record() {
    states.clear();
    session->addListener([this] { states.push_back(session->isSignedIn()); });
  }
  std::optional<std::string> stored(const std::string& key) { return settle(storage->getText(key)); }
  std::optional<std::string> storedKey() { return stored(AuthenticationKeyStore::keyName("production")); }
  std::optional<std::string> storedUser() { return stored(SessionManager::userInfoKey()); }
  std::optional<std::int64_t> storedVersion() { return settle(storage->getInt(SessionManager::userInfoVersionKey())); }
};

TEST_F(SessionManagerTest, RegisteringStoresKeyUserAndVersionInTheSecretsFileOnly) {
  TempFolder preferences;
  PreferenceStore::setShared(std::make_shared<PreferenceStore>(preferences.file("preferences.conf")));

  signIn(userId);
  EXPECT_EQ(announcements, 1);
  EXPECT_TRUE(session->isSignedIn());
  EXPECT_EQ(SessionManager::userInfoKey(), "tavrix_userinfo_key_production");
  EXPECT_EQ(SessionManager::userInfoVersionKey(), "tavrix_userinfo_key_production_version");
  EXPECT_EQ(storedVersion(), 2);
  ASSERT_TRUE(storedUser());
  auto json = nlohmann::ordered_json::parse(*storedUser());
  EXPECT_EQ(json.at("__className__"), "auth.UserInfo");
  EXPECT_EQ(json.at("email"), kEmail);
  ASSERT_TRUE(storedKey());
  EXPECT_EQ(storedKey()->rfind("1:", 0), 0u) << "key id, colon, key";

  // The stored key is the one every call now carries.
  auto signedIn = client->modules.auth.status.isSignedIn();
  EXPECT_TRUE(settle(signedIn));
  EXPECT_EQ(service.calls().back().authorization, keys->toHeaderValue(storedKey()));
  // Nothing of the session went to the plain preferences.
  EXPECT_FALSE(g_file_test(preferences.file("preferences.conf").c_str(), G_FILE_TEST_EXISTS));
  PreferenceStore::setShared(nullptr);
}

TEST_F(SessionManagerTest, RestartAnnouncesTheStoredUserThenTheServicesAnswer) {
  signIn(userId);
  connect(service.address());  // the next start of the program
  record();
  EXPECT_FALSE(session->isSignedIn());
  EXPECT_EQ(settle(session->initialize()), SessionCheck::answered);
  EXPECT_EQ(states, (std::vector<bool>{true, true}));
  EXPECT_EQ(session->userInfo()->email, kEmail);
}

TEST_F(SessionManagerTest, RestartAfterTheServiceForgotTheSessionEndsItWithTheSecondAnnouncement) {
  signIn(userId);
  auto signOutElsewhere = client->modules.auth.status.signOutAllDevices();
  settle(signOutElsewhere);

  connect(service.address());
  record();
  EXPECT_EQ(settle(session->initialize()), SessionCheck::answered);
  EXPECT_EQ(states, (std::vector<bool>{true, false}));
  EXPECT_FALSE(session->isSignedIn());
  EXPECT_EQ(storedUser(), std::nullopt);
  EXPECT_EQ(storedVersion(), 2);
}

// The storage as the manager uses it, telling each write as it starts.
class WatchedStorage final : public KeyValueStorage {
 public:
  WatchedStorage(std::shared_ptr<KeyValueStorage> inner, std::function<void()> onWrite)
      : inner_(std::move(inner)), onWrite_(std::move(onWrite)) {}
  engine::async::Future<std::optional<std::string>> getText(std::string key) override {
    return inner_->getText(std::move(key));
  }
  engine::async::Future<void> setText(std::string key, std::string value) override {
    onWrite_();
    return inner_->setText(std::move(key), std::move(value));
  }
  engine::async::Future<std::optional<std::int64_t>> getInt(std::string key) override {
    return inner_->getInt(std::move(key));
  }
  engine::async::Future<void> setInt(std::string key, std::int64_t value) override {
    onWrite_();
    return inner_->setInt(std::move(key), value);
  }
  engine::async::Future<void> remove(std::string key) override {
    onWrite_();
    return inner_->remove(std::move(key));
  }

 private:
  std::shared_ptr<KeyValueStorage> inner_;
  std::function<void()> onWrite_;
};

// While the end of a session that the service forgot is being stored, a page
// may be built (the login page, as nobody is signed in any more): it must
// already find the session ended, or it never says so.
TEST_F(SessionManagerTest, ASessionTheServiceForgotCountsAsEndedWhileItsEndIsStored) {
  signIn(userId);
  auto signOutElsewhere = client->modules.auth.status.signOutAllDevices();
  settle(signOutElsewhere);

  connect(service.address());
  std::vector<std::pair<bool, bool>> seen;  // signed in, ended by the service
  auto watched = std::make_shared<WatchedStorage>(
      storage, [&] { seen.emplace_back(session->isSignedIn(), session->sessionEndedByService()); });
  session->dispose();
  session = std::make_shared<SessionManager>(client->modules.auth, watched);
  EXPECT_EQ(settle(session->initialize()), SessionCheck::answered);
  EXPECT_FALSE(session->isSignedIn());
  EXPECT_TRUE(session->sessionEndedByService());
  ASSERT_FALSE(seen.empty()) << "the end is stored";
  for (const auto& [signedIn, ended] : seen) {
    EXPECT_FALSE(signedIn);
    EXPECT_TRUE(ended) << "nobody signed in, yet the session is not told as ended";
  }
}

TEST_F(SessionManagerTest, AStoredUserOfAnotherVersionIsIgnored) {
  settle(storage->setText(SessionManager::userInfoKey(), service.auth().userInfo(userId).dump()));
  settle(storage->setInt(SessionManager::userInfoVersionKey(), 1));
  record();
  EXPECT_EQ(settle(session->initialize()), SessionCheck::answered);
  EXPECT_EQ(states, std::vector<bool>{false}) << "only the refresh announces; the service knows no session";
}

// A stored user text that cannot be read counts as none: it is removed, and
// so is the key unless the service still knows the session and restores it.
TEST_F(SessionManagerTest, AnUnreadableStoredUserCountsAsNoneAndItsKeyGoesUnlessTheServiceRestoresTheSession) {
  struct Case {
    const char* name;
    bool serviceKnowsTheSession;
  };
  for (const Case& c : {Case{"restored from the service", true}, Case{"forgotten by the service", false}}) {
    SCOPED_TRACE(c.name);
    connect(service.address());
    signIn(userId);
    if (!c.serviceKnowsTheSession) {
      auto signOutElsewhere = client->modules.auth.status.signOutAllDevices();
      settle(signOutElsewhere);
    }
    settle(storage->setText(SessionManager::userInfoKey(), "{\"__className__\":\"auth.UserInfo\""));

    connect(service.address());  // the next start
    record();
    EXPECT_EQ(settle(session->initialize()), SessionCheck::answered);
    EXPECT_EQ(states, std::vector<bool>{c.serviceKnowsTheSession}) << "only the refresh announces";
    EXPECT_EQ(session->isSignedIn(), c.serviceKnowsTheSession);
    EXPECT_EQ(storedUser().has_value(), c.serviceKnowsTheSession) << "the unreadable text is gone";
    EXPECT_EQ(storedKey().has_value(), c.serviceKnowsTheSession);

    auto asked = client->modules.auth.status.isSignedIn();
    EXPECT_EQ(settle(asked), c.serviceKnowsTheSession);
    EXPECT_EQ(service.calls().back().authorization.has_value(), c.serviceKnowsTheSession)
        << "no call carries the key of a session nobody is shown to hold";
  }
}

TEST_F(SessionManagerTest, AFailedRefreshYieldsFalseAndChangesNothing) {
  signIn(userId);
  service.handle("auth.status", "getUserInfo",
                 [](const fake::CallRequest&) -> fake::Json { throw fake::ServiceFailure{500, "boom"}; });
  const int before = announcements;
  EXPECT_FALSE(settle(session->refreshSession()));
  EXPECT_EQ(settle(session->checkSession()), SessionCheck::failed) << "the service refused";
  EXPECT_TRUE(session->isSignedIn());
  EXPECT_EQ(announcements, before);
  EXPECT_TRUE(storedUser());
}

TEST_F(SessionManagerTest, AStorageThatCannotBeWrittenRegistersNothingAndRefreshesNothing) {
  signIn(userId);
  const auto before = session->userInfo();
  // The secrets' folder is taken by a plain file: nothing can be written any more.
  ASSERT_GT(std::filesystem::remove_all(folder.file("secrets")), 0u);
  g_file_set_contents(folder.file("secrets").c_str(), "x", 1, nullptr);

  auto other = std::make_shared<engine::rpc::auth::UserInfo>(*before);
  other->email = "other@example.com";
  EXPECT_ANY_THROW(settle(session->registerSignedInUser(other, 2, "k")));
  EXPECT_EQ(session->userInfo(), before);
  service.auth().setBlocked(userId, true);  // the service's answer now differs
  EXPECT_FALSE(settle(session->refreshSession()));
  EXPECT_EQ(session->userInfo(), before);
  EXPECT_EQ(announcements, 1);
}

// A session path taken by a folder: the start goes on signed out and says
// why at WARNING, with the path; a sign-in that cannot be kept fails.
TEST_F(SessionManagerTest, ASessionPathThatIsAFolderIsToldAndTheStartGoesOnSignedOut) {
  std::filesystem::create_directories(secretsPath);
  connect(service.address());
  LogCapture logs;
  record();
  SessionCheck answered = SessionCheck::answered;
  EXPECT_NO_THROW(answered = settle(session->initialize()));
  EXPECT_EQ(answered, SessionCheck::failed);
  EXPECT_FALSE(session->isSignedIn());
  EXPECT_TRUE(logs.contains("SessionManager", engine::log::Level::WARNING, secretsPath))
      << "nothing said";
  EXPECT_ANY_THROW({
    auto call = client->modules.auth.email.authenticate(kEmail, kPassword);
    auto response = settle(call);
    settle(session->registerSignedInUser(response.userInfo, *response.keyId, *response.key));
  });
  EXPECT_FALSE(session->isSignedIn());
}

TEST_F(SessionManagerTest, SigningOutWhileSignedOutIsTrueWithoutCallOrAnnouncement) {
  const auto callsBefore = service.calls().size();
  EXPECT_TRUE(settle(session->signOutDevice()));
  EXPECT_TRUE(settle(session->signOutAllDevices()));
  EXPECT_EQ(service.calls().size(), callsBefore);
  EXPECT_EQ(announcements, 0);
}

TEST_F(SessionManagerTest, SignOutForgetsUserAndKeyHereAndOnTheService) {
  for (bool allDevices : {false, true}) {
    SCOPED_TRACE(allDevices ? "all devices" : "this device");
    // A second session of the same user elsewhere.
    auto elsewhere = client->modules.auth.email.authenticate(kEmail, kPassword);
    settle(elsewhere);
    signIn(userId);
    const auto keysBefore = service.auth().keyCount();
    const int before = announcements;

    auto signedOut = allDevices ? session->signOutAllDevices() : session->signOutDevice();
    EXPECT_TRUE(settle(signedOut));
    EXPECT_FALSE(session->isSignedIn());
    EXPECT_EQ(announcements, before + 1);
    EXPECT_EQ(storedUser(), std::nullopt);
    EXPECT_EQ(storedKey(), std::nullopt);
    EXPECT_EQ(settle(keys->get()), std::nullopt);
    EXPECT_EQ(service.auth().keyCount(), allDevices ? 0u : keysBefore - 1);
  }
}

TEST_F(SessionManagerTest, ASignOutTheServiceRefusesKeepsTheSession) {
  signIn(userId);
  service.handle("auth.status", "signOutDevice",
                 [](const fake::CallRequest&) -> fake::Json { throw fake::ServiceFailure::exception(3, "refused"); });
  const auto key = storedKey();
  EXPECT_FALSE(settle(session->signOutDevice()));
  EXPECT_TRUE(session->isSignedIn());
  EXPECT_EQ(announcements, 1);
  EXPECT_EQ(storedKey(), key);
  EXPECT_EQ(settle(keys->get()), key);
  EXPECT_TRUE(storedUser());
}

TEST_F(SessionManagerTest, ASignOutWhileTheServiceIsUnreachableStillEndsTheSessionHere) {
  std::string deadAddress;
  {
    fake::FakeService gone;
    deadAddress = gone.address();
  }
  signIn(userId);
  connect(deadAddress);  // the stored session, but no service any more
  record();
  // Only the stored user is loaded; nothing takes the refresh's connection,
  // which counts as a failed check (the controller then signs out).
  EXPECT_EQ(settle(session->initialize()), SessionCheck::failed);
  EXPECT_EQ(states, std::vector<bool>{true});

  for (bool allDevices : {false, true}) {
    auto signedOut = allDevices ? session->signOutAllDevices() : session->signOutDevice();
    EXPECT_TRUE(settle(signedOut));
    if (!allDevices) {
      EXPECT_EQ(states, (std::vector<bool>{true, false}));
    }
  }
  EXPECT_EQ(states, (std::vector<bool>{true, false})) << "the second sign-out found nobody";
  EXPECT_FALSE(session->isSignedIn());
  EXPECT_EQ(storedUser(), std::nullopt);
  EXPECT_EQ(storedKey(), std::nullopt);
  EXPECT_EQ(settle(keys->get()), std::nullopt);
}

// The service refuses every call whose key a sign-out dropped: what the
// views still hold when the user signs out (an edit resting before its
// write, a write on its way) is written and lands first, then the sign-out
// goes, on this device or on all.
TEST_F(SessionManagerTest, WhatTheViewsHoldIsWrittenBeforeTheSignOut) {
  struct Case {
    const char* name;
    bool allDevices;
    // The write rests as a pending edit; else it is on its way and the
    // service answers it a moment later.
    bool pendingEdit;
  };
  // What the service took, and when it answered, among the calls it got.
  std::vector<std::string> taken;
  service.handleAsync("tavrixShopCartItemPersister", "update", [&](const fake::CallRequest& r, fake::Reply reply) {
    taken.push_back(r.user ? "write" : "write without key");
    engine::async::Timer::run(engine::async::Millis(400), [&taken, reply] {
      taken.push_back("answered");
      reply.result(fake::Json());
    });
  });
  for (const char* method : {"signOutDevice", "signOutAllDevices"}) {
    service.handle("auth.status", method, [&, signOut = service.handler("auth.status", method)](const fake::CallRequest& r) {
      taken.push_back("sign-out");
      return signOut(r);
    });
  }
  for (const Case& c : {Case{"a pending edit, this device", false, true}, Case{"a pending edit, all devices", true, true},
                        Case{"a write on its way, this device", false, false},
                        Case{"a write on its way, all devices", true, false}}) {
    SCOPED_TRACE(c.name);
    signIn(userId);
    service.setRefuseCallsWithoutKey(true);
    taken.clear();
    auto write = [this] {
      client->callVoid("tavrixShopCartItemPersister", "update", fake::Json{{"amount", 8}})
          .catchError([](std::exception_ptr) {});
    };
    const int owner = 0;
    if (c.pendingEdit) {
      engine::async::debounceEdit({&owner, "write"}, engine::async::Millis(600), write);
    } else {
      write();
    }
    auto signedOut = c.allDevices ? session->signOutAllDevices() : session->signOutDevice();
    // The first call reaches the service; then the moment of the write's
    // answer (and of the edit's own write) comes.
    pump([&] { return !taken.empty(); });
    scheduler.advance(engine::async::Millis(1000));
    ASSERT_TRUE(fake::runLoopUntil([&] {
      scheduler.runUntilIdle();
      return signedOut.isCompleted();
    }));
    EXPECT_TRUE(signedOut.get());
    fake::runLoopUntil(
        [&] {
          scheduler.flushMicrotasks();
          return taken.size() >= 3 || !service.refusedWithoutKey().empty();
        },
        std::chrono::milliseconds(3000));
    EXPECT_EQ(taken, (std::vector<std::string>{"write", "answered", "sign-out"}));
    EXPECT_EQ(service.refusedWithoutKey(), std::vector<std::string>{});
    EXPECT_FALSE(engine::async::isDebouncePending({&owner, "write"}));
    service.setRefuseCallsWithoutKey(false);
  }
}

TEST_F(SessionManagerTest, ASignOutStillRunningLeavesASessionRegisteredMeanwhile) {
  signIn(userId);
  auto first = session->userInfo();
  auto signedOut = session->signOutDevice();  // the call is on its way
  auto next = std::make_shared<engine::rpc::auth::UserInfo>(*first);
  settle(session->registerSignedInUser(next, 99, "next"));
  EXPECT_TRUE(settle(signedOut));
  EXPECT_EQ(session->userInfo(), next);
  EXPECT_EQ(settle(keys->get()), "99:next");
  EXPECT_TRUE(storedUser());
}

// A session bus that has not yet said whether it has a secret service.
class SlowBusSecretService final : public SecretService {
 public:
  engine::async::Completer<bool> answer;
  int questions = 0;

  engine::async::Future<bool> answers(engine::async::Millis) override {
    ++questions;
    return answer.future();
  }
  engine::async::Future<std::optional<std::string>> lookup(std::string) override { return unused<std::optional<std::string>>(); }
  engine::async::Future<void> store(std::string, std::string) override { return unused<void>(); }
  engine::async::Future<void> clear(std::string) override { return unused<void>(); }

 private:
  template <class T>
  static engine::async::Future<T> unused() {
    return engine::async::Future<T>::error(std::make_exception_ptr(std::logic_error("no secret service was named")));
  }
};

// While the window is held for the choice of its first page, its first build
// waits for the stored session's read only where a session can be stored:
// with nothing stored the first frame is the login page's at once, while the
// read still waits for the bus; with a session stored it waits for the read.
TEST_F(SessionManagerTest, TheFirstBuildWaitsForTheReadOnlyWhereASessionCanBeStored) {
  for (const bool stored : {false, true}) {
    SCOPED_TRACE(stored ? "a session stored" : "nothing stored");
    if (stored) signIn(userId);  // into secretsPath, as an earlier run did
    const std::string path = stored ? secretsPath : folder.file("never-signed-in/session.json");
    auto bus = std::make_shared<SlowBusSecretService>();
    auto start = std::make_shared<SessionManager>(
        client->modules.auth, std::make_shared<SecureStorage>(SecureStorageOptions{.filePath = path, .secretService = bus}));
    engine::loading::holdFirstFrameContent();
    start->beginInitialize();
    scheduler.flushMicrotasks();
    EXPECT_EQ(bus->questions, 1) << "the read asks the bus first";
    EXPECT_EQ(engine::loading::firstBuildMayStart().isCompleted(), !stored);
    EXPECT_EQ(engine::loading::firstFrameContentHeld(), stored) << "the login page is chosen at once";

    bus->answer.complete(false);  // no secret service: the file holds the session
    pump([] { return engine::loading::firstBuildMayStart().isCompleted(); });
    EXPECT_EQ(start->userInfo() != nullptr, stored) << "the first build follows the stored user's read";
    engine::loading::decideFirstFrameContent();
    engine::loading::markFirstFramePainted();  // the check's call goes out after it
    EXPECT_EQ(settle(start->initialize()), SessionCheck::answered);
    EXPECT_EQ(start->isSignedIn(), stored);
    start->dispose();
  }
}

TEST_F(SessionManagerTest, NeedsTheClientsKeyManager) {
  Client bare(service.address(), [](auto&&...) {});
  EXPECT_THROW(SessionManager(bare.modules.auth, storage), std::logic_error);
}

// What a start tells of a failure: an answer that broke off (closed or reset
// within its head, its body or a stream) is told apart from no answer at
// all, from a refusal and from an answer too large.
TEST(SessionFailureKinds, ACutAnswerIsToldApartFromNoAnswerAndFromATooLargeOne) {
  namespace rpc = engine::rpc;
  struct Case {
    const char* name;
    std::exception_ptr error;
    bool cut;
    bool oversized;
  };
  const std::vector<Case> cases{
      {"a body shorter than announced", std::make_exception_ptr(rpc::TruncatedBodyError("an answer", 83, 170)), true,
       false},
      {"a head that broke off", std::make_exception_ptr(rpc::UnreadableHeadError("Could not parse HTTP response")),
       true, false},
      {"a reset connection", std::make_exception_ptr(rpc::ClientError("Connection reset by peer", -1, ECONNRESET)),
       true, false},
      {"a stream's connection cut", std::make_exception_ptr(rpc::ListenError("cut without a close")), true, false},
      {"a body over its limit", std::make_exception_ptr(rpc::BodyTooLargeError("an answer", 1024)), false, true},
      {"a refused connection", std::make_exception_ptr(rpc::ClientError("Connection refused", -1, ECONNREFUSED)),
       false, false},
      {"no answer in time", std::make_exception_ptr(rpc::TimeoutError("No answer")), false, false},
      {"a refusal of the service", std::make_exception_ptr(rpc::UnauthorizedError()), false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(isCutAnswer(c.error), c.cut);
    EXPECT_EQ(isOversizedAnswer(c.error), c.oversized);
  }
}

}  // namespace
}  // namespace tavrix::testing
