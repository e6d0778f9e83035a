/*
 * Builds a file system application state on top of the list fixture and drives it to completion on
 * one thread. A test seeds its data, signs in with startAs, then calls open, which fills the
 * services with the fixture's stores and recorders, makes a command runner and runs the state's
 * start. Further commands go through run, which pumps microtasks, the GLib loop and the virtual
 * clock in turn. What the application asks, launches, saves or reports lands in plain containers
 * that the test reads afterwards.
 */
#pragma once

// The file system application's state against a signed-in session of the
// fake service: the list fixture's stores and named settings, the service's
// edit locks and file storage, and dialogs, launches and reports recorded
// (the questions answered from a queue).

#include <glib.h>
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "applications/zq_file_system_app/zq_file_system_app_state.h"
#include "core/events/app_events.h"
#include "core/types/i_uuid_factory.h"
#include "tests/lists/list_fixture.h"
#include "tests/support/fake_service/fake_entity_locks.h"
#include "tests/support/fake_service/fake_record_editing.h"

namespace tavrix::testing {

class CountingUuids final : public IUuidFactory {
 public:
  // The increment comes first, so a fixture's ids run "uuid-1", "uuid-2" and so on; the counter is
  // mutable because the overridden method is const.
  std::string newUuid() const override { return "uuid-" + std::to_string(++next_); }

 private:
  mutable int next_ = 0;
};

class RecordingDialogs final : public IFileSystemDialogs {
 public:
  // Each question uses up one queued answer and an empty queue answers "no": with answers holding
  // just "yes", the first question gets "yes" and the second "no". Queue them in the order the
  // questions will come.
  engine::async::Future<std::string> question(const FileSystemQuestion& q) override {
    questions.push_back(q);
    std::string answer = answers.empty() ? "no" : answers.front();
    if (!answers.empty()) answers.pop_front();
    return engine::async::Future<std::string>::value(answer);
  }
  engine::async::Future<std::string> deletingFiles(const FileSystemIds& ids, bool) override {
    deleting.push_back(ids);
    // Without a handler the deletion is declined at once. A handler sees the ids and supplies the
    // future itself, so a test can also return one that completes later.
    return deletingAnswer ? deletingAnswer(ids) : engine::async::Future<std::string>::value("no");
  }
  engine::async::Future<bool> upload(std::int64_t folderId) override {
    uploads.push_back(folderId);
    return engine::async::Future<bool>::value(true);
  }
  engine::async::Future<std::string> dnaHistoryExport(const FileSystemIds& ids) override {
    // Keeps the number of ids, not the ids: three of them are recorded as "history 3".
    opened.push_back("history " + std::to_string(ids.size()));
    return engine::async::Future<std::string>::value("no");
  }
  engine::async::Future<std::string> spreadsheetExportFiles(const FileSystemSpreadsheetExport& r) override {
    spreadsheetExports.push_back(r);
    return engine::async::Future<std::string>::value("no");
  }
  engine::async::Future<std::string> shopDuplicatesReport() override {
    opened.push_back("duplicates");
    return engine::async::Future<std::string>::value("no");
  }
  engine::async::Future<void> lettrixFormatter(const FileSystemIds& ids) override {
    formatter.push_back(ids);
    return engine::async::Future<void>::value();
  }
  engine::async::Future<void> dnaUsers(std::int64_t, std::int64_t shop) override {
    opened.push_back("dna users " + std::to_string(shop));
    return engine::async::Future<void>::value();
  }
  void snackBar(const std::string& text) override { snacks.push_back(text); }

  std::deque<std::string> answers;
  std::vector<FileSystemQuestion> questions;
  std::vector<FileSystemIds> deleting;
  std::function<engine::async::Future<std::string>(const FileSystemIds&)> deletingAnswer;
  std::vector<std::int64_t> uploads;
  std::vector<FileSystemSpreadsheetExport> spreadsheetExports;
  std::vector<FileSystemIds> formatter;
  std::vector<std::string> opened;
  std::vector<std::string> snacks;
};

class FileSystemFixture : public ListFixture {
 public:
  static constexpr const char* kAppId = "fs-app";

  FileSystemFixture() {
    subscriptions.push_back(bus.on<SimpleErrorEvent>().listen(
        [this](const std::shared_ptr<const SimpleErrorEvent>& e) { errors.push_back(e->message); }));
    subscriptions.push_back(bus.on<SimpleOkEvent>().listen(
        [this](const std::shared_ptr<const SimpleOkEvent>& e) { oks.push_back(e->message); }));
  }
  // The state is disposed and released here, in the destructor's body, while the recorders,
  // services and runners it was given still exist; members are destroyed only after the body ends.
  ~FileSystemFixture() override {
    if (state) state->dispose();
    state.reset();
  }

  // Signs the user in, in the groups named (each seeded for the customer).
  void startAs(const std::vector<std::string>& groupNames) {
    seedCustomer(kCustomer, "Bakery");
    std::vector<std::int64_t> ids;
    // Group ids count up from 500 in the order of the names, so two groups become 500 and 501, and
    // the user record carries the same ids.
    std::int64_t next = 500;
    for (const auto& g : groupNames) {
      seedGroup(next, kCustomer, g, g);
      ids.push_back(next++);
    }
    make();
    const auto authId = signIn("anna", "anna@bakery.test");
    // Passes on how many groups and definitions were seeded, so definitions belong before startAs
    // and should go through seedDefinitionNamed, which keeps that count.
    start(userRecord(kUser, kCustomer, authId, ids), groupNames.size(), definitionCountSeeded());
    // The root folders that the session start fetches, all of them.
    settle(folders->fetch());
  }
  std::size_t definitionCountSeeded() const { return seededDefinitions; }
  void seedDefinitionNamed(std::int64_t id, const std::string& name, const std::string& inputType = "TextInput") {
    addDefinition(id, name, inputType);
    ++seededDefinitions;
  }

  // Fields assigned here replace whatever the caller passed; fields not assigned keep the caller's
  // value. To vary an assigned one, such as dialogs, change the fixture's member before calling
  // open.
  ZQFileSystemAppServices services(ZQFileSystemAppServices s = {}) {
    s.client = &client;
    s.bus = busPtr();
    s.user = model;
    s.customerConfiguration = customerConfiguration;
    s.configuration = config;
    s.folders = folders;
    s.files = files;
    s.definitions = definitions;
    s.userGroups = groups;
    s.customers = customers;
    s.application = settings;
    s.uuids = &uuids;
    s.dialogs = dialogs;
    s.launch = [this](const ZQApplicationInfoPtr& info) { launched.push_back(info); };
    s.reportError = [this](std::exception_ptr) { ++reported; };
    s.saveText = [this](const std::string& content, const std::string& name) {
      // Stored as name then content, the reverse of the callback's arguments.
      saved.emplace_back(name, content);
      return engine::async::Future<void>::value();
    };
    s.saveDownload = [this](const std::string&, const TavrixText&, std::shared_ptr<TavrixStorageDescriptionResult> d) {
      downloads.push_back(d);
      return engine::async::Future<void>::value();
    };
    s.timestamp = [] { return std::string("2025-03-07_14-05-09-123456"); };
    return s;
  }

  // The state of an application opened with the payload, started.
  ZQFileSystemAppState& open(const std::string& payload = "", ZQFileSystemAppServices s = {}) {
    auto info = ZQApplicationInfo::make({.componentId = kAppId, .componentTag = "zq-file-system-app",
                                         .payload = payload});
    auto given = services(std::move(s));
    // The runner has to be made before the next line moves the services into the state, since it
    // copies its client, bus, user and callbacks from them.
    auto& runner = runnerFor(given);
    state = std::make_shared<ZQFileSystemAppState>(info, std::move(given), runner);
    run(state->start());
    return *state;
  }
  // The runner the application's frame holds, over the services the state
  // gets: the questions go to its dialogs, busy to the state.
  ZQCommandRunner& runnerFor(const ZQFileSystemAppServices& s) {
    // Held by unique_ptr so that the returned reference stays valid when a later open adds another
    // runner and the vector reallocates.
    runners.push_back(std::make_unique<ZQCommandRunner>(
        ZQCommandServices{.client = s.client,
                          .bus = s.bus,
                          .user = s.user,
                          .reportError = s.reportError,
                          .ask = [dialogs = s.dialogs](const ZQCommandQuestion& q) {
                            return dialogs ? dialogs->question(q) : engine::async::Future<std::string>::value("no");
                          },
                          .busy = [this](bool on) {
                            // Looks the state up at call time: the runner exists before the state
                            // does, and a busy signal in between is dropped.
                            if (state) state->setBusy(on);
                          }},
        runnerGuard));
    return *runners.back();
  }
  // Runs the loop and the virtual clock until the future completes: the
  // clock moves on by 5 ms whenever nothing else is ready.
  void run(const engine::async::Future<void>& f) {
    // On failure the assertion returns from run, so get is not reached on an unfinished future;
    // the caller itself carries on.
    ASSERT_TRUE(runWithClock([&] { return f.isCompleted(); })) << "the command did not end";
    f.get();
    // What the command started without waiting for it (a single lock and what follows it).
    settleCalls();
    // The condition is never true, so this simply takes three more steps and ignores the result.
    runWithClock([] { return false; }, 3);
  }
  void pumpWithClock(const std::function<bool()>& done) { ASSERT_TRUE(runWithClock(done)); }
  // Returns whether done came true within the given steps. Ready work goes first and time moves
  // only when idle, so timers cannot overtake results already waiting. By default the virtual
  // clock can advance at most 20000 times 5 ms, or 100 seconds.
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
      // With no timers pending, the loop blocks for real events instead of spinning; this timeout
      // bounds the wait to about 5 ms.
      guint timeout = g_timeout_add(5, [](gpointer flag) -> gboolean {
        *static_cast<bool*>(flag) = true;
        return G_SOURCE_REMOVE;
      }, &woke);
      g_main_context_iteration(nullptr, TRUE);
      // If another event ended the wait, the timeout is still attached and would later write to a
      // local that is gone. Once fired it has removed itself, so it must not be removed again.
      if (!woke) g_source_remove(timeout);
    }
    return done();
  }
  static const TavrixText& en() { return appTextEN(); }

  fake::FakeEntityLocks locks{service};
  // The Lettrix generator's queue (no consumers unless a test adds them).
  fake::FakeRecordEditing editing{service, records, &storage};
  // Belongs to the fixture, not to the state, so a second open in the same test gets the same
  // settings object.
  std::shared_ptr<MemorySettings> settings = std::make_shared<MemorySettings>();
  std::shared_ptr<RecordingDialogs> dialogs = std::make_shared<RecordingDialogs>();
  CountingUuids uuids;
  // Declared before the runners that receive it, and therefore destroyed after them.
  engine::async::LifetimeGuard runnerGuard;
  std::vector<std::unique_ptr<ZQCommandRunner>> runners;
  std::shared_ptr<ZQFileSystemAppState> state;
  std::vector<ZQApplicationInfoPtr> launched;
  std::vector<std::string> errors, oks;
  std::vector<std::pair<std::string, std::string>> saved;
  std::vector<std::shared_ptr<TavrixStorageDescriptionResult>> downloads;
  int reported = 0;
  std::size_t seededDefinitions = 0;
};

}  // namespace tavrix::testing
