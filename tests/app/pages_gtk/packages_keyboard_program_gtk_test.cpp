// The campaigns' Packages by keyboard and on the screen, in the program
// signed in to the fake service with the development service's campaign
// weeks, driven through the display server: every stop of the keyboard's
// round over the Packages page shows that it has the focus (the ARCHIVED
// switch, the weeks' strip and the lists among them), a week is chosen with
// Tab and Enter, and each week's card reads on its ground; the shop user's
// Package page fits the window, its last controls (Approve, the search)
// inside it. In English and light, and in Dutch and dark.

#include <gtkmm.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/app/pages_gtk/program_gtk_host.h"
#include "tests/app/pages_gtk/tab_walk.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/engine/view_gtk/shown_contrast.h"
#include "tests/support/fake_service/fake_campaign_copy.h"
#include "tests/support/fake_service/fake_campaigns.h"
#include "tests/support/fake_store/fake_demo_content.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

constexpr const char* kShopPassword = "Shop!Pass12";

class PackagesKeyboardProgramGtkTest : public ProgramWalk {
 protected:
  static void SetUpTestSuite() { useFreshHome("tavrix-packages-keyboard-"); }

  PackagesKeyboardProgramGtkTest() : ProgramWalk("packages-keyboard") {
    seedMaker();
    for (const char* folder : {"Beeldbank", "Campagnes", "Shop"}) records.seedFolder(customer, folder);
    const auto content = fake::seedDemoContent(records, storage, customer);
    fake::seedFileSystemDemoTree(records, storage, customer, content);
    fake::seedDemoCampaigns(records, customer, 2026);
    fake::seedDemoCampaignFilters(records, customer);
    fake::seedDemoProductionType(records, customer);
    shopUser = fake::seedDemoShopCustomer(service, records, storage, "Bakkerij Noord", kShopPassword, 2026);
  }

  void openPackages(Gtk::Window& window, const std::string& entry) {
    ASSERT_NO_FATAL_FAILURE(openDrawerEntry(window, entry));
    ASSERT_TRUE(waitFor([&] { return shows(window, "Week 07") && shows(window, "Week 06"); })) << shownTexts(window);
    pause(1500);
  }

  // The label of the week's name on its card: the lowest of the labels of
  // that name (the bar above the page names the chosen week too).
  static Gtk::Label* weekName(Gtk::Window& window, const std::string& week) {
    Gtk::Label* lowest = nullptr;
    for (auto* shown : find<Gtk::Label>(window)) {
      if (shown->get_text() != week || !visible(*shown)) continue;
      if (lowest == nullptr || placeOf(window, *shown).y > placeOf(window, *lowest).y) lowest = shown;
    }
    return lowest;
  }
  // The card around a week's name: the widget that takes the focus.
  static Gtk::Widget* weekCard(Gtk::Window& window, const std::string& week) {
    Gtk::Label* name = weekName(window, week);
    for (Gtk::Widget* w = name; w != nullptr; w = w->get_parent()) {
      if (w->get_can_focus()) return w;
    }
    return nullptr;
  }

  fake::DemoShopUser shopUser;
  fake::FakeCampaigns campaigns{service, records};
};

TEST_P(PackagesKeyboardProgramGtkTest, EveryStopOfThePackagesPageShowsTheFocusAndAWeekIsChosenByKeyboard) {
  runProgram({"--customer", "qo"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    ASSERT_NO_FATAL_FAILURE(openPackages(window, t("Packages", "Pakketten")));
    clickText(window, "Week 08");
    pause(1500);
    shoot(window, "packages");
    // Each week's name reads on its card (the approved week's light grey
    // did not on white).
    for (const char* week : {"Week 08", "Week 07", "Week 06"}) {
      Gtk::Label* name = weekName(window, week);
      ASSERT_NE(name, nullptr) << week;
      EXPECT_GE(shownContrast(inkOf(*name), shownAt(*name, 0, 0)), 4.5) << week << "'s name on its card";
    }
    // The round: every stop shows the focus, the switch and the cards among
    // them.
    const tab_walk::Round round = tab_walk::walk(window, 120);
    const std::string stops = tab_walk::describe(window, round);
    bool switched = false, carded = false, buttoned = false;
    Gtk::Widget* open = weekCard(window, "Week 08");
    for (const auto& stop : round.stops) {
      if (stop.widget == nullptr) continue;
      EXPECT_TRUE(tab_walk::showsFocus(stop)) << "a stop that does not show the focus:\n" << stops;
      switched = switched || GTK_IS_SWITCH(stop.widget->gobj());
      carded = carded || stop.widget == weekCard(window, "Week 07");
      buttoned = buttoned || (open != nullptr && stop.widget != open && stop.widget->is_ancestor(*open));
    }
    EXPECT_TRUE(round.closed) << stops;
    EXPECT_TRUE(switched) << "the ARCHIVED switch is a stop:\n" << stops;
    EXPECT_TRUE(carded) << "a week's card is a stop:\n" << stops;
    EXPECT_TRUE(buttoned) << "the open week's buttons on its card are stops:\n" << stops;
    // Week 07 chosen with Tab and Enter: its card shows it chosen.
    Gtk::Widget* card = weekCard(window, "Week 07");
    ASSERT_NE(card, nullptr);
    const std::uint32_t before = inkOf(*weekName(window, "Week 07"));
    ASSERT_NE(tab_walk::tabTo(window, [&](Gtk::Widget& w) { return &w == card; }, 120), nullptr) << "Tab reaches Week 07";
    pressKey(window, GDK_KEY_Return);
    EXPECT_TRUE(waitFor([&] {
      Gtk::Label* name = weekName(window, "Week 07");
      return name != nullptr && inkOf(*name) != before;
    })) << "Enter chooses Week 07";
    pause(800);
    shoot(window, "week-chosen");
  });
}

// The shop user's Package page: nothing of it lies beyond the window's
// right edge; Approve and the search button show whole.
TEST_P(PackagesKeyboardProgramGtkTest, TheShopUsersPackagePageFitsTheWindow) {
  runProgram({"--customer", "qo"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window, shopUser.email.c_str(), kShopPassword));
    ASSERT_NO_FATAL_FAILURE(openPackages(window, t("Package", "Pakket")));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Approve", "Goedkeuren")); })) << shownTexts(window);
    pause(800);
    shoot(window, "shop-package");
    const int width = window.get_allocated_width();
    std::string beyond;
    for (auto* w : find<Gtk::Widget>(window)) {
      if (!visible(*w)) continue;
      // What shows of it: a row that scrolls sideways is cut off by its view.
      double right = placeOf(window, *w).x + placeOf(window, *w).width;
      for (Gtk::Widget* p = w->get_parent(); p != nullptr && p != &window; p = p->get_parent()) {
        right = std::min(right, placeOf(window, *p).x + placeOf(window, *p).width);
      }
      if (right > width + 1) {
        beyond += std::string(G_OBJECT_TYPE_NAME(w->gobj())) + " " + tab_walk::textsIn(*w) + " to " + std::to_string(right) + "\n";
      }
    }
    EXPECT_EQ(beyond, "") << "beyond the window's " << width << " pixels";
    Gtk::Label* approve = label(window, t("Approve", "Goedkeuren"));
    ASSERT_NE(approve, nullptr);
    EXPECT_LE(placeOf(window, *approve).x + placeOf(window, *approve).width, width) << "Approve shows whole";
  });
}

INSTANTIATE_TEST_SUITE_P(Looks, PackagesKeyboardProgramGtkTest, englishLightDutchDark(), lookName);

}  // namespace
}  // namespace tavrix
