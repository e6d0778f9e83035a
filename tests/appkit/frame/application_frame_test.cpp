// The application frame without a screen: an application that stands in
// it, in a tab of the desktop, with a drawer and the slide-outs of its
// children.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "appkit/frame/zq_application_frame.h"
#include "engine/view/basic_views.h"
#include "tests/ui/scaffold/desktop_test_support.h"
#include "ui/scaffold/applications/zq_application_component_mixin.h"
#include "ui/scaffold/tabs/zq_tabbed_application_container.h"

namespace tavrix {
namespace {

namespace ev = engine::view;

// The tag joins the pieces of these tests: ProbeRegistry builds a FrameProbe for it, the fixture
// starts it as tab "p", and probe() then finds the state that owns the frame. The tests drive that
// frame directly or through events on the bus, and read the outcome from the scaffold and from the
// state's counters.
constexpr const char* kProbeTag = "zq-frame-probe-app";

// The view only carries the parameters. The frame belongs to the state, which makes it once in
// initState(), so a rebuild keeps the same frame.
class FrameProbe final : public ev::StatefulView, public ZQApplicationComponentMixin {
 public:
  FrameProbe(ev::KeyPtr key, ValueMapPtr parameters) : StatefulView(std::move(key)), parameters(std::move(parameters)) {}
  // Defined after FrameProbeState, which is not yet declared here and itself needs the complete
  // FrameProbe for view().parameters.
  std::unique_ptr<ev::StateBase> createState() const override;
  ZQCaptionFunction caption(ev::BuildContext&) const override {
    return captionOf([] { return std::string("Probe"); });
  }
  const ValueMapPtr parameters;
};

class FrameProbeState final : public ev::State<FrameProbe> {
 public:
  // The frame's change callback passes an empty change to setState(), so it asks for nothing but a
  // rebuild. That rebuild is what `builds` counts.
  void initState() override {
    frame = std::make_unique<ZQApplicationFrame>(context(), ZQApplicationFrame::infoOf(view().parameters),
                                                 guard().bind([this] { setState({}); }));
  }
  ev::ViewPtr build(ev::BuildContext& context) override {
    ++builds;
    return frame->scaffold({.caption = view().caption(context),
                            .body = ev::Text("Body"),
                            .drawer = ev::Text("Drawer"),
                            .menuEnabled = true,
                            .onSlideoutChanged = [this](bool open) { told.push_back(open); }});
  }
  // Dereferences the key's current state without a check, so call it only while the probe is
  // mounted and built.
  ZQApplicationScaffoldState& scaffold() { return *frame->scaffoldKey()->currentState<ZQApplicationScaffoldState>(); }

  std::unique_ptr<ZQApplicationFrame> frame;
  int builds = 0;
  // Each report of the slide-out in order: opening and then stopping it gives {true, false}.
  std::vector<bool> told;
};

std::unique_ptr<ev::StateBase> FrameProbe::createState() const { return std::make_unique<FrameProbeState>(); }

// The stand-ins' registry with the probe.
class ProbeRegistry final : public testing::StandInWidgetFactory {
 public:
  std::optional<Builder> factory(const std::string& tag) const override {
    if (tag != kProbeTag) return StandInWidgetFactory::factory(tag);
    return [](const ev::KeyPtr& key, const ValueMapPtr& parameters) -> ev::ViewPtr {
      return std::make_shared<const FrameProbe>(key, parameters);
    };
  }
};

class ApplicationFrameTest : public testing::DesktopTest {
 protected:
  // The registry has to be replaced before the tab starts, as the base factory is not what builds
  // kProbeTag.
  ApplicationFrameTest() {
    registry = std::make_shared<ProbeRegistry>();
    backend.setLayoutSize({1600, 1000});
    mount(ZQTabbedApplicationContainer::make({}));
    start("p", tab("p", kProbeTag));
  }
  // Looks the state up anew at each call and throws std::runtime_error once the application is
  // closed. Two tests use that throw as the proof that it is gone, so don't keep the reference
  // across a stop.
  FrameProbeState& probe() { return stateOf<FrameProbeState>(); }
  bool fired(const std::string& text) const { return std::find(events.begin(), events.end(), text) != events.end(); }
  // A launch starts after its two pauses.
  void launched() {
    advance(std::chrono::milliseconds(700));
    settle();
  }
};

TEST_F(ApplicationFrameTest, AStoppedChildClosesItsSlideOutAlsoBesideTheOpenDrawer) {
  start("p", slideout("s", "p"));
  ASSERT_TRUE(probe().frame->slideoutOpen());
  probe().frame->openDrawer();
  settle();
  ASSERT_TRUE(probe().scaffold().isDrawerOpen());
  // The event names the child "s", not the application "p", so only the slide-out may go.
  bus->fire(ZQApplicationStopEvent("s"));
  settle();
  EXPECT_FALSE(probe().frame->slideoutOpen());
  EXPECT_FALSE(probe().scaffold().isSlideoutOpen());
  EXPECT_TRUE(probe().scaffold().isDrawerOpen()) << "the drawer stays";
  // One true and one false: opening the drawer in between is not reported as a change of the
  // slide-out.
  EXPECT_EQ(probe().told, (std::vector<bool>{true, false})) << "the application is told as well";
}

TEST_F(ApplicationFrameTest, ClosingTheDrawerLeavesTheSlideOutOpen) {
  start("p", slideout("s", "p"));
  // With no drawer open this has to do nothing, rather than close whatever else is open at the
  // side.
  probe().frame->closeDrawer();
  settle();
  EXPECT_TRUE(probe().scaffold().isSlideoutOpen()) << "no drawer was open";
  probe().frame->openDrawer();
  settle();
  probe().frame->closeDrawer();
  settle();
  EXPECT_FALSE(probe().scaffold().isDrawerOpen());
  EXPECT_TRUE(probe().scaffold().isSlideoutOpen());
}

// A start counts when it was launched under "p" or when the started description itself has the id
// "p", as in the second case, where the launcher is "q". A stop counts when the stopped child's
// parent is "p", even with no slide-out open.
TEST_F(ApplicationFrameTest, TheApplicationRebuildsForItsOwnChildrenOnly) {
  struct Case {
    const char* what;
    std::shared_ptr<const Event> event;
    bool rebuilds;
  };
  const Case cases[] = {
      {"a child launched under its id", std::make_shared<ZQApplicationStartedEvent>("p", tab("x", "zq-other-app")), true},
      {"a slide-out of its own (the parent's description)",
       std::make_shared<ZQApplicationStartedEvent>("q", tab("p", kProbeTag)), true},
      {"another application's start", std::make_shared<ZQApplicationStartedEvent>("q", tab("q", "zq-other-app")), false},
      {"its child stopped, no slide-out open", std::make_shared<ZQApplicationStoppedEvent>(slideout("c", "p")), true},
      {"another's child stopped", std::make_shared<ZQApplicationStoppedEvent>(slideout("c", "q")), false},
  };
  for (const auto& c : cases) {
    // Compared with the count before the event, so one event may cause more than one rebuild
    // without failing the case.
    const int before = probe().builds;
    bus->fireEvent(c.event);
    settle();
    EXPECT_EQ(probe().builds > before, c.rebuilds) << c.what;
  }
}

TEST_F(ApplicationFrameTest, AChildIsLaunchedUnderTheApplicationsId) {
  // Drops the events of the fixture's own start, so that fired() can only match the launch below.
  takeEvents();
  probe().frame->launch(slideout("c", "p"));
  launched();
  EXPECT_TRUE(fired("start p zq-user-connector-slideout")) << ::testing::PrintToString(events);
  EXPECT_TRUE(probe().frame->slideoutOpen());
  // Both launches give the same text, "start p zq-user-connector-slideout". Without this the first
  // one would satisfy the second expectation.
  takeEvents();
  probe().frame->launcher()(slideout("d", "p"));
  launched();
  EXPECT_TRUE(fired("start p zq-user-connector-slideout")) << ::testing::PrintToString(events);
}

TEST_F(ApplicationFrameTest, AClosedApplicationHearsNoMore) {
  bus->fire(ZQApplicationStopEvent("p"));
  settle();
  EXPECT_THROW(stateOf<FrameProbeState>(), std::runtime_error);
  // Events like these made the living application rebuild. With the state gone, the test passes
  // when handling them neither throws nor crashes, so no expectation follows.
  bus->fire(ZQApplicationStartedEvent("p", tab("p", kProbeTag)));
  bus->fire(ZQApplicationStoppedEvent(slideout("c", "p")));
  settle();
}

TEST_F(ApplicationFrameTest, TheRunnerAsksAndShowsBusyThroughTheApplicationsHooks) {
  auto& frame = *probe().frame;
  auto unhooked = frame.runner().confirm({.title = "Delete?", .text = ""});
  settle();
  ASSERT_TRUE(unhooked.isCompleted());
  EXPECT_FALSE(unhooked.get()) << "without a question hook every answer is no";
  // Without a busy hook the call has to return without effect.
  frame.runner().busy(true);

  std::vector<std::string> asked;
  std::vector<bool> shown;
  frame.commandHooks({.ask =
                          [&](const ZQCommandQuestion& q) {
                            asked.push_back(q.title);
                            // The hook answers in text and confirm() turns it into a bool: "Copy?"
                            // gets "yes" and so true, "Move?" gets "no" and so false.
                            return engine::async::Future<std::string>::value(q.title == "Copy?" ? "yes" : "no");
                          },
                      .busy = [&](bool on) { shown.push_back(on); }});
  auto yes = frame.runner().confirm({.title = "Copy?", .text = ""});
  auto no = frame.runner().confirm({.title = "Move?", .text = ""});
  settle();
  EXPECT_TRUE(yes.get());
  EXPECT_FALSE(no.get());
  EXPECT_EQ(asked, (std::vector<std::string>{"Copy?", "Move?"}));
  frame.runner().busy(true);
  frame.runner().busy(false);
  EXPECT_EQ(shown, (std::vector<bool>{true, false}));
}

TEST_F(ApplicationFrameTest, AnAnswerAfterTheApplicationClosedRunsNothing) {
  // The completer keeps the question open, so that the application can close while the runner
  // still waits for the answer.
  engine::async::Completer<std::string> answer;
  probe().frame->commandHooks({.ask = [&](const ZQCommandQuestion&) { return answer.future(); }});
  bool wentOn = false;
  auto asking = probe().frame->runner().confirm({.title = "Delete?", .text = ""});
  auto after = asking.then([&](bool) { wentOn = true; });
  settle();
  bus->fire(ZQApplicationStopEvent("p"));
  settle();
  // Checked before the answer is given: with the application still there, going on after "yes"
  // would be right and the last expectation would mean nothing.
  ASSERT_THROW(stateOf<FrameProbeState>(), std::runtime_error);
  answer.complete("yes");
  settle();
  EXPECT_FALSE(wentOn) << "the runner's waits end with the frame";
}

}  // namespace
}  // namespace tavrix
