// The logout sequence against the fake service: the user's locks are
// released before this device signs out, and a slow, failing or missing
// unlock never keeps the user signed in.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/models/user/session_account.h"
#include "engine/async/virtual_scheduler.h"
#include "engine/log/logger.h"
#include "protocol/client/client.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/loop_runner.h"
#include "ui/components/buttons/zq_logout_sequence.h"

namespace tavrix {
namespace {

namespace ea = engine::async;

// Records what happened, in order, on the service and on the session.
struct Journal {
  std::vector<std::string> events;
};

class RecordingSession final : public ISessionAccount {
 public:
  explicit RecordingSession(Journal& journal) : journal_(journal) {}
  bool isSignedIn() const override { return true; }
  ea::Future<bool> signOutAllDevices() override { return ea::Future<bool>::value(true); }
  ea::Future<bool> signOutDevice() override {
    journal_.events.push_back("signOutDevice");
    return ea::Future<bool>::value(true);
  }

 private:
  Journal& journal_;
};

enum class Unlock { answers, fails, neverAnswers };

class LogoutSequenceTest : public ::testing::Test {
 protected:
  void serve(Unlock how) {
    service.handleAsync("tavrixEntityLocks", "unlockAll", [this, how](const fake::CallRequest& r, fake::Reply reply) {
      journal.events.push_back("unlockAll " + r.arguments["customerId"].dump() + " " + r.arguments["userId"].dump());
      if (how == Unlock::answers) reply.result(true);
      if (how == Unlock::fails) reply.fail(fake::ServiceFailure::exception(1, "no locks here"));
      if (how == Unlock::neverAnswers) pending.push_back(reply);
    });
  }
  // The time limit passes on virtual time only: when the unlock is answered
  // (or fails) it never does.
  ea::Future<bool> start(std::optional<std::int64_t> customerId, std::optional<std::int64_t> userId) {
    return ZQLogoutSequence::run(
        {.client = client, .session = session, .customerId = customerId, .userId = userId, .unlockTimeLimit = kLimit});
  }
  bool run(std::optional<std::int64_t> customerId, std::optional<std::int64_t> userId, Unlock how) {
    auto done = start(customerId, userId);
    if (how == Unlock::neverAnswers) {
      EXPECT_TRUE(fake::runLoopWithMicrotasks(scheduler, [&] { return !pending.empty(); }));
      EXPECT_FALSE(done.isCompleted()) << "signed out before the time limit";
      scheduler.advance(kLimit);
    }
    return fake::settleWithMicrotasks(scheduler, done);
  }

  static constexpr ea::Millis kLimit{3000};
  ea::VirtualScheduler scheduler;
  ea::ScopedScheduler scoped{scheduler};
  fake::FakeService service;
  std::shared_ptr<Client> client = std::make_shared<Client>(service.address(), [](auto&&...) {});
  Journal journal;
  std::shared_ptr<RecordingSession> session = std::make_shared<RecordingSession>(journal);
  std::vector<fake::Reply> pending;
};

TEST_F(LogoutSequenceTest, ReleasesTheEffectiveUsersLocksBeforeSigningOut) {
  const struct {
    Unlock how;
    const char* name;
  } cases[] = {{Unlock::answers, "answered"}, {Unlock::fails, "failed"}, {Unlock::neverAnswers, "never answered"}};
  for (const auto& c : cases) {
    journal.events.clear();
    serve(c.how);
    EXPECT_TRUE(run(7, 42, c.how)) << c.name;
    EXPECT_EQ(journal.events, (std::vector<std::string>{"unlockAll 7 42", "signOutDevice"})) << c.name;
  }
}

// The time limit ends with the answer: after an answered or failed unlock
// it never fires, so nothing claims that the unlock was late.
TEST_F(LogoutSequenceTest, AnAnsweredUnlockStopsTheTimeLimit) {
  std::vector<std::string> lines;
  const engine::log::Level level = engine::log::rootLevel();
  engine::log::setRootLevel(engine::log::Level::INFO);
  const auto handler = engine::log::addHandler([&](const engine::log::LogRecord& r) {
    if (r.loggerName == "ZQLogoutButton") lines.push_back(r.message);
  });
  for (Unlock how : {Unlock::answers, Unlock::fails}) {
    serve(how);
    EXPECT_TRUE(run(7, 42, how));
    scheduler.advance(kLimit * 2);
  }
  serve(Unlock::neverAnswers);
  EXPECT_TRUE(run(7, 42, Unlock::neverAnswers));
  engine::log::removeHandler(handler);
  engine::log::setRootLevel(level);
  const auto late = std::count(lines.begin(), lines.end(), "unlockAll did not answer in time; signing out all the same");
  EXPECT_EQ(late, 1) << "only the unanswered unlock is late";
}

TEST_F(LogoutSequenceTest, WithoutCustomerOrUserNoUnlockIsSent) {
  serve(Unlock::answers);
  EXPECT_TRUE(run(std::nullopt, 42, Unlock::answers));
  EXPECT_TRUE(run(7, std::nullopt, Unlock::answers));
  EXPECT_EQ(journal.events, (std::vector<std::string>{"signOutDevice", "signOutDevice"}));
}

}  // namespace
}  // namespace tavrix
