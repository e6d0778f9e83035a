// The README's run on the maker's desktop, followed as written: signed in
// with the demo account against the development service's data, driven
// through the display server. The template editor and the imposition editor
// from "Files and folders", the duplicates report, the users and groups,
// the import definitions, the web-shop orders, the administration tools,
// metrics and chat, and two clients at once. In English and light, and in
// Dutch and dark.

#include <gtkmm.h>
#include <gtest/gtest.h>

#include <gio/gio.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/view/element.h"
#include "engine/view/gtk/view_host.h"
#include "engine/view/table_view.h"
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

  std::string files() const { return t("Files and folders", "Bestanden en mappen"); }
  std::string management() const { return t("Management", "Beheer"); }

  // Signed in, "Files and folders" open on the root folder of the name.
  void openFolder(Gtk::Window& window, const std::string& folder) {
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(window));
    ASSERT_TRUE(waitFor([&] { return shows(window, files()); })) << shownTexts(window);
    clickText(window, files());
    ASSERT_TRUE(waitFor([&] { return tables(window).size() == 1; })) << shownTexts(window);
    pause(500);
    clickAt(*tables(window)[0], 1, row(rootFolderRow(folder)));
    ASSERT_TRUE(waitFor([&] { return tables(window).size() == 2; })) << "the folder's files";
    pause(1000);
  }
  // In the open folder, the file of the name ticked.
  void tickFile(Gtk::Window& window, const std::string& folder, const std::string& name) {
    const int at = fileRow(fake::Json(idOf("TavrixFolder", folder)), name);
    clickAt(*tables(window)[1], 1, row(at));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("1 Selected", "1 Geselecteerd")); })) << shownTexts(window);
    pause(300);
  }
  // The entries of the file system's menu, in turn.
  void chooseInMenu(Gtk::Window& window, const std::vector<std::string>& entries) {
    ASSERT_NO_FATAL_FAILURE(clickMenuButton(window, files()));
    for (const auto& entry : entries) {
      ASSERT_TRUE(waitFor([&] { return shows(window, entry); })) << entry << " in " << shownTexts(window);
      pause(500);
      clickText(window, entry);
    }
  }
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
  // The rows of each drawn table, each row's cells joined by tabs, from
  // the tables' own models: what the tables draw.
  static std::vector<std::vector<std::string>> tableRows(Gtk::Window& window) {
    std::vector<std::vector<std::string>> out;
    std::function<void(engine::view::Element&)> visit = [&](engine::view::Element& e) {
      if (const auto* table = dynamic_cast<const engine::view::DrawnTableView*>(&e.view()); table && table->params.model) {
        const auto& model = *table->params.model;
        auto& rows = out.emplace_back();
        for (std::size_t r = 0; r < model.rowCount(); ++r) {
          std::string cells = "\t";
          for (std::size_t c = 0; c < model.columnCount(); ++c) cells += model.cellText(r, c) + "\t";
          rows.push_back(std::move(cells));
        }
      }
      e.visitChildren(visit);
    };
    for (auto* host : find<engine::view::gtk::ViewHost>(window)) {
      if (auto* root = host->owner().rootElement(); root && visible(*host)) visit(*root);
    }
    return out;
  }
  // The row of a drawn table that has a cell of the text, if one has.
  static std::optional<int> listedAt(Gtk::Window& window, const std::string& text) {
    for (const auto& rows : tableRows(window)) {
      for (std::size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].find("\t" + text + "\t") != std::string::npos) return static_cast<int>(r);
      }
    }
    return std::nullopt;
  }
  static bool listed(Gtk::Window& window, const std::string& text) { return listedAt(window, text).has_value(); }
  // The file of the open folder renamed as a user does it: its row ticked,
  // its editor opened from the selection, the name typed over, and Save.
  void renameFile(Gtk::Window& window, const std::string& name, const std::string& renamed) {
    ASSERT_TRUE(waitFor([&] { return listed(window, name) && tables(window).size() == 2; })) << name;
    pause(500);
    clickAt(*tables(window)[1], 1, row(*listedAt(window, name)));
    const std::string selected = t("1 Selected", "1 Geselecteerd");
    ASSERT_TRUE(waitFor([&] { return shows(window, selected); })) << shownTexts(window);
    pause(300);
    clickText(window, selected);
    Gtk::Entry* field = nullptr;
    ASSERT_TRUE(waitFor([&] { return (field = editorEntry(window, name)) != nullptr; })) << shownTexts(window);
    pause(800);
    typeOver(*field, renamed);
    ASSERT_TRUE(waitFor([&] { return editorEntry(window, renamed) != nullptr; })) << "the name typed";
    clickText(window, t("SAVE", "OPSLAAN"));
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
    ASSERT_NO_FATAL_FAILURE(openFolder(window, "Shop"));
    const std::string entry = t("Shop item duplicates report", "Webwinkel dubbele artikelen rapport");
    ASSERT_NO_FATAL_FAILURE(chooseInMenu(window, {management(), entry}));
    clickText(window, t("DUPLICATES", "DUBBELEN"));
    ASSERT_TRUE(waitFor([&] { return shows(window, "Ready..."); })) << shownTexts(window);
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
// "Two clients at once": a second client, the program in a process of its
// own, signs in with the same account against the same service. What one
// saves (a file renamed in "Files and folders") shows in the other's list
// within a short wait, through the service's push messages, both ways. The
// two windows share the display and take turns through files in a folder
// of the walk; the second client is the walk below, started by this one.
namespace turns {
constexpr const char* kFolder = "TAVRIX_SECOND_CLIENT";
constexpr const char* kHost = "TAVRIX_SECOND_CLIENT_HOST";
constexpr const char* kName = "Opmerkingen.txt";
constexpr const char* kFirst = "Opmerkingen week 08.txt";
constexpr const char* kSecond = "Opmerkingen week 09.txt";
// How long the other client may take to show a saved name.
constexpr auto kShortWait = std::chrono::seconds(10);
}  // namespace turns

class TurnFiles {
 public:
  explicit TurnFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}
  void say(const std::string& what) const { std::ofstream(folder_ / what) << what; }
  bool said(const std::string& what) const { return std::filesystem::exists(folder_ / what); }
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

TEST_P(ReadmeDesktopWalk, TwoClientsOfOneAccountShowWhatTheOtherSavesAtOnce) {
  const auto folder = std::filesystem::temp_directory_path() / ("readme-two-clients-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const TurnFiles turn(folder);
  const std::string output = (folder / "second-client.log").string();
  const std::int64_t file = idOf("TavrixFile", turns::kName);
  ASSERT_NE(file, 0);
  auto storedName = [&] { return records.find("TavrixFile", file)->value("name", ""); };
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(openFolder(window, "Shop"));
    // The second client: this test program, running the walk of the second
    // client in the same look.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string filter = std::string("--gtest_filter=Looks/ReadmeDesktopWalk.TheSecondOfTwoClients/") +
                               GetParam().locale + "_" + GetParam().mode;
    GSubprocessLauncher* launcher = g_subprocess_launcher_new(G_SUBPROCESS_FLAGS_STDERR_MERGE);
    g_subprocess_launcher_setenv(launcher, turns::kFolder, folder.c_str(), TRUE);
    g_subprocess_launcher_setenv(launcher, turns::kHost, service.address().c_str(), TRUE);
    g_subprocess_launcher_set_stdout_file_path(launcher, output.c_str());
    GError* error = nullptr;
    GSubprocess* second = g_subprocess_launcher_spawn(launcher, &error, self.c_str(), filter.c_str(), nullptr);
    g_object_unref(launcher);
    ASSERT_NE(second, nullptr) << (error ? error->message : "");
    bool ended = false;
    g_subprocess_wait_async(
        second, nullptr, [](GObject*, GAsyncResult*, gpointer done) { *static_cast<bool*>(done) = true; }, &ended);
    auto told = [&] {
      std::ifstream in(output);
      return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    auto until = [&](const std::string& what) { return waitFor([&] { return turn.said(what) || ended; }) && turn.said(what); };
    const auto finish = [&] {
      turn.say("done");
      waitFor([&] { return ended; });
    };

    // The second client signs in and opens the same folder; then this one
    // renames the file.
    if (!until("ready")) {
      finish();
      FAIL() << "the second client did not open the folder:\n" << told();
    }
    window.get_window()->raise();
    pause(500);
    ASSERT_NO_FATAL_FAILURE(renameFile(window, turns::kName, turns::kFirst));
    ASSERT_TRUE(waitFor([&] { return storedName() == turns::kFirst; })) << "the service holds the new name";
    turn.say("renamed");
    EXPECT_TRUE(until("seen")) << "the second client's list did not show the new name:\n" << told();
    settleForPicture(600);
    shoot(window, "two-clients-first");
    // The other way: the second client renames it, and this one's list
    // shows the name within a short wait.
    if (until("renamed back")) {
      EXPECT_TRUE(engine::view::gtk::test_support::pumpUntil([&] { return listed(window, turns::kSecond); }, turns::kShortWait))
          << "this client's list did not show the second client's name";
      EXPECT_FALSE(listed(window, turns::kFirst));
      EXPECT_EQ(storedName(), turns::kSecond);
    } else {
      ADD_FAILURE() << "the second client did not rename the file:\n" << told();
    }
    settleForPicture(600);
    shoot(window, "two-clients-second");
    finish();
    EXPECT_TRUE(g_subprocess_get_if_exited(second) && g_subprocess_get_exit_status(second) == 0) << told();
    g_object_unref(second);
  });
  std::filesystem::remove_all(folder);
}

// The second client of the walk above, in a process of its own: against
// the first client's service, signed in with the same account, it opens
// the same folder, shows the first client's new name, renames the file in
// turn and stays until the first is done.
TEST_P(ReadmeDesktopWalk, TheSecondOfTwoClients) {
  const char* folder = std::getenv(turns::kFolder);
  const char* host = std::getenv(turns::kHost);
  if (folder == nullptr || host == nullptr) GTEST_SKIP() << "started by the walk of two clients";
  const TurnFiles turn{std::filesystem::path(folder)};
  runProgram(
      {},
      [&](Gtk::Window& window) {
        // Beside the first client's window, over it while this one acts.
        window.move(640, 360);
        window.get_window()->raise();
        ASSERT_NO_FATAL_FAILURE(openFolder(window, "Shop"));
        ASSERT_TRUE(waitFor([&] { return listed(window, turns::kName); }));
        turn.say("ready");
        ASSERT_TRUE(waitFor([&] { return turn.said("renamed") || turn.said("done"); }));
        ASSERT_TRUE(turn.said("renamed"));
        ASSERT_TRUE(engine::view::gtk::test_support::pumpUntil([&] { return listed(window, turns::kFirst); }, turns::kShortWait))
            << "the first client's name in this client's list";
        EXPECT_FALSE(listed(window, turns::kName));
        turn.say("seen");
        settleForPicture(600);
        shoot(window, "two-clients-second-client");
        window.get_window()->raise();
        pause(500);
        ASSERT_NO_FATAL_FAILURE(renameFile(window, turns::kFirst, turns::kSecond));
        ASSERT_TRUE(waitFor([&] { return listed(window, turns::kSecond); })) << "this client's list after Save";
        turn.say("renamed back");
        waitFor([&] { return turn.said("done"); });
      },
      host);
}

INSTANTIATE_TEST_SUITE_P(Looks, ReadmeDesktopWalk, englishLightDutchDark(), lookName);

}  // namespace
}  // namespace tavrix
