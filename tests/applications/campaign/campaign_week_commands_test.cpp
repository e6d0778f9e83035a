// The campaign's week and order commands on a command runner, as the
// application's frame runs them: each asks its question through the
// runner's question hook (with its detail line and the tone of what it
// does), makes its call only on "yes" and shows the application busy
// through the busy hook while the call runs; an owner gone while the
// question waits makes no call when it is answered.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "appkit/commands/zq_command_runner.h"
#include "applications/campaign/commands/zq_campaign_week_command.h"
#include "core/labels/label_translations.h"
#include "core/reactive/event_bus.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/future.h"
#include "tests/applications/campaign/campaign_fixture.h"

namespace tavrix::testing {
namespace {

namespace ea = engine::async;
using Kind = ZQCampaignCommandKind;

class CampaignWeekCommandsTest : public CampaignFixture {
 protected:
  void SetUp() override {
    startSession();
    folder("DNA", std::nullopt);
    const auto root = folder("Campagnes", std::nullopt);
    weekId = week("Week 07", folder("2025", root));
    settle(folders->fetch());
    makeCampaign();
    settle(campaign->doInitCampaignRoot());
    rest();
    ASSERT_TRUE(campaign->weekFolder());
    settleCalls();
  }

  ZQCommandServices runnerServices() {
    return {.client = &client,
            .bus = std::shared_ptr<EventBus>(std::shared_ptr<void>(), &bus),
            .user = model,
            .reportError = [this](std::exception_ptr) { ++reported; },
            .ask = [this](const ZQCommandQuestion& q) {
              asked.push_back(q);
              pending.emplace();
              return pending->future();
            },
            .busy = [this](bool on) { busyShown.push_back(on); }};
  }
  ea::Future<void> run(Kind kind) {
    return commands->run(kind, appTextEN(), kind == Kind::deleteWeek ? campaign->weekFolder() : nullptr);
  }
  void answer(const std::string& text) {
    ASSERT_TRUE(pending);
    auto promise = std::move(*pending);
    pending.reset();
    promise.complete(text);
    rest();
  }

  std::int64_t weekId = 0;
  std::vector<ZQCommandQuestion> asked;
  std::optional<ea::Completer<std::string>> pending;
  std::vector<bool> busyShown;
  int reported = 0;
  std::unique_ptr<ZQCommandRunner> runner;
  std::shared_ptr<ZQCampaignWeekCommands> commands;
  // The owner's guard, going before the runner.
  std::unique_ptr<ea::LifetimeGuard> guard;

  // A fresh owner with its runner and commands.
  void makeCommands() {
    if (guard) guard->dispose();
    commands.reset();
    runner.reset();
    guard = std::make_unique<ea::LifetimeGuard>();
    runner = std::make_unique<ZQCommandRunner>(runnerServices(), *guard);
    commands = std::make_shared<ZQCampaignWeekCommands>(*runner, *guard, ZQCampaignWeekCommandScope{.model = campaign});
  }
  void TearDown() override {
    if (guard) guard->dispose();
    CampaignFixture::TearDown();
  }
};

struct AskedCase {
  Kind kind;
  const char* what;
  ZQQuestionTone tone;
};

TEST_F(CampaignWeekCommandsTest, EachAsksThroughTheHookAndCallsOnlyOnYesWhileShowingBusy) {
  makeCommands();
  const std::vector<AskedCase> cases{
      {Kind::unpublishWeek, "unpublish", ZQQuestionTone::danger},
      {Kind::approveWeek, "approve", ZQQuestionTone::go},
      {Kind::disapproveWeek, "disapprove", ZQQuestionTone::danger},
      {Kind::approveOrder, "close the order", ZQQuestionTone::go},
      {Kind::disapproveOrder, "reopen the order", ZQQuestionTone::danger},
      {Kind::publishWeek, "publish", ZQQuestionTone::plain},
      {Kind::deleteWeek, "delete", ZQQuestionTone::danger},
  };
  for (const auto& c : cases) {
    for (const std::string reply : {"no", "yes"}) {
      asked.clear();
      busyShown.clear();
      const std::size_t from = service.calls().size();
      auto running = run(c.kind);
      rest();
      ASSERT_EQ(asked.size(), 1u) << c.what;
      const ZQCommandQuestion& q = asked.front();
      EXPECT_FALSE(q.title.empty()) << c.what;
      EXPECT_NE(q.text.find("2025, Week 07"), std::string::npos) << c.what << ": " << q.text;
      EXPECT_FALSE(q.detail.empty()) << c.what;
      if (c.kind != Kind::publishWeek) {
        EXPECT_EQ(q.tone, c.tone) << c.what;
      }
      EXPECT_TRUE(workflowCalls(from).empty()) << c.what << ": nothing is called before the answer";
      answer(reply);
      settle(running);
      if (reply == "no") {
        EXPECT_TRUE(busyShown.empty()) << c.what;
        EXPECT_TRUE(workflowCalls(from).empty()) << c.what << ": \"no\" calls nothing";
      } else {
        EXPECT_EQ(busyShown, (std::vector<bool>{true, false})) << c.what;
      }
    }
  }
  EXPECT_FALSE(fetched(weekId)->active) << "the week was deleted on \"yes\"";
}

TEST_F(CampaignWeekCommandsTest, AnApprovedWeekIsStoredOnYes) {
  makeCommands();
  auto running = run(Kind::approveWeek);
  rest();
  answer("yes");
  settle(running);
  EXPECT_TRUE(fetched(weekId)->getBoolean("campaignWeekApproved", false));
}

TEST_F(CampaignWeekCommandsTest, AnOwnerGoneWhileTheQuestionWaitsCallsNothingWhenItIsAnswered) {
  makeCommands();
  for (const Kind kind : {Kind::approveWeek, Kind::publishWeek, Kind::deleteWeek}) {
    makeCommands();
    auto running = run(kind);
    rest();
    ASSERT_TRUE(pending);
    const std::size_t from = service.calls().size();
    guard->dispose();
    answer("yes");
    EXPECT_TRUE(workflowCalls(from).empty()) << static_cast<int>(kind);
    EXPECT_TRUE(busyShown.empty()) << static_cast<int>(kind);
  }
  EXPECT_TRUE(fetched(weekId)->active);
}

}  // namespace
}  // namespace tavrix::testing
