// The answers that the program gives without opening ICU, beside ICU's own
// answers to the same questions.

#include <gtest/gtest.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <string>
#include <vector>

#include "core/text/text.h"
#include "core/translations/text_locale.h"
#include "ui/forms/zq_validators.h"

namespace tavrix {
namespace {

TEST(IcuAnswers, WhiteSpaceIsIcusWhiteSpacePropertyAndTheByteOrderMark) {
  for (UChar32 c = 0; c <= 0x10FFFF; ++c) {
    const bool expected = c == 0xFEFF || u_hasBinaryProperty(c, UCHAR_WHITE_SPACE);
    ASSERT_EQ(text::isWhiteSpace(static_cast<char32_t>(c)), expected) << std::hex << c;
  }
}

// Trimmed with ICU's own steps: forward over the leading white space, back
// over the trailing one.
std::string trimmedWithIcu(std::string_view s) {
  const auto size = static_cast<int32_t>(s.size());
  const auto white = [](UChar32 c) { return c >= 0 && text::isWhiteSpace(static_cast<char32_t>(c)); };
  int32_t begin = 0;
  for (int32_t at = 0; at < size; begin = at) {
    UChar32 c = 0;
    U8_NEXT(s.data(), at, size, c);
    if (!white(c)) break;
  }
  if (begin == size) return {};
  int32_t end = size;
  for (int32_t at = size; at > begin; end = at) {
    UChar32 c = 0;
    U8_PREV(s.data(), begin, at, c);
    if (!white(c)) break;
  }
  return std::string(s.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin)));
}

TEST(IcuAnswers, TrimCutsWhatIcusStepsWouldCutAlsoAtIllFormedBytes) {
  // White space of one, two and three bytes, parts of it, stray trail bytes,
  // a four-byte character and plain letters, in every sequence of three.
  const std::vector<std::string> pieces = {" ",    "\t",   "\u00A0", "\u3000", "\uFEFF",         "\xE3\x80",
                                           "\x80", "\xC2", "a",      "é",      "\xF0\x9F\x98\x80", "\xE3\x80\x80\x80"};
  for (const auto& a : pieces) {
    for (const auto& b : pieces) {
      for (const auto& c : pieces) {
        const std::string s = a + b + c;
        ASSERT_EQ(text::trim(s), trimmedWithIcu(s)) << s;
      }
    }
  }
}

std::string icuLanguage(const std::string& name) {
  const icu::Locale canonical = icu::Locale::createCanonical(name.c_str());
  return canonical.isBogus() ? std::string() : std::string(canonical.getLanguage());
}

TEST(IcuAnswers, LanguageCodesAreIcusCanonicalLanguages) {
  // Every two-letter code in the plain forms, in both cases, with regions and
  // an encoding, including the codes that canonicalisation replaces.
  const std::vector<std::string> tails = {"", "_US", "-nl", "_BE", "_419", "_DD", ".UTF-8", "_NL.UTF-8", "_TW"};
  for (char a = 'a'; a <= 'z'; ++a) {
    for (char b = 'a'; b <= 'z'; ++b) {
      for (const std::string& code : {std::string{a, b}, std::string{static_cast<char>(a - 32), b}}) {
        for (const auto& tail : tails) {
          const std::string name = code + tail;
          ASSERT_EQ(canonicalLanguageCode(name), icuLanguage(name)) << name;
        }
      }
    }
  }
  // Other names, which ICU answers.
  for (const std::string name : {"", "x", "123", "eng", "deu_DE", "iw_IL", "zh_Hant_TW", "sr-Latn-RS", "en_US_POSIX",
                                 "nl_NL@euro", "en_US.", "en__US", "en-", "de_DE.UTF-8@euro", "no_NO_NY", "C"}) {
    EXPECT_EQ(canonicalLanguageCode(name), icuLanguage(name)) << name;
  }
}

TEST(IcuAnswers, PasswordCharacterClassesAreIcusInAsciiAndBeyond) {
  // A password of eight characters that lacks one class, the tested
  // character added: it meets the policy where the character is of the
  // missing class.
  std::vector<UChar32> characters;
  for (UChar32 c = 1; c < 0x80; ++c) characters.push_back(c);
  for (UChar32 c : {0xC4, 0xDF, 0x0663, 0x00BD, 0x2003, 0x03A3, 0x4E2D}) characters.push_back(c);
  for (UChar32 c : characters) {
    std::string character;
    char buffer[4];
    int32_t length = 0;
    U8_APPEND_UNSAFE(buffer, length, c);
    character.assign(buffer, static_cast<std::size_t>(length));
    const bool white = text::isWhiteSpace(static_cast<char32_t>(c));
    const bool capital = u_isupper(c), digit = !capital && u_isdigit(c);
    const bool symbol = !capital && !digit && !u_isalpha(c) && !white;
    EXPECT_EQ(forms::meetsPasswordPolicy("bbbbbb1!" + character), capital) << std::hex << c;
    EXPECT_EQ(forms::meetsPasswordPolicy("bbbbbbA!" + character), digit) << std::hex << c;
    EXPECT_EQ(forms::meetsPasswordPolicy("bbbbbbA1" + character), symbol) << std::hex << c;
  }
}

}  // namespace
}  // namespace tavrix
