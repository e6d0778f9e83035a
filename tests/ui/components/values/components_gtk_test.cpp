// The XML viewer and the integer input in GTK: the viewer's rows once its
// worker has formatted the text, shown as the document's text (never as
// markup); the integer input keeping what a user types to digits and
// telling what is wrong with it.

#include <gtest/gtest.h>

#include <gtkmm/entry.h>
#include <gtkmm/label.h>

#include "core/translations/tavrix_text.h"
#include "core/translations/text_catalogue_scope.h"
#include "engine/view/layout_views.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "ui/components/input/zq_integer_input.h"
#include "ui/components/viewers/zq_xml_viewer.h"

namespace tavrix {
namespace {

namespace ev = engine::view;
using namespace engine::view::gtk::test_support;

ev::ViewPtr withTexts(ev::ViewPtr child) {
  return std::make_shared<TavrixTextScope>(std::make_shared<TavrixTextEn>(), std::move(child));
}

class ComponentsGtkTest : public GtkHost {};

TEST_F(ComponentsGtkTest, TheXmlViewerShowsTheFormattedLinesAsText) {
  open(ev::SizedBox({.width = 500, .height = 200,
                     .child = ZQXmlViewer::make({.xml = "<a><b>[a=https://example.org]x[/a]</b></a>"})}));
  Gtk::Label* line = nullptr;
  ASSERT_TRUE(pumpUntil([&] {
    line = withText<Gtk::Label>(window, "  <b>[a=https://example.org]x[/a]</b>");
    return line != nullptr;
  }));
  EXPECT_EQ(std::string(line->get_text()), "  <b>[a=https://example.org]x[/a]</b>");
}

TEST_F(ComponentsGtkTest, TheIntegerInputKeepsDigitsAndSaysWhatIsWrong) {
  open(withTexts(ev::SizedBox({.width = 400, .child = ZQIntegerInput::make({.minimumValue = 1, .maximumValue = 10})})));
  ASSERT_TRUE(pumpUntil([&] { return withText<Gtk::Label>(window, "Enter a number between 1 and 10") != nullptr; }));
  auto entries = find<Gtk::Entry>(window);
  ASSERT_EQ(entries.size(), 1u);
  auto* entry = entries[0];
  clickAt(*entry);
  typeText(*entry, "5x0");
  ASSERT_TRUE(pumpUntil([&] { return withText<Gtk::Label>(window, "Enter a number smaller than 10") != nullptr; }));
  EXPECT_EQ(std::string(entry->get_text()), "50");
}

}  // namespace
}  // namespace tavrix
