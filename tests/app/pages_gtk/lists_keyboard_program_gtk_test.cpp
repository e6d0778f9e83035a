// The record lists by keyboard alone, in the program signed in to the fake
// service with the development service's content, driven through the
// display server: in the default table view of each of the nine lists
// (folders and files, and every administration list) Tab reaches the table,
// the arrows, Page Down, Home and End move the current row, which a frame
// shows, and Space and Return tick and untick it as a click does; the
// commands follow the selection (the folder's files show, the file's and
// the record's edit button appears). In the grid view Tab and Shift+Tab
// leave the grid. In English and light, and in Dutch and dark.

#include <gtkmm.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/app/pages_gtk/program_gtk_host.h"
#include "tests/app/pages_gtk/tab_walk.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/engine/view_gtk/shown_contrast.h"
#include "tests/support/fake_service/fake_imports.h"
#include "tests/support/fake_service/fake_shop_orders.h"
#include "tests/support/fake_store/fake_demo_content.h"
#include "tests/support/fake_store/fake_demo_definitions.h"
#include "tests/support/fake_store/fake_demo_users.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

class ListsKeyboardProgramGtkTest : public ProgramWalk {
 protected:
  static void SetUpTestSuite() { useFreshHome("tavrix-lists-keyboard-"); }

  ListsKeyboardProgramGtkTest() : ProgramWalk("lists-keyboard") {
    const auto maker = seedMaker();
    records.seedCustomer("TalvoMediaManager", "media-manager.example");
    const auto content = fake::seedDemoContent(records, storage, customer);
    fake::seedFileSystemDemoTree(records, storage, customer, content);
    fake::seedDemoUsers(records, customer);
    fake::seedDemoDefinitions(records, customer);
    fake::seedImportDemo(records, customer);
    fake::seedShopOrdersDemo(records, orders, customer, maker["id"].get<std::int64_t>(), "Maker");
    // Named settings of the signed-in user, as using the program leaves them.
    for (const char* name : {"zq-file-system-app-TalvoMerisk-gtk", "zq-users-app-TalvoMerisk-gtk"}) {
      records.seed("TavrixUserSetting", fake::Json{{"customerId", customer},
                                                   {"userId", maker["id"]},
                                                   {"name", name},
                                                   {"setting", R"({"viewtype":"table"})"},
                                                   {"active", true},
                                                   {"createdAt", "2025-09-01T08:00:00.000Z"}});
    }
  }

  // The shown drawn table the focus is on, or none.
  static Gtk::DrawingArea* focusedTable(Gtk::Window& window) {
    for (auto* table : tables(window)) {
      if (window.get_focus() == table) return table;
    }
    return nullptr;
  }

  // What the screen shows at a point of a table.
  static std::uint32_t pixelOf(Gtk::Window& window, Gtk::Widget& table, int x, int y) {
    const auto at = placeOf(window, table);
    int ox = 0, oy = 0;
    window.get_window()->get_origin(ox, oy);
    return screenPixels(ox + int(at.x) + x, oy + int(at.y) + y, 1, 1)[0] & 0xffffff;
  }
  // The row whose frame shows the current row (the blue of the focused
  // table's cursor along the top and the bottom edge of a row, 48 high
  // below the 42 of the titles), or -1; a page has at most 10 rows.
  static int currentRow(Gtk::Window& window, Gtk::Widget& table) {
    const int x = table.get_allocated_width() / 2;
    for (int r = 0; r < 10; ++r) {
      const int top = 42 + 48 * r;
      if (tab_walk::near(pixelOf(window, table, x, top), 0x1f6feb) && tab_walk::near(pixelOf(window, table, x, top + 47), 0x1f6feb)) return r;
    }
    return -1;
  }
  // The ground of a row, beside the frame.
  static std::uint32_t groundOf(Gtk::Window& window, Gtk::Widget& table, int row) {
    return pixelOf(window, table, 6, 42 + 48 * row + 10);
  }

  // Tab reaches the table (of those shown, the one at which, from the
  // left); Down, Up, End, Home and Page Down move the frame through its
  // rows (at least two), the table keeping the focus; the frame is left on
  // the first row.
  static Gtk::DrawingArea* walkInto(Gtk::Window& window, std::size_t which, const std::string& what) {
    Gtk::DrawingArea* table = nullptr;
    if (!waitFor([&] { return tables(window).size() > which && (table = tables(window)[which]) != nullptr; })) {
      ADD_FAILURE() << what << ": no table " << shownTexts(window);
      return nullptr;
    }
    pause(800);
    if (tab_walk::tabTo(window, [&](Gtk::Widget& w) { return &w == table; }, 80) == nullptr) {
      ADD_FAILURE() << what << ": Tab does not reach the table";
      return nullptr;
    }
    tab_walk::settle(window);
    int last = -1;
    auto step = [&](const char* name, guint key, std::function<bool(int)> expected) {
      pressKey(window, key);
      int shown = -1;
      EXPECT_TRUE(pumpUntil([&] { return expected(shown = currentRow(window, *table)); }, std::chrono::seconds(10)))
          << what << ", " << name << ": the frame shows row " << shown;
      EXPECT_EQ(window.get_focus(), table) << what << ", " << name << ": the table keeps the focus";
      return shown;
    };
    step("Down", GDK_KEY_Down, [](int r) { return r == 0; });
    step("Down", GDK_KEY_Down, [](int r) { return r == 1; });
    step("Up", GDK_KEY_Up, [](int r) { return r == 0; });
    step("Up on the first row", GDK_KEY_Up, [](int r) { return r == 0; });
    last = step("End", GDK_KEY_End, [](int r) { return r >= 1; });
    step("Down on the last row", GDK_KEY_Down, [&](int r) { return r == last; });
    step("Home", GDK_KEY_Home, [](int r) { return r == 0; });
    step("Page Down", GDK_KEY_Page_Down, [&](int r) { return r == last; });
    step("Home", GDK_KEY_Home, [](int r) { return r == 0; });
    return table;
  }

  // The edit button in the application's bar, once it shows.
  static bool showsEditButton(Gtk::Window& window) {
    const auto width = window.get_allocated_width();
    const int ox = 0;
    int x = 0, y = 0;
    window.get_window()->get_origin(x, y);
    const int top = y + int(bannerRoom(window)) + 56;
    int red = 0;
    for (std::uint32_t p : screenPixels(x + ox, top, width, 56)) red += tab_walk::near(p & 0xffffff, 0xdc3545) ? 1 : 0;
    return red > 200;
  }

  // Whether the widget, or one around it, has the tooltip.
  static bool tipped(Gtk::Widget& w, const std::string& tooltip) {
    for (Gtk::Widget* p = &w; p != nullptr; p = p->get_parent()) {
      if (p->get_has_tooltip() && p->get_tooltip_text() == tooltip) return true;
    }
    return false;
  }
  // The desktop's menu that is open, or none.
  static Gtk::Menu* openMenu() {
    for (auto* top : Gtk::Window::list_toplevels()) {
      for (auto* m : find<Gtk::Menu>(*top)) {
        if (m->get_mapped()) return m;
      }
    }
    return nullptr;
  }

  // What reads on what in a part of the window: the colour most of its
  // pixels show, and how far the one that stands out most stands out from it.
  static double contrastIn(Gtk::Window& window, int x, int y, int width, int height) {
    int ox = 0, oy = 0;
    window.get_window()->get_origin(ox, oy);
    std::map<std::uint32_t, int> counts;
    for (std::uint32_t p : screenPixels(ox + x, oy + y, width, height)) ++counts[p & 0xffffff];
    if (counts.empty()) return 1;
    const std::uint32_t ground =
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    double best = 1;
    for (const auto& [p, n] : counts) best = std::max(best, shownContrast(p, ground));
    return best;
  }
  static double contrastOf(Gtk::Window& window, Gtk::Widget& widget) {
    const auto at = placeOf(window, widget);
    return contrastIn(window, int(at.x), int(at.y), int(at.width), int(at.height));
  }
  // The icons of the application's bar read on it (3:1): its menu button
  // left of the caption, the search button and the close button.
  void expectBarIconsRead(Gtk::Window& window, const std::string& caption) {
    Gtk::Label* shown = rightmost(window, caption);
    ASSERT_NE(shown, nullptr) << caption;
    const auto at = placeOf(window, *shown);
    EXPECT_GE(contrastIn(window, int(at.x) - 44, int(at.y + at.height / 2) - 14, 30, 28), 3.0) << "the menu button";
    for (const std::string& tip : {t("Search", "Zoeken"), t("Close active application", "Sluit de actieve applicatie")}) {
      Gtk::Widget* button = withTooltip(window, tip);
      ASSERT_NE(button, nullptr) << tip;
      EXPECT_GE(contrastOf(window, *button), 3.0) << tip;
    }
  }

  fake::FakeShopOrders orders{service, records, &storage};
};

// Folders, then the first folder's files: Space on the current folder lists
// its files beside it; Space on a file selects it and its edit button
// appears, Return selects it no more.
TEST_P(ListsKeyboardProgramGtkTest, TheFilesAndFoldersAreWalkedByKeyboard) {
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    ASSERT_NO_FATAL_FAILURE(clickText(window, t("Files and folders", "Bestanden en mappen")));
    ASSERT_TRUE(waitFor([&] { return tables(window).size() == 1; })) << shownTexts(window);
    pause(800);
    ASSERT_NO_FATAL_FAILURE(expectBarIconsRead(window, t("Files and folders", "Bestanden en mappen")));
    Gtk::DrawingArea* folders = walkInto(window, 0, "the folders");
    ASSERT_NE(folders, nullptr);
    shoot(window, "folders");
    pressKey(window, GDK_KEY_space);
    ASSERT_TRUE(waitFor([&] { return tables(window).size() == 2; })) << "Space opens the current folder";
    Gtk::DrawingArea* files = walkInto(window, 1, "the files");
    ASSERT_NE(files, nullptr);
    const std::uint32_t before = groundOf(window, *files, 0);
    const std::string selected = t("1 Selected", "1 Geselecteerd");
    pressKey(window, GDK_KEY_space);
    EXPECT_TRUE(waitFor([&] { return shows(window, selected); })) << "Space selects the current file: " << shownTexts(window);
    EXPECT_TRUE(waitFor([&] { return groundOf(window, *files, 0) != before; })) << "the selected row shows";
    shoot(window, "files");
    pressKey(window, GDK_KEY_Return);
    EXPECT_TRUE(waitFor([&] { return !shows(window, selected); })) << "Return unselects it";

    // The folder's upload: its drop zone's text reads on the zone.
    ASSERT_NO_FATAL_FAILURE(clickMenuButton(window, t("Files and folders", "Bestanden en mappen")));
    ASSERT_NO_FATAL_FAILURE(clickText(window, t("Transfer", "Overdracht")));
    ASSERT_NO_FATAL_FAILURE(clickText(window, "Upload"));
    const std::string drop = t("Drop files here", "Sleep hier bestanden naar toe");
    ASSERT_TRUE(waitFor([&] { return shows(window, drop); })) << shownTexts(window);
    pause(800);
    shoot(window, "upload");
    EXPECT_GE(shownContrast(inkOf(*label(window, drop)), shownAt(*label(window, drop), 0, 0)), 4.5) << drop;
    ASSERT_NO_FATAL_FAILURE(clickText(window, t("CLOSE", "SLUITEN")));
    ASSERT_TRUE(waitFor([&] { return !shows(window, drop); })) << "Close closes the upload";

    // The grid view: Tab reaches it and leaves it for the next control,
    // Shift+Tab comes back and leaves it the other way; Space selects the
    // current row's file as Return does.
    ASSERT_NO_FATAL_FAILURE(chooseViewType(window, "Grid"));
    Gtk::DrawingArea* grid = nullptr;
    ASSERT_TRUE(waitFor([&] {
      const auto shown = tables(window);
      if (shown.size() == 2 && shown[1] != files) grid = shown[1];
      return grid != nullptr;
    })) << shownTexts(window);
    pause(800);
    ASSERT_NE(tab_walk::tabTo(window, [&](Gtk::Widget& w) { return &w == grid; }), nullptr) << "Tab reaches the grid";
    pressKey(window, GDK_KEY_Down);
    pressKey(window, GDK_KEY_space);
    EXPECT_TRUE(waitFor([&] { return shows(window, selected); })) << "Space selects the current row's file";
    pressKey(window, GDK_KEY_Tab);
    EXPECT_TRUE(waitFor([&] { return window.get_focus() != nullptr && window.get_focus() != grid; })) << "Tab leaves the grid";
    pressKey(window, GDK_KEY_Tab, GDK_SHIFT_MASK);
    EXPECT_TRUE(waitFor([&] { return window.get_focus() == grid; })) << "Shift+Tab comes back to the grid";
    pressKey(window, GDK_KEY_Tab, GDK_SHIFT_MASK);
    EXPECT_TRUE(waitFor([&] { return window.get_focus() != nullptr && window.get_focus() != grid; }))
        << "Shift+Tab leaves the grid";
    shoot(window, "grid");
  });
}

// Every administration list: Tab reaches its table, the keys walk it; Space
// selects the current record and the edit button shows, Return unselects it.
// In the users' list Tab reaches the edit button and Enter opens the
// record's editor; the options menu, opened with Enter, opens below its
// button. Each application is closed with its
// close button, reached with Tab and pressed with Enter: the focus stays in
// the window.
TEST_P(ListsKeyboardProgramGtkTest, EveryAdministrationListIsWalkedByKeyboard) {
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    const std::vector<std::string> lists{t("Customers", "Klanten"),
                                         t("Users", "Gebruikers"),
                                         t("User-groups", "Gebruikersgroepen"),
                                         t("User settings", "Gebruikers instellingen"),
                                         t("Metadata-definitions", "Metadata-definities"),
                                         t("Import definitions", "Import definities"),
                                         t("Webshop orders", "Webwinkel orders")};
    for (const std::string& list : lists) {
      SCOPED_TRACE(list);
      ASSERT_TRUE(waitFor([&] { return shows(window, t("Management", "Beheer")); })) << shownTexts(window);
      clickText(window, t("Management", "Beheer"));
      clickText(window, list);
      Gtk::DrawingArea* table = walkInto(window, 0, list);
      ASSERT_NE(table, nullptr);
      const std::uint32_t before = groundOf(window, *table, 0);
      pressKey(window, GDK_KEY_space);
      EXPECT_TRUE(waitFor([&] { return groundOf(window, *table, 0) != before; })) << "Space selects the current row";
      EXPECT_TRUE(waitFor([&] { return showsEditButton(window); })) << "the edit button shows";
      shoot(window, "selected-" + list);
      if (list == t("Users", "Gebruikers")) {
        Gtk::Widget* edit = tab_walk::tabTo(window, [&](Gtk::Widget& w) { return tab_walk::showsRed(window, w); });
        ASSERT_NE(edit, nullptr) << "Tab reaches the edit button";
        pressKey(window, GDK_KEY_Return);
        ASSERT_TRUE(waitFor([&] { return tables(window).empty() || shows(window, t("CANCEL", "ANNULEREN")); }))
            << "Enter opens the editor: " << shownTexts(window);
        pause(800);
        shoot(window, "editor");
        ASSERT_NE(tab_walk::tabTo(window, [&](Gtk::Widget& w) {
          return tab_walk::textsIn(w).find(t("[CANCEL]", "[ANNULEREN]")) != std::string::npos;
        }), nullptr) << "Tab reaches Cancel";
        pressKey(window, GDK_KEY_Return);
        ASSERT_TRUE(waitFor([&] { return !shows(window, t("CANCEL", "ANNULEREN")); })) << "Cancel closes the editor";
        ASSERT_NE(tab_walk::tabTo(window, [&](Gtk::Widget& w) { return &w == table; }), nullptr);

        // The options menu, opened with Enter, opens below its button.
        Gtk::Widget* options = tab_walk::tabTo(window, [&](Gtk::Widget& w) { return tipped(w, t("Options", "Opties")); });
        ASSERT_NE(options, nullptr) << "Tab reaches the options";
        pressKey(window, GDK_KEY_Return);
        Gtk::Menu* menu = nullptr;
        ASSERT_TRUE(waitFor([&] { return (menu = openMenu()) != nullptr; })) << "Enter opens the menu";
        pause(300);
        int mx = 0, my = 0, ox = 0, oy = 0;
        menu->get_toplevel()->get_window()->get_origin(mx, my);
        window.get_window()->get_origin(ox, oy);
        const auto button = placeOf(window, *options);
        shoot(window, "options-menu");
        EXPECT_NEAR(mx, ox + button.x, 48) << "the menu's left edge at the button's";
        EXPECT_GE(my, oy + button.y + button.height - 4) << "the menu below the button";
        EXPECT_LE(my, oy + button.y + button.height + 40) << "the menu just below the button";
        pressKey(*menu, GDK_KEY_Escape);
        ASSERT_TRUE(waitFor([&] { return openMenu() == nullptr; }));
        ASSERT_NE(tab_walk::tabTo(window, [&](Gtk::Widget& w) { return &w == table; }), nullptr);
      }
      pressKey(window, GDK_KEY_Return);
      EXPECT_TRUE(waitFor([&] { return groundOf(window, *table, 0) == before; })) << "Return unselects it";
      EXPECT_TRUE(waitFor([&] { return !showsEditButton(window); })) << "the edit button goes";
      const std::string closing = t("Close active application", "Sluit de actieve applicatie");
      Gtk::Widget* close = tab_walk::tabTo(window, [&](Gtk::Widget& w) { return tipped(w, closing); });
      ASSERT_NE(close, nullptr) << "Tab reaches the close button";
      pressKey(window, GDK_KEY_Return);
      ASSERT_TRUE(waitFor([&] { return tables(window).empty(); })) << "Enter closes the application";
      // The focus goes to the bar's first control, the button of the drawer
      // of applications, where Enter opens the drawer for the next list.
      Gtk::Widget* focus = nullptr;
      EXPECT_TRUE(waitFor([&] {
        focus = window.get_focus();
        return focus != nullptr && visible(*focus) && placeOf(window, *focus).y < bannerRoom(window) + 56;
      })) << "the focus stays in the window after closing";
      shoot(window, "closed-" + list);
      pressKey(window, GDK_KEY_Return);
    }
  });
}

// The product edition: its application bar's caption reads on the bar.
TEST_P(ListsKeyboardProgramGtkTest, TheProductEditionsBarCaptionReads) {
  runProgram({"--customer", "TalvoMediaManager"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    const std::string caption = t("Dashboard", "Dashboard");
    Gtk::Label* shown = nullptr;
    ASSERT_TRUE(waitFor([&] {
      shown = nullptr;
      for (auto* l : find<Gtk::Label>(window)) {
        if (l->get_text() == caption && visible(*l) && placeOf(window, *l).y > bannerRoom(window) + 56) shown = l;
      }
      return shown != nullptr;
    })) << shownTexts(window);
    pause(1500);
    shoot(window, "product-edition");
    EXPECT_GE(shownContrast(inkOf(*shown), shownAt(*shown, 0, 0)), 4.5) << "the bar's caption";
  });
}

INSTANTIATE_TEST_SUITE_P(Looks, ListsKeyboardProgramGtkTest, englishLightDutchDark(), lookName);

}  // namespace
}  // namespace tavrix
