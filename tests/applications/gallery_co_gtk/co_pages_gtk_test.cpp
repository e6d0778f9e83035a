// The gallery's component pages in GTK over the demonstration's signed-in
// session, driven through the display server: the colour page follows a
// tapped swatch everywhere, the small pages show their components working.
// Each page stands in a scrolling page under the two-column form metrics
// that the gallery gives its pages. With TAVRIX_SCREENSHOTS set to a folder
// each page is saved there.

#include <gtest/gtest.h>
#include <gtkmm/container.h>
#include <gtkmm/drawingarea.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>
#include <gtkmm/textview.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "applications/gallery/zq_test_pages.h"
#include "colours/colors/colors.h"
#include "core/reactive/zq_provider.h"
#include "engine/view/scroll_view.h"
#include "tests/appkit/dialogs_gtk/dialog_gtk_host.h"
#include "tests/core/reactive/reactive_test_support.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/ui/components/demo/components_demo.h"
#include "tests/support/provide_value.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/material/zq_locale_model.h"
#include "ui/scaffold/models/zq_form_field_model.h"

namespace tavrix {
namespace {

namespace ev = engine::view;
using namespace engine::view::gtk::test_support;

// Opens one gallery page per call in the host's window and gives the tests ways to find what is
// shown by size, text or tooltip. The finders walk the live widget tree on each call and skip
// unmapped widgets. The tests therefore poll: a condition written as "frame(), check" draws a
// frame first and then yields only the check, and looking widgets up again inside it avoids
// holding on to ones a rebuild has replaced.
class CoPagesGtkTest : public testing::DialogGtkHost {
 protected:
  // Puts the page inside its providers, sizes the window and opens it. A label without a page ends
  // only this helper, not the calling test, which then goes on with nothing opened.
  void openGalleryPage(const std::string& label, const std::string& locale = "en_US", bool dark = false) {
    ev::ViewPtr page = ZQTestPages::create(label);
    ASSERT_NE(page, nullptr) << label;
    // The form metrics are derived from a model read further up the tree, so the frame around this
    // view has to provide one. The 1400 is the same width the window gets below.
    ev::ViewPtr scrolled = ZQProvider<ZQFormFieldModel>::make(
        {.create = [](ev::BuildContext& context) { return context.read<ZQFormFieldModel>().copyWithForColumns(1400); },
         .child = ev::ScrollView({.child = page}),
         .disposeValue = true});
    // The session's desktop locale model, which the demonstration's frame
    // leaves out.
    auto localeModel = std::make_shared<material::ZQLocaleModel>();
    // The locale is set before the view is opened, so the first build already reads the right
    // language. The lambda below holds its own share of the model.
    localeModel->setLocale(locale);
    window.set_default_size(1400, 900);
    open(::demo::frame().around(scrolled, locale, dark, [localeModel](ev::ViewPtr child) {
      return tavrix::test_support::provide(localeModel, std::move(child));
    }));
  }
  // Shown widgets of a size that hold no others (drawn areas, pictures),
  // top to bottom and left to right.
  std::vector<Gtk::Widget*> areas(int width, int height) {
    // A negative width or height matches any size. Containers are left out because a wrapper often
    // has the same size as the one widget in it and would be counted a second time.
    std::vector<Gtk::Widget*> out;
    for (auto* a : find<Gtk::Widget>(window)) {
      if (dynamic_cast<Gtk::Container*>(a) == nullptr && a->get_mapped() &&
          (width < 0 || a->get_allocated_width() == width) && (height < 0 || a->get_allocated_height() == height)) {
        out.push_back(a);
      }
    }
    // Callers index into the result, so the order has to follow the screen and not the widget
    // tree. Height decides first: a widget at x 50, y 10 comes before one at x 0, y 20, and x
    // counts only when both have the same y.
    std::sort(out.begin(), out.end(), [this](auto* a, auto* b) {
      const auto pa = placeOf(window, *a), pb = placeOf(window, *b);
      return pa.y != pb.y ? pa.y < pb.y : pa.x < pb.x;
    });
    return out;
  }
  // Shown drawn areas that hold no others, top to bottom.
  std::vector<Gtk::Widget*> areasWide(int width) {
    std::vector<Gtk::Widget*> out;
    for (auto* a : areas(-1, -1)) {
      if (a->get_allocated_width() == width) out.push_back(a);
    }
    return out;
  }
  // Both width limits are exclusive: a call with 32 and 60 keeps areas 32 high and 31 to 59 wide.
  // Unlike the two finders above, this one looks at drawing areas only and leaves them in tree
  // order.
  std::vector<Gtk::Widget*> areasHigh(int height, int widthBelow) {
    std::vector<Gtk::Widget*> out;
    for (auto* a : find<Gtk::DrawingArea>(window)) {
      if (a->get_mapped() && a->get_allocated_height() == height && a->get_allocated_width() < widthBelow &&
          a->get_allocated_width() > 30) {
        out.push_back(a);
      }
    }
    return out;
  }
  // Only labels whose whole text is equal count, so a longer text that starts the same does not,
  // and neither does text in an entry field.
  int count(const std::string& text) {
    int n = 0;
    for (auto* l : find<Gtk::Label>(window)) n += l->get_mapped() && l->get_text() == text;
    return n;
  }
  // Hovers until a tooltip window appears, in at most four tries of up to eight seconds each.
  // Later tries first move the pointer outside the widget so that it enters afresh, and the extra
  // step of one pixel gives a movement within it. The bracketed results make a failed comparison
  // readable instead of using a null window.
  std::string tooltipAt(Gtk::Widget& widget, int x, int y) {
    Gtk::Window* tip = nullptr;
    for (int attempt = 0; attempt < 4 && !tip; ++attempt) {
      if (attempt > 0) movePointer(widget, -40, -40);
      movePointer(widget, x, y);
      movePointer(widget, x + 1, y);
      pumpUntil([&] { return (tip = shownTooltipWindow()) != nullptr; }, std::chrono::seconds(8));
    }
    if (!tip) return "(no tooltip)";
    auto labels = find<Gtk::Label>(*tip);
    return labels.empty() ? "(empty)" : labels.front()->get_text();
  }
};

TEST_F(CoPagesGtkTest, TappingTheBlueSwatchMovesEveryColourComponentToBlue) {
  openGalleryPage("CO color");
  // The closed faces of the drop-down list and of the book dialog's chooser
  // name the colour.
  ASSERT_TRUE(pumpUntil([&] { return frame(), count("black") == 2; })) << shownTexts();
  // The matches and the sample swatches are each one drawn list 430 wide,
  // ten swatches of 42 by 31.5 to a line; the single swatch is the only
  // drawn area of its size.
  std::vector<Gtk::Widget*> lists;
  // The condition also fills the list. It is sorted from top to bottom, so index 0 holds the
  // matches and index 1 the samples.
  ASSERT_TRUE(pumpUntil([&] { return (lists = areasWide(430)).size() == 2; })) << lists.size();
  const auto cell = [](int i) { return std::pair<int, int>{i % 10 * 42 + 21, static_cast<int>(i / 10 * 31.5 + 16)}; };
  // Samples the first 32 matches, three full lines and two more. The area is looked up for each
  // sample, so the count is right after the tap has changed the page too.
  const auto bluesAmongMatches = [&] {
    int n = 0;
    for (int i = 0; i < 32; ++i) n += shownAt(*areasWide(430)[0], cell(i).first, cell(i).second) == 0x0000FFu;
    return n;
  };
  EXPECT_EQ(shownAt(*lists[1], cell(20).first, cell(20).second), 0x0000FFu) << "the 21st sample is 0000FF";
  screenshot("gallery-co-color-light-en");
  clickAt(*lists[1], 1, Point{cell(20).first, cell(20).second});

  // The expected name comes from the same hex value as the tapped swatch, so no colour name is
  // spelled out here.
  const std::string name = hex2name("0000FF");
  ASSERT_TRUE(pumpUntil([&] { return frame(), count(name) == 2; })) << name << " in " << shownTexts();
  EXPECT_EQ(count("black"), 0);
  const auto viewer = areasHigh(32, 60);
  ASSERT_EQ(viewer.size(), 1u);
  EXPECT_EQ(shownAt(*viewer.front(), viewer.front()->get_allocated_width() / 2, 16), 0x0000FFu) << "the single swatch";
  EXPECT_EQ(bluesAmongMatches(), 1) << "the matches lie around blue";
  screenshot("gallery-co-color-blue-light-en");
}

TEST_F(CoPagesGtkTest, TheColourPageInDutchAndDark) {
  openGalleryPage("CO color", "nl_NL", true);
  ASSERT_TRUE(pumpUntil([&] { return frame(), count("black") == 2; })) << shownTexts();
  pause(500);
  screenshot("gallery-co-color-dark-nl");
}

TEST_F(CoPagesGtkTest, TheIconsPageShowsEveryIconOnceWithItsNameAsTooltip) {
  openGalleryPage("RS icons");
  std::vector<Gtk::Widget*> icons;
  // The expected number is taken from the icon list itself, so an added icon needs no change in
  // this test.
  const std::size_t all = material::allIcons().size();
  // Icons drawn from a font glyph are a little narrower.
  const auto shownIcons = [&] {
    std::vector<Gtk::Widget*> out;
    for (auto* a : areas(-1, -1)) {
      const int w = a->get_allocated_width(), h = a->get_allocated_height();
      if (w >= 20 && w <= 24 && h >= 24 && h <= 25) out.push_back(a);
    }
    return out;
  };
  // More than a hundred icons only shows that the page has begun to fill. The pause lets the rest
  // arrive, and the icons are then collected again for the exact count.
  ASSERT_TRUE(pumpUntil([&] { return frame(), (icons = shownIcons()).size() > 100; })) << icons.size();
  pause(1000);
  icons = shownIcons();
  EXPECT_EQ(icons.size(), all);
  EXPECT_EQ(tooltipAt(*icons[0], 12, 12), "ZQIcons.compose");
  EXPECT_EQ(tooltipAt(*icons[1], 12, 12), "ZQIcons.abc");
  screenshot("gallery-rs-icons-light-en");
}

TEST_F(CoPagesGtkTest, TheLogViewerKeepsItsNewestHundredLinesInView) {
  openGalleryPage("CO logViewer");
  // The page is given three seconds to gather lines, as the test expects more than twenty of them.
  pause(3000);
  frame();
  // Each shown line has its time: "2026-12-28 10:41:12.345".
  int times = 0;
  for (auto* l : find<Gtk::Label>(window)) {
    const std::string t = l->get_text();
    // The example above has 23 characters, with a dash at index 4 and a space at index 10. The
    // length is tested first, so shorter texts are never indexed.
    times += l->get_mapped() && t.size() == 23 && t[4] == '-' && t[10] == ' ';
  }
  EXPECT_GT(times, 20);
  EXPECT_LE(times, 100);
  screenshot("gallery-co-log-viewer-light-en");
}

TEST_F(CoPagesGtkTest, TheTabbedPagesShowOneAndTapTwo) {
  openGalleryPage("CO tabbedPages");
  ASSERT_TRUE(pumpUntil([&] { return frame(), shows("one"); })) << shownTexts();
  EXPECT_TRUE(shows("1"));
  screenshot("gallery-co-tabbed-pages-light-en");
  click("2");
  EXPECT_TRUE(pumpUntil([&] { return frame(), shows("two"); })) << shownTexts();
}

TEST_F(CoPagesGtkTest, TheLocaleInputsViewsFollowTheTypedText) {
  openGalleryPage("CO localeTextInput");
  ASSERT_TRUE(pumpUntil([&] { return frame(), shows("Only existing records"); })) << shownTexts();
  EXPECT_TRUE(shows("Alleen bestaande records"));
  // The JSON text, laid out by the label: each key, and its text as it
  // stands beside it.
  EXPECT_TRUE(shows("en_US: ")) << shownTexts();
  EXPECT_EQ(count("Only existing records"), 3) << "the label's English row, the current locale's view and the JSON's";
  screenshot("gallery-co-locale-text-input-light-en");
  Gtk::Entry* english = nullptr;
  // The field is found by its content, since the same words also stand in labels, which are not
  // entries.
  for (auto* e : find<Gtk::Entry>(window)) {
    if (e->get_mapped() && e->get_text() == "Only existing records") english = e;
  }
  ASSERT_NE(english, nullptr);
  clickAt(*english);
  // A click leaves the cursor where it landed, so End is pressed to make the typed word follow the
  // existing text.
  pressKey(*english, GDK_KEY_End);
  typeText(*english, " now");
  EXPECT_TRUE(pumpUntil([&] { return frame(), count("Only existing records now") == 3; })) << shownTexts();
}

TEST_F(CoPagesGtkTest, TheCustomerConfigurationAndUserGroupsPagesShowTheSession) {
  openGalleryPage("CO customerConfiguration");
  ASSERT_TRUE(pumpUntil([&] { return frame(), shows("folderCampaign"); })) << shownTexts();
  EXPECT_TRUE(shows("Campagnes"));
  EXPECT_TRUE(shows("campaignModeProvider"));
  screenshot("gallery-co-customer-configuration-light-en");
  // The first page is taken down and its pending events are handled before the next is opened in
  // the same window. The second page is only opened and photographed; none of its texts are
  // checked.
  host.setView(ev::Empty());
  pumpPending();
  openGalleryPage("CO userGroupsSelector");
  pause(1000);
  frame();
  screenshot("gallery-co-user-groups-selector-light-en");
}

TEST_F(CoPagesGtkTest, TheTemplateEditorsPanelFollowsTheSelectionAndMovesOnAHeaderTap) {
  openGalleryPage("CO lettrix");
  ASSERT_TRUE(pumpUntil([&] { return frame(), shows("Lettrix") && shows("ADD PAGE"); })) << shownTexts();
  EXPECT_FALSE(shows("Page")) << "nothing selected, no panel";
  click("ADD PAGE");
  ASSERT_TRUE(pumpUntil([&] { return frame(), shows("Page"); })) << "the new page is selected: " << shownTexts();
  // The starting place is kept so that the second header tap can be checked to bring the panel
  // back to exactly the same x. The limits of 700 and 300 are read against a window 1400 wide.
  const int right = placeOf(window, *label("Page")).x;
  EXPECT_GT(right, 700) << "the panel starts at the top right";
  screenshot("gallery-co-lettrix-light-en");
  click("Page");
  ASSERT_TRUE(pumpUntil([&] { return frame(), placeOf(window, *label("Page")).x < 300; }))
      << "a header tap moves the panel to the top left";
  click("Page");
  EXPECT_TRUE(pumpUntil([&] { return frame(), placeOf(window, *label("Page")).x == right; }));
}

TEST_F(CoPagesGtkTest, ATextTypedOnTheTemplateEditorsCanvasShowsItsNamePlaceholderInterpolated) {
  // The capture has to exist before the page opens, because the result of this test is read from
  // the log and not from the screen.
  tavrix::testing::LogCapture logs;
  openGalleryPage("CO lettrix");
  ASSERT_TRUE(pumpUntil([&] { return frame(), shows("ADD PAGE"); })) << shownTexts();
  click("ADD PAGE");
  ASSERT_TRUE(pumpUntil([&] { return frame(), shows("Page"); })) << shownTexts();
  click("ADD TEXT");
  ASSERT_TRUE(pumpUntil([&] { return frame(), shows("Text"); })) << "the new text is selected: " << shownTexts();
  // The canvas: the largest drawn area. The new text stands in the middle
  // of the page, which the canvas shows at its top left, about 210 by 300
  // pixels.
  Gtk::DrawingArea* canvas = nullptr;
  for (auto* a : find<Gtk::DrawingArea>(window)) {
    if (a->get_mapped() && (!canvas || a->get_allocated_width() * a->get_allocated_height() >
                                           canvas->get_allocated_width() * canvas->get_allocated_height())) {
      canvas = a;
    }
  }
  ASSERT_NE(canvas, nullptr);
  // The page's middle is near 105, 150, so this point falls just right of and below it, on the new
  // text. The text view that appears shows that editing has begun.
  clickAt(*canvas, 1, std::pair{124, 166}, 2);
  ASSERT_TRUE(pumpUntil([&] { return frame(), !find<Gtk::TextView>(window).empty(); })) << "the text is edited";
  Gtk::TextView& field = *find<Gtk::TextView>(window).front();
  frame();
  clickAt(field, 1, std::pair{4, 4});
  // Everything in the field is selected first, so the typed text replaces the initial one instead
  // of joining it.
  pressKey(field, GDK_KEY_a, GDK_CONTROL_MASK);
  typeText(field, "Dear {name}");
  // This point near the canvas corner lies away from the text, so the click leaves the field. The
  // log is searched only after that.
  clickAt(*canvas, 1, std::pair{8, 8});
  EXPECT_TRUE(pumpUntil(
      [&] {
        frame();
        // All records so far are searched on each turn. One matches when a tag ends right before
        // "Dear", another begins right after "INTERPOLATED", and the raw placeholder is gone, as
        // in ">Dear INTERPOLATED<".
        for (const auto& r : logs.records) {
          // The text as it goes to print, interpolated.
          if (r.loggerName == "LettrixText" && r.message.find(">Dear") != std::string::npos &&
              r.message.find("INTERPOLATED<") != std::string::npos && r.message.find("{name}") == std::string::npos) {
            return true;
          }
        }
        return false;
      },
      std::chrono::seconds(8)))
      << [&] {
           // The stream after the check is evaluated only on failure, so the messages are gathered
           // then and include those that came during the wait.
           std::string all;
           for (const auto& r : logs.records) {
             if (r.loggerName == "LettrixText") all += r.message + "\n";
           }
           return all;
         }();
  screenshot("gallery-co-lettrix-interpolated-light-en");
}

}  // namespace
}  // namespace tavrix
