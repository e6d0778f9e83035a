/*
 * Checks numeric helpers (byte sizes, tolerant comparison, rounding, angles, text forms) and small
 * list, set and optional helpers against fixed values. Most tests put their inputs and expected
 * results in a local table and loop over it, streaming the input or expected text so that a
 * failure names its row. The tests share no state, and each builds its own data. Many rows sit on
 * a boundary, such as a tie, a zero range or the largest integer.
 */
#include "core/extensions/number_extension.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tavrix {
namespace {

namespace DE = DoubleExtension;

// The unit is chosen before rounding: 999999 is still below one million, so it is divided by 1000
// to 999.999 and shown as "1000.0 KB", not "1.0 MB". Negative sizes stay in plain bytes.
TEST(IntExtension, FormatBytes) {
  struct Case {
    std::int64_t bytes;
    const char* text;
  } cases[] = {{0, "0 B"},           {999, "999 B"},          {-5000, "-5000 B"},      {1000, "1.0 KB"},
               {1536, "1.5 KB"},     {999999, "1000.0 KB"},   {1000000, "1.0 MB"},     {1000000000, "1.0 GB"},
               {1000000000000000000, "1.0 EB"},               {std::numeric_limits<std::int64_t>::max(), "9.2 EB"}};
  for (const auto& c : cases) EXPECT_EQ(IntExtension::formatBytes(c.bytes), c.text) << c.bytes;
}

TEST(DoubleExtension, EqualsWithinTolerance) {
  EXPECT_TRUE(DE::equals(0.1 + 0.2, 0.3));
  // The difference of 2e-9 lies outside the tolerance, while the 0.1 + 0.2 error of about 5.6e-17
  // lies inside it.
  EXPECT_FALSE(DE::equals(1.0, 1.000000002));
  EXPECT_TRUE(DE::equals(NAN, NAN));
  EXPECT_FALSE(DE::equals(NAN, 0));
  EXPECT_TRUE(DE::notEquals(NAN, 0));
}

TEST(DoubleExtension, RoundingAndIntegers) {
  EXPECT_EQ(DE::toInt8(0.5), 128);
  EXPECT_EQ(DE::toInt8(1.0), 255);
  EXPECT_EQ(DE::toInt8(0.0), 0);
  EXPECT_EQ(DE::toInt8(1.5), 127);   // 382.5 -> 383, low byte 127
  EXPECT_EQ(DE::toInt8(-0.004), 255);  // -1 wraps
  struct Case {
    double value;
    int decimals;
    double expected;
  } cases[] = {{1.23456789, 6, 1.234568}, {2.5, 0, 3.0}, {-2.5, 0, -3.0}, {1234, -1, 1230.0}, {0.125, 2, 0.13},
               {1e300, 6, 1e300}};
  // Ties round away from zero (2.5 to 3, -2.5 to -3), and a negative count rounds left of the
  // decimal point, 1234 to 1230. The 1e300 row would break if the scaled value went through a
  // 64-bit integer.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(DE::toPrecisionV1(c.value, c.decimals), c.expected) << c.value;
  EXPECT_DOUBLE_EQ(DE::toPrecision(1.23456789), 1.234568);
  EXPECT_TRUE(std::isinf(DE::toPrecision(INFINITY)));
  EXPECT_TRUE(std::isnan(DE::toPrecision(NAN)));
  EXPECT_TRUE(DE::isInteger(-2.0));
  EXPECT_FALSE(DE::isInteger(-2.5));
  EXPECT_FALSE(DE::isInteger(NAN));
  EXPECT_FALSE(DE::isInteger(INFINITY));
}

TEST(DoubleExtension, MapValueAndStraighten) {
  EXPECT_DOUBLE_EQ(DE::mapValue(5, 10, 0, 1), 0.5);
  EXPECT_DOUBLE_EQ(DE::mapValue(15, 10, 0, 1), 1.0);
  EXPECT_DOUBLE_EQ(DE::mapValue(-15, 10, 0, 1), 0.0);
  // A zero input range gives the start of the output range rather than a division by zero.
  EXPECT_DOUBLE_EQ(DE::mapValue(5, 0, 3, 9), 3.0);
  EXPECT_DOUBLE_EQ(DE::mapValue(2.5, 10, 1, 0), 0.75);
  struct Case {
    double angle;
    double straight;
  } cases[] = {{45, 0},  {46, 90},  {-90, 270}, {359, 0},  {720, 0},   {0, 0},
               {135, 90}, {136, 180}, {225, 180}, {226, 270}, {315, 270}, {316, 0}};
  // Ties go to the lower quarter turn: 45 gives 0 and 46 gives 90. Results stay below 360, so 359
  // comes back as 0 and -90 as 270.
  for (const auto& c : cases) EXPECT_EQ(DE::straighten(c.angle), c.straight) << c.angle;
}

TEST(NumberText, FormatDoubleAndDimensions) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {{0.0, "0.0"},       {595.0, "595.0"},   {595.275591, "595.275591"}, {0.2157, "0.2157"},
               {-1.5, "-1.5"},     {1e21, "1e+21"},    {1.5e-7, "1.5e-7"},        {0.000001, "0.000001"},
               {123456789012.0, "123456789012.0"},     {1e20, "100000000000000000000.0"}, {NAN, "NaN"}};
  for (const auto& c : cases) EXPECT_EQ(formatDouble(c.value), c.text) << c.text;
  EXPECT_EQ(formatDimensions(210, 297), "210x297");
  // Sizes snap to halves: 210.3 doubled is 420.6, rounds to 421 and halves to 210.5.
  EXPECT_EQ(formatDimensions(210.3, 99.74), "210.5x99.5");
  EXPECT_EQ(formatDimensions(0.25, 0.2), "0.5x0");
  EXPECT_EQ(formatDimensions(1e30, 297), "1000000000000000019884624838656x297") << "no clamped integer's half";
  // A small negative rounds to a plain 0 with no minus sign, and the tie at -104.75 goes away from
  // zero.
  EXPECT_EQ(formatDimensions(-0.2, -104.75), "0x-105");
}

TEST(ListExtension, Operations) {
  const std::vector<int> empty;
  const std::vector<int> list{1, 2, 3};
  EXPECT_EQ(ListExtension::firstOrNull(empty), std::nullopt);
  EXPECT_EQ(ListExtension::firstOrNull(list), 1);
  EXPECT_EQ(ListExtension::lastOrNull(list), 3);
  EXPECT_TRUE(ListExtension::notContains(list, 4));
  EXPECT_TRUE(ListExtension::containsAny(list, {9, 2}));
  EXPECT_FALSE(ListExtension::containsAny(list, {}));
  EXPECT_TRUE(ListExtension::notContainsAny(list, {7}));
  EXPECT_TRUE(SetExtension::notContains(std::set<int>{1}, 2));
  EXPECT_TRUE(OptionalExtension::isNotPresent(std::optional<int>{}));

  const std::vector<int> seven{1, 2, 3, 4, 5, 6, 7};
  const auto chunks = ListExtension::chunk(seven, 3);
  ASSERT_EQ(chunks.size(), 3u);
  EXPECT_EQ(chunks[2], std::vector<int>{7});
  EXPECT_TRUE(ListExtension::chunk(seven, 0).empty());
  EXPECT_TRUE(ListExtension::chunk(empty, 3).empty());
}

TEST(ListExtension, SwapElement) {
  using L = std::vector<std::string>;
  struct Case {
    std::string element;
    std::int64_t target;
    L expected;
  } cases[] = {{"A", 2, {"B", "A", "C", "D"}}, {"D", 1, {"A", "D", "B", "C"}}, {"B", 9, {"A", "C", "D", "B"}},
               {"E", 1, {"A", "E", "B", "C", "D"}}, {"C", 2, {"A", "B", "C", "D"}}, {"E", 4, {"A", "B", "C", "D", "E"}}};
  // The element is moved, not exchanged. The target counts positions before the old entry is taken
  // out: "A" to 2 lands in front of "C", giving B, A, C, D. An element not yet in the list is
  // inserted.
  for (const auto& c : cases) {
    L list{"A", "B", "C", "D"};
    EXPECT_TRUE(ListExtension::swapElement(list, c.element, c.target));
    EXPECT_EQ(list, c.expected) << c.element << " to " << c.target;
  }
  L list{"A"};
  // A new element may go at most directly after the end, whereas a present one with a target too
  // large, like "B" to 9 above, just moves to the end.
  EXPECT_THROW(ListExtension::swapElement(list, std::string("E"), 5), std::out_of_range);
}

}  // namespace
}  // namespace tavrix
