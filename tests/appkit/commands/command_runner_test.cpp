// The command runner against the fake service: what it locks, what it gives
// back on each path, and what it says.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "appkit/commands/zq_command_runner.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/future.h"
#include "tests/applications/zq_file_system_app/file_system_fixture.h"
#include "ui/scaffold/applications/zq_application_events.h"

namespace tavrix::testing {
namespace {

using engine::async::Future;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs commands as an admin user against the fake service. The runner's surroundings are replaced
// by members of the fixture: reported errors are counted, questions are collected in asked, and
// answer supplies the reply. The locks are read from the service's own table, so the tests see
// what the service holds and not what the runner believes.
class CommandRunnerTest : public FileSystemFixture {
 public:
  CommandRunnerTest() {
    startAs({"admin"});
    runner = std::make_unique<ZQCommandRunner>(
        ZQCommandServices{.client = &client,
                          .bus = busPtr(),
                          .user = model,
                          .reportError = [this](std::exception_ptr) { ++reported; },
                          .ask = [this](const ZQCommandQuestion& q) {
                            asked.push_back(q.text);
                            // Without an answer set the question is declined at once, so no test
                            // waits for a reply by accident.
                            return answer ? answer() : Future<std::string>::value("no");
                          }},
        guard);
  }
  // The destructor body runs before the members are destroyed, so bound continuations are cut off
  // while the runner still exists. One test disposes the guard itself, which makes this a second
  // dispose there.
  ~CommandRunnerTest() override { guard.dispose(); }

  // The records of the class locked now, by holder.
  std::vector<std::int64_t> lockedBy(std::int64_t holder) const {
    // The ids come in the order of the lock table, not in the order of locking; the ElementsAre
    // checks rely on that.
    std::vector<std::int64_t> ids;
    for (const auto& [key, user] : locks.locks()) {
      if (user == holder) ids.push_back(std::get<2>(key));
    }
    return ids;
  }
  // Needs a user who is logged in, because the id is dereferenced without a check.
  std::vector<std::int64_t> lockedByUs() const { return lockedBy(*model->userId()); }
  Future<void> runOn(std::vector<std::int64_t> ids, ZQLockMode mode, std::function<Future<void>(ZQRecordLock&)> act,
                     bool checkLocked = true) {
    return runner->run({.className = "TavrixFile", .ids = std::move(ids), .checkLocked = checkLocked, .lock = mode,
                        .act = std::move(act)},
                       appTextEN());
  }

  engine::async::LifetimeGuard guard;
  std::unique_ptr<ZQCommandRunner> runner;
  std::function<Future<std::string>()> answer;
  std::vector<std::string> asked;
  int acted = 0;
};

TEST_F(CommandRunnerTest, ARefusedLockOpensNothingAndSaysSo) {
  struct Case {
    const char* name;
    ZQLockMode mode;
    std::vector<std::int64_t> ids;
    bool checkLocked;
    const char* said;
  };
  // User 4242 holds 1001 in each row. With the check on, a first-mode command names the locked
  // item; with it off, the same refusal gives the general message. In the third row 1002 and 1003
  // are free, yet neither may stay locked by us. An empty selection is refused with its own text.
  for (const Case& c : std::vector<Case>{
           {"the first record, checked", ZQLockMode::first, {1001}, true, "Item is locked"},
           {"the first record, unchecked", ZQLockMode::first, {1001}, false, "Not all records could be locked"},
           {"all, the second held", ZQLockMode::all, {1002, 1001, 1003}, true, "Not all records could be locked"},
           {"nothing selected", ZQLockMode::all, {}, true, "Select something first"}}) {
    // The errors add up over the rows, so they are cleared to let ElementsAre see the message of
    // this row alone.
    errors.clear();
    locks.lock(kCustomer, "TavrixFile", 1001, 4242);
    run(runOn(c.ids, c.mode, [this](ZQRecordLock&) {
      ++acted;
      return Future<void>::value();
    }, c.checkLocked));
    EXPECT_EQ(acted, 0) << c.name;
    EXPECT_THAT(errors, ElementsAre(c.said)) << c.name;
    EXPECT_THAT(lockedBy(4242), ElementsAre(1001)) << c.name << ": the other user's lock stays";
    EXPECT_THAT(lockedByUs(), IsEmpty()) << c.name;
  }
}

TEST_F(CommandRunnerTest, AFailureAfterLockingGivesBackExactlyTheLockedIds) {
  // A record the user holds through another command must stay locked.
  run(runOn({1003}, ZQLockMode::first, [](ZQRecordLock& lock) {
    // Handing the lock to a component lets it outlive the command, which is how 1003 stays locked
    // through the rest of the test.
    lock.handTo("editor-of-1003");
    return Future<void>::value();
  }));
  ASSERT_THAT(lockedByUs(), ElementsAre(1003));
  std::vector<std::int64_t> selection{1001, 1002};
  // The selection is copied into the command here, so the assignment inside the callback can
  // change the variable but not the ids that were locked.
  run(runOn(selection, ZQLockMode::all, [&](ZQRecordLock& lock) -> Future<void> {
    EXPECT_THAT(lockedByUs(), ElementsAre(1001, 1002, 1003));
    selection = {1003};  // the user selects another record meanwhile
    EXPECT_THAT(lock.ids(), ElementsAre(1001, 1002));
    // This lambda is no coroutine, so the exception leaves the call itself before there is a
    // future. The runner has to treat that like a failed command and give back 1001 and 1002, but
    // not 1003.
    throw std::runtime_error("the record is not cached");
  }));
  EXPECT_THAT(errors, ElementsAre("Not all records could be locked"));
  EXPECT_THAT(lockedByUs(), ElementsAre(1003));

  // The lock call itself fails: the ids go back as well, nothing runs.
  errors.clear();
  service.handle("tavrixEntityLocks", "lockMultiple", [](const fake::CallRequest&) -> fake::Json {
    throw fake::ServiceFailure::exception(1, "lock table full");
  });
  run(runOn({1001, 1002}, ZQLockMode::all, [this](ZQRecordLock&) {
    ++acted;
    return Future<void>::value();
  }));
  EXPECT_EQ(acted, 0);
  EXPECT_THAT(errors, ElementsAre("Not all records could be locked"));
  // Counts over the whole test: one call after the exception and one after the failed lock call,
  // although that one never confirmed a lock.
  EXPECT_EQ(calls("tavrixEntityLocks", "unlockMultiple"), 2u);
  EXPECT_THAT(lockedByUs(), ElementsAre(1003));
}

TEST_F(CommandRunnerTest, CancelAtTheQuestionLocksNothing) {
  struct Case {
    const char* answer;
    ZQLockMode mode;
    std::vector<std::int64_t> ids;
  };
  // Both "no" and "cancel" must count as a refusal, and the release must work for a group as well
  // as for a single record.
  for (const Case& c : std::vector<Case>{{"no", ZQLockMode::all, {1001, 1002}},
                                         {"cancel", ZQLockMode::all, {1001}},
                                         {"no", ZQLockMode::first, {1002}}}) {
    answer = [&c] { return Future<std::string>::value(c.answer); };
    bool opened = false;
    run(runOn(c.ids, c.mode, [&](ZQRecordLock& lock) -> Future<void> {
      auto asking = runner->confirm({.title = "Delete", .text = "Delete them?"});
      // On a refusal the callback ends normally, without handing on or dismissing the lock, and
      // the runner then has to release it.
      if (!co_await guard.bind(asking)) co_return;
      opened = true;
      lock.dismiss();
    }));
    EXPECT_FALSE(opened) << c.answer;
    EXPECT_THAT(lockedByUs(), IsEmpty()) << c.answer;
  }
  EXPECT_THAT(asked, ElementsAre("Delete them?", "Delete them?", "Delete them?"));
  EXPECT_THAT(errors, IsEmpty()) << "a cancel is no failure";
}

TEST_F(CommandRunnerTest, ALaunchedComponentThatClosesReleasesItsLock) {
  auto launch = [](const char* id) {
    return [id](ZQRecordLock& lock) {
      lock.handTo(id);
      return Future<void>::value();
    };
  };
  run(runOn({1001, 1002}, ZQLockMode::all, launch("batch-editor")));
  run(runOn({1003}, ZQLockMode::first, launch("editor")));
  ASSERT_THAT(lockedByUs(), ElementsAre(1001, 1002, 1003));
  auto closed = [&](const char* id) {
    // The event alone may leave work waiting; running a finished future lets the loop carry out
    // the release before the locks are read.
    bus.fire(ZQApplicationStoppedEvent(ZQApplicationInfo::make({.componentId = id})));
    run(Future<void>::value());
  };
  // A component that holds no lock of these commands changes nothing when it stops.
  closed("another-slideout");
  EXPECT_THAT(lockedByUs(), ElementsAre(1001, 1002, 1003));
  closed("batch-editor");
  EXPECT_THAT(lockedByUs(), ElementsAre(1003));
  closed("editor");
  EXPECT_THAT(lockedByUs(), IsEmpty());
  closed("editor");
  // The second stop of "editor" finds nothing left to release. The batch does not add to this
  // count, so its two records go back by another call.
  EXPECT_EQ(calls("tavrixEntityLocks", "unlock"), 1u) << "given back once";
}

TEST_F(CommandRunnerTest, AnOwnerGoneDuringTheQuestionGivesTheLockBack) {
  // Never completed, so the question stays open for the whole test; that is also why the command
  // is not passed to run(), which would wait for its end.
  engine::async::Completer<std::string> pending;
  answer = [&] { return pending.future(); };
  auto running = runOn({1001, 1002}, ZQLockMode::all, [&](ZQRecordLock&) -> Future<void> {
    auto asking = runner->confirm({.title = "Delete", .text = "Delete them?"});
    co_await guard.bind(asking);
    ADD_FAILURE() << "the command went on after its owner was gone";
  });
  // Waiting for the question makes sure that the records are locked and the callback is suspended
  // before the guard goes.
  pumpWithClock([&] { return !asked.empty(); });
  ASSERT_THAT(lockedByUs(), ElementsAre(1001, 1002));
  guard.dispose();
  settleCalls();
  // The condition is never true, so the loop runs its full time and a command that wrongly went on
  // would reach ADD_FAILURE.
  runWithClock([] { return false; }, 50);
  EXPECT_THAT(lockedByUs(), IsEmpty());
  EXPECT_THAT(errors, IsEmpty());
}

}  // namespace
}  // namespace tavrix::testing
