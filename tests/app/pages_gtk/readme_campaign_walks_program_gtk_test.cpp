// The README's run in the other editions, followed as written: signed in
// with the demo account (or the shop user of four shops) against the
// development service's data, driven through the display server. The order
// processor with --customer Fenwo; the product edition with its own login
// screen, its dashboard and a week's card; the campaigns with --customer qo:
// the weeks' strip, a week's items and the amount dialog, the production
// fields' dry run, the shop user's copy, brands and order-all, the root
// user's drawer of the week's work and the approved week's production
// package. In English and light, and in Dutch and dark.

#include <gtkmm.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/app/pages_gtk/program_gtk_host.h"
#include "tests/app/pages_gtk/readme_walks.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/support/fake_service/fake_campaigns.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

class ReadmeEditionsWalk : public ReadmeWalk {
 protected:
  static void SetUpTestSuite() { useFreshHome("tavrix-readme-editions-"); }
  ReadmeEditionsWalk() : ReadmeWalk("readme") {}

  // The campaigns' entry of the drawer ("Packages"; "Package" for a shop
  // user), opened.
  void openPackages(Gtk::Window& window) {
    const std::string entry = t("Packages", "Pakketten"), entryOne = t("Package", "Pakket");
    ASSERT_TRUE(waitFor([&] { return shows(window, entry) || shows(window, entryOne); })) << shownTexts(window);
    pause(1500);
    clickText(window, shows(window, entry) ? entry : entryOne);
  }
  // The leftmost shown label of the text: an amount's stepper label lies
  // left of the item's original amount.
  static Gtk::Label* leftmost(Gtk::Window& window, const std::string& text) {
    Gtk::Label* found = nullptr;
    for (auto* l : find<Gtk::Label>(window)) {
      if (l->get_text() != text || !visible(*l)) continue;
      if (!found || placeOf(window, *l).x < placeOf(window, *found).x) found = l;
    }
    return found;
  }
  // Where the shown text stands, from the left.
  static double xOf(Gtk::Window& window, const std::string& text) {
    Gtk::Label* shown = leftmost(window, text);
    return shown ? placeOf(window, *shown).x : -1;
  }
  static bool showsStart(Gtk::Window& window, const std::string& start) {
    for (auto* l : find<Gtk::Label>(window)) {
      if (visible(*l) && std::string(l->get_text()).starts_with(start)) return true;
    }
    return false;
  }
};

TEST_P(ReadmeEditionsWalk, TheFenwoEditionOffersTheSimpleOrderProcessor) {
  runProgram({"--customer", "Fenwo"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(window));
    const std::string caption = t("Simple order processor", "Simpele order verwerker");
    ASSERT_TRUE(waitFor([&] { return shows(window, caption); })) << shownTexts(window);
    clickText(window, caption);
    for (const std::string& text : {t("Shop-specific", "Winkel-specifiek"), t("Zipcode", "Postcode"),
                                    t("Imposition template", "Impositie template")}) {
      EXPECT_TRUE(waitFor([&] { return shows(window, text); })) << text << " in " << shownTexts(window);
    }
    settleForPicture(1500);
    shoot(window, "fenwo-processor");
  });
}

TEST_P(ReadmeEditionsWalk, TheProductEditionSignsInOpensItsDashboardAndAWeeksCard) {
  runProgram({"--customer", "TalvoMediaManager"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(window));
    const int year = fake::currentYear();
    const std::string week = std::to_string(year) + " - Week 07";
    // The dashboard by itself, with the weeks' cards.
    ASSERT_TRUE(waitFor([&] { return shows(window, week); })) << shownTexts(window);
    settleForPicture(1000);
    shoot(window, "product-dashboard");
    clickText(window, week);
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Difference", "Verschil")); })) << shownTexts(window);
    const std::string mailing = t("E-Mails following orders to shops", "E-Mails n.a.v. bestellingen naar filialen");
    ASSERT_TRUE(waitFor([&] { return shows(window, mailing); })) << shownTexts(window);
    clickText(window, mailing);
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Total Stores Not Ordered", "Aantal winkels niet besteld")); }))
        << shownTexts(window);
    settleForPicture(800);
    shoot(window, "product-mailing");
  });
}

TEST_P(ReadmeEditionsWalk, TheProductEditionsPackageDistributionIsTheStoredArchiveOrANewReport) {
  runProgram({"--customer", "TalvoMediaManager"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(window));
    const std::string distribution = t("Download package distribution", "Download pakket verdeling");
    ASSERT_TRUE(waitFor([&] { return shows(window, distribution); })) << shownTexts(window);
    pause(1000);
    clickText(window, distribution);
    ASSERT_NO_FATAL_FAILURE(clickText(window, t("Yes", "Ja")));
    ASSERT_TRUE(waitFor([&] { return downloaded() == std::vector<std::string>{"manager-reports Week 06.zip"}; }))
        << "the approved week's stored archive in the downloads folder";
    pause(600);
    clickText(window, distribution);
    ASSERT_NO_FATAL_FAILURE(clickText(window, t("No", "Nee")));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Export", "Exporteren")); })) << shownTexts(window);
    settleForPicture(600);
    shoot(window, "product-report");
  });
}

TEST_P(ReadmeEditionsWalk, TheCampaignsWeeksStandNewestFirstAndAWeekListsItsItems) {
  runProgram({"--customer", "qo"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(window));
    ASSERT_NO_FATAL_FAILURE(openPackages(window));
    ASSERT_TRUE(waitFor([&] { return shows(window, "Week 08") && shows(window, "Week 07") && shows(window, "Week 06"); }))
        << shownTexts(window);
    // Each week's card names its state: newest first, open, published, approved.
    ASSERT_TRUE(waitFor([&] { return shows(window, "edit") && shows(window, "published") && shows(window, "approved"); }))
        << shownTexts(window);
    EXPECT_LT(xOf(window, "edit"), xOf(window, "published"));
    EXPECT_LT(xOf(window, "published"), xOf(window, "approved"));
    clickText(window, "Week 08");
    ASSERT_TRUE(waitFor([&] { return shows(window, t("4 Files", "4 Bestanden")) && shows(window, "25"); }))
        << shownTexts(window);
    EXPECT_TRUE(showsStart(window, "ARCHIVED ")) << shownTexts(window);
    settleForPicture(1200);
    shoot(window, "campaign-week");
    // The root user's drawer of the open week's work: uploads and synchronisation.
    ASSERT_NO_FATAL_FAILURE(clickMenuButton(window, t("Packages", "Pakketten")));
    ASSERT_TRUE(waitFor([&] { return shows(window, "Upload") && shows(window, t("Synchronize", "Synchroniseren")); }))
        << shownTexts(window);
    pause(600);
    clickText(window, "Upload");
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Upload list", "Upload lijst")) && shows(window, "Upload media"); }))
        << shownTexts(window);
    settleForPicture(800);
    shoot(window, "campaign-uploads");
    pressKey(window, GDK_KEY_Escape);
    ASSERT_TRUE(waitFor([&] { return !shows(window, "Upload"); })) << "the drawer closed" << shownTexts(window);
    // A click on the number: the amount dialog.
    pause(800);
    Gtk::Label* amount = leftmost(window, "25");
    ASSERT_NE(amount, nullptr) << shownTexts(window);
    clickAt(*amount);
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Cancel", "Annuleren")) && shows(window, "OK"); })) << shownTexts(window);
    settleForPicture(600);
    shoot(window, "campaign-amount");
    pressKey(window, GDK_KEY_Escape);
  });
}

TEST_P(ReadmeEditionsWalk, TheProductionFieldsOfWeek07AreSynchronisedAsADryRunFirst) {
  runProgram({"--customer", "qo"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(window));
    ASSERT_NO_FATAL_FAILURE(openPackages(window));
    ASSERT_TRUE(waitFor([&] { return shows(window, "Week 07"); })) << shownTexts(window);
    clickText(window, "Week 07");
    const std::string sync = t("Sync production fields", "Sync productie velden");
    ASSERT_TRUE(waitFor([&] { return shows(window, sync); })) << shownTexts(window);
    pause(1000);
    clickText(window, sync);
    const std::string synchronize = t("Synchronize", "Synchroniseren");
    ASSERT_TRUE(waitFor([&] { return shows(window, synchronize); })) << shownTexts(window);
    clickText(window, synchronize);
    ASSERT_TRUE(waitFor([&] { return showsStart(window, "Dry-run: nothing stored."); })) << shownTexts(window);
    settleForPicture(600);
    shoot(window, "sync-dry-run");
  });
}

TEST_P(ReadmeEditionsWalk, TheShopUserOfFourShopsCopiesItsOrderFindsABrandAndOrdersAll) {
  runProgram({"--customer", "qo"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window, development.shopUserEmail().c_str(), kDemoPassword));
    ASSERT_NO_FATAL_FAILURE(openPackages(window));
    const std::string copy = t("Copy to another order", "Kopiëren naar bestelling");
    ASSERT_TRUE(waitFor([&] { return shows(window, copy) && shows(window, t("4 Files", "4 Bestanden")); }))
        << shownTexts(window);
    pause(1500);
    clickText(window, copy);
    ASSERT_TRUE(waitFor([&] { return shows(window, "Bakkerij Breda") && shows(window, "Amersfoort Station"); }))
        << shownTexts(window);
    settleForPicture(600);
    shoot(window, "shop-copy");
    clickText(window, t("Close", "Sluiten"));
    ASSERT_TRUE(waitFor([&] { return !shows(window, "Bakkerij Breda"); })) << shownTexts(window);
    pause(800);
    // An amount's number: the shop's brands, filtered without regard to accents.
    Gtk::Label* amount = leftmost(window, "25");
    ASSERT_NE(amount, nullptr) << shownTexts(window);
    clickAt(*amount);
    ASSERT_TRUE(waitFor([&] { return shows(window, "Bakkerij Hélène") && shows(window, "Albert"); })) << shownTexts(window);
    // The filter, the upper of the dialog's two inputs.
    Gtk::Entry* filter = nullptr;
    for (auto* e : find<Gtk::Entry>(window)) {
      if (visible(*e) && (!filter || placeOf(window, *e).y < placeOf(window, *filter).y)) filter = e;
    }
    ASSERT_NE(filter, nullptr);
    clickAt(*filter);
    pause(300);
    typeText(window, "helene");
    ASSERT_TRUE(waitFor([&] { return shows(window, "Bakkerij Hélène") && !shows(window, "Albert"); })) << shownTexts(window);
    settleForPicture(400);
    shoot(window, "shop-brands");
    clickText(window, t("Cancel", "Annuleren"));
    ASSERT_TRUE(waitFor([&] { return !shows(window, "Bakkerij Hélène"); })) << shownTexts(window);
    pause(800);
    const std::string none = t("Do not order", "Niets bestellen"), all = t("Order all", "Alles bestellen");
    clickText(window, none);
    ASSERT_NO_FATAL_FAILURE(clickText(window, t("Yes", "Ja")));
    ASSERT_TRUE(waitFor([&] { return shows(window, all); })) << shownTexts(window);
    pause(800);
    clickText(window, all);
    ASSERT_NO_FATAL_FAILURE(clickText(window, t("Yes", "Ja")));
    ASSERT_TRUE(waitFor([&] { return shows(window, none); })) << shownTexts(window);
  });
}

TEST_P(ReadmeEditionsWalk, TheApprovedWeeksDrawerExportsItsProductionPackageIntoTheDownloads) {
  runProgram({"--customer", "qo"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(window));
    ASSERT_NO_FATAL_FAILURE(openPackages(window));
    ASSERT_TRUE(waitFor([&] { return shows(window, "Week 06"); })) << shownTexts(window);
    clickText(window, "Week 06");
    const std::string package = t("Download production package", "Download productie pakket");
    ASSERT_TRUE(waitFor([&] { return shows(window, package); })) << shownTexts(window);
    pause(1500);
    // The drawer of the approved week's work: its synchronisation and its
    // exports (an approved week takes no uploads).
    ASSERT_NO_FATAL_FAILURE(clickMenuButton(window, t("Packages", "Pakketten")));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Synchronize", "Synchroniseren")) && shows(window, t("Export", "Exporteren")); }))
        << shownTexts(window);
    EXPECT_FALSE(shows(window, "Upload")) << shownTexts(window);
    pause(400);
    clickText(window, t("Export", "Exporteren"));
    ASSERT_TRUE(waitFor([&] {
      int shown = 0;
      for (auto* l : find<Gtk::Label>(window)) shown += visible(*l) && l->get_text() == package;
      return shown == 2;
    })) << "the drawer's entry beside the week's button" << shownTexts(window);
    settleForPicture(800);
    shoot(window, "campaign-drawer");
    pressKey(window, GDK_KEY_Escape);
    ASSERT_TRUE(waitFor([&] { return !shows(window, t("Synchronize", "Synchroniseren")); })) << "the drawer closed";
    // The week's button: the package's dialog, its progress, the download.
    pause(800);
    clickText(window, package);
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Export", "Exporteren")) && shows(window, t("Cancel", "Annuleren")); }))
        << shownTexts(window);
    pause(800);
    clickText(window, t("Export", "Exporteren"));
    ASSERT_TRUE(waitFor([&] { return shows(window, "Download") && shows(window, t("Close", "Sluiten")); })) << shownTexts(window);
    settleForPicture(800);
    shoot(window, "production-package");
    clickText(window, "Download");
    ASSERT_TRUE(waitFor([&] {
      const auto names = downloaded();
      return std::find(names.begin(), names.end(), "production-Week 06.zip") != names.end();
    })) << "the week's archive in the downloads folder";
  });
}

INSTANTIATE_TEST_SUITE_P(Looks, ReadmeEditionsWalk, englishLightDutchDark(), lookName);

}  // namespace
}  // namespace tavrix
