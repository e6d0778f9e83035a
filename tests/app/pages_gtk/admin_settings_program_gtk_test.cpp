// User settings and the users of a shop in the program, signed in as the
// maker's root user (an administrator of its customer) to the fake service
// with the development service's users, driven through the display server:
// Management → User settings lists the first user's settings; the drawer's
// Edit opens a setting in its editor, which saves it and gives its lock
// back. Shop DNA shows each shop's linked users as an icon; a click opens
// the dialog in which a user is linked to the shop.
// Management → Users: the users filtered by group, one added from a
// template, edited, impersonated and left again, two deleted; Management →
// User-groups: found, added and edited. In English and light, and in Dutch
// and dark.

#include <gtkmm.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/app/pages_gtk/program_gtk_host.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/support/fake_service/fake_dna_users.h"
#include "tests/support/fake_service/fake_record_editing.h"
#include "tests/support/fake_store/fake_demo_content.h"
#include "tests/support/fake_store/fake_demo_users.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

class AdminSettingsProgramGtkTest : public ProgramWalk {
 protected:
  static void SetUpTestSuite() { useFreshHome("tavrix-admin-settings-"); }

  AdminSettingsProgramGtkTest() : ProgramWalk("settings") {
    const auto maker = seedMaker();
    content = fake::seedDemoContent(records, storage, customer);
    fake::seedDemoUsers(records, customer);
    fake::seedDnaUsersDemo(records, customer, content.shopFileId);
    auto me = maker;
    me["userGroupIds"] = fake::Json::array({idOf("TavrixUserGroup", "admin")});
    records.seed("TavrixUser", me);
    // A setting of the maker's own, the first user the application lists.
    records.seed("TavrixUserSetting", fake::Json{{"customerId", customer},
                                                 {"userId", maker["id"]},
                                                 {"name", "zq-demo-setting"},
                                                 {"setting", R"({"viewtype":"tile"})"},
                                                 {"active", true},
                                                 {"createdAt", "2025-09-01T08:00:00.000Z"}});
  }

  static Gtk::Widget* tooltipEndingWith(Gtk::Window& window, const std::string& end) {
    for (auto* w : find<Gtk::Widget>(window)) {
      if (w->get_has_tooltip() && visible(*w) && std::string(w->get_tooltip_text()).ends_with(end)) return w;
    }
    return nullptr;
  }
  // The user-group filter of the users' toolbar (the bar's debug groups
  // button has the same tip): the group of the description ticked or
  // unticked in its menu.
  void tickGroup(Gtk::Window& window, const std::string& group) {
    Gtk::Widget* filter = nullptr;
    for (auto* w : find<Gtk::Widget>(window)) {
      if (w->get_has_tooltip() && w->get_tooltip_text() == t("User-groups", "Gebruikersgroepen") && visible(*w) && placeOf(window, *w).y > 100) {
        filter = w;
      }
    }
    ASSERT_NE(filter, nullptr) << "no user-group filter";
    clickAt(*filter);
    clickAnywhere(group);
    pause(400);
  }

  // The dashboard that the edition opens by itself a second after a
  // sign-in or the start of an impersonation, over whatever is open: the
  // drawer's entry and the page's caption.
  void waitForDashboard(Gtk::Window& window) {
    ASSERT_TRUE(waitFor([&] {
      int shown = 0;
      for (auto* l : find<Gtk::Label>(window)) shown += l->get_text() == "Dashboard" && visible(*l) ? 1 : 0;
      return shown == 2;
    })) << shownTexts(window);
  }

  fake::FakeDemoContent content;
  fake::FakeRecordEditing editing{service, records, &storage};
  fake::FakeDnaUsers dnaUsers{service, records, storage};
};

TEST_P(AdminSettingsProgramGtkTest, AUserSettingIsEditedFromTheDrawerAndSaved) {
  const std::int64_t setting = idOf("TavrixUserSetting", "zq-demo-setting");
  ASSERT_NE(setting, 0);
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Management", "Beheer")); })) << shownTexts(window);
    const std::string caption = t("User settings", "Gebruikers instellingen");
    ASSERT_NO_FATAL_FAILURE(openFromDrawer(window, t("Management", "Beheer"), caption));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("1 User setting", "1 Gebruiker instelling")); }))
        << shownTexts(window);
    settleForPicture(1200);
    shoot(window, "list");
    ASSERT_TRUE(waitFor([&] { return !tables(window).empty(); })) << shownTexts(window);
    clickAt(*tables(window)[0], 1, row(0));
    pause(800);
    ASSERT_NO_FATAL_FAILURE(clickMenuButton(window, caption));
    pause(800);
    clickText(window, t("Edit", "Bewerken"));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("SAVE", "OPSLAAN")); })) << shownTexts(window);
    ASSERT_TRUE(waitFor([&] { return locks.locks().size() == 1; })) << "the setting is locked while it is edited";
    settleForPicture(1000);
    shoot(window, "editor");
    clickText(window, t("SAVE", "OPSLAAN"));
    ASSERT_TRUE(waitFor([&] { return !shows(window, t("SAVE", "OPSLAAN")); })) << shownTexts(window);
    ASSERT_TRUE(waitFor([&] { return locks.locks().empty(); })) << "the lock went back";
    ASSERT_TRUE(waitFor([&] { return records.find("TavrixUserSetting", setting)->value("version", 0) > 1; }))
        << "the setting was saved";
  });
}

// The users list's "Last login": the local time of the last sign-in, "--"
// for a user who never signed in.
TEST_P(AdminSettingsProgramGtkTest, TheUsersListShowsTheLastLogin) {
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Management", "Beheer")); })) << shownTexts(window);
    ASSERT_NO_FATAL_FAILURE(openFromDrawer(window, t("Management", "Beheer"), t("Users", "Gebruikers")));
    // Anouk de Vries signed in at 09:12 UTC, 10:12 in Amsterdam; the maker never did.
    ASSERT_TRUE(waitFor([&] { return shows(window, "2025-12-18 10:12:00") && shows(window, "--"); }))
        << shownTexts(window);
    settleForPicture(800);
    shoot(window, "users");
  });
}

TEST_P(AdminSettingsProgramGtkTest, AUserIsLinkedToAShopFromTheShopDnaList) {
  // The dialog offers the shops' own users.
  const std::int64_t zwolle = idOf("TavrixUser", "Winkel Zwolle");
  ASSERT_NE(zwolle, 0);
  const auto linked = [&] {
    return records.find("TavrixUser", zwolle)->dump().find(std::to_string(content.shopFileId)) != std::string::npos;
  };
  ASSERT_FALSE(linked());
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    clickText(window, t("Shop DNA", "Winkel DNA"));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("3 Files", "3 Bestanden")); })) << shownTexts(window);
    pause(1500);
    shoot(window, "dna-list");
    // Winkel Utrecht works for the shop 0412.
    Gtk::Widget* icon = nullptr;
    ASSERT_TRUE(waitFor([&] { return (icon = tooltipEndingWith(window, t("1 User", "1 Gebruiker"))) != nullptr; }))
        << shownTexts(window);
    pause(600);
    clickAt(*icon);
    ASSERT_TRUE(waitFor([&] { return shows(window, "utrecht@winkels.example"); })) << shownTexts(window);
    ASSERT_TRUE(waitFor([&] { return shows(window, "zwolle@winkels.example"); })) << shownTexts(window);
    pause(800);
    clickText(window, "zwolle@winkels.example");
    pause(400);
    Gtk::Widget* add = withTooltip(window, t("Add", "Toevoegen"));
    ASSERT_NE(add, nullptr) << "no Add button";
    clickAt(*add);
    settleForPicture(600);
    shoot(window, "dna-users");
    clickText(window, t("APPLY", "TOEPASSEN"));
    ASSERT_TRUE(waitFor(linked)) << "Winkel Zwolle works for the shop";
    ASSERT_TRUE(waitFor([&] { return !shows(window, "zwolle@winkels.example"); })) << "the dialog closed";
    ASSERT_TRUE(waitFor([&] { return tooltipEndingWith(window, t("2 Users", "2 Gebruikers")) != nullptr; }))
        << "the count follows the new link";
    settleForPicture(600);
    shoot(window, "dna-linked");
  });
}

// The users of the product edition's customer, which the maker's root user
// works as: filtered by group, one added from a template, one edited, one
// taken the place of and left again, two deleted; the spreadsheet import
// opened and closed.
TEST_P(AdminSettingsProgramGtkTest, TheUsersAreFilteredAddedEditedImpersonatedAndDeleted) {
  const std::int64_t product = records.seedCustomer("TalvoMediaManager", "media-manager.example")["id"].get<std::int64_t>();
  fake::seedStandardDefinitions(records, product);
  fake::seedDemoUsers(records, product);
  runProgram({"--customer", "TalvoMediaManager"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    ASSERT_NO_FATAL_FAILURE(waitForDashboard(window));
    ASSERT_NO_FATAL_FAILURE(openFromDrawer(window, t("Management", "Beheer"), t("Users", "Gebruikers")));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("10 Users", "10 Gebruikers")); })) << shownTexts(window);
    pause(1200);
    shoot(window, "users-all");
    // The shops' group: the three shops and their template.
    ASSERT_NO_FATAL_FAILURE(tickGroup(window, "shop"));
    shoot(window, "users-groups-filter");
    for (auto* top : Gtk::Window::list_toplevels()) {
      if (top != &window && top->get_mapped()) screenshotIfAsked(*top, "menu");
    }
    pressKey(window, GDK_KEY_Escape);
    ASSERT_TRUE(waitFor([&] { return shows(window, t("4 Users", "4 Gebruikers")); })) << shownTexts(window);
    settleForPicture(600);
    shoot(window, "users-shops");
    // "not": everybody outside the shops' group.
    clickText(window, "any");
    clickText(window, "not");
    ASSERT_TRUE(waitFor([&] { return shows(window, t("6 Users", "6 Gebruikers")); })) << shownTexts(window);
    clickText(window, "not");
    clickText(window, "any");
    ASSERT_NO_FATAL_FAILURE(tickGroup(window, "shop"));
    pressKey(window, GDK_KEY_Escape);
    ASSERT_TRUE(waitFor([&] { return shows(window, t("10 Users", "10 Gebruikers")); })) << shownTexts(window);
    pause(600);
    // Winkel Utrecht's place is taken from its row's last icon, and left again.
    Gtk::DrawingArea* table = tables(window).at(0);
    clickAt(*table, 1, Point{table->get_allocated_width() - 32, row(8).second});
    pause(1500);
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Switching to user 'Winkel Utrecht'", "Omschakelen naar gebruiker 'Winkel Utrecht'")); }))
        << shownTexts(window);
    const std::string back = t("Switch to user 'Maker'", "Terug naar 'Maker'");
    ASSERT_TRUE(waitFor([&] { return shows(window, back); })) << shownTexts(window);
    ASSERT_NO_FATAL_FAILURE(waitForDashboard(window));
    shoot(window, "users-impersonating");
    clickText(window, back);
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Management", "Beheer")); })) << shownTexts(window);
    ASSERT_TRUE(waitFor([&] { return !shows(window, back); })) << shownTexts(window);
    // Back as the root user, still working as the customer: the
    // applications closed, and the dashboard opens again.
    ASSERT_NO_FATAL_FAILURE(waitForDashboard(window));
    ASSERT_NO_FATAL_FAILURE(openFromDrawer(window, t("Management", "Beheer"), t("Users", "Gebruikers")));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("10 Users", "10 Gebruikers")); })) << shownTexts(window);
    pause(800);
    // A new shop from the shops' template.
    ASSERT_NO_FATAL_FAILURE(clickMenuButton(window, t("Users", "Gebruikers")));
    pause(600);
    clickText(window, t("Add", "Toevoegen"));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("User template", "Gebruikers template")); })) << shownTexts(window);
    pause(400);
    clickText(window, t("None", "Geen"));
    clickAnywhere("Winkel");
    settleForPicture(400);
    shoot(window, "users-template");
    clickText(window, t("Apply", "Toepassen"));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Save", "Opslaan")); })) << shownTexts(window);
    pause(1000);
    shoot(window, "users-new");
    Gtk::Entry* name = entryBeside(window, t("Name", "Naam"));
    ASSERT_NE(name, nullptr) << "no name field";
    clickAt(*name);
    ASSERT_TRUE(waitFor([&] { return window.get_focus() == name; }));
    typeText(window, "Winkel Delft");
    pause(400);
    clickText(window, t("Save", "Opslaan"));
    const auto stored = [&](const std::string& named) -> std::optional<fake::Json> {
      for (const auto& r : records.records("TavrixUser")) {
        if (r.value("customerId", 0) == product && r.value("name", "") == named) return r;
      }
      return std::nullopt;
    };
    ASSERT_TRUE(waitFor([&] { return stored("Winkel Delft").has_value(); })) << shownTexts(window);
    EXPECT_EQ(stored("Winkel Delft")->value("userGroupIds", fake::Json()), stored("* Winkel")->value("userGroupIds", fake::Json()))
        << "the template's groups";
    ASSERT_TRUE(waitFor([&] { return shows(window, t("11 Users", "11 Gebruikers")); })) << shownTexts(window);
    ASSERT_TRUE(waitFor([&] { return !shows(window, t("Save", "Opslaan")); })) << shownTexts(window);
    pause(800);
    // Edited from the drawer: the new shop, ninth by name, gets its full name.
    Gtk::DrawingArea* list = tables(window).at(0);
    clickAt(*list, 1, row(8));
    pause(600);
    ASSERT_NO_FATAL_FAILURE(clickMenuButton(window, t("Users", "Gebruikers")));
    pause(600);
    clickText(window, t("Edit", "Bewerken"));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Save", "Opslaan")); })) << shownTexts(window);
    ASSERT_TRUE(waitFor([&] { return locks.locks().size() == 1; })) << "the user is locked while it is edited";
    pause(1000);
    name = editorEntry(window, "Winkel Delft");
    ASSERT_NE(name, nullptr) << "no name field";
    clickAt(*name);
    ASSERT_TRUE(waitFor([&] { return window.get_focus() == name; }));
    pressKey(window, GDK_KEY_End);
    typeText(window, " Centrum");
    settleForPicture(400);
    shoot(window, "users-edit");
    clickText(window, t("Save", "Opslaan"));
    ASSERT_TRUE(waitFor([&] { return stored("Winkel Delft Centrum").has_value(); })) << shownTexts(window);
    ASSERT_TRUE(waitFor([&] { return !shows(window, t("Save", "Opslaan")); })) << shownTexts(window);
    ASSERT_TRUE(waitFor([&] { return locks.locks().empty(); })) << "the lock went back";
    pause(800);
    // Two deleted at once: Daan Bakker and Eva Mulder, sixth and seventh.
    // The edited shop is still selected: its tick goes, theirs come.
    list = tables(window).at(0);
    for (int at : {8, 5, 6}) {
      clickAt(*list, 1, Point{24, row(at).second});
      pause(300);
    }
    ASSERT_TRUE(waitFor([&] { return shows(window, t("11 Users, 2 Selected", "11 Gebruikers, 2 Geselecteerd")); }))
        << shownTexts(window);
    const std::string question = t("Delete 2 users?", "Verwijder 2 gebruikers?");
    const auto askToDelete = [&] {
      ASSERT_NO_FATAL_FAILURE(clickMenuButton(window, t("Users", "Gebruikers")));
      pause(600);
      clickText(window, t("Delete", "Verwijderen"));
      clickText(window, t("Delete users", "Verwijder gebruikers"));
      ASSERT_TRUE(waitFor([&] { return shows(window, question); })) << shownTexts(window);
    };
    ASSERT_NO_FATAL_FAILURE(askToDelete());
    // Escape answers no: the question closes and both stay.
    pause(600);
    pressKey(window, GDK_KEY_Escape);
    ASSERT_TRUE(waitFor([&] { return !shows(window, question); })) << "Escape leaves the question open";
    pause(800);
    EXPECT_TRUE(stored("Daan Bakker") && stored("Eva Mulder")) << "Escape deleted them";
    ASSERT_TRUE(waitFor([&] { return shows(window, t("11 Users, 2 Selected", "11 Gebruikers, 2 Geselecteerd")); }))
        << shownTexts(window);
    ASSERT_NO_FATAL_FAILURE(askToDelete());
    settleForPicture(400);
    shoot(window, "users-delete");
    clickText(window, t("Yes", "Ja"));
    ASSERT_TRUE(waitFor([&] { return !stored("Daan Bakker") && !stored("Eva Mulder"); })) << shownTexts(window);
    ASSERT_TRUE(waitFor([&] { return shows(window, t("9 Users", "9 Gebruikers")); })) << shownTexts(window);
    ASSERT_TRUE(waitFor([&] { return locks.locks().empty(); })) << "the locks went back";
    pause(600);
    shoot(window, "users-deleted");
    // The spreadsheet import opens beside the list, and closes again.
    ASSERT_NO_FATAL_FAILURE(clickMenuButton(window, t("Users", "Gebruikers")));
    clickText(window, t("Import/Export", "Importeren/Exporteren"));
    clickText(window, t("Import spreadsheet", "Spreadsheet importeren"));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Import definition", "Import definitie")); })) << shownTexts(window);
    settleForPicture(300);
    shoot(window, "users-import");
    clickText(window, t("Close", "Sluiten"));
    ASSERT_TRUE(waitFor([&] { return !shows(window, t("Import definition", "Import definitie")); })) << shownTexts(window);
  });
}

// The user groups of the maker's customer: found by the search field, one
// added and one edited from the drawer, which offers no deletion.
TEST_P(AdminSettingsProgramGtkTest, TheUserGroupsAreFilteredAddedAndEdited) {
  const auto group = [&](const std::string& named) -> std::optional<fake::Json> {
    for (const auto& r : records.records("TavrixUserGroup")) {
      if (r.value("customerId", 0) == customer && r.value("name", "") == named) return r;
    }
    return std::nullopt;
  };
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Management", "Beheer")); })) << shownTexts(window);
    const std::string caption = t("User-groups", "Gebruikersgroepen");
    ASSERT_NO_FATAL_FAILURE(openFromDrawer(window, t("Management", "Beheer"), caption));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("6 User-groups", "6 Gebruikersgroepen")); })) << shownTexts(window);
    pause(1200);
    shoot(window, "groups");
    Gtk::Entry* search = nullptr;
    for (auto* entry : find<Gtk::Entry>(window)) {
      if (visible(*entry) && placeOf(window, *entry).y < 120) search = entry;
    }
    ASSERT_NE(search, nullptr) << "no search field";
    clickAt(*search);
    ASSERT_TRUE(waitFor([&] { return window.get_focus() == search; }));
    typeText(window, "upload");
    ASSERT_TRUE(waitFor([&] { return shows(window, t("1 User-group", "1 Gebruikersgroep")); })) << shownTexts(window);
    pause(600);
    shoot(window, "groups-found");
    pressKey(window, GDK_KEY_a, GDK_CONTROL_MASK);
    pressKey(window, GDK_KEY_BackSpace);
    ASSERT_TRUE(waitFor([&] { return shows(window, t("6 User-groups", "6 Gebruikersgroepen")); })) << shownTexts(window);
    pause(600);
    // Added: the printers' group.
    ASSERT_NO_FATAL_FAILURE(clickMenuButton(window, caption));
    pause(600);
    EXPECT_FALSE(shows(window, t("Delete", "Verwijderen"))) << "the drawer offers no deletion";
    clickText(window, t("Add", "Toevoegen"));
    Gtk::Entry* name = nullptr;
    ASSERT_TRUE(waitFor([&] { return (name = editorEntry(window, t("User-group", "Gebruikersgroep"))) != nullptr; }))
        << shownTexts(window);
    pause(800);
    shoot(window, "groups-new");
    clickAt(*name);
    ASSERT_TRUE(waitFor([&] { return window.get_focus() == name; }));
    pressKey(window, GDK_KEY_a, GDK_CONTROL_MASK);
    typeText(window, "Drukkerij");
    pause(400);
    clickText(window, t("SAVE", "OPSLAAN"));
    ASSERT_TRUE(waitFor([&] { return group("Drukkerij").has_value(); })) << shownTexts(window);
    ASSERT_TRUE(waitFor([&] { return shows(window, t("7 User-groups", "7 Gebruikersgroepen")); })) << shownTexts(window);
    ASSERT_TRUE(waitFor([&] { return !shows(window, t("SAVE", "OPSLAAN")); })) << shownTexts(window);
    pause(800);
    // Edited: the managers' description. The list sorts by name without
    // regard to case: admin, campaign, dev, Drukkerij, manager.
    clickAt(*tables(window).at(0), 1, row(4));
    pause(600);
    ASSERT_NO_FATAL_FAILURE(clickMenuButton(window, caption));
    pause(600);
    clickText(window, t("Edit", "Bewerken"));
    Gtk::Entry* description = nullptr;
    ASSERT_TRUE(waitFor([&] { return (description = editorEntry(window, "Managers")) != nullptr; })) << shownTexts(window);
    ASSERT_TRUE(waitFor([&] { return locks.locks().size() == 1; })) << "the group is locked while it is edited";
    pause(800);
    clickAt(*description);
    ASSERT_TRUE(waitFor([&] { return window.get_focus() == description; }));
    pressKey(window, GDK_KEY_End);
    typeText(window, " en planners");
    settleForPicture(400);
    shoot(window, "groups-edit");
    clickText(window, t("SAVE", "OPSLAAN"));
    ASSERT_TRUE(waitFor([&] { return group("manager")->value("description", "") == "Managers en planners"; }))
        << shownTexts(window);
    ASSERT_TRUE(waitFor([&] { return !shows(window, t("SAVE", "OPSLAAN")); })) << shownTexts(window);
    ASSERT_TRUE(waitFor([&] { return locks.locks().empty(); })) << "the lock went back";
    settleForPicture(600);
    shoot(window, "groups-edited");
  });
}

INSTANTIATE_TEST_SUITE_P(Looks, AdminSettingsProgramGtkTest, englishLightDutchDark(), lookName);

}  // namespace
}  // namespace tavrix
