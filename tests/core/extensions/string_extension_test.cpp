/*
 * Pins down the string helpers: comparing, searching, cutting, cleaning, changing case and reading
 * numbers. Tables that hold finished strings call the helpers while the table is built, so calls
 * expected to throw are asserted on their own after the loop. Number reading comes in a lenient
 * form, which falls back to a default or the nearest limit, and a strict form, which returns an
 * absent value instead. Byte sizes such as "2 KB" are read by tryParseBytes, and the lenient
 * readers accept such texts too.
 */
#include "core/extensions/number_extension.h"
#include "core/extensions/string_extension.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace tavrix {
namespace {

namespace SE = StringExtension;

TEST(StringExtension, Comparisons) {
  EXPECT_TRUE(SE::equals("a", "a"));
  EXPECT_FALSE(SE::equals("a", std::nullopt));
  // An empty text and an absent one are different values here.
  EXPECT_TRUE(SE::notEquals("", std::nullopt));
  // Folding is by lower case alone, so "ß" is not expanded to "ss" and the two spellings stay
  // different.
  EXPECT_TRUE(SE::equalsIgnoreCase("STRASSE", "straße") == false);  // lower-cased: strasse vs straße
  EXPECT_TRUE(SE::equalsIgnoreCase("Élan", "éLAN"));
  EXPECT_TRUE(SE::notEqualsIgnoreCase("a", "b"));
  EXPECT_LT(SE::compareToIgnoreCase("ab", "ABC"), 0);
  EXPECT_EQ(SE::compareToIgnoreCase("ÉA", "éa"), 0);
  EXPECT_GT(SE::compareToIgnoreCase("b", "A"), 0);
  EXPECT_TRUE(SE::equalsAny("b", {"a", "b"}));
  EXPECT_FALSE(SE::equalsAny("b", {}));
  EXPECT_TRUE(SE::notEqualsAny("c", {"a", "b"}));
  // A text passes as long as it holds no lower-case letter, which is why an empty one, digits and
  // punctuation pass.
  EXPECT_TRUE(SE::isUpperCase(""));
  EXPECT_TRUE(SE::isUpperCase("ABC 12!"));
  EXPECT_FALSE(SE::isUpperCase("ABc"));
  EXPECT_TRUE(StringListExtension::containsIgnoreCase({"Tester", "Admin"}, "TESTER"));
  EXPECT_FALSE(StringListExtension::containsIgnoreCase({}, "a"));
}

TEST(StringExtension, Searching) {
  EXPECT_TRUE(SE::notContains("abc", "d"));
  EXPECT_TRUE(SE::containsAny("abc", {"x", "c"}));
  EXPECT_FALSE(SE::containsAny("abc", {}));
  // The empty text occurs in any text, so a list holding it matches, while the empty list above
  // has nothing to match.
  EXPECT_TRUE(SE::containsAny("abc", {""}));
  EXPECT_TRUE(SE::notContainsAny("abc", {"x"}));
  EXPECT_TRUE(SE::containsIgnoreCase("Hello WORLD", "o w"));
  EXPECT_TRUE(SE::endsWithIgnoreCase("plan.PDF", ".pdf"));
  // A suffix longer than the text must give false without computing a negative start position.
  EXPECT_FALSE(SE::endsWithIgnoreCase("df", ".pdf"));
  EXPECT_TRUE(SE::startsWithAny("zq-file", {"x", "zq-"}));
  EXPECT_FALSE(SE::startsWithAny("zq-file", {}));
  struct Case {
    const char* text;
    const char* pattern;
    std::int64_t count;
  } cases[] = {{"aaaa", "aa", 2}, {"aaa", "aa", 1}, {"a😀b", "", 4}, {"abc", "x", 0}, {"a.b.c", ".", 2}};
  // Matches do not overlap, so "aaa" holds "aa" once. An empty pattern matches at each boundary
  // between code points: "a😀b" has three, hence 4. The pattern is literal, so "." counts dots
  // only.
  for (const auto& c : cases) EXPECT_EQ(SE::count(c.text, c.pattern), c.count) << c.text << " / " << c.pattern;
}

TEST(StringExtension, Cutting) {
  struct Case {
    std::string actual;
    std::string expected;
  } cases[] = {
      {SE::beforeFirst("a.b.c", "."), "a"},
      {SE::beforeFirst("abc", "x"), "abc"},
      {SE::beforeFirst("abc", ""), ""},
      {SE::afterFirst("a.b.c", "."), "b.c"},
      {SE::afterFirst("abc", ""), "abc"},
      {SE::afterFirst("abc", "x"), "abc"},
      {SE::beforeLast("a.b.c", "."), "a.b"},
      {SE::beforeLast("abc", ""), "abc"},
      {SE::afterLast("a.b.c", "."), "c"},
      {SE::afterLast("abc", ""), ""},
      {SE::between("#dna:42;", "#dna:", ";"), "42"},
      {SE::between("x;y", "#dna:", ";"), "x"},
      {SE::between("#dna:42", "#dna:", ";"), "42"},
      {SE::afterFirstAndIncluding("john@example.org", "@"), "@example.org"},
      {SE::getRange("a😀bc", 3), "bc"},
      {SE::getRange("abc", 1, 99), "bc"},
      {SE::getRange("abc", 3), ""},
      {SE::slice("abcde", -6), "abcde"},
      {SE::slice("abcdefgh", -6), "cdefgh"},
      {SE::slice("abcde", 3, 2), ""},
      {SE::slice("abcde", 1, -1), "bcd"},
      {SE::slice("abcde", -2, 99), "de"},
      {stringSlice("abcde", 0, std::nullopt), "abcde"},
  };
  // A delimiter that isn't found leaves the text whole. An empty one is found at the start by the
  // "First" forms and at the end by the "Last" forms, so beforeFirst gives "" and beforeLast gives
  // "abc". Positions count UTF-16 units: in "a😀bc" the emoji takes two, so index 3 is "b". slice
  // adds the length to a negative index and clamps: -6 on five letters becomes -1, then 0.
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
  // A start equal to the length is valid and gives "", but one past it throws. An end that is too
  // large is cut to the length, while one before the start throws, unlike slice, which returns "".
  EXPECT_THROW(SE::getRange("abc", 4), std::out_of_range);
  EXPECT_THROW(SE::getRange("abc", -1), std::out_of_range);
  EXPECT_THROW(SE::getRange("abc", 2, 1), std::out_of_range);
}

TEST(StringExtension, Cleaning) {
  struct Case {
    std::string actual;
    std::string expected;
  } cases[] = {
      {SE::trimMid("a  b\t\tc\nd"), "a b c\nd"},
      {SE::trimMid(""), ""},
      {SE::trimMid(" a b\tc\nd "), " a b\tc\nd "},
      {SE::trimMid("a\r\nb\x0B\fc"), "a b c"},
      {SE::trimMid("a \u00A0b\u2003\u2003c\u00E9"), "a b c\u00E9"},
      {SE::trimMid("caf\u00E9 au lait"), "caf\u00E9 au lait"},
      {SE::trimAll("  a \t\t b  "), "a b"},
      {SE::trimAll("\uFEFF\u00A0x\u2003"), "x"},
      {SE::removeAll("\"a\".\"b\"", "\""), "a.b"},
      {SE::resolveSoftHyphen("--"), "--"},
      {SE::resolveSoftHyphen("a--b"), "a\u00ADb"},
      {SE::xmlEscape("<a href=\"x\">Tom's & co</a>"), "&lt;a href=&quot;x&quot;&gt;Tom&apos;s &amp; co&lt;/a&gt;"},
      {SE::toSafeFilename("Été: plan/1, b"), "Ete_plan_1_b"},
      {SE::toSafeFilename("a , b"), "a__b"},
      {SE::toSafeFilename("a\u2013b\u2014c"), "a-b-c"},
      {SE::toSafeFilename("x;y\\z'q\"r"), "x_y_z_q_r"},
      {SE::toSafeFilename("a____b"), "a__b"},
      {SE::suffix("files.zip", ".zip"), "files.zip.zip"},
  };
  // trimMid replaces runs of two or more whitespace characters with one space and leaves a single
  // tab or newline alone; trimAll also strips the ends. The text "--" by itself is kept, since
  // formatEmpty uses it as its empty mark, but inside a longer text it becomes a soft hyphen. In
  // file names ", " gives one underscore, and a run of four is cut to two. suffix appends even
  // when the ending is already there.
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
  EXPECT_TRUE(SE::isBlank(" \t \t"));
  EXPECT_TRUE(SE::isBlank(""));
  EXPECT_TRUE(SE::isNotBlank(" a "));
}

TEST(StringExtension, CaseAndIdentifiers) {
  struct Case {
    std::string actual;
    std::string expected;
  } cases[] = {
      {SE::capitalizeFirst(""), ""},
      {SE::capitalizeFirst("élan vital"), "Élan vital"},
      {SE::capitalizeFirst("ßx"), "SSx"},
      {SE::camelCaseToSnakeCase("Wistar & Co"), "wistar_co"},
      {SE::camelCaseToSnakeCase("fileSystem app"), "file_system_app"},
      {SE::camelCaseToSnakeCase("ABC"), "abc"},
      {SE::camelCaseToSnakeCase("ZQFileSystemApp"), "zq_file_system_app"},
      {SE::camelCaseToSnakeCase("a_Bc"), "a_bc"},
      {SE::camelCaseToDashCase("ZQFileRecordEditorSlideout"), "zq-file-record-editor-slideout"},
      {SE::camelCaseToDashCase("a-Bc"), "a--bc"},
      {SE::camelCaseToDashCase("ZQ"), "zq"},
  };
  // Upper-casing can lengthen a text, as "ß" becomes "SS". A run of capitals counts as one word up
  // to the capital that starts the next: "ZQFile" splits into "zq" and "file". An underscore
  // already present isn't doubled in snake case, but a dash is in dash case.
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(StringExtension, Numbers) {
  EXPECT_TRUE(SE::isInteger("+12"));
  EXPECT_TRUE(SE::isInteger("-0"));
  // No trimming happens here, although toInt accepts the surrounding spaces in " 42 ".
  EXPECT_FALSE(SE::isInteger(" 12"));
  EXPECT_FALSE(SE::isInteger("1.0"));
  EXPECT_FALSE(SE::isInteger(""));

  struct IntCase {
    const char* text;
    std::int64_t value;
  } ints[] = {{"12.9", 12},        {"-12.9", -12},     {"0x1F", 31},   {" -0x1f ", -31}, {"2 KB", 2000},
              {"NaN", 0},          {"abc", 0},         {" 42 ", 42},   {"1e3", 1000},    {"Infinity", 0},
              {"1e30", std::numeric_limits<std::int64_t>::max()},     {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
              {"9223372036854775808", std::numeric_limits<std::int64_t>::max()}};
  // Fractions are cut toward zero, so "-12.9" gives -12. Finite values too large for 64 bits stop
  // at the nearest limit, but "Infinity" counts as unreadable and gives 0.
  for (const auto& c : ints) EXPECT_EQ(SE::toInt(c.text), c.value) << c.text;

  struct DoubleCase {
    const char* text;
    double defaultValue;
    double value;
  } doubles[] = {{"abc", 7.5, 7.5}, {"1 Ki", 0, 1024}, {"0x10", 0, 16}, {" 2.5e1 ", 0, 25}, {".5", 0, 0.5},
                 {"5.", 0, 5},      {"-Infinity", 0, -INFINITY},       {"", 3, 3}, {"inf", 0, 0}};
  // The default is used for text that is no number. "Infinity" must be spelled out; "inf" falls
  // back to the default.
  for (const auto& c : doubles) EXPECT_EQ(SE::toDouble(c.text, c.defaultValue), c.value) << c.text;
  EXPECT_TRUE(std::isnan(SE::toDouble("NaN")));
}

// Typed or stored text read within a range: what is no number, or lies
// outside the range, is absent rather than thrown, wrapped or clamped.
TEST(StringExtension, NumbersWithinARange) {
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  struct IntCase {
    const char* text;
    std::int64_t minimum, maximum;
    std::optional<std::int64_t> value;
  } ints[] = {{"42", 0, 100, 42},
              {" -7 ", -10, 10, -7},
              {"101", 0, 100, std::nullopt},
              {"-1", 0, 100, std::nullopt},
              {"12345678901234567890", kMin, kMax, std::nullopt},
              {"-99999999999999999999", kMin, kMax, std::nullopt},
              {"9223372036854775807", kMin, kMax, kMax},
              {"-9223372036854775808", kMin, kMax, kMin},
              {"", kMin, kMax, std::nullopt},
              {"-", kMin, kMax, std::nullopt},
              {"--", kMin, kMax, std::nullopt},
              {"1.5", kMin, kMax, std::nullopt},
              {"0x10", 0, 100, 16}};
  // The rows at both 64-bit limits demand exact integer parsing: a detour through double would
  // round 9223372036854775807 up to 2^63, which no longer fits. Twenty-digit inputs come back
  // absent, where toInt would return a limit.
  for (const auto& c : ints) EXPECT_EQ(parseIntStrict(c.text, c.minimum, c.maximum), c.value) << c.text;
  // The decimal form reads the same texts, save those in hexadecimal.
  for (const auto& c : ints) {
    // The expected value is derived from the row itself: only "0x10" contains an x, so it must be
    // absent here, while the other rows keep their result.
    const bool hex = std::string_view(c.text).find('x') != std::string_view::npos;
    EXPECT_EQ(parseDecimalIntStrict(c.text, c.minimum, c.maximum), hex ? std::nullopt : c.value) << c.text;
  }
  EXPECT_EQ(parseDecimalIntStrict(" +12 ", 0, 100), 12);
  EXPECT_EQ(parseDecimalIntStrict("0X1", 0, 100), std::nullopt);

  struct RealCase {
    const char* text;
    double minimum, maximum;
    std::optional<double> value;
  } reals[] = {{"2.5", 0, 10, 2.5},       {"1e400", -1e308, 1e308, std::nullopt}, {"NaN", -1e308, 1e308, std::nullopt},
               {"-Infinity", -INFINITY, INFINITY, std::nullopt}, {"10.0001", 0, 10, std::nullopt},
               {"abc", 0, 10, std::nullopt}};
  // Infinity is refused even when the range includes it, and "1e400" is absent as too large for a
  // double.
  for (const auto& c : reals) EXPECT_EQ(parseDoubleStrict(c.text, c.minimum, c.maximum), c.value) << c.text;
}

TEST(IntExtension, TryParseBytes) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> value;
  } cases[] = {{"1.5 KB", 1500},
               {"1.5 KiB", 1536},
               {"2 mb", 2000000},
               {"10 bytes", 10},
               {"-1 K", -1000},
               {" 3GB ", 3000000000},
               {"5 X", std::nullopt},
               {"KB", std::nullopt},
               {"1024", std::nullopt},
               {"1 YB", std::numeric_limits<std::int64_t>::max()},
               {"-1 ZB", std::numeric_limits<std::int64_t>::min()},
               {"1e400 KB", std::numeric_limits<std::int64_t>::max()},
               {"", std::nullopt},
               {"  ", std::nullopt},
               {"wide", std::nullopt},
               {"\u0663 KB", std::nullopt},
               {"x9 KB", 9000}};
  // A unit is required, so a bare "1024" is absent. Units ignore case; "KB" counts in thousands
  // and "KiB" in 1024s, so 1.5 gives 1500 or 1536. Results beyond 64 bits saturate by sign: -1 ZB
  // is -1e21 and gives the minimum. Text before the number is skipped, as in "x9 KB", and digits
  // outside ASCII are not read.
  for (const auto& c : cases) EXPECT_EQ(IntExtension::tryParseBytes(c.text), c.value) << c.text;
}

TEST(StringExtension, FastHashIsStableWithinARunAndBounded) {
  EXPECT_EQ(SE::fastHash("abc"), SE::fastHash("abc"));
  // The order of the characters must affect the hash.
  EXPECT_NE(SE::fastHash("ab"), SE::fastHash("ba"));
  for (const char* s : {"", "a", "some longer text 😀"}) {
    EXPECT_GE(SE::fastHash(s), 0);
    // Values fit in 29 bits, from 0 to 536870911.
    EXPECT_LT(SE::fastHash(s), 1 << 29);
  }
}

}  // namespace
}  // namespace tavrix
