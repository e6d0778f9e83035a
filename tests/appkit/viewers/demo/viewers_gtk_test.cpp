// The content viewers in GTK against the fake service in-process (with the
// development service's examples), driven through the display server: each
// viewer opened beside its application shows its file's content, the
// expand/contract button widens the slide-out, and Close removes it.

#include <gtest/gtest.h>
#include <gtkmm/clipboard.h>
#include <gtkmm/drawingarea.h>
#include <gtkmm/textview.h>

#include <optional>
#include <string>
#include <vector>

#include "appkit/viewers/zq_content_transforms.h"
#include "engine/view/rich_document.h"
#include "engine/view/scroll_view.h"
#include "tests/appkit/viewers/drawn_text_rows.h"
#include "tests/appkit/viewers/demo/viewers_demo.h"
#include "tests/engine/view_gtk/demo_views.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/engine/view_gtk/shown_contrast.h"
#include "tests/ui/components/demo/demo_page_gtk_host.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

class ViewersGtkTest : public ::demo::DemoPageGtkHost {};

TEST_F(ViewersGtkTest, AViewerShowsItsFileWidensOnExpandAndGoesOnClose) {
  openPage("viewer-markdown", 1200, 760);
  ASSERT_TRUE(pumpUntil([&] { return label("Campaign notes") && label("EXPAND"); }));
  frame();
  auto* heading = label("Campaign notes");
  int left = 0, top = 0;
  heading->translate_coordinates(window, 0, 0, left, top);
  EXPECT_GT(left, 400) << "the slide-out lies at the right, beside the application";

  auto* expand = label("EXPAND");
  pointAt(*expand);
  clickAt(*expand);
  ASSERT_TRUE(pumpUntil([&] { return label("CONTRACT") != nullptr; }));
  ASSERT_TRUE(pumpUntil([&] {
    int x = 0, y = 0;
    auto* h = label("Campaign notes");
    return h && h->translate_coordinates(window, 0, 0, x, y) && x < 100;
  })) << "expanded, the slide-out spans the window";

  auto* close = label("CLOSE");
  ASSERT_TRUE(close);
  pointAt(*close);
  clickAt(*close);
  EXPECT_TRUE(pumpUntil([&] { return !label("Campaign notes") && label("The viewer was closed."); }));
}

// What each viewer shows of its example once its content has come: a text
// of it, the code's text in the source view, the PDF's pager.
TEST_F(ViewersGtkTest, EachViewerShowsTheContentOfItsExample) {
  struct Case {
    const char* page;
    const char* shown;
  } cases[] = {
      {"viewer-json", "  campaign: \"Spring 2025\""},
      {"viewer-xml", "    <name>Poster A2</name>"},
      {"viewer-markdown", "What to order"},
      {"viewer-html", "Welcome to the spring campaign"},
      {"viewer-pdf", "3"},
      {"viewer-video", "An internal viewer for 'Video' is not available yet for linux."},
      {"viewer-font", "DejaVu Sans - 42.0 - normal - w700"},
  };
  window.set_default_size(1200, 760);
  for (const auto& c : cases) {
    open(page(c.page));
    EXPECT_TRUE(pumpUntil([&] { return label(c.shown) != nullptr; })) << c.page;
  }
  open(page("viewer-code"));
  std::string shownBy;
  EXPECT_TRUE(pumpUntil([&] {
    for (auto* code : find<Gtk::TextView>(window)) {
      if (code->get_mapped() && code->get_buffer()->get_text().find("public final class PosterCount") != Glib::ustring::npos) {
        shownBy = G_OBJECT_TYPE_NAME(code->gobj());
        return true;
      }
    }
    return false;
  })) << "the code in the source view";
  // The source view library, opened on the first code view, made the widget.
  EXPECT_EQ(shownBy, "GtkSourceView");
}

// The plain text is drawn: its first row, dragged over with the pointer,
// is selected, and Ctrl+C puts it on the desktop's clipboard.
TEST_F(ViewersGtkTest, ThePlainTextsRowsAreDrawnAndADragSelectsWhatCtrlCCopies) {
  openPage("viewer-txt", 1200, 760);
  ASSERT_TRUE(pumpUntil([&] {
    const auto rows = testing::drawnTextRows(host.owner().rootElement());
    return !rows.empty() && rows[0] == "Tavrix print-on-demand: notes for the shops";
  }));
  // The text's area: the largest drawing area on show.
  Gtk::Widget* area = nullptr;
  for (auto* a : shown<Gtk::DrawingArea>()) {
    if (!area || a->get_allocated_width() * a->get_allocated_height() >
                     area->get_allocated_width() * area->get_allocated_height()) {
      area = a;
    }
  }
  ASSERT_TRUE(area);
  frame();
  Gtk::Clipboard::get()->set_text("before");
  pressAt(*area, 1, 9);
  movePointer(*area, 200, 9);
  movePointer(*area, area->get_allocated_width() - 40, 9);
  releasePointer();
  pressKey(*area, GDK_KEY_c, GDK_CONTROL_MASK);
  std::string copied;
  EXPECT_TRUE(pumpUntil([&] {
    copied = Gtk::Clipboard::get()->wait_for_text();
    return copied != "before";
  }));
  EXPECT_EQ(copied, "Tavrix print-on-demand: notes for the shops");
}

// A Markdown document of 10,000 nested quotes is drawn: 32 of them on the
// screen, and the deepest text as a paragraph within the last.
TEST_F(ViewersGtkTest, TenThousandNestedQuotesAreDrawnWithTheirText) {
  std::string quotes;
  for (int i = 0; i < 10000; ++i) quotes += ">";
  window.set_default_size(1200, 760);
  open(engine::view::ScrollView(
      {.child = engine::view::RichDocument({.blocks = ZQContentTransforms::markdownBlocks(quotes + " the deepest words\n")})}));
  EXPECT_TRUE(pumpUntil([&] { return label("the deepest words") != nullptr; }));
}

// The demonstration's theme leaves icons beside labels out; the buttons of
// the video viewer and of the animated GIF keep theirs, in ink that reads on
// the button, in the light theme and in the dark one.
class ViewerIconButtonsGtkTest : public ViewersGtkTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    variant_.emplace(GetParam());
    ViewersGtkTest::SetUp();
  }
  void TearDown() override {
    ViewersGtkTest::TearDown();
    variant_.reset();
  }
  // What the label's button draws just before it: the widgets on the
  // label's line that end at most 20 pixels left of it.
  std::vector<Gtk::Widget*> beforeLabel(Gtk::Widget& label) {
    int labelX = 0, labelY = 0;
    label.translate_coordinates(window, 0, 0, labelX, labelY);
    const int middle = labelY + label.get_allocated_height() / 2;
    std::vector<Gtk::Widget*> out;
    for (Gtk::Widget* w : find<Gtk::Widget>(window)) {
      if (w == &label || dynamic_cast<Gtk::Container*>(w) || !w->get_mapped() || w->get_allocated_width() <= 1) continue;
      int x = 0, y = 0;
      w->translate_coordinates(window, 0, 0, x, y);
      const int right = x + w->get_allocated_width();
      if (y <= middle && middle < y + w->get_allocated_height() && right <= labelX && right >= labelX - 20) {
        out.push_back(w);
      }
    }
    return out;
  }
  void expectIconBefore(const char* text) {
    Gtk::Label* shown = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (shown = label(text)) != nullptr; })) << text;
    frame();
    const auto icons = beforeLabel(*shown);
    ASSERT_EQ(icons.size(), 1u) << text << ": an icon before the label";
    const auto ink = inkOf(*icons[0]), ground = shownAt(*icons[0], 0, 0);
    EXPECT_GE(shownContrast(ink, ground), 3.0) << text << std::hex << ": " << ink << " on " << ground;
  }

 private:
  std::optional<DesktopThemeForTest> variant_;
};

TEST_P(ViewerIconButtonsGtkTest, TheVideoAndGifButtonsShowTheirIcons) {
  window.set_default_size(1200, 760);
  open(page("viewer-video"));
  expectIconBefore("Open in external program");

  open(page("viewer-gif"));
  expectIconBefore("Pause");
  Gtk::Label* pause = label("Pause");
  ASSERT_NE(pause, nullptr);
  pointAt(*pause);
  clickAt(*pause);
  expectIconBefore("Play");
}

INSTANTIATE_TEST_SUITE_P(LightAndDark, ViewerIconButtonsGtkTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Dark" : "Light"; });

}  // namespace
}  // namespace tavrix
