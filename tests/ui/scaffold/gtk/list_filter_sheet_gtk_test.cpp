// The list-filter edit sheet in GTK, opened from a list as a user opens it:
// Apply waits for the stored conditions and hands the list the last edit at
// once, Undo goes back to what is stored, Clear to one empty condition.

#include <gtest/gtest.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>

#include <cctype>
#include <string>

#include "engine/view/layout_views.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/ui/scaffold/gtk/demo_list_filter.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

class ListFilterSheetGtkTest : public GtkHost {
 protected:
  void TearDown() override {
    host.setView(engine::view::Empty());
    pumpPending();
    GtkHost::TearDown();
  }

  Gtk::Label* label(const std::string& text) {
    for (auto* l : find<Gtk::Label>(window)) {
      if (l->is_visible() && l->get_text() == text) return l;
    }
    return nullptr;
  }
  // Presses the button labelled with the text; a standard button of the
  // icon style shows its label in capitals.
  void press(const std::string& text) {
    Gtk::Label* l = label(text);
    for (auto* candidate : find<Gtk::Label>(window)) {
      if (l == nullptr && candidate->is_visible() && caseless(candidate->get_text()) == caseless(text)) l = candidate;
    }
    ASSERT_NE(l, nullptr) << text;
    clickAt(window, *l);
  }
  static std::string caseless(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  }
  Gtk::Entry* entryWith(const std::string& text) {
    for (auto* e : find<Gtk::Entry>(window)) {
      if (e->is_visible() && e->get_text() == text) return e;
    }
    return nullptr;
  }
  bool sheetOpen() { return label("List filters") != nullptr; }
  void openSheet() {
    window.set_default_size(1280, 768);
    open(filters.root("en_US", false));
    press("Filters");
    ASSERT_TRUE(pumpUntil([&] { return sheetOpen(); }));
  }
  std::string stored() { return filters.settings()[demo::DemoListFilter::kSettingsName]; }

  demo::DemoListFilter filters;
};

TEST_F(ListFilterSheetGtkTest, ApplyWaitsForTheStoredConditionsThenHandsTheListTheLastEditAtOnce) {
  filters.holdReads();
  openSheet();
  press("Apply");
  frame();
  EXPECT_TRUE(sheetOpen()) << "Apply before the stored conditions are read does nothing";
  EXPECT_TRUE(stored().empty());

  filters.releaseReads();
  // The default condition: the name, which contains an empty value; its
  // row has the field's search box and the name's editor.
  ASSERT_TRUE(pumpUntil([&] { return label("Name") != nullptr && find<Gtk::Entry>(window).size() == 2; }));
  frame();
  auto entries = find<Gtk::Entry>(window);
  ASSERT_EQ(entries.size(), 2u);
  clickAt(*entries[1]);
  pressKey(window, GDK_KEY_a, GDK_CONTROL_MASK);
  typeText(*entries[1], "flyer");
  press("Apply");
  // At once, not after the pauses of the row and the sheet: the list has
  // the last edit.
  ASSERT_EQ(filters.notified().size(), 1u);
  ASSERT_EQ(filters.notified()[0].size(), 1u);
  EXPECT_EQ(filters.notified()[0][0].value, Value(std::string("flyer")));
  EXPECT_TRUE(pumpUntil([&] { return !sheetOpen(); }));
  EXPECT_NE(stored().find("flyer"), std::string::npos);
  EXPECT_TRUE(label("flyer-a5.pdf") != nullptr);
  EXPECT_FALSE(label("poster-a1.png") != nullptr);
}

TEST_F(ListFilterSheetGtkTest, UndoGoesBackToWhatIsStoredAndClearToOneEmptyCondition) {
  filters.settings()[demo::DemoListFilter::kSettingsName] =
      R"({"filters":"[{\"field\":\"name\",\"condition\":\"contains\",\"value\":\"pdf\",\"id\":\"s1\"}]"})";
  openSheet();
  ASSERT_TRUE(pumpUntil([&] { return entryWith("pdf") != nullptr; }));
  frame();
  Gtk::Entry* value = entryWith("pdf");
  clickAt(*value);
  pressKey(window, GDK_KEY_a, GDK_CONTROL_MASK);
  typeText(*value, "poster");
  press("Undo");
  // The rows start again from the stored conditions, and the list has them.
  ASSERT_TRUE(pumpUntil([&] { return entryWith("pdf") != nullptr; }));
  EXPECT_EQ(entryWith("poster"), nullptr);
  ASSERT_FALSE(filters.notified().empty());
  EXPECT_EQ(filters.notified().back()[0].value, Value(std::string("pdf")));
  EXPECT_TRUE(label("flyer-a5.pdf") && !label("sticker.svg"));

  press("Clear");
  ASSERT_TRUE(pumpUntil([&] { return entryWith("pdf") == nullptr && label("Name") != nullptr; }));
  // After the pause the list has one empty condition: every name.
  ASSERT_TRUE(pumpUntil([&] { return label("sticker.svg") != nullptr; }));
  EXPECT_EQ(filters.notified().back().size(), 1u);
  EXPECT_FALSE(filters.notified().back()[0].isValid());

  press("Cancel");
  EXPECT_TRUE(pumpUntil([&] { return !sheetOpen(); }));
  EXPECT_NE(stored().find("pdf"), std::string::npos) << "Clear and Cancel store nothing";
}

}  // namespace
}  // namespace tavrix
