// The dashboard application without a screen: the components its payload
// names, the refresh requests it fires, and the slide-outs opened into it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "applications/dashboard/zq_dashboard_app.h"
#include "applications/dashboard/zq_dashboard_app_payload.h"
#include "core/events/app_events.h"
#include "tests/ui/scaffold/desktop_test_support.h"
#include "ui/kit/common/default_locale.h"
#include "ui/kit/material/zq_locale_model.h"
#include "ui/scaffold/tabs/zq_tabbed_application_container.h"

namespace tavrix {
namespace {

using Strings = std::vector<std::string>;

// Mounts a tabbed container and drives dashboards in it through bus events, then checks what is
// shown and how many update requests come back. A test opens a dashboard with a payload, fires an
// activate or stop event, and calls settle() before it looks, so that the event has been worked
// through. The listener set up in the constructor counts the requests of all open dashboards
// together, so a test resets the counter before the step it measures.
class DashboardAppTest : public testing::DesktopTest {
 protected:
  DashboardAppTest() {
    // The registry and the listener are set up before mount(), so that they are in place when the
    // first widgets are built.
    registry = std::make_shared<testing::StandInWidgetFactory>();
    requests_ = bus->on<ZQDashboardUpdateRequestEvent>().listen(
        [this](const std::shared_ptr<const ZQDashboardUpdateRequestEvent>&) { ++updateRequests; });
    // The slide-out area is laid out within the window.
    backend.setLayoutSize({1600, 1000});
    mount(provide<material::ZQLocaleModel>(locale, ZQTabbedApplicationContainer::make({})));
  }
  ~DashboardAppTest() override {
    // The listener captures this, so it is cancelled before the members go. The default locale is
    // reset so that a language chosen in one test is not left for the next.
    requests_.cancel();
    DefaultLocale::resetDefaultLocale();
  }

  void openDashboard(const std::string& id, const std::string& payload) {
    start(id, tab(id, "zq-dashboard-app", payload, id));
  }
  // The captions of the counter cards shown, in order.
  Strings components() {
    // Keeps just these two captions, so a card with another caption would not show up here;
    // widgetCount() is what catches it.
    Strings out;
    for (const auto& text : texts()) {
      if (text == "Users" || text == "Disk storage used") out.push_back(text);
    }
    return out;
  }
  // Used by tests that have one dashboard open at a time.
  detail::ZQDashboardAppState& dashboard() { return stateOf<detail::ZQDashboardAppState>(); }

  std::shared_ptr<material::ZQLocaleModel> locale = std::make_shared<material::ZQLocaleModel>();
  int updateRequests = 0;

 private:
  engine::async::StreamSubscription requests_;
};

TEST(DashboardAppPayloadTest, ReadsAndWritesItsListOfTags) {
  ZQDashboardAppPayload payload;
  EXPECT_TRUE(payload.widgets().empty());
  payload.setWidgets({"zq-dashboard-campaign-header", "zq-dashboard-campaign-user-status"});
  EXPECT_EQ(payload.toString(), R"({"widgets":["zq-dashboard-campaign-header","zq-dashboard-campaign-user-status"]})");
  EXPECT_EQ(ZQDashboardAppPayload::fromJsonString(payload.toString()).widgets(), payload.widgets());
  // Empty text, broken JSON, an array and an object without the widgets key all read as an empty
  // list.
  for (const char* text : {"", "not json", "[1, 2]", R"({"other": 1})"}) {
    EXPECT_TRUE(ZQDashboardAppPayload::fromJsonString(text).widgets().empty()) << text;
  }
}

TEST_F(DashboardAppTest, ShowsTheKnownComponentsOfItsPayloadInOrder) {
  openDashboard("d1", R"({"widgets":["zq-dashboard-user-count","zq-nothing-of-the-kind","zq-dashboard-customer-storage"]})");
  // Three tags are named, but the unknown one in the middle is skipped, leaving 2.
  EXPECT_EQ(dashboard().widgetCount(), 2u);
  EXPECT_EQ(components(), (Strings{"Users", "Disk storage used"}));
}

TEST_F(DashboardAppTest, AnEmptyOrMissingPayloadShowsNoComponent) {
  for (const char* payload : {R"({"widgets":[]})", "", "not json"}) {
    openDashboard("d", payload);
    EXPECT_EQ(dashboard().widgetCount(), 0u) << payload;
    EXPECT_TRUE(components().empty()) << payload;
    // Each round reuses the id "d", so the dashboard is stopped before the next payload opens.
    bus->fire(ZQApplicationStopEvent("d"));
    settle();
  }
}

TEST_F(DashboardAppTest, EveryActivatedDashboardTabMakesEachDashboardAskOnce) {
  openDashboard("d1", R"({"widgets":[]})");
  openDashboard("d2", R"({"widgets":["zq-dashboard-user-count"]})");
  start("f", tab("f", "zq-file-system-app"));
  auto activate = [this](const std::string& tag, const std::string& unique) {
    // Drops the requests made by opening or by an earlier step, so the result counts this
    // activation alone.
    updateRequests = 0;
    bus->fire(ZQApplicationActivateEvent(tab("x", tag, "", unique)));
    settle();
    return updateRequests;
  };
  // Either dashboard's tab makes both ask; another application's makes none.
  EXPECT_EQ(activate("zq-dashboard-app", "d1"), 2);
  EXPECT_EQ(activate("zq-dashboard-app", "d2"), 2);
  EXPECT_EQ(activate("zq-file-system-app", ""), 0);

  // A new language: one request per dashboard.
  updateRequests = 0;
  // Changes the model that was provided at mount; d1 has no components and still sends its
  // request.
  locale->setLocale("nl_NL");
  settle();
  EXPECT_EQ(updateRequests, 2);

  // A closed dashboard asks no more.
  bus->fire(ZQApplicationStopEvent("d1"));
  settle();
  // With d1 stopped, the same activation that gave 2 gives 1.
  EXPECT_EQ(activate("zq-dashboard-app", "d2"), 1);
}

TEST_F(DashboardAppTest, AStoppedSlideOutClosesTheOpenArea) {
  openDashboard("d1", R"({"widgets":[]})");
  start("d1", slideout("s1", "d1"));
  EXPECT_TRUE(dashboard().slideoutOpen());
  EXPECT_TRUE(showsText("zq-user-connector-slideout is not built yet"));
  // The event carries the slide-out's id, not d1, so the dashboard stays and only its area closes.
  bus->fire(ZQApplicationStopEvent("s1"));
  settle();
  EXPECT_FALSE(dashboard().slideoutOpen());
}

}  // namespace
}  // namespace tavrix
