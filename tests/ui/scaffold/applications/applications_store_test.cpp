// The applications store on the bus: tabs, slide-outs and dialogs by
// description, the events it answers with and in which order.

#include <gtest/gtest.h>

#include "core/events/app_events.h"
#include "tests/core/reactive/reactive_test_support.h"
#include "tests/ui/scaffold/desktop_test_support.h"
#include "appkit/slideouts/zq_unknown_slideout.h"
#include "applications/unknown/zq_unknown_app.h"
#include "ui/components/registry/zq_not_built_component.h"

namespace tavrix::testing {
namespace {

using engine::log::Level;
using Strings = std::vector<std::string>;

class ApplicationsStoreTest : public DesktopTest {
 protected:
  ApplicationsStoreTest() {
    registry = std::make_shared<StandInWidgetFactory>();
    mount();
  }
  // Three tabs a, b, c of three applications; b active afterwards when asked.
  void threeTabs() {
    start("a", tab("a", "zq-file-system-app"));
    start("b", tab("b", "zq-users-app"));
    start("c", tab("c", "zq-customers-app"));
    takeEvents();
  }
  std::string active() const { return store->activeId().value_or("none"); }
};

TEST_F(ApplicationsStoreTest, ATabStartAnnouncesActivationThenTheStartThenTheCount) {
  start("a", tab("a", "zq-file-system-app"));
  EXPECT_EQ(takeEvents(), (Strings{"start a zq-file-system-app", "activate zq-file-system-app",
                                   "started a zq-file-system-app", "count"}));
  EXPECT_EQ(tabIds(), Strings{"a"});
  EXPECT_EQ(active(), "a");
  // The component was made from the registry, keyed by its id.
  const auto& component = store->fetch("a")->info->componentRef;
  ASSERT_TRUE(component);
  EXPECT_TRUE(engine::view::keysEqual(component->key(), engine::view::key("a")));
}

TEST_F(ApplicationsStoreTest, LaunchingTheSameApplicationTwiceKeepsOneTab) {
  start("a", tab("a", "zq-file-system-app"));
  start("b", tab("b", "zq-users-app"));
  takeEvents();
  start("a2", tab("a2", "zq-file-system-app"));
  EXPECT_EQ(tabIds(), (Strings{"a", "b"}));
  EXPECT_EQ(active(), "a");
  EXPECT_EQ(takeEvents(), Strings{"start a2 zq-file-system-app"}) << "no activate or started for the second launch";
}

TEST_F(ApplicationsStoreTest, AnotherPayloadReplacesTheRunningInstanceInItsPlace) {
  start("a", tab("a", "zq-file-record-viewer-app", "{\"id\":1}"));
  start("b", tab("b", "zq-users-app"));
  takeEvents();
  start("a2", tab("a2", "zq-file-record-viewer-app", "{\"id\":2}"));
  EXPECT_EQ(tabIds(), (Strings{"a2", "b"}));
  EXPECT_EQ(active(), "a2");
  EXPECT_EQ(takeEvents(), (Strings{"start a2 zq-file-record-viewer-app", "activate zq-file-record-viewer-app",
                                   "started a2 zq-file-record-viewer-app", "count"}))
      << "no stopped event for the replaced instance";
}

TEST_F(ApplicationsStoreTest, ClosingATabActivatesTheTabNowInItsPlaceElseTheLast) {
  struct Case {
    const char* what;
    Strings closed;
    Strings left;
    std::string active;
  } cases[] = {
      {"the middle of three: the former third", {"b"}, {"a", "c"}, "c"},
      {"the last of three: the new last", {"c"}, {"a", "b"}, "b"},
      {"the first of three: the former second", {"a"}, {"b", "c"}, "b"},
      {"the only one: none", {"a", "b", "c"}, {}, "none"},
  };
  for (const auto& c : cases) {
    store->clear();
    threeTabs();
    store->activate("a");
    for (const auto& id : c.closed) bus->fire(ZQApplicationStopEvent(id));
    settle();
    EXPECT_EQ(tabIds(), c.left) << c.what;
    EXPECT_EQ(active(), c.active) << c.what;
  }
}

TEST_F(ApplicationsStoreTest, ASlideOutOpensBesideItsParentAndClosesByItsOwnId) {
  threeTabs();
  start("b", slideout("s1", "b"));
  EXPECT_EQ(takeEvents(), (Strings{"start b zq-user-connector-slideout", "started b zq-users-app", "count"}));
  EXPECT_EQ(active(), "b");
  auto parent = store->fetch("b");
  ASSERT_TRUE(parent->info->childApp);
  EXPECT_EQ(parent->info->childApp->componentId, "s1");
  EXPECT_TRUE(parent->info->childApp->componentRef) << "the slide-out's component";
  EXPECT_TRUE(store->activeHasSlideout());
  EXPECT_EQ(store->findById("s1"), parent);
  EXPECT_EQ(store->findForWidget(parent->info->childApp->componentRef.get()), parent->info->childApp);

  store->activate("c");
  bus->fire(ZQApplicationStopEvent("s1"));
  settle();
  EXPECT_EQ(tabIds(), (Strings{"a", "b", "c"}));
  EXPECT_EQ(active(), "b") << "the parent becomes active";
  EXPECT_FALSE(parent->info->childApp);
  EXPECT_EQ(takeEvents(), (Strings{"stop s1", "stopped s1"}));
}

TEST_F(ApplicationsStoreTest, ATabClosedWithItsSlideOutOpenAnnouncesTheSlideOut) {
  threeTabs();
  start("b", slideout("s1", "b"));
  takeEvents();
  bus->fire(ZQApplicationStopEvent("b"));
  settle();
  EXPECT_EQ(takeEvents(), (Strings{"stop b", "stopped s1"}));
  EXPECT_EQ(tabIds(), (Strings{"a", "c"}));
}

TEST_F(ApplicationsStoreTest, AStopForAnIdOfNothingStopsNothing) {
  // A second click on a slide-out's close button: its id is gone, and the
  // active tab and its slide-out stay.
  threeTabs();
  store->activate("b");
  start("b", slideout("s1", "b"));
  takeEvents();
  LogCapture logs;
  bus->fire(ZQApplicationStopEvent("gone"));
  settle();
  EXPECT_EQ(tabIds(), (Strings{"a", "b", "c"}));
  EXPECT_EQ(active(), "b");
  ASSERT_TRUE(store->fetch("b")->info->childApp);
  EXPECT_EQ(takeEvents(), Strings{"stop gone"}) << "nothing stopped";
  EXPECT_TRUE(logs.contains("ZQApplicationsStore", Level::WARNING,
                            "Cannot stop application: no matching application found for id gone."));
  // Nothing running at all: the same.
  store->clear();
  bus->fire(ZQApplicationStopEvent("gone"));
  settle();
  EXPECT_EQ(takeEvents(), Strings{"stop gone"});
}

TEST_F(ApplicationsStoreTest, ASlideOutOfAnUnknownParentGoesBesideTheActiveTab) {
  threeTabs();
  store->activate("a");
  start("x", slideout("s1", "x"));
  EXPECT_EQ(store->fetch("a")->info->childApp->componentId, "s1");
  EXPECT_EQ(takeEvents(), Strings{"start x zq-user-connector-slideout"}) << "no tab has the launch id: no started";
  // With nothing running, the slide-out goes nowhere.
  store->clear();
  start("x", slideout("s2", "x"));
  EXPECT_TRUE(tabIds().empty());
}

TEST_F(ApplicationsStoreTest, LookUps) {
  threeTabs();
  store->activate("b");
  EXPECT_EQ(store->findById("nothing"), store->fetch("b")) << "the active entry";
  EXPECT_EQ(store->fetch("nothing"), nullptr);
  EXPECT_EQ(store->indexOf("c"), 2);
  EXPECT_EQ(store->activeIndex(), 1);
  EXPECT_EQ(store->findByMatch(*tab("z", "zq-customers-app")), store->fetch("c"));
  EXPECT_EQ(store->findByMatch(*tab("z", "zq-customers-app", "", "2")), nullptr);
  store->clear();
  EXPECT_EQ(store->findById("a"), nullptr);
  EXPECT_EQ(store->indexOf("a"), -1);
  EXPECT_EQ(store->activeIndex(), -1);
}

TEST_F(ApplicationsStoreTest, InfoRequestsAreAnsweredWithTheMatchingOrTheActiveApplication) {
  threeTabs();
  store->activate("c");
  bus->fire(ZQApplicationInfoRequestEvent("L", Value(0)));
  bus->fire(ZQApplicationInfoRequestEvent("L", tab("z", "zq-users-app")));
  bus->fire(ZQApplicationInfoRequestEvent("L", tab("z", "zq-shop-app")));
  settle();
  EXPECT_EQ(takeEvents(), (Strings{"request L", "request L", "request L", "response L zq-customers-app",
                                   "response L zq-users-app", "response L -"}));
}

TEST_F(ApplicationsStoreTest, APushActivatesItsTarget) {
  threeTabs();
  bus->fire(ZQApplicationPushEvent("a", "value"));
  settle();
  EXPECT_EQ(active(), "a");
}

TEST_F(ApplicationsStoreTest, AnUnknownTagIsAnnouncedAndTheFallBackStandsInItsPlace) {
  start("a", tab("a", "zq-no-such-app", "{\"id\":1}"));
  EXPECT_EQ(takeEvents(), (Strings{"start a zq-no-such-app", "not found: Application not found (zq-no-such-app)",
                                   "activate zq-no-such-app", "started a zq-no-such-app", "count"}));
  EXPECT_EQ(tabIds(), Strings{"a"});
  struct Case {
    std::string tag;
    bool slideout;
  };
  // A tag that holds "-slideout" anywhere opens the fall-back slide-out.
  for (const auto& c : std::vector<Case>{{"zq-no-such-slideout", true},
                                         {"zq-no-such-slideout-either", true},
                                         {"zq-no-such-dialog", false}}) {
    auto info = ZQApplicationInfo::make({.parentId = std::string("a"), .componentId = "s-" + c.tag, .componentTag = c.tag});
    start("a", info);
    takeEvents();
    const auto& component = c.slideout ? store->fetch("a")->info->childApp->componentRef : nullptr;
    if (c.slideout) {
      auto* fallBack = dynamic_cast<const ZQUnknownSlideout*>(component.get());
      ASSERT_NE(fallBack, nullptr) << c.tag;
      EXPECT_TRUE(engine::view::keysEqual(component->key(), engine::view::key("s-" + c.tag)));
      ASSERT_TRUE(fallBack->parameters);
      EXPECT_EQ(fallBack->parameters->get("componentTag"), Value(c.tag)) << "the description of the missing one";
    } else {
      EXPECT_TRUE(dynamic_cast<const ZQUnknownApp*>(store->fetch("a")->info->childApp->componentRef.get())) << c.tag;
    }
  }
  auto tabComponent = ZQApplicationInfo::make({.componentId = "t", .componentTag = "zq-other-missing-app"});
  start("t", tabComponent);
  EXPECT_TRUE(dynamic_cast<const ZQUnknownApp*>(store->fetch("t")->info->componentRef.get()));
  EXPECT_TRUE(engine::view::keysEqual(store->fetch("t")->info->componentRef->key(), engine::view::key("t")));
}

TEST_F(ApplicationsStoreTest, AModalDescriptionOpensADialogThatAClickBesideDoesNotClose) {
  auto dialog = ZQApplicationInfo::make({.componentId = "d", .componentTag = "zq-simple-order-processor-app", .modal = true});
  start("d", dialog);
  EXPECT_EQ(takeEvents(), Strings{"start d zq-simple-order-processor-app"}) << "no tab, no events";
  EXPECT_TRUE(tabIds().empty());
  auto entries = shown<engine::view::OverlayEntryView>();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0]->params.barrier, engine::view::Color::rgb(0x000000, 0.5));
  EXPECT_FALSE(entries[0]->params.onBarrierTap) << "the barrier does not dismiss";
  ASSERT_TRUE(dialog->componentRef);
  EXPECT_TRUE(dynamic_cast<const ZQNotBuiltComponent*>(dialog->componentRef.get()));
  EXPECT_EQ(texts(), (Strings{"zq-simple-order-processor-app", "zq-simple-order-processor-app is not built yet"}));

  // An unknown dialog tag is only announced.
  start("e", ZQApplicationInfo::make({.componentId = "e", .componentTag = "zq-no-dialog", .modal = true}));
  EXPECT_EQ(takeEvents(), (Strings{"start e zq-no-dialog", "not found: Application not found (zq-no-dialog)"}));
  EXPECT_EQ(shown<engine::view::OverlayEntryView>().size(), 1u);
}

TEST_F(ApplicationsStoreTest, APayloadEventFailsInItsHandlerAndChangesNothing) {
  threeTabs();
  LogCapture logs;
  bus->fire(ZQApplicationPayloadEvent());
  settle();
  EXPECT_EQ(tabIds(), (Strings{"a", "b", "c"}));
  EXPECT_TRUE(logs.contains("EventBus", Level::SEVERE, "Application payload handling is not implemented for this store."));
  // The store still answers.
  start("d", tab("d", "zq-shop-app"));
  EXPECT_EQ(tabIds(), (Strings{"a", "b", "c", "d"}));
}

TEST_F(ApplicationsStoreTest, SigningOutAndImpersonatingCloseEveryApplication) {
  for (auto* what : {"signed out", "impersonating"}) {
    threeTabs();
    int notified = 0;
    auto listener = store->addListener([&] { ++notified; });
    if (std::string(what) == "signed out") {
      bus->fire(SignedOutEvent());
    } else {
      bus->fire(UserIsImpersonatingEvent(nullptr));
    }
    settle();
    store->removeListener(listener);
    EXPECT_TRUE(tabIds().empty()) << what;
    EXPECT_FALSE(store->activeId()) << what;
    EXPECT_EQ(notified, 1) << what;
  }
}

}  // namespace
}  // namespace tavrix::testing
