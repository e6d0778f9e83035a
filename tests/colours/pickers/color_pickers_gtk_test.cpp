// The colour pickers on the screen, driven through the display server as a
// user drives them: the book chooser, a swatch's tooltip, the book dialog
// behind the pop-up, the colour combo box, the palette and the range. With
// TAVRIX_SCREENSHOTS set it saves the pop-up, the dialog and both pickers.

#include <gtest/gtest.h>
#include <gtkmm/drawingarea.h>
#include <gtkmm/label.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "colours/colors/colors.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/support/provide_value.h"
#include "tests/ui/kit/shell/kit_test_support.h"
#include "ui/components/color/zq_color.h"
#include "ui/components/color/zq_color_combo_box.h"
#include "ui/components/color/zq_color_matches.h"
#include "ui/components/color/zq_color_models.h"
#include "ui/components/color/zq_color_palette.h"
#include "ui/components/color/zq_color_popup.h"
#include "ui/components/color/zq_color_range.h"
#include "ui/components/color/zq_color_swatches.h"
#include "ui/components/color/zq_color_table_name_combo_box.h"
#include "ui/kit/material/zq_dark_mode_model.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/kit/material/zq_theme_model.h"

namespace tavrix::material {
namespace {

namespace ev = engine::view;
namespace ts = engine::view::gtk::test_support;
using tavrix::test_support::provide;

// Fixture for the pickers: it owns the models that the views read and adds lookups by size or text
// to the GTK host. A test builds a view, wraps it with themed, passes it to open, and then waits
// for a label or drawn area before moving the pointer, since widgets appear only as the main loop
// runs.
class ColorPickersGtkTest : public ts::GtkHost {
 protected:
  // Both models are provided above the theme, so the theme and everything under it can look them
  // up. The child is moved in and cannot be used again by the caller.
  ev::ViewPtr themed(ev::ViewPtr child) {
    return provide(themes, provide(dark, ZQMaterialTheme::make({.child = ev::Align({.x = 0, .y = 0, .child = std::move(child)})})));
  }
  // The drawn areas of a size (whole pixels, rounded up).
  std::vector<Gtk::DrawingArea*> areas(int width, int height) {
    std::vector<Gtk::DrawingArea*> out;
    for (auto* a : ts::find<Gtk::DrawingArea>(window)) {
      // Unmapped areas are left out, so an empty result also tells that a dialog has gone from the
      // screen.
      if (a->get_allocated_width() == width && a->get_allocated_height() == height && a->get_mapped()) out.push_back(a);
    }
    return out;
  }
  // Text for the failure message of area. It lists unmapped areas too, which shows whether one
  // exists but is hidden.
  std::string sizes() {
    std::string out;
    for (auto* a : ts::find<Gtk::DrawingArea>(window)) {
      out += std::to_string(a->get_allocated_width()) + "x" + std::to_string(a->get_allocated_height()) + " ";
    }
    return out;
  }
  // Waits for a drawn area of exactly this size and gives the first one found, so views in one
  // test need different sizes to be told apart. When the wait runs out it records a failure and
  // returns null; the test itself goes on, hence the ASSERT_NE after many calls.
  Gtk::DrawingArea* area(int width, int height) {
    Gtk::DrawingArea* found = nullptr;
    EXPECT_TRUE(ts::pumpUntil([&] {
      auto all = areas(width, height);
      found = all.empty() ? nullptr : all.front();
      return found != nullptr;
    })) << "no drawn area of " << width << " by " << height << " among " << sizes();
    return found;
  }
  // Same contract as area: a failure is recorded and null returned when the text does not appear.
  // GTK gives a widget without a layout a width of 1, so waiting for more makes sure that a click
  // has a real place to go.
  Gtk::Label* label(const std::string& text) {
    Gtk::Label* found = nullptr;
    EXPECT_TRUE(ts::pumpUntil([&] {
      found = ts::withText<Gtk::Label>(window, text);
      return found && found->get_mapped() && found->get_allocated_width() > 1;
    })) << "no label " << text;
    return found;
  }
  // Rests the pointer on a spot and returns the tooltip's text. The texts in parentheses stand for
  // no tooltip and for one without a label, so that a failed comparison says which it was.
  std::string tooltipAt(Gtk::Widget& widget, int x, int y) {
    // As a user does when no tooltip comes: the pointer leaves and rests
    // there again (a busy machine may let the first rest pass unseen).
    Gtk::Window* tip = nullptr;
    // Up to four rests of eight seconds each, so a tooltip that does not come takes about half a
    // minute to fail.
    for (int attempt = 0; attempt < 4 && !tip; ++attempt) {
      if (attempt > 0) ts::movePointer(widget, -40, -40);
      ts::movePointer(widget, x, y);
      // The second move makes motion inside the widget. The pointer ends at x + 1, so callers must
      // leave at least a pixel to the right within the same cell.
      ts::movePointer(widget, x + 1, y);
      ts::pumpUntil([&] { return (tip = ts::shownTooltipWindow()) != nullptr; }, std::chrono::seconds(8));
    }
    if (!tip) return "(no tooltip)";
    auto labels = ts::find<Gtk::Label>(*tip);
    return labels.empty() ? "(empty)" : labels.front()->get_text();
  }
  // Puts the mode and language into the picture's name, such as colour-popup-dark-nl, so that runs
  // with different settings do not overwrite each other.
  void shot(const std::string& name) {
    const char* lang = std::getenv("LANG");
    // rfind from position 0 tests for a prefix: nl_NL.UTF-8 counts as nl, while another or an
    // unset LANG gives en.
    const std::string language = lang && std::string(lang).rfind("nl", 0) == 0 ? "nl" : "en";
    ts::screenshotIfAsked(window, name + "-" + (dark->isDark() ? "dark" : "light") + "-" + language);
  }
  // Only the presence of the variable counts; an empty value or 0 switches as well. It toggles, so
  // a second call in the same test would switch back.
  void useDarkFromEnvironment() {
    if (std::getenv("TAVRIX_DARK")) dark->toggleMode();
  }

  // Declared before the models, so it is set up before they are built and outlives them.
  testing::TemporaryPreferences prefs;
  std::shared_ptr<ZQThemeModel> themes = std::make_shared<ZQThemeModel>(ZQTheme::Default);
  std::shared_ptr<ZQDarkModeModel> dark = std::make_shared<ZQDarkModeModel>();
};

TEST_F(ColorPickersGtkTest, TheBookChooserListsTheSixBooksByNameAndReportsTheChoice) {
  std::vector<Colorspace> chosen;
  open(themed(ZQColorTableNameComboBox::make({.colorspace = Colorspace::Named,
                                              .onChanged = [&](Colorspace c) { chosen.push_back(c); }})));
  ts::clickAt(*label("Named"));
  ASSERT_NE(label("CMYK_Coated"), nullptr);
  std::vector<std::pair<int, std::string>> rows;
  // Named is not placed with the others: it is also the text of the field that was clicked, so a
  // lookup by text could find either one.
  for (const char* name : {"CMYK_Coated", "CMYK_Uncoated", "Formula_Guide_Coated", "Formula_Guide_Uncoated", "RAL"}) {
    rows.emplace_back(ts::placeOf(window, *label(name)).y, name);
  }
  // Compares positions on the screen from top to bottom, since the order in which the labels were
  // looked up proves nothing.
  for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_LT(rows[i - 1].first, rows[i].first) << rows[i].second;
  ts::clickAt(*label("RAL"));
  ASSERT_TRUE(ts::pumpUntil([&] { return !chosen.empty(); }));
  EXPECT_EQ(chosen, std::vector<Colorspace>{Colorspace::RAL});
}

TEST_F(ColorPickersGtkTest, ASwatchNamesItsBookOnHoverAndReportsATap) {
  int taps = 0;
  // The two swatches differ in size so that area can tell them apart. The first has a colour from
  // the RAL book, the second one that no book has.
  open(themed(ev::Column({.children = {ZQColor::make({.onTap = [&] { ++taps; }, .width = 42, .height = 31.5,
                                                      .hex = "BEBD7F", .framed = true, .selected = true}),
                                       ev::SizedBox({.height = 40}),
                                       ZQColor::make({.onTap = [] {}, .width = 30, .height = 30, .hex = "123457"})}})));
  // The frame adds 8 to the width of 42, and the height of 31.5 is rounded up to 32.
  Gtk::DrawingArea* framed = area(50, 32);
  ASSERT_NE(framed, nullptr) << "a framed 42 by 31.5 swatch is 50 wide";
  EXPECT_EQ(tooltipAt(*framed, 20, 10), "RAL: 1000");
  ts::clickAt(*framed, 1, ts::Point{20, 10});
  EXPECT_EQ(taps, 1);
  Gtk::DrawingArea* unknown = area(30, 30);
  ASSERT_NE(unknown, nullptr);
  EXPECT_EQ(tooltipAt(*unknown, 10, 10), "?: 123457");
}

TEST_F(ColorPickersGtkTest, TheRalDialogPicksAColourAndABarrierClickChangesNothing) {
  useDarkFromEnvironment();
  // The size matters for the barrier click further down: the point 680, 500 has to be inside the
  // window but outside the dialog.
  window.set_default_size(700, 520);
  std::vector<std::string> changed;
  open(themed(ZQColorPopup::make({.colorspace = Colorspace::RAL, .hex = "BEBD7F",
                                  .onChanged = [&](const std::string& hex) { changed.push_back(hex); }})));
  Gtk::Label* name = label("RAL 1000");
  ASSERT_NE(name, nullptr);
  shot("colour-popup");
  ts::clickAt(*name);
  ASSERT_NE(label("RAL"), nullptr) << "the dialog is titled with the book's name";
  // Two groups of 8 cells of 14.7, 14 and 13 rows, 20/3 apart, drawn in one area.
  const auto layout = color_pickers::BookLayout::of(213, 8, 2);
  // 213 entries at 8 a row need 27 rows, which two groups share as 14 and 13.
  ASSERT_EQ(layout.groups, (std::vector<std::size_t>{14, 13}));
  // 2 * 8 * 14.7 + 20/3 is about 241.9, so the area is 242 wide. Its height is that of the taller
  // group, 14 * 14.7 = 205.8, rounded up to 206.
  const int width = static_cast<int>(std::ceil(layout.contentWidth()));
  Gtk::DrawingArea* first = area(width, 206);
  ASSERT_TRUE(first);
  // Cell positions are only of use once the dialog is shown in full, so hovering and clicking wait
  // for that.
  ASSERT_TRUE(ts::pumpUntil([&] { return ts::shownInFull(*first); }));
  frame();
  shot("colour-book-dialog");
  EXPECT_EQ(tooltipAt(*first, 3, 3), "RAL: 1000");
  // Entry 112 is 14 rows of 8 further on. The tooltip shows the short name after the book, so
  // substr drops the four characters of "RAL " from the full name.
  EXPECT_EQ(tooltipAt(*first, static_cast<int>(layout.groupLeft(1)) + 2, 3), "RAL: " + colorspace2table("RAL")->colors[112]->name.substr(4))
      << "the second group starts with entry 112";
  // Row 1, column 2 of the first group: entry 10, RAL 1013.
  ts::clickAt(*first, 1, ts::Point{2 * 14.7 + 5, 14.7 + 5});
  ASSERT_TRUE(ts::pumpUntil([&] { return !changed.empty(); }));
  // One click must give one report, and it carries the hex value, not the name that the field
  // shows.
  EXPECT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed.front(), name2hex("RAL 1013"));
  ASSERT_NE(label("RAL 1013"), nullptr) << "the field shows the new name";

  // Opened again once the first dialog has gone, a click on the barrier
  // closes it and changes nothing.
  ASSERT_TRUE(ts::pumpUntil([&] { return areas(width, 206).empty(); }));
  ts::clickAt(*label("RAL 1013"));
  Gtk::DrawingArea* again = area(width, 206);
  ASSERT_NE(again, nullptr);
  ASSERT_TRUE(ts::pumpUntil([&] { return ts::shownInFull(*again); }));
  ts::clickAt(window, 1, ts::Point{680, 500});
  ASSERT_TRUE(ts::pumpUntil([&] { return areas(width, 206).empty(); }));
  // Still the one report of the first dialog: closing by the barrier adds none.
  EXPECT_EQ(changed.size(), 1u);
  EXPECT_NE(label("RAL 1013"), nullptr);
}

TEST_F(ColorPickersGtkTest, TheLargestBookDialogAndTheSwatchRows) {
  useDarkFromEnvironment();
  window.set_default_size(1100, 860);
  std::vector<std::string> reported;
  open(themed(ev::Column({.children = {ZQColorPopup::make({.colorspace = Colorspace::CMYK_Coated, .hex = "F8F7F2"}),
                                       ZQColorSwatches::make({.colors = {"#fef380", "BEBD7F", "F0F8FF", "000000"},
                                                              .width = 504, .hex = "FEF380", .framed = true,
                                                              .onChanged = [&](const std::string& s) { reported.push_back(s); }}),
                                       ZQColorMatches::make({.hex = "7F7F7F", .colorspace = Colorspace::Named,
                                                             .width = 430, .count = 32}),
                                       ZQColorComboBox::make({.colorspace = Colorspace::CMYK_Uncoated, .hex = "FCFAF1"})},
                          .spacing = 12})));
  // Four swatches fit on one line of 504, so the area is a single cell high: 31.5, rounded up to
  // 32.
  Gtk::DrawingArea* swatches = area(504, 32);
  ASSERT_NE(swatches, nullptr);
  ts::clickAt(*swatches, 1, ts::Point{20, 10});
  EXPECT_EQ(reported, std::vector<std::string>{"#fef380"}) << "the text as listed";
  shot("colour-swatches");
  ts::clickAt(*label("P 1-1 C"));
  // 2864 entries at 6 a row make 478 rows, so nine groups have 48 rows and the tenth has 46. The
  // area is as high as a full group: 48 * 14.7 = 705.6, rounded up to 706.
  const auto layout = color_pickers::BookLayout::of(2864, 6, 10);
  Gtk::DrawingArea* groups = area(static_cast<int>(std::ceil(layout.contentWidth())), 706);
  ASSERT_NE(groups, nullptr) << "ten groups of 6 cells by up to 48 rows";
  ASSERT_TRUE(ts::pumpUntil([&] { return ts::shownInFull(*groups); }));
  // The height works out at 671, inside row 45 of the group, which runs from 661.5 to 676.2. That
  // is row 9 * 48 + 45 = 477 of the book, and its first entry is 477 * 6 = 2862.
  EXPECT_EQ(tooltipAt(*groups, static_cast<int>(layout.groupLeft(9)) + 2, 46 * 14.7 - 5),
            "CMYK_Coated: P 179-15 C") << "the tenth group's last row: entries 2862 and 2863";
  frame();
  shot("colour-book-dialog-large");
}

TEST_F(ColorPickersGtkTest, TheComboBoxOffersTheBooksColoursAndReportsAChoice) {
  std::vector<std::string> changed;
  open(themed(ZQColorComboBox::make({.colorspace = Colorspace::RAL, .hex = "BEBD7F",
                                     .onChanged = [&](const std::string& hex) { changed.push_back(hex); }})));
  ts::clickAt(*label("RAL 1000"));
  // This name is not in the closed field, so finding it shows that the list has opened.
  Gtk::Label* second = label("RAL 1001");
  ASSERT_NE(second, nullptr);
  ts::clickAt(*second);
  ASSERT_TRUE(ts::pumpUntil([&] { return !changed.empty(); }));
  EXPECT_EQ(changed, std::vector<std::string>{name2hex("RAL 1001")});
  EXPECT_NE(label("RAL 1001"), nullptr);
}

TEST_F(ColorPickersGtkTest, ThePaletteAndTheRangeReportTheColourUnderThePointer) {
  useDarkFromEnvironment();
  std::vector<std::string> changing, changed, rangeChanged;
  open(themed(ev::Column({.children = {ZQColorPalette::make({.hex = std::string("000000"), .width = 215,
                                                             .onChanged = [&](const std::string& h) { changed.push_back(h); },
                                                             .onChanging = [&](const std::string& h) { changing.push_back(h); }}),
                                       ZQColorRange::make({.hex = std::string("00FF00"), .width = 215,
                                                           .onChanged = [&](const std::string& h) { rangeChanged.push_back(h); },
                                                           .onChanging = [](const std::string&) {}})},
                          .spacing = 10})));
  Gtk::DrawingArea* palette = area(215, 60);
  Gtk::DrawingArea* range = area(215, 20);
  ASSERT_TRUE(palette && range);
  frame();
  // Without its picking image a ColorPicking reads no colour, so the views get frames and turns of
  // the main loop before the press.
  ts::pumpTurns(5);
  frame();
  shot("colour-palette-and-range");
  // A model with the same kind, colour and width as the view on the screen, so its pixel at 10, 20
  // is the colour that the press must report.
  color_pickers::ColorPicking expected(color_pickers::ColorPicking::Kind::palette, std::string("000000"), 215);
  expected.makePickingImage();
  // The button stays down here, and onChanging is what reports while it is held.
  ts::pressAt(*palette, 10, 20);
  ASSERT_TRUE(ts::pumpUntil([&] { return !changing.empty(); }));
  EXPECT_EQ(changing.back(), expected.pixel(10, 20)->toHex());
  // Dragged onto the right edge and let go there: the release reports nothing.
  ts::movePointer(*palette, 215, 20);
  ts::releasePointer();
  // That nothing happens cannot be waited for as a condition, so a few turns give a late report
  // the chance to arrive. The front() in the message below is evaluated only on failure, when the
  // list has an item.
  ts::pumpTurns(5);
  EXPECT_TRUE(changed.empty()) << changed.front();
  // A click at the left end of the range reports red.
  ts::clickAt(*range, 1, ts::Point{0, 10});
  ASSERT_TRUE(ts::pumpUntil([&] { return !rangeChanged.empty(); }));
  // The left end is hue 0, so red is reported although the range was given green.
  EXPECT_EQ(rangeChanged.back(), "FF0000");
}

}  // namespace
}  // namespace tavrix::material
