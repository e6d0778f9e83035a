// Tab views and the container of the running applications, headless.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/view/indexed_stack.h"
#include "engine/view/pointer_views.h"
#include "tests/ui/scaffold/desktop_test_support.h"
#include "ui/scaffold/frame/scaffold_look.h"
#include "ui/scaffold/tabs/zq_tab_label_color.h"
#include "ui/scaffold/tabs/zq_tabbed_application_container.h"
#include "ui/scaffold/tabs/zq_tabbed_pages.h"

namespace tavrix::testing {
namespace {

using Strings = std::vector<std::string>;
using nlohmann::ordered_json;

// Each row gives a field key, an optional report and a diff in the form of a JSON Patch, and
// expects one colour. The order of precedence is the report, then an addition, a removal, a
// replacement and any other operation on the field; without a match the plain ink for light or
// dark remains.
TEST(ZQTabLabelColorTest, TheFieldsStateColoursItsTab) {
  const auto report = ordered_json::parse(R"({"name": "required"})");
  // The replacement stands before the addition, so green in the second row shows that the kind of
  // operation decides and not its place in the list. Paths below the field, such as /name/0, count
  // as the field's own.
  const auto mixed = ordered_json::parse(R"([{"op": "replace", "path": "/name/0"}, {"op": "add", "path": "/name/1"}])");
  // The replacement is of another field, so it must not turn the tab amber; only the removal
  // concerns "name".
  const auto removed = ordered_json::parse(R"([{"op": "replace", "path": "/other"}, {"op": "remove", "path": "/name"}])");
  const auto replaced = ordered_json::parse(R"([{"op": "replace", "path": "/name"}])");
  const auto tested = ordered_json::parse(R"([{"op": "test", "path": "/name"}])");
  const auto elsewhere = ordered_json::parse(R"([{"op": "add", "path": "/other"}])");
  const std::optional<std::string> name = "name";
  struct Case {
    const char* what;
    std::optional<std::string> key;
    // A null report means there is none. The first row passes both a report and the mixed diff,
    // which alone would give green, and so proves that the report goes first.
    const ordered_json* report;
    const ordered_json* diff;
    bool dark;
    Color expected;
  } cases[] = {
      {"named by the report", name, &report, &mixed, false, scaffold_look::kRed},
      {"an addition wins", name, nullptr, &mixed, false, scaffold_look::kGreen},
      {"a removal", name, nullptr, &removed, false, scaffold_look::kRed},
      {"a replacement", name, nullptr, &replaced, false, scaffold_look::kAmber},
      {"any other change", name, nullptr, &tested, false, scaffold_look::kBlue},
      {"changes of other fields", name, nullptr, &elsewhere, false, scaffold_look::kInkOnLight},
      {"no field key", std::nullopt, &report, &mixed, false, scaffold_look::kInkOnLight},
      {"no field key, dark", std::nullopt, &report, &mixed, true, scaffold_look::kInkOnDark},
  };
  for (const auto& c : cases) EXPECT_EQ(zqTabLabelColor(c.key, c.report, c.diff, c.dark), c.expected) << c.what;
}

// Mounts the tabbed pages alone and collects the indexes they pass to onChanged. The list is not
// cleared between calls of showPages, so an expectation covers everything reported since the test
// began.
class TabbedPagesTest : public DesktopTest {
 protected:
  static ZQTabPagePtr page(const std::string& id) {
    return std::make_shared<ZQTabPage>(ZQTabPage::Params{.tabId = id,
                                                         .caption = [id] { return "Tab " + id; },
                                                         .content = engine::view::Text("Page " + id)});
  }
  void showPages(std::vector<ZQTabPagePtr> pages, int selected) {
    mount(ZQTabbedPages::make({.pages = std::move(pages), .selectedIndex = selected,
                               .onChanged = [this](int index) { reported.push_back(index); }}));
  }
  std::vector<int> reported;
};

TEST_F(TabbedPagesTest, EveryPageStaysBuiltAndOnlyTheSelectedOneShows) {
  showPages({page("a"), page("b"), page("c")}, 1);
  // The texts of all three pages are in the tree whichever is selected, so they cannot tell what
  // is visible; the index of the stack does. The initial selection, 1, is not reported: after
  // navigateTo(2) the list holds 2 alone.
  EXPECT_EQ(texts(), (Strings{"Tab a", "Tab b", "Tab c", "Page a", "Page b", "Page c"}));
  EXPECT_EQ(only<engine::view::IndexedStackView>().params.index, 1u);
  stateOf<ZQTabbedPagesState>().navigateTo(2);
  settle();
  EXPECT_EQ(only<engine::view::IndexedStackView>().params.index, 2u);
  EXPECT_EQ(reported, std::vector<int>{2});
}

TEST_F(TabbedPagesTest, ANewSelectionIsReportedUnlessThePagesChangedInNumber) {
  showPages({page("a"), page("b")}, 0);
  showPages({page("a"), page("b")}, 1);
  EXPECT_EQ(reported, std::vector<int>{1}) << "the same number of pages: moved and reported";
  // The list still holds the 1 from the step before. A report of this selection would have made it
  // 1, 2.
  showPages({page("a"), page("b"), page("c")}, 2);
  EXPECT_EQ(reported, std::vector<int>{1}) << "another number: a new selection, not reported";
  EXPECT_EQ(only<engine::view::IndexedStackView>().params.index, 2u);
}

TEST_F(TabbedPagesTest, OnePageHasNoStrip) {
  showPages({page("a")}, 0);
  // The caption "Tab a" is missing too: with a single page only its content is drawn.
  EXPECT_EQ(texts(), Strings{"Page a"});
}

class ContainerTest : public DesktopTest {
 protected:
  ContainerTest() {
    registry = std::make_shared<StandInWidgetFactory>();
    mount(ZQTabbedApplicationContainer::make({.tooltip = [] { return std::string("Close active application"); }}));
  }
  // Finds the button by its tooltip, so the text must equal the one given to the container above.
  // The result is empty when there is no such button, which the tests use to check its absence.
  std::optional<engine::view::StackPlacement> closeButton() {
    return stackPlacementAround([](const engine::view::RecordingNode& node) {
      auto* tooltip = node.viewAs<engine::view::TooltipView>();
      return tooltip && tooltip->params.message == "Close active application";
    });
  }
  // The events of one kind or more, in order.
  Strings eventsLike(std::initializer_list<const char*> prefixes) {
    // Taking the events also empties the record, including those that match no prefix, so a second
    // call sees only what came after the first.
    Strings out;
    for (const auto& e : takeEvents()) {
      for (const char* prefix : prefixes) {
        // The match is anchored at the start: "activate" does not pick up "deactivate ...", while
        // "stop" takes both "stop b" and "stopped b".
        if (e.rfind(prefix, 0) == 0) out.push_back(e);
      }
    }
    return out;
  }
};

TEST_F(ContainerTest, OneApplicationHasNoStripAndItsCloseButtonAtTheTop) {
  EXPECT_FALSE(closeButton()) << "nothing runs";
  start("a", tab("a", "zq-customers-app"));
  // The strip writes the tag in capitals and the page writes it as it is, so the two checks tell a
  // missing strip from a missing page.
  EXPECT_FALSE(showsText("ZQ-CUSTOMERS-APP"));
  EXPECT_TRUE(showsText("zq-customers-app is not built yet"));
  ASSERT_TRUE(closeButton());
  EXPECT_EQ(closeButton()->top, 0);
  EXPECT_EQ(closeButton()->right, 20);

  start("b", tab("b", "zq-metrics-machine-app"));
  EXPECT_TRUE(showsText("ZQ-CUSTOMERS-APP"));
  EXPECT_TRUE(showsText("ZQ-METRICS-MACHINE-APP"));
  ASSERT_TRUE(closeButton());
  // With two applications the strip appears and the button moves down from 0 to 56. The
  // application started last is the selected one, hence index 1 below.
  EXPECT_EQ(closeButton()->top, 56);
  // Both pages stay built.
  EXPECT_TRUE(showsText("zq-customers-app is not built yet"));
  EXPECT_TRUE(showsText("zq-metrics-machine-app is not built yet"));
  EXPECT_EQ(only<engine::view::IndexedStackView>().params.index, 1u);
}

TEST_F(ContainerTest, NoCloseButtonBesideASlideOutAFixedDrawerOrWithoutTabs) {
  start("a", tab("a", "zq-customers-app"));
  start("a", slideout("s1", "a"));
  EXPECT_FALSE(closeButton()) << "a slide-out is open";
  bus->fire(ZQApplicationStopEvent("s1"));
  settle();
  // The button must be back before the next condition is tried, or its absence there would prove
  // nothing. For the same reason the drawer is released before the tabs are turned off.
  ASSERT_TRUE(closeButton());
  scaffold->setFixedDrawer(true);
  settle();
  EXPECT_FALSE(closeButton()) << "a fixed drawer";
  scaffold->setFixedDrawer(false);
  scaffold->setShowTabs(false);
  settle();
  EXPECT_FALSE(closeButton()) << "no tabs";
}

TEST_F(ContainerTest, TheCloseButtonStopsTheActiveApplication) {
  auto& container = stateOf<ZQTabbedApplicationContainerState>();
  container.ON_Close();
  settle();
  EXPECT_TRUE(takeEvents().empty()) << "nothing active, nothing happens";
  start("a", tab("a", "zq-customers-app"));
  start("b", tab("b", "zq-metrics-machine-app"));
  // Discards the events of the two starts, so that only those of the closing are compared.
  takeEvents();
  container.ON_Close();
  settle();
  EXPECT_EQ(eventsLike({"stop"}), (Strings{"stop b", "stopped b"}));
  EXPECT_EQ(tabIds(), Strings{"a"});
}

TEST_F(ContainerTest, ATabChangeAnnouncesTheChangeThenDeactivationThenActivation) {
  start("a", tab("a", "zq-customers-app"));
  start("b", tab("b", "zq-metrics-machine-app"));
  takeEvents();
  // The application "b" was started last and is active, so moving to index 0 deactivates it and
  // activates "a". The store must follow the tabs.
  stateOf<ZQTabbedPagesState>().navigateTo(0);
  settle();
  EXPECT_EQ(store->activeId(), std::optional<std::string>("a"));
  EXPECT_EQ(eventsLike({"tab", "deactivate", "activate"}),
            (Strings{"tab changed", "deactivate zq-metrics-machine-app", "activate zq-customers-app"}));

  // The store moves to another application (a push): the tabs follow and
  // announce it as a change to the application already active.
  bus->fire(ZQApplicationPushEvent("b", "x"));
  settle();
  // The store already names "b" when the tabs catch up, so both events carry the tag of "b", and
  // "a" gets no deactivation.
  EXPECT_EQ(only<engine::view::IndexedStackView>().params.index, 1u);
  EXPECT_EQ(eventsLike({"tab", "deactivate", "activate"}),
            (Strings{"tab changed", "deactivate zq-metrics-machine-app", "activate zq-metrics-machine-app"}));
}

TEST_F(ContainerTest, CaptionRequestsAreAnsweredByTheApplicationOrItsSlideOut) {
  start("a", tab("a", "zq-customers-app"));
  start("a", slideout("s1", "a"));
  takeEvents();
  bus->fire(ZQApplicationCaptionRequestEvent("s1"));
  bus->fire(ZQApplicationCaptionRequestEvent("a"));
  bus->fire(ZQApplicationCaptionRequestEvent("nothing"));
  settle();
  // The slide-out answers for its own id with its own tag. An id that nobody has, "nothing", is
  // answered with the tag of the running application.
  EXPECT_EQ(eventsLike({"caption "}), (Strings{"caption s1 zq-user-connector-slideout", "caption a zq-customers-app",
                                             "caption nothing zq-customers-app"}));
}

}  // namespace
}  // namespace tavrix::testing
