/*
 * Pins the text helpers and the regular expression class with literal inputs and results. The
 * strings are UTF-8 bytes, but lengths and positions are counted in UTF-16 code units, so the
 * position cases mix plain letters with wider characters, where the two counts part. The Text
 * cases call free functions that share no state. The RegExp cases build a pattern with its
 * options, then search, replace or list matches; a pattern that cannot be compiled and a match
 * that is stopped both surface as RegExpError.
 */
#include "core/text/reg_exp.h"
#include "core/text/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavrix::text {
namespace {

TEST(Text, CountsUtf16CodeUnits) {
  struct Case {
    std::string text;
    // The last case gives 4 units, one for each letter and two for the surrogate pair, although
    // its UTF-8 form takes six bytes.
    std::size_t units;
  } cases[] = {{"", 0}, {"abc", 3}, {"Été", 3}, {"€", 1}, {"a😀b", 4}};
  for (const auto& c : cases) {
    EXPECT_EQ(length(c.text), c.units) << c.text;
    EXPECT_EQ(toUtf16(c.text).size(), c.units) << c.text;
    EXPECT_EQ(toUtf8(toUtf16(c.text)), c.text);
  }
}

TEST(Text, SubstringAndSearchUseUtf16Positions) {
  // In this text a is unit 0, the emoji units 1 and 2, b unit 3 and c unit 4. The end position is
  // exclusive, so 1 to 3 cuts out the whole pair.
  EXPECT_EQ(substring("a😀bc", 3), "bc");
  EXPECT_EQ(substring("a😀bc", 1, 3), "😀");
  // An end past the text is pulled back to its length, and a start past it gives an empty text
  // instead of an error.
  EXPECT_EQ(substring("abc", 1, 99), "bc");
  EXPECT_EQ(substring("abc", 5), "");
  EXPECT_EQ(indexOf("a😀bcb", "b"), 3);
  EXPECT_EQ(indexOf("a😀bcb", "b", 4), 5);
  EXPECT_EQ(indexOf("abc", "x"), -1);
  EXPECT_EQ(indexOf("abc", ""), 0);
  EXPECT_EQ(lastIndexOf("a😀bcb", "b"), 5);
  EXPECT_EQ(lastIndexOf("abc", "x"), -1);
  // The byte offset 6 lies behind two bytes of é and four of the emoji, which are 1 + 2 = 3 units.
  // byteOffset goes the other way and stops at the end of the text.
  EXPECT_EQ(utf16Index("é😀x", 6), 3u);
  EXPECT_EQ(byteOffset("é😀x", 3), 6u);
  EXPECT_EQ(byteOffset("é", 9), 2u);
}

TEST(Text, FullUnicodeCaseMapping) {
  // Case mapping can change the length: one ß becomes two letters.
  EXPECT_EQ(toUpper("straße"), "STRASSE");
  EXPECT_EQ(toUpper("éa"), "ÉA");
  EXPECT_EQ(toLower("ÉCOLE"), "école");
  EXPECT_EQ(toLower("ΑΣ"), "ας");  // final sigma
  EXPECT_TRUE(equalsIgnoreCase("Été", "éTÉ"));
  EXPECT_FALSE(equalsIgnoreCase("a", "b"));
  // The result is exactly -1, 0 or 1, not a difference of letters or lengths.
  EXPECT_EQ(compareIgnoreCase("ABC", "abd"), -1);
  EXPECT_EQ(compareIgnoreCase("abc", "AB"), 1);
  EXPECT_EQ(compareIgnoreCase("Abc", "aBC"), 0);
  // UTF-16 order: a supplementary character (surrogates D8xx) sorts before U+FFFD.
  EXPECT_EQ(compareUtf16("😀", "\uFFFD"), -1);
}

TEST(Text, ComparesInUtf16OrderAsTheConvertedTextsDo) {
  // Every pair is compared both ways and must agree with comparing the UTF-16
  // conversions: ASCII, prefixes, multi-byte characters, the meeting of
  // U+E000..U+FFFF with supplementary characters, and ill-formed bytes.
  const std::vector<std::string> texts = {
      "", "a", "ab", "abc", "b", "Z", "é", "éa", "ée", "\uE000", "\uFFFD", "😀", "a😀", "a\uFFFD", "a\uE001",
      "\xC3", "a\xC3", "a\xC3\xA9", "\xFF", "a\xFF" "b", "\xE2\x82", "x\xE2\x82" "y"};
  for (const auto& a : texts) {
    for (const auto& b : texts) {
      // The string comparison promises only a sign, so it is reduced to -1, 0 or 1 before the two
      // are compared.
      const int reference = toUtf16(a).compare(toUtf16(b));
      const int expected = reference < 0 ? -1 : (reference > 0 ? 1 : 0);
      EXPECT_EQ(compareUtf16(a, b), expected) << "\"" << a << "\" vs \"" << b << "\"";
    }
  }
}

TEST(Text, RemovesDiacritics) {
  EXPECT_EQ(removeDiacritics("Été: plan/1, b"), "Ete: plan/1, b");
  EXPECT_EQ(removeDiacritics("Ångström Ça naïve ñ"), "Angstrom Ca naive n");
  EXPECT_EQ(removeDiacritics("plain"), "plain");
}

TEST(Text, TrimsUnicodeWhiteSpaceAndBom) {
  EXPECT_EQ(trim("\uFEFF\u00A0 a b \t\u2003"), "a b");
  EXPECT_EQ(trim("   "), "");
  EXPECT_EQ(trim(""), "");
}

TEST(RegExp, FollowsEcmaScriptClasses) {
  // \s covers Unicode white space; \d and \w stay ASCII.
  EXPECT_TRUE(RegExp("^\\s+$").hasMatch("\u00A0\u3000 \t"));
  EXPECT_TRUE(RegExp("^[\\sa]+$").hasMatch("a\u2003a"));
  EXPECT_FALSE(RegExp("^\\S$").hasMatch("\u00A0"));
  EXPECT_FALSE(RegExp("\\d").hasMatch("\u0663"));  // Arabic-Indic digit three
  EXPECT_FALSE(RegExp("\\w").hasMatch("é"));
  EXPECT_TRUE(RegExp("\\u00e9").hasMatch("é"));
  EXPECT_TRUE(RegExp("É", {.caseSensitive = false}).hasMatch("é"));
  // In ECMAScript an empty class matches no character, and the bracket after the opening one is
  // not taken as a literal.
  EXPECT_FALSE(RegExp("[]").hasMatch("a"));
  EXPECT_TRUE(RegExp("a$").hasMatch("a"));
  // Without multiLine the dollar sign holds at the very end only, not before a final line feed as
  // in Perl.
  EXPECT_FALSE(RegExp("a$").hasMatch("a\n"));
  EXPECT_TRUE(RegExp("a$", {.multiLine = true}).hasMatch("a\nb"));
  EXPECT_FALSE(RegExp("a.b").hasMatch("a\nb"));
  EXPECT_TRUE(RegExp("a.b", {.dotAll = true}).hasMatch("a\nb"));
}

TEST(RegExp, MatchesGroupsAndReplaces) {
  RegExp re("([+-]?\\d*\\.?\\d+(?:[eE][+-]?\\d+)?)");
  auto m = re.firstMatch("size: 1.5 KB");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->group(1), "1.5");
  EXPECT_EQ(m->start(), 6u);
  EXPECT_EQ(m->groupCount(), 1u);
  // A group that took no part in the match is nullopt, which keeps it apart from a group that
  // matched an empty text.
  EXPECT_EQ(RegExp("(a)|(b)").firstMatch("b")->group(1), std::nullopt);

  EXPECT_EQ(RegExp("\\s{2,}").replaceAll("a  b\t\tc d", " "), "a b c d");
  EXPECT_EQ(RegExp("([A-Z])").replaceAllMapped("fileSystemApp",
                                              [](const RegExpMatch& mm) { return "_" + *mm.group(1); }),
            "file_System_App");
  EXPECT_EQ(RegExp("x").replaceFirst("axbx", "$1"), "a$1bx");  // literal replacement
  // The three matches are "aa" at 0, then an empty one at 2 and another at the end, 3.
  EXPECT_EQ(RegExp("a*").allMatches("aab").size(), 3u);
  // An empty match moves on by a whole character, so no dash falls between the surrogates or the
  // bytes of one.
  EXPECT_EQ(RegExp("").replaceAll("é😀", "-"), "-é-😀-");
  EXPECT_TRUE(RegExp("^[+-]?\\d+$").matchesWhole("+12"));
  EXPECT_FALSE(RegExp("\\d+").matchesWhole("12a"));
}

TEST(RegExp, RejectsBadPatternsAndBoundsUserPatterns) {
  EXPECT_THROW(RegExp("(a"), RegExpError);
  EXPECT_THROW(RegExp("[z-a]"), RegExpError);
  // Catastrophic backtracking is stopped for user-given patterns.
  RegExp evil("^(a+)+$", {.userPattern = true});
  // The nested plus can split forty letters in exponentially many ways before the final mark fails
  // them all, so the search ends in an exception, not in false.
  EXPECT_THROW(evil.hasMatch(std::string(40, 'a') + "!"), RegExpError);
  EXPECT_TRUE(evil.hasMatch("aaaa"));
  // Invalid UTF-8 in the subject is no error.
  EXPECT_TRUE(RegExp("b").hasMatch("a\xff" "b"));
}

}  // namespace
}  // namespace tavrix::text
