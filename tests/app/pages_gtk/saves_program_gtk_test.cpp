// The editors' saves in the program, signed in to the fake service with the
// development service's content, driven through the display server: each
// editor opens a stored record, its fields are changed by keys (cleared
// too, and saved while a field is still being edited), and the record read
// back from the service through the client's own record layer holds what
// was typed; an editor opened and saved without a change stores nothing;
// odd stored values (a value of the wrong kind, another kind of document,
// none, a list, "", "--") open without a crash, say that they cannot be
// read, and are not saved over unless the user starts anew. In English and
// light, and in Dutch and dark.

#include <gtkmm.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/json/json_text.h"
#include "protocol/client/service_protocol.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_lettrix_definition.h"
#include "tests/app/pages_gtk/program_gtk_host.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/support/fake_service/fake_imposition.h"
#include "tests/support/fake_service/fake_lettrix.h"
#include "tests/support/fake_service/fake_campaign_uploads.h"
#include "tests/support/fake_service/fake_campaigns.h"
#include "tests/support/fake_service/fake_dashboard.h"
#include "tests/support/fake_service/fake_record_editing.h"
#include "tests/support/fake_service/fake_shop_orders.h"
#include "tests/support/fake_service/fake_week_mailing.h"
#include "tests/support/fake_store/fake_demo_content.h"
#include "tests/support/fake_store/fake_lettrix_demo.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

// The mapped label of the text, dimmed or not.
Gtk::Label* mappedLabel(Gtk::Window& window, const std::string& text) {
  for (auto* l : find<Gtk::Label>(window)) {
    if (l->get_mapped() && l->get_text() == text) return l;
  }
  return nullptr;
}
// Whether a widget takes input: it and the widgets it lies in are
// sensitive and drawn in full.
bool takesInput(Gtk::Widget& widget) {
  for (Gtk::Widget* w = &widget; w != nullptr; w = w->get_parent()) {
    if (!w->is_sensitive() || w->get_opacity() < 1) return false;
  }
  return true;
}

// A template file of the folder "Bewaarde documenten" and the stored value
// of its definition's document (none: no such key).
struct OddTemplate {
  const char* name;
  std::optional<fake::Json> document;
};

const std::vector<OddTemplate>& oddTemplates() {
  static const std::vector<OddTemplate> all{
      {"a wrong kind.ltx", fake::Json::parse(R"({"type":"lettrix","id":"lettrix","children":[
          {"type":"page","id":"p","size":{"width":210.0,"height":297.0},"children":[
            {"type":"rectangle","id":"r","angle":"ninety","children":[]}]}]})")},
      {"b page.ltx", fake::Json::parse(R"({"type":"page","id":"p","children":[]})")},
      {"c none.ltx", std::nullopt},
      {"d list.ltx", fake::Json::array({1, 2})},
      {"e empty text.ltx", fake::Json("")},
      {"f placeholder.ltx", fake::Json("--")},
  };
  return all;
}

// An imposition template of the same folder with its two stored texts.
struct OddImposition {
  const char* name;
  const char* definition;
  const char* composer;
};

const std::vector<OddImposition>& oddImpositions() {
  static const std::vector<OddImposition> all{
      {"g imposition list.json", "[1,2]", "{}"},
      {"h imposition no json.json", "{\"bleed\":", "{}"},
      {"i imposition placeholder.json", "--", "{}"},
      {"j imposition composer.json", "{\"bleed\":5}", "[1]"},
  };
  return all;
}

class SavesProgramGtkTest : public ProgramWalk {
 protected:
  static void SetUpTestSuite() { useFreshHome("tavrix-saves-"); }

  SavesProgramGtkTest() : ProgramWalk("saves") {
    seedMaker();
    const auto content = fake::seedDemoContent(records, storage, customer);
    tree = fake::seedFileSystemDemoTree(records, storage, customer, content);
    fake::seedLettrixDemo(records, storage, customer);
    kept = records.seedFolder(customer, "Bewaarde documenten")["id"].get<std::int64_t>();
    for (const auto& odd : oddTemplates()) {
      auto file = records.seed("TavrixFile", {{"customerId", customer},
                                             {"parentId", kept},
                                             {"name", odd.name},
                                             {"active", true},
                                             {"createdAt", "2026-01-05T09:00:00.000Z"},
                                             {"fileType", "lettrix"}});
      fake::Json definition{{"customerId", customer},
                            {"belongsToId", file["id"]},
                            {"name", odd.name},
                            {"active", true},
                            {"version", 1},
                            {"createdAt", "2026-01-05T09:00:00.000Z"}};
      if (odd.document) definition["definition"] = *odd.document;
      records.seed("TavrixLettrixDefinition", std::move(definition));
    }
    for (const auto& odd : oddImpositions()) {
      auto file = records.seed("TavrixFile", {{"customerId", customer},
                                             {"parentId", kept},
                                             {"name", odd.name},
                                             {"active", true},
                                             {"createdAt", "2026-01-05T09:00:00.000Z"},
                                             {"fileType", "imposition"}});
      fake::Json rows = fake::Json::array();
      for (const auto& [key, value] : {std::pair{"_templateDefinition", odd.definition}, std::pair{"_filenameComposer", odd.composer}}) {
        rows.push_back({{"customerId", customer}, {"belongsToId", file["id"]}, {"key", key}, {"value", value}, {"type", "String"}});
      }
      file["metadata"] = std::move(rows);
      records.seed("TavrixFile", std::move(file));
    }
  }

  // The place of the file among its folder's files, listed by name.
  int fileRow(std::int64_t folder, const std::string& name) const {
    std::vector<std::string> names;
    for (const auto& f : records.records("TavrixFile")) {
      if (f.value("customerId", 0) == customer && f.value("parentId", fake::Json()) == folder) {
        names.push_back(f.value("name", ""));
      }
    }
    std::sort(names.begin(), names.end());
    return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
  }
  // The stored definition of the template file of that name, as the
  // service holds it.
  fake::Json storedDefinition(const std::string& fileName) const {
    const std::int64_t file = idOf("TavrixFile", fileName);
    for (const auto& d : records.records("TavrixLettrixDefinition")) {
      if (d.value("belongsToId", 0) == file) return d;
    }
    return nullptr;
  }
  // The same read by the client's record layer, as a fresh store reads it.
  std::shared_ptr<TavrixLettrixDefinition> fetchedDefinition(const std::string& fileName) const {
    const fake::Json stored = storedDefinition(fileName);
    if (stored.is_null()) return nullptr;
    auto model = ServiceProtocol::deserializeModel(TavrixLettrixDefinition::desc(), jsonDecode(stored.dump()));
    return std::dynamic_pointer_cast<TavrixLettrixDefinition>(model);
  }

  // Files and folders, with the folder of that row open.
  void openFolder(Gtk::Window& window, int folderRow) {
    const std::string files = t("Files and folders", "Bestanden en mappen");
    if (tables(window).empty()) {
      ASSERT_TRUE(waitFor([&] { return shows(window, files); })) << shownTexts(window);
      clickText(window, files);
      ASSERT_TRUE(waitFor([&] { return tables(window).size() == 1; })) << shownTexts(window);
      pause(500);
    }
    clickAt(*tables(window)[0], 1, row(folderRow));
    ASSERT_TRUE(waitFor([&] { return tables(window).size() == 2; })) << "the folder's files";
    pause(1000);
  }
  // The editor of the file of that row, through the selection's menu; the
  // row of the file opened before is ticked off first.
  void openFile(Gtk::Window& window, int fileRow) {
    ASSERT_TRUE(waitFor([&] { return tables(window).size() == 2; })) << shownTexts(window);
    if (openedRow_ >= 0) {
      clickAt(*tables(window)[1], 1, row(openedRow_));
      ASSERT_TRUE(waitFor([&] { return !shows(window, t("1 Selected", "1 Geselecteerd")); })) << shownTexts(window);
      pause(300);
    }
    openedRow_ = fileRow;
    clickAt(*tables(window)[1], 1, row(fileRow));
    const std::string selected = t("1 Selected", "1 Geselecteerd");
    ASSERT_TRUE(waitFor([&] { return shows(window, selected); })) << shownTexts(window);
    pause(300);
    clickText(window, selected);
  }
  // The template canvas: the largest drawing area.
  static Gtk::DrawingArea* canvasOf(Gtk::Window& window) {
    Gtk::DrawingArea* found = nullptr;
    int largest = 0;
    for (auto* area : find<Gtk::DrawingArea>(window)) {
      const int size = area->get_allocated_width() * area->get_allocated_height();
      if (!visible(*area) || area->get_allocated_width() < 800 || size <= largest) continue;
      found = area, largest = size;
    }
    return found;
  }
  // The file record of that name as the service holds it.
  fake::Json storedFile(const std::string& name) const {
    const std::int64_t id = idOf("TavrixFile", name);
    for (const auto& f : records.records("TavrixFile")) {
      if (f.value("id", 0) == id) return f;
    }
    return nullptr;
  }
  // The file's row of that key, read by the client's record layer as a
  // fresh store reads it.
  std::string fetchedField(std::int64_t id, const std::string& key) const {
    for (const auto& f : records.records("TavrixFile")) {
      if (f.value("id", 0) != id) continue;
      auto file = std::dynamic_pointer_cast<TavrixFile>(ServiceProtocol::deserializeModel(TavrixFile::desc(), jsonDecode(f.dump())));
      return file ? file->getString(key) : std::string("(unreadable)");
    }
    return "(none)";
  }
  // The shown entry in the row of a form's label (right of it).
  static Gtk::Entry* entryBeside(Gtk::Window& window, const std::string& rowLabel) {
    Gtk::Label* row = rightmost(window, rowLabel);
    if (row == nullptr) return nullptr;
    const auto at = placeOf(window, *row);
    for (auto* e : find<Gtk::Entry>(window)) {
      if (!visible(*e)) continue;
      const auto place = placeOf(window, *e);
      if (place.x > at.x && place.y <= at.y + at.height && place.y + place.height >= at.y) return e;
    }
    return nullptr;
  }
  // A button of the editor's footer, pressed at the top of its icon left
  // of its label: the edition's round links lie over the window's bottom
  // right corner, below the buttons' tops.
  static void pressByIcon(Gtk::Window& window, Gtk::Label& label) {
    const auto at = placeOf(window, label);
    clickAt(window, 1, Point{at.x - 16, at.y + 2});
  }
  // A panel of the imposition editor opened (its title tapped).
  void openPanel(Gtk::Window& window, const std::string& title) {
    clickText(window, title);
    pause(500);
  }
  static std::string textOf(const fake::Json& document, const std::string& id) {
    std::string found;
    std::function<void(const fake::Json&)> walk = [&](const fake::Json& node) {
      if (node.is_object() && node.value("id", "") == id) found = node.value("text", "");
      if (node.is_object() && node.contains("children") && node["children"].is_array()) {
        for (const auto& child : node["children"]) walk(child);
      }
    };
    walk(document);
    return found;
  }

  fake::FakeFileSystemTree tree;
  std::int64_t kept = 0;
  int openedRow_ = -1;
  fake::FakeRecordEditing editing{service, records, &storage};
  fake::FakeLettrix lettrix{service};
};

// The stored template: a text typed while its field is still open is what
// Save stores; Close asks while something is unsaved, and "No" keeps the
// editor open; an unchanged Save stores nothing.
TEST_P(SavesProgramGtkTest, TheTemplateEditorStoresTheTextBeingTypedAndAsksBeforeItDropsAnEdit) {
  const std::string poster = "Poster weekaanbieding.ltx";
  const int shopRow = rootFolderRow("Shop");
  const int templateRow = fileRow(tree.shop, poster);
  ASSERT_LT(templateRow, 10) << "on the first page";
  const std::string save = t("SAVE", "OPSLAAN");
  const std::string close = t("CLOSE", "SLUITEN");
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    ASSERT_NO_FATAL_FAILURE(openFolder(window, shopRow));
    ASSERT_NO_FATAL_FAILURE(openFile(window, templateRow));
    ASSERT_TRUE(waitFor([&] { return shows(window, save) && canvasOf(window) != nullptr; })) << shownTexts(window);
    pause(1500);
    Gtk::DrawingArea* canvas = canvasOf(window);
    ASSERT_NE(canvas, nullptr);

    // Unchanged: nothing is written.
    const fake::Json before = storedDefinition(poster);
    clickText(window, save);
    ASSERT_TRUE(waitFor([&] { return shows(window, t("No changes to save", "Geen wijzigingen om op te slaan")); }))
        << shownTexts(window);
    settleCalls();
    EXPECT_EQ(storedDefinition(poster).dump(), before.dump()) << "an unchanged Save writes nothing";

    // The title (20, 20 on the first page, 170 by 30): selected, then its
    // field opened by a second click, and typed into.
    const int x = 10 + 10 + 100, y = 10 + 10 + 35;
    clickAt(*canvas, 1, Point{x, y});
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Text", "Tekst")); })) << shownTexts(window);
    pause(500);
    clickAt(*canvas, 1, Point{x, y}, 2);
    ASSERT_TRUE(waitFor([&] { return !find<Gtk::TextView>(window).empty(); })) << "the text's field";
    pause(300);
    Gtk::TextView& field = *find<Gtk::TextView>(window).front();
    clickAt(field, 1, Point{4, 4});
    pause(200);
    pressKey(field, GDK_KEY_End, GDK_CONTROL_MASK);
    typeText(field, " NOW");
    pause(300);
    shoot(window, "template-typing");
    // Saved while the field is still open.
    clickText(window, save);
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Template saved", "Sjabloon opgeslagen")); })) << shownTexts(window);
    settleCalls();
    auto fetched = fetchedDefinition(poster);
    ASSERT_TRUE(fetched && fetched->definition);
    EXPECT_NE(textOf(storedDefinition(poster)["definition"], "demo-title").find("NOW"), std::string::npos)
        << storedDefinition(poster)["definition"].dump();

    // Save took the edit and closed the field. A further edit, then Close:
    // asked, and "No" keeps the editor.
    EXPECT_TRUE(find<Gtk::TextView>(window).empty());
    clickAt(*canvas, 1, Point{x, y}, 2);
    ASSERT_TRUE(waitFor([&] { return !find<Gtk::TextView>(window).empty(); })) << "the text's field again";
    pause(300);
    clickAt(*find<Gtk::TextView>(window).front(), 1, Point{4, 4});
    pause(200);
    typeText(*find<Gtk::TextView>(window).front(), " LATER");
    pause(300);
    clickText(window, close);
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Unsaved changes", "Niet opgeslagen wijzigingen")); }))
        << shownTexts(window);
    shoot(window, "template-close-asks");
    clickText(window, t("NO", "NEE"));
    pause(800);
    EXPECT_TRUE(shows(window, save)) << "the editor stays open";
    clickText(window, close);
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Unsaved changes", "Niet opgeslagen wijzigingen")); }));
    clickText(window, t("YES", "JA"));
    ASSERT_TRUE(waitFor([&] { return !shows(window, save); })) << "closed";
    settleCalls();
    EXPECT_EQ(textOf(storedDefinition(poster)["definition"], "demo-title").find("LATER"), std::string::npos);
  });
}

// Stored documents that the editor cannot read open with the message and
// Save off; they stay as they are stored. The first one is then started
// anew and saved with a page.
TEST_P(SavesProgramGtkTest, ATemplateThatCannotBeReadIsNeverSavedOverUntilStartedAnew) {
  const int folderRow = rootFolderRow("Bewaarde documenten");
  ASSERT_LT(folderRow, 10);
  const std::string save = t("SAVE", "OPSLAAN");
  const std::string close = t("CLOSE", "SLUITEN");
  const std::string unreadable = t("The stored document cannot be read. It stays as it is: Save is off until you start anew.",
                                   "Het opgeslagen document kan niet worden gelezen. Het blijft zoals het is: opslaan kan pas als u opnieuw begint.");
  std::vector<std::string> before;
  for (const auto& odd : oddTemplates()) before.push_back(storedDefinition(odd.name).dump());
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    ASSERT_NO_FATAL_FAILURE(openFolder(window, folderRow));
    for (std::size_t i = 0; i < oddTemplates().size(); ++i) {
      const std::string name = oddTemplates()[i].name;
      SCOPED_TRACE(name);
      ASSERT_NO_FATAL_FAILURE(openFile(window, fileRow(kept, name)));
      ASSERT_TRUE(waitFor([&] { return shows(window, unreadable); })) << shownTexts(window);
      pause(500);
      if (i == 0) shoot(window, "template-unreadable");
      Gtk::Label* saving = mappedLabel(window, save);
      ASSERT_NE(saving, nullptr) << shownTexts(window);
      EXPECT_FALSE(takesInput(*saving)) << "Save is off";
      clickAt(*saving);
      pause(300);
      if (i + 1 < oddTemplates().size()) {
        // Nothing was done: Close asks nothing.
        clickText(window, close);
        ASSERT_TRUE(waitFor([&] { return !shows(window, unreadable); })) << shownTexts(window);
        pause(500);
        continue;
      }
      // The last one is started anew, given a page and saved.
      clickText(window, t("START ANEW", "OPNIEUW BEGINNEN"));
      ASSERT_TRUE(waitFor([&] {
        return shows(window, t("Started anew: Save replaces the stored document.",
                               "Opnieuw begonnen: opslaan vervangt het opgeslagen document."));
      })) << shownTexts(window);
      shoot(window, "template-started-anew");
      clickText(window, t("ADD PAGE", "PAGINA TOEVOEGEN"));
      pause(1000);
      clickText(window, save);
      ASSERT_TRUE(waitFor([&] { return shows(window, t("Template saved", "Sjabloon opgeslagen")); })) << shownTexts(window);
      clickText(window, close);
      ASSERT_TRUE(waitFor([&] { return !shows(window, save); }));
    }
    settleCalls();
  });
  for (std::size_t i = 0; i + 1 < oddTemplates().size(); ++i) {
    EXPECT_EQ(storedDefinition(oddTemplates()[i].name).dump(), before[i]) << oddTemplates()[i].name << " is not saved over";
  }
  const fake::Json replaced = storedDefinition(oddTemplates().back().name)["definition"];
  ASSERT_TRUE(replaced.is_object()) << replaced.dump();
  EXPECT_EQ(replaced.value("type", ""), "lettrix");
  EXPECT_EQ(replaced["children"].size(), 1u) << "the new page";
}

// The imposition template: Validate's notice leaves the next click to Save,
// an unchanged Save keeps both stored texts as they were, an emptied name is
// a change that Validate reports, and a sheet width still being typed is
// taken by Save.
TEST_P(SavesProgramGtkTest, TheImpositionEditorTakesEveryEditAndKeepsWhatWasNotChanged) {
  const std::string name = "Imposition 4-up.json";
  const int shopRow = rootFolderRow("Shop");
  const int row = fileRow(tree.shop, name);
  ASSERT_LT(row, 10);
  const std::int64_t id = idOf("TavrixFile", name);
  const std::string definition = fetchedField(id, "_templateDefinition");
  const std::string composer = fetchedField(id, "_filenameComposer");
  const std::string save = t("SAVE", "OPSLAAN"), validate = t("VALIDATE", "VALIDEREN");
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    ASSERT_NO_FATAL_FAILURE(openFolder(window, shopRow));
    ASSERT_NO_FATAL_FAILURE(openFile(window, row));
    ASSERT_TRUE(waitFor([&] { return shows(window, validate) && shows(window, "Metadata"); })) << shownTexts(window);
    pause(1000);
    clickText(window, validate);
    ASSERT_TRUE(waitFor([&] { return shows(window, t("All fields are valid", "Alle velden zijn OK")); })) << shownTexts(window);
    shoot(window, "imposition-valid");
    // The notice is up; the next click is Save's, and the editor closes.
    pressByIcon(window, *rightmost(window, save));
    ASSERT_TRUE(waitFor([&] { return !shows(window, validate); })) << "saved and closed: " << shownTexts(window);
    settleCalls();
    EXPECT_EQ(fetchedField(id, "_templateDefinition"), definition) << "an unchanged Save keeps the stored text";
    EXPECT_EQ(fetchedField(id, "_filenameComposer"), composer);

    ASSERT_NO_FATAL_FAILURE(openFile(window, row));
    ASSERT_TRUE(waitFor([&] { return shows(window, validate) && shows(window, "Metadata"); })) << shownTexts(window);
    pause(1000);
    openPanel(window, "Metadata");
    ASSERT_TRUE(waitFor([&] { return entryWith(window, name) != nullptr; })) << shownTexts(window);
    Gtk::Entry* field = entryWith(window, name);
    clickAt(*field);
    pressKey(*field, GDK_KEY_a, GDK_CONTROL_MASK);
    pressKey(*field, GDK_KEY_BackSpace);
    pause(300);
    clickText(window, validate);
    ASSERT_TRUE(waitFor([&] { return shows(window, t("1 invalid field", "1 foutief veld")); }))
        << "the emptied name reached the record: " << shownTexts(window);
    shoot(window, "imposition-name-emptied");
    pressKey(window, GDK_KEY_Escape);
    ASSERT_TRUE(waitFor([&] { return !shows(window, t("1 invalid field", "1 foutief veld")); }));
    pause(500);
    field = entryBeside(window, t("Name", "Naam"));
    ASSERT_NE(field, nullptr) << shownTexts(window);
    EXPECT_EQ(std::string(field->get_text()), "");
    clickAt(*field);
    typeText(*field, "Vier op een vel.json");
    pause(300);
    openPanel(window, t("Sheet", "Drukvel"));
    ASSERT_TRUE(waitFor([&] { return entryWith(window, "210") != nullptr; })) << shownTexts(window);
    Gtk::Entry* width = entryWith(window, "210");
    clickAt(*width);
    pressKey(*width, GDK_KEY_a, GDK_CONTROL_MASK);
    typeText(*width, "320");
    // Saved while the width waits to reach the template.
    pressByIcon(window, *rightmost(window, save));
    ASSERT_TRUE(waitFor([&] { return !shows(window, validate); })) << "saved and closed: " << shownTexts(window);
    settleCalls();
  });
  EXPECT_EQ(fetchedField(id, "name"), "Vier op een vel.json");
  EXPECT_NE(fetchedField(id, "_templateDefinition").find("\"sheet-width\":320"), std::string::npos)
      << fetchedField(id, "_templateDefinition");
  EXPECT_NE(fetchedField(id, "_filenameComposer").find("\"320x297\""), std::string::npos)
      << "the composer's sheet size follows the sheet";
}

// Imposition templates whose texts the editor cannot read open with the
// message, Validate and Save off, and stay as they are stored.
TEST_P(SavesProgramGtkTest, AnImpositionTemplateThatCannotBeReadOpensAndIsNeverSavedOver) {
  const int folderRow = rootFolderRow("Bewaarde documenten");
  const std::string save = t("SAVE", "OPSLAAN"), cancel = t("CANCEL", "ANNULEREN");
  const std::string unreadable = t("The stored document cannot be read. It stays as it is: Save is off until you start anew.",
                                   "Het opgeslagen document kan niet worden gelezen. Het blijft zoals het is: opslaan kan pas als u opnieuw begint.");
  std::vector<std::string> before;
  for (const auto& odd : oddImpositions()) before.push_back(storedFile(odd.name).dump());
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    ASSERT_NO_FATAL_FAILURE(openFolder(window, folderRow));
    for (std::size_t i = 0; i < oddImpositions().size(); ++i) {
      const std::string name = oddImpositions()[i].name;
      SCOPED_TRACE(name);
      ASSERT_NO_FATAL_FAILURE(openFile(window, fileRow(kept, name)));
      ASSERT_TRUE(waitFor([&] { return shows(window, unreadable) && shows(window, "Metadata"); })) << shownTexts(window);
      pause(500);
      if (i == 0) shoot(window, "imposition-unreadable");

      Gtk::Label* saving = mappedLabel(window, save);
      ASSERT_NE(saving, nullptr) << shownTexts(window);
      EXPECT_FALSE(takesInput(*saving)) << "Save is off";
      pressByIcon(window, *saving);
      pause(300);
      clickText(window, cancel);
      ASSERT_TRUE(waitFor([&] { return !shows(window, unreadable); })) << "closed without a question: " << shownTexts(window);
      pause(500);
    }
    settleCalls();
  });
  for (std::size_t i = 0; i < oddImpositions().size(); ++i) {
    EXPECT_EQ(storedFile(oddImpositions()[i].name).dump(), before[i]) << oddImpositions()[i].name;
  }
}

INSTANTIATE_TEST_SUITE_P(Looks, SavesProgramGtkTest, englishLightDutchDark(), lookName);

// The web-shop order editor over the development service's orders.
class SavesOrderProgramGtkTest : public ProgramWalk {
 protected:
  static void SetUpTestSuite() { useFreshHome("tavrix-saves-orders-"); }

  SavesOrderProgramGtkTest() : ProgramWalk("saves") {
    const auto maker = seedMaker();
    records.seedFolder(customer, "Shop");
    seedNameDefinition(customer);
    fake::seedShopOrdersDemo(records, orders, customer, maker["id"].get<std::int64_t>(), "Maker");
  }
  fake::Json order(const std::string& name) const {
    for (const auto& c : records.records("TavrixShopCart")) {
      if (c.value("name", "") == name) return c;
    }
    return nullptr;
  }

  fake::FakeShopOrders orders{service, records, &storage};
};

// The delivery address edited as JSON text, and another field ticked, both
// stored by a Save given while the address is still being typed.
TEST_P(SavesOrderProgramGtkTest, TheOrderEditorStoresAnEditedDeliveryAddress) {
  const std::string edited = "Order 2026-0412-02";
  const fake::Json before = order(edited);
  ASSERT_FALSE(before.is_null());
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Management", "Beheer")); })) << shownTexts(window);
    clickText(window, t("Management", "Beheer"));
    pause(800);
    clickText(window, t("Webshop orders", "Webwinkel orders"));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("2 Shop orders", "2 Webwinkel orders")); })) << shownTexts(window);
    pause(1200);
    ASSERT_TRUE(waitFor([&] { return tables(window).size() == 1; })) << shownTexts(window);
    clickAt(*tables(window)[0], 1, row(1));
    pause(1200);
    ASSERT_NO_FATAL_FAILURE(clickMenuButton(window, t("Webshop orders", "Webwinkel orders")));
    pause(800);
    ASSERT_NO_FATAL_FAILURE(clickText(window, t("Edit", "Bewerken")));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("SAVE", "OPSLAAN")); })) << shownTexts(window);
    pause(1000);
    // The address's JSON as text.
    clickText(window, t("Text", "Tekst"));
    Gtk::TextView* address = nullptr;
    ASSERT_TRUE(waitFor([&] {
      for (auto* v : find<Gtk::TextView>(window)) {
        if (visible(*v) && v->get_editable()) address = v;
      }
      return address != nullptr;
    })) << shownTexts(window);
    clickAt(*address);
    pressKey(*address, GDK_KEY_a, GDK_CONTROL_MASK);
    typeText(*address, R"({"value":"Filiaal 0412, Havenweg 9"})");
    shoot(window, "order-address");
    // Saved at once, while the address waits to be read.
    clickText(window, t("SAVE", "OPSLAAN"));
    ASSERT_TRUE(waitFor([&] { return !shows(window, t("SAVE", "OPSLAAN")); })) << "the editor closed";
    ASSERT_TRUE(waitFor([&] { return locks.locks().empty(); })) << "the lock went back";
  });
  const fake::Json saved = order(edited);
  EXPECT_GT(saved.value("version", 0), before.value("version", 0));
  EXPECT_EQ(saved["address"], fake::Json::parse(R"({"value":"Filiaal 0412, Havenweg 9"})"))
      << saved.dump();
}

INSTANTIATE_TEST_SUITE_P(Looks, SavesOrderProgramGtkTest, englishLightDutchDark(), lookName);

// The week mailing of the product edition's dashboard.
class SavesMailingProgramGtkTest : public ProgramWalk {
 protected:
  static void SetUpTestSuite() { useFreshHome("tavrix-saves-mailing-"); }

  SavesMailingProgramGtkTest() : ProgramWalk("saves") {
    seedMaker();
    customer = records.seedCustomer("TalvoMediaManager", "media-manager.example")["id"].get<std::int64_t>();
    fake::seedDemoContent(records, storage, customer);
    year = fake::currentYear();
    fake::seedDemoCampaigns(records, customer, year);
  }
  // The mail form's editable body.
  static Gtk::TextView* bodyOf(Gtk::Window& window) {
    Gtk::TextView* body = nullptr;
    for (auto* v : find<Gtk::TextView>(window)) {
      if (visible(*v) && v->get_editable()) body = v;
    }
    return body;
  }
  static std::string textIn(Gtk::TextView& view) { return view.get_buffer()->get_text(); }

  int year = 0;
  fake::FakeCampaigns campaigns{service, records};
  fake::FakeCampaignUploads uploads{service, records, storage};
  fake::FakeDashboard dashboard{service, records};
  fake::FakeWeekMailing mailing{service, records};
};

// A test mail sent: the form keeps the subject and body as typed, and the
// next mail sends them again; an emptied body turns Test and Send off.
TEST_P(SavesMailingProgramGtkTest, TheMailFormKeepsWhatWasTypedAfterATestAndSendsIt) {
  const std::string body = "Orders close on Friday at noon, not later.";
  runProgram({"--customer", "TalvoMediaManager"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    const std::string week = std::to_string(year) + " - Week 07";
    ASSERT_TRUE(waitFor([&] { return shows(window, week); })) << shownTexts(window);
    clickText(window, week);
    ASSERT_TRUE(waitFor([&] { return shows(window, "Affiche A1"); })) << shownTexts(window);
    clickText(window, t("E-Mails following orders to shops", "E-Mails n.a.v. bestellingen naar filialen"));
    ASSERT_TRUE(waitFor([&] { return shows(window, "Utrecht Centrum"); })) << shownTexts(window);
    // Every shop, from the header's box.
    Gtk::Label* title = label(window, t("Shop nr.", "Winkel nr."));
    ASSERT_NE(title, nullptr);
    const auto at = placeOf(window, *title);
    Gtk::CheckButton* all = nullptr;
    for (auto* box : find<Gtk::CheckButton>(window)) {
      const auto place = placeOf(window, *box);
      if (visible(*box) && place.x < at.x && std::abs(place.y + place.height / 2 - at.y - at.height / 2) < 12) all = box;
    }
    ASSERT_NE(all, nullptr);
    all->grab_focus();
    pressKey(*all, GDK_KEY_space);
    ASSERT_TRUE(waitFor([&] { return bodyOf(window) != nullptr; })) << "the mail form";
    Gtk::TextView* typed = bodyOf(window);
    typed->grab_focus();
    pause(300);
    typeText(*typed, body);
    pause(600);
    Gtk::Entry* subject = nullptr;
    for (auto* e : find<Gtk::Entry>(window)) {
      if (visible(*e) && std::string(e->get_text()).find("Week 07") != std::string::npos) subject = e;
    }
    ASSERT_NE(subject, nullptr) << "the preset subject";
    const std::string presetSubject = subject->get_text();

    clickText(window, "Test");
    ASSERT_NO_FATAL_FAILURE(clickText(window, t("Yes", "Ja")));
    ASSERT_TRUE(waitFor([&] { return mailing.mails.size() == 1; })) << "the test mail, five seconds on";
    pause(800);
    shoot(window, "mailing-after-test");
    // The form shows what was typed, and sends it again.
    ASSERT_NE(bodyOf(window), nullptr);
    EXPECT_EQ(textIn(*bodyOf(window)), body) << "the body as typed";
    EXPECT_TRUE(entryWith(window, presetSubject) != nullptr) << "the subject as it was";
    clickText(window, "Test");
    ASSERT_NO_FATAL_FAILURE(clickText(window, t("Yes", "Ja")));
    ASSERT_TRUE(waitFor([&] { return mailing.mails.size() == 2; })) << "the second test mail";
    EXPECT_EQ(mailing.mails[1].value("body", ""), body + "<br />");
    EXPECT_EQ(mailing.mails[1].value("subject", ""), presetSubject);

    // Emptied, the body cannot be sent.
    pause(800);
    Gtk::TextView* again = bodyOf(window);
    ASSERT_NE(again, nullptr);
    again->grab_focus();
    pause(300);
    pressKey(*again, GDK_KEY_a, GDK_CONTROL_MASK);
    pressKey(*again, GDK_KEY_BackSpace);
    pause(600);
    Gtk::Label* test = rightmost(window, "Test");
    ASSERT_TRUE(test == nullptr || !takesInput(*test)) << "Test is off for an empty body";
  });
}

INSTANTIATE_TEST_SUITE_P(Looks, SavesMailingProgramGtkTest, englishLightDutchDark(), lookName);

}  // namespace
}  // namespace tavrix
