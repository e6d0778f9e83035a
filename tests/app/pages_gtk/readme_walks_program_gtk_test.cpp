// The README's run on the maker's desktop, followed as written: signed in
// with the demo account against the development service's data, driven
// through the display server. The template editor and the imposition editor
// from "Files and folders", the duplicates report, the users and groups,
// the import definitions, the web-shop orders, and the administration
// tools, metrics and chat. In English and light, and in Dutch and dark.

#include <gtkmm.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/app/pages_gtk/program_gtk_host.h"
#include "tests/app/pages_gtk/readme_walks.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/support/fake_store/fake_record_store.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

class ReadmeDesktopWalk : public ReadmeWalk {
 protected:
  static void SetUpTestSuite() { useFreshHome("tavrix-readme-desktop-"); }
  ReadmeDesktopWalk() : ReadmeWalk("readme") {}

  // An entry of a group of the desktop's drawer, the drawer opened by the
  // menu button at the top left when an application closed it (after the
  // sign-in, once the bar names the user, it slides in by itself).
  void openFromDesktopDrawer(Gtk::Window& window, const std::string& group, const std::string& entry) {
    ASSERT_TRUE(waitFor([&] { return shows(window, "Demo User"); })) << shownTexts(window);
    if (!engine::view::gtk::test_support::pumpUntil([&] { return shows(window, group); }, std::chrono::seconds(10))) {
      clickAt(window, 1, Point{20, static_cast<int>(bannerRoom(window)) + 28});
    }
    ASSERT_NO_FATAL_FAILURE(openFromDrawer(window, group, entry));
  }
  // The status line under a list counts that many records.
  static bool countShown(Gtk::Window& window, std::size_t count) {
    const std::string start = std::to_string(count) + " ";
    for (auto* l : find<Gtk::Label>(window)) {
      if (visible(*l) && std::string(l->get_text()).starts_with(start) && placeOf(window, *l).y > 600) return true;
    }
    return false;
  }
  // A shown text in any open window (a menu's pop-up among them).
  static bool offered(const std::string& text) {
    for (auto* top : Gtk::Window::list_toplevels()) {
      if (top->get_mapped() && label(*top, text)) return true;
    }
    return false;
  }
  static Gtk::DrawingArea* largestArea(Gtk::Window& window) {
    Gtk::DrawingArea* found = nullptr;
    int largest = 0;
    for (auto* area : find<Gtk::DrawingArea>(window)) {
      const int size = area->get_allocated_width() * area->get_allocated_height();
      if (visible(*area) && area->get_allocated_width() >= 800 && size > largest) found = area, largest = size;
    }
    return found;
  }
};

TEST_P(ReadmeDesktopWalk, TheTemplateEditorOpensFromTheShopFolderAndAddsAText) {
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(openFolder(window, "Shop"));
    ASSERT_NO_FATAL_FAILURE(tickFile(window, "Shop", "Poster weekaanbieding.ltx"));
    ASSERT_NO_FATAL_FAILURE(chooseInMenu(window, {t("Edit", "Bewerken")}));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("SAVE", "OPSLAAN")) && largestArea(window) != nullptr; }))
        << shownTexts(window);
    pause(1500);
    // A click selects the first page's title (its middle at 125, 55); the
    // page's elements are added from there.
    Gtk::DrawingArea* canvas = largestArea(window);
    ASSERT_NE(canvas, nullptr);
    clickAt(*canvas, 1, Point{125, 55});
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Text", "Tekst")); })) << shownTexts(window);
    pause(500);
    clickText(window, t("ADD ELEMENT", "ELEMENT TOEVOEGEN"));
    for (const auto& [english, dutchText] : std::vector<std::pair<const char*, const char*>>{
             {"Text", "Tekst"}, {"Image", "Afbeelding"}, {"Rectangle", "Rechthoek"}, {"Line", "Lijn"},
             {"Placeholder", "Plaatshouder"}, {"Grid", "Raster"}}) {
      ASSERT_TRUE(waitFor([&] { return offered(t(english, dutchText)); })) << english;
    }
    ASSERT_NO_FATAL_FAILURE(clickAnywhere(t("Text", "Tekst")));
    // The new text is the selection: its panel names it.
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Text", "Tekst")) && !offered(t("Grid", "Raster")); }))
        << shownTexts(window);
    settleForPicture(1000);
    shoot(window, "template-editor");
  });
}

TEST_P(ReadmeDesktopWalk, TheImpositionEditorShowsTheSheetItsPanelsAndItsButtons) {
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(openFolder(window, "Shop"));
    ASSERT_NO_FATAL_FAILURE(tickFile(window, "Shop", "Imposition 4-up.json"));
    ASSERT_NO_FATAL_FAILURE(chooseInMenu(window, {t("Edit", "Bewerken")}));
    for (const std::string& text : {t("Other", "Overig"), t("VALIDATE", "VALIDEREN"), t("CANCEL", "ANNULEREN"),
                                    t("SAVE", "OPSLAAN")}) {
      EXPECT_TRUE(waitFor([&] { return shows(window, text); })) << text << " in " << shownTexts(window);
    }
    settleForPicture(1500);
    shoot(window, "imposition-editor");
  });
}

TEST_P(ReadmeDesktopWalk, TheDuplicatesReportListsTheShopsArticlesAndIsExported) {
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(runDuplicatesReport(window));
    const std::string bullet = "\u2022", en = "\u2002";
    EXPECT_TRUE(shows(window, bullet + en + "Flyer A5.pdf: Error: files link to nothing.")) << shownTexts(window);
    EXPECT_TRUE(shows(window, bullet + en + "Poster A3.pdf: Not all files link to the same media.")) << shownTexts(window);
    settleForPicture(800);
    shoot(window, "duplicates");
    clickText(window, t("EXPORT", "EXPORTEREN"));
    ASSERT_TRUE(waitFor([&] {
      const auto names = downloaded();
      return std::any_of(names.begin(), names.end(), [](const std::string& n) { return n.ends_with(".txt"); });
    })) << "the report in the downloads folder";
  });
}

TEST_P(ReadmeDesktopWalk, TheUsersOfEveryRoleTheTemplateUsersAndTheGroupsAreListed) {
  // The customer's users: the demo user, administrators, managers, shops,
  // an uploader and the two template users; the groups of those roles.
  std::size_t users = 0, groups = 0;
  for (const auto& u : records.records("TavrixUser")) users += u.value("customerId", 0) == customer;
  for (const auto& g : records.records("TavrixUserGroup")) groups += g.value("customerId", 0) == customer;
  for (const char* name : {"* Winkel", "* Kantoor", "Carla Smit", "Winkel Utrecht", "Eva Mulder"}) {
    EXPECT_NE(idOf("TavrixUser", name), 0) << name;
  }
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(window));
    ASSERT_NO_FATAL_FAILURE(openFromDesktopDrawer(window, management(), t("Users", "Gebruikers")));
    ASSERT_TRUE(waitFor([&] { return shows(window, std::to_string(users) + t(" Users", " Gebruikers")); }))
        << users << " in " << shownTexts(window);
    settleForPicture(800);
    shoot(window, "users");
    ASSERT_NO_FATAL_FAILURE(openFromDesktopDrawer(window, management(), t("User-groups", "Gebruikersgroepen")));
    ASSERT_TRUE(waitFor([&] { return countShown(window, groups); })) << groups << " in " << shownTexts(window);
    settleForPicture(800);
    shoot(window, "user-groups");
  });
}

TEST_P(ReadmeDesktopWalk, TheImportDefinitionsAndTheDemoFoldersImportsAreOffered) {
  std::size_t definitions = 0;
  for (const auto& d : records.records("TavrixImportDefinition")) definitions += d.value("customerId", 0) == customer;
  for (const char* name : {"Shop records from a sheet", "Users from a sheet"}) {
    EXPECT_NE(idOf("TavrixImportDefinition", name), 0) << name;
  }
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(window));
    ASSERT_NO_FATAL_FAILURE(openFromDesktopDrawer(window, management(), t("Import definitions", "Import definities")));
    ASSERT_TRUE(waitFor([&] { return countShown(window, definitions); }))
        << definitions << " in " << shownTexts(window);
    settleForPicture(800);
    shoot(window, "import-definitions");
  });
}

TEST_P(ReadmeDesktopWalk, TheWebshopOrdersListTheDemoOrdersInEveryState) {
  // The customer's orders by state: new (an open cart), finalized, processed.
  std::size_t open = 0, finalized = 0, processed = 0;
  for (const auto& c : records.records("TavrixShopCart")) {
    if (c.value("customerId", 0) != customer) continue;
    const bool done = c.value("finalized", false), made = c.value("processed", false);
    (!done ? open : made ? processed : finalized) += 1;
  }
  ASSERT_GT(open * finalized * processed, 0u) << "orders in every state";
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(window));
    ASSERT_NO_FATAL_FAILURE(openFromDesktopDrawer(window, management(), t("Webshop orders", "Webwinkel orders")));
    // At first the processed orders.
    ASSERT_TRUE(waitFor([&] { return countShown(window, processed); })) << processed << " in " << shownTexts(window);
    pause(1000);
    // Unticking "Finalized": the new orders, the open carts.
    ASSERT_NO_FATAL_FAILURE(tick(window, t("Finalized: ", "Afgerond: ")));
    ASSERT_TRUE(waitFor([&] { return countShown(window, open); })) << open << " in " << shownTexts(window);
    pause(600);
    // Ticking it again (which left "Processed" unticked with it): the
    // finalized orders still to process.
    ASSERT_NO_FATAL_FAILURE(tick(window, t("Finalized: ", "Afgerond: ")));
    ASSERT_TRUE(waitFor([&] { return countShown(window, finalized); })) << finalized << " in " << shownTexts(window);
    // A row's info button: the order's viewer.
    pause(1200);
    ASSERT_TRUE(waitFor([&] { return tables(window).size() == 1; })) << shownTexts(window);
    auto* list = tables(window)[0];
    clickAt(*list, 1, Point{list->get_allocated_width() - 34, row(0).second});
    ASSERT_TRUE(waitFor([&] {
      return shows(window, t("Webshop order 'Order 2026-0412-04'", "Webwinkel order 'Order 2026-0412-04'")) ||
             shows(window, t("Webshop order 'Order 2026-0412-03'", "Webwinkel order 'Order 2026-0412-03'"));
    })) << shownTexts(window);
    settleForPicture(1000);
    shoot(window, "orders");
  });
}

TEST_P(ReadmeDesktopWalk, TheAdminToolsTheMetricsAndTheChatroomShowTheService) {
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(window));
    ASSERT_NO_FATAL_FAILURE(openFromDesktopDrawer(window, management(), "Admin tools"));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("START MAINTENANCE", "START ONDERHOUD")); })) << shownTexts(window);
    ASSERT_NO_FATAL_FAILURE(openFromDesktopDrawer(window, t("Metrics", "Statistieken"), "Machine metrics"));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Used phys. memory:", "Used phys. memory:")); })) << shownTexts(window);
    settleForPicture(2500);
    shoot(window, "machine-metrics");
    ASSERT_NO_FATAL_FAILURE(openFromDesktopDrawer(window, t("Metrics", "Statistieken"), "Queue metrics"));
    ASSERT_TRUE(waitFor([&] { return shows(window, "Previews"); })) << shownTexts(window);
    if (!engine::view::gtk::test_support::pumpUntil([&] { return shows(window, "Chatroom"); }, std::chrono::seconds(3))) {
      clickAt(window, 1, Point{20, static_cast<int>(bannerRoom(window)) + 28});
    }
    clickText(window, "Chatroom");
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Message", "Bericht")); })) << shownTexts(window);
    // The demo chat's people talk every 20 seconds.
    settleForPicture(1000);
    shoot(window, "chatroom");
  });
}

INSTANTIATE_TEST_SUITE_P(Looks, ReadmeDesktopWalk, englishLightDutchDark(), lookName);

}  // namespace
}  // namespace tavrix
