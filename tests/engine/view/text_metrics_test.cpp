/*
 * Checks text measuring, wrapping and drawing against real fonts, and the registering of font
 * files and folders while the program runs. Measures are compared with one another rather than
 * with fixed pixel sizes. Drawing goes to an in-memory cairo surface whose pixels are read back,
 * and the font tests ask Pango which family it really used. The palette and the registered fonts
 * are shared beyond a single test, so the drawing test clears its palette and the font tests first
 * assert that their family is not yet found.
 */
#include <cairo.h>
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/view/fonts.h"
#include "engine/view/palette.h"
#include "engine/view/pango_text.h"
#include "engine/view/text_metrics.h"
#include "tests/support/fixture_fonts.h"

namespace engine::view {
namespace {

const TextStyle sans{.family = "DejaVu Sans", .size = 16};

// Changes a copy, so the shared plain style stays the base that every case is compared with.
TextStyle with(std::function<void(TextStyle&)> change) {
  TextStyle s = sans;
  change(s);
  return s;
}

TEST(TextMetrics, EachPropertyOfTheStyleChangesTheMeasureAsItShould) {
  struct Case {
    std::string name;
    std::string text;
    TextStyle style;
    // Gets the same text measured in the plain style first and in the case's style second.
    std::function<bool(const TextMetrics& plain, const TextMetrics& styled)> holds;
  };
  const std::vector<Case> cases = {
      {"twice the size, twice as large", "Wide text", with([](auto& s) { s.size = 32; }),
       [](auto& a, auto& b) { return std::abs(b.width / a.width - 2) < 0.1 && std::abs(b.height / a.height - 2) < 0.1; }},
      {"bold is wider", "Wide text", with([](auto& s) { s.weight = 700; }),
       [](auto& a, auto& b) { return b.width > a.width * 1.05 && b.height == a.height; }},
      {"a weight between hundreds is the nearest hundred", "Wide text", with([](auto& s) { s.weight = 660; }),
       [](auto&, auto& b) { return b.width == measureText("Wide text", with([](auto& s) { s.weight = 700; })).width; }},
      {"a line height of 2 doubles the lines", "one\ntwo", with([](auto& s) { s.lineHeight = 2; }),
       [](auto& a, auto& b) { return b.lines == 2 && std::abs(b.height / a.height - 2) < 0.1; }},
      {"another family", "iiii", with([](auto& s) { s.family = "DejaVu Sans Mono"; }),
       [](auto& a, auto& b) { return b.width > a.width * 1.5; }},
      {"underline and colour leave the size", "Wide text",
       with([](auto& s) {
         s.underline = true;
         s.color = Color::rgb(0xff0000);
       }),
       [](auto& a, auto& b) { return b.width == a.width && b.height == a.height; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TextMetrics plain = measureText(c.text, sans);
    TextMetrics styled = measureText(c.text, c.style);
    EXPECT_TRUE(c.holds(plain, styled)) << plain.width << "x" << plain.height << " against " << styled.width << "x"
                                        << styled.height;
  }
}

TEST(TextMetrics, WrappingBreaksBetweenWordsAndWithinAWordThatDoesNotFit) {
  const std::string words = "one two three four five six seven";
  // The two extra pixels let the first three words fit on one line. The seven words together then
  // need at least three lines.
  const double width = measureText("one two three", sans).width + 2;
  TextMetrics wrapped = measureText(words, sans, width);
  EXPECT_GE(wrapped.lines, 3);
  EXPECT_LE(wrapped.width, width);
  // Exact equality: wrapped lines add no spacing beyond the height of a single line.
  EXPECT_EQ(wrapped.height, wrapped.lines * measureText("one", sans).height);
  EXPECT_EQ(measureText(words, sans).lines, 1) << "no width, no wrapping";

  // The word offers no space to break at and is wider than 60, so the only way to keep within the
  // width is to break inside it.
  TextMetrics word = measureText("Unbreakablewordthatislong", sans, 60);
  EXPECT_GT(word.lines, 1);
  EXPECT_LE(word.width, 60);
}

// A white surface to draw on, read back pixel by pixel.
struct Canvas {
  // The white ground makes every later change of a pixel visible. The context is created from the
  // surface, so the surface member has to stay declared before it: members are initialised in the
  // order of their declaration.
  Canvas(int w, int h) : surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h)), cr(cairo_create(surface)) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
  }
  ~Canvas() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  // Cairo may hold drawing back, so the surface is flushed before its memory is read. The stride
  // counts bytes, so the row is found by bytes and only then indexed by 32-bit pixels; the mask
  // drops the upper byte, which RGB24 leaves unused.
  std::uint32_t at(int x, int y) {
    cairo_surface_flush(surface);
    auto* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    return reinterpret_cast<std::uint32_t*>(row)[x] & 0xffffff;
  }
  int width() const { return cairo_image_surface_get_width(surface); }
  int height() const { return cairo_image_surface_get_height(surface); }
  cairo_surface_t* surface;
  cairo_t* cr;
};

TEST(TextMetrics, DrawingPaintsInsideWhatWasMeasuredInTheStyleColour) {
  // Only "ink" is defined, so the lookup of "missing" has to fail and fall back to the painter's
  // source.
  Palette::current().set({{"ink", Color::rgb(0x00a000)}});
  struct Case {
    std::string name;
    std::optional<ColorRef> color;
    std::uint32_t painted;
  };
  const std::vector<Case> cases = {
      {"a literal colour", Color::rgb(0xc00000), 0xc00000},
      {"a theme colour", themeColor("ink"), 0x00a000},
      {"no colour: the painter's source", std::nullopt, 0x0000c0},
      {"a colour the palette lacks: the painter's source", themeColor("missing"), 0x0000c0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas canvas(200, 80);
    // A blue that no style in the cases names. Reading 0x0000c0 back therefore means that the text
    // was drawn with the source already set on the context.
    cairo_set_source_rgb(canvas.cr, 0, 0, 0xc0 / 255.0);
    // The full block fills its cell: its middle is the plain colour.
    const std::string text = "\u2588\u2588 Ag";
    TextStyle style = sans;
    style.color = c.color;
    TextMetrics drawn = drawText(canvas.cr, 10, 7, text, style);
    TextMetrics measured = measureText(text, style);
    EXPECT_EQ(drawn.width, measured.width);
    EXPECT_EQ(drawn.height, measured.height);
    // Samples inside the first block: a quarter of the line height to the right of the origin at
    // 10, and halfway from the line's top at 7 down to its baseline. An edge pixel could be
    // blended with the white ground.
    EXPECT_EQ(canvas.at(10 + static_cast<int>(measured.height / 4), 7 + static_cast<int>(measured.baseline / 2)),
              c.painted);
    // The block reaches a pixel past the line's extent.
    for (int y = 0; y < canvas.height(); ++y) {
      for (int x = 0; x < canvas.width(); ++x) {
        bool inside = x >= 9 && x <= 10 + std::ceil(measured.width) && y >= 6 && y <= 7 + std::ceil(measured.height);
        if (!inside) {
          ASSERT_EQ(canvas.at(x, y), 0xffffffu) << x << "," << y;
        }
      }
    }
  }
  // Empties the shared palette so that "ink" does not reach later tests.
  Palette::current().set({});
}

// Lays out one letter and reads the font of its first run. That is the font Pango chose after any
// fallback, not the one asked for, so comparing the result with the requested family tells whether
// that family is available. Without a run the result is empty.
std::string familyUsedFor(const TextStyle& style) {
  PangoLayout* layout = pango_layout_new(textContext());
  pango_layout_set_text(layout, "M", 1);
  applyTextStyle(layout, style, false);
  // The line and its runs belong to the layout, so they are read before the layout is released.
  PangoLayoutRun* run = pango_layout_get_line_readonly(layout, 0)->runs
                            ? static_cast<PangoLayoutRun*>(pango_layout_get_line_readonly(layout, 0)->runs->data)
                            : nullptr;
  std::string family;
  if (run) {
    PangoFontDescription* font = pango_font_describe(run->item->analysis.font);
    // Copied into the string because the returned characters belong to the description, which is
    // freed next.
    family = pango_font_description_get_family(font);
    pango_font_description_free(font);
  }
  g_object_unref(layout);
  return family;
}

TEST(Fonts, AFontFileRegisteredAtRunTimeIsFoundByItsFamilyName) {
  const TextStyle fixture{.family = tavrix::fixture_fonts::kFamily, .size = 16};
  // This also makes Pango look the family up and fall back before the font exists. The same style
  // must find the font after registration, so an earlier failed lookup may not stick.
  ASSERT_NE(familyUsedFor(fixture), tavrix::fixture_fonts::kFamily) << "the fixture font is not installed";

  EXPECT_EQ(registerFontFile(tavrix::fixture_fonts::path()), std::vector<std::string>{tavrix::fixture_fonts::kFamily});
  EXPECT_EQ(familyUsedFor(fixture), tavrix::fixture_fonts::kFamily);
  // Its letters are all as wide, unlike those of the fonts it could fall back to.
  EXPECT_EQ(measureText("iiii", fixture).width, measureText("MMMM", fixture).width);
  EXPECT_NE(measureText("iiii", sans).width, measureText("MMMM", sans).width);

  // This source file exists but holds no font, and the next path does not exist. Both give an
  // empty list instead of an exception.
  EXPECT_EQ(registerFontFile(__FILE__), std::vector<std::string>{}) << "no font";
  EXPECT_EQ(registerFontFile("no/such/file.ttf"), std::vector<std::string>{});
  // Listed among the registered families once, however often registered.
  registerFontFile(tavrix::fixture_fonts::path());
  const auto families = registeredFontFamilies();
  EXPECT_EQ(std::count(families.begin(), families.end(), tavrix::fixture_fonts::kFamily), 1);
}

TEST(Fonts, AFolderRegisteredAtRunTimeAddsItsFontFilesAndNothingElse) {
  // Needs a family of its own: the test above leaves its font registered, so that one would
  // already be found here when both run in one process.
  const TextStyle late{.family = tavrix::fixture_fonts::kLateFamily, .size = 16};
  ASSERT_NE(familyUsedFor(late), tavrix::fixture_fonts::kLateFamily) << "the late fixture font is not installed";
  namespace fs = std::filesystem;
  // mkdtemp replaces the six X in place, so the string must be writable, and it names the real
  // folder only after the call.
  std::string pattern = (fs::temp_directory_path() / "font-folder-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path folder(pattern);
  fs::create_directories(folder / "empty");
  const fs::path font = folder / "late.ttf";
  fs::copy_file(tavrix::fixture_fonts::latePath(), font);
  std::ofstream(folder / "notes.txt") << "no font";

  EXPECT_EQ(registerFontFolder((folder / "empty").string()), std::vector<std::string>{});
  EXPECT_EQ(registerFontFolder((folder / "missing").string()), std::vector<std::string>{});
  // The font already lies in the parent folder, but registering its empty subfolder must not pick
  // it up.
  EXPECT_NE(familyUsedFor(late), tavrix::fixture_fonts::kLateFamily);
  // The result lists the paths of the files added, where registerFontFile gives family names. The
  // text file and the empty subfolder do not appear in it.
  EXPECT_EQ(registerFontFolder(folder.string()), std::vector<std::string>{font.string()});
  EXPECT_EQ(familyUsedFor(late), tavrix::fixture_fonts::kLateFamily);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace engine::view
