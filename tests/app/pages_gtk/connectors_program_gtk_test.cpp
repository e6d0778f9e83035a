// The user and user-group connectors and the shop's DNA users dialog in the
// program, signed in as the maker's root user to the fake service with the
// development service's demo content and users, driven through the display
// server: Files and folders connects a user to the folder "Shop" and a user
// group to one of its files. In English and light, and in Dutch and dark.

#include <gtkmm.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "tests/app/pages_gtk/program_gtk_host.h"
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

INSTANTIATE_TEST_SUITE_P(Looks, ConnectorsProgramGtkTest, englishLightDutchDark(), lookName);

}  // namespace
}  // namespace tavrix
