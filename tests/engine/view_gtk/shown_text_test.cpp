// Texts from outside are shown in the order of their characters: the
// bidirectional controls that would reorder them are left out of what a
// label, a drawn text and a table cell show.

#include <gtest/gtest.h>
#include <gtkmm/label.h>

#include <string>

#include "engine/view/basic_views.h"
#include "engine/view/text_editing_controller.h"
#include "engine/view/text_metrics.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"

namespace engine::view::gtk {
namespace {

using namespace test_support;

TEST(ShownTextTest, BidirectionalControlsAreLeftOutAndEverythingElseStays) {
  struct Case {
    std::string text, shown;
  } cases[] = {
      {"\u202Egpj.exe", "gpj.exe"},
      {"a\u202Ab\u202Bc\u202Cd\u202De\u202Ef", "abcdef"},
      {"\u2066x\u2067y\u2068z\u2069", "xyz"},
      // Marks, other punctuation of the same block and right-to-left
      // letters are text.
      {"\u200F\u05E9\u05DC\u05D5\u05DD \u2014 \u2026", "\u200F\u05E9\u05DC\u05D5\u05DD \u2014 \u2026"},
      {"plain.pdf", "plain.pdf"},
      {"cut \xE2\x80", "cut \xE2\x80"},
  };
  for (const auto& c : cases) {
    std::string buffer;
    EXPECT_EQ(shownText(c.text, buffer), c.shown) << c.text;
  }
}

// A text longer than a screen holds shows its beginning and an ellipsis, cut
// before a character that would not fit whole; a text of the longest length
// stays whole.
TEST(ShownTextTest, ALongTextShowsItsBeginningCutAtACharacter) {
  std::string buffer;
  const std::string longest(kLongestShownText, 'x');
  EXPECT_EQ(shownText(longest, buffer), longest);
  const std::string megabyte(1 << 20, 'y');
  EXPECT_EQ(shownText(megabyte, buffer), std::string(kLongestShownText, 'y') + "\u2026");
  // "é" is two bytes: the one that would straddle the limit is left out.
  const std::string accents = std::string(kLongestShownText - 1, 'a') + "\u00E9\u00E9";
  EXPECT_EQ(shownText(accents, buffer), std::string(kLongestShownText - 1, 'a') + "\u2026");
  // Controls are left out before the length counts.
  const std::string controlled = "\u202E" + longest;
  EXPECT_EQ(shownText(controlled, buffer), longest);
}

class ShownTextGtkTest : public GtkHost {};

TEST_F(ShownTextGtkTest, ALabelShowsANameWithAnOverrideInTheOrderOfItsCharacters) {
  open(Text("\u202Egpj.exe"));
  auto labels = find<Gtk::Label>(window);
  ASSERT_FALSE(labels.empty());
  EXPECT_EQ(labels.at(0)->get_text(), "gpj.exe");
  // Measured as shown: the control takes no room.
  EXPECT_DOUBLE_EQ(measureText("\u202Egpj.exe", {}).width, measureText("gpj.exe", {}).width);
}

// A stored text of a megabyte in a one-line field: the field shows its
// beginning and takes no typing, clicks or keys move nothing into the
// controller, and a text of ordinary length makes the field editable again.
TEST_F(ShownTextGtkTest, AFieldOverATextTooLongToShowKeepsTheTextWhole) {
  const std::string megabyte(1 << 20, 'm');
  auto controller = std::make_shared<TextEditingController>(megabyte);
  open(TextInput({.controller = controller}));
  auto& entry = *find<Gtk::Entry>(window).at(0);
  EXPECT_EQ(std::string(entry.get_text()), std::string(kLongestShownText, 'm') + "\u2026");
  EXPECT_FALSE(entry.get_editable());
  clickAt(entry);
  pressKey(entry, GDK_KEY_End);
  typeText(entry, "!");
  pumpPending();
  EXPECT_EQ(controller->text(), megabyte);
  controller->setText("short");
  pumpPending();
  EXPECT_TRUE(entry.get_editable());
  EXPECT_EQ(std::string(entry.get_text()), "short");
  typeText(entry, "!");
  pumpPending();
  EXPECT_EQ(controller->text(), "short!");
}

}  // namespace
}  // namespace engine::view::gtk
