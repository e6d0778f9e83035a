// The launcher's exchange with the applications store, on virtual time.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "tests/ui/scaffold/desktop_test_support.h"
#include "ui/scaffold/applications/zq_application_launcher_service.h"

namespace tavrix::testing {
namespace {

using std::chrono::milliseconds;
using Strings = std::vector<std::string>;

// Each test plays launches against the store on the fixture's bus and virtual clock, then compares
// what was recorded as one ordered list of texts. takeEvents() hands over the record and empties
// it, so tests call it once after their setup to leave just the launch's own events. The order in
// a list matters as much as its content: a second start or request shows up as an extra entry. A
// launcher that is done must also have left the bus, which is measured against the registration
// count taken after mounting. The last test builds buses of its own to end launches halfway.
class LauncherTest : public DesktopTest {
 protected:
  LauncherTest() {
    mount();
    // Taken after mount(), so that registrations made while mounting are not counted as launchers.
    storeRegistrations = bus->registrationCount();
  }
  // The launch id and the component's id are separate: the slide-out tests launch under the
  // parent's id "p" with a component "s".
  void launch(const std::string& launchId, const ZQApplicationInfoPtr& info) {
    ZQApplicationLauncherService::launch(launchId, info, bus);
  }
  // The push value is set even when it is empty, so a launch without one is written here as a
  // blank text.
  static ZQApplicationInfoPtr pushing(const std::string& id, const std::string& tag, const std::string& push,
                                      std::optional<std::string> parent = std::nullopt, std::string payload = "") {
    return ZQApplicationInfo::make(
        {.parentId = std::move(parent), .componentId = id, .componentTag = tag, .payload = payload, .pushValue = push});
  }
  // The launchers still listening.
  std::size_t launchersListening() const { return bus->registrationCount() - storeRegistrations; }

  // Unsigned: if the bus ever held fewer registrations than this, launchersListening() would wrap
  // to a huge number and the checks for 0 would fail.
  std::size_t storeRegistrations = 0;
};

TEST_F(LauncherTest, WithoutAPushValueItStartsAfterSixHundredMilliseconds) {
  // White space counts as no push value: neither round may show a request.
  for (const char* blank : {"", "  \t"}) {
    // The second round launches the same id again, so the first one's tab and the events of
    // clearing it must go first.
    store->clear();
    takeEvents();
    launch("a", pushing("a", "zq-file-system-app", blank));
    settle();
    EXPECT_EQ(takeEvents(), Strings{"starting"}) << '"' << blank << '"';
    advance(milliseconds(599));
    EXPECT_EQ(takeEvents(), Strings{});
    advance(milliseconds(1));
    EXPECT_EQ(takeEvents(), (Strings{"start a zq-file-system-app", "activate zq-file-system-app",
                                     "started a zq-file-system-app", "count"}));
    EXPECT_EQ(launchersListening(), 0u);
  }
}

// The first answer "-" means no match, so the application is started; the request after "started"
// is then answered with its tag, and no second start follows.
TEST_F(LauncherTest, APushWithoutAMatchStartsAndAsksOnceMoreWhenStarted) {
  launch("a", pushing("a", "zq-shop-app", "item 4"));
  advance(milliseconds(600));
  EXPECT_EQ(takeEvents(), (Strings{"starting", "request a", "response a -", "start a zq-shop-app", "activate zq-shop-app",
                                   "started a zq-shop-app", "count", "request a", "response a zq-shop-app"}));
  EXPECT_EQ(launchersListening(), 0u);
}

TEST_F(LauncherTest, APushIntoARunningMatchPushesAndStartsNothing) {
  start("run", tab("run", "zq-shop-app"));
  // Started after "run", so that "run" being active at the end cannot simply come from having been
  // started last.
  start("b", tab("b", "zq-users-app"));
  takeEvents();
  launch("new", pushing("new", "zq-shop-app", "item 4"));
  advance(milliseconds(600));
  // The request goes out under "new", but the push goes to the id that runs, "run", and "new"
  // never becomes a tab.
  EXPECT_EQ(takeEvents(), (Strings{"starting", "request new", "response new zq-shop-app", "push run item 4"}));
  EXPECT_EQ(store->activeId(), std::optional<std::string>("run"));
  EXPECT_EQ(tabIds(), (Strings{"run", "b"}));
  EXPECT_EQ(launchersListening(), 0u);
}

TEST_F(LauncherTest, ASlideOutStartIsReportedWithItsParentSoNoSecondRequestFollows) {
  start("p", tab("p", "zq-file-system-app"));
  takeEvents();
  // The payload keeps the reported parent from passing for the slide-out that was launched.
  launch("p", pushing("s", "zq-file-record-viewer-slideout", "x", "p", "{\"id\":3}"));
  advance(milliseconds(600));
  EXPECT_EQ(takeEvents(), (Strings{"starting", "request p", "response p -", "start p zq-file-record-viewer-slideout",
                                   "started p zq-file-system-app", "count"}));
  // Unless the parent has the slide-out's unique and payload.
  launch("p", pushing("t", "zq-file-record-viewer-slideout", "x", "p"));
  advance(milliseconds(600));
  // The second answer is "-" too, yet there is one start in the list: the exchange ends with that
  // answer.
  EXPECT_EQ(takeEvents(), (Strings{"starting", "request p", "response p -", "start p zq-file-record-viewer-slideout",
                                   "started p zq-file-system-app", "count", "request p", "response p -"}));
  EXPECT_EQ(launchersListening(), 0u);
}

TEST_F(LauncherTest, LaunchesFromOneParentAnswerOnlyTheirOwnExchange) {
  // A parent opens a slide-out without a push value, then another with
  // one: the first launcher neither starts a second time nor pushes.
  start("p", tab("p", "zq-file-system-app"));
  takeEvents();
  launch("p", pushing("s1", "zq-file-record-viewer-slideout", "", "p"));
  advance(milliseconds(600));
  launch("p", pushing("s2", "zq-folder-record-viewer-slideout", "y", "p", "{\"id\":2}"));
  advance(milliseconds(600));
  EXPECT_EQ(takeEvents(), (Strings{"starting", "start p zq-file-record-viewer-slideout", "started p zq-file-system-app",
                                   "count", "starting", "request p", "response p -",
                                   "start p zq-folder-record-viewer-slideout", "started p zq-file-system-app", "count"}));
  // The parent holds the later slide-out as its child.
  EXPECT_EQ(store->fetch("p")->info->childApp->componentId, "s2");

  // Two asking launches under way at once each take their own answer.
  launch("p", pushing("s3", "zq-file-record-viewer-slideout", "1", "p"));
  // The launches begin at 0 and 100 ms; the 600 ms after the second bring the clock to 700, past
  // the pauses of both.
  advance(milliseconds(100));
  launch("p", pushing("s4", "zq-folder-record-viewer-slideout", "2", "p"));
  advance(milliseconds(600));
  auto starts = 0;
  // Matches at position 0 only, and the space after "start" keeps "starting" and "started p" out
  // of the sum.
  for (const auto& e : takeEvents()) starts += e.rfind("start p", 0) == 0;
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(launchersListening(), 0u);
}

TEST_F(LauncherTest, AnExchangeWithoutItsAnswerEndsAfterTheTimeOut) {
  // A dialog start is never reported, so the launcher waits in vain.
  launch("d", ZQApplicationInfo::make({.componentId = "d", .componentTag = "zq-user-connector-slideout", .pushValue = "x", .modal = true}));
  advance(milliseconds(600));
  EXPECT_EQ(launchersListening(), 1u);
  // The time-out runs from the start at 600 ms, not from the launch: one millisecond short of it
  // the launcher still listens.
  advance(ZQApplicationLauncherService::kExchangeTimeout - milliseconds(1));
  EXPECT_EQ(launchersListening(), 1u);
  advance(milliseconds(1));
  EXPECT_EQ(launchersListening(), 0u);
  // A late answer reaches nobody.
  takeEvents();
  bus->fire(ZQApplicationStartedEvent("d", nullptr, 0));
  settle();
  EXPECT_EQ(takeEvents(), (Strings{"started d -", "count"}));
}

// The store owns the launches: each one lives until its exchange is over,
// and one still under way when its owner goes is ended at whichever step it
// waits: it fires nothing more and listens to nothing.
TEST_F(LauncherTest, TheStoreKeepsEachLaunchUntilItsExchangeEndsAndEndsThoseUnderWayWithItself) {
  launch("a", pushing("a", "zq-file-system-app", ""));
  settle();
  EXPECT_EQ(store->launches().live(), 1u);
  advance(milliseconds(600));
  EXPECT_EQ(store->launches().live(), 0u);

  struct Step {
    const char* name;
    const char* push;
    milliseconds wait;
    Strings heard;  // before the owner goes
    bool store;     // the owner is an applications store, else launches alone
  };
  // The waits pick the step: at 300 and 550 ms no request has gone out yet, and at 1000 ms it has,
  // with no store on the bus to answer it.
  for (const Step& step : {Step{"in its first pause", "", milliseconds(300), {"starting"}, true},
                           Step{"in its second pause", "x", milliseconds(550), {"starting"}, false},
                           Step{"for an answer that never comes", "x", milliseconds(1000), {"starting", "request d"}, false}}) {
    EventBus own;
    Strings heard;
    auto recording = own.all().listen([&heard](const EventPtr& e) { heard.push_back(describe(*e)); });
    // Just one of the two owners is built and the other stays null, so each use below must choose
    // by step.store.
    auto launches = step.store ? nullptr : std::make_unique<ZQApplicationLaunches>(own);
    auto owner = step.store ? std::make_unique<ApplicationsStore>(own) : nullptr;
    const auto before = own.registrationCount();
    // A shared pointer that owns nothing: it points at the local bus but will not delete it, so
    // the bus must outlive the launch.
    ZQApplicationLauncherService::launch("d", pushing("d", "zq-shop-app", step.push),
                                         std::shared_ptr<EventBus>(std::shared_ptr<void>(), &own));
    advance(step.wait);
    EXPECT_EQ(step.store ? owner->launches().live() : launches->live(), 1u) << step.name;
    heard.erase(std::remove(heard.begin(), heard.end(), "other"), heard.end());
    EXPECT_EQ(heard, step.heard) << step.name;
    heard.clear();
    if (step.store) {
      owner->dispose();
      // A disposed store can still be asked for its launches; the launches alone are destroyed, so
      // there the registrations have to tell.
      EXPECT_EQ(owner->launches().live(), 0u) << step.name;
    } else {
      launches.reset();
    }
    EXPECT_EQ(own.registrationCount(), step.store ? 0u : before - 1) << step.name;
    // Twice the time-out outlasts the pauses as well, so a timer left running would have shown
    // itself in the record.
    advance(ZQApplicationLauncherService::kExchangeTimeout * 2);
    EXPECT_EQ(heard, Strings{}) << step.name;
    recording.cancel();
  }
}

}  // namespace
}  // namespace tavrix::testing
