#pragma once

// The session's parts against the fake service over loopback, on virtual
// time: the GLib loop carries the service's answers, the virtual clock the
// turns and timers. The session manager and the user model are stood in for
// by small doubles that record what the session asks of them.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/controller/session_lifecycle.h"
#include "app/controller/session_notifications.h"
#include "app/controller/session_parts.h"
#include "app/controller/sign_in_sequence.h"
#include "core/events/app_events.h"
#include "core/models/data_stores/shop_cart_store.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/models/record_stores/customers_store.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/record_stores/service_message_event.h"
#include "core/models/record_stores/shop_record_stores.h"
#include "core/models/record_stores/store_user_info.h"
#include "core/models/service/zq_service_state_models.h"
#include "core/reactive/event_bus.h"
#include "engine/async/virtual_scheduler.h"
#include "engine/log/logger.h"
#include "engine/rpc/auth/auth_module.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_user.h"
#include "tests/support/fake_service/fake_auth.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/loop_runner.h"
#include "tests/support/fake_service/memory_key_manager.h"
#include "tests/support/fake_store/fake_public_api.h"
#include "tests/support/fake_store/fake_record_store.h"

namespace tavrix::testing {

// The session manager: signed in while it holds an account. Its sign-out and
// refresh announce a change to the listener, as the real one does.
class TestAccounts : public ISessionAccounts {
 public:
  std::optional<SessionAccount> current;
  std::function<void()> announce;
  int signOuts = 0;
  int refreshes = 0;
  // When set, signOutDevice waits for it.
  std::shared_ptr<engine::async::Completer<bool>> holdSignOut;
  bool failSignOut = false;

  bool isSignedIn() const override { return current.has_value(); }
  std::optional<SessionAccount> account() const override { return current; }
  engine::async::Future<bool> signOutDevice() override {
    ++signOuts;
    if (failSignOut) return engine::async::Future<bool>::error(std::runtime_error("sign-out failed"));
    if (holdSignOut) return holdSignOut->future();
    if (current) {
      current.reset();
      if (announce) announce();
    }
    return engine::async::Future<bool>::value(true);
  }
  engine::async::Future<bool> refreshSession() override {
    ++refreshes;
    if (announce) announce();
    return engine::async::Future<bool>::value(true);
  }
};

// The user model: takes the record, knows its customer and whether that is
// the root customer.
class TestUser : public ISessionUser, public IStoreUserInfo {
 public:
  explicit TestUser(const TestAccounts& accounts) : accounts_(accounts) {}

  std::shared_ptr<TavrixUser> record;
  std::optional<std::int64_t> rootCustomerId;
  bool connected = false;
  int sets = 0;
  bool dna = false;

  // ISessionUser
  bool hasConnection() const override { return connected; }
  void setConnection(bool value) override { connected = value; }
  engine::async::Future<void> setUser(std::shared_ptr<TavrixUser> user) override {
    ++sets;
    record = std::move(user);
    return engine::async::Future<void>::value();
  }
  bool isRootUser() const override { return rootCustomerId && customerId() == rootCustomerId; }
  std::optional<std::int64_t> customerId() const override {
    if (!record) return std::nullopt;
    return record->customerId;
  }
  std::optional<std::string> customerName() const override { return std::nullopt; }
  bool isDnaUser() const override { return dna; }
  std::optional<std::int64_t> dnaLinkRecordId() const override { return std::nullopt; }
  engine::async::Future<std::vector<std::int64_t>> dnaLinkRecordIds() override {
    return engine::async::Future<std::vector<std::int64_t>>::value({});
  }
  std::shared_ptr<ZQUserInfoModel> model() const override { return nullptr; }

  // IStoreUserInfo
  bool isSignedIn() const override { return accounts_.isSignedIn() && connected; }
  std::optional<std::int64_t> userId() const override {
    if (!record) return std::nullopt;
    return record->id;
  }
  bool impersonatesUser() const override { return false; }
  std::optional<std::string> userName() const override { return std::nullopt; }
  bool isAdministrator() const override { return false; }
  bool isManager() const override { return false; }

 private:
  const TestAccounts& accounts_;
};

class SessionPartsFixture : public ::testing::Test {
 public:
  engine::async::VirtualScheduler scheduler;
  engine::async::ScopedScheduler scoped{scheduler};
  fake::FakeService service;
  fake::FakeRecordStore records{service};
  fake::FakePublicApi publicApi{service, records};
  std::shared_ptr<fake::MemoryKeyManager> keys = std::make_shared<fake::MemoryKeyManager>();
  std::shared_ptr<Client> client = makeClient(service, keys);
  std::shared_ptr<EventBus> bus = std::make_shared<EventBus>();
  std::shared_ptr<TestAccounts> accounts = std::make_shared<TestAccounts>();
  std::shared_ptr<TestUser> user = std::make_shared<TestUser>(*accounts);

  // What arrived on the bus, by type, in order.
  std::vector<std::string> events;
  std::vector<std::pair<std::int64_t, std::int64_t>> webSocketInfo;
  engine::async::StreamSubscription eventsSub = bus->all().listen([this](const EventPtr& e) {
    const Event& event = *e;
    if (auto* info = dynamic_cast<const WebSocketInfoEvent*>(&event)) {
      webSocketInfo.emplace_back(info->messages, info->notifications);
      events.push_back("WebSocketInfoEvent");
    } else if (dynamic_cast<const AnyServiceMessageEvent*>(&event)) {
      events.push_back("message");
    } else if (dynamic_cast<const SignedInEvent*>(&event)) {
      events.push_back("SignedInEvent");
    } else if (dynamic_cast<const SignedOutEvent*>(&event)) {
      events.push_back("SignedOutEvent");
    } else if (dynamic_cast<const LostConnectionEvent*>(&event)) {
      events.push_back("LostConnectionEvent");
    } else if (dynamic_cast<const NotificationsResumedEvent*>(&event)) {
      events.push_back("NotificationsResumedEvent");
    } else if (dynamic_cast<const UserInfoEvent*>(&event)) {
      events.push_back("UserInfoEvent");
    } else if (dynamic_cast<const SimpleWarningEvent*>(&event)) {
      events.push_back("SimpleWarningEvent");
    }
  });

  ~SessionPartsFixture() override { eventsSub.cancel(); }

  // Stream messages are limited to 256 KiB, so that a test can go over the
  // limit without sending megabytes.
  static std::shared_ptr<Client> makeClient(fake::FakeService& service, std::shared_ptr<fake::MemoryKeyManager> keys) {
    auto client = std::make_shared<Client>(service.address(), [](auto&&...) {},
                                           engine::rpc::ClientOptions{.maxStreamMessageBytes = 256 * 1024});
    client->setAuthenticationKeyManager(keys);
    return client;
  }

  std::size_t count(const std::string& type) const { return static_cast<std::size_t>(std::count(events.begin(), events.end(), type)); }

  // Adds an account to the authentication module, signs the client in with
  // it and makes it the session manager's account.
  SessionAccount signIn(const std::string& userName, const std::string& email) {
    const std::string password = "secret-" + userName;
    const auto authId = service.auth().addUser(userName, email, password);
    auto answer = settle(client->modules.auth.email.authenticate(email, password));
    EXPECT_TRUE(answer.success);
    settle(keys->put(engine::rpc::auth::keyText(*answer.keyId, *answer.key)));
    accounts->current = SessionAccount{.authId = authId, .userName = userName, .email = email};
    return *accounts->current;
  }

  // Runs the loop, the micro-tasks and the timers due now until done() holds.
  void pump(const std::function<bool()>& done) {
    scheduler.runUntilIdle();
    ASSERT_TRUE(fake::runLoopUntil([&] {
      scheduler.runUntilIdle();
      return done();
    })) << "the condition did not come true";
  }
  template <class T>
  T settle(const engine::async::Future<T>& future) {
    pump([&] { return future.isCompleted(); });
    if constexpr (std::is_void_v<T>) {
      future.get();
    } else {
      return future.get();
    }
  }
  // Lets every call started so far reach the service and come back: calls
  // travel on several connections, so one round trip may overtake another.
  // Round trips go on until one passes in which the service received nothing
  // else.
  void roundTrips() {
    for (int i = 0; i < 100; ++i) {
      const auto before = service.calls().size();
      settle(client->tavrixLettrixDefinitionPersister.findById(0, 987654321));
      if (service.calls().size() == before + 1) return;
    }
    ADD_FAILURE() << "the calls did not come to rest";
  }

  // The stored records of a class (the store numbers them from 1000).
  std::vector<fake::Json> stored(const std::string& className) const {
    std::vector<fake::Json> out;
    for (std::int64_t id = 1000; id < 1200; ++id) {
      if (auto record = records.find(className, id)) out.push_back(*record);
    }
    return out;
  }

  std::size_t openNotificationStreams() const { return service.openStreams({}, "notifications").size(); }
  static fake::Json chatMessage(std::int64_t userId) {
    return {{"__className__", "TavrixChatAreYouThere"}, {"customerId", 1}, {"userId", userId}};
  }
};

}  // namespace tavrix::testing
