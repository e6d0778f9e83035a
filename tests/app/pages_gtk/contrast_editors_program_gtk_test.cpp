// The editors, the report and the dialog that open from the maker's
// desktop, against the development service's data, signed in with the demo
// account, in English and light and in Dutch and dark: the template editor
// and the imposition editor from "Files and folders", the shop's duplicates
// report, the campaigns' list and the amount dialog of a week's item, the
// pop-up of the bar's cart button (of the demo user under another edition
// and on its own customer), the order processor, the dashboard
// with a week and its mailing, and the shop user's dashboard. Every text and
// icon each shows reads on what the screen shows under it
// (shown_readings.h: 4.5:1, large texts and icons 3:1); the table's line of
// each, with the pair that reads worst, goes to the output.

#include <gtkmm.h>
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "tests/app/pages_gtk/program_gtk_host.h"
#include "tests/app/pages_gtk/readme_walks.h"
#include "tests/app/pages_gtk/shown_readings.h"
#include "tests/app/pages_gtk/tab_walk.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/support/fake_service/fake_campaigns.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

class ContrastEditorsWalk : public ReadmeWalk {
 protected:
  static void SetUpTestSuite() { useFreshHome("tavrix-contrast-editors-"); }
  ContrastEditorsWalk() : ReadmeWalk("contrast-editors") {}

  bool dark() const { return std::string(GetParam().mode) == "dark"; }

  // The view's line of the table; each text of it that does not read fails
  // the walk.
  void measure(Gtk::Window& window, const std::string& name) {
    tab_walk::settle(window);
    shoot(window, name);
    const auto shown = shown_readings::of(window, dark());
    std::cout << shown_readings::tableLine(name, GetParam().mode, shown) << std::endl;
    EXPECT_EQ(shown_readings::faults(shown), "") << name << " (" << GetParam().mode << "): texts and icons that do not read";
  }

  // The campaigns, signed in with the demo account, with the open week 08
  // and its items.
  void openOpenWeek(Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(window));
    const std::string entry = t("Packages", "Pakketten");
    ASSERT_NO_FATAL_FAILURE(openDrawerEntry(window, entry));
    ASSERT_TRUE(waitFor([&] { return shows(window, "Week 08"); })) << shownTexts(window);
    pause(800);
    clickText(window, "Week 08");
    ASSERT_TRUE(waitFor([&] { return shows(window, t("4 Files", "4 Bestanden")) && shows(window, "25"); }))
        << shownTexts(window);
    pause(1500);
  }

  // Opens the pop-up of the bar's cart button.
  void openCartPopUp(Gtk::Window& window) {
    const std::string cart = t("Shop cart", "Winkelwagen");
    ASSERT_TRUE(waitFor([&] { return withTooltip(window, cart) != nullptr; })) << "no cart button";
    pause(1500);
    clickAt(*withTooltip(window, cart));
  }
  // The file of the shop folder opened in its editor, which shows its SAVE.
  void edit(Gtk::Window& window, const std::string& file) {
    ASSERT_NO_FATAL_FAILURE(openFolder(window, "Shop"));
    ASSERT_NO_FATAL_FAILURE(tickFile(window, "Shop", file));
    ASSERT_NO_FATAL_FAILURE(chooseInMenu(window, {t("Edit", "Bewerken")}));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("SAVE", "OPSLAAN")); })) << shownTexts(window);
    pause(2000);
  }
};

TEST_P(ContrastEditorsWalk, TheTemplateEditorReads) {
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(edit(window, "Poster weekaanbieding.ltx"));
    measure(window, "template-editor");
  });
}

TEST_P(ContrastEditorsWalk, TheImpositionEditorReads) {
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(edit(window, "Imposition 4-up.json"));
    measure(window, "imposition-editor");
  });
}

TEST_P(ContrastEditorsWalk, TheDuplicatesReportReads) {
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(runDuplicatesReport(window));
    pause(1000);
    measure(window, "duplicates-report");
  });
}

// The campaigns' list, with the year, the weeks' tiles, the upload buttons
// and the open week's items.
TEST_P(ContrastEditorsWalk, TheCampaignListReads) {
  runProgram({"--customer", "qo"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(openOpenWeek(window));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Upload production list", "Upload productie lijst")); }))
        << shownTexts(window);
    measure(window, "campaign-list");
  });
}

// The pop-up of the bar's cart button, of the demo user's empty cart, which
// says so.
TEST_P(ContrastEditorsWalk, TheEmptyCartsPopUpReads) {
  runProgram({"--customer", "qo"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(window));
    ASSERT_NO_FATAL_FAILURE(openCartPopUp(window));
    const std::string empty = t("Shop cart is empty", "Winkelwagen is leeg");
    ASSERT_TRUE(waitFor([&] { return shows(window, empty); })) << "the empty cart says nothing: " << shownTexts(window);
    pause(500);
    measure(window, "cart-popup-empty");
    pressKey(window, GDK_KEY_Escape);
  });
}

// The greeting of the shop user of four shops on its dashboard, by the time
// of day, large and bold on the page's ground, and the packing slip link of
// each closed order's card, small on the card's grey.
TEST_P(ContrastEditorsWalk, TheShopUsersGreetingReads) {
  runProgram({"--customer", "qo"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window, development.shopUserEmail().c_str(), kDemoPassword));
    // The greeting stands with the blank that parts it from the selector.
    std::string greeting;
    ASSERT_TRUE(waitFor([&] {
      for (const std::string& shown : {t("Good morning ", "Goedemorgen "), t("Good afternoon ", "Goedemiddag "),
                                        t("Good evening ", "Goedenavond ")}) {
        if (shows(window, shown)) greeting = shown;
      }
      return !greeting.empty();
    })) << "no greeting: " << shownTexts(window);
    // The pointer away from where the sign-in button stood, over no card.
    movePointer(window, 1, window.get_allocated_height() - 1);
    pause(1500);
    tab_walk::settle(window);
    shoot(window, "dashboard-shop-user");
    const auto shown = shown_readings::of(window, dark());
    std::cout << shown_readings::tableLine("dashboard-shop-user", GetParam().mode, shown) << std::endl;
    std::vector<shown_readings::Shown> greetings, links;
    const std::string link = "[" + t("Download packing slip", "Download pakbon") + "]";
    for (const auto& each : shown) {
      if (each.what == "[" + greeting + "]") greetings.push_back(each);
      if (each.what == link) links.push_back(each);
    }
    ASSERT_EQ(greetings.size(), 1u) << "the greeting is not measured";
    EXPECT_EQ(shown_readings::faults(greetings), "") << "the greeting does not read (" << GetParam().mode << ")";
    ASSERT_FALSE(links.empty()) << "no packing slip link is measured: " << shownTexts(window);
    EXPECT_EQ(shown_readings::faults(links), "") << "the packing slip link does not read (" << GetParam().mode << ")";
  });
}

// The maker's own customer: its edition opens the drawer of applications a
// second after sign-in, over a scrim that covers the bar too, so that a
// click on the bar's cart button closes the drawer only; the next click
// opens the pop-up, which is measured.
TEST_P(ContrastEditorsWalk, TheMakersCartPopUpOpensOnceTheStartDrawerIsClosed) {
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(window));
    const std::string entry = files();
    ASSERT_TRUE(waitFor([&] { return shows(window, entry); })) << "the drawer does not open: " << shownTexts(window);
    const std::string cart = t("Shop cart", "Winkelwagen");
    ASSERT_TRUE(waitFor([&] { return withTooltip(window, cart) != nullptr; })) << "no cart button";
    pause(800);
    clickAt(*withTooltip(window, cart));
    ASSERT_TRUE(waitFor([&] { return !shows(window, entry); })) << "a click beside the drawer does not close it";
    const std::string empty = t("Shop cart is empty", "Winkelwagen is leeg");
    EXPECT_FALSE(shows(window, empty)) << "the click went through the scrim";
    pause(500);
    clickAt(*withTooltip(window, cart));
    ASSERT_TRUE(waitFor([&] { return shows(window, empty); })) << "the pop-up does not open: " << shownTexts(window);
    pause(500);
    measure(window, "cart-popup-maker");
    pressKey(window, GDK_KEY_Escape);
  });
}

// An item's amount dialog in a week's list of the campaigns.
TEST_P(ContrastEditorsWalk, TheCampaignsAmountDialogReads) {
  runProgram({"--customer", "qo"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(openOpenWeek(window));
    clickText(window, "25");
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Cancel", "Annuleren")) && shows(window, "OK"); })) << shownTexts(window);
    pause(800);
    measure(window, "campaign-amount-dialog");
    pressKey(window, GDK_KEY_Escape);
  });
}

// The order processor of the Fenwo edition, with its fields that wait for a
// one-up template.
TEST_P(ContrastEditorsWalk, TheOrderProcessorReads) {
  runProgram({"--customer", "Fenwo"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(window));
    const std::string caption = t("Simple order processor", "Simpele order verwerker");
    ASSERT_TRUE(waitFor([&] { return shows(window, caption); })) << shownTexts(window);
    clickText(window, caption);
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Shops in separate output files", "Winkels in separate output files")); }))
        << shownTexts(window);
    pause(2000);
    measure(window, "order-processor");
  });
}

// The product edition's dashboard with the weeks' cards, a week's details
// and its mailing dialog.
TEST_P(ContrastEditorsWalk, TheDashboardItsWeekAndTheMailingRead) {
  runProgram({"--customer", "TalvoMediaManager"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(window));
    const std::string week = std::to_string(fake::currentYear()) + " - Week 07";
    ASSERT_TRUE(waitFor([&] { return shows(window, week); })) << shownTexts(window);
    pause(2000);
    measure(window, "dashboard");
    clickText(window, week);
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Difference", "Verschil")); })) << shownTexts(window);
    pause(1500);
    measure(window, "dashboard-week");
    const std::string mailing = t("E-Mails following orders to shops", "E-Mails n.a.v. bestellingen naar filialen");
    ASSERT_TRUE(waitFor([&] { return shows(window, mailing); })) << shownTexts(window);
    clickText(window, mailing);
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Total Stores Not Ordered", "Aantal winkels niet besteld")); }))
        << shownTexts(window);
    pause(1500);
    measure(window, "dashboard-mailing");
  });
}

INSTANTIATE_TEST_SUITE_P(Looks, ContrastEditorsWalk, englishLightDutchDark(), lookName);

}  // namespace
}  // namespace tavrix
