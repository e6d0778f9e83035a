// The desktop frame without a screen: the rows it makes from a
// configuration document, and when it makes them again.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "core/models/config/asset_bundle.h"
#include "core/models/config/zq_desktop_configuration_model.h"
#include "core/reactive/i_widget_factory.h"
#include "engine/view/basic_views.h"
#include "tests/support/memory_assets.h"
#include "tests/ui/scaffold/desktop_test_support.h"
#include "ui/scaffold/desktop/zq_desktop.h"
#include "ui/scaffold/desktop/zq_notifications.h"
#include "ui/scaffold/drawer/zq_drawer_menu.h"
#include "ui/scaffold/desktop/zq_status_panel.h"
#include "core/events/app_events.h"
#include "core/types/alert_event.h"
#include "core/services/file_io.h"
#include "engine/view/overlay_views.h"

namespace tavrix {
namespace {

namespace ev = engine::view;

using tavrix::testing::MemoryAssets;

// Makes a text of each tag but "zq-unknown", and counts what it made.
class CountingFactory final : public IWidgetFactory {
 public:
  // Goes through factory(), so both ways of making a component know the same tags and share one
  // count. An unknown tag gives null.
  ev::ViewPtr create(const std::string& tag, const ev::KeyPtr& key, const ValueMapPtr& parameters) const override {
    auto builder = factory(tag);
    return builder ? (*builder)(key, parameters) : nullptr;
  }
  std::optional<Builder> factory(const std::string& tag) const override {
    if (tag == "zq-unknown") return std::nullopt;
    // The count grows when the builder runs, not when it is asked for. The builder keeps a pointer
    // to this factory, which must therefore outlive it.
    return [this, tag](const ev::KeyPtr&, const ValueMapPtr&) -> ev::ViewPtr {
      ++made[tag];
      return ev::Text(tag);
    };
  }
  // Mutable because the interface's methods are const and counting happens inside them.
  mutable std::map<std::string, int> made;
};

class DesktopFrameTest : public testing::DesktopTest {
 protected:
  DesktopFrameTest() {
    // The desktop row mixes in a number and a tag the factory does not know, to show that they are
    // skipped without upsetting their neighbours. The private section differs from the public one,
    // so a wrong choice of section would be seen.
    assets->documents["assets/configuration/desktop/default_config.json"] = R"({
      "public": {"header": ["zq-logo"], "desktop": ["zq-background", 12, "zq-unknown", "zq-container"],
                 "footer": ["zq-a", "zq-b", "zq-c"], "offstage": ["zq-handler"]},
      "private": {"footer": ["zq-d"]}})";
    assets->documents["assets/configuration/desktop/acme.json"] = R"({"public": {"desktop": ["zq-acme"]}})";
  }
  // The desktop takes its factory and its configuration from the providers around it; without them
  // the rows would not come from this fixture's documents.
  void open() {
    mount(provide<IWidgetFactory>(factory, provide<ZQDesktopConfigurationModel>(configuration, ZQDesktop::make({}))));
    settle();
  }
  // Keeps the texts that begin with "zq-", which the counting factory makes from the tags, in the
  // order in which they are shown. Other texts on the screen do not disturb the comparison.
  std::vector<std::string> shownTags() {
    std::vector<std::string> out;
    for (const auto& t : texts()) {
      if (t.rfind("zq-", 0) == 0) out.push_back(t);
    }
    return out;
  }

  std::shared_ptr<MemoryAssets> assets = std::make_shared<MemoryAssets>();
  // Built from assets, so it has to be declared after it: members are initialised in the order of
  // their declaration.
  std::shared_ptr<ZQDesktopConfigurationModel> configuration = std::make_shared<ZQDesktopConfigurationModel>(assets);
  std::shared_ptr<CountingFactory> factory = std::make_shared<CountingFactory>();
};

TEST_F(DesktopFrameTest, NobodySignedInShowsThePublicRowsInOrder) {
  open();
  EXPECT_EQ(stateOf<detail::ZQDesktopState>().section(), "public");
  // Non-texts and tags the registry lacks are left out; the rest keep their order.
  EXPECT_EQ(shownTags(), (std::vector<std::string>{"zq-logo", "zq-background", "zq-container", "zq-a", "zq-b", "zq-c",
                                                   "zq-handler"}));
}

TEST_F(DesktopFrameTest, AnOrdinaryRebuildKeepsTheComponents) {
  open();
  EXPECT_EQ(factory->made["zq-a"], 1);
  // An empty change still asks for a rebuild, but the count must stay at 1: the rows are kept and
  // not made by the factory again.
  stateOf<detail::ZQDesktopState>().setState([] {});
  settle();
  EXPECT_EQ(factory->made["zq-a"], 1);
  // A document loaded anew under the same name (an impersonation) makes them again.
  configuration->loadConfiguration({.force = true});
  settle();
  EXPECT_EQ(factory->made["zq-a"], 2);
}

TEST_F(DesktopFrameTest, AnotherCustomersDocumentReplacesTheRows) {
  open();
  // "Acme" leads to acme.json. That document has a desktop row and nothing else, and no header or
  // footer of the default document remains: it replaces the rows and is not merged with them.
  configuration->loadConfiguration({.customerName = "Acme"});
  settle();
  EXPECT_EQ(shownTags(), (std::vector<std::string>{"zq-acme"}));
}


// Where the footer's components put their toasts.
class DesktopToastsTest : public tavrix::testing::DesktopTest {
 protected:
  void open() {
    mount(ev::Column({.children = {std::make_shared<const ZQNotifications>(), std::make_shared<const ZQStatusPanel>()}}));
  }
  // One place for each overlay entry, in the order shown. The progress test relies on that order
  // when it takes entry 1 for the pop-up, fired after the notification.
  std::vector<ev::ToastPlace> places() {
    std::vector<ev::ToastPlace> out;
    for (auto* e : shown<ev::OverlayEntryView>()) out.push_back(e->params.toastPlace);
    return out;
  }
};

TEST_F(DesktopToastsTest, NotificationsStandAtTheTopOrInTheMiddleAndEachTakesThePlaceOfTheOthers) {
  open();
  // Both places are compared whole, so a change of offset or margin fails as much as a change of
  // position.
  const ev::ToastPlace top{.position = ev::ToastPosition::topCenter, .offset = 75, .margin = ev::EdgeInsets::symmetric(50, 0)};
  const ev::ToastPlace middle{.position = ev::ToastPosition::center, .margin = ev::EdgeInsets::all(50)};
  bus->fire(AlertEvent("Saved", "", ErrorSeverity::ok));
  advance(std::chrono::milliseconds(300));
  EXPECT_EQ(places(), std::vector<ev::ToastPlace>{top});
  EXPECT_TRUE(showsText("Saved"));
  // A file toast in the middle, alone at once.
  const std::string saved = FileIo::instance().downloadsDirectory() + "/My File.json";
  bus->fire(PopupNotificationEvent("File saved", "file:/" + saved, ErrorSeverity::info, true));
  settle();
  EXPECT_EQ(places(), std::vector<ev::ToastPlace>{middle});
  EXPECT_FALSE(showsText("Saved"));
  // An alert with a detail at the top again.
  bus->fire(AlertEvent("Failed", "trace", ErrorSeverity::error));
  settle();
  EXPECT_EQ(places(), std::vector<ev::ToastPlace>{top});
  // Long enough for the last toast to go by itself; nothing closes it here.
  advance(std::chrono::milliseconds(6300));
  EXPECT_TRUE(places().empty());
}

TEST_F(DesktopToastsTest, ProgressPopUpsStandAboveTheBottomBesideAFixedDrawerAndFollowIt) {
  open();
  bus->fire(AlertEvent("Saved", "", ErrorSeverity::ok));
  bus->fire(PopupProgressEvent("a", std::string("Exporting"), 10));
  settle();
  // The last margin, 250, keeps the pop-up off the bottom; the first one is the left side, which
  // follows the drawer.
  const ev::ToastPlace open{.position = ev::ToastPosition::center, .margin = {0, 0, 0, 250}};
  // Shown at once, beside the notification, which it does not close.
  ASSERT_EQ(places().size(), 2u);
  EXPECT_EQ(places()[1], open);
  // Fully opaque without any time having passed, so there is no fading in, and the pointer passes
  // through to what lies below.
  EXPECT_EQ(shown<ev::OverlayEntryView>()[1]->params.opacity, 1);
  EXPECT_TRUE(shown<ev::OverlayEntryView>()[1]->params.passPointer);
  // The open pop-up moves without a new progress event: the drawer's change alone must reach it.
  scaffold->setFixedDrawer(true);
  settle();
  EXPECT_EQ(places()[1], (ev::ToastPlace{.position = ev::ToastPosition::center, .margin = {250, 0, 0, 250}}));
  scaffold->setFixedDrawerOnlyIcons(true);
  settle();
  // A drawer of icons takes a quarter of the width: 250 / 4 = 62.5.
  EXPECT_EQ(places()[1], (ev::ToastPlace{.position = ev::ToastPosition::center, .margin = {62.5, 0, 0, 250}}));
  // A notification takes the place of the other toasts, not of the pop-up.
  bus->fire(AlertEvent("Sent", "", ErrorSeverity::ok));
  advance(std::chrono::milliseconds(300));
  // Still two, but not the same two: "Sent" has replaced "Saved", while the pop-up stayed.
  ASSERT_EQ(places().size(), 2u);
  EXPECT_TRUE(showsText("Exporting"));
  EXPECT_FALSE(showsText("Saved"));
  // Neither a text nor a percentage: this ends the pop-up "a" and leaves the notification alone on
  // the screen.
  bus->fire(PopupProgressEvent("a"));
  advance(std::chrono::milliseconds(300));
  EXPECT_EQ(places().size(), 1u);
  EXPECT_FALSE(showsText("Exporting"));
}


// The drawer menu's sub-menu panel: it opens at its entry at once, slides
// over 200 ms to another entry whose panel opens, and closes.
class DrawerMenuSlideTest : public tavrix::testing::DesktopTest {};

TEST_F(DrawerMenuSlideTest, APanelOpensAtItsEntryAndSlidesToAnotherIn200Milliseconds) {
  auto info = [](const std::string& tag) { return ZQApplicationInfo::make({.componentId = tag, .componentTag = tag}); };
  // The label is captured by value, since the menu asks for the text after this call has returned.
  auto sub = [&](const std::string& label) {
    return ZQDrawerSubMenuItem::render(material::ZQIcons::info, info(label), [label] { return label; }, {}, true);
  };
  // The middle entry has no sub-menu, so the panels belong to entries 0 and 2 and the slide covers
  // the height of two entries.
  mount(ZQDrawerMenu::make({.items = compact<ZQDrawerMenuItem>({
                                ZQDrawerMenuItem::render(material::ZQIcons::info, info("a"), [] { return std::string("A"); }, {}, true,
                                                         {sub("A1")}),
                                ZQDrawerMenuItem::render(material::ZQIcons::info, info("b"), [] { return std::string("B"); }, {}, true),
                                ZQDrawerMenuItem::render(material::ZQIcons::info, info("c"), [] { return std::string("C"); }, {}, true,
                                                         {sub("C1")}),
                            }),
                            .width = 500,
                            .height = 600}));
  auto& menu = stateOf<detail::ZQDrawerMenuState>();
  // The panel is the positioned child of the menu's stack that holds a sub-entry.
  auto panelTop = [&](const std::string& label) -> std::optional<double> {
    std::optional<double> top;
    // Searches depth first for the label and, on the way back up, looks at how each ancestor is
    // placed in its parent. The result stays empty both when the label is not shown and when no
    // ancestor is placed at the panel's left edge.
    std::function<bool(const ev::RecordingNode&)> walk = [&](const ev::RecordingNode& node) -> bool {
      auto* t = node.viewAs<ev::TextView>();
      if (t && t->params.text == label) return true;
      for (std::size_t i = 0; i < node.children().size(); ++i) {
        if (!walk(*node.children()[i])) continue;
        // Children and placements run in parallel by index. A left of 250, half the menu's width
        // of 500, tells the panel from other positioned children.
        if (auto* p = std::get_if<ev::StackPlacement>(&node.placements()[i]); p && p->left == 250) top = p->top;
        return true;
      }
      return false;
    };
    walk(backend.host());
    return top;
  };
  menu.openSubDrawer(0);
  settle();
  ASSERT_TRUE(panelTop("A1"));
  EXPECT_EQ(*panelTop("A1"), 0) << "opened: at its entry at once";
  menu.openSubDrawer(2);
  // About halfway through the 200 ms. The bounds are loose, so the test holds the panel to being
  // under way and not to an exact curve.
  advance(std::chrono::milliseconds(96));
  ASSERT_TRUE(panelTop("C1"));
  EXPECT_GT(*panelTop("C1"), 20);
  EXPECT_LT(*panelTop("C1"), 92);
  // 96 + 150 = 246 ms, past the end of the slide. The panel rests at entry 2: 2 x 56 = 112.
  advance(std::chrono::milliseconds(150));
  EXPECT_EQ(*panelTop("C1"), 112);
  menu.openSubDrawer(2);
  settle();
  EXPECT_FALSE(panelTop("C1")) << "the same entry again closes it";
}

}  // namespace
}  // namespace tavrix
