#include "core/extensions/color_extension.h"
#include "core/extensions/geometry_extension.h"
#include "core/values/errors.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace tavrix {
namespace {

namespace CE = ColorExtension;

Color opaque(std::uint32_t rgb) { return colorFromArgb32(0xFF000000u | rgb); }

TEST(ColorExtension, HexTexts) {
  EXPECT_EQ(CE::toHex(opaque(0xFFFFFF)), "FFFFFFFF");
  EXPECT_EQ(CE::toHex(colorFromArgb32(0xFF3366CC)), "FF3366CC");
  const Color clearRed{.r = 1, .g = 0, .b = 0, .a = 0};
  EXPECT_EQ(CE::toHex(clearRed), "00FF0000");
  EXPECT_EQ(CE::toHtmlHex(clearRed), "FF0000");
  EXPECT_EQ(CE::toHex(kTransparentColor), "transparent");
  EXPECT_EQ(CE::toHtmlHex(kTransparentColor), "transparent");
  EXPECT_EQ(CE::valueInt8(colorFromArgb32(0xFF3366CC)), 0xFF3366CC);
  EXPECT_EQ(CE::toRGB(colorFromArgb32(0x803366CC)), RGB(0x33, 0x66, 0xCC, 0x80));
}

TEST(ColorExtension, FromHex) {
  struct Case {
    const char* text;
    Color color;
  } cases[] = {
      {"transparent", kTransparentColor},
      {"#0", kTransparentColor},
      {"0", kTransparentColor},
      {"#3366CC", opaque(0x3366CC)},
      {"3366cc", opaque(0x3366CC)},
      {"#803366CC", colorFromArgb32(0x803366CC)},
      {"803366CC", colorFromArgb32(0x803366CC)},
      // The short form is widened to an opaque RRGGBB.
      {"#36C", opaque(0x3366CC)},
      {"fff", opaque(0xFFFFFF)},
  };
  for (const auto& c : cases) EXPECT_EQ(CE::fromHex(c.text), c.color) << c.text;
  const Color sample = colorFromArgb32(0xFF1A2B3C);
  EXPECT_EQ(CE::fromHex(CE::toHex(sample)), sample);
  // No text, no hexadecimal digits, or more than the 32 bits of a colour
  // (a stored or pasted text is not cut to its last eight digits).
  for (const char* bad : {"#GGG", "xyz123", "", "#", "-FFFFFF", "#1234567890", "123456789", "#FFFFFFFFFFFFFFFFFF"}) {
    EXPECT_THROW(CE::fromHex(bad), FormatException) << bad;
  }
}

TEST(ColorExtension, FromTextIsStableAndOpaque) {
  EXPECT_EQ(CE::fromText("", false), opaque(0x000000));
  // "abc": h = 96354 = 0x017862; red from bits 16-23, green from 0-7, blue from 8-15.
  EXPECT_EQ(CE::fromText("abc", false), opaque(0x016278));
  // Mirrored: the hash of "abba".
  EXPECT_EQ(CE::fromText("ab", true), CE::fromText("abba", false));
  EXPECT_NE(CE::fromText("ab", true), CE::fromText("ab", false));
  // Long texts overflow the hash and must still give an opaque colour.
  const Color long1 = CE::fromText(std::string(200, 'z'), false);
  EXPECT_EQ(long1.a, 1.0);
  EXPECT_EQ(long1, CE::fromText(std::string(200, 'z'), false));
}

TEST(ColorExtension, LightenDarkenAlphaAndContrast) {
  EXPECT_EQ(CE::lighten(opaque(0x000000), 255), opaque(0x646464));  // lightness 100/255
  EXPECT_EQ(CE::darken(opaque(0x000000), 40), opaque(0x000000));
  // 51 is 20 %: the lightness moves by 20/255.
  EXPECT_EQ(CE::lighten(opaque(0xFF0000), 51), opaque(0xFF2828));
  EXPECT_EQ(CE::darken(colorFromArgb32(0x80FF0000), 51), colorFromArgb32(0x80D70000));  // keeps alpha
  EXPECT_DOUBLE_EQ(CE::scaleAlpha(opaque(0x123456), 0.5).a, 0.5);
  EXPECT_EQ(CE::mostContrastingBlackOrWhite(opaque(0xFF0000)), opaque(0xFFFFFF));
  EXPECT_EQ(CE::mostContrastingBlackOrWhite(colorFromArgb32(0x00FFFFFF)), opaque(0x000000));
  EXPECT_EQ(CE::monochrome(colorFromArgb32(0x80FF0000)), colorFromArgb32(0x804C4C4C));
  EXPECT_EQ(RgbExtension::toColor(RGB(300, -4, 128, 0x180)), colorFromArgb32(0x80FF0080));
}

// A colour brought to read on a ground keeps its contrast in the whole
// steps of a channel the screen shows: a mid grey under white ink reads at
// 4.5:1 as it is drawn, not only before rounding.
TEST(ColorExtension, ReadableOnHoldsInWholeChannelSteps) {
  for (const auto& [color, ground] : {std::pair{0x989898u, 0xFFFFFFu}, {0x1565C0u, 0x212121u}, {0xFFFFFFu, 0xB0B0B0u}}) {
    const Color readable = CE::readableOn(opaque(color), opaque(ground));
    const Color shown = opaque(static_cast<std::uint32_t>(std::stoul(CE::toHex(readable).substr(2), nullptr, 16)));
    EXPECT_GE(CE::contrastRatio(shown, opaque(ground)), 4.5) << std::hex << color << " on " << ground;
  }
  EXPECT_EQ(CE::readableOn(opaque(0x989898), opaque(0xFFFFFF)), opaque(0x767676));
  // A light ink on a mid ground that white reads on stays light: towards
  // black it would pass through the ground's own shade.
  const Color red = opaque(0xDC3545);
  const Color faded = CE::over(colorFromArgb32(0xB3FFFFFF), red);
  EXPECT_EQ(CE::toHex(faded), "FFF5C3C8");
  const Color light = CE::readableOn(faded, red);
  EXPECT_GE(CE::contrastRatio(light, red), 4.5);
  EXPECT_GT(light.r + light.g + light.b, faded.r + faded.g + faded.b) << CE::toHex(light);
}

TEST(ColorExtension, CmykText) {
  struct Case {
    Color color;
    const char* text;
  } cases[] = {{opaque(0xFF0000), "cmyk(0.0,1.0,1.0,0.0)"},
               {colorFromArgb32(0x800C2238), "cmyk(0.7857,0.3929,0.0,0.7804)"},
               {opaque(0x000000), "cmyk(0,0,0,1)"},
               {kTransparentColor, "cmyk(0,0,0,0)"}};
  for (const auto& c : cases) EXPECT_EQ(CE::toCmyk(c.color), c.text);
}

TEST(GeometryExtension, SizesOffsetsAndRectangles) {
  EXPECT_FALSE(SizeExtension::isNotEmpty({0, 10}));
  EXPECT_FALSE(SizeExtension::isNotEmpty({10, -1}));
  EXPECT_TRUE(SizeExtension::isNotEmpty({10, 10}));
  EXPECT_EQ(SizeExtension::toRatio({100, 50}, {10, 10}, false), (Size{50, 50}));
  EXPECT_EQ(SizeExtension::toRatio({100, 50}, {10, 10}, true), (Size{100, 100}));
  EXPECT_EQ(SizeExtension::inflate({1, 2}, 3), (Size{4, 5}));
  EXPECT_EQ(SizeExtension::deflate({1, 2}, 3), (Size{-2, -1}));
  EXPECT_EQ(SizeExtension::centerOffset({10, 4}), (Offset{5, 2}));
  EXPECT_EQ(SizeExtension::toPrecision(SizeExtension::mm2pt({210, 297})), (Size{595.275591, 841.889764}));
  EXPECT_EQ(OffsetExtension::toPrecision(OffsetExtension::mm2pt({25.4, 1})), (Offset{72, 2.834646}));
  EXPECT_EQ(RectExtension::toPdflib(RectExtension::mm2pt({0, 0, 210, 297})), "0.0 0.0 595.275591 841.889764");
  EXPECT_EQ(RectExtension::toPdflib(RectExtension::mm2pt({10, 20, 110, 70})), "28.346457 56.692913 311.811024 198.425197");
  EXPECT_EQ(RectExtension::toPdflib({0, 0, 595, 842}), "0.0 0.0 595.0 842.0");
}

}  // namespace
}  // namespace tavrix
