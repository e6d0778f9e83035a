// The administration tools without a screen, against the fake service: the
// talkback lines worth showing, the run's own address (another client's
// run neither adds lines nor ends this one), the greeting in both
// languages, the scheduled jobs' lines, the distance of a moment from now,
// and the tools' commands on a runner.

#include <gtest/gtest.h>

#include "appkit/commands/zq_command_runner.h"
#include "applications/admin_tools/commands/admin_tool_commands.h"
#include "applications/admin_tools/zq_admin_app_model.h"
#include "engine/log/logger.h"
#include "core/labels/label_translations.h"
#include "core/reactive/zq_log_info.h"
#include "core/reactive/zq_log_viewer_store.h"
#include "core/values/date_time.h"
#include "protocol/messages/future_call_info.h"
#include "protocol/messages/tavrix_admin_activate_scripts_talkback.h"
#include "protocol/messages/tavrix_admin_activate_server_talkback.h"
#include "tests/core/user/user_fixture.h"
#include "tests/support/fake_service/fake_server_admin.h"

namespace tavrix {
namespace {

using Lines = std::vector<ZQTalkbackLine>;
using Strings = std::vector<std::string>;

// Bold is decided for the whole message, not line by line: "first" has no marker of its own but
// turns bold because "[PROCESS]" stands in a later line of the same text. In a message without a
// marker, as in the second case, the surviving line stays plain.
TEST(AdminTalkbackLinesTest, BlankAndWindowSystemLinesAreDroppedAndProcessStepsAreBold) {
  EXPECT_EQ(talkbackLines("first\n\n   \n[PROCESS] last"), (Lines{{"first", true}, {"[PROCESS] last", true}}));
  EXPECT_EQ(talkbackLines("kf: KWindowSystem missing\nplain"), (Lines{{"plain", false}}));
  EXPECT_EQ(talkbackLines("[PROJECT] web\nKWindowSystem"), (Lines{{"[PROJECT] web", true}}));
  // A message of nothing but spaces, tabs and line ends yields no lines at all, not one empty
  // line.
  EXPECT_TRUE(talkbackLines("\n \t\n").empty());
  // Whitespace only decides whether a line is dropped. A line that is kept keeps its leading and
  // trailing spaces.
  EXPECT_EQ(talkbackLines("  kept as it is  "), (Lines{{"  kept as it is  ", false}}));
}

// The expected texts fit years of 365 days and months of 31: 400 days are 365 + 31 + 4, and 800
// days are 2 * 365 + 2 * 31 + 8. Counting along the calendar instead would give 9 days in the last
// case, so a change of method shows up here.
TEST(AdminHumanDistanceTest, YearsMonthsAndDaysFromNow) {
  // A no-break space joins each number to its unit and "from" to "now", so a wrapped label cannot
  // part them. The other spaces are ordinary ones, and the comparison tells the two apart.
  const std::string nb = "\u00A0";
  const DateTime now = DateTime::utc(2026, 6, 15, 12);
  const auto days = [&](int n) {
    // A positive n lies in the past. The factor is widened first because 25 days in milliseconds
    // already exceed a 32-bit int.
    return DateTime::fromMillisecondsSinceEpoch(now.millisecondsSinceEpoch() - std::int64_t{n} * 86'400'000, true);
  };
  const struct {
    DateTime time;
    std::string human;
  } cases[] = {
      {days(400), "1" + nb + "year, 1" + nb + "month and 4" + nb + "days ago"},
      {days(365), "1" + nb + "year ago"},
      {days(1), "1" + nb + "day ago"},
      {DateTime::utc(2026, 6, 15, 9), "today"},
      {days(-40), "1" + nb + "month and 9" + nb + "days from" + nb + "now"},
      {DateTime::utc(2026, 6, 15, 20), "tomorrow"},
      {days(800), "2" + nb + "years, 2" + nb + "months and 8" + nb + "days ago"},
  };
  for (const auto& c : cases) EXPECT_EQ(humanDistance(now, c.time), c.human) << c.human;
}

TEST(AdminFutureCallLineTest, TheCustomerOrSystemAndTheTimeAsReceived) {
  const DateTime now = DateTime::utc(2026, 6, 15, 12);
  // An unknown id gets an empty name, which the line must show as "system".
  auto names = [](std::int64_t id) { return id == 7 ? std::string("Bakery") : std::string(); };
  auto call = [](std::optional<std::string> data) {
    return FutureCallInfo({.name = "Mailing", .time = DateTime::utc(2026, 6, 20, 8, 30), .data = std::move(data),
                           .serverId = "pod-1"});
  };
  const std::string nb = "\u00A0";
  // From 15 June 12:00 to 20 June 08:30 is 4 days and 20.5 hours; only whole days count, so the
  // text says 4 and not 5.
  EXPECT_EQ(futureCallLine(call(R"({"customerId": 7})"), names, now),
            "Mailing, Bakery, 2026-06-20 08:30:00, 4" + nb + "days from" + nb + "now.");
  // Five ways to have no customer: id 0, no data, an object without the field, an id without a
  // name, and text that does not parse. The last one also requires that a parse error does not
  // escape from futureCallLine.
  for (const std::optional<std::string>& data : {std::optional<std::string>(R"({"customerId": 0})"),
                                                std::optional<std::string>(), std::optional<std::string>("{}"),
                                                std::optional<std::string>(R"({"customerId": 99})"),
                                                std::optional<std::string>("not json")}) {
    EXPECT_NE(futureCallLine(call(data), names, now).find("Mailing, system, "), std::string::npos) << data.value_or("none");
  }
}

class AdminAppModelTest : public testing::UserModelFixture {
 protected:
  static constexpr std::int64_t kCustomer = 7;
  AdminAppModelTest() {
    seedCustomer(kCustomer, "Bakery");
    make();
    admin.talkbackStepMillis = 0;
  }
  void SetUp() override {
    const auto authId = signIn("anna", "anna@bakery.test");
    start(userRecord(70, kCustomer, authId));
  }
  // The models borrow the client and the bus from the base fixture. This body runs before any
  // member or base is destroyed, so both still exist while the models let go of them.
  ~AdminAppModelTest() override {
    for (auto& m : models) m->dispose();
  }
  // The client and bus belong to the fixture, so their shared pointers get deleters that do
  // nothing; a normal deleter would free fixture members. The locale is the same for every model
  // and only the language varies. Each model is also kept in the list that the destructor
  // disposes.
  std::shared_ptr<ZQAdminAppModel> makeModel(TextLanguage language = TextLanguage::en) {
    auto m = std::make_shared<ZQAdminAppModel>(ZQAdminAppModel::Setup{
        .client = std::shared_ptr<Client>(&client, [](Client*) {}),
        .bus = std::shared_ptr<EventBus>(&bus, [](EventBus*) {}),
        .customers = customers,
        .language = [language] { return language; },
        .locale = [] { return std::string("nl_NL"); },
        .reportError = [this](std::exception_ptr) { ++reported; }});
    models.push_back(m);
    return m;
  }
  // A leading "*" stands for bold, so one string comparison covers both the text and its weight.
  static Strings lines(const ZQAdminAppModel& m) {
    Strings out;
    for (const auto& l : m.log()->fetchAll()) out.push_back((l.bold() ? "*" : "") + l.message());
    return out;
  }
  // The service reports on servers and on scripts with two different message types, and the flag
  // picks one. Delivery is part of the helper, so a test can check the model right after the call.
  void talkback(const std::string& address, const std::string& message, bool ready, bool server = true) {
    if (server) {
      push(TavrixAdminActivateServerTalkback::create({.talkbackAddress = address, .message = message, .ready = ready}));
    } else {
      push(TavrixAdminActivateScriptsTalkback::create({.talkbackAddress = address, .message = message, .ready = ready}));
    }
    deliver();
  }

  fake::FakeServerAdmin admin{service, records};
  std::vector<std::shared_ptr<ZQAdminAppModel>> models;
  int reported = 0;
};

TEST_F(AdminAppModelTest, EachClientRunsUnderItsOwnAddressAndOnlyItsOwnTalkbacksCount) {
  auto mine = makeModel();
  auto theirs = makeModel();
  ASSERT_NE(mine->talkbackAddress(), theirs->talkbackAddress());
  ASSERT_NE(mine->talkbackAddress(), "admin.tools") << "no address shared by every client";

  settle(mine->updateServer());
  settle(theirs->updateScripts());
  settleCalls();
  EXPECT_EQ(admin.runAddresses, (Strings{mine->talkbackAddress(), theirs->talkbackAddress()}));
  // Both calls have been answered by now, yet both models stay busy: a run ends with its last
  // talkback, not with the reply to the call that began it.
  EXPECT_TRUE(mine->isBusy());
  EXPECT_TRUE(theirs->isBusy());

  talkback(theirs->talkbackAddress(), "their line", true, false);
  EXPECT_TRUE(mine->isBusy()) << "another client's last talkback leaves this run busy";
  EXPECT_TRUE(lines(*mine).empty()) << "nor does it add lines here";
  EXPECT_FALSE(theirs->isBusy());

  // A ready talkback under a general address belongs to neither model, so it must not end the run.
  talkback("admin.tools", "anybody's line", true);
  EXPECT_TRUE(mine->isBusy());

  // The first talkback is not the last, so it adds lines and leaves the run going. The second
  // appends "done" to the same log and ends the run.
  talkback(mine->talkbackAddress(), "first\n\n   \n[PROCESS] last", false);
  talkback(mine->talkbackAddress(), "x: KWindowSystem\ndone", true);
  EXPECT_EQ(lines(*mine), (Strings{"*first", "*[PROCESS] last", "done"}));
  EXPECT_FALSE(mine->isBusy());
  EXPECT_EQ(theirs->counter(), 0);
}

TEST_F(AdminAppModelTest, ARefusedRunEndsItsBusyState) {
  auto m = makeModel();
  // This handler answers the call behind updateServer with a refusal. No talkback will follow, so
  // the model has to leave its busy state on the failed call alone.
  service.handle("tavrixAdmin", "activateServerExecutables", [](const fake::CallRequest&) -> fake::Json {
    throw fake::ServiceFailure::exception(1, "not allowed");
  });
  settle(m->updateServer());
  settleCalls();
  EXPECT_FALSE(m->isBusy()) << "the buttons do not stay disabled";
  EXPECT_EQ(reported, 1);
  // Nothing was pushed in this test, so the single line comes from the model's own handling of the
  // failure.
  EXPECT_EQ(m->log()->fetchAll().size(), 1u);
}

TEST_F(AdminAppModelTest, TheGreetingInEitherLanguageAndTheListOfScheduledJobs) {
  auto english = makeModel();
  settle(english->greeting());
  deliver();
  const Strings greeting = lines(*english);
  // The checked positions fit four blocks of a bold title, an explanation and an empty line. The
  // assertion stops the test before the fixed indexes below could reach past the end.
  ASSERT_EQ(greeting.size(), 12u);
  EXPECT_EQ(greeting[0], "*Start maintenance");
  EXPECT_EQ(greeting[3], "*Update scripts");
  EXPECT_EQ(greeting[9], "*Server restart");
  EXPECT_EQ(greeting[11], "");
  EXPECT_EQ(english->log()->fetchAll()[0].severity(), ErrorSeverity::error);

  // The English model ran with the same nl_NL locale, so the Dutch texts can only come from the
  // language callback.
  auto dutch = makeModel(TextLanguage::nl);
  settle(dutch->greeting());
  deliver();
  EXPECT_EQ(lines(*dutch)[0], "*Start onderhoud");
  EXPECT_EQ(lines(*dutch)[10], "Hierdoor wordt de server onmiddellijk opnieuw opgestart, waardoor alle gebruikers hun "
                               "verbinding verliezen.");

  admin.futureCalls = {
      fake::Json{{"__className__", "FutureCallInfo"}, {"name", "Clean-up"}, {"time", "2020-01-01T03:00:00.000Z"},
                 {"serverId", "pod-1"}},
      fake::Json{{"__className__", "FutureCallInfo"}, {"name", "Mailing"}, {"time", "2020-01-02T08:30:00.000Z"},
                 {"data", R"({"customerId": 7})"}, {"serverId", "pod-1"}}};
  // The customer is fetched into the store shared with the model first, so that the name "Bakery"
  // is at hand when the second job's line is made.
  settle(customers->fetchById(Value(std::int64_t{kCustomer})));
  settle(english->listFutureCalls());
  deliver();
  const Strings listed = lines(*english);
  ASSERT_EQ(listed.size(), 2u) << "the greeting went";
  // rfind with position 0 tests for a prefix. The rest of the line is the distance from the real
  // present, which changes with the day the test runs.
  EXPECT_EQ(listed[0].rfind("Clean-up, system, 2020-01-01 03:00:00, ", 0), 0u) << listed[0];
  EXPECT_EQ(listed[1].rfind("Mailing, Bakery, 2020-01-02 08:30:00, ", 0), 0u) << listed[1];
  EXPECT_FALSE(english->isBusy());
}

TEST_F(AdminAppModelTest, MaintenanceSwitchesToTheOppositeAndRestartCallsTheService) {
  auto m = makeModel();
  settle(m->maintenance());
  EXPECT_TRUE(admin.maintenance);
  settle(m->maintenance());
  EXPECT_FALSE(admin.maintenance);
  settle(m->restart());
  EXPECT_EQ(admin.restarts, 1);
  EXPECT_FALSE(m->isBusy());
}

// Each tool asks through the runner first and runs only on "yes"; the
// restart asks twice, and a "no" to either question restarts nothing.
TEST_F(AdminAppModelTest, EachToolAsksThroughTheRunnerAndRunsOnYesOnly) {
  // The answers are given in order, one per question. The last three fields are what the fake
  // service must show afterwards.
  struct Case {
    ZQAdminTool tool;
    Strings answers;
    int questions;
    bool maintenance;
    int restarts;
    int runs;
  };
  const Case cases[] = {
      {ZQAdminTool::maintenance, {"no"}, 1, false, 0, 0},
      {ZQAdminTool::maintenance, {"yes"}, 1, true, 0, 0},
      {ZQAdminTool::restart, {"no"}, 1, false, 0, 0},
      {ZQAdminTool::restart, {"yes", "no"}, 2, false, 0, 0},
      {ZQAdminTool::restart, {"yes", "yes"}, 2, false, 1, 0},
      {ZQAdminTool::updateServer, {"no"}, 1, false, 0, 0},
      {ZQAdminTool::updateServer, {"yes"}, 1, false, 0, 1},
      {ZQAdminTool::updateScripts, {"yes"}, 1, false, 0, 1},
      {ZQAdminTool::futureCalls, {}, 0, false, 0, 0},
  };
  for (const auto& c : cases) {
    // All rows share one fake service. Without this reset, the maintenance state switched on by
    // the second row would fail the rows after it.
    admin.maintenance = false;
    admin.restarts = 0;
    admin.runAddresses.clear();
    std::vector<ZQCommandQuestion> asked;
    std::size_t next = 0;
    engine::async::LifetimeGuard guard;
    ZQCommandRunner runner({.client = &client,
                            .bus = std::shared_ptr<EventBus>(&bus, [](EventBus*) {}),
                            .user = model,
                            .ask = [&](const ZQCommandQuestion& q) {
                              asked.push_back(q);
                              // Once the listed answers run out the reply is "no", so a question
                              // too many starts nothing and shows up in the count of questions.
                              const std::string answer = next < c.answers.size() ? c.answers[next++] : "no";
                              return engine::async::Future<std::string>::value(answer);
                            }},
                           guard);
    auto m = makeModel();
    settle(adminToolCommandFor(c.tool).run({{.runner = runner,
                                             .guard = guard,
                                             .texts = appTextEN(),
                                             .log = engine::log::Logger::get("ZQAdminApp")},
                                            {.model = m}}));
    settleCalls();
    const int tool = static_cast<int>(c.tool);
    // Asserted rather than expected, because the restart checks below index into the list.
    ASSERT_EQ(static_cast<int>(asked.size()), c.questions) << tool;
    for (const auto& q : asked) {
      EXPECT_EQ(q.tone, ZQQuestionTone::danger) << tool;
      EXPECT_FALSE(q.text.empty()) << tool;
    }
    // The first restart question has a general title and names the tool in its text; the second
    // carries the tool's name as its title, with the icon. After a "no" to the first there is no
    // second to look at.
    if (c.tool == ZQAdminTool::restart) {
      EXPECT_EQ(asked[0].title, "Are you sure?");
      EXPECT_EQ(asked[0].text, "Server restart");
      if (asked.size() > 1) {
        EXPECT_EQ(asked[1].title, "Server restart");
        EXPECT_EQ(asked[1].icon, material::ZQIcons::restart);
      }
    }
    // All three effects are checked for every row, so a tool that sets off another tool's action
    // fails as well.
    EXPECT_EQ(admin.maintenance, c.maintenance) << tool;
    EXPECT_EQ(admin.restarts, c.restarts) << tool;
    EXPECT_EQ(static_cast<int>(admin.runAddresses.size()), c.runs) << tool;
  }
}

}  // namespace
}  // namespace tavrix
