// The metadata definitions application and the metadata connectors in the
// program, signed in as the maker's root user to the fake service with the
// development service's demo content, driven through the display server:
// Management → Metadata-definitions adds definitions of three input types,
// each with a value typed into its settings form, and saves them; the image
// bank connects a definition, found with the connector's search field, to
// all of its files in a batch. In English and light, and in Dutch and dark.

#include <gtkmm.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/mixins/root_context.h"
#include "tests/app/pages_gtk/program_gtk_host.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/support/fake_service/fake_record_editing.h"
#include "tests/support/fake_store/fake_demo_content.h"
#include "tests/support/fake_store/fake_demo_definitions.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

class DefinitionsProgramGtkTest : public ProgramWalk {
 protected:
  static void SetUpTestSuite() { useFreshHome("tavrix-definitions-"); }

  DefinitionsProgramGtkTest() : ProgramWalk("definitions") {
    const auto maker = seedMaker();
    const auto content = fake::seedDemoContent(records, storage, customer);
    tree = fake::seedFileSystemDemoTree(records, storage, customer, content);
    fake::seedDemoDefinitions(records, customer);
  }


  // The topmost shown entry right of x.
  static Gtk::Entry* firstEntryRightOf(Gtk::Window& window, int x) {
    Gtk::Entry* found = nullptr;
    int foundY = 1 << 30;
    for (auto* entry : find<Gtk::Entry>(window)) {
      if (!visible(*entry)) continue;
      const auto at = placeOf(window, *entry);
      if (at.x > x && at.y > 120 && at.y < foundY) found = entry, foundY = static_cast<int>(at.y);
    }
    return found;
  }
  // The rightmost shown empty entry below the bars (the search field of a
  // slide-out).
  static Gtk::Entry* rightmostEmptyEntry(Gtk::Window& window) {
    Gtk::Entry* found = nullptr;
    double foundX = -1;
    for (auto* entry : find<Gtk::Entry>(window)) {
      if (!visible(*entry) || !entry->get_text().empty()) continue;
      const auto at = placeOf(window, *entry);
      if (at.y > 150 && at.x > foundX) found = entry, foundX = at.x;
    }
    return found;
  }
  // The menu button, left of the caption, which opens the drawer.
  void clickMenuButton(Gtk::Window& window, const std::string& caption) {
    Gtk::Label* shown = nullptr;
    ASSERT_TRUE(waitFor([&] { return (shown = rightmost(window, caption)) != nullptr; })) << shownTexts(window);
    int x = 0, y = 0;
    shown->translate_coordinates(window, 0, 0, x, y);
    clickAt(window, 1, Point{x - 28, y + shown->get_allocated_height() / 2});
  }
  void clickDrawerEntry(Gtk::Window& window, const std::string& caption, const std::string& entry) {
    ASSERT_NO_FATAL_FAILURE(clickMenuButton(window, caption));
    ASSERT_TRUE(waitFor([&] { return shows(window, entry); })) << shownTexts(window);
    pause(400);
    clickText(window, entry);
  }
  void typeInto(Gtk::Window& window, Gtk::Entry* entry, const std::string& text, bool replace) {
    ASSERT_NE(entry, nullptr);
    clickAt(*entry);
    ASSERT_TRUE(waitFor([&] { return window.get_focus() == entry; }));
    if (replace) pressKey(window, GDK_KEY_a, GDK_CONTROL_MASK);
    typeText(window, text);
  }
  // A stored definition of the name, or null.
  fake::Json definitionNamed(const std::string& name) const {
    for (const auto& d : records.records("TavrixMetadataDefinition")) {
      if (d.value("name", "") == name) return d;
    }
    return nullptr;
  }
  bool carries(const char* className, std::int64_t id, std::int64_t definitionId) const {
    auto record = records.find(className, id);
    if (!record) return false;
    for (const auto& d : record->value("metadataDefinitionIds", fake::Json::array())) {
      if (d == definitionId) return true;
    }
    return false;
  }

  // In the open editor: the name, the input type from its list, a value in
  // the first field of the type's settings form; then Save, and the
  // service holds the definition with the type and its settings.
  void addDefinition(Gtk::Window& window, const std::string& name, const std::string& inputType, const std::string& value) {
    const std::string caption = t("Metadata-definitions", "Metadata-definities");
    ASSERT_NO_FATAL_FAILURE(clickDrawerEntry(window, caption, t("Add", "Toevoegen")));
    const std::string fresh = t("Metadata-definition", "Metadata-definitie");
    ASSERT_TRUE(waitFor([&] { return entryWith(window, fresh) != nullptr; })) << shownTexts(window);
    pause(800);
    ASSERT_NO_FATAL_FAILURE(typeInto(window, entryWith(window, fresh), name, true));
    // The input type's list, right of its label.
    Gtk::Label* typeLabel = rightmost(window, t("Input type", "Invoer type"));
    ASSERT_NE(typeLabel, nullptr) << shownTexts(window);
    const auto at = placeOf(window, *typeLabel);
    clickAt(window, 1, Point{at.x + 220, at.y + at.height / 2});
    ASSERT_NO_FATAL_FAILURE(clickText(window, inputType));
    // Its settings form opens beside the fields.
    const int middle = window.get_allocated_width() / 2;
    ASSERT_TRUE(waitFor([&] { return firstEntryRightOf(window, middle + 100) != nullptr; })) << shownTexts(window);
    pause(800);
    ASSERT_NO_FATAL_FAILURE(typeInto(window, firstEntryRightOf(window, middle + 100), value, true));
    settleForPicture(500);
    shoot(window, "editor-" + inputType);
    clickText(window, t("SAVE", "OPSLAAN"));
    ASSERT_TRUE(waitFor([&] { return !definitionNamed(name).is_null(); })) << "saved: " << name;
    const auto stored = definitionNamed(name);
    EXPECT_EQ(stored.value("inputType", ""), inputType);
    EXPECT_NE(stored["settings"].dump().find(value), std::string::npos) << stored["settings"].dump();
    // A help nobody typed is none: the placeholder of an empty text is
    // never saved as one.
    EXPECT_EQ(stored.value("help", fake::Json()).dump().find("--"), std::string::npos) << stored.dump();
    ASSERT_TRUE(waitFor([&] { return !shows(window, t("SAVE", "OPSLAAN")); })) << "the editor closed";
    pause(500);
  }

  // In the open connector: the definition of the label found with the
  // search field, moved to the right, and saved.
  void chooseAndSave(Gtk::Window& window, const std::string& label) {
    ASSERT_TRUE(waitFor([&] { return shows(window, t("CANCEL", "ANNULEREN")); })) << shownTexts(window);
    pause(1500);
    ASSERT_NO_FATAL_FAILURE(typeInto(window, rightmostEmptyEntry(window), label, false));
    pause(1800);
    clickText(window, label);
    pause(400);
    Gtk::Widget* add = nullptr;
    for (auto* w : find<Gtk::Widget>(window)) {
      if (w->get_has_tooltip() && w->get_tooltip_text() == t("Add", "Toevoegen") && visible(*w)) add = w;
    }
    ASSERT_NE(add, nullptr) << "no Add button";
    clickAt(*add);
    settleForPicture(600);
    shoot(window, "chosen");
    clickText(window, t("SAVE", "OPSLAAN"));
  }

  fake::FakeFileSystemTree tree;
  fake::FakeRecordEditing editing{service, records, &storage};
};

TEST_P(DefinitionsProgramGtkTest, DefinitionsOfThreeInputTypesAreAddedWithTheirSettings) {
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Management", "Beheer")); })) << shownTexts(window);
    clickText(window, t("Management", "Beheer"));
    clickText(window, t("Metadata-definitions", "Metadata-definities"));
    const std::string counted = t(" Metadata-definitions", " Metadata-definities");
    ASSERT_TRUE(waitFor([&] {
      for (auto* l : find<Gtk::Label>(window)) {
        const std::string text = l->get_text();
        if (visible(*l) && text.size() > counted.size() && text.ends_with(counted)) return true;
      }
      return false;
    })) << shownTexts(window);
    pause(1500);
    shoot(window, "list");
    ASSERT_NO_FATAL_FAILURE(addDefinition(window, "proef_bedrag", "CurrencyInput", "5"));
    ASSERT_NO_FATAL_FAILURE(addDefinition(window, "proef_mail", "EMailInput", "info"));
    ASSERT_NO_FATAL_FAILURE(addDefinition(window, "proef_getal", "FloatInput", "7"));
    shoot(window, "list-after");
    EXPECT_TRUE(locks.locks().empty());
  });
}

TEST_P(DefinitionsProgramGtkTest, ADefinitionIsConnectedInABatchToTheImageBanksFiles) {
  // One definition of the label, in both languages.
  const std::int64_t titel = idOf("TavrixMetadataDefinition", "contact");
  ASSERT_NE(titel, 0);
  const std::string label = "Contact e-mail";
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    // The image bank's files, all selected: the batch connector.
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Imagebank", "Beeldbank")); })) << shownTexts(window);
    clickText(window, t("Imagebank", "Beeldbank"));
    ASSERT_TRUE(waitFor([&] { return withTooltip(window, t("Selection", "Selectie")) != nullptr; }));
    pause(1500);
    clickAt(*withTooltip(window, t("Selection", "Selectie")));
    ASSERT_NO_FATAL_FAILURE(clickAnywhere(t("Select all", "Selecteer alles")));
    pause(800);
    ASSERT_NO_FATAL_FAILURE(clickDrawerEntry(window, t("Imagebank", "Beeldbank"), t("Management", "Beheer")));
    clickText(window, "Metadata");
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Add selected fields", "Geselecteerde velden toevoegen")); }))
        << shownTexts(window);
    shoot(window, "batch-connector");
    ASSERT_NO_FATAL_FAILURE(chooseAndSave(window, label));
    std::vector<std::int64_t> pictures;
    for (const auto& f : records.records("TavrixFile")) {
      if (f.value("parentId", fake::Json()) == tree.beeldbank && f.value("active", true)) {
        pictures.push_back(f["id"].get<std::int64_t>());
      }
    }
    ASSERT_GE(pictures.size(), 3u);
    EXPECT_TRUE(waitFor([&] {
      return std::all_of(pictures.begin(), pictures.end(),
                         [&](std::int64_t id) { return carries("TavrixFile", id, titel); });
    })) << "every picture carries the definition";
    ASSERT_TRUE(waitFor([&] { return !shows(window, t("SAVE", "OPSLAAN")); })) << "the batch closed";
    ASSERT_TRUE(waitFor([&] { return locks.locks().empty(); })) << "the locks went back";
  });
}

// The settings of a production type group and of a field sync group choose
// definitions from two lists: the definitions are labelled in the
// program's language.
TEST_P(DefinitionsProgramGtkTest, TheChoosersOfFieldsLabelThemInTheProgramsLanguage) {
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Management", "Beheer")); })) << shownTexts(window);
    clickText(window, t("Management", "Beheer"));
    clickText(window, t("Metadata-definitions", "Metadata-definities"));
    pause(1500);
    const std::string caption = t("Metadata-definitions", "Metadata-definities");
    ASSERT_NO_FATAL_FAILURE(clickDrawerEntry(window, caption, t("Add", "Toevoegen")));
    const std::string fresh = t("Metadata-definition", "Metadata-definitie");
    ASSERT_TRUE(waitFor([&] { return entryWith(window, fresh) != nullptr; })) << shownTexts(window);
    pause(800);
    for (const char* inputType : {"ProductionTypeGroup", "FieldSyncGroup"}) {
      Gtk::Label* typeLabel = rightmost(window, t("Input type", "Invoer type"));
      ASSERT_NE(typeLabel, nullptr) << shownTexts(window);
      const auto at = placeOf(window, *typeLabel);
      clickAt(window, 1, Point{at.x + 220, at.y + at.height / 2});
      // The list reaches below the window: the wheel brings the type up.
      ASSERT_TRUE(waitFor([&] { return shows(window, "BrandList"); })) << shownTexts(window);
      const int listX = static_cast<int>(placeOf(window, *label(window, "BrandList")).x) + 20;
      for (int turn = 0; turn < 20; ++turn) {
        Gtk::Label* item = label(window, inputType);
        if (item && placeOf(window, *item).y + 40 < window.get_allocated_height()) break;
        scrollAt(window, 3, false, Point{listX, window.get_allocated_height() / 2});
        pause(200);
      }
      ASSERT_NO_FATAL_FAILURE(clickText(window, inputType));
      const std::string shown = t("Till number", "Kassanummer"), other = t("Kassanummer", "Till number");
      EXPECT_TRUE(waitFor([&] { return shows(window, shown); })) << inputType << ": " << shownTexts(window);
      EXPECT_FALSE(shows(window, other)) << inputType;
      pause(500);
      shoot(window, std::string("chooser-") + inputType);
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Looks, DefinitionsProgramGtkTest, englishLightDutchDark(), lookName);

}  // namespace
}  // namespace tavrix
