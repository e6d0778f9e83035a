// Hue, chroma and tone, and the tonal palettes made from them.

#include <gtest/gtest.h>

#include <cstdint>

#include "ui/kit/material/hct.h"

namespace tavrix {
namespace {

TEST(HctTest, KnownColours) {
  struct Case {
    std::uint32_t argb;
    double hue, chroma, tone;
  };
  const Case cases[] = {
      {0xFFFF0000, 27.408, 113.358, 53.233},  // red
      {0xFF00FF00, 142.140, 108.410, 87.737},  // green
      {0xFF0000FF, 282.788, 87.231, 32.303},   // blue
      {0xFFFFFFFF, 209.492, 2.869, 100.0},     // white
  };
  for (const auto& c : cases) {
    const Hct hct = Hct::fromArgb(c.argb);
    EXPECT_NEAR(hct.hue(), c.hue, 0.01) << std::hex << c.argb;
    EXPECT_NEAR(hct.chroma(), c.chroma, 0.01) << std::hex << c.argb;
    EXPECT_NEAR(hct.tone(), c.tone, 0.01) << std::hex << c.argb;
  }
  const Hct black = Hct::fromArgb(0xFF000000);
  EXPECT_NEAR(black.chroma(), 0, 1e-9);
  EXPECT_NEAR(black.tone(), 0, 1e-9);
}

TEST(HctTest, ColoursOfSrgbComeBackAsThemselves) {
  for (std::uint32_t argb : {0xFF2196F3u, 0xFF6750A4u, 0xFFB01842u, 0xFF005CB2u, 0xFF7F7F7Fu, 0xFFFADCECu, 0xFF0D1528u}) {
    const Hct hct = Hct::fromArgb(argb);
    EXPECT_EQ(Hct::from(hct.hue(), hct.chroma(), hct.tone()).toArgb(), argb) << std::hex << argb;
  }
}

TEST(HctTest, PaletteTonesKeepTheirToneAndClipChromaToSrgb) {
  const TonalPalette palette(Hct::fromArgb(0xFF2196F3).hue(), 36);
  for (double tone : {0.0, 4.0, 10.0, 20.0, 40.0, 50.0, 80.0, 90.0, 98.0, 100.0}) {
    const Hct at = Hct::fromArgb(palette.tone(tone));
    EXPECT_NEAR(at.tone(), tone, 0.5) << tone;
  }
  EXPECT_EQ(palette.tone(0), 0xFF000000u);
  EXPECT_EQ(palette.tone(100), 0xFFFFFFFFu);
  // Mid tones have the chroma asked for.
  EXPECT_NEAR(Hct::fromArgb(palette.tone(40)).chroma(), 36, 1.0);
  // A chroma sRGB cannot show at a tone gives the highest one it can.
  const Hct vivid = Hct::fromArgb(TonalPalette(27.408, 200).tone(53.233));
  EXPECT_NEAR(vivid.chroma(), 113.358, 1.0);
  EXPECT_NEAR(vivid.hue(), 27.408, 1.0);
}

}  // namespace
}  // namespace tavrix
