// Every application of the maker's drawer in the program, signed in to the
// fake service with the development
// service's content, in English and light and in Dutch and dark: each opens
// from the drawer, and every text and icon it shows reads on what the
// screen shows under it (shown_readings.h: 4.5:1, large texts and icons
// 3:1). The table of the views, each with the pair that reads worst, goes
// to the output; each view's faults fail the walk. The slide-outs of the
// definition applications' records too.

#include <gtkmm.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "tests/app/pages_gtk/program_gtk_host.h"
#include "tests/app/pages_gtk/shown_readings.h"
#include "tests/app/pages_gtk/tab_walk.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/support/fake_service/fake_campaigns.h"
#include "tests/support/fake_service/fake_dashboard.h"
#include "tests/support/fake_service/fake_imports.h"
#include "tests/support/fake_service/fake_record_editing.h"
#include "tests/support/fake_service/fake_server_admin.h"
#include "tests/support/fake_service/fake_shop.h"
#include "tests/support/fake_service/fake_shop_orders.h"
#include "tests/support/fake_store/fake_demo_content.h"
#include "tests/support/fake_store/fake_demo_definitions.h"
#include "tests/support/fake_store/fake_demo_users.h"
#include "tests/support/fake_store/fake_gallery_demo.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

// A view of the table: the drawer's group (none for an entry of its own)
// and entry, in English and Dutch.
struct ViewRow {
  const char* name;
  const char* group;
  const char* groupNl;
  const char* entry;
  const char* entryNl;
};

class ContrastProgramGtkTest : public ProgramWalk {
 protected:
  static void SetUpTestSuite() { useFreshHome("tavrix-contrast-"); }

  ContrastProgramGtkTest() : ProgramWalk("contrast") {
    const auto maker = seedMaker();
    for (const char* folder : {"Beeldbank", "Campagnes", "Shop"}) records.seedFolder(customer, folder);
    const auto content = fake::seedDemoContent(records, storage, customer);
    fake::seedFileSystemDemoTree(records, storage, customer, content);
    fake::seedDemoCampaigns(records, customer, fake::currentYear());
    fake::seedImportDemo(records, customer);
    fake::seedDemoUsers(records, customer);
    fake::seedDemoDefinitions(records, customer);
    fake::seedGalleryDemo(records, storage, customer);
    fake::seedShopDemo(records, customer);
    fake::seedShopOrdersDemo(records, orders, customer, maker["id"].get<std::int64_t>(), "Maker");
    dashboard.loggedIn[customer] = {"anna", "bram"};
    serverAdmin.startDemoChat(customer, {"anna", "bram"}, 60'000);
  }

  bool dark() const { return std::string(GetParam().mode) == "dark"; }

  // Opens the row's application from the drawer, which the menu button
  // opens first where it is closed.
  void open(Gtk::Window& window, const ViewRow& row) {
    const std::string group = row.group ? t(row.group, row.groupNl) : "";
    const std::string entry = t(row.entry, row.entryNl);
    const std::string first = group.empty() ? entry : group;
    for (int tries = 0; tries < 3 && leftmost(window, first) == nullptr; ++tries) {
      pause(300);
      clickDesktopMenu(window);
      waitFor([&] { return leftmost(window, first) != nullptr; });
    }
    if (!group.empty()) {
      ASSERT_NO_FATAL_FAILURE(openFromDrawer(window, group, entry));
    } else {
      Gtk::Label* shown = standingStill<Gtk::Label>([&] { return leftmost(window, entry); });
      ASSERT_NE(shown, nullptr) << "no " << entry << " in " << shownTexts(window);
      clickAt(*shown);
    }
    // The drawer closes over the application, which then loads.
    ASSERT_TRUE(waitFor([&] { return leftmost(window, first) == nullptr || placeOf(window, *leftmost(window, first)).x > 260; }))
        << "the drawer stays open: " << shownTexts(window);
    pause(2500);
    tab_walk::settle(window);
  }

  // Closes the shown application with the close button at the end of its
  // bar, so that the next stands alone, as it does when a user opens it.
  void close(Gtk::Window& window) {
    const std::string tooltip = t("Close active application", "Sluit de actieve applicatie");
    Gtk::Widget* button = nullptr;
    ASSERT_TRUE(waitFor([&] { return (button = withTooltip(window, tooltip)) != nullptr; })) << "no close button";
    pause(300);
    clickAt(*withTooltip(window, tooltip));
    ASSERT_TRUE(waitFor([&] { return withTooltip(window, tooltip) == nullptr; })) << "the application stays";
    pause(500);
  }

  // One line of the table: the view, the theme, the pair that reads worst
  // and its ratio; and the walk's failure for each text that does not read.
  void measure(Gtk::Window& window, const std::string& name) {
    shoot(window, name);
    const auto shown = shown_readings::of(window, dark());
    std::cout << shown_readings::tableLine(name, GetParam().mode, shown) << std::endl;
    EXPECT_EQ(shown_readings::faults(shown), "") << name << " (" << GetParam().mode << "): texts and icons that do not read";
  }
  void signInToTheDesktop(Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    ASSERT_TRUE(waitFor([&] { return shows(window, dutch() ? "UITLOGGEN" : "LOGOUT"); })) << shownTexts(window);
    pause(1500);
  }
  void walkRows(const std::vector<ViewRow>& rows, const std::vector<std::string>& arguments = {}) {
    runProgram(arguments, [&](Gtk::Window& window) {
      ASSERT_NO_FATAL_FAILURE(signInToTheDesktop(window));
      for (const ViewRow& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NO_FATAL_FAILURE(open(window, row));
        measure(window, row.name);
        ASSERT_NO_FATAL_FAILURE(close(window));
      }
    });
  }

  fake::FakeShopOrders orders{service, records, &storage};
  fake::FakeShop shop{service, records};
  fake::FakeImports imports{service, records, storage};
  fake::FakeCampaigns campaigns{service, records};
  fake::FakeDashboard dashboard{service, records};
  fake::FakeServerAdmin serverAdmin{service, records};
  fake::FakeRecordEditing editing{service, records, &storage};
};

TEST_P(ContrastProgramGtkTest, EveryApplicationOfTheMakersDrawerReadsInBothThemes) {
  walkRows({
      {"admin-tools", "Management", "Beheer", "Admin tools", "Admin tools"},
      {"customers", "Management", "Beheer", "Customers", "Klanten"},
      {"users", "Management", "Beheer", "Users", "Gebruikers"},
      {"user-groups", "Management", "Beheer", "User-groups", "Gebruikersgroepen"},
      {"user-settings", "Management", "Beheer", "User settings", "Gebruikers instellingen"},
      {"metadata-definitions", "Management", "Beheer", "Metadata-definitions", "Metadata-definities"},
      {"import-definitions", "Management", "Beheer", "Import definitions", "Import definities"},
      {"json-import", "Management", "Beheer", "JSON import", "JSON importeren"},
      {"webshop-orders", "Management", "Beheer", "Webshop orders", "Webwinkel orders"},
      {"queue-metrics", "Metrics", "Statistieken", "Queue metrics", "Queue metrics"},
      {"machine-metrics", "Metrics", "Statistieken", "Machine metrics", "Machine metrics"},
      {"chat", nullptr, nullptr, "Chatroom", "Chatroom"},
      {"webshop", nullptr, nullptr, "Webshop", "Webwinkel"},
      {"shop-cart", nullptr, nullptr, "Shop cart", "Winkelwagen"},
      {"dashboard", nullptr, nullptr, "Dashboard", "Dashboard"},
      {"campaigns", nullptr, nullptr, "Packages", "Pakketten"},
      {"gallery", nullptr, nullptr, "Test application", "Test applicatie"},
  });
}

// The slide-out of a record of each definition application: its first
// row chosen and opened from the application's drawer.
TEST_P(ContrastProgramGtkTest, TheDefinitionFormsSlideOutsReadInBothThemes) {
  const std::vector<ViewRow> rows{
      {"metadata-definition-slideout", "Management", "Beheer", "Metadata-definitions", "Metadata-definities"},
      {"import-definition-slideout", "Management", "Beheer", "Import definitions", "Import definities"},
  };
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signInToTheDesktop(window));
    for (const ViewRow& row : rows) {
      SCOPED_TRACE(row.name);
      ASSERT_NO_FATAL_FAILURE(open(window, row));
      ASSERT_TRUE(waitFor([&] { return !tables(window).empty(); })) << "no list: " << shownTexts(window);
      clickAt(*tables(window).front(), 1, this->row(0));
      pause(600);
      ASSERT_NO_FATAL_FAILURE(clickMenuButton(window, t(row.entry, row.entryNl)));
      const std::string edit = t("Edit", "Bewerken");
      ASSERT_TRUE(waitFor([&] { return shows(window, edit); })) << shownTexts(window);
      pause(600);
      clickText(window, edit);
      const std::string save = t("SAVE", "OPSLAAN");
      ASSERT_TRUE(waitFor([&] { return shows(window, save) || shows(window, t("Save", "Opslaan")); })) << shownTexts(window);
      pause(1500);
      measure(window, row.name);
      const std::string cancel = t("CANCEL", "ANNULEREN");
      if (shows(window, cancel)) {
        clickText(window, cancel);
      } else {
        pressKey(window, GDK_KEY_Escape);
      }
      ASSERT_TRUE(waitFor([&] { return !shows(window, save) && !shows(window, t("Save", "Opslaan")); }))
          << "the slide-out stays: " << shownTexts(window);
      pause(500);
      ASSERT_NO_FATAL_FAILURE(close(window));
    }
  });
}

// The gallery's colour page: its texts, and the chip of its black colour
// on the page's ground.
TEST_P(ContrastProgramGtkTest, TheColourPagesReadInBothThemes) {
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    const std::string gallery = t("Test application", "Test applicatie");
    ASSERT_TRUE(waitFor([&] { return shows(window, gallery); })) << shownTexts(window);
    pause(1500);
    clickText(window, gallery);
    ASSERT_TRUE(waitFor([&] { return shows(window, "MD parallelReviewers"); })) << shownTexts(window);
    clickText(window, "MD parallelReviewers");
    clickAnywhere("CO color");
    ASSERT_TRUE(waitFor([&] { return shows(window, "color popup"); })) << shownTexts(window);
    pause(1500);
    measure(window, "colour-pages");
  });
}

INSTANTIATE_TEST_SUITE_P(Looks, ContrastProgramGtkTest, englishLightDutchDark(), lookName);

}  // namespace
}  // namespace tavrix
