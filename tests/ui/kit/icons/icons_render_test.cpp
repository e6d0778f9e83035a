// Every icon of the kits' tables is drawn, as the program draws it: each
// glyph from the font the table names (a missing code point or a font that
// is not there fails), each picture and each Lucide drawing from the
// program's assets.

#include <cairo.h>
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <string>
#include <vector>

#include "engine/view/pango_text.h"
#include "ui/kit/icons/icon_glyph.h"
#include "ui/kit/icons/imposition_icons.h"
#include "ui/kit/icons/kit_assets.h"
#include "ui/kit/icons/svg_picture.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/shell/zq_icons.h"

namespace tavrix {
namespace {

constexpr int kSize = 48;

// A transparent square to draw one icon on.
struct Canvas {
  Canvas() : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize)), cr(cairo_create(surface)) {}
  ~Canvas() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  // Pixels with any coverage.
  int inked() {
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    int count = 0;
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) count += data[y * stride + x * 4 + 3] != 0 ? 1 : 0;
    }
    return count;
  }
  cairo_surface_t* surface;
  cairo_t* cr;
};

// What went wrong drawing the glyph; empty when it was drawn.
std::string drawGlyph(const IconGlyph& glyph) {
  Canvas canvas;
  if (isDrawnFromPicture(glyph.font)) {
    auto picture = glyphPicture(glyph);
    if (!picture) return "no picture";
    picture->paint(canvas.cr, kSize, kSize, engine::view::Color::rgb(0x000000));
    return canvas.inked() > 0 ? "" : "an empty picture";
  }
  PangoLayout* layout = pango_layout_new(engine::view::textContext());
  engine::view::applyTextStyle(layout, {.family = std::string(iconFontFamily(glyph.font)), .size = 32}, false);
  const std::string text = glyphText(glyph.codePoint);
  pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
  std::string fault;
  if (pango_layout_get_unknown_glyphs_count(layout) > 0) fault = "no glyph";
  // The glyph must come from the named font, not from a fallback.
  PangoLayoutIter* runs = pango_layout_get_iter(layout);
  if (PangoLayoutRun* run = pango_layout_iter_get_run_readonly(runs)) {
    PangoFontDescription* used = pango_font_describe(run->item->analysis.font);
    const std::string family = pango_font_description_get_family(used);
    if (family != iconFontFamily(glyph.font)) fault = "drawn in " + family;
    pango_font_description_free(used);
  }
  pango_layout_iter_free(runs);
  pango_cairo_show_layout(canvas.cr, layout);
  g_object_unref(layout);
  if (fault.empty() && canvas.inked() == 0) fault = "an empty glyph";
  return fault;
}

class IconsRenderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { KitAssets::registerFonts(); }
};

TEST_F(IconsRenderTest, EveryGlyphOfTheDesktopKitIsDrawn) {
  for (auto icon : material::allIcons()) {
    const IconGlyph glyph = material::ZQIcon::iconData(icon);
    EXPECT_EQ(drawGlyph(glyph), "") << material::name(icon) << " " << std::hex << static_cast<unsigned>(glyph.codePoint);
  }
}

TEST_F(IconsRenderTest, EveryGlyphOfTheShellKitIsDrawn) {
  for (auto icon : shell::allIcons()) {
    const IconGlyph glyph = shell::ZQIcon::iconData(icon);
    EXPECT_EQ(drawGlyph(glyph), "") << shell::name(icon) << " " << std::hex << static_cast<unsigned>(glyph.codePoint);
  }
}

TEST_F(IconsRenderTest, EveryLucideDrawingIsDrawn) {
  int drawings = 0;
  for (auto icon : material::allIcons()) {
    auto drawing = material::lucideDrawing(icon);
    if (!drawing) continue;
    ++drawings;
    auto picture = SvgPicture::parse(material::ZQSvgIcon::thinned(drawing->svg));
    ASSERT_TRUE(picture) << material::name(icon) << ": " << drawing->name;
    Canvas canvas;
    picture->paint(canvas.cr, kSize, kSize, std::nullopt);
    EXPECT_GT(canvas.inked(), 0) << material::name(icon) << ": " << drawing->name;
  }
  EXPECT_EQ(drawings, 207);
}

TEST_F(IconsRenderTest, ImpositionSymbolsAreDistinctDrawings) {
  std::vector<std::string> seen;
  for (char32_t c = kFirstImpositionIcon; c <= kLastImpositionIcon; ++c) {
    const std::string svg = impositionIconSvg(c);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), svg), 0) << std::hex << static_cast<unsigned>(c);
    seen.push_back(svg);
  }
  EXPECT_EQ(impositionIconSvg(kFirstImpositionIcon - 1), "");
  EXPECT_EQ(impositionIconSvg(kLastImpositionIcon + 1), "");
}

}  // namespace
}  // namespace tavrix
