// The import definitions in the program, signed in as the maker's root user
// to the fake service with the development service's demo content and
// import definitions, driven through the display server: Management →
// Import definitions adds a definition whose first mapping gets two
// transformations from the transformation menu; in Files and folders a
// sheet picked in the desktop's file chooser is imported into a folder
// through a definition's mapping, its status table counting while the
// service reports, and a JSON document is imported in the JSON import's
// tab, whose form opens at its top with its rows in sight; the sheet's
// import opened by keyboard closes by Escape. In English and light, and in
// Dutch and dark.

#include <gtkmm.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/pages_gtk/program_gtk_host.h"
#include "tests/app/pages_gtk/tab_walk.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/support/fake_service/fake_imports.h"
#include "tests/support/fake_service/fake_record_editing.h"
#include "tests/support/fake_store/fake_demo_content.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

class ImportsProgramGtkTest : public ProgramWalk {
 protected:
  static void SetUpTestSuite() { useFreshHome("tavrix-imports-"); }

  ImportsProgramGtkTest() : ProgramWalk("imports") {
    const auto maker = seedMaker();
    content = fake::seedDemoContent(records, storage, customer);
    tree = fake::seedFileSystemDemoTree(records, storage, customer, content);
    fake::seedImportDemo(records, customer);
  }

  void typeInto(Gtk::Window& window, Gtk::Entry* entry, const std::string& text) {
    ASSERT_NE(entry, nullptr);
    clickAt(*entry);
    ASSERT_TRUE(waitFor([&] { return window.get_focus() == entry; }));
    pressKey(window, GDK_KEY_a, GDK_CONTROL_MASK);
    typeText(window, text);
  }
  void clickMenuButton(Gtk::Window& window, const std::string& caption) {
    Gtk::Label* shown = nullptr;
    ASSERT_TRUE(waitFor([&] { return (shown = rightmost(window, caption)) != nullptr; })) << shownTexts(window);
    int x = 0, y = 0;
    shown->translate_coordinates(window, 0, 0, x, y);
    clickAt(window, 1, Point{x - 28, y + shown->get_allocated_height() / 2});
  }
  // The topmost shown widget of the tooltip.
  static Gtk::Widget* topmostWithTooltip(Gtk::Window& window, const std::string& tooltip) {
    Gtk::Widget* found = nullptr;
    double foundY = 1e9;
    for (auto* w : find<Gtk::Widget>(window)) {
      if (!w->get_has_tooltip() || w->get_tooltip_text() != tooltip || !visible(*w)) continue;
      const auto at = placeOf(window, *w);
      if (at.y < foundY) found = w, foundY = at.y;
    }
    return found;
  }
  // A stored definition whose mapping of the field carries two transformations.
  bool storedWithTwoTransformations(const std::string& field) const {
    for (const auto& d : records.records("TavrixImportDefinition")) {
      for (const auto& row : d.value("metadata", fake::Json::array())) {
        if (row.value("key", "") != "fields") continue;
        fake::Json list = row.value("value", fake::Json());
        for (int step = 0; step < 3; ++step) {
          if (list.is_string()) list = fake::Json::parse(list.get<std::string>(), nullptr, false);
          if (list.is_object()) list = list.value("value", fake::Json());
        }
        if (!list.is_array()) continue;
        for (const auto& entry : list) {
          if (entry.value("fieldname", "") == field && entry.value("transformations", fake::Json::array()).size() == 2) {
            return true;
          }
        }
      }
    }
    return false;
  }
  // Files and folders with the root folder selected, then an entry of the
  // drawer of its commands.
  void openFolderCommand(Gtk::Window& window, int folderRow, const std::string& command) {
    const std::string app = t("Files and folders", "Bestanden en mappen");
    clickText(window, app);
    ASSERT_TRUE(waitFor([&] { return tables(window).size() == 1; })) << shownTexts(window);
    pause(800);
    clickAt(*tables(window)[0], 1, row(folderRow));
    ASSERT_TRUE(waitFor([&] { return tables(window).size() == 2; })) << "the file pane shows the folder's files";
    pause(800);
    ASSERT_NO_FATAL_FAILURE(importCommand(window, command));
  }
  // The menu button's drawer, its Import/Export group, the command.
  void importCommand(Gtk::Window& window, const std::string& command) {
    ASSERT_NO_FATAL_FAILURE(clickMenuButton(window, t("Files and folders", "Bestanden en mappen")));
    ASSERT_NO_FATAL_FAILURE(clickText(window, t("Import/Export", "Importeren/Exporteren")));
    ASSERT_NO_FATAL_FAILURE(clickText(window, command));
  }
  // Browse, the path typed into the file chooser, until the file's name shows.
  void pickFile(Gtk::Window& window, const std::string& path) {
    clickText(window, shownCaption(window, t("Browse", "Bladeren")));
    ASSERT_TRUE(waitFor([] { return chooser() != nullptr; })) << "the file chooser opens";
    pause(800);
    Gtk::Window* files = chooser();
    pressKey(*files, GDK_KEY_l, GDK_CONTROL_MASK);
    pause(300);
    typeText(*files, path);
    pause(300);
    pressKey(*files, GDK_KEY_Return);
    const std::string name = std::filesystem::path(path).filename().string();
    ASSERT_TRUE(waitFor([&] { return chooser() == nullptr && shows(window, name); })) << shownTexts(window);
  }
  // The label of the text lies wholly inside the scrolled area around it
  // (not scrolled or cut out of sight).
  static bool inSight(Gtk::Window& window, const std::string& text) {
    Gtk::Label* shown = label(window, text);
    if (shown == nullptr) return false;
    Gtk::Widget* area = shown->get_parent();
    while (area != nullptr && dynamic_cast<Gtk::ScrolledWindow*>(area) == nullptr) area = area->get_parent();
    if (area == nullptr) return true;
    const auto at = placeOf(window, *shown), within = placeOf(window, *area);
    return at.y >= within.y && at.y + at.height <= within.y + within.height && at.height > 0;
  }
  // The JSON import's rows, from its first, stand in sight at the top of its
  // panel, above the footer's buttons.
  void expectJsonRowsInSight(Gtk::Window& window, const std::vector<std::string>& rows) {
    for (const auto& row : rows) EXPECT_TRUE(inSight(window, row)) << row << " is out of sight: " << shownTexts(window);
    Gtk::Label* size = label(window, t("Size", "Grootte"));
    ASSERT_NE(size, nullptr);
    EXPECT_LT(placeOf(window, *size).y, 260) << "the form opens at its top, below the tab's caption";
    Gtk::Label* browse = label(window, shownCaption(window, t("Browse", "Bladeren")));
    ASSERT_NE(browse, nullptr);
    const auto footer = placeOf(window, *browse);
    EXPECT_GT(footer.y, placeOf(window, *size).y);
    EXPECT_LE(footer.y + footer.height, window.get_allocated_height()) << "the footer's buttons in the window";
  }
  // The service's files below the folder, by name.
  std::vector<std::string> filesIn(std::int64_t folder) const {
    std::vector<std::string> out;
    for (const auto& f : records.records("TavrixFile")) {
      if (f.value("parentId", fake::Json()) == folder) out.push_back(f.value("name", ""));
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  bool holds(std::int64_t folder, const std::string& name) const {
    const auto names = filesIn(folder);
    return std::find(names.begin(), names.end(), name) != names.end();
  }

  fake::FakeDemoContent content;
  fake::FakeFileSystemTree tree;
  fake::FakeRecordEditing editing{service, records, &storage};
  fake::FakeImports imports{service, records, storage};
};

TEST_P(ImportsProgramGtkTest, ADefinitionIsAddedWithAMappingOfTwoTransformations) {
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    // ---- A new import definition -------------------------------------------------
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Management", "Beheer")); })) << shownTexts(window);
    clickText(window, t("Management", "Beheer"));
    clickText(window, t("Import definitions", "Import definities"));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("2 Import definitions", "2 Import definities")); }))
        << shownTexts(window);
    pause(1000);
    ASSERT_NO_FATAL_FAILURE(clickMenuButton(window, t("Import definitions", "Import definities")));
    ASSERT_NO_FATAL_FAILURE(clickText(window, t("Add", "Toevoegen")));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Record type", "Record type")) && entryWith(window, "approved"); }))
        << shownTexts(window);
    pause(1000);
    ASSERT_NO_FATAL_FAILURE(typeInto(window, entryWith(window, "approved"), "city"));
    pause(300);
    shoot(window, "editor-new");
    for (const char* kind : {"uppercase", "prefix"}) {
      Gtk::Widget* transform = topmostWithTooltip(window, t("Transform", "Transformeren"));
      ASSERT_NE(transform, nullptr) << "no transform button";
      clickAt(*transform);
      ASSERT_NO_FATAL_FAILURE(clickAnywhere(kind));
      pause(600);
    }
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Data transformations", "Data transformaties")); }));
    shoot(window, "editor");
    clickText(window, t("SAVE", "OPSLAAN"));
    ASSERT_TRUE(waitFor([&] { return storedWithTwoTransformations("city"); })) << "saved with both transformations";
    ASSERT_TRUE(waitFor([&] { return !shows(window, t("SAVE", "OPSLAAN")); })) << "the editor closed";

  });
}

TEST_P(ImportsProgramGtkTest, ASheetAndAJsonDocumentAreImportedIntoAFolder) {
  const auto samples = (std::filesystem::temp_directory_path() / ("tavrix-import-samples-" + std::string(GetParam().locale))).string();
  fake::writeImportSamples(samples);
  // Each step of the report stays long enough to be seen counting, also
  // with every allocation's stack unwound in full on a loaded machine.
  imports.talkbackStepMillis = 1500;
  const int helpRow = rootFolderRow("Help");
  ASSERT_LT(helpRow, 10) << "on the first page";
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Files and folders", "Bestanden en mappen")); })) << shownTexts(window);
    pause(1000);
    // ---- The sheet, through the definition's mapping -------------------------
    ASSERT_NO_FATAL_FAILURE(openFolderCommand(window, helpRow, t("Import spreadsheet", "Spreadsheet importeren")));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Import definition", "Import definitie")) && shows(window, "--"); }))
        << shownTexts(window);
    pause(800);
    clickText(window, "--");
    ASSERT_NO_FATAL_FAILURE(clickAnywhere("Shop records from a sheet"));
    ASSERT_TRUE(waitFor([&] { return shows(window, "Shop records from a sheet"); })) << shownTexts(window);
    // Stored, not a dry run: the box on the row of its label.
    {
      Gtk::Label* dry = label(window, t("Dry-run (no records are stored or modified)", "Dry-run (geen records worden bewaard of aangepast)"));
      ASSERT_NE(dry, nullptr) << shownTexts(window);
      const auto at = placeOf(window, *dry);
      // The box starts the row's data, right of the label.
      clickAt(window, 1, Point{at.x + at.width + 31, at.y + at.height / 2});
      pause(500);
    }
    ASSERT_NO_FATAL_FAILURE(pickFile(window, samples + "/shops.xlsx"));
    settleForPicture(500);
    shoot(window, "sheet-ready");
    clickText(window, shownCaption(window, t("Import", "Importeren")));
    ASSERT_TRUE(waitFor([&] { return shows(window, "Created") && shows(window, "2"); })) << shownTexts(window);
    shoot(window, "sheet-running");
    ASSERT_TRUE(waitFor([&] { return !shows(window, "Created") && shows(window, t("Result", "Resultaat")); }))
        << shownTexts(window);
    ASSERT_TRUE(holds(tree.help, "Shop Zwolle") && holds(tree.help, "Shop Haarlem")) << "the sheet's four shops";
    for (const auto& f : records.records("TavrixFile")) {
      if (f.value("parentId", fake::Json()) != tree.help || f.value("name", "") != "Shop Zwolle") continue;
      EXPECT_NE(f.dump().find("ZWOLLE"), std::string::npos) << "the city in capitals: " << f.dump();
      EXPECT_NE(f.dump().find("0305"), std::string::npos) << "the branch padded to four digits";
    }
    // The report counts in the program's language.
    EXPECT_TRUE(showsPart(window, t("Rows read: ", "Rijen gelezen: ")) &&
                showsPart(window, t("Items created: ", "Items aangemaakt: ")) &&
                showsPart(window, t("Items skipped: ", "Items overgeslagen: ")))
        << shownTexts(window);
    settleForPicture(800);
    shoot(window, "sheet-done");
    clickText(window, shownCaption(window, t("Close", "Sluiten")));
    ASSERT_TRUE(waitFor([&] { return !shows(window, "shops.xlsx"); })) << shownTexts(window);
    pause(1500);
    shoot(window, "sheet-files");

    // ---- The JSON document, in the JSON import's tab -------------------------
    ASSERT_NO_FATAL_FAILURE(importCommand(window, t("JSON import", "JSON importeren")));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("JSON import", "JSON importeren")) && shows(window, "--"); }))
        << shownTexts(window);
    pause(800);
    expectJsonRowsInSight(window, {t("Size", "Grootte"), t("Target", "Bestemming"), t("Files", "Bestanden")});
    shoot(window, "json-open");
    ASSERT_NO_FATAL_FAILURE(pickFile(window, samples + "/shops.json"));
    pause(500);
    expectJsonRowsInSight(window, {t("Size", "Grootte"), t("Target", "Bestemming"), t("File", "Bestand"), "shops.json"});
    clickText(window, shownCaption(window, t("Import", "Importeren")));
    ASSERT_TRUE(waitFor([&] { return shows(window, "Created"); })) << shownTexts(window);
    shoot(window, "json-running");
    ASSERT_TRUE(waitFor([&] { return holds(tree.help, "Shop Delft") && holds(tree.help, "Shop Leiden"); }))
        << "the document's two objects";
    ASSERT_TRUE(waitFor([&] { return !shows(window, "Created") && shows(window, t("Result", "Resultaat")); }))
        << shownTexts(window);
    pause(800);
    expectJsonRowsInSight(window, {t("Size", "Grootte"), t("Target", "Bestemming"), t("Result", "Resultaat")});
    shoot(window, "json-done");
  });
}

// The sheet's import opened by keyboard from the application's drawer, a
// box ticked by Space: Escape does what its Close does. Nothing is
// imported, and the focus is on the menu button that opened the drawer
// again.
TEST_P(ImportsProgramGtkTest, TheSheetsImportOpenedByKeyboardClosesByEscape) {
  const int helpRow = rootFolderRow("Help");
  ASSERT_LT(helpRow, 10) << "on the first page";
  const auto before = filesIn(tree.help);
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    const std::string app = t("Files and folders", "Bestanden en mappen");
    ASSERT_TRUE(waitFor([&] { return shows(window, app); })) << shownTexts(window);
    pause(1000);
    clickText(window, app);
    ASSERT_TRUE(waitFor([&] { return tables(window).size() == 1; })) << shownTexts(window);
    pause(800);
    clickAt(*tables(window)[0], 1, row(helpRow));
    ASSERT_TRUE(waitFor([&] { return tables(window).size() == 2; })) << "the file pane shows the folder's files";
    pause(800);
    Gtk::Label* caption = rightmost(window, app);
    ASSERT_NE(caption, nullptr);
    const auto menu = tab_walk::openFromMenuByKeys(
        window, *caption, {t("Import/Export", "Importeren/Exporteren"), t("Import spreadsheet", "Spreadsheet importeren")});
    ASSERT_TRUE(menu.has_value()) << "the sheet's import is not reached by keyboard: " << shownTexts(window);
    const std::string rebuild = t("Rebuild thumbnails", "Miniaturen opnieuw maken");
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Import definition", "Import definitie")) && shows(window, rebuild); }))
        << shownTexts(window);
    pause(800);
    // The box on the row of its label, right of it.
    Gtk::Label* label = this->label(window, rebuild);
    ASSERT_NE(label, nullptr);
    const auto at = placeOf(window, *label);
    Gtk::Widget* box = tab_walk::tabTo(
        window, [&](Gtk::Widget& w) { return tab_walk::covers(window, w, at.x + at.width + 31, at.y + at.height / 2); }, 40);
    ASSERT_NE(box, nullptr) << "Tab does not reach the box of " << rebuild;
    pressKey(window, GDK_KEY_space);
    tab_walk::settle(window);
    shoot(window, "sheet-import-by-keys");
    pressKey(window, GDK_KEY_Escape);
    EXPECT_TRUE(waitFor([&] { return !shows(window, rebuild); })) << "Escape does not close the import";
    EXPECT_TRUE(waitFor([&] { return tab_walk::focusAt(window, *menu); }))
        << "the focus does not come back to the menu button: " << tab_walk::focusName(window);
    tab_walk::settle(window);
    shoot(window, "sheet-import-escaped");
    EXPECT_TRUE(imports.calls.empty()) << "the escaped import called the service";
    EXPECT_EQ(filesIn(tree.help), before);
  });
}

INSTANTIATE_TEST_SUITE_P(Looks, ImportsProgramGtkTest, englishLightDutchDark(), lookName);

}  // namespace
}  // namespace tavrix
