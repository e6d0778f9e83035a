#pragma once

// The administration applications' state against a signed-in session of
// the fake service: the file system fixture's stores, named settings, edit
// locks and records, a users store, and the administration dialogs recorded
// (the questions answered from a queue).

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "appkit/record_admin/zq_record_admin_config.h"
#include "appkit/record_admin/zq_record_admin_state.h"
#include "core/events/app_events.h"
#include "core/types/alert_event.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "tests/applications/zq_file_system_app/file_system_fixture.h"

namespace tavrix::testing {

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

  engine::async::Future<std::string> spreadsheetExportUsers(const AdminIds& filtered, const AdminIds& all,
                                                            const std::vector<std::string>&) override {
    exports.emplace_back(filtered, all);
    return engine::async::Future<std::string>::value("yes");
  }

  std::deque<std::string> answers;
  std::vector<ZQCommandQuestion> questions;
  std::vector<std::pair<AdminIds, AdminIds>> exports;
  std::vector<std::vector<std::string>> templates;
  std::optional<std::string> templateAnswer;
  std::vector<AdminIds> deleting;
  std::function<engine::async::Future<std::string>(const AdminIds&)> deletingAnswer;
};

// The file system fixture's session, edit locks, named settings, loop and
// records of launches, reports and saved files.
class AdminFixture : public FileSystemFixture {
 public:
  AdminFixture() {
    subscriptions.push_back(bus.on<AlertEvent>().listen(
        [this](const std::shared_ptr<const AlertEvent>& e) { alerts.push_back(e->message()); }));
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

  ZQRecordAdminServices services(std::shared_ptr<RecordStoreBase> store) {
    ZQRecordAdminServices s;
    s.client = &client;
    s.bus = busPtr();
    s.user = model;
    s.definitions = definitions;
    s.userGroups = groups;
    s.users = users;
    s.files = files;
    s.folders = folders;
    s.customerConfiguration = customerConfiguration;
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
    auto& runner = runnerFor(s);
    state = config.makeState ? config.makeState(config, info, std::move(s), runner)
                             : std::make_shared<ZQRecordAdminState>(config, info, std::move(s), runner);
    run(state->start());
    return *state;
  }
  // The runner the application's frame holds, over the services the state
  // gets: the questions go to its dialogs.
  using FileSystemFixture::runnerFor;
  ZQCommandRunner& runnerFor(const ZQRecordAdminServices& s) {
    runners.push_back(std::make_unique<ZQCommandRunner>(
        ZQCommandServices{.client = s.client,
                          .bus = s.bus,
                          .user = s.user,
                          .reportError = s.reportError,
                          .ask = [dialogs = s.dialogs](const ZQCommandQuestion& q) {
                            return dialogs ? dialogs->question(q) : engine::async::Future<std::string>::value("no");
                          }},
        runnerGuard));
    return *runners.back();
  }
  static const TavrixText& nl() { return appTextNL(); }
  std::size_t locksHeld() const { return locks.locks().size(); }

  std::shared_ptr<UsersStore> users;
  std::shared_ptr<RecordingAdminDialogs> dialogs = std::make_shared<RecordingAdminDialogs>();
  std::shared_ptr<ZQRecordAdminState> state;
  std::vector<std::string> alerts;
};

}  // namespace tavrix::testing
