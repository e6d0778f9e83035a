#pragma once

// The session's classes against the fake service over loopback, on virtual
// time. The session's secrets go to an owner-only file in a fresh temporary
// folder (no secret service is asked).

#include <gtest/gtest.h>

#include <glib.h>
#include <glib/gstdio.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/session/authentication_key_store.h"
#include "app/session/secure_storage.h"
#include "app/session/session_manager.h"
#include "engine/async/virtual_scheduler.h"
#include "protocol/client/client.h"
#include "tests/support/fake_service/fake_auth.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/loop_runner.h"

namespace tavrix::testing {

// A temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder() {
    gchar* made = g_dir_make_tmp("session-test-XXXXXX", nullptr);
    path_ = made;
    g_free(made);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

class LoopFixture : public ::testing::Test {
 public:
  engine::async::VirtualScheduler scheduler;
  engine::async::ScopedScheduler scoped{scheduler};

  void pump(const std::function<bool()>& done) {
    ASSERT_TRUE(fake::runLoopWithMicrotasks(scheduler, done)) << "the condition did not come true";
  }
  template <class T>
  T settle(const engine::async::Future<T>& future) {
    return fake::settleWithMicrotasks(scheduler, future);
  }
};

class SessionFixture : public LoopFixture {
 public:
  static constexpr const char* kEmail = "anna@example.com";
  static constexpr const char* kPassword = "a long pass phrase";

  TempFolder folder;
  std::string secretsPath = folder.file("secrets/session.json");
  fake::FakeService service;
  std::unique_ptr<Client> client;
  std::shared_ptr<SecureStorage> storage;
  std::shared_ptr<AuthenticationKeyStore> keys;
  std::shared_ptr<SessionManager> session;
  int announcements = 0;

  SessionFixture() { connect(service.address()); }
  ~SessionFixture() override {
    if (session) session->dispose();
    scheduler.flushMicrotasks();
  }

  // A new client, key store and session manager over the same file, as at a
  // start of the program.
  void connect(const std::string& address) {
    if (session) session->dispose();
    client = std::make_unique<Client>(address, [](auto&&...) {});
    storage = std::make_shared<SecureStorage>(
        SecureStorageOptions{.filePath = secretsPath, .trySecretService = false});
    keys = std::make_shared<AuthenticationKeyStore>("production", storage);
    client->setAuthenticationKeyManager(keys);
    session = std::make_shared<SessionManager>(client->modules.auth, storage);
    session->addListener([this] { ++announcements; });
  }

  std::shared_ptr<const engine::rpc::auth::UserInfo> userInfoOf(std::int64_t userId) {
    return engine::rpc::auth::UserInfo::fromJson(service.auth().userInfo(userId));
  }

  // Signs the user in with the service and registers the session.
  void signIn(std::int64_t userId) {
    auto call = client->modules.auth.email.authenticate(kEmail, kPassword);
    auto response = settle(call);
    ASSERT_TRUE(response.success);
    settle(session->registerSignedInUser(response.userInfo, *response.keyId, *response.key));
    ASSERT_EQ(session->userInfo()->id, userId);
  }

  std::size_t callsTo(const std::string& method) const {
    std::size_t n = 0;
    for (const auto& call : service.calls()) {
      if (call.body.find("\"method\":\"" + method + "\"") != std::string::npos) ++n;
    }
    return n;
  }
};

}  // namespace tavrix::testing
