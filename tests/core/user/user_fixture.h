/*
 * Builds one signed-in-user environment per test: a fake service, a client talking to it, the
 * session and, once make() is called, the model and its stores on one event bus. A test seeds
 * records, calls make(), signs an account in, and then sets a user record on the model directly or
 * through start(). Answers arrive through the loop, bus events through the virtual scheduler's
 * microtasks and debounces through its clock, so a test has to pump, deliver or advance before it
 * checks a result.
 */
#pragma once

// The signed-in user model against the fake service over loopback, with the
// real session manager signed in through the authentication module, the
// real record stores, and the virtual clock for the debounces.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/session/key_value_storage.h"
#include "app/session/session_manager.h"
#include "core/events/app_events.h"
#include "core/models/config/zq_configuration_model.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/models/record_stores/customers_store.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/record_stores/service_message_event.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "engine/async/virtual_scheduler.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_entity_changed.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/tavrix_customer.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "protocol/records/tavrix_user.h"
#include "protocol/records/tavrix_user_group.h"
#include "tests/support/fake_service/fake_auth.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/loop_runner.h"
#include "tests/support/fake_service/memory_key_manager.h"
#include "tests/support/fake_store/fake_record_store.h"
#include "tests/support/memory_storage.h"

namespace tavrix::testing {

class UserModelFixture : public ::testing::Test {
 public:
  static constexpr const char* kPassword = "a long pass phrase";

  // Members are built in this order and destroyed in reverse: the scheduler is in force before the
  // client, bus and session exist and outlives them, and the service is up before the record store
  // and the client that are given it.
  engine::async::VirtualScheduler scheduler;
  engine::async::ScopedScheduler scoped{scheduler};
  fake::FakeService service;
  fake::FakeRecordStore records{service};
  Client client{service.address(), [](auto&&...) {}};
  EventBus bus;
  std::shared_ptr<fake::MemoryKeyManager> keys = std::make_shared<fake::MemoryKeyManager>();
  std::shared_ptr<SessionManager> session;
  // From here to folders the pointers stay null until make(); the destructor therefore tests the
  // model and the stores before disposing them.
  std::shared_ptr<ZQConfigurationModel> config;
  std::shared_ptr<ZQUserInfoModel> model;
  std::shared_ptr<CustomersStore> customers;
  std::shared_ptr<UserGroupsStore> groups;
  std::shared_ptr<MetadataDefinitionsStore> definitions;
  std::shared_ptr<FilesStore> files;
  std::shared_ptr<FoldersStore> folders;
  std::shared_ptr<ZQCustomerConfiguration> customerConfiguration = std::make_shared<ZQCustomerConfiguration>();
  int themeCalls = 0;
  // "model", "impersonating" and "info", in the order delivered.
  std::vector<std::string> events;
  // The user carried by each "info" event, in step with those entries of events. Pointers are kept
  // so that a test can check identity with the model's record.
  std::vector<std::shared_ptr<TavrixUser>> infoUsers;
  std::vector<engine::async::StreamSubscription> subscriptions;

  UserModelFixture() {
    client.setAuthenticationKeyManager(keys);
    session = std::make_shared<SessionManager>(client.modules.auth, std::make_shared<MemoryStorage>());
  }

  // Lets the calls still in flight finish, so that no coroutine is left waiting.
  void TearDown() override { settleCalls(); }

  // Listeners go first, so that disposal adds nothing to events. Folders was given definitions and
  // every store was given the model, so folders goes before definitions and the model after all
  // the stores. The last flush runs what disposal queued while the members still exist.
  ~UserModelFixture() override {
    for (auto& s : subscriptions) s.cancel();
    for (auto* store : std::initializer_list<RecordStoreBase*>{files.get(), folders.get(), definitions.get(),
                                                               groups.get(), customers.get()}) {
      if (store) store->dispose();
    }
    if (model) model->dispose();
    session->dispose();
    scheduler.flushMicrotasks();
  }

  // The model and the stores, as the session controller makes them.
  void make(std::optional<std::string> customerOption = std::nullopt) {
    ConfigurationArguments arguments;
    arguments.customer = std::move(customerOption);
    config = std::make_shared<ZQConfigurationModel>(bus, arguments);
    // The model comes before the stores because they take it in their constructors; it gets three
    // of them back through setters. Call make() once per test: a second call would add a second
    // set of listeners and leave the first model without a dispose.
    model = std::make_shared<ZQUserInfoModel>(client, session, bus, config, [this](ZQUserInfoModel&) { ++themeCalls; });
    customers = std::make_shared<CustomersStore>(client, bus, model);
    groups = std::make_shared<UserGroupsStore>(client, bus, model);
    definitions = std::make_shared<MetadataDefinitionsStore>(client, bus, model);
    files = std::make_shared<FilesStore>(client, bus, model);
    // Definitions is dereferenced here, so it must already be made.
    folders = std::make_shared<FoldersStore>(client, bus, [](const std::string&, const std::string&) {}, model,
                                             *definitions);
    model->setCustomersStore(customers);
    model->setUserGroupsStore(groups);
    model->setMetadataDefinitionsStore(definitions);
    model->setCustomerConfiguration(customerConfiguration);
    subscriptions.push_back(bus.on<UserInfoModelEvent>().listen(
        [this](const std::shared_ptr<const UserInfoModelEvent>&) { events.push_back("model"); }));
    subscriptions.push_back(bus.on<UserIsImpersonatingEvent>().listen(
        [this](const std::shared_ptr<const UserIsImpersonatingEvent>&) { events.push_back("impersonating"); }));
    subscriptions.push_back(
        bus.on<UserInfoEvent>().listen([this](const std::shared_ptr<const UserInfoEvent>& e) {
          events.push_back("info");
          infoUsers.push_back(e->user);
        }));
  }

  // ---- The loop ----
  void pump(const std::function<bool()>& done) {
    // A fatal assertion leaves only this function: the calling test goes on after a failed pump,
    // and its later checks may fail as a consequence.
    ASSERT_TRUE(fake::runLoopWithMicrotasks(scheduler, done)) << "the condition did not come true";
  }
  template <class T>
  T settle(const engine::async::Future<T>& future) {
    return fake::settleWithMicrotasks(scheduler, future);
  }
  // Does not advance the clock, so bus events arrive while a 30 ms debounce stays pending.
  void deliver() { scheduler.flushMicrotasks(); }
  // The flush after the advance delivers the bus events that the timers fired; without it a test
  // would look at events too early.
  void advance(int millis) {
    scheduler.advance(engine::async::Millis(millis));
    deliver();
  }
  // Lets every call in flight come back: a later call of our own is answered after them.
  void settleCalls() {
    deliver();
    // Each round waits for its own answer before the next call goes out, so a follow-up call
    // started by an answer in the first round still has later rounds to finish in.
    for (int i = 0; i < kSettlingCalls; ++i) {
      settle(client.tavrixLettrixDefinitionPersister.findById(0, kSettlingId));
      deliver();
    }
  }
  // settleCalls' own calls: how many, and the id that each asks for.
  static constexpr int kSettlingCalls = 3;
  static constexpr std::int64_t kSettlingId = 987654321;

  // ---- The service's records ----
  static fake::Json json(const IDatabaseObject& record) { return fake::Json::parse(record.toString()); }
  // Only builds the record; nothing reaches the service until seedCustomer. The version starts at
  // 1, so tests that change a stored record give it 2.
  static std::shared_ptr<TavrixCustomer> customerRecord(std::int64_t id, const std::string& name, bool active = true) {
    auto customer = IDatabaseObject::forClass<TavrixCustomer>(EntityClass::TavrixCustomer);
    customer->id = id;
    customer->name = name;
    customer->active = active;
    customer->version = 1;
    return customer;
  }
  fake::Json seedCustomer(std::int64_t id, const std::string& name, bool active = true) {
    return records.seed("TavrixCustomer", json(*customerRecord(id, name, active)));
  }
  fake::Json seedGroup(std::int64_t id, std::int64_t customer, const std::string& name, const std::string& description,
                       bool active = true) {
    auto group = IDatabaseObject::forClass<TavrixUserGroup>(EntityClass::TavrixUserGroup);
    group->id = id;
    group->customerId = customer;
    group->name = name;
    group->active = active;
    group->version = 1;
    group->description = description;
    return records.seed("TavrixUserGroup", json(*group));
  }
  fake::Json seedDefinition(std::int64_t id, std::int64_t customer, const std::string& name,
                            const std::string& inputType, bool active = true) {
    auto definition = IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition);
    definition->id = id;
    definition->customerId = customer;
    definition->name = name;
    definition->inputType = inputType;
    definition->active = active;
    definition->version = 1;
    return records.seed("TavrixMetadataDefinition", json(*definition));
  }
  std::shared_ptr<TavrixFile> shopFile(std::int64_t id, std::int64_t customer, std::int64_t parent,
                                       const std::string& name, bool active = true) {
    auto file = IDatabaseObject::forClass<TavrixFile>(EntityClass::TavrixFile);
    file->id = id;
    file->customerId = customer;
    file->parentId = parent;
    file->name = name;
    file->active = active;
    file->version = 1;
    return file;
  }
  fake::Json seedFile(const std::shared_ptr<TavrixFile>& file) { return records.seed("TavrixFile", json(*file)); }

  // A user record as the session hands it over.
  static std::shared_ptr<TavrixUser> userRecord(std::int64_t id, std::int64_t customer,
                                                std::optional<std::int64_t> authId,
                                                std::optional<std::vector<std::int64_t>> groupIds = std::nullopt,
                                                bool active = true) {
    // authId is the id that signIn returned and ends in userInfo; nullopt makes a user without an
    // account. A groupIds of nullopt leaves the list absent, not empty. The name is derived: id 70
    // gives "user 70".
    auto user = IDatabaseObject::forClass<TavrixUser>(EntityClass::TavrixUser);
    user->id = id;
    user->customerId = customer;
    user->name = "user " + std::to_string(id);
    user->active = active;
    user->version = 1;
    user->userInfo = authId;
    user->userGroupIds = std::move(groupIds);
    return user;
  }

  // Signs an account in through the authentication module; gives its id.
  std::int64_t signIn(const std::string& userName, const std::string& email) {
    // The account has to exist before it can authenticate, and the session must have registered it
    // before the model's set, which otherwise clears the account and the customer. The expectation
    // on success does not stop the function; a missing key is replaced by 0 and "".
    const auto authId = service.auth().addUser(userName, email, kPassword);
    auto response = settle(client.modules.auth.email.authenticate(email, kPassword));
    EXPECT_TRUE(response.success);
    settle(session->registerSignedInUser(response.userInfo, response.keyId.value_or(0), response.key.value_or("")));
    return authId;
  }

  // Session start: connected, the user set, the stores loaded for the customer.
  void start(const std::shared_ptr<TavrixUser>& user, std::size_t groupCount = 0, std::size_t definitionCount = 0) {
    model->setHasConnection(true);
    settle(model->set(user));
    // The counts are compared for equality and include inactive records: UserGroups seeds five
    // groups, one of them inactive, and passes 5. A wrong count makes pump fail, so no test starts
    // quietly on half-loaded stores.
    pump([&] { return groups->length() == groupCount && definitions->length() == definitionCount; });
    settleCalls();
    // The connection flag's notification.
    advance(30);
  }

  std::size_t calls(const std::string& endpoint, const std::string& method) const {
    // Counts since the service was built, so tests compare with an earlier count. The method is
    // matched with its closing quote: "findById" does not count a call of "findByIds".
    std::size_t n = 0;
    for (const auto& c : service.calls()) {
      if (c.path.find(endpoint) != std::string::npos &&
          c.body.find("\"method\":\"" + method + "\"") != std::string::npos) {
        ++n;
      }
    }
    return n;
  }
  template <class M>
  void push(std::shared_ptr<M> message) {
    // Puts the message on the bus directly, not through the service. The stored record has to be
    // changed first, or the model would fetch the old state again.
    bus.fireEvent(wrapServiceMessage(message));
  }
};

}  // namespace tavrix::testing
