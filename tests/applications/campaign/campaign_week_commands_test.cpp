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
#include "applications/campaign/state/zq_campaign_model.h"
#include "applications/campaign/state/zq_campaign_upload_list_model.h"
#include "core/labels/label_translations.h"
#include "core/reactive/event_bus.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/future.h"
#include "tests/applications/campaign/campaign_fixture.h"

namespace tavrix::testing {
namespace {

namespace ea = engine::async;
using Kind = ZQCampaignCommandKind;

// Runs the campaign's commands on a ZQCommandRunner against the fixture's service, with each
// question turned into a promise that the test completes. run() starts a command, the ask hook
// records the question and leaves its answer in pending, and answer() releases it, so a test can
// look at the state in between. Recorded questions, busy signals and service calls are then
// compared with what is expected. makeCommands() must come before run(), and rest() before
// answer(), so that the run has reached its question. The tool tests hold an upload dialog and the
// refresh after it in the same way.
class CampaignWeekCommandsTest : public CampaignFixture {
 protected:
  // The order matters: the folders are stored, then fetched, and only then does the campaign
  // choose its week. The tree is Campagnes, 2025, Week 07, which gives the "2025, Week 07" looked
  // for in the question texts.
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
    // The bus pointer shares no ownership: it is built on an empty shared_ptr, so dropping it
    // never deletes the fixture's bus, which must outlive the runner.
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
    // Only deleteWeek is handed its week; the other kinds get null here and have just the campaign
    // model of their scope to work from.
    return commands->run(kind, appTextEN(), {.week = kind == Kind::deleteWeek ? campaign->weekFolder() : nullptr});
  }
  void answer(const std::string& text) {
    // A failed ASSERT leaves only this helper; the calling test goes on with the failure recorded.
    ASSERT_TRUE(pending);
    // Taken out and cleared before it is completed: if the answer led straight to a new question,
    // the ask hook would refill pending, and a later reset would drop that new promise.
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
    // The old owner is disposed first, then the commands go before the runner they were built on.
    // The old guard object is freed only when the new one replaces it, after both users of its
    // reference have been let go.
    if (guard) guard->dispose();
    commands.reset();
    runner.reset();
    guard = std::make_unique<ea::LifetimeGuard>();
    runner = std::make_unique<ZQCommandRunner>(runnerServices(), *guard);
    commands = std::make_shared<ZQCampaignWeekCommands>(*runner, *guard, ZQCampaignWeekCommandScope{.model = campaign});
  }
  void TearDown() override {
    // Ends runs that still wait before the fixture takes its own parts down; the guard is null in
    // a test that never called makeCommands().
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
  // The cases share one week, so deleteWeek has to stand last.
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
    // "no" goes first because it must leave the week as it was for the "yes" that follows.
    for (const std::string reply : {"no", "yes"}) {
      asked.clear();
      busyShown.clear();
      // Marks the end of the call log, so that workflowCalls(from) sees only what this run adds.
      const std::size_t from = service.calls().size();
      auto running = run(c.kind);
      rest();
      ASSERT_EQ(asked.size(), 1u) << c.what;
      const ZQCommandQuestion& q = asked.front();
      EXPECT_FALSE(q.title.empty()) << c.what;
      EXPECT_NE(q.text.find("2025, Week 07"), std::string::npos) << c.what << ": " << q.text;
      EXPECT_FALSE(q.detail.empty()) << c.what;
      // The tone in the publishWeek row is not compared.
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
        // Exactly one switch on and one off, in that order; a missing false would leave the
        // application busy.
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
    // Taken while the question is open, so only calls made after the owner has gone are counted.
    const std::size_t from = service.calls().size();
    guard->dispose();
    answer("yes");
    EXPECT_TRUE(workflowCalls(from).empty()) << static_cast<int>(kind);
    EXPECT_TRUE(busyShown.empty()) << static_cast<int>(kind);
  }
  EXPECT_TRUE(fetched(weekId)->active);
}

// The campaign's tools on the same runner, over dialogs that the test ends.
class CampaignToolCommandsTest : public CampaignWeekCommandsTest {
 protected:
  void makeTools() {
    makeCommands();
    auto s = services();
    // Held once the week is chosen: the tools' refreshes wait for the test.
    auto held = std::make_shared<bool>(false);
    // Until held is set, a refresh completes at once, so choosing the week does not block.
    // Afterwards each one is counted and waits for refreshDone(). The flag is shared because this
    // lambda lives on in the model after makeTools() returns.
    s.updateDistribution = [this, held](std::int64_t, bool) {
      if (!*held) return ea::Future<void>::value();
      ++refreshed;
      return refreshing.emplace().future();
    };
    campaign = std::make_shared<ZQCampaignModel>(std::move(s));
    settle(campaign->doInitCampaignRoot());
    // Lets the refreshes of the start run out first, so that none of them is counted or held.
    rest();
    *held = true;
    // Replaces the commands of makeCommands(), which were bound to the earlier campaign, but keeps
    // their runner and guard. Only the list dialog waits; the media, sync and copy dialogs finish
    // at once.
    ZQCampaignWeekCommandScope scope{
        .model = campaign,
        .uploadList = [this](ZQCampaignUploadListKind kind) {
          shown.push_back("list " + std::to_string(static_cast<int>(kind)));
          return listDialog.emplace().future();
        },
        .uploadMedia = [this] {
          shown.push_back("media");
          return ea::Future<void>::value();
        },
        .syncProduction = [this] {
          shown.push_back("sync");
          return ea::Future<void>::value();
        },
        .copyToOtherOrder = [this](std::vector<std::int64_t> ids) {
          shown.push_back("copy " + std::to_string(ids.size()));
          return ea::Future<void>::value();
        },
        .syncReminder = [this](const TavrixText&) { ++reminded; }};
    commands = std::make_shared<ZQCampaignWeekCommands>(*runner, *guard, std::move(scope));
  }
  // The list's dialog closes (imported or not), then the refresh answers.
  void closeList(bool imported) {
    // Needs a command that has already opened the list dialog.
    ASSERT_TRUE(listDialog);
    auto dialog = std::move(*listDialog);
    listDialog.reset();
    dialog.complete(imported);
    rest();
  }
  void refreshDone() {
    // Needs closeList() first, since the refresh starts only after the dialog has closed.
    ASSERT_TRUE(refreshing);
    auto call = std::move(*refreshing);
    refreshing.reset();
    call.complete();
    rest();
  }

  std::vector<std::string> shown;
  std::optional<ea::Completer<bool>> listDialog;
  std::optional<ea::Completer<void>> refreshing;
  int refreshed = 0;
  int reminded = 0;
};

// One upload with its expected outcome; the number in dialog is the ZQCampaignUploadListKind
// passed to the hook.
struct UploadCase {
  Kind kind;
  bool syncAvailable;
  bool imported;
  bool reminds;
  const char* dialog;
};

TEST_F(CampaignToolCommandsTest, AnUploadRefreshesTheDistributionBusyAndOnlyAnImportedProductionListReminds) {
  makeTools();
  // A reminder takes three things together: the production list, sync available and a finished
  // import. The first row has all three; the next two each lack one, and the last two upload other
  // lists.
  const std::vector<UploadCase> cases{
      {Kind::uploadProductionList, true, true, true, "list 2"},
      {Kind::uploadProductionList, true, false, false, "list 2"},
      {Kind::uploadProductionList, false, true, false, "list 2"},
      {Kind::uploadList, true, true, false, "list 0"},
      {Kind::uploadVariableList, true, true, false, "list 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + (c.syncAvailable ? " sync" : "") +
                 (c.imported ? " imported" : ""));
    shown.clear();
    busyShown.clear();
    refreshed = reminded = 0;
    auto running = commands->run(c.kind, appTextEN(), {.syncAvailable = c.syncAvailable});
    rest();
    EXPECT_EQ(shown, (std::vector<std::string>{c.dialog}));
    EXPECT_EQ(refreshed, 0) << "nothing is refreshed while the dialog is open";
    closeList(c.imported);
    // Holds for the second row too: a dialog closed without an import still refreshes.
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(busyShown, (std::vector<bool>{true})) << "busy while the refresh waits";
    EXPECT_EQ(reminded, 0) << "no reminder before the refresh";
    refreshDone();
    settle(running);
    EXPECT_EQ(busyShown, (std::vector<bool>{true, false}));
    EXPECT_EQ(reminded, c.reminds ? 1 : 0);
  }
}

TEST_F(CampaignToolCommandsTest, AnApplicationClosedWhileAnUploadWaitsRunsNothingAfter) {
  for (const bool duringRefresh : {false, true}) {
    SCOPED_TRACE(duringRefresh ? "closed during the refresh" : "closed with the dialog open");
    makeTools();
    refreshed = reminded = 0;
    busyShown.clear();
    // With sync available and closeList(true) this run would otherwise end in a reminder, so a
    // count of 0 shows that the disposal stopped it.
    auto running = commands->run(Kind::uploadProductionList, appTextEN(), {.syncAvailable = true});
    rest();
    if (duringRefresh) closeList(true);
    guard->dispose();
    if (duringRefresh) {
      refreshDone();
    } else {
      closeList(true);
    }
    // A refresh already under way stays counted as 1; with the dialog still open none is started.
    EXPECT_EQ(refreshed, duringRefresh ? 1 : 0);
    EXPECT_EQ(reminded, 0);
    EXPECT_TRUE(running.hasError()) << "the run ends with its owner";
  }
}

TEST_F(CampaignToolCommandsTest, TheDialogToolsOpenTheirDialogsAndTheCopyNeedsItems) {
  makeTools();
  settle(commands->run(Kind::uploadMedia, appTextEN()));
  settle(commands->run(Kind::syncProductionFields, appTextEN()));
  // Without item ids the run completes but opens no dialog, which is why shown holds a single copy
  // entry, "copy 2", from the next call.
  settle(commands->run(Kind::copyToOtherOrder, appTextEN()));
  settle(commands->run(Kind::copyToOtherOrder, appTextEN(), {.itemIds = {4, 5}}));
  EXPECT_EQ(shown, (std::vector<std::string>{"media", "sync", "copy 2"}));
  EXPECT_TRUE(busyShown.empty());
}

}  // namespace
}  // namespace tavrix::testing
