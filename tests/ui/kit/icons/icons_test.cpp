/*
 * Checks how the two icon kits choose and show an icon: from a drawing, from a picture or as a
 * glyph of a font, and with which size and colour. The fixture pumps one icon through the headless
 * backend, and its show() returns the single paint or text view that resulted. Where the look
 * matters, the view's painter is run on a small cairo surface by pixels(), and the bytes are
 * compared with an expected painting. The remaining tests compare table rows, names and positions
 * directly, and the last one paints the same picture repeatedly in different sizes, tints and
 * scales.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "tests/core/reactive/view_harness.h"
#include "ui/kit/icons/icon_theme.h"
#include "ui/kit/icons/svg_picture.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/shell/zq_icons.h"

namespace tavrix {
namespace {

namespace view = engine::view;
using material::ZQIcons;

// The pixels a painter draws on a transparent square.
std::vector<unsigned char> pixels(const std::function<void(cairo_t*)>& paint, int size) {
  // A new image surface starts fully transparent, so two calls with the same painter and size can
  // be compared byte by byte.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  paint(cr);
  cairo_destroy(cr);
  // Cairo may hold back drawing, so the surface has to be flushed before its memory is read
  // directly.
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  // Copied while the surface still exists, since the data belongs to it. The copy includes whole
  // rows by stride, so its length is stride times size.
  std::vector<unsigned char> out(data, data + cairo_image_surface_get_stride(surface) * size);
  cairo_surface_destroy(surface);
  return out;
}

class ZQIconTest : public testing::ViewHarness {
 protected:
  // The one painted area or glyph text that the icon shows, with its size.
  struct Shown {
    // Of the two pointers one is set and the other null. Both point into the tree of the latest
    // pump, so a test reads them before it calls show() again.
    const view::PaintView* paint = nullptr;
    const view::TextView* glyph = nullptr;
    double width = 0;
  };
  Shown show(view::ViewPtr icon) {
    pump(std::move(icon));
    Shown shown;
    auto paints = backend.host().findAll<view::PaintView>();
    auto textsShown = backend.host().findAll<view::TextView>();
    // Counts both kinds together, so an icon that showed nothing, or a drawing and a glyph at
    // once, fails here.
    EXPECT_EQ(paints.size() + textsShown.size(), 1u);
    if (!paints.empty()) {
      shown.paint = paints[0]->viewAs<view::PaintView>();
      shown.width = shown.paint->params.width;
    }
    if (!textsShown.empty()) {
      shown.glyph = textsShown[0]->viewAs<view::TextView>();
      // A text view has no width of its own, so the size is read from the first sized box in the
      // tree. A box without a width gives 0, which matches no expected size.
      shown.width = backend.host().findAll<view::SizedBoxView>()[0]->viewAs<view::SizedBoxView>()->params.width.value_or(0);
    }
    return shown;
  }
};

TEST_F(ZQIconTest, CopyIsDrawnFromItsDrawingWhileItsGlyphIsMaterialContentCopy) {
  const Shown shown = show(material::ZQIcon::make(ZQIcons::copy));
  ASSERT_NE(shown.paint, nullptr);
  auto drawing = material::lucideDrawing(ZQIcons::copy);
  ASSERT_TRUE(drawing);
  EXPECT_EQ(drawing->name, "clipboard-copy");
  auto expected = SvgPicture::parse(material::ZQSvgIcon::thinned(drawing->svg));
  // Both sides are painted at 24, the size an icon has when none is given, and without a tint, so
  // the bytes must match exactly.
  EXPECT_EQ(pixels([&](cairo_t* cr) { shown.paint->params.painter(cr, 24, 24); }, 24),
            pixels([&](cairo_t* cr) { expected->paint(cr, 24, 24, std::nullopt); }, 24));

  // The glyph table is independent of the drawing: iconData() still names the font glyph for an
  // icon that is shown as a drawing.
  EXPECT_EQ(material::ZQIcon::iconData(ZQIcons::copy),
            (IconGlyph{IconFont::materialIconsOutlined, 0xE14D, "content_copy"}));
}

TEST_F(ZQIconTest, MembersWithoutADrawingShowTheirGlyph) {
  const Shown gear = show(material::ZQIcon::make(ZQIcons::gear));
  EXPECT_EQ(gear.glyph, nullptr) << "Evil Icons ships pictures: the gear is drawn from its picture";
  ASSERT_NE(gear.paint, nullptr);

  // The other way an icon can appear: as text in the named font, with the code point turned into a
  // string by glyphText().
  const Shown drop = show(material::ZQIcon::make(ZQIcons::dropDown));
  ASSERT_NE(drop.glyph, nullptr);
  EXPECT_EQ(drop.glyph->params.text, glyphText(0xE5C5));
  EXPECT_EQ(drop.glyph->params.style.family, "Material Icons Outlined");
}

TEST_F(ZQIconTest, SizeComesFromTheIconTheAmbientThemeOr24) {
  struct Case {
    std::optional<double> own;
    std::optional<double> ambient;
    double expected;
  };
  // The icon's own size wins over the theme's, and the theme's over 24: with 32 and 18 given, 32
  // is expected.
  for (const Case& c : {Case{{}, {}, 24}, Case{{}, 18, 18}, Case{32, 18, 32}}) {
    for (ZQIcons icon : {ZQIcons::close, ZQIcons::abc}) {
      view::ViewPtr shown = material::ZQIcon::make({.icon = icon, .size = c.own});
      // Wrapped only when the case has an ambient size, so the first case runs with no icon theme
      // around the icon.
      if (c.ambient) shown = IconTheme::make({.size = c.ambient}, shown);
      EXPECT_EQ(show(shown).width, c.expected) << material::name(icon);
    }
  }
}

TEST_F(ZQIconTest, AColourTintsTheDrawingAndWithoutOneItStaysBlack) {
  const auto red = view::Color::rgb(0xff0000);
  struct Case {
    std::optional<view::ColorRef> own;
    std::optional<view::ColorRef> ambient;
    bool red;  // the strokes are red, else black
  };
  for (const Case& c : {Case{{}, {}, false}, Case{red, {}, true}, Case{{}, red, true}}) {
    view::ViewPtr icon = material::ZQIcon::make({.icon = ZQIcons::minus, .color = c.own, .size = 24});
    if (c.ambient) icon = IconTheme::make({.color = c.ambient}, icon);
    const Shown shown = show(icon);
    ASSERT_NE(shown.paint, nullptr);
    auto data = pixels([&](cairo_t* cr) { shown.paint->params.painter(cr, 24, 24); }, 24);
    // An index, not a value: it starts at the first pixel's alpha byte and moves in steps of 4 to
    // the most opaque pixel. Edge pixels are only partly covered, which makes this one the
    // clearest to judge the colour by.
    std::size_t best = 3;
    for (std::size_t i = 3; i < data.size(); i += 4) best = data[i] > data[best] ? i : best;
    // ARGB32 is stored B, G, R, A, premultiplied: full red equals the alpha.
    EXPECT_GT(data[best], 150);
    // For a red stroke the red byte equals the alpha, for a black one it is 0. The check above
    // matters here: on an empty square both bytes would be 0 and either case would match.
    EXPECT_EQ(data[best - 1], c.red ? data[best] : 0);
    EXPECT_EQ(data[best - 2], 0);
  }
}

TEST(ZQIconsTest, ClearAndCloseShareADrawingAsDoDnaAndHistory) {
  EXPECT_EQ(material::lucideDrawing(ZQIcons::clear)->name, "x");
  EXPECT_EQ(material::lucideDrawing(ZQIcons::close)->name, "x");
  EXPECT_EQ(material::lucideDrawing(ZQIcons::dna)->name, "landmark");
  EXPECT_EQ(material::lucideDrawing(ZQIcons::history)->name, "landmark");
  EXPECT_FALSE(material::lucideDrawing(ZQIcons::gear));
  // The enumerator ends in an underscore because export is a C++ keyword; the printed name leaves
  // it out.
  EXPECT_EQ(material::toString(ZQIcons::export_), "ZQIcons.export");
}

TEST(ZQIconsTest, GlyphRowsAsTheSetsNumberThem) {
  struct Case {
    ZQIcons icon;
    IconFont font;
    // Needs char32_t, because rows such as 0xF0226 do not fit in 16 bits.
    char32_t codePoint;
  };
  const Case cases[] = {
      {ZQIcons::anchorCenterBottom, IconFont::impositionIcons, 0xF101},
      {ZQIcons::typeSingleSided, IconFont::impositionIcons, 0xF14D},
      {ZQIcons::keySpace, IconFont::materialIcons, 0xE256},
      {ZQIcons::warning, IconFont::materialIcons, 0xE002},
      {ZQIcons::filePdf, IconFont::materialCommunityIcons, 0xF0226},
      {ZQIcons::ok, IconFont::materialCommunityIcons, 0xF0514},
      {ZQIcons::yesDiap, IconFont::fontAwesome, 0xF058},
      {ZQIcons::gear, IconFont::evilIcons, 0xF118},
      {ZQIcons::keyEnter, IconFont::antDesign, 0xE6A0},
      {ZQIcons::savePdf, IconFont::foundation, 0xF187},
      {ZQIcons::trash, IconFont::feather, 0xF1F5},
  };
  for (const Case& c : cases) {
    // Font and code point are compared together, since the icon fonts use overlapping private
    // ranges and a code point alone does not identify a glyph.
    const IconGlyph glyph = material::ZQIcon::iconData(c.icon);
    EXPECT_EQ(glyph.font, c.font) << material::name(c.icon);
    EXPECT_EQ(glyph.codePoint, c.codePoint) << material::name(c.icon);
  }
}

TEST(ZQSvgIconTest, OnlyTheFirstStrokeWidthOfTwoIsThinned) {
  EXPECT_EQ(material::ZQSvgIcon::thinned(R"(<svg stroke-width="2"><path stroke-width="2"/></svg>)"),
            R"(<svg stroke-width="1.6"><path stroke-width="2"/></svg>)");
  // The closing quote must be part of the match: replacing just the leading 2 would turn 2.5 into
  // 1.6.5.
  EXPECT_EQ(material::ZQSvgIcon::thinned(R"(<svg stroke-width="2.5"/>)"), R"(<svg stroke-width="2.5"/>)");
}

TEST(ShellIconsTest, NamedMembersStandAtTheirPlaces) {
  struct Case {
    shell::ZQIcons icon;
    std::size_t position;
  };
  using I = shell::ZQIcons;
  // A member added or removed in the middle of the enumeration shifts all that follow: one
  // inserted before copy would move it from 54 to 55.
  const Case cases[] = {{I::alert, 2},         {I::analytics, 3},   {I::bugReport, 33}, {I::chevronsRight, 43},
                        {I::copy, 54},         {I::darkMode, 59},   {I::dashboard, 60}, {I::key, 165},
                        {I::lightMode, 172},   {I::login, 190},     {I::logout, 191},   {I::navigateBack, 201},
                        {I::orders, 210},      {I::paste, 220},     {I::products, 229}, {I::search, 248},
                        {I::settings, 253},    {I::users, 291}};
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<std::size_t>(c.icon), c.position) << shell::name(c.icon);
    // The list must have the order of the enumeration, so that an enumerator's value is also its
    // index in allIcons().
    EXPECT_EQ(shell::allIcons()[c.position], c.icon);
  }
  EXPECT_EQ(shell::allIcons().size(), 313u);
  EXPECT_EQ(shell::ZQIcon::iconData(shell::allIcons()[0]), (IconGlyph{IconFont::materialIconsOutlined, 0xEB94, "abc"}));
  // These fifteen members have consecutive code points: position 4 is 0xF101 and position 18 is
  // 0xF10F.
  for (std::size_t i = 4; i <= 18; ++i) {
    EXPECT_EQ(shell::ZQIcon::iconData(shell::allIcons()[i]).codePoint, 0xF101 + (i - 4));
  }
  EXPECT_NE(shell::ZQIcon::iconData(I::darkMode), shell::ZQIcon::iconData(I::lightMode));
}

TEST_F(ZQIconTest, ShellIconTakesTheAmbientSizeAndColour) {
  const auto blue = view::Color::rgb(0x0000ff);
  const Shown plain = show(shell::ZQIcon::make(shell::ZQIcons::search));
  EXPECT_EQ(plain.width, 24);
  ASSERT_NE(plain.glyph, nullptr);
  // Without a theme the glyph's colour stays unset; the kit does not fill in a default such as
  // black.
  EXPECT_FALSE(plain.glyph->params.style.color);
  const Shown themed = show(IconTheme::make({.size = 16, .color = blue}, shell::ZQIcon::make(shell::ZQIcons::search)));
  EXPECT_EQ(themed.width, 16);
  ASSERT_NE(themed.glyph, nullptr);
  EXPECT_EQ(themed.glyph->params.style.color, view::ColorRef(blue));
}

}  // namespace
}  // namespace tavrix

namespace tavrix {
namespace {

// The pixels that painting a picture leaves on a transparent square of
// `pixels` a side at `scale` pixels per unit, at a whole offset, either
// straight onto the square or through a recording replayed onto it (which
// renders the document anew each time).
std::vector<unsigned char> painted(const SvgPicture& picture, double size, double scale, bool replayed,
                                   const std::optional<engine::view::Color>& tint) {
  // The 3 units are the offset at which the picture is painted, so it is not cut off at the right
  // or bottom: size 24 needs 27 pixels at scale 1 and 54 at scale 2.
  const int side = static_cast<int>(std::ceil((size + 3) * scale));
  return pixels(
      [&](cairo_t* cr) {
        // Set on the surface and not as a transformation of the context, so the painter goes on
        // working in units while the pixels become finer.
        cairo_surface_set_device_scale(cairo_get_target(cr), scale, scale);
        if (!replayed) {
          cairo_translate(cr, 3, 3);
          picture.paint(cr, size, size, tint);
          return;
        }
        // No extents means an unbounded recording, so nothing the picture paints is cut off.
        cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
        cairo_t* rc = cairo_create(recording);
        picture.paint(rc, size, size, tint);
        cairo_destroy(rc);
        // The same offset as the translation in the direct branch; otherwise the two results would
        // differ by position alone.
        cairo_set_source_surface(cr, recording, 3, 3);
        cairo_paint(cr);
        // Gives up only this function's reference: the context still holds the recording as its
        // source until it is destroyed itself.
        cairo_surface_destroy(recording);
      },
      side);
}

// A picture painted on screen is drawn once per size, tint and scale and
// then painted from those pixels: each painting, in any order, leaves the
// pixels that drawing it anew does (at two pixels per unit: that its first
// painting does, so that no painting takes another's drawing).
TEST(SvgPictureTest, PaintingsFromTheKeptDrawingsMatchDrawingsMadeAnew) {
  auto drawing = material::lucideDrawing(ZQIcons::copy);
  ASSERT_TRUE(drawing);
  auto picture = SvgPicture::parse(material::ZQSvgIcon::thinned(drawing->svg));
  ASSERT_TRUE(picture);
  struct Case {
    double size, scale;
    std::optional<engine::view::Color> tint;
  };
  // Neighbouring cases differ by little: the first two only in tint, the second and third only in
  // size. The last two share the hue but not the opacity or the scale. A kept drawing looked up
  // without one of these would show another case's pixels.
  const std::vector<Case> cases = {{24, 1, std::nullopt},
                                   {24, 1, engine::view::Color::rgb(0xd32f2f)},
                                   {16, 1, engine::view::Color::rgb(0xd32f2f)},
                                   {24, 2, engine::view::Color::rgb(0x1e88e5, 0.5)},
                                   {24, 1, engine::view::Color::rgb(0x1e88e5)}};
  // The first round makes the drawings, the second paints them again after all the other cases
  // have been painted in between.
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) {
      // A recording replays at one pixel per unit only as drawn straight; at
      // two, the reference is the first painting of a picture of its own.
      const auto reference = c.scale == 1 ? painted(*picture, c.size, c.scale, true, c.tint)
                                          : painted(*SvgPicture::parse(material::ZQSvgIcon::thinned(drawing->svg)),
                                                    c.size, c.scale, false, c.tint);
      EXPECT_EQ(painted(*picture, c.size, c.scale, false, c.tint), reference)
          << "size " << c.size << " scale " << c.scale << " round " << round;
    }
  }
}

}  // namespace
}  // namespace tavrix
