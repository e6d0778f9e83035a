/*
 * Gives record store tests a fake service, a client connected to it, an event bus and a user whose
 * state can be set, all under one virtual scheduler. A test seeds records, fires events or pushes
 * change messages, and then drives the loop itself, because nothing advances between two
 * statements of the test. Results are read back from the calls and stream messages the service
 * recorded and from the storage events the fixture collects.
 */
#pragma once

// The record stores against the fake service over loopback, on virtual
// time: the GLib loop carries the service's answers, the virtual clock the
// debounces. Push messages go on the bus as the session forwards them.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/app_events.h"
#include "core/models/record_stores/service_message_event.h"
#include "core/models/record_stores/store_user_info.h"
#include "core/reactive/event_bus.h"
#include "core/json/json_text.h"
#include "engine/async/virtual_scheduler.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_entity_changed.h"
#include "protocol/messages/tavrix_entity_created.h"
#include "protocol/messages/tavrix_entity_deleted.h"
#include "protocol/records/i_database_object.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/loop_runner.h"
#include "tests/support/fake_store/fake_record_store.h"

namespace tavrix::testing {

// Getters read their field at the moment of the call, so a test changes the user by plain
// assignment. Assignment sends no event; call signIn() afterwards when listeners have to look
// again. By default the user is administrator 70 of customer 7, signed in and connected.
struct TestUserInfo : IStoreUserInfo {
  bool signedIn = true;
  bool connected = true;
  std::optional<std::int64_t> customer = 7;
  bool impersonating = false;
  std::optional<std::int64_t> user = 70;
  std::optional<std::string> name = "Anna";
  bool root = false, admin = true, manager = false;
  int groupUpdates = 0;

  bool isSignedIn() const override { return signedIn; }
  bool hasConnection() const override { return connected; }
  std::optional<std::int64_t> customerId() const override { return customer; }
  bool impersonatesUser() const override { return impersonating; }
  std::optional<std::int64_t> userId() const override { return user; }
  std::optional<std::string> userName() const override { return name; }
  bool isRootUser() const override { return root; }
  bool isAdministrator() const override { return admin; }
  bool isManager() const override { return manager; }
  void doUpdateUserGroups() override { ++groupUpdates; }
};

class StoreFixture : public ::testing::Test {
 public:
  engine::async::VirtualScheduler scheduler;
  // Member order matters here: it is built after the scheduler it refers to and before the
  // service, client and bus, and is destroyed after them, so it spans their whole life.
  engine::async::ScopedScheduler scoped{scheduler};
  fake::FakeService service;
  fake::FakeRecordStore records{service};
  Client client{service.address(), [](auto&&...) {}};
  EventBus bus;
  std::shared_ptr<TestUserInfo> user = std::make_shared<TestUserInfo>();
  std::vector<std::pair<EntityClass, std::int64_t>> usedStorage;
  // Comes after the bus and the list because it uses both. The destructor cancels it before any
  // member is destroyed, so no late event can append to a list that is gone.
  engine::async::StreamSubscription usedStorageSub = bus.on<UsedStorageEvent>().listen(
      [this](const std::shared_ptr<const UsedStorageEvent>& e) { usedStorage.emplace_back(e->entityClass, e->size); });

  ~StoreFixture() override { usedStorageSub.cancel(); }

  // A record of the class as the service holds it.
  static fake::Json recordJson(EntityClass klass, std::int64_t id, std::int64_t customerId,
                               std::optional<std::int64_t> parentId, std::string name, std::int64_t version = 1) {
    // Written out by the record class itself, so the seeded JSON has that class's own field names
    // and format instead of a hand-made copy that could drift from it.
    auto record = IDatabaseObject::forClass(klass);
    record->id = id;
    record->customerId = customerId;
    record->parentId = parentId;
    record->name = std::move(name);
    record->version = version;
    return fake::Json::parse(record->toString());
  }
  fake::Json seed(EntityClass klass, std::int64_t id, std::int64_t customerId, std::optional<std::int64_t> parentId,
                  std::string name = "r", std::int64_t version = 1) {
    return records.seed(entityClassName(klass), recordJson(klass, id, customerId, parentId, std::move(name), version));
  }

  // Runs the loop (and the micro-tasks) until the condition holds.
  void pump(const std::function<bool()>& done) {
    // ASSERT_TRUE returns from pump() only. The calling test goes on after a failure, so it should
    // not rely on the condition without checking it.
    ASSERT_TRUE(fake::runLoopWithMicrotasks(scheduler, done)) << "the condition did not come true";
  }
  template <class T>
  T settle(const engine::async::Future<T>& future) {
    return fake::settleWithMicrotasks(scheduler, future);
  }
  // Lets the bus deliver what was fired.
  void deliver() { scheduler.flushMicrotasks(); }
  // Delivers what was fired and lets every call it started reach the
  // service and come back: a later call of our own is answered after them.
  void deliverAndSettle() {
    deliver();
    // One round follows one step of a chain: an answer may fire an event, and its listener may
    // start another call, which the next round then waits for. Work that needs more than three
    // such steps calls for pump() with a condition of its own.
    for (int i = 0; i < 3; ++i) {
      settle(client.tavrixLettrixDefinitionPersister.findById(0, 987654321));
      deliver();
    }
  }

  // The event carries no user. Set the fields of the user first, as they are what a listener can
  // query through the interface.
  void signIn() { bus.fire(UserInfoModelEvent(nullptr)); }
  template <class M>
  void push(std::shared_ptr<M> message) {
    bus.fireEvent(wrapServiceMessage(message));
  }
  void changed(const std::string& className, std::int64_t id, std::int64_t customerId, std::int64_t version,
               std::optional<std::int64_t> parentId, bool force = false) {
    // Designated initializers must follow the order in which the fields are declared, which is why
    // the order differs between these three helpers. Naming them also keeps the integer ids from
    // being swapped unnoticed.
    push(TavrixEntityChanged::create({.id = id, .customerId = customerId, .version = version, .parentId = parentId,
                                      .className = className, .force = force}));
  }
  void created(const std::string& className, std::int64_t id, std::int64_t customerId,
               std::optional<std::int64_t> parentId) {
    push(TavrixEntityCreated::create({.id = id, .parentId = parentId, .customerId = customerId, .className = className}));
  }
  void deleted(const std::string& className, std::int64_t id, std::int64_t customerId,
               std::optional<std::int64_t> parentId) {
    push(TavrixEntityDeleted::create({.id = id, .customerId = customerId, .parentId = parentId, .className = className}));
  }

  // HTTP calls of one method of one endpoint received so far.
  std::size_t calls(const std::string& endpoint, const std::string& method) const {
    std::size_t n = 0;
    for (const auto& c : service.calls()) {
      // The endpoint may match any part of the path, while the method is compared with its closing
      // quote: asking for "find" does not count a call of "findById". The body must have no space
      // after the colon to match.
      if (c.path.find(endpoint) != std::string::npos &&
          c.body.find("\"method\":\"" + method + "\"") != std::string::npos) {
        ++n;
      }
    }
    return n;
  }
  // The argument lists of the streams opened for a method.
  std::vector<fake::Json> streamsOpened(const std::string& method) const {
    std::vector<fake::Json> out;
    for (const auto& text : service.streamMessages()) {
      // Parsing without exceptions yields a discarded value for text that is not JSON, and such
      // messages are skipped.
      auto json = fake::Json::parse(text, nullptr, false);
      if (json.is_discarded()) continue;
      // The quoted name is searched for anywhere in the message, as a key or as a value, and the
      // whole message is returned.
      if (json.dump().find("\"" + method + "\"") == std::string::npos) continue;
      out.push_back(json);
    }
    return out;
  }
};

}  // namespace tavrix::testing
