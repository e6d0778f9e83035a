// Texts from outside are shown in the order of their characters: the
// bidirectional controls that would reorder them are left out of what a
// label, a drawn text and a table cell show.

#include <gtest/gtest.h>
#include <gtkmm/label.h>

#include <string>

#include "engine/view/basic_views.h"
#include "engine/view/text_metrics.h"
#include "tests/engine/view_gtk/gtk_test_support.h"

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

class ShownTextGtkTest : public GtkHost {};

TEST_F(ShownTextGtkTest, ALabelShowsANameWithAnOverrideInTheOrderOfItsCharacters) {
  open(Text("\u202Egpj.exe"));
  auto labels = find<Gtk::Label>(window);
  ASSERT_FALSE(labels.empty());
  EXPECT_EQ(labels.at(0)->get_text(), "gpj.exe");
  // Measured as shown: the control takes no room.
  EXPECT_DOUBLE_EQ(measureText("\u202Egpj.exe", {}).width, measureText("gpj.exe", {}).width);
}

}  // namespace
}  // namespace engine::view::gtk
