// The copy dialogs of the campaign application in the program, signed in to
// the fake service with the development service's campaign tree, driven
// through the display server: a shop user linked to four shops copies its
// order of the published week to two of its other shops and narrows the
// list by the kind of item and by what is ordered (and, by keyboard, opens
// the copy and closes it by Escape), filters the shop's brands
// in the amount dialog and orders nothing and then all, and the root user
// synchronises the week's production fields as a dry run and then for
// real, and lists the items that still lack reviews; in English and light,
// and in Dutch and dark.

#include <gtkmm.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "tests/app/pages_gtk/program_gtk_host.h"
#include "tests/app/pages_gtk/tab_walk.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/support/fake_service/fake_campaign_copy.h"
#include "tests/support/fake_service/fake_campaigns.h"
#include "tests/support/fake_store/fake_demo_content.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

constexpr const char* kShopPassword = "Shop!Pass12";

class CampaignCopyProgramGtkTest : public ProgramWalk {
 protected:
  static void SetUpTestSuite() { useFreshHome("tavrix-campaign-copy-"); }

  CampaignCopyProgramGtkTest() : ProgramWalk("campaign-copy") {
    seedMaker();
    for (const char* folder : {"Beeldbank", "Campagnes", "Shop"}) records.seedFolder(customer, folder);
    content = fake::seedDemoContent(records, storage, customer);
    fake::seedFileSystemDemoTree(records, storage, customer, content);
    tree = fake::seedDemoCampaigns(records, customer, 2026);
    fake::seedDemoCampaignFilters(records, customer);
    fake::seedDemoProductionType(records, customer);
    shopUser = fake::seedDemoShopCustomer(service, records, storage, "Bakkerij Noord", kShopPassword, 2026);
    copies.talkbackStepMillis = 250;
  }

  std::string tr(const char* english, const char* nl) const { return dutch() ? nl : english; }
  static bool showsStart(Gtk::Window& window, const std::string& start) {
    for (auto* l : find<Gtk::Label>(window)) {
      if (std::string(l->get_text()).starts_with(start) && visible(*l)) return true;
    }
    return false;
  }
  // Clicks the drawn check box left of the shown label.
  void tickBefore(Gtk::Window& window, const std::string& text) {
    Gtk::Label* l = label(window, text);
    ASSERT_NE(l, nullptr) << shownTexts(window);
    clickAt(*l, 1, Point{-19, l->get_allocated_height() / 2});
  }
  // The id of the file of that name in the shop's order of the published
  // week, 0 while there is none. Looked up once: the walks wait on the
  // stored rows, and a walk through every record at each turn of the loop
  // took most of the set's time.
  std::int64_t orderFileId(std::int64_t shop, const std::string& name) {
    std::int64_t& id = orderFiles[std::to_string(shop) + "/" + name];
    if (id != 0 && records.find("TavrixFile", id)) return id;
    id = 0;
    for (const auto& f : records.records("TavrixFolder")) {
      if (f.value("name", "") != "#dna:" + std::to_string(shop) + ";") continue;
      const auto week = records.find("TavrixFolder", f.value("parentId", fake::Json(0)).get<std::int64_t>());
      if (!week || week->value("name", "") != "Week 07") continue;
      for (const auto& file : records.records("TavrixFile")) {
        if (file.value("parentId", fake::Json()) == f["id"] && file.value("name", "") == name) return id = file["id"].get<std::int64_t>();
      }
    }
    return id;
  }
  // The stored value of a row of the file of that name in the shop's order of the published week.
  std::string orderRow(std::int64_t shop, const std::string& name, const std::string& key) {
    const std::int64_t id = orderFileId(shop, name);
    const auto file = id != 0 ? records.find("TavrixFile", id) : std::nullopt;
    if (!file) return "";
    for (const auto& r : file->value("metadata", fake::Json::array())) {
      if (r.value("key", "") == key) return r["value"].is_string() ? r["value"].get<std::string>() : r["value"].dump();
    }
    return "";
  }
  // The items of the user's own order of the published week that are ordered.
  int orderedCount() {
    int n = 0;
    for (const char* item : {"Poster A1 voorjaar.pdf", "Flyer A5 actie.pdf", "Raambiljet A2.pdf", "Schapstrook.pdf"}) {
      const std::string v = orderRow(shopUser.shops[0], item, "campaignItemOrder");
      if (v == "true") ++n;
    }
    return n;
  }
  void openPackages(Gtk::Window& window) {
    const std::string entry = tr("Packages", "Pakketten");
    const std::string entryOne = tr("Package", "Pakket");
    ASSERT_NO_FATAL_FAILURE(openDrawerEntry(window, {entry, entryOne}));
  }

  std::map<std::string, std::int64_t> orderFiles;
  fake::FakeDemoContent content;
  fake::DemoCampaigns tree;
  fake::DemoShopUser shopUser;
  fake::FakeCampaigns campaigns{service, records};
  fake::FakeCampaignCopy copies{service, records};
};

// The shop's brands in the amount dialog: the filter ignores accents and
// case, and Cancel keeps the amount; then nothing, and then everything, is ordered after the question. First
// of the walks, before any of them narrows the list by a stored filter.
TEST_P(CampaignCopyProgramGtkTest, AShopUserFiltersTheBrandsAndOrdersNoneThenAll) {
  runProgram({"--customer", "qo"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window, shopUser.email.c_str(), kShopPassword));
    ASSERT_NO_FATAL_FAILURE(openPackages(window));
    ASSERT_TRUE(waitFor([&] { return shows(window, tr("4 Files", "4 Bestanden")); })) << shownTexts(window);
    pause(1500);
    const std::string flyer = "Flyer A5 actie.pdf";
    const std::string amount = orderRow(shopUser.shops[0], flyer, "campaignItemOrderAmount");
    // The flyer's amount (25) is the only one of its value.
    // The amounts are the steppers' labels, left of the original amounts
    // (the rows' descriptions are drawn).
    Gtk::Label* value = leftmost(window, amount);
    ASSERT_NE(value, nullptr) << amount << shownTexts(window);
    clickAt(*value);
    ASSERT_TRUE(waitFor([&] { return shows(window, "Albert") && shows(window, "Bakkerij Hélène") && shows(window, "Café Noord"); }))
        << shownTexts(window);
    pause(300);
    settleForPicture(500);
    shoot(window, "brands");
    // The filter is the upper of the dialog's two inputs.
    Gtk::Entry* filter = nullptr;
    for (auto* e : find<Gtk::Entry>(window)) {
      if (visible(*e) && (!filter || placeOf(window, *e).y < placeOf(window, *filter).y)) filter = e;
    }
    ASSERT_NE(filter, nullptr);
    clickAt(*filter);
    pause(200);
    typeText(window, "HELENE");
    ASSERT_TRUE(waitFor([&] { return !shows(window, "Albert") && !shows(window, "Café Noord"); })) << shownTexts(window);
    ASSERT_TRUE(shows(window, "Bakkerij Hélène"));
    settleForPicture(500);
    shoot(window, "brands-filtered");
    // Cancel keeps the amount as it was.
    clickText(window, tr("Cancel", "Annuleren"));
    ASSERT_TRUE(waitFor([&] { return !shows(window, "Bakkerij Hélène"); })) << "Cancel closes the dialog";
    EXPECT_EQ(orderRow(shopUser.shops[0], flyer, "campaignItemOrderAmount"), amount);
    // The next dialog keeps the filter; a click on the brand's total takes
    // it over, and OK stores it.
    pause(300);
    value = leftmost(window, amount);
    ASSERT_NE(value, nullptr) << amount << shownTexts(window);
    clickAt(*value);
    ASSERT_TRUE(waitFor([&] { return shows(window, "14 +") && !shows(window, "Albert"); })) << shownTexts(window);
    clickText(window, "14 +");
    ASSERT_TRUE(waitFor([&] {
      for (auto* e : find<Gtk::Entry>(window)) {
        if (e->get_text() == "14" && visible(*e)) return true;
      }
      return false;
    })) << "the total is taken over";
    settleForPicture(300);
    shoot(window, "brand-taken-over");
    clickText(window, "OK");
    ASSERT_TRUE(waitFor([&] {
      return !shows(window, "Bakkerij Hélène") && orderRow(shopUser.shops[0], flyer, "campaignItemOrderAmount") == "14";
    })) << orderRow(shopUser.shops[0], flyer, "campaignItemOrderAmount") << shownTexts(window);
    // Do not order: every item of the order, after the question.
    pause(800);
    const std::string none = tr("Do not order", "Niets bestellen"), all = tr("Order all", "Alles bestellen");
    ASSERT_TRUE(waitFor([&] { return shows(window, none); })) << shownTexts(window);
    clickText(window, none);
    ASSERT_TRUE(waitFor([&] { return shows(window, tr("Yes", "Ja")); })) << shownTexts(window);
    settleForPicture(500);
    shoot(window, "order-none-question");
    clickText(window, tr("Yes", "Ja"));
    ASSERT_TRUE(waitFor([&] { return orderedCount() == 0 && shows(window, all); })) << orderedCount() << shownTexts(window);
    settleForPicture(800);
    shoot(window, "ordered-none");
    clickText(window, all);
    ASSERT_TRUE(waitFor([&] { return shows(window, tr("Yes", "Ja")); })) << shownTexts(window);
    pause(300);
    clickText(window, tr("Yes", "Ja"));
    ASSERT_TRUE(waitFor([&] { return orderedCount() == 4 && shows(window, none); })) << orderedCount() << shownTexts(window);
    settleForPicture(800);
    shoot(window, "ordered-all");
  });
}

TEST_P(CampaignCopyProgramGtkTest, AShopUserCopiesItsOrderToTwoOtherShops) {
  ASSERT_EQ(shopUser.shops.size(), 4u);
  runProgram({"--customer", "qo"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window, shopUser.email.c_str(), kShopPassword));
    ASSERT_NO_FATAL_FAILURE(openPackages(window));
    const std::string copy = tr("Copy to another order", "Kopiëren naar bestelling");
    ASSERT_TRUE(waitFor([&] { return shows(window, copy) && shows(window, tr("4 Files", "4 Bestanden")); })) << shownTexts(window);
    settleForPicture(1500);
    shoot(window, "order");
    clickText(window, copy);
    ASSERT_TRUE(waitFor([&] { return shows(window, "Bakkerij Breda") && shows(window, "Amersfoort Station"); }))
        << shownTexts(window);
    pause(300);
    settleForPicture(500);
    shoot(window, "choose");
    ASSERT_NO_FATAL_FAILURE(tickBefore(window, "Amersfoort Station"));
    pause(300);
    ASSERT_NO_FATAL_FAILURE(tickBefore(window, "Bakkerij Breda"));
    pause(300);
    clickText(window, tr("Apply", "Toepassen"));
    ASSERT_TRUE(waitFor([&] { return shows(window, tr("Progress", "Voortgang")); })) << shownTexts(window);
    settleForPicture(300);
    shoot(window, "running");
    ASSERT_TRUE(waitFor([&] { return !shows(window, tr("Progress", "Voortgang")); })) << "both copies end";
    ASSERT_TRUE(waitFor([&] { return shows(window, "Bakkerij Breda: 4 items copied\nAmersfoort Station: 4 items copied") ||
                                     shows(window, "Amersfoort Station: 4 items copied\nBakkerij Breda: 4 items copied"); }))
        << shownTexts(window);
    settleForPicture(500);
    shoot(window, "done");
    const auto sent = copies.arguments("syncItemsToUserOrderFolder");
    ASSERT_EQ(sent.size(), 2u);
    std::set<std::int64_t> targets;
    for (const auto& s : sent) targets.insert(s["targetDnaFileId"].get<std::int64_t>());
    EXPECT_EQ(targets, (std::set<std::int64_t>{shopUser.shops[1], shopUser.shops[3]}));
    EXPECT_EQ(orderRow(shopUser.shops[3], "Flyer A5 actie.pdf", "campaignItemOrderAmount"),
              orderRow(shopUser.shops[0], "Flyer A5 actie.pdf", "campaignItemOrderAmount"));
    clickText(window, tr("Close", "Sluiten"));
    ASSERT_TRUE(waitFor([&] { return !shows(window, "Bakkerij Breda"); }));
    // The list's filters: the kind of item (the service's distribution of
    // the order's items), then the ordered items.
    pause(800);
    clickText(window, tr("everything", "alles"));
    clickAnywhere("flyer");
    ASSERT_TRUE(waitFor([&] { return shows(window, "Flyer") && shows(window, tr("1 File", "1 Bestand")); })) << shownTexts(window);
    settleForPicture(800);
    shoot(window, "distribution");
    // The flyer is ordered: none of the flyers is left unordered.
    clickText(window, tr("All items", "Alle items"));
    clickAnywhere(tr("Not ordered", "Niet besteld"));
    ASSERT_TRUE(waitFor([&] { return shows(window, tr("Not ordered", "Niet besteld")) && shows(window, tr("0 Files", "0 Bestanden")); }))
        << shownTexts(window);
    settleForPicture(800);
    shoot(window, "not-ordered");
  });
}

// "Copy to another order" by keyboard: Tab reaches the button and Space
// opens the dialog, which takes the focus; a shop ticked by Space, Escape
// does what its Close does. Nothing is copied, and the focus is on the
// button again.
TEST_P(CampaignCopyProgramGtkTest, TheCopyOpenedByKeyboardClosesByEscapeAndCopiesNothing) {
  runProgram({"--customer", "qo"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window, shopUser.email.c_str(), kShopPassword));
    ASSERT_NO_FATAL_FAILURE(openPackages(window));
    const std::string copy = tr("Copy to another order", "Kopiëren naar bestelling");
    ASSERT_TRUE(waitFor([&] { return shows(window, copy) && shows(window, tr("4 Files", "4 Bestanden")); })) << shownTexts(window);
    pause(1000);
    Gtk::Widget* button = tab_walk::tabTo(
        window, [&](Gtk::Widget& w) { return tab_walk::textsIn(w).find("[" + copy + "]") != std::string::npos; }, 150);
    ASSERT_NE(button, nullptr) << "Tab does not reach " << copy;
    const auto place = placeOf(window, *button);
    tab_walk::settle(window);
    pressKey(window, GDK_KEY_space);
    ASSERT_TRUE(waitFor([&] { return shows(window, "Bakkerij Breda") && shows(window, "Amersfoort Station"); }))
        << shownTexts(window);
    pause(400);
    Gtk::Widget* focus = window.get_focus();
    ASSERT_NE(focus, nullptr) << "the dialog does not take the focus";
    Gtk::Widget* card = surfaceOf(*focus);
    ASSERT_TRUE(card != nullptr && label(window, "Bakkerij Breda")->is_ancestor(*card))
        << "the dialog does not take the focus; it is on " << tab_walk::focusName(window);
    // The box before the shop's name.
    Gtk::Label* shop = label(window, "Bakkerij Breda");
    const auto at = placeOf(window, *shop);
    Gtk::Widget* box = tab_walk::tabTo(
        window, [&](Gtk::Widget& w) { return tab_walk::covers(window, w, at.x - 19, at.y + at.height / 2); }, 40);
    ASSERT_NE(box, nullptr) << "Tab does not reach the shop's box";
    pressKey(window, GDK_KEY_space);
    tab_walk::settle(window);
    shoot(window, "copy-by-keys");
    pressKey(window, GDK_KEY_Escape);
    EXPECT_TRUE(waitFor([&] { return !shows(window, "Bakkerij Breda"); })) << "Escape does not close the copy";
    EXPECT_TRUE(waitFor([&] { return tab_walk::focusAt(window, place); }))
        << "the focus does not come back to the button: " << tab_walk::focusName(window);
    tab_walk::settle(window);
    shoot(window, "copy-escaped");
    EXPECT_TRUE(copies.arguments("syncItemsToUserOrderFolder").empty()) << "the escaped copy copied";
  });
}

TEST_P(CampaignCopyProgramGtkTest, TheRootUserSynchronisesProductionFieldsDryFirst) {
  runProgram({"--customer", "qo"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    ASSERT_NO_FATAL_FAILURE(openPackages(window));
    ASSERT_TRUE(waitFor([&] { return shows(window, "Week 07"); })) << shownTexts(window);
    clickText(window, "Week 07");
    const std::string sync = tr("Sync production fields", "Sync productie velden");
    ASSERT_TRUE(waitFor([&] { return shows(window, sync); })) << shownTexts(window);
    pause(1000);
    clickText(window, sync);
    settleForPicture(1500);
    shoot(window, "sync-opened");
    const std::string synchronize = tr("Synchronize", "Synchroniseren");
    ASSERT_TRUE(waitFor([&] { return shows(window, synchronize); })) << shownTexts(window);
    settleForPicture(800);
    shoot(window, "sync-explained");
    clickText(window, synchronize);
    settleForPicture(150);
    shoot(window, "sync-running");
    const bool reported = waitFor([&] { return showsStart(window, "Dry-run: nothing stored. Fields: 2"); });
    shoot(window, "sync-dry-run");
    ASSERT_TRUE(reported) << shownTexts(window);
    EXPECT_TRUE(shows(window, "Utrecht Centrum: 8 fields to change")) << "two fields of four items" << shownTexts(window);
    settleForPicture(500);
    shoot(window, "sync-dry-run");
    const auto dry = copies.arguments("syncProductionTypeFromWeekFilesToUserOrderFiles");
    ASSERT_EQ(dry.size(), 1u);
    EXPECT_EQ(dry[0]["dryRun"], true);
    EXPECT_EQ(dry[0]["weekFolderId"], tree.weeks["published"]);
    EXPECT_EQ(orderRow(content.shopFileId, "Flyer A5 actie.pdf", "campaignItemMediaSize"), "") << "nothing stored";
    // Unticked, the next run stores.
    ASSERT_NO_FATAL_FAILURE(tickBefore(window, tr("Dry-run (no records are stored or modified)",
                                                  "Dry-run (geen records worden bewaard of aangepast)")));
    pause(300);
    clickText(window, synchronize);
    ASSERT_TRUE(waitFor([&] { return showsStart(window, "Stored. Fields: 2"); })) << shownTexts(window);
    EXPECT_TRUE(waitFor([&] { return orderRow(content.shopFileId, "Flyer A5 actie.pdf", "campaignItemMediaSize") == "A5"; }));
    EXPECT_TRUE(shows(window, "Utrecht Centrum: 8 fields changed")) << shownTexts(window);
    settleForPicture(500);
    shoot(window, "sync-stored");
    clickText(window, tr("Close", "Sluiten"));
    ASSERT_TRUE(waitFor([&] { return !shows(window, synchronize); }));
    // The reviewed filter (the leftmost "everything"): two reviews are
    // needed, the flyer has one of its three entries, the window bill none.
    pause(800);
    Gtk::Label* reviewed = nullptr;
    for (auto* l : find<Gtk::Label>(window)) {
      if (l->get_text() == tr("everything", "alles") && visible(*l) && (!reviewed || placeOf(window, *l).x < placeOf(window, *reviewed).x)) reviewed = l;
    }
    ASSERT_NE(reviewed, nullptr) << shownTexts(window);
    clickAt(*reviewed);
    clickAnywhere(tr("Not reviewed", "Niet beoordeeld"));
    ASSERT_TRUE(waitFor([&] { return shows(window, tr("Not reviewed", "Niet beoordeeld")) && shows(window, tr("2 Files", "2 Bestanden")); }))
        << shownTexts(window);
    settleForPicture(800);
    shoot(window, "not-reviewed");
  });
}

INSTANTIATE_TEST_SUITE_P(Looks, CampaignCopyProgramGtkTest, englishLightDutchDark(), lookName);

}  // namespace
}  // namespace tavrix
