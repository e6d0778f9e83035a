// The user and user-group connectors and the shop's DNA users dialog in the
// program, signed in as the maker's root user to the fake service with the
// development service's demo content and users, driven through the display
// server: Files and folders connects a user to the folder "Shop" and a user
// group to one of its files; a connector opened by keyboard closes by
// Escape. In English and light, and in Dutch and dark.

#include <gtkmm.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/pages_gtk/program_gtk_host.h"
#include "tests/app/pages_gtk/tab_walk.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/support/fake_service/fake_record_editing.h"
#include "tests/support/fake_store/fake_demo_content.h"
#include "tests/support/fake_store/fake_demo_users.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

class ConnectorsProgramGtkTest : public ProgramWalk {
 protected:
  static void SetUpTestSuite() { useFreshHome("tavrix-connectors-"); }

  ConnectorsProgramGtkTest() : ProgramWalk("connectors") {
    const auto maker = seedMaker();
    const auto content = fake::seedDemoContent(records, storage, customer);
    tree = fake::seedFileSystemDemoTree(records, storage, customer, content);
    fake::seedDemoUsers(records, customer);
    // The maker administers the users.
    auto me = maker;
    me["userGroupIds"] = fake::Json::array({idOf("TavrixUserGroup", "admin")});
    records.seed("TavrixUser", me);
  }

  std::string app() const { return t("Files and folders", "Bestanden en mappen"); }

  bool lists(const char* className, std::int64_t id, const char* key, std::int64_t linked) const {
    auto record = records.find(className, id);
    if (!record) return false;
    for (const auto& v : record->value(key, fake::Json::array())) {
      if (v == linked) return true;
    }
    return false;
  }
  void openRootFolder(Gtk::Window& window, const std::string& folder) {
    const int at = rootFolderRow(folder);
    ASSERT_TRUE(waitFor([&] { return shows(window, app()); })) << shownTexts(window);
    clickText(window, app());
    ASSERT_TRUE(waitFor([&] { return tables(window).size() == 1; })) << shownTexts(window);
    pause(500);
    clickAt(*tables(window)[0], 1, row(at));
    ASSERT_TRUE(waitFor([&] { return tables(window).size() == 2; })) << "the file pane shows the folder's files";
    pause(800);
  }
  void clickManagement(Gtk::Window& window, const std::string& entry) {
    Gtk::Label* caption = nullptr;
    ASSERT_TRUE(waitFor([&] { return (caption = rightmost(window, app())) != nullptr; }));
    int x = 0, y = 0;
    caption->translate_coordinates(window, 0, 0, x, y);
    clickAt(window, 1, Point{x - 28, y + caption->get_allocated_height() / 2});
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Management", "Beheer")); })) << shownTexts(window);
    pause(400);
    clickText(window, t("Management", "Beheer"));
    ASSERT_TRUE(waitFor([&] { return shows(window, entry); })) << shownTexts(window);
    pause(300);
    clickText(window, entry);
  }
  // The entry of the label moved to the right list, with a look at it.
  void choose(Gtk::Window& window, const std::string& label, const std::string& shot) {
    ASSERT_TRUE(waitFor([&] { return shows(window, label); })) << shownTexts(window);
    pause(800);
    clickText(window, label);
    pause(400);
    Gtk::Widget* add = nullptr;
    for (auto* w : find<Gtk::Widget>(window)) {
      if (w->get_has_tooltip() && w->get_tooltip_text() == t("Add", "Toevoegen") && visible(*w)) add = w;
    }
    ASSERT_NE(add, nullptr) << "no Add button";
    clickAt(*add);
    settleForPicture(600);
    shoot(window, shot);
  }

  fake::FakeFileSystemTree tree;
  fake::FakeRecordEditing editing{service, records, &storage};
};

TEST_P(ConnectorsProgramGtkTest, AUserIsConnectedToAFolderAndAGroupToAFile) {
  const std::int64_t folder = idOf("TavrixFolder", "Shop");
  const std::int64_t carla = idOf("TavrixUser", "Carla Smit");
  const std::int64_t managers = idOf("TavrixUserGroup", "manager");
  ASSERT_NE(folder * carla * managers, 0);
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    ASSERT_NO_FATAL_FAILURE(openRootFolder(window, "Shop"));
    ASSERT_NO_FATAL_FAILURE(clickManagement(window, t("Users", "Gebruikers")));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Edit folder 'Shop' users", "Bewerk map 'Shop' gebruikers")); }))
        << shownTexts(window);
    ASSERT_NO_FATAL_FAILURE(choose(window, "carla@talvo-merisk.example", "folder-users"));
    clickText(window, t("SAVE", "OPSLAAN"));
    ASSERT_TRUE(waitFor([&] { return lists("TavrixFolder", folder, "userIds", carla); })) << "the folder has Carla";
    ASSERT_TRUE(waitFor([&] { return !shows(window, t("SAVE", "OPSLAAN")); })) << "the connector closed";
    ASSERT_TRUE(waitFor([&] { return locks.locks().empty(); })) << "the lock went back";
    // A file of the folder: its user groups.
    pause(800);
    clickAt(*tables(window)[1], 1, row(0));
    pause(800);
    ASSERT_NO_FATAL_FAILURE(clickManagement(window, t("User-groups", "Gebruikersgroepen")));
    ASSERT_TRUE(waitFor([&] { return shows(window, "Managers"); })) << shownTexts(window);
    ASSERT_NO_FATAL_FAILURE(choose(window, "Managers", "file-groups"));
    clickText(window, t("SAVE", "OPSLAAN"));
    ASSERT_TRUE(waitFor([&] {
      for (const auto& f : records.records("TavrixFile")) {
        if (f.value("parentId", fake::Json()) == folder && lists("TavrixFile", f["id"].get<std::int64_t>(), "userGroupIds", managers)) {
          return true;
        }
      }
      return false;
    })) << "a file of the folder has the managers";
    ASSERT_TRUE(waitFor([&] { return !shows(window, t("SAVE", "OPSLAAN")); })) << "the connector closed";
    ASSERT_TRUE(waitFor([&] { return locks.locks().empty(); })) << "the lock went back";
  });
}

// The folder's users connector opened by keyboard from the application's
// drawer, a user chosen in it by keyboard: Escape does what its Cancel
// does. Nothing is stored, the lock goes back, and the focus is on the
// menu button that opened the drawer again.
TEST_P(ConnectorsProgramGtkTest, AConnectorOpenedByKeyboardClosesByEscapeAndStoresNothing) {
  const std::int64_t folder = idOf("TavrixFolder", "Shop");
  const std::int64_t carla = idOf("TavrixUser", "Carla Smit");
  ASSERT_NE(folder * carla, 0);
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    ASSERT_NO_FATAL_FAILURE(openRootFolder(window, "Shop"));
    Gtk::Label* caption = rightmost(window, app());
    ASSERT_NE(caption, nullptr);
    const auto menu = tab_walk::openFromMenuByKeys(window, *caption, {t("Management", "Beheer"), t("Users", "Gebruikers")});
    ASSERT_TRUE(menu.has_value()) << "the users connector is not reached by keyboard: " << shownTexts(window);
    const std::string title = t("Edit folder 'Shop' users", "Bewerk map 'Shop' gebruikers");
    ASSERT_TRUE(waitFor([&] { return shows(window, title); })) << shownTexts(window);
    // The search narrows the lists to the user; Tab goes on to the left
    // list, Space chooses its row, and Space on Add moves it across, after
    // which the focus is on the list it went to.
    const std::string mail = "carla@talvo-merisk.example";
    ASSERT_TRUE(waitFor([&] { return shows(window, mail) && shows(window, "anouk@talvo-merisk.example"); })) << shownTexts(window);
    pause(600);
    Gtk::Entry* search = nullptr;
    for (auto* e : find<Gtk::Entry>(window)) {
      if (visible(*e) && placeOf(window, *e).x > window.get_allocated_width() / 2 && placeOf(window, *e).y > 120) search = e;
    }
    ASSERT_NE(search, nullptr);
    ASSERT_EQ(tab_walk::tabTo(window, [&](Gtk::Widget& w) { return &w == search; }, 150), search)
        << "Tab does not reach the search: " << tab_walk::focusName(window);
    typeText(window, "carla");
    pressKey(window, GDK_KEY_Return);
    ASSERT_TRUE(waitFor([&] { return !shows(window, "anouk@talvo-merisk.example"); })) << shownTexts(window);
    pause(300);
    const auto centre = [&](Gtk::Widget& w) {
      const auto at = placeOf(window, w);
      return std::pair{at.x + at.width / 2, at.y + at.height / 2};
    };
    const auto [cx, cy] = centre(*label(window, mail));
    ASSERT_NE(tab_walk::tabTo(window, [&](Gtk::Widget& w) { return tab_walk::covers(window, w, cx, cy); }, 20), nullptr)
        << "Tab does not reach the list of users";
    pressKey(window, GDK_KEY_space);
    tab_walk::settle(window);
    Gtk::Widget* add = withTooltip(window, t("Add", "Toevoegen"));
    ASSERT_NE(add, nullptr);
    ASSERT_NE(tab_walk::tabTo(window, [&](Gtk::Widget& w) { return tab_walk::inside(&w, *add) || tab_walk::inside(add, w); }, 20),
              nullptr)
        << "Tab does not reach Add (the row was not chosen?)";
    pressKey(window, GDK_KEY_space);
    ASSERT_TRUE(waitFor([&] { return label(window, mail) != nullptr && centre(*label(window, mail)).first > cx + 200; }))
        << "Space on Add does not move the user across";
    const auto [rx, ry] = centre(*label(window, mail));
    EXPECT_TRUE(waitFor([&] { return window.get_focus() != nullptr && tab_walk::covers(window, *window.get_focus(), rx, ry); }))
        << "the focus is not on the list the user went to: " << tab_walk::focusName(window);
    tab_walk::settle(window);
    shoot(window, "connector-before-escape");
    ASSERT_FALSE(locks.locks().empty()) << "the connector holds the folder's lock";
    pressKey(window, GDK_KEY_Escape);
    EXPECT_TRUE(waitFor([&] { return !shows(window, title); })) << "Escape does not close the connector";
    EXPECT_TRUE(waitFor([&] { return locks.locks().empty(); })) << "the lock went back";
    EXPECT_FALSE(lists("TavrixFolder", folder, "userIds", carla)) << "the escaped connector stored the user";
    EXPECT_TRUE(waitFor([&] { return tab_walk::focusAt(window, *menu); }))
        << "the focus does not come back to the menu button: " << tab_walk::focusName(window);
    tab_walk::settle(window);
    shoot(window, "connector-escaped");
  });
}

INSTANTIATE_TEST_SUITE_P(Looks, ConnectorsProgramGtkTest, englishLightDutchDark(), lookName);

}  // namespace
}  // namespace tavrix
