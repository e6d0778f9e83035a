// What the colour pickers decide without a screen: swatch geometry and
// tooltips, the book dialog's rows and groups, the swatch rows, the combo
// box's book list, the matches, and the palette's and range's picking.

#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "colours/colors/colors.h"
#include "colours/models/rgb.h"
#include "core/extensions/color_extension.h"
#include "ui/components/color/zq_color_matches.h"
#include "ui/components/color/zq_color_models.h"
#include "ui/components/color/zq_color_table_name_combo_box.h"

namespace tavrix::color_pickers {
namespace {

// A black chip on a dark page keeps an edge that reads; on a light page, and
// a colour that stands out, it is the colour alone. Read from the pixels.
TEST(ColorSwatch, AChipThatMatchesItsGroundKeepsAVisibleEdge) {
  // The edge flag is checked twice for a case: against the painted pixels and against
  // swatchNeedsEdge, so that painting and decision cannot drift apart.
  struct Case {
    const char* hex;
    engine::view::Color ground;
    bool edged;
  };
  const engine::view::Color dark{0x12 / 255.0, 0x12 / 255.0, 0x12 / 255.0, 1}, light{1, 1, 1, 1};
  for (const auto& c : std::vector<Case>{{"000000", dark, true}, {"000000", light, false}, {"ffffff", light, true},
                                         {"f44336", dark, false}}) {
    // RGB24 stores four bytes a pixel, which the offsets further down rely on.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 20, 20);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, c.ground.r, c.ground.g, c.ground.b);
    cairo_paint(cr);
    // The frame colour: the ink of the page.
    const engine::view::Color ink = c.ground.r < 0.5 ? engine::view::Color{0.9, 0.9, 0.9, 1} : engine::view::Color{0.1, 0.1, 0.1, 1};
    paintSwatch(cr, 0, 0, swatchGeometry(20, 20, false), RGB::fromString(c.hex), false, ink, false, c.ground);
    // Cairo requires a flush before the pixels are read directly; otherwise pending drawing might
    // be absent from them.
    cairo_surface_flush(surface);
    const auto* pixels = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // The edge pixel against the middle of the chip.
    const auto edge = pixels[0] + pixels[1] + pixels[2];
    // Row 10, column 10: ten rows of stride plus 10 * 4 bytes. Adding the three colour bytes makes
    // their order irrelevant.
    const auto middle = pixels[10 * stride + 40] + pixels[10 * stride + 41] + pixels[10 * stride + 42];
    // The limit of 60 is for three channels together, about 20 each, so slight differences from
    // smoothing do not count as an edge.
    EXPECT_EQ(std::abs(edge - middle) > 60, c.edged) << c.hex;
    EXPECT_EQ(swatchNeedsEdge(RgbExtension::toColor(RGB::fromString(c.hex)), c.ground), c.edged) << c.hex;
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
}

TEST(ColorSwatch, GeometryOfFramedAndPlainSwatches) {
  // The frame starts 8 from the left and keeps the full width of 42, which makes 50 in all. The
  // height does not grow.
  const SwatchGeometry framed = swatchGeometry(42, 31.5, true);
  EXPECT_EQ(framed.width, 50);
  EXPECT_EQ(framed.height, 31.5);
  EXPECT_EQ(framed.frame.x, 8);
  EXPECT_EQ(framed.frame.x + framed.frame.width, 50);
  EXPECT_EQ(framed.checkLeft, 18);
  EXPECT_EQ(framed.checkTop, 3.75);
  const SwatchGeometry plain = swatchGeometry(14.7, 14.7, false);
  EXPECT_EQ(plain.width, 14.7);
  // A plain swatch leaves 2 of its size unfilled, which makes the gap between neighbouring cells.
  // The tolerance is there because 14.7 - 2 is not exact in binary.
  EXPECT_NEAR(plain.fill.width, 12.7, 1e-12);
  EXPECT_NEAR(plain.fill.height, 12.7, 1e-12);
  // Negative offsets are intended: the check mark is larger than a cell of 14.7 and reaches past
  // it evenly, (14.7 - 24) / 2 = -4.65. The framed top of 3.75 follows in the same way from 31.5.
  EXPECT_NEAR(plain.checkLeft, -4.65, 1e-12);
  EXPECT_NEAR(plain.checkTop, -4.65, 1e-12);
}

TEST(ColorSwatch, TooltipNamesTheFirstBookAndTheShortName) {
  struct Case {
    const char* hex;
    const char* label;
  };
  // The lookup ignores a leading hash and the case of the digits. A colour in no book gets a
  // question mark and its key in place of a book and a name.
  for (const Case& c : {Case{"BEBD7F", "RAL: 1000"}, Case{"F0F8FF", "Named: AliceBlue"},
                        Case{"#f0f8ff", "Named: AliceBlue"}, Case{"FEF380", "Formula_Guide_Uncoated: 100 U"},
                        Case{"123457", "?: 123457"}, Case{"transparent", "?: transparent"}}) {
    EXPECT_EQ(swatchLabel(c.hex), c.label) << c.hex;
  }
  // Guards the case above: if a book ever gains this colour, this line tells why the label
  // changed.
  EXPECT_EQ(hex2table("123457"), nullptr) << "the colour of the test is in no book";
}

TEST(ColorBookDialog, RowsAndGroups) {
  struct Case {
    std::size_t entries;
    int cells, columns;
    std::size_t rows, groupRows;
    std::vector<std::size_t> groups;
  };
  // Rows are entries / cells rounded up, and group rows are rows / columns rounded up: 2140 / 6
  // gives 357, then 357 / 10 gives 36, leaving 33 for the last group. Rounding up can use fewer
  // groups than columns, as with 9 rows over 4 columns, and an empty book has no groups at all.
  const Case cases[] = {{213, 8, 2, 27, 14, {14, 13}},
                        {501, 8, 3, 63, 21, {21, 21, 21}},
                        {2140, 6, 10, 357, 36, {36, 36, 36, 36, 36, 36, 36, 36, 36, 33}},
                        {2864, 6, 10, 478, 48, {48, 48, 48, 48, 48, 48, 48, 48, 48, 46}},
                        {9, 1, 4, 9, 3, {3, 3, 3}},
                        {0, 6, 10, 0, 0, {}}};
  for (const Case& c : cases) {
    const BookLayout layout = BookLayout::of(c.entries, c.cells, c.columns);
    EXPECT_EQ(layout.rows, c.rows) << c.entries;
    EXPECT_EQ(layout.groupRows, c.groupRows) << c.entries;
    EXPECT_EQ(layout.groups, c.groups) << c.entries;
    EXPECT_DOUBLE_EQ(layout.contentHeight(), static_cast<double>(c.groupRows) * 14.7) << c.entries;
  }
  // Hit testing in the RAL book: group 1 starts at row 14, entry 112.
  const BookLayout ral = BookLayout::of(213, 8, 2);
  EXPECT_EQ(ral.entryAt(0, 0, 0), 0u);
  // Cells are 14.7 wide and high. At y 14.8 the row is 1, and x 14.6 is still column 0 while 14.8
  // is column 1, hence entries 8 and 9.
  EXPECT_EQ(ral.entryAt(0, 14.6, 14.8), 8u);
  EXPECT_EQ(ral.entryAt(0, 14.8, 14.8), 9u);
  EXPECT_EQ(ral.entryAt(1, 0.5, 0.5), 112u);
  // Row 12 of group 1 is row 26 of the book, so column 4 is 26 * 8 + 4 = 212, the last of 213
  // entries. One column further lies within the group but has no entry.
  EXPECT_EQ(ral.entryAt(1, 4 * 14.7 + 1, 12 * 14.7 + 1), 212u) << "the last, fifth cell of the last row";
  EXPECT_EQ(ral.entryAt(1, 5 * 14.7 + 1, 12 * 14.7 + 1), std::nullopt) << "beyond the book";
  EXPECT_EQ(ral.entryAt(0, 8 * 14.7 + 1, 0), std::nullopt) << "right of the group";
  EXPECT_EQ(ral.entryAt(1, 0, 13 * 14.7 + 1), std::nullopt) << "below the group";
  // This form takes x across the whole area and finds the group itself. A point between the groups
  // belongs to neither.
  EXPECT_EQ(ral.entryAt(ral.groupLeft(1) + 1, 1), 112u) << "both groups in one area";
  EXPECT_EQ(ral.entryAt(ral.groupWidth() + 1, 1), std::nullopt) << "between the groups";
  EXPECT_NEAR(ral.contentWidth(), 2 * 8 * 14.7 + 20.0 / 3, 1e-9);
}

// The book dialog's cells, painted from their picture at the device's scale
// and at a translation the dialog's padding gives: each cell's colour
// within its whole pixels, the ground between cells and groups, the
// selected cell checked, and a second painting the same as the first.
TEST(BookPicture, PaintsEachCellInItsColourOnWholeDevicePixels) {
  const ColorTable& ral = *colorspace2table("RAL");
  const BookLayout layout = BookLayout::of(ral.colors.size(), ral.uiCellsPerRow, ral.uiColumns);
  ASSERT_EQ(layout.groups.size(), 2u);
  // The picture is given the selected colour as a key, so the entry's hex goes through shortHex
  // first. Entry 10 is left out of the plain colour checks below because its check mark covers
  // part of the cell.
  const std::string selected = shortHex(ral.colors[10]->hex);
  for (const double scale : {1.0, 2.0}) {
    BookPicture picture(ral, layout, selected);
    // The 30 covers the translation of 24 and leaves 6 to spare on the right and at the bottom.
    // The surface is sized in device pixels, hence the factor.
    const int width = static_cast<int>(std::ceil((layout.contentWidth() + 30) * scale));
    const int height = static_cast<int>(std::ceil((layout.contentHeight() + 30) * scale));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_surface_set_device_scale(surface, scale, scale);
    // Takes a point in the picture's own units, adds the translation of 24 and scales to a device
    // pixel. ARGB32 holds each pixel as one native 32-bit number with alpha on top, so it can be
    // compared with colourOf on either byte order.
    const auto pixelAt = [&](double x, double y) {
      cairo_surface_flush(surface);
      const unsigned char* data = cairo_image_surface_get_data(surface);
      const int stride = cairo_image_surface_get_stride(surface);
      const auto px = static_cast<int>((x + 24) * scale), py = static_cast<int>((y + 24) * scale);
      return *reinterpret_cast<const std::uint32_t*>(data + py * stride + px * 4);
    };
    const auto colourOf = [&](std::size_t entry) {
      const RGB rgb = HEX2RGB(ral.colors[entry]->hex);
      return 0xFF000000u | static_cast<std::uint32_t>(rgb.red()) << 16 | static_cast<std::uint32_t>(rgb.green()) << 8 |
             static_cast<std::uint32_t>(rgb.blue());
    };
    for (int painting = 0; painting < 2; ++painting) {
      cairo_t* cr = cairo_create(surface);
      // Wipes the surface to 0 before each painting. Otherwise the second would lie over the first
      // and hide a cell it failed to draw, and the gaps could not be tested for 0.
      cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
      cairo_paint(cr);
      cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
      cairo_translate(cr, 24, 24);
      picture.paint(cr);
      cairo_destroy(cr);
      SCOPED_TRACE(testing::Message() << "scale " << scale << ", painting " << painting);
      // The first cell, the end of the first row, a cell in the second row and the last cell of
      // the first group: 111 is row 13, column 7.
      for (const std::size_t entry : {std::size_t{0}, std::size_t{7}, std::size_t{9}, std::size_t{111}}) {
        const double x = static_cast<double>(entry % 8) * BookLayout::kCell, y = static_cast<double>(entry / 8) * BookLayout::kCell;
        EXPECT_EQ(pixelAt(x + 1, y + 1), colourOf(entry)) << entry;
        // The fill is 12.7 wide, so 11.5 is still within it and 13.4 is in the gap before the next
        // cell at 14.7.
        EXPECT_EQ(pixelAt(x + 11.5, y + 11.5), colourOf(entry)) << entry << ", the cell's far corner";
        EXPECT_EQ(pixelAt(x + 13.4, y + 5), 0u) << entry << ", the gap right of the cell";
      }
      EXPECT_EQ(pixelAt(layout.groupLeft(1) + 1, 1), colourOf(112)) << "the second group starts with entry 112";
      EXPECT_EQ(pixelAt(layout.groupWidth() + 2, 5), 0u) << "between the groups";
      // Entry 212 is in column 4 of this row, so column 5 is the first empty place and has to stay
      // unpainted.
      EXPECT_EQ(pixelAt(layout.groupLeft(1) + 5 * BookLayout::kCell + 5, 12 * BookLayout::kCell + 5), 0u)
          << "after the book's last cell";
      // The selected cell, entry 10, carries its check mark in black or white.
      const std::uint32_t mark =
          HEX2RGB(ral.colors[10]->hex).mostContrastingBlackOrWhite().red() > 0 ? 0xFFFFFFFFu : 0xFF000000u;
      // Counts exact matches only, so the blended rim of the mark adds nothing. Steps of half a
      // device pixel skip none but count some twice; the number itself means nothing beyond being
      // above 0.
      int marked = 0;
      for (double y = BookLayout::kCell; y < 2 * BookLayout::kCell - 2; y += 0.5 / scale) {
        for (double x = 2 * BookLayout::kCell; x < 3 * BookLayout::kCell - 2; x += 0.5 / scale) marked += pixelAt(x, y) == mark;
      }
      EXPECT_GT(marked, 0) << "the check mark on entry 10";
    }
    cairo_surface_destroy(surface);
  }
}

TEST(ColorSwatchRows, WrapWithinTheWidth) {
  const SwatchFlow framed{.width = 504, .cellWidth = 50, .cellHeight = 31.5, .lineGap = 10, .count = 23};
  // 504 / 50 gives ten whole cells a line, so 23 swatches take three lines with two gaps between
  // them.
  EXPECT_EQ(framed.perLine(), 10u);
  EXPECT_DOUBLE_EQ(framed.height(), 3 * 31.5 + 2 * 10);
  // Swatch 12 is the third on the second line: x is 2 * 50 and y is 31.5 + 10.
  EXPECT_EQ(framed.origin(12).x, 100);
  EXPECT_EQ(framed.origin(12).y, 41.5);
  EXPECT_EQ(framed.cellAt(101, 42), 12u);
  EXPECT_EQ(framed.cellAt(101, 35), std::nullopt) << "in the gap between lines";
  // The third line starts at 83, and x 160 is its fourth place. That would be index 23, one past
  // the last swatch.
  EXPECT_EQ(framed.cellAt(160, 90), std::nullopt) << "after the last swatch";
  // With no lines there is no gap to subtract either, so the height is 0 and not negative.
  const SwatchFlow empty{.width = 430, .cellWidth = 42, .cellHeight = 31.5, .count = 0};
  EXPECT_EQ(empty.height(), 0);
}

TEST(ColorChoosers, BookNamesAndMatches) {
  std::vector<std::string> names;
  for (const ColorTable* book : material::ZQColorTableNameComboBox::sorted(aCOLORS())) names.push_back(book->name);
  EXPECT_EQ(names, (std::vector<std::string>{"CMYK_Coated", "CMYK_Uncoated", "Formula_Guide_Coated",
                                             "Formula_Guide_Uncoated", "Named", "RAL"}));
  // sorted returns a list of its own. The order of aCOLORS has to stay, with Named in front.
  EXPECT_EQ(aCOLORS().front()->name, "Named") << "the list itself is not reordered";
  // The Custom book yields only black, whatever count is asked for.
  EXPECT_EQ(material::ZQColorMatches::findMatches("7F7F7F", Colorspace::Custom, 32), std::vector<std::string>{"000000"});
  const auto matches = material::ZQColorMatches::findMatches("#7f7f7f", Colorspace::Named, 32);
  ASSERT_EQ(matches.size(), 32u);
  // The colour asked for sits in the middle of the result, at index 16 of 32, so the matches run
  // up to it and on past it.
  EXPECT_EQ(matches[16], "7F7F7F");
}

TEST(ColorPicking, PaletteReadsThePixelUnderThePointer) {
  ColorPicking palette(ColorPicking::Kind::palette, std::string("000000"), 215);
  // The pointer moves the cursor even when nothing can be read, with fractions cut off: 10.7 and
  // 20.2 give column 10 and row 20. Reading needs makePickingImage first.
  EXPECT_EQ(palette.pointerAt(10.7, 20.2), std::nullopt) << "no picking image yet: the cursor moves only";
  EXPECT_EQ(palette.cursorColumn(), 10);
  EXPECT_EQ(palette.cursorRow(), 20);
  palette.makePickingImage();
  ASSERT_TRUE(palette.hasPickingImage());
  EXPECT_EQ(palette.pixel(0, 0)->toHex(), "FFFFFF") << "white at the top left of a black field";
  EXPECT_EQ(palette.pixel(214, 30)->toHex(), "000000");
  EXPECT_EQ(palette.pixel(100, 59)->toHex(), "000000") << "black along the bottom";
  // The columns run from 0 to 214, so the width itself is already outside.
  EXPECT_EQ(palette.pixel(215, 0), std::nullopt);
  const auto at = palette.pointerAt(10.7, 20.2);
  ASSERT_TRUE(at);
  EXPECT_EQ(*at, palette.pixel(10, 20)->toHex());
  EXPECT_EQ(palette.cursorColumn(), 10);
  EXPECT_EQ(palette.cursorRow(), 20);
  // The edges differ: past the right or bottom nothing is read, though the cursor still goes to
  // column 215, while negative positions are pulled to 0 and do read a pixel.
  EXPECT_EQ(palette.pointerAt(215, 10), std::nullopt) << "the right edge reads nothing";
  EXPECT_EQ(palette.cursorColumn(), 215);
  EXPECT_EQ(palette.pointerAt(10, 60), std::nullopt) << "the bottom edge reads nothing";
  EXPECT_EQ(palette.pointerAt(-30, -4), palette.pixel(0, 0)->toHex()) << "past the top left: column and row 0";
}

TEST(ColorPicking, TheCursorStartsOnTheFirstNearestPixel) {
  ColorPicking red(ColorPicking::Kind::palette, std::nullopt, 215);
  // Making the image also places the cursor on the pixel nearest to the given colour, so the
  // cursor is read only after this call.
  red.makePickingImage();
  ASSERT_TRUE(red.cursorColumn() && red.cursorRow());
  // Without a colour the field is F44336 and the cursor goes to black: the
  // first black pixel, column by column, is in column 0 at the bottom.
  EXPECT_EQ(red.pixel(*red.cursorColumn(), *red.cursorRow())->toHex(), "000000");
  EXPECT_EQ(*red.cursorColumn(), 0);
  ColorPicking white(ColorPicking::Kind::palette, std::string("FFFFFF"), 100);
  white.makePickingImage();
  // White is at the top left, where the search begins, so the first match is column 0, row 0.
  EXPECT_EQ(white.cursorColumn(), 0);
  EXPECT_EQ(white.cursorRow(), 0);
}

TEST(ColorPicking, RangeRunsThroughTheHues) {
  ColorPicking range(ColorPicking::Kind::range, std::string("00FF00"), 215);
  range.makePickingImage();
  EXPECT_EQ(range.pixel(0, 0)->toHex(), "FF0000");
  // The bar is 20 high and the hue changes only along it, so the last row has the same red as the
  // first.
  EXPECT_EQ(range.pixel(0, 19)->toHex(), "FF0000");
  EXPECT_EQ(range.pointerAt(0, 5), "FF0000");
  EXPECT_EQ(range.pointerAt(3, 20), std::nullopt) << "below the bar: the cursor follows, nothing is read";
  EXPECT_EQ(range.cursorColumn(), 3);
  // The range's cursor moves along one axis, so it has a column but no row.
  EXPECT_FALSE(range.cursorRow());
  // The cursor starts near a third of the way, where green is.
  ColorPicking green(ColorPicking::Kind::range, std::string("00FF00"), 215);
  green.makePickingImage();
  ASSERT_TRUE(green.cursorColumn());
  // Green is hue 120 of 360, a third of the way along. The tolerance of 3 columns leaves room for
  // rounding, and green stays at 255 from hue 60 to 180, so the next check holds for a
  // neighbouring column too.
  EXPECT_NEAR(*green.cursorColumn(), 0.33 * 215, 3);
  EXPECT_EQ(green.pixel(*green.cursorColumn(), 0)->green(), 255);
}

}  // namespace
}  // namespace tavrix::color_pickers
