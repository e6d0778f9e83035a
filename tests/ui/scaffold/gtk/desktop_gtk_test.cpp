// The desktop in a real GTK window: applications as tabs whose pages stay
// alive, a modal slide-out beside its parent, a modal dialog, and a form row
// that hides without losing what was typed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <algorithm>
#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/eventbox.h>
#include <gtkmm/label.h>

#include "engine/view/layout_views.h"
#include "engine/view/text_editing_controller.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/ui/scaffold/gtk/demo_desktop.h"
#include "ui/scaffold/form/zq_form_field.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;
namespace ev = engine::view;

class DesktopGtkTest : public GtkHost {
 protected:
  void SetUp() override {
    GtkHost::SetUp();
    window.set_default_size(1280, 800);
  }
  void TearDown() override {
    host.setView(ev::Empty());
    frame();
    GtkHost::TearDown();
  }
  // Opens the desktop with three tabs, the test application last (active).
  void openThreeTabs() {
    open(desktop.root("en_US", false));
    desktop.launchTab("zq-customers-app", "");
    desktop.launchTab("zq-metrics-machine-app", "");
    testApp = desktop.launchTab("zq-test-app", "", R"({"caption":"Orders"})");
    ASSERT_TRUE(pumpUntil([&] { return desktop.store->runningApplications().size() == 3 && label("ORDERS"); }));
    frame();
  }
  Gtk::Label* label(const std::string& text) {
    for (auto* l : find<Gtk::Label>(window)) {
      if (l->get_text() == text) return l;
    }
    return nullptr;
  }
  Gtk::Allocation inWindow(Gtk::Widget& widget) {
    int x = 0, y = 0;
    widget.translate_coordinates(host, 0, 0, x, y);
    auto a = widget.get_allocation();
    return Gtk::Allocation(x, y, a.get_width(), a.get_height());
  }

  demo::DemoDesktop desktop;
  std::string testApp;
};

TEST_F(DesktopGtkTest, ThreeApplicationsAsTabsKeepTheirPagesAlive) {
  openThreeTabs();
  EXPECT_TRUE(label("ZQ-CUSTOMERS-APP"));
  EXPECT_TRUE(label("ZQ-METRICS-MACHINE-APP"));
  auto entries = find<Gtk::Entry>(window);
  ASSERT_EQ(entries.size(), 1u);
  Gtk::Entry* notes = entries[0];
  clickAt(*notes);
  typeText(*notes, "Ada");
  frame();

  // A click on the first tab, as a user gives it.
  clickAt(window, *label("ZQ-CUSTOMERS-APP"));
  ASSERT_TRUE(pumpUntil([&] { return desktop.store->activeIndex() == 0; }));
  frame();
  EXPECT_FALSE(notes->get_is_drawable()) << "another page shows";
  EXPECT_TRUE(label("zq-customers-app is not built yet")->get_is_drawable());

  clickAt(window, *label("ORDERS"));
  ASSERT_TRUE(pumpUntil([&] { return desktop.store->activeIndex() == 2; }));
  frame();
  entries = find<Gtk::Entry>(window);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0], notes) << "the same widget";
  EXPECT_EQ(notes->get_text(), "Ada");
  EXPECT_TRUE(notes->get_is_drawable());
}

// The close button at the right below the strip is the kit's round icon
// button: a click on it closes the active application's tab, and the tab
// before it shows.
TEST_F(DesktopGtkTest, TheCloseButtonBelowTheStripClosesTheActiveTab) {
  openThreeTabs();
  const int strip = placeOf(window, *label("ORDERS")).y;
  Gtk::Widget* close = nullptr;
  for (Gtk::Widget* w : find<Gtk::Widget>(window)) {
    if (dynamic_cast<Gtk::Container*>(w) || !w->get_mapped() || w->get_allocated_width() != 24 ||
        w->get_allocated_height() != 24) {
      continue;
    }
    const ev::Rect at = placeOf(window, *w);
    if (at.y > strip && (!close || at.x > placeOf(window, *close).x)) close = w;
  }
  ASSERT_NE(close, nullptr) << "no close button below the strip";
  EXPECT_GE(placeOf(window, *close).x + 24, window.get_width() - 20 - 8 - 24) << "at the right";
  clickAt(*close);
  ASSERT_TRUE(pumpUntil([&] { return desktop.store->runningApplications().size() == 2; }));
  EXPECT_TRUE(pumpUntil([&] { return label("ORDERS") == nullptr; }));
  EXPECT_TRUE(label("ZQ-METRICS-MACHINE-APP"));
}

// The tabs' captions read on the strip in both modes (in the dark the
// theme's strip is a light cyan, on which the dark theme's light ink gave
// 1.6:1): a contrast of 4.5:1 at least.
class TabCaptionsGtkTest : public DesktopGtkTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TabCaptionsGtkTest, TheCaptionsReadOnTheStrip) {
  open(desktop.root("en_US", GetParam()));
  desktop.launchTab("zq-customers-app", "");
  desktop.launchTab("zq-metrics-machine-app", "");
  ASSERT_TRUE(pumpUntil([&] { return label("ZQ-METRICS-MACHINE-APP") && label("ZQ-METRICS-MACHINE-APP")->get_allocated_width() > 1; }));
  frame();
  auto luminance = [](std::uint32_t rgb) {
    auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear((rgb >> 16 & 0xff) / 255.0) + 0.7152 * linear((rgb >> 8 & 0xff) / 255.0) +
           0.0722 * linear((rgb & 0xff) / 255.0);
  };
  for (const char* caption : {"ZQ-CUSTOMERS-APP", "ZQ-METRICS-MACHINE-APP"}) {
    Gtk::Label* l = label(caption);
    const std::uint32_t ground = shownAt(*l, 0, 0), ink = inkOf(*l);
    const double a = luminance(ground), b = luminance(ink);
    EXPECT_GE((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05), 4.5) << caption << std::hex << " " << ink << " on " << ground;
  }
}

INSTANTIATE_TEST_SUITE_P(LightAndDark, TabCaptionsGtkTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Dark" : "Light"; });

// Tab reaches every tab's caption, and Enter on one shows its page.
TEST_F(DesktopGtkTest, TheKeyboardReachesTheTabStrip) {
  openThreeTabs();
  ASSERT_TRUE(pumpUntil([&] { return desktop.store->activeIndex() == 2; }));
  frame();
  std::vector<std::string> reached;
  Gtk::Widget* filesTab = nullptr;
  for (int i = 0; i < 20 && reached.size() < 3; ++i) {
    pressKey(window, GDK_KEY_Tab);
    Gtk::Widget* focused = window.get_focus();
    if (focused == nullptr) continue;
    for (auto* l : find<Gtk::Label>(*focused)) {
      const std::string text = l->get_text();
      if (text != "ZQ-CUSTOMERS-APP" && text != "ZQ-METRICS-MACHINE-APP" && text != "ORDERS") continue;
      if (std::find(reached.begin(), reached.end(), text) == reached.end()) reached.push_back(text);
      if (text == "ZQ-CUSTOMERS-APP") filesTab = focused;
    }
  }
  std::sort(reached.begin(), reached.end());
  EXPECT_EQ(reached, (std::vector<std::string>{"ORDERS", "ZQ-CUSTOMERS-APP", "ZQ-METRICS-MACHINE-APP"}));
  ASSERT_NE(filesTab, nullptr);
  for (int i = 0; i < 20 && window.get_focus() != filesTab; ++i) pressKey(window, GDK_KEY_Tab);
  pressKey(window, GDK_KEY_Return);
  EXPECT_TRUE(pumpUntil([&] { return desktop.store->activeIndex() == 0; }));
}

TEST_F(DesktopGtkTest, AModalSlideOutOpensBesideItsParentAndCoversTheRest) {
  openThreeTabs();
  Gtk::Entry* notes = find<Gtk::Entry>(window).at(0);
  desktop.launchSlideout(testApp);
  ASSERT_TRUE(pumpUntil([&] { return label("Edit file flyer.pdf") != nullptr; }));
  frame();
  const int width = host.get_allocated_width();
  // The panel: 660 wide at the right edge.
  Gtk::Widget* panel = nullptr;
  for (Gtk::Widget* w = label("Edit file flyer.pdf"); w && w != &host; w = w->get_parent()) {
    auto a = inWindow(*w);
    if (a.get_width() == 660) panel = w;
  }
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(inWindow(*panel).get_x() + 660, width);
  // The cover beside it takes the clicks to the rest of the application: a
  // user's click on the application's field reaches neither the field nor
  // the scrim below the cover, which would close the slide-out area.
  Gtk::EventBox* cover = nullptr;
  for (auto* box : find<Gtk::EventBox>(window)) {
    auto a = inWindow(*box);
    if (a.get_x() == 0 && a.get_width() == width - 660) cover = box;
  }
  ASSERT_NE(cover, nullptr);
  clickAt(window, *notes);
  frame();
  EXPECT_FALSE(notes->has_focus());
  EXPECT_TRUE(label("Edit file flyer.pdf")) << "a click beside a modal slide-out closes nothing";
  EXPECT_TRUE(desktop.scaffold->isSlideoutOpen());

  // Its own action closes it.
  Gtk::Button* cancel = withText<Gtk::Button>(window, "Cancel");
  ASSERT_NE(cancel, nullptr);
  clickAt(*cancel);
  ASSERT_TRUE(pumpUntil([&] { return label("Edit file flyer.pdf") == nullptr; }));
  EXPECT_FALSE(desktop.store->activeHasSlideout());
}

// A form as wide as the slide-out asks, with the panel's lines, for a little
// more than the panel: the panel grows by that much and stays at the right
// edge, where its buttons can be clicked, instead of the slide-out area
// growing with every layout pass and pushing the panel out of the window.
TEST_F(DesktopGtkTest, AModalSlideOutWhoseFormIsAsWideAsThePanelStaysInTheWindow) {
  openThreeTabs();
  desktop.launchSlideout(testApp, "wide");
  ASSERT_TRUE(pumpUntil([&] { return label("Edit file flyer.pdf") != nullptr; }));
  for (int i = 0; i < 20; ++i) frame();
  const int width = host.get_allocated_width();
  Gtk::Button* cancel = withText<Gtk::Button>(window, "Cancel");
  ASSERT_NE(cancel, nullptr);
  const auto caption = inWindow(*label("Edit file flyer.pdf"));
  const auto button = inWindow(*cancel);
  EXPECT_GT(caption.get_x(), width - 700) << "the panel begins where a panel of about 660 begins";
  EXPECT_LE(button.get_x() + button.get_width(), width) << "the footer's buttons are in the window";
  clickAt(*cancel);
  ASSERT_TRUE(pumpUntil([&] { return label("Edit file flyer.pdf") == nullptr; }));
  EXPECT_FALSE(desktop.store->activeHasSlideout());
}

TEST_F(DesktopGtkTest, AModalDialogOpensOverTheDesktop) {
  openThreeTabs();
  desktop.launchDialog(testApp);
  ASSERT_TRUE(pumpUntil([&] { return label("PDF Formatter") != nullptr; }));
  EXPECT_EQ(desktop.store->runningApplications().size(), 3u) << "no tab for a dialog";
  // A click beside it, on the barrier, does not close it.
  clickAt(window, *find<Gtk::Entry>(window).at(0));
  frame();
  EXPECT_TRUE(label("PDF Formatter"));
  // With nothing to format it offers Close at once.
  ASSERT_TRUE(pumpUntil([&] { return label("CLOSE") != nullptr; }));
  clickAt(*label("CLOSE"));
  ASSERT_TRUE(pumpUntil([&] { return label("PDF Formatter") == nullptr; }));
}

TEST_F(DesktopGtkTest, AHiddenFormRowTakesNoSpaceAndKeepsWhatWasTyped) {
  auto name = std::make_shared<ev::TextEditingController>();
  auto other = std::make_shared<ev::TextEditingController>("other");
  auto form = [&](bool hidden) {
    return ev::Column({.children = {ZQFormField::make({.label = [] { return std::string("Name"); },
                                                       .control = ev::TextInput({.controller = name}),
                                                       .hidden = hidden}),
                                    ev::Text("Below"), ev::TextInput({.controller = other})}});
  };
  open(form(false));
  auto entries = find<Gtk::Entry>(window);
  ASSERT_EQ(entries.size(), 2u);
  Gtk::Entry* entry = entries[0];
  clickAt(*entry);
  typeText(*entry, "Grace");
  const int shownAt = inWindow(*label("Below")).get_y();
  EXPECT_GE(shownAt, 42);

  host.setView(form(true));
  ASSERT_TRUE(pumpUntil([&] { return inWindow(*label("Below")).get_y() == 0; })) << "no space";
  EXPECT_FALSE(entry->get_is_drawable());
  // The keyboard passes it by.
  clickAt(*entries[1]);
  for (int i = 0; i < 4; ++i) {
    pressKey(window, GDK_KEY_Tab);
    pumpPending();
    EXPECT_FALSE(entry->has_focus()) << "nothing hidden takes the focus";
  }

  host.setView(form(false));
  ASSERT_TRUE(pumpUntil([&] { return inWindow(*label("Below")).get_y() == shownAt; }));
  entries = find<Gtk::Entry>(window);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0], entry);
  EXPECT_EQ(entry->get_text(), "Grace");
}

TEST_F(DesktopGtkTest, AFormulaTargetShowsItsPlusSignBesideTheRow) {
  const ZQFormFieldDecoration markers{.dividerLines = ZQFormFieldDividerLines::none,
                                      .formulaColor = colorFromArgb32(0xFF1565C0),
                                      .formulaTarget = true};
  auto row = std::make_shared<ev::GlobalKey>();
  open(ev::Align({.x = 0,
                  .y = 0,
                  .child = ev::Padding({.padding = ev::EdgeInsets::all(20),
                                        .child = ev::Column({.children = {ZQFormField::make(
                                                                 {.key = row,
                                                                  .decoration = markers,
                                                                  .label = [] { return std::string("Total"); },
                                                                  .control = ev::Text("250")})}})})}));
  ASSERT_TRUE(pumpUntil([&] { return row->currentContext() && row->currentContext()->bounds(); }));
  const auto bounds = *row->currentContext()->bounds();
  const int right = static_cast<int>(bounds.x + bounds.width), middle = static_cast<int>(bounds.y + bounds.height / 2);
  const std::uint32_t background = shownAt(host, right + 30, middle);
  EXPECT_TRUE(pumpUntil([&] { return shownAt(host, right - 1, middle) != background; })) << "the line at the edge";
  EXPECT_NE(shownAt(host, right + 10, middle), background) << "the plus sign beside the row";
  EXPECT_EQ(shownAt(host, right + 3, middle), background) << "5 pixels away from the row";
}

}  // namespace
}  // namespace tavrix
