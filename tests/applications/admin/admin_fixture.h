#pragma once

// The administration applications' state against a signed-in session of
// the fake service: the list fixture's stores and named settings, a users
// store, the service's edit locks, and dialogs, launches and saved files
// recorded (the questions answered from a queue).

#include <glib.h>
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "applications/admin/frame/zq_record_admin_config.h"
#include "applications/admin/frame/zq_record_admin_state.h"
#include "core/events/app_events.h"
#include "core/types/i_uuid_factory.h"
#include "tests/lists/list_fixture.h"
#include "tests/support/fake_service/fake_entity_locks.h"

namespace tavrix::testing {

class AdminUuids final : public IUuidFactory {
 public:
  std::string newUuid() const override { return "uuid-" + std::to_string(++next_); }

 private:
  mutable int next_ = 0;
};

class RecordingAdminDialogs final : public IAdminDialogs {
 public:
  engine::async::Future<std::string> question(const ZQCommandQuestion& q) override {
    questions.push_back(q);
    std::string answer = answers.empty() ? "no" : answers.front();
    if (!answers.empty()) answers.pop_front();
    return engine::async::Future<std::string>::value(answer);
  }
  engine::async::Future<std::optional<std::string>> userTemplate(std::vector<std::string> names) override {
    templates.push_back(names);
    return engine::async::Future<std::optional<std::string>>::value(templateAnswer);
  }
  engine::async::Future<std::string> deletingUsers(const AdminIds& ids) override {
    deleting.push_back(ids);
    return deletingAnswer ? deletingAnswer(ids) : engine::async::Future<std::string>::value("no");
  }

  std::deque<std::string> answers;
  std::vector<ZQCommandQuestion> questions;
  std::vector<std::vector<std::string>> templates;
  std::optional<std::string> templateAnswer;
  std::vector<AdminIds> deleting;
  std::function<engine::async::Future<std::string>(const AdminIds&)> deletingAnswer;
};

class AdminFixture : public ListFixture {
 public:
  static constexpr const char* kAppId = "admin-app";

  AdminFixture() {
    subscriptions.push_back(bus.on<SimpleErrorEvent>().listen(
        [this](const std::shared_ptr<const SimpleErrorEvent>& e) { errors.push_back(e->message); }));
    subscriptions.push_back(bus.on<SimpleOkEvent>().listen(
        [this](const std::shared_ptr<const SimpleOkEvent>& e) { oks.push_back(e->message); }));
  }
  ~AdminFixture() override {
    if (state) state->dispose();
    state.reset();
    if (users) users->dispose();
  }

  // Signs the user in, in the groups named (each seeded for the customer),
  // the customer named as given; further groups of the customer are seeded
  // before with seedGroup.
  void startAs(const std::vector<std::string>& groupNames, const std::string& customer = "Acme",
               std::size_t otherGroups = 0) {
    seedCustomer(kCustomer, customer);
    std::vector<std::int64_t> ids;
    std::int64_t next = 500;
    for (const auto& g : groupNames) {
      seedGroup(next, kCustomer, g, g);
      ids.push_back(next++);
    }
    make();
    users = std::make_shared<UsersStore>(client, bus, model);
    const auto authId = signIn("anna", "anna@acme.test");
    auto me = userRecord(kUser, kCustomer, authId, ids);
    me->name = "Anna";
    records.seed("TavrixUser", json(*me));
    start(me, groupNames.size() + otherGroups, seededDefinitions);
  }
  void seedDefinitionNamed(std::int64_t id, const std::string& name, const std::string& inputType = "TextInput") {
    addDefinition(id, name, inputType);
    ++seededDefinitions;
  }

  ZQRecordAdminServices services(std::shared_ptr<RecordStoreBase> store) {
    ZQRecordAdminServices s;
    s.client = &client;
    s.bus = busPtr();
    s.user = model;
    s.definitions = definitions;
    s.userGroups = groups;
    s.users = users;
    s.store = std::move(store);
    s.application = settings;
    s.uuids = &uuids;
    s.dialogs = dialogs;
    s.launch = [this](const ZQApplicationInfoPtr& info) { launched.push_back(info); };
    s.reportError = [this](std::exception_ptr) { ++reported; };
    s.saveText = [this](const std::string& content, const std::string& name) {
      saved.emplace_back(name, content);
      return engine::async::Future<void>::value();
    };
    s.timestamp = [] { return std::string("2024-03-05_14-07-09-123456"); };
    return s;
  }

  // The state of the application of the configuration, started.
  ZQRecordAdminState& open(const ZQRecordAdminConfig& config, std::shared_ptr<RecordStoreBase> store) {
    auto info = ZQApplicationInfo::make({.componentId = kAppId, .componentTag = config.tag});
    auto s = services(store);
    if (config.fetch) {
      s.fetchRecords = [store, fetch = config.fetch] { return fetch(*store); };
    }
    state = config.makeState ? config.makeState(config, info, std::move(s))
                             : std::make_shared<ZQRecordAdminState>(config, info, std::move(s));
    run(state->start());
    return *state;
  }
  // Runs the loop and the virtual clock until the future completes: the
  // clock moves on by 5 ms whenever nothing else is ready.
  void run(const engine::async::Future<void>& f) {
    ASSERT_TRUE(runWithClock([&] { return f.isCompleted(); })) << "the command did not end";
    f.get();
    settleCalls();
    runWithClock([] { return false; }, 3);
  }
  bool runWithClock(const std::function<bool()>& done, int steps = 20000) {
    for (int step = 0; step < steps; ++step) {
      scheduler.flushMicrotasks();
      if (done()) return true;
      bool any = false;
      while (g_main_context_iteration(nullptr, FALSE)) {
        any = true;
        scheduler.flushMicrotasks();
      }
      if (any || done()) continue;
      if (scheduler.pendingTimers() > 0) {
        scheduler.advance(engine::async::Millis(5));
        continue;
      }
      bool woke = false;
      guint timeout = g_timeout_add(5, [](gpointer flag) -> gboolean {
        *static_cast<bool*>(flag) = true;
        return G_SOURCE_REMOVE;
      }, &woke);
      g_main_context_iteration(nullptr, TRUE);
      if (!woke) g_source_remove(timeout);
    }
    return done();
  }
  static const TavrixText& en() { return appTextEN(); }
  static const TavrixText& nl() { return appTextNL(); }
  std::size_t locksHeld() const { return locks.locks().size(); }

  fake::FakeEntityLocks locks{service};
  std::shared_ptr<UsersStore> users;
  std::shared_ptr<MemorySettings> settings = std::make_shared<MemorySettings>();
  std::shared_ptr<RecordingAdminDialogs> dialogs = std::make_shared<RecordingAdminDialogs>();
  AdminUuids uuids;
  std::shared_ptr<ZQRecordAdminState> state;
  std::vector<ZQApplicationInfoPtr> launched;
  std::vector<std::string> errors, oks;
  std::vector<std::pair<std::string, std::string>> saved;
  int reported = 0;
  std::size_t seededDefinitions = 0;
};

}  // namespace tavrix::testing
