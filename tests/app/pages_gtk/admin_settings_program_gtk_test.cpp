// User settings and the users of a shop in the program, signed in as the
// maker's root user (an administrator of its customer) to the fake service
// with the development service's users, driven through the display server:
// Management → User settings lists the first user's settings; the drawer's
// Edit opens a setting in its editor, which saves it and gives its lock
// back. Shop DNA shows each shop's linked users as an icon; a click opens
// the dialog in which a user is linked to the shop. In English and light,
// and in Dutch and dark.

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
    clickText(window, t("Management", "Beheer"));
    const std::string caption = t("User settings", "Gebruikers instellingen");
    clickText(window, caption);
    ASSERT_TRUE(waitFor([&] { return shows(window, t("1 User setting", "1 Gebruiker instelling")); }))
        << shownTexts(window);
    pause(1200);
    shoot(window, "list");
    ASSERT_TRUE(waitFor([&] { return !tables(window).empty(); })) << shownTexts(window);
    clickAt(*tables(window)[0], 1, row(0));
    pause(800);
    ASSERT_NO_FATAL_FAILURE(clickMenuButton(window, caption));
    pause(800);
    clickText(window, t("Edit", "Bewerken"));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("SAVE", "OPSLAAN")); })) << shownTexts(window);
    ASSERT_TRUE(waitFor([&] { return locks.locks().size() == 1; })) << "the setting is locked while it is edited";
    pause(1000);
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
    clickText(window, t("Management", "Beheer"));
    clickText(window, t("Users", "Gebruikers"));
    // Anouk de Vries signed in at 09:12 UTC, 10:12 in Amsterdam; the maker never did.
    ASSERT_TRUE(waitFor([&] { return shows(window, "2025-12-18 10:12:00") && shows(window, "--"); }))
        << shownTexts(window);
    pause(800);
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
    pause(600);
    shoot(window, "dna-users");
    clickText(window, t("APPLY", "TOEPASSEN"));
    ASSERT_TRUE(waitFor(linked)) << "Winkel Zwolle works for the shop";
    ASSERT_TRUE(waitFor([&] { return !shows(window, "zwolle@winkels.example"); })) << "the dialog closed";
    ASSERT_TRUE(waitFor([&] { return tooltipEndingWith(window, t("2 Users", "2 Gebruikers")) != nullptr; }))
        << "the count follows the new link";
    pause(600);
    shoot(window, "dna-linked");
  });
}

INSTANTIATE_TEST_SUITE_P(Looks, AdminSettingsProgramGtkTest, englishLightDutchDark(), lookName);

}  // namespace
}  // namespace tavrix
