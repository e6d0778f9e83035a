/*
 * Feeds literal colours to the RGB, HSL and CMYK types and to the conversions between them, then
 * compares channels, printed text or order with fixed expectations. Table-driven cases go through
 * one helper that compares red, green and blue, so alpha is checked beside it where it matters.
 * The tests are independent of one another, apart from the process-wide log level, which the
 * logging test changes and puts back. Two readers of hex text are covered: a strict one that
 * throws, and a tolerant one that falls back to zero channels.
 */
#include "colours/colors/colors.h"

#include "core/values/errors.h"
#include "engine/log/logger.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tavrix {
namespace {

// Expected channels in the order red, green, blue. They are 64-bit so that the comparison with
// RGB's readers needs no conversion.
struct Channels {
  std::int64_t r, g, b;
};

// Compares the clamped readers, not the stored values: an RGB built with 300 for red passes
// against 255. EXPECT rather than ASSERT lets one run report every channel that differs.
void expectChannels(const RGB& rgb, Channels c, const std::string& what) {
  EXPECT_EQ(rgb.red(), c.r) << what;
  EXPECT_EQ(rgb.green(), c.g) << what;
  EXPECT_EQ(rgb.blue(), c.b) << what;
}

TEST(Rgb, FromHexReadsSixOrThreeDigitsOpaque) {
  struct Case {
    const char* text;
    Channels channels;
  };
  // Three digits are doubled, so fa0 becomes FF, AA, 00. Eight digits keep the first six as
  // channels, whereas HEX2RGB takes the last six.
  for (const Case& c : {Case{"1E88E5", {0x1E, 0x88, 0xE5}}, Case{"#1E88E5", {0x1E, 0x88, 0xE5}},
                        Case{"fa0", {0xFF, 0xAA, 0x00}}, Case{"#00adf0", {0x00, 0xAD, 0xF0}},
                        Case{"1E88E5FF", {0x1E, 0x88, 0xE5}}}) {
    const RGB rgb = RGB::fromHex(c.text);
    expectChannels(rgb, c.channels, c.text);
    EXPECT_EQ(rgb.alpha(), 255) << c.text;
  }
  // The strict reader throws for the empty text, a lone hash, four or five digits, letters outside
  // hex and a second hash.
  for (const char* bad : {"", "#", "blue", "1E88", "#12345", "GG0000", "##123456"}) {
    EXPECT_THROW(RGB::fromHex(bad), FormatException) << bad;
  }
}

TEST(Rgb, ClampsReadsAndWritesTheHexKey) {
  // Clamping happens on reading: storedRed still gives 300, while red gives 255. The key follows
  // the clamped values: 255, 0 and 12 make FF, 00 and 0C.
  const RGB stored(300, -5, 12, 255);
  EXPECT_EQ(stored.red(), 255);
  EXPECT_EQ(stored.green(), 0);
  EXPECT_EQ(stored.storedRed(), 300);
  EXPECT_EQ(stored.toHex(), "FF000C");
  EXPECT_EQ(stored.toString(), "RGB(255, 0, 12)");
  EXPECT_EQ(RGB(10, 11, 255).toHex(), "0A0BFF");
  // The key is "transparent" only if alpha is 0 and the clamped channels are 0 too. Alpha 1 is
  // enough to get 000000, and red 1 with alpha 0 does not count as transparent.
  EXPECT_EQ(RGB(0, 0, 0, 0).toHex(), "transparent");
  EXPECT_EQ(RGB(-5, 0, 0, 0).toHex(), "transparent");
  EXPECT_EQ(RGB(0, 0, 0, 1).toHex(), "000000");
  EXPECT_TRUE(RGB(-5, 0, 0, 0).isTransparent());
  EXPECT_FALSE(RGB(1, 0, 0, 0).isTransparent());
  EXPECT_FALSE(RGB::black().isTransparent());
  EXPECT_EQ(RGB(300, 0, 0).compareTo(RGB(255, 0, 0)), 0);
  // Green outweighs blue in the order, so a blue of 1 sorts before a green of 1.
  EXPECT_EQ(RGB(0, 0, 1).compareTo(RGB(0, 1, 0)), -1);
  EXPECT_EQ(RGB(300, 0, 0), RGB(255, 0, 0));
}

TEST(Colors, ShortHexAndTolerantHexReading) {
  // The key keeps the last six characters in upper case without checking that they are hex digits:
  // abcdefgh gives CDEFGH. Three digits are not doubled here, and "transparent" is the one key in
  // lower case.
  struct KeyCase {
    const char* text;
    const char* key;
  } keys[] = {{"#abc", "ABC"}, {"abcdefgh", "CDEFGH"}, {"Transparent", "transparent"}, {"x#00adf0", "00ADF0"},
              {"#FF00ADF0", "00ADF0"}};
  for (const auto& k : keys) EXPECT_EQ(shortHex(k.text), k.key) << k.text;

  // Channels are read pair by pair from the left, and a last single digit stands alone: #12345 is
  // 12, 34, 5, or 18, 52, 5, and #abc is AB, C and nothing, or 171, 12, 0.
  struct HexCase {
    const char* text;
    Channels channels;
  } cases[] = {{"null", {0, 0, 0}},      {"NULL", {0, 0, 0}},   {"FF00ADF0", {0, 173, 240}}, {"#12345", {18, 52, 5}},
               {"GG0000", {0, 0, 0}},    {"transparent", {0, 0, 0}}, {"#ff8000", {255, 128, 0}}, {"", {0, 0, 0}},
               {"#abc", {171, 12, 0}},
               // A pair is a channel, 00 to FF: a plus and white space are
               // allowed, a minus, a prefix or more digits read as none.
               {"#+f 1 2", {15, 1, 2}}, {"#-f-1-2", {0, 0, 0}}, {"x0x0xA", {0, 0, 0}}, {"#--ff--", {0, 255, 0}}};
  for (const auto& c : cases) {
    const RGB rgb = HEX2RGB(c.text);
    expectChannels(rgb, c.channels, c.text);
    // Alpha is 255 even for "transparent" and the empty text, so a key does not survive the way
    // through HEX2RGB and back.
    EXPECT_EQ(rgb.alpha(), 255) << c.text;
  }
}

TEST(Colors, HexKeysOfOtherLengthsAreLogged) {
  namespace log = engine::log;
  // The handler below writes into this list by reference, so it has to be removed before the list
  // goes out of scope.
  std::vector<std::string> lines;
  // The root level is shared by the whole process. It is kept here and restored at the end so that
  // later tests log as before.
  const auto previous = log::rootLevel();
  log::setRootLevel(log::Level::INFO);
  const auto handler = log::addHandler([&lines](const log::LogRecord& r) {
    if (r.loggerName == "Colors" && r.level == log::Level::INFO) lines.push_back(r.message);
  });
  // Only the length decides what is logged: GG0000 has six characters and passes silently, and
  // FF00ADF0 is shortened to six. Lower-case "null" is silent as well, but "NULL" is not.
  for (const char* text : {"null", "NULL", "FF00ADF0", "#12345", "GG0000", "transparent"}) HEX2RGB(text);
  log::removeHandler(handler);
  log::setRootLevel(previous);
  EXPECT_EQ(lines, (std::vector<std::string>{"colors Invalid hex color NULL", "colors Invalid hex color #12345",
                                             "colors Invalid hex color transparent"}));
}

TEST(Colors, RgbToHslAndBack) {
  // The alpha of 0 is not carried over; the result equals an opaque HSL.
  const HSL red = RGB2HSL(RGB(255, 0, 0, 0));
  EXPECT_EQ(red, HSL(0, 1, 0.5, 255));
  const HSL azure = RGB2HSL(RGB(0, 128, 255));
  // Blue is the largest channel, so the hue is 60 * (4 + (0 - 128) / 255), about 209.882.
  EXPECT_NEAR(azure.hue(), 209.882, 0.0005);
  EXPECT_DOUBLE_EQ(azure.saturation(), 1);
  EXPECT_DOUBLE_EQ(azure.lightness(), 0.5);
  // With equal channels there is no hue to compute, and both hue and saturation come out as
  // exactly 0.
  const HSL grey = RGB2HSL(RGB(128, 128, 128));
  EXPECT_EQ(grey.hue(), 0);
  EXPECT_EQ(grey.saturation(), 0);
  EXPECT_DOUBLE_EQ(grey.lightness(), 128.0 / 255);

  // Hues wrap around the circle, so -30 equals 330 and 360 equals 0. Halves round up: lightness
  // 0.25 at full saturation gives 127.5 and so 128. Saturation and lightness of 2 end in white.
  struct Case {
    HSL hsl;
    Channels rgb;
  } cases[] = {{HSL(0, 1, 0.5), {255, 0, 0}},   {HSL(360, 1, 0.5), {255, 0, 0}},  {HSL(-30, 1, 0.5), {255, 0, 128}},
               {HSL(330, 1, 0.5), {255, 0, 128}}, {HSL(120, 1, 0.25), {0, 128, 0}}, {HSL(0, 0, 0.5), {128, 128, 128}},
               {HSL(120, 1, 0.5), {0, 255, 0}},  {HSL(0, 2, 2), {255, 255, 255}}};
  for (const auto& c : cases) {
    const RGB rgb = HSL2RGB(c.hsl);
    expectChannels(rgb, c.rgb, c.hsl.toString());
    EXPECT_EQ(rgb.alpha(), 255);
  }
}

TEST(Colors, LightenAndDarken) {
  // The amount counts in 255ths of lightness: 51 adds 0.2, taking red from 0.5 to 0.7, where the
  // lower channels are 0.4 * 255 = 102. Darkening to 0.3 leaves red at 0.6 * 255 = 153.
  expectChannels(lighten(RGB(255, 0, 0), 51), {255, 102, 102}, "lighten red");
  expectChannels(darken(RGB(255, 0, 0), 51), {153, 0, 0}, "darken red");
  expectChannels(lighten(RGB(255, 255, 255), 80), {255, 255, 255}, "lighten white");
  expectChannels(darken(RGB(0, 0, 0), 80), {0, 0, 0}, "darken black");
  expectChannels(lighten(RGB(12, 34, 56), 0), {12, 34, 56}, "amount 0");
  expectChannels(lighten(RGB(255, 0, 0), -51), {153, 0, 0}, "negative amount");
  EXPECT_EQ(lighten(RGB(0, 0, 0, 0), 10).alpha(), 255);
}

TEST(Colors, RgbToCmyk) {
  // Black is a case of its own that prints whole numbers without a decimal, and a red of -3 is
  // clamped into it.
  EXPECT_EQ(RGB2CMYKv2(RGB(0, 0, 0)).toString(), "CMYK(0, 0, 0, 1)");
  EXPECT_EQ(RGB2CMYKv2(RGB(-3, 0, 0)).toString(), "CMYK(0, 0, 0, 1)");
  EXPECT_EQ(RGB2CMYKv2(RGB(255, 255, 255)).toString(), "CMYK(0.0, 0.0, 0.0, 0.0)");
  EXPECT_EQ(RGB2CMYKv2(RGB(128, 0, 0)).toString(), "CMYK(0.0, 1.0, 1.0, 0.498)");
  // The largest channel is 56, so cyan is (56 - 12) / 56 = 0.7857, magenta (56 - 34) / 56 = 0.3929
  // and black 1 - 56 / 255 = 0.7804.
  EXPECT_EQ(RGB2CMYKv2(RGB(12, 34, 56)).toString(), "CMYK(0.7857, 0.3929, 0.0, 0.7804)");
  EXPECT_EQ(RGB2CMYKv2(RGB(0, 0, 0)), CMYK(0.0, 0.0, 0.0, 1.0));  // equal by value, printed differently
  EXPECT_DOUBLE_EQ(toFixed(0.12345), 0.1235);
  EXPECT_DOUBLE_EQ(toFixed(0.49999), 0.5);
  EXPECT_DOUBLE_EQ(toFixed(0.00004), 0);
}

TEST(Colors, GreyAndContrast) {
  // The values fit the usual luma weights 0.299, 0.587 and 0.114 with the fraction cut off, not
  // rounded: green gives 149.685 and is expected as 149.
  struct Case {
    RGB rgb;
    std::int64_t grey;
  } greys[] = {{RGB(255, 0, 0), 76}, {RGB(0, 255, 0), 149}, {RGB(0, 0, 255), 29}, {RGB(255, 255, 255), 255},
               {RGB(1, 1, 1), 0}};
  for (const auto& c : greys) EXPECT_EQ(c.rgb.monochrome().red(), c.grey) << c.rgb.toString();
  // Unlike lighten, monochrome keeps the alpha it was given.
  EXPECT_EQ(RGB(10, 20, 30, 0).monochrome().alpha(), 0);

  const RGB white(255, 255, 255);
  const RGB black(0, 0, 0);
  // The switch from white to black lies between the greys 160 and 161. Pure green, with a grey of
  // 149, therefore still gets white.
  EXPECT_EQ(RGB(160, 160, 160).mostContrastingBlackOrWhite(), white);
  EXPECT_EQ(RGB(161, 161, 161).mostContrastingBlackOrWhite(), black);
  EXPECT_EQ(RGB(255, 0, 0).mostContrastingBlackOrWhite(), white);
  EXPECT_EQ(RGB(0, 255, 0, 0).mostContrastingBlackOrWhite(), white);
  // Each channel goes to the far end by itself: 127 becomes 255 and 128 becomes 0. Values out of
  // range are clamped first, so 300 counts as 255 and gives 0.
  expectChannels(RGB(127, 128, 0).mostContrastingColor(), {255, 0, 255}, "contrast");
  expectChannels(RGB(300, -5, 200).mostContrastingColor(), {0, 255, 0}, "contrast clamped");
}

TEST(Colors, TextFormsAndOrdering) {
  EXPECT_EQ(HSL(120, 0.5, 0).toString(), "HSL(120.0, 0.5, 0.0)");
  EXPECT_EQ(HSL(1, 0, 0).compareTo(HSL(2, 0, 0)), -1);
  // compareTo is a total order, which the plain < is not: -0.0 sorts before 0.0 and NaN sorts
  // after the largest numbers.
  EXPECT_EQ(HSL(-0.0, 0, 0).compareTo(HSL(0.0, 0, 0)), -1);
  EXPECT_EQ(HSL(NAN, 0, 0).compareTo(HSL(1e300, 0, 0)), 1);
  // Equality allows a small difference, so two colours may be equal without having the same bits.
  EXPECT_EQ(HSL(1.0000001, 0, 0), HSL(1, 0, 0));
  EXPECT_EQ(CMYK(0.5, 0, 0, 0).compareTo(CMYK(0.25, 0, 0, 0)), 1);
}

}  // namespace
}  // namespace tavrix
