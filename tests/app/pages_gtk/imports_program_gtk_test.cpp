// The import definitions and the imports in the program, signed in as the
// maker's root user to the fake service with the development service's
// demo content and import definitions, driven through the display server:
// Management → Import definitions adds a definition whose first mapping
// gets two transformations from the transformation menu; the file system's
// Import spreadsheet imports a sheet into a folder (the status table while
// the service talks, the log when it is done) and the folder then shows the
// new records; the JSON import imports a JSON document. In English and
// light, and in Dutch and dark.

#include <gtkmm.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/app/pages_gtk/program_gtk_host.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/support/fake_service/fake_imports.h"
#include "tests/support/fake_service/fake_record_editing.h"
#include "tests/support/fake_store/fake_demo_content.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

struct ImportsLook {
  const char* locale;
  const char* mode;
};

class ImportsProgramGtkTest : public ProgramGtkHost, public ::testing::WithParamInterface<ImportsLook> {
 protected:
  static void SetUpTestSuite() { useFreshHome("tavrix-imports-"); }

  ImportsProgramGtkTest() {
    prefer(GetParam().locale, GetParam().mode);
    service.allowUnscriptedCalls();
    publicApi.setRunMode("development");
    const std::int64_t authId = service.auth().addUser("Maker", kRootEmail, kRootPassword);
    const auto maker = records.seedCustomerWithUser("TalvoMerisk", authId, "Maker", kRootEmail);
    customer = maker["customerId"].get<std::int64_t>();
    content = fake::seedDemoContent(records, storage, customer);
    tree = fake::seedFileSystemDemoTree(records, storage, customer, content);
    fake::seedImportDemo(records, customer);
    imports.talkbackStepMillis = 400;
    samples = fake::writeImportSamples(std::string(g_get_tmp_dir()) + "/tavrix-import-samples-test");
  }

  bool dutch() const { return std::string(GetParam().locale) == "nl_NL"; }
  std::string t(const char* english, const char* dutchText) const { return dutch() ? dutchText : english; }
  void shoot(Gtk::Window& window, const std::string& what) {
    screenshotIfAsked(window, std::string("imports-") + what + "-" + GetParam().locale + "-" + GetParam().mode);
  }
  static Gtk::Entry* entryWith(Gtk::Window& window, const std::string& text) {
    for (auto* entry : find<Gtk::Entry>(window)) {
      if (visible(*entry) && entry->get_text() == text) return entry;
    }
    return nullptr;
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
  // The file chooser that Browse opened: the path typed into its location.
  void chooseFile(const std::string& path) {
    Gtk::Window* chooser = nullptr;
    ASSERT_TRUE(waitFor([&] {
      for (auto* top : Gtk::Window::list_toplevels()) {
        if (top->get_mapped() && dynamic_cast<Gtk::FileChooserDialog*>(top)) chooser = top;
      }
      return chooser != nullptr;
    })) << "no file chooser";
    pause(800);
    pressKey(*chooser, GDK_KEY_l, GDK_CONTROL_MASK);
    pause(300);
    typeText(*chooser, path);
    pause(300);
    pressKey(*chooser, GDK_KEY_Return);
  }
  static bool showsContaining(Gtk::Window& window, const std::string& text) {
    for (auto* l : find<Gtk::Label>(window)) {
      if (visible(*l) && std::string(l->get_text()).find(text) != std::string::npos) return true;
    }
    return false;
  }
  std::vector<fake::Json> filesIn(std::int64_t folder) const {
    std::vector<fake::Json> out;
    for (const auto& f : records.records("TavrixFile")) {
      if (f.value("parentId", fake::Json()) == fake::Json(folder)) out.push_back(f);
    }
    return out;
  }
  bool holdsFile(std::int64_t folder, const std::string& name) const {
    for (const auto& f : filesIn(folder)) {
      if (f.value("name", "") == name) return true;
    }
    return false;
  }
  // A stored definition whose mapping of the field carries two transformations.
  bool storedWithTwoTransformations(const std::string& field) const {
    for (const auto& d : records.records("TavrixImportDefinition")) {
      for (const auto& row : d.value("metadata", fake::Json::array())) {
        if (row.value("key", "") != "fields") continue;
        fake::Json list = row.value("value", fake::Json());
        if (list.is_object()) list = list.value("value", fake::Json());
        if (list.is_string()) list = fake::Json::parse(list.get<std::string>(), nullptr, false);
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
  // Signs in and opens the root folder "Demo" in the file system application.
  void openDemoFolder(Gtk::Window& window) {
    const std::string files = t("Files and folders", "Bestanden en mappen");
    ASSERT_TRUE(waitFor([&] { return shows(window, files); })) << shownTexts(window);
    clickText(window, files);
    ASSERT_TRUE(waitFor([&] { return tables(window).size() == 1; })) << shownTexts(window);
    pause(800);
    std::vector<std::string> names;
    for (const auto& f : records.records("TavrixFolder")) {
      if (f.value("customerId", 0) == customer && f.value("parentId", fake::Json()).is_null() && f.value("active", true)) {
        names.push_back(f.value("name", ""));
      }
    }
    std::sort(names.begin(), names.end());
    const int demoRow = static_cast<int>(std::find(names.begin(), names.end(), "Demo") - names.begin());
    clickAt(*tables(window)[0], 1, row(demoRow));
    ASSERT_TRUE(waitFor([&] { return tables(window).size() == 2; })) << "the folder's files show";
    pause(800);
  }
  void openImportExport(Gtk::Window& window, const std::string& entry) {
    ASSERT_NO_FATAL_FAILURE(clickMenuButton(window, t("Files and folders", "Bestanden en mappen")));
    const std::string group = t("Import/Export", "Importeren/Exporteren");
    ASSERT_TRUE(waitFor([&] { return shows(window, group); })) << shownTexts(window);
    pause(400);
    clickText(window, group);
    ASSERT_NO_FATAL_FAILURE(clickText(window, entry));
  }

  std::int64_t customer = 0;
  fake::FakeDemoContent content;
  fake::FakeFileSystemTree tree;
  fake::FakeRecordEditing editing{service, records, &storage};
  fake::FakeImports imports{service, records, storage};
  std::vector<std::string> samples;
};

TEST_P(ImportsProgramGtkTest, ADefinitionWithTwoTransformationsASheetIntoAFolderAndAJsonDocument) {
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

    // ---- A sheet into the folder "Demo" --------------------------------------------
    ASSERT_NO_FATAL_FAILURE(openDemoFolder(window));
    ASSERT_NO_FATAL_FAILURE(openImportExport(window, t("Import spreadsheet", "Spreadsheet importeren")));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Import definition", "Import definitie")); })) << shownTexts(window);
    pause(1000);
    ASSERT_NO_FATAL_FAILURE(chooseInList(window, "Shop records from a sheet"));
    pause(400);
    // Dry-run off.
    Gtk::Label* dry = rightmost(window, t("Dry-run (no records are stored or modified)",
                                          "Dry-run (geen records worden bewaard of aangepast)"));
    ASSERT_NE(dry, nullptr) << shownTexts(window);
    const auto at = placeOf(window, *dry);
    Gtk::CheckButton* box = nullptr;
    for (auto* b : find<Gtk::CheckButton>(window)) {
      if (visible(*b) && std::abs(placeOf(window, *b).y - at.y) < 20) box = b;
    }
    if (box) clickAt(*box);
    pause(400);
    shoot(window, "sheet-ready");
    const std::string xlsx = samples.at(2);
    ASSERT_NO_FATAL_FAILURE(clickText(window, t("BROWSE", "BLADEREN")));
    ASSERT_NO_FATAL_FAILURE(chooseFile(xlsx));
    ASSERT_TRUE(waitFor([&] { return shows(window, "shops.xlsx"); })) << shownTexts(window);
    pause(500);
    clickText(window, t("IMPORT", "IMPORTEREN"));
    ASSERT_TRUE(waitFor([&] { return shows(window, "Unhandled"); })) << "the status table";
    pause(900);
    shoot(window, "sheet-running");
    ASSERT_TRUE(waitFor([&] { return holdsFile(content.demoFolderId, "Shop Zwolle"); })) << "the records are made";
    ASSERT_TRUE(waitFor([&] { return !shows(window, "Unhandled"); })) << "the run ended";
    pause(800);
    shoot(window, "sheet-done");
    clickText(window, t("CLOSE", "SLUITEN"));
    ASSERT_TRUE(waitFor([&] { return !shows(window, t("CLOSE", "SLUITEN")); })) << "the slide-out closed";
    pause(1500);
    shoot(window, "folder-with-records");

    // ---- A JSON document ---------------------------------------------------------------
    ASSERT_NO_FATAL_FAILURE(openImportExport(window, t("JSON import", "JSON importeren")));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Target", "Bestemming")); })) << shownTexts(window);
    pause(1000);
    ASSERT_NO_FATAL_FAILURE(clickText(window, t("BROWSE", "BLADEREN")));
    ASSERT_NO_FATAL_FAILURE(chooseFile(samples.at(3)));
    ASSERT_TRUE(waitFor([&] { return shows(window, "shops.json"); })) << shownTexts(window);
    pause(500);
    clickText(window, t("IMPORT", "IMPORTEREN"));
    ASSERT_TRUE(waitFor([&] { return holdsFile(content.demoFolderId, "Shop Delft"); })) << "the JSON records are made";
    ASSERT_TRUE(waitFor([&] { return showsContaining(window, "shops.json: 2 created"); })) << shownTexts(window);
    pause(600);
    shoot(window, "json-done");
  });
}

INSTANTIATE_TEST_SUITE_P(Looks, ImportsProgramGtkTest,
                         ::testing::Values(ImportsLook{"en_US", "light"}, ImportsLook{"nl_NL", "dark"}),
                         [](const ::testing::TestParamInfo<ImportsLook>& info) {
                           return std::string(info.param.locale) + "_" + info.param.mode;
                         });

}  // namespace
}  // namespace tavrix
