// The imposition template editor in the program, signed in to the fake
// service with the development service's folder tree, driven through the
// display server: in Files and folders the shop's imposition template is
// selected and its editor opened in a tab of its own. A template stored with
// values that name no choice shows its panels with those values marked
// unknown. In English and light, and in Dutch and dark.

#include <gtkmm.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/pages_gtk/program_gtk_host.h"
#include "tests/app/pages_gtk/tab_walk.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/support/fake_service/fake_record_editing.h"
#include "tests/support/fake_store/fake_demo_content.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

constexpr const char* kTemplate = "Imposition 4-up.json";

class ImpositionProgramGtkTest : public ProgramWalk {
 protected:
  static void SetUpTestSuite() { useFreshHome("tavrix-imposition-"); }

  ImpositionProgramGtkTest() : ProgramWalk("imposition") {
    seedMaker();
    const auto content = fake::seedDemoContent(records, storage, customer);
    tree = fake::seedFileSystemDemoTree(records, storage, customer, content);
  }

  // The stored template record.
  fake::Json templateRecord() const {
    for (const auto& f : records.records("TavrixFile")) {
      if (f.value("customerId", 0) == customer && f.value("name", "") == templateName_) return f;
    }
    return {};
  }
  // The stored text of one of the record's fields.
  std::string storedField(const std::string& key) const {
    const auto record = templateRecord();
    for (const auto& row : record.value("metadata", fake::Json::array())) {
      if (row.value("key", "") == key) return row.value("value", "");
    }
    return {};
  }
  // Stores the template's definition with these entries put over its own.
  void storeDefinitionWith(const fake::Json& entries) {
    auto record = templateRecord();
    for (auto& row : record["metadata"]) {
      if (row.value("key", "") != "_templateDefinition") continue;
      auto definition = fake::Json::parse(row.value("value", "{}"));
      for (const auto& [key, value] : entries.items()) definition[key] = value;
      row["value"] = definition.dump();
    }
    records.seed("TavrixFile", std::move(record));
  }
  // Stores the template's composer as this JSON text, and its name.
  void storeComposerAndName(const fake::Json& composer, const std::string& name) {
    auto record = templateRecord();
    record["name"] = name;
    for (auto& row : record["metadata"]) {
      if (row.value("key", "") == "_filenameComposer") row["value"] = composer.dump();
    }
    records.seed("TavrixFile", std::move(record));
    templateName_ = name;
  }
  // Stores the template under this name.
  void storeName(const std::string& name) {
    auto record = templateRecord();
    record["name"] = name;
    records.seed("TavrixFile", std::move(record));
    templateName_ = name;
  }
  std::string caption() const { return t("Edit imposition '", "Bewerk indeling '") + templateName_ + "'"; }
  // As the README says: signs in, opens the shop folder in Files and
  // folders, ticks the template and chooses Edit in the menu.
  void openEditor(Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    const std::string files = t("Files and folders", "Bestanden en mappen");
    ASSERT_TRUE(waitFor([&] { return shows(window, files); })) << shownTexts(window);
    clickText(window, files);
    ASSERT_TRUE(waitFor([&] { return tables(window).size() == 1; })) << shownTexts(window);
    pause(500);
    const int shopRow = rootFolderRow("Shop");
    const int templateRow = fileRow(tree.shop, templateName_);
    ASSERT_LT(shopRow, 10) << "on the first page";
    ASSERT_LT(templateRow, 10) << "on the first page";
    clickAt(*tables(window)[0], 1, row(shopRow));
    ASSERT_TRUE(waitFor([&] { return tables(window).size() == 2; })) << "the shop folder's files";
    pause(1000);
    clickAt(*tables(window)[1], 1, row(templateRow));
    const std::string selected = t("1 Selected", "1 Geselecteerd");
    ASSERT_TRUE(waitFor([&] { return shows(window, selected); })) << shownTexts(window);
    pause(300);
    ASSERT_NO_FATAL_FAILURE(clickMenuButton(window, t("Files and folders", "Bestanden en mappen")));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Edit", "Bewerken")); })) << shownTexts(window);
    pause(500);
    clickText(window, t("Edit", "Bewerken"));
    ASSERT_TRUE(waitFor([&] { return shows(window, caption()) && shows(window, "Metadata"); })) << shownTexts(window);
    pause(1000);
  }
  // A label of the text that is mapped, also where it is dimmed.
  static bool mappedLabel(Gtk::Window& window, const std::string& text) {
    for (auto* l : find<Gtk::Label>(window)) {
      if (l->get_text() == text && l->get_mapped()) return true;
    }
    return false;
  }
  // The last panel, below the column's fold: the wheel brings its header
  // up, and once open, the panel.
  void openOther(Gtk::Window& window) {
    scrollAt(*label(window, "Metadata"), 10);
    pause(400);
    ASSERT_NO_FATAL_FAILURE(togglePanel(window, t("Other", "Overig")));
    pause(400);
    scrollAt(*label(window, t("Other", "Overig")), 10);
    pause(400);
  }
  // Opens or closes the panel of that title.
  void togglePanel(Gtk::Window& window, const std::string& title) {
    clickText(window, title);
    pause(400);
  }

  // The number fields' check messages.
  std::string tooLarge(const std::string& bound) const {
    return t("Enter a number smaller than ", "Voer een waarde in kleiner dan ") + bound;
  }
  std::string between(const std::string& lower, const std::string& upper) const {
    return t("Enter a number between ", "Voer een waarde in tussen ") + lower + t(" and ", " en ") + upper;
  }

  fake::FakeFileSystemTree tree;
  fake::FakeRecordEditing editing{service, records, &storage};
  std::string templateName_ = kTemplate;
};

TEST_P(ImpositionProgramGtkTest, StoredValuesThatNameNoChoiceShowAsUnknownAndTypedDigitsStayWithinTheField) {
  storeDefinitionWith({{"fitbox-facing", "sideways"}, {"horizontal-anchor", "top"}, {"horizontal-lines", 5}});
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(openEditor(window));
    const std::string unknown = t("Unknown value: ", "Onbekende waarde: ");
    // The summaries in the panels' headers say so in their tooltips.
    EXPECT_TRUE(waitFor([&] { return withTooltip(window, t("Facing: ", "Facing: ") + unknown + "sideways") != nullptr; }));
    EXPECT_TRUE(withTooltip(window, t("Anchor: ", "Anker: ") + unknown + "top - center") != nullptr);
    ASSERT_NO_FATAL_FAILURE(togglePanel(window, t("Page positioning", "Pagina positionering")));
    EXPECT_TRUE(waitFor([&] { return shows(window, unknown + "sideways"); })) << shownTexts(window);
    shoot(window, "unknown-facing");
    // A press stores the first of the list.
    clickText(window, unknown + "sideways");
    EXPECT_TRUE(waitFor([&] { return shows(window, "head-to-foot"); })) << shownTexts(window);
    ASSERT_NO_FATAL_FAILURE(togglePanel(window, t("Page positioning", "Pagina positionering")));
    // "top" is an anchor, but no horizontal one: the pair has no icon of its
    // own (the header's), the anchor its own (dimmed: shown, not chosen).
    ASSERT_NO_FATAL_FAILURE(togglePanel(window, t("Layout", "Indeling")));
    EXPECT_TRUE(waitFor([&] { return mappedLabel(window, "top"); })) << shownTexts(window);
    ASSERT_NO_FATAL_FAILURE(togglePanel(window, t("Layout", "Indeling")));
    ASSERT_NO_FATAL_FAILURE(togglePanel(window, t("Marks", "Markeringen")));
    EXPECT_TRUE(waitFor([&] { return shows(window, unknown + "5") && shows(window, "Slug lines"); })) << shownTexts(window);
    shoot(window, "unknown-lines");
    ASSERT_NO_FATAL_FAILURE(togglePanel(window, t("Marks", "Markeringen")));

    // Thirty digits typed into the sheet's width (at most 5000): the field
    // keeps four and says they are too many; the width stays as stored, in
    // the header and in the composed file name.
    ASSERT_NO_FATAL_FAILURE(togglePanel(window, t("Sheet", "Drukvel")));
    Gtk::Entry* width = nullptr;
    ASSERT_TRUE(waitFor([&] { return (width = entryWith(window, "210")) != nullptr; })) << shownTexts(window);
    clickAt(*width);
    pressKey(*width, GDK_KEY_a, GDK_CONTROL_MASK);
    typeText(*width, std::string(30, '9'));
    EXPECT_TRUE(waitFor([&] { return entryWith(window, "9999") != nullptr; })) << width->get_text();
    EXPECT_TRUE(waitFor([&] { return shows(window, tooLarge("5000")); })) << shownTexts(window);
    pause(600);
    ASSERT_NO_FATAL_FAILURE(togglePanel(window, t("Sheet", "Drukvel")));
    EXPECT_TRUE(withTooltip(window, t("Sheet width: 210mm", "Drukvel breedte: 210mm")) != nullptr);
    ASSERT_NO_FATAL_FAILURE(openOther(window));
    EXPECT_TRUE(waitFor([&] { return shows(window, "210x297_EZ_74x105.pdf"); })) << shownTexts(window);
    shoot(window, "digits");
  });
}

// What no field may hold, typed or pasted into the sizes of the sheet and
// the page and into the crop marks: twenty digits, a negative number where
// none may stand, "--" and 10,000 characters. Each field keeps what it can
// show, with its check message; only a number within the field's range
// reaches the template, and the saved template holds the stored values.
TEST_P(ImpositionProgramGtkTest, NumbersOutsideTheirFieldsStayOutOfTheSavedTemplate) {
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(openEditor(window));
    // Each entry is found anew: a turned sheet or page makes its inputs anew.
    struct Typed {
      std::string label;
      bool pasted;
      std::string text, kept, message;
    };
    auto enter = [&](const Typed& typed) {
      Gtk::Entry* entry = nullptr;
      ASSERT_TRUE(waitFor([&] { return (entry = entryBeside(window, typed.label)) != nullptr; }))
          << typed.label << ": " << shownTexts(window);
      if (typed.pasted) {
        pasteOver(*entry, typed.text);
      } else {
        typeOver(*entry, typed.text);
      }
      EXPECT_TRUE(waitFor([&] {
        entry = entryBeside(window, typed.label);
        return entry != nullptr && entry->get_text() == typed.kept && (typed.message.empty() || shows(window, typed.message));
      })) << typed.label << " keeps " << typed.kept << ": " << (entry ? std::string(entry->get_text()).size() : 0)
          << " characters, " << shownTexts(window);
      pause(600);
    };
    const std::string width = t("Width (mm)", "Breedte (mm)"), height = t("Height (mm)", "Hoogte (mm)");

    ASSERT_NO_FATAL_FAILURE(togglePanel(window, t("Sheet", "Drukvel")));
    for (const auto& typed : std::vector<Typed>{{width, false, std::string(20, '7'), "7777", tooLarge("5000")},
                                                {height, true, std::string(10'000, '8'), "8888", tooLarge("5000")},
                                                {width, false, "--", "", between("1", "5000")}}) {
      ASSERT_NO_FATAL_FAILURE(enter(typed));
    }
    shoot(window, "sheet-refused");
    ASSERT_NO_FATAL_FAILURE(togglePanel(window, t("Sheet", "Drukvel")));
    EXPECT_TRUE(waitFor([&] { return withTooltip(window, t("Sheet width: 210mm", "Drukvel breedte: 210mm")) != nullptr; }));
    EXPECT_NE(withTooltip(window, t("Sheet height: 297mm", "Drukvel hoogte: 297mm")), nullptr);

    // The page's sizes take decimals; no minus: -5 is five.
    ASSERT_NO_FATAL_FAILURE(togglePanel(window, t("Page", "Pagina")));
    for (const auto& typed : std::vector<Typed>{{height, false, std::string(20, '9') + ".5", "9999.5", tooLarge("5000.0")},
                                                {width, false, "-5", "5", ""}}) {
      ASSERT_NO_FATAL_FAILURE(enter(typed));
    }
    shoot(window, "page-refused");
    ASSERT_NO_FATAL_FAILURE(togglePanel(window, t("Page", "Pagina")));
    EXPECT_TRUE(waitFor([&] { return withTooltip(window, t("Page height: 105.0mm", "Pagina hoogte: 105.0mm")) != nullptr; }));

    // The crop marks' length (1 to 50) and weight (0.1 to 5.0), below the
    // column's fold: the wheel brings them up. Each typed character is a
    // change: the length keeps the last number within its range, the first 7.
    ASSERT_NO_FATAL_FAILURE(togglePanel(window, t("Marks", "Markeringen")));
    scrollAt(*label(window, t("Marks", "Markeringen")), 6);
    pause(400);
    const std::string length = "\u2022\u2003" + t("Length (mm)", "Lengte (mm)");
    const std::string weight = "\u2022\u2003" + t("Weight (mm)", "Dikte (mm)");
    for (const auto& typed : std::vector<Typed>{{length, false, std::string(20, '7'), "77", tooLarge("50")},
                                                {weight, true, std::string(10'000, '6'), "6", tooLarge("5.0")},
                                                {weight, false, "--", "", between("0.1", "5.0")}}) {
      ASSERT_NO_FATAL_FAILURE(enter(typed));
    }
    shoot(window, "marks-refused");
    ASSERT_NO_FATAL_FAILURE(togglePanel(window, t("Marks", "Markeringen")));
    EXPECT_TRUE(waitFor([&] { return shows(window, "7\u2a090.2"); })) << "the marks as stored: " << shownTexts(window);

    clickText(window, t("SAVE", "OPSLAAN"));
    fake::Json saved;
    ASSERT_TRUE(waitFor([&] {
      saved = fake::Json::parse(storedField("_templateDefinition"), nullptr, false);
      return saved.is_object() && saved.value("page-width", fake::Json()) == 5;
    })) << storedField("_templateDefinition");
    EXPECT_EQ(saved.value("sheet-width", fake::Json()), 210) << saved.dump();
    EXPECT_EQ(saved.value("sheet-height", fake::Json()), 297) << saved.dump();
    EXPECT_EQ(saved.value("page-height", fake::Json()), 105.0) << saved.dump();
    EXPECT_EQ(saved.value("cropmarks-length", fake::Json()), 7) << saved.dump();
    EXPECT_EQ(saved.value("cropmarks-width", fake::Json()), 0.2) << saved.dump();
  });
}

TEST_P(ImpositionProgramGtkTest, TheComposerTakesWhatIsTypedAtOnceAndTheEditorFollowsALanguageSwitch) {
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(openEditor(window));
    ASSERT_NO_FATAL_FAILURE(openOther(window));
    const std::string fileName = "210x297_EZ_74x105.pdf";
    ASSERT_TRUE(waitFor([&] { return shows(window, fileName); })) << shownTexts(window);
    pause(300);
    // The composer's button, right of the file name it composes.
    const auto at = placeOf(window, *label(window, fileName));
    clickAt(window, 1, Point{at.x + at.width + 10 + 20, at.y + at.height / 2});
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Apply", "Toepassen")); })) << shownTexts(window);
    pause(300);
    // A part of its own: the prefix, offered first; its edit button, and
    // what is typed at once goes into the field that opens, Enter keeps it.
    clickText(window, t("Add part", "Onderdeel toevoegen"));
    ASSERT_TRUE(waitFor([&] { return shows(window, "prefix"); })) << shownTexts(window);
    // It comes last, below the list's fold: the wheel brings it up.
    scrollAt(*label(window, "sheet_size"), 5);
    pause(500);
    const auto prefix = placeOf(window, *label(window, "prefix"));
    Gtk::Widget* edit = nullptr;
    for (auto* w : find<Gtk::Widget>(window)) {
      if (!w->get_has_tooltip() || w->get_tooltip_text() != t("Edit part", "Onderdeel bewerken") || !visible(*w)) continue;
      const auto place = placeOf(window, *w);
      if (place.y <= prefix.y + prefix.height / 2 && place.y + place.height >= prefix.y + prefix.height / 2) edit = w;
    }
    ASSERT_NE(edit, nullptr) << "the prefix's edit button";
    clickAt(*edit);
    typeText(window, "ABC\n");
    EXPECT_TRUE(waitFor([&] { return shows(window, "ABC"); })) << shownTexts(window);
    shoot(window, "composer-typed");
    clickText(window, t("Apply", "Toepassen"));
    // The prefix, added last, ends the name; the dialog's examples fill the
    // parts that the record gives no value.
    EXPECT_TRUE(waitFor([&] { return mappedLabel(window, "210x297_EZ_74x105_Algemeen pakket_0000_1x printen_ABC.pdf"); }))
        << shownTexts(window);

    // The other language, with the editor open.
    ASSERT_NO_FATAL_FAILURE(chooseInList(window, dutch() ? "English" : "Nederlands"));
    const std::string other = std::string(dutch() ? "Edit imposition '" : "Bewerk indeling '") + kTemplate + "'";
    EXPECT_TRUE(waitFor([&] { return shows(window, other); })) << shownTexts(window);
    // The panels' headers and the open panel's rows, all in the other language.
    const std::pair<const char*, const char*> rows[] = {{"Output device", "Uitvoer apparaat"},
                                                        {"Create normal PDF page boxes", "Maak normale PDF pagina boxes"},
                                                        {"Filename composer", "Bestandsnaam samenstellen"},
                                                        {"Content offset X", "Inhoudsoffset X"},
                                                        {"Content offset Y", "Inhoudsoffset Y"}};
    for (const auto& [english, dutchText] : rows) {
      const std::string shown = dutch() ? english : dutchText;
      EXPECT_TRUE(shows(window, shown)) << shown << ": " << shownTexts(window);
    }
    shoot(window, "switched");
  });
}

// The Metadata panel shows the record's own rows, and a report published
// while it is closed: the one before it first opened (the stored template
// has no name), and one that came while it was shut (the name typed).
TEST_P(ImpositionProgramGtkTest, TheMetadataPanelShowsItsRowsAndTheReportsPublishedWhileItWasClosed) {
  storeName("");
  const std::string validate = t("VALIDATE", "VALIDEREN"), required = "A name is required";
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(openEditor(window));
    clickText(window, validate);
    ASSERT_TRUE(waitFor([&] { return shows(window, t("1 invalid field", "1 foutief veld")); })) << shownTexts(window);
    pressKey(window, GDK_KEY_Escape);
    ASSERT_TRUE(waitFor([&] { return !shows(window, t("1 invalid field", "1 foutief veld")); }));
    pause(300);
    EXPECT_FALSE(mappedLabel(window, required));
    ASSERT_NO_FATAL_FAILURE(togglePanel(window, "Metadata"));
    EXPECT_TRUE(waitFor([&] {
      return mappedLabel(window, t("Name", "Naam")) && mappedLabel(window, "Context") && mappedLabel(window, "/Shop");
    })) << "the record's rows: " << shownTexts(window);
    EXPECT_TRUE(waitFor([&] { return mappedLabel(window, required); })) << "the earlier report: " << shownTexts(window);
    shoot(window, "metadata-report");

    Gtk::Entry* name = entryBeside(window, t("Name", "Naam"));
    ASSERT_NE(name, nullptr) << shownTexts(window);
    clickAt(*name);
    typeText(*name, "Vier op een vel.json");
    pause(300);
    ASSERT_NO_FATAL_FAILURE(togglePanel(window, "Metadata"));
    clickText(window, validate);
    ASSERT_TRUE(waitFor([&] { return shows(window, t("All fields are valid", "Alle velden zijn OK")); })) << shownTexts(window);
    pressKey(window, GDK_KEY_Escape);
    pause(500);
    ASSERT_NO_FATAL_FAILURE(togglePanel(window, "Metadata"));
    ASSERT_TRUE(waitFor([&] { return entryWith(window, "Vier op een vel.json") != nullptr; })) << shownTexts(window);
    EXPECT_TRUE(waitFor([&] { return !mappedLabel(window, required); })) << "the later report: " << shownTexts(window);
    shoot(window, "metadata-valid");
  });
}

// The right column keeps its width with a long composed file name (the
// name wraps, the composer's button stays in view), and the desktop's
// corner links leave the footer's Save alone.
TEST_P(ImpositionProgramGtkTest, TheColumnKeepsItsWidthAndSaveItsCorner) {
  const std::string prefix = "Voorjaarsactie_bakkerijen_noord_en_zuid_week_14_tot_en_met_week_18_herdruk";
  storeComposerAndName({{"data", fake::Json::array({{{"partType", "prefix"}, {"data", prefix}, {"template", ""}, {"active", true}},
                                                    {{"partType", "sheet_size"}, {"data", ""}, {"template", ""}, {"active", true}},
                                                    {{"partType", "page_size"}, {"data", ""}, {"template", ""}, {"active", true}}})}},
                       "");
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(openEditor(window));
    const std::string save = t("SAVE", "OPSLAAN");
    ASSERT_TRUE(waitFor([&] { return shows(window, save); })) << shownTexts(window);
    EXPECT_FALSE(shows(window, "TM") || shows(window, "in")) << "the corner links give way: " << shownTexts(window);
    const auto saved = placeOf(window, *label(window, save));
    EXPECT_LE(saved.x + saved.width, window.get_allocated_width());
    const int columnLeft = static_cast<int>(placeOf(window, *label(window, "Metadata")).x);
    ASSERT_NO_FATAL_FAILURE(openOther(window));
    EXPECT_TRUE(waitFor([&] {
      for (auto* l : find<Gtk::Label>(window)) {
        if (l->get_mapped() && std::string(l->get_text()).starts_with(prefix)) return true;
      }
      return false;
    })) << shownTexts(window);
    shoot(window, "long-name");
    Gtk::Widget* composer = withTooltip(window, t("Compose the file name", "Bestandsnaam samenstellen"));
    ASSERT_NE(composer, nullptr);
    const auto button = placeOf(window, *composer);
    EXPECT_LE(button.x + button.width, window.get_allocated_width()) << "the composer's button in view";
    EXPECT_EQ(static_cast<int>(placeOf(window, *label(window, "Metadata")).x), columnLeft) << "the column kept its width";
  });
}

// The panels by keyboard in the signed-in program: Tab reaches a panel's
// title (the focus shown on it), Enter opens it and Tab goes on into its
// form; Shift+Tab comes back to the title and Space closes the panel. A
// width typed past the height turns the sheet: the field keeps the focus
// and what is typed next, and neither a click in the panel nor the next
// Tab sends the focus out to the application bar. The turn button keeps
// the focus too, and the turned sheet shows its swapped numbers.
TEST_P(ImpositionProgramGtkTest, ThePanelsOpenByKeyboardAndTheFocusStaysInThemWhileTheSheetTurns) {
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(openEditor(window));
    const std::string orientation = t("Sheet orientation", "Drukvel orientatie");
    // The focus in the panels' column, below the application bar.
    const double column = placeOf(window, *label(window, "Metadata")).x - 20;
    auto focusNow = [&] {
      Gtk::Widget* focus = window.get_focus();
      if (focus == nullptr) return std::string("none");
      const auto place = placeOf(window, *focus);
      return std::string(G_OBJECT_TYPE_NAME(focus->gobj())) + " at " + std::to_string(static_cast<int>(place.x)) + "," +
             std::to_string(static_cast<int>(place.y)) + " " + tab_walk::textsIn(*focus) +
             (focus->get_has_tooltip() ? std::string(focus->get_tooltip_text()) : std::string());
    };
    auto inPanels = [&] {
      Gtk::Widget* focus = window.get_focus();
      if (focus == nullptr) return false;
      const auto place = placeOf(window, *focus);
      return place.x + place.width / 2 >= column && place.y > bannerRoom(window) + 60;
    };
    Gtk::Widget* bar = label(window, t("Sheet", "Drukvel"));
    while (bar != nullptr && !bar->get_can_focus()) bar = bar->get_parent();
    ASSERT_NE(bar, nullptr) << "the panel's title takes the focus";
    ASSERT_NE(tab_walk::tabTo(window, [&](Gtk::Widget& w) { return &w == bar; }, 120), nullptr) << "Tab reaches the panel's title";
    settleForPicture(300);
    shoot(window, "panel-title-focused");
    pressKey(window, GDK_KEY_Return);
    ASSERT_TRUE(waitFor([&] { return mappedLabel(window, orientation); })) << "Enter opens the panel: " << shownTexts(window);
    pause(400);
    Gtk::Entry* width = nullptr;
    ASSERT_TRUE(waitFor([&] { return (width = entryWith(window, "210")) != nullptr; })) << shownTexts(window);
    ASSERT_NE(tab_walk::tabTo(window, [&](Gtk::Widget& w) { return &w == width; }, 20), nullptr)
        << "Tab goes on into the open panel's form";

    // 320 is wider than the sheet is high: the sheet turns, the width keeps
    // the focus and the keys that follow.
    pressKey(*width, GDK_KEY_a, GDK_CONTROL_MASK);
    typeText(*width, "320");
    ASSERT_TRUE(waitFor([&] { return mappedLabel(window, "landscape"); })) << shownTexts(window);
    pause(500);
    EXPECT_EQ(window.get_focus(), width) << "the typed width keeps the focus";
    typeText(window, "1");
    EXPECT_TRUE(waitFor([&] { return entryWith(window, "3201") != nullptr; })) << "typing goes on in the width";
    pause(700);
    shoot(window, "panel-form-typed");
    clickAt(*label(window, orientation));
    pause(300);

    EXPECT_TRUE(inPanels()) << "a click in the panel keeps the focus in the panels, not on " << focusNow();
    pressKey(window, GDK_KEY_Tab);
    pause(300);
    EXPECT_TRUE(inPanels()) << "Tab goes on in the panels, not to the application bar: " << focusNow();

    // Turned back by its button, which keeps the focus; the numbers swap.
    Gtk::Widget* turn = label(window, "landscape");
    while (turn != nullptr && !turn->get_can_focus()) turn = turn->get_parent();
    ASSERT_NE(turn, nullptr) << shownTexts(window);
    clickAt(*turn);
    EXPECT_TRUE(waitFor([&] { return mappedLabel(window, "portrait"); })) << shownTexts(window);
    pause(700);
    EXPECT_EQ(window.get_focus(), turn) << "the turn button keeps the focus";
    settleForPicture(300);
    shoot(window, "panel-turned");
    width = entryWith(window, "297");
    ASSERT_NE(width, nullptr) << "the turned sheet's width";
    EXPECT_NE(entryWith(window, "3201"), nullptr) << "the turned sheet's height";

    // Back on the title, Space closes the panel; its header sums it up.
    width->grab_focus();
    ASSERT_NE(tab_walk::tabTo(window, [&](Gtk::Widget& w) { return &w == bar; }, 20, true), nullptr)
        << "Shift+Tab comes back to the title";
    pressKey(window, GDK_KEY_space);
    EXPECT_TRUE(waitFor([&] { return !mappedLabel(window, orientation); })) << "Space closes the panel";
    EXPECT_TRUE(waitFor([&] { return withTooltip(window, t("Sheet width: 297mm", "Drukvel breedte: 297mm")) != nullptr; }));
    EXPECT_NE(withTooltip(window, t("Sheet height: 3201mm", "Drukvel hoogte: 3201mm")), nullptr);
  });
}

INSTANTIATE_TEST_SUITE_P(Looks, ImpositionProgramGtkTest, englishLightDutchDark(), lookName);

}  // namespace
}  // namespace tavrix
