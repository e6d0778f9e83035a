// The settings forms in GTK, in the demonstration's window of their own
// (signed in to the fake service in-process), driven through the display
// server: each form opens for its input type and gives its settings, the
// integer form's check follows what is typed, a form keeps what was typed
// while another input type is shown, and the combo box form adds an option.
// With TAVRIX_SHOTS naming a folder the tests leave pictures there.

#include <gtest/gtest.h>
#include <gdk/gdk.h>
#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/eventbox.h>
#include <gtkmm/label.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/metadata/forms/metadata_forms_demo.h"
#include "tests/ui/components/demo/demo_page_gtk_host.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

class MetadataFormsGtkTest : public ::demo::DemoPageGtkHost {
 protected:
  void SetUp() override {
    DemoPageGtkHost::SetUp();
    ::demo::formChanges().clear();
    ::demo::shownResult().clear();
    openPage("metadata-forms", 1100, 900);
    ASSERT_TRUE(pumpUntil([&] { return label("IntegerInput") && label("Default value"); }));
    frame();
  }

  // The entry in the row of the form's label.
  Gtk::Entry* entryInRow(const std::string& rowLabel) {
    Gtk::Label* row = label(rowLabel);
    if (!row) return nullptr;
    const auto at = placeOf(window, *row);
    for (auto* e : shown<Gtk::Entry>()) {
      const auto place = placeOf(window, *e);
      if (place.x > at.x && place.y <= at.y + at.height && place.y + place.height >= at.y) return e;
    }
    return nullptr;
  }
  static bool entryWith(const std::string& text) {
    for (auto* e : shown<Gtk::Entry>()) {
      if (e->get_text() == text) return true;
    }
    return false;
  }
  void replaceText(Gtk::Entry* entry, const std::string& text) {
    ASSERT_NE(entry, nullptr);
    click(entry);
    pressKey(*entry, GDK_KEY_a, GDK_CONTROL_MASK);
    typeText(*entry, text);
    frame();
  }
  void showForm(const std::string& inputType) {
    // The buttons flow again when the chosen one changes: aim again when a
    // press fell beside the button.
    bool shownForm = false;
    for (int attempt = 0; attempt < 3 && !shownForm; ++attempt) {
      click(label(inputType));
      shownForm = pumpUntil([&] { return labelContaining("ZQMetadataForm" + inputType); }, std::chrono::seconds(3));
    }
    ASSERT_TRUE(shownForm);
    frame();
  }
  // The shown entries from top to bottom.
  std::vector<Gtk::Entry*> entriesDown() {
    auto entries = shown<Gtk::Entry>();
    std::stable_sort(entries.begin(), entries.end(),
                     [this](Gtk::Entry* a, Gtk::Entry* b) { return placeOf(window, *a).y < placeOf(window, *b).y; });
    return entries;
  }
  Gtk::Entry* entryHolding(const std::string& text) {
    for (auto* e : entriesDown()) {
      if (e->get_text() == text) return e;
    }
    return nullptr;
  }
  // The round add button under the options, 56 across.
  Gtk::Widget* addButton() {
    Gtk::Widget* add = nullptr;
    pumpUntil([&] {
      for (auto* b : shown<Gtk::EventBox>()) {
        const auto place = placeOf(window, *b);
        if (place.width >= 50 && place.width <= 62 && place.height >= 50 && place.height <= 62) add = b;
      }
      return add != nullptr;
    });
    return add;
  }
  std::string validate() {
    ::demo::shownResult().clear();
    click(label("Validate"));
    EXPECT_TRUE(pumpUntil([&] { return !::demo::shownResult().empty(); }));
    return ::demo::shownResult();
  }
};

TEST_F(MetadataFormsGtkTest, TheIntegerFormChecksWhatIsTypedAndGivesItsFragment) {
  // Minimum 5, maximum 0 and a default of 0: the default is below the minimum.
  ASSERT_TRUE(pumpUntil([&] { return label("Enter a number larger than 5"); }));
  EXPECT_NE(validate().find(R"(inputValidation {"type":"integer","minimum":5,"exclusiveMinimum":false,"default":0,"additionalProperties":false})"),
            std::string::npos)
      << ::demo::shownResult();
  screenshotIfAsked(window, "metadata-form-integer-error");

  replaceText(entryInRow("Default value"), "7");
  ASSERT_TRUE(pumpUntil([&] { return !::demo::formChanges().empty(); }));
  pumpTurns(5);
  screenshotIfAsked(window, "metadata-form-integer-typed");
  EXPECT_TRUE(pumpUntil([&] {
    auto* message = label("Enter a number larger than 5");
    return !message || placeOf(window, *message).height <= 1;
  }));
  EXPECT_EQ(::demo::formChanges().back(), "IntegerInput");
  const std::string saved = validate();
  EXPECT_NE(saved.find(R"("defaultValue":7)"), std::string::npos) << saved;
  EXPECT_NE(saved.find(R"("note":"kept")"), std::string::npos) << saved;
  EXPECT_NE(saved.find(R"("default":7)"), std::string::npos) << saved;
}

TEST_F(MetadataFormsGtkTest, AFormKeepsWhatWasTypedWhileAnotherTypeIsShown) {
  showForm("TextInput");
  ASSERT_TRUE(pumpUntil([&] { return entryInRow("Pattern") != nullptr; }));
  // Typed at the end, so that the text stays long enough all along.
  Gtk::Entry* typed = entryInRow("Default value");
  ASSERT_NE(typed, nullptr);
  click(typed);
  pressKey(*typed, GDK_KEY_End);
  typeText(*typed, "s");
  frame();
  showForm("DateInput");
  showForm("TextInput");
  ASSERT_TRUE(pumpUntil([&] { return entryInRow("Default value") != nullptr; }));
  EXPECT_EQ(entryInRow("Default value")->get_text(), "Posters");
  const std::string saved = validate();
  EXPECT_NE(saved.find(R"("defaultValue":"Posters")"), std::string::npos) << saved;
  EXPECT_NE(saved.find(R"({"type":"string","pattern":"^[A-Z].*","minLength":2,"maxLength":40})"), std::string::npos)
      << saved;

  // Too short for the minimum length.
  replaceText(entryInRow("Default value"), "F");
  EXPECT_TRUE(pumpUntil([&] { return label("Enter a text of minimal 2 characters"); }));
}

TEST_F(MetadataFormsGtkTest, TheComboBoxFormAddsAnOptionWithTheNextSortKey) {
  showForm("ComboBox");
  ASSERT_TRUE(pumpUntil([&] { return labelContaining("A4 portrait") || entryWith("A4 portrait"); }));
  screenshotIfAsked(window, "metadata-form-combo-box");
  Gtk::Widget* add = nullptr;
  ASSERT_TRUE(pumpUntil([&] {
    // The round add button under the options, 56 across.
    for (auto* b : shown<Gtk::EventBox>()) {
      const auto place = placeOf(window, *b);
      if (place.width >= 50 && place.width <= 62 && place.height >= 50 && place.height <= 62) add = b;
    }
    return add != nullptr;
  }));
  click(add);
  const std::string saved = validate();
  EXPECT_NE(saved.find(R"("sortKey":"001","id":")"), std::string::npos) << saved;
  EXPECT_NE(saved.find(R"("value":"a4")"), std::string::npos) << saved;
  screenshotIfAsked(window, "metadata-form-combo-box-added");
}

TEST_F(MetadataFormsGtkTest, ANewOptionsLabelIsSavedAsAnObjectOfTextsByLocale) {
  showForm("ComboBox");
  ASSERT_TRUE(pumpUntil([&] { return entryWith("A4 portrait"); }));
  Gtk::Widget* add = addButton();
  ASSERT_NE(add, nullptr);
  click(add);
  ASSERT_TRUE(pumpUntil([&] { return entryHolding("001") != nullptr; }));
  frame();
  // The new option's fields below its sort key, scrolled into view: the
  // label in each language, then the value.
  scrollAt(*entryHolding("001"), 5);
  frame();
  auto entries = entriesDown();
  auto at = std::find(entries.begin(), entries.end(), entryHolding("001"));
  ASSERT_GE(entries.end() - at, 3);
  replaceText(*(at + 1), "Liggend");
  frame();
  const std::string saved = validate();
  EXPECT_NE(saved.find(R"("label":{"nl_NL":"Liggend")"), std::string::npos) << saved;
  EXPECT_EQ(saved.find(R"("label":"{)"), std::string::npos) << "never as the object's text: " << saved;
}

TEST_F(MetadataFormsGtkTest, TheStockItemFormSavesEveryKeystrokeOfAnOptionAndTheOptionsAddedAndRemoved) {
  showForm("StockItem");
  ASSERT_TRUE(pumpUntil([&] { return entryHolding("box") != nullptr; }));
  replaceText(entryHolding("box"), "crate");
  std::string saved = validate();
  EXPECT_NE(saved.find(R"("value":"crate")"), std::string::npos) << saved;
  // Added: a second packing unit, saved without a further change.
  Gtk::Widget* add = addButton();
  ASSERT_NE(add, nullptr);
  click(add);
  ASSERT_TRUE(pumpUntil([&] { return entryHolding("001") != nullptr; }));
  frame();
  saved = validate();
  EXPECT_NE(saved.find(R"("sortKey":"001")"), std::string::npos) << saved;
  EXPECT_NE(saved.find(R"("value":"crate")"), std::string::npos) << saved;
  // Removed: the first one goes, the new one stays.
  std::vector<Gtk::Widget*> removes;
  for (auto* w : shown<Gtk::Widget>()) {
    if (w->get_has_tooltip() && w->get_tooltip_text() == "Remove") removes.push_back(w);
  }
  ASSERT_FALSE(removes.empty());
  click(removes.front());
  ASSERT_TRUE(pumpUntil([&] { return entryHolding("crate") == nullptr; }));
  saved = validate();
  EXPECT_EQ(saved.find("i-box"), std::string::npos) << saved;
  EXPECT_NE(saved.find(R"("sortKey":"001")"), std::string::npos) << saved;
}

TEST_F(MetadataFormsGtkTest, EachFormOpensForItsInputTypeAndGivesItsSettings) {
  for (const std::string type :
       {"BrandList", "CheckBox", "ComboBox", "CurrencyInput", "DateInput", "DateTimeInput", "DnaLink", "DnaLinks",
        "Dummy", "EMailInput", "FieldSyncGroup", "FileLink", "FloatInput", "FolderLink", "IntegerCheckBox",
        "IntegerInput", "JsonProperty", "LocaleTextAreaInput", "LocaleTextInput", "LockedByApprovalCheckBox",
        "MultiComboBox", "ParallelReviewers", "PdflibBlocksFieldMapping", "PdflibBlocksTemplateLink",
        "ProductionTypeGroup", "ReadOnlyJsonProperty", "ShopItemOrderButton", "ShopOrderAmountLimitInput",
        "ShopTrunkOrderButton", "ShopUserItemOrderButton", "StockItem", "StockItemViewer", "TextArea", "TextInput",
        "UserLink", "WorkflowSelect"}) {
    SCOPED_TRACE(type);
    showForm(type);
    const std::string saved = validate();
    EXPECT_EQ(saved.rfind("settings {", 0), 0u) << saved;
    EXPECT_NE(saved.find("\ninputValidation {"), std::string::npos) << saved;
  }
  showForm("ProductionTypeGroup");
  EXPECT_EQ(validate().rfind(R"(settings {"fields":["formaat","kleur"]})", 0), 0u) << ::demo::shownResult();
  showForm("BrandList");
  EXPECT_TRUE(label("This input type has no configurable fields."));
}

}  // namespace
}  // namespace tavrix
