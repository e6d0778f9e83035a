// The administration in the program, signed in to the fake service and
// driven through the display server: the maker's root user exports the
// users' sheet from Management → Users, which lands in the downloads
// folder; a user of the product edition's own customer changes the
// password in the own settings dialog of the bar. In English and light,
// and in Dutch and dark.

#include <gtkmm.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "colours/colors/colors.h"
#include "core/services/file_io.h"
#include "tests/app/pages_gtk/program_gtk_host.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/support/fake_service/fake_record_editing.h"
#include "tests/support/fake_service/fake_user_exports.h"
#include "tests/support/fake_store/fake_demo_content.h"
#include "tests/support/fake_store/fake_demo_users.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;
namespace fs = std::filesystem;

inline constexpr const char* kOwnEmail = "manager@mediamanager.example";

class AdminProgramGtkTest : public ProgramWalk {
 protected:
  static void SetUpTestSuite() { useFreshHome("tavrix-admin-"); }

  AdminProgramGtkTest() : ProgramWalk("admin") {
    const auto maker = seedMaker();
    fake::seedDemoContent(records, storage, customer);
    fs::create_directories(downloads);
    FileIo::instance().setDownloadsDirectory(downloads.string());
  }
  ~AdminProgramGtkTest() override {
    FileIo::instance().setDownloadsDirectory(std::nullopt);
    fs::remove_all(downloads);
  }

  void openManagement(Gtk::Window& window, const std::string& entry, const std::string& counted) {
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Management", "Beheer")); })) << shownTexts(window);
    clickText(window, t("Management", "Beheer"));
    clickText(window, entry);
    ASSERT_TRUE(waitFor([&] {
      for (auto* l : find<Gtk::Label>(window)) {
        const std::string text = l->get_text();
        if (visible(*l) && text.size() > counted.size() && text.ends_with(counted)) return true;
      }
      return false;
    })) << shownTexts(window);
    pause(1500);
  }
  fs::path downloads = fs::temp_directory_path() / ("admin-program-" + std::to_string(getpid()));
  fake::FakeRecordEditing editing{service, records, &storage};
  fake::FakeUserExports userExports{service, records, storage};
};

TEST_P(AdminProgramGtkTest, TheUsersSheetIsExportedIntoTheDownloadsFolder) {
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    // Nothing here looks a colour up: the start built the books.
    EXPECT_TRUE(waitFor([] { return colorBooksBuilt(); })) << "the colour books, built after the first frame";
    ASSERT_NO_FATAL_FAILURE(openManagement(window, t("Users", "Gebruikers"), t(" User", " Gebruiker")));
    clickMenuButton(window, t("Users", "Gebruikers"));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Import/Export", "Importeren/Exporteren")); })) << shownTexts(window);
    pause(400);
    clickText(window, t("Import/Export", "Importeren/Exporteren"));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Export spreadsheet", "Spreadsheet exporteren")); }))
        << shownTexts(window);
    pause(400);
    clickText(window, t("Export spreadsheet", "Spreadsheet exporteren"));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Select export options", "Selecteer export opties")); }))
        << shownTexts(window);
    settleForPicture(800);
    shoot(window, "users-export");
    clickText(window, t("EXPORT", "EXPORTEREN"));
    ASSERT_TRUE(waitFor([&] { return !userExports.calls.empty(); })) << shownTexts(window);
    ASSERT_TRUE(waitFor([&] {
      for (const auto& e : fs::directory_iterator(downloads)) {
        if (e.path().filename().string().starts_with("TalvoMerisk_users_")) return true;
      }
      return false;
    })) << "the sheet in the downloads folder";
    ASSERT_TRUE(waitFor([&] { return !shows(window, t("Select export options", "Selecteer export opties")); }));
  });
}

// A user of the product edition's own customer (not the root customer)
// opens the own settings from the bar and gives a new password.
TEST_P(AdminProgramGtkTest, TheOwnSettingsDialogChangesThePassword) {
  const auto own = records.seedCustomerWithUser("TalvoMediaManager", service.auth().addUser("Manager", kOwnEmail, kRootPassword),
                                                "Manager", kOwnEmail);
  const std::int64_t ownId = own["id"].get<std::int64_t>();
  signInEmail = kOwnEmail;
  runProgram({"--customer", "TalvoMediaManager"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    const std::string tip = t("User settings", "Gebruikers instellingen");
    ASSERT_TRUE(waitFor([&] { return withTooltip(window, tip) != nullptr; })) << shownTexts(window);
    pause(1500);
    clickAt(*withTooltip(window, tip));
    Gtk::Entry* password = nullptr;
    ASSERT_TRUE(waitFor([&] {
      for (auto* entry : find<Gtk::Entry>(window)) {
        if (visible(*entry) && !entry->get_visibility()) password = entry;
      }
      return password != nullptr;
    })) << shownTexts(window);
    pause(800);
    clickAt(*password);
    ASSERT_TRUE(waitFor([&] { return window.get_focus() == password; }));
    typeText(window, "Zomer-Avond-2024");
    settleForPicture(600);
    shoot(window, "own-settings");
    clickText(window, t("Save", "Opslaan"));
    ASSERT_TRUE(waitFor([&] {
      auto user = records.find("TavrixUser", ownId);
      return user && user->dump().find("Wm9tZXItQXZvbmQtMjAyNA==") != std::string::npos;
    })) << "the new password reached the service";
    ASSERT_TRUE(waitFor([&] { return !shows(window, t("Save", "Opslaan")); })) << "the dialog closed";
    ASSERT_TRUE(waitFor([&] { return locks.locks().empty(); })) << "the lock went back";
  });
}

// The users' table, dragged with the mouse: one user's long name makes it
// wider than the window, and a drag sideways moves it with the pointer,
// pixel for pixel; a drag ticks no row, a click ticks one.
TEST_P(AdminProgramGtkTest, ADragScrollsTheUsersTableAndOnlyAClickTicksARow) {
  fake::seedDemoUsers(records, customer);
  records.seed("TavrixUser", fake::Json{{"customerId", customer},
                                        {"name", "Afdeling " + std::string(150, 'a')},
                                        {"active", true},
                                        {"createdAt", "2025-06-02T08:00:00.000Z"}});
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    ASSERT_NO_FATAL_FAILURE(openManagement(window, t("Users", "Gebruikers"), t(" Users", " Gebruikers")));
    ASSERT_TRUE(waitFor([&] { return !tables(window).empty(); })) << shownTexts(window);
    Gtk::DrawingArea& table = *tables(window).front();
    int ox = 0, oy = 0;
    window.get_window()->get_origin(ox, oy);
    const auto at = placeOf(window, table);
    // The titles and the ten rows, inside the frame that shows the
    // table's focus.
    const int left = ox + static_cast<int>(at.x) + 4, top = oy + static_cast<int>(at.y) + 4;
    const int width = 600, height = 42 + 10 * 48 - 8;
    auto shown = [&](int shift) {
      waitForDrawnFrame(window);
      return screenPixels(left + shift, top, width, height);
    };
    const int x = 700, y = 42 + 48 * 4 + 20;
    auto drag = [&](int dx, int dy) {
      pressAt(table, x, y);
      for (int step = 1; step <= 8; ++step) {
        movePointer(table, x + dx * step / 8, y + dy * step / 8);
        pause(40);
      }
      releasePointer();
      movePointer(table, x, y);
      pause(300);
    };
    // The row under the pointer made the current one first (ticked and
    // unticked again): a click frames the row it ticks, and the pictures
    // below then differ by the ticks alone.
    for (int i = 0; i < 2; ++i) {
      clickAt(table, 1, engine::view::gtk::test_support::Point{x, y});
      pause(300);
    }
    movePointer(table, x, y);
    pause(300);
    const auto before = shown(0);
    const auto further = shown(160);
    shoot(window, "users-before-drag");

    drag(-160, 3);
    EXPECT_TRUE(shown(0) == further) << "160 pixels sideways, as far as the pointer went";
    shoot(window, "users-dragged");
    drag(160, -3);
    EXPECT_TRUE(shown(0) == before) << "back at the start, with no row ticked";
    // Up and down again (the page of ten scrolls a few pixels under the
    // sideways bar's strip).
    drag(3, -150);
    drag(-3, 150);
    EXPECT_TRUE(shown(0) == before) << "no row ticked";

    clickAt(table, 1, engine::view::gtk::test_support::Point{x, y});
    pause(300);
    EXPECT_FALSE(shown(0) == before) << "a click ticks the row";
    shoot(window, "users-clicked");
    clickAt(table, 1, engine::view::gtk::test_support::Point{x, y});
    pause(300);
    EXPECT_TRUE(shown(0) == before) << "a second click unticks it";
  });
}

INSTANTIATE_TEST_SUITE_P(Looks, AdminProgramGtkTest, englishLightDutchDark(), lookName);

}  // namespace
}  // namespace tavrix
