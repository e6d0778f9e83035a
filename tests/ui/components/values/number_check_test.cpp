// The number inputs' decisions: the message under a typed number in both
// languages, every bound that is set being checked, the steppers' bounds and
// start values, and the decimal list's edits.

#include <gtest/gtest.h>

#include "core/labels/label_translations.h"
#include "ui/components/input/zq_number_check.h"

namespace tavrix {
namespace {

struct IntegerCase {
  const char* text;
  // A bound of 0 means that it is not set, so 5 and 0 is a minimum of 5 with no maximum, not an
  // empty range: 3 is refused and 500 passes.
  std::int64_t minimum, maximum;
  bool dutch;
  // No value means that the text is accepted.
  std::optional<std::string> message;
};

// An empty text names the range only when both bounds are set; with one or none it just asks for a
// number. The bounds themselves are allowed, though the message says "smaller than": 10 passes in
// 1 to 10. A fraction such as "2.5" gets no message here either.
TEST(ZQNumberCheckTest, IntegerMessages) {
  const IntegerCase cases[] = {
      {"", 1, 5000, false, "Enter a number between 1 and 5000"},
      {"", 1, 9, true, "Voer een waarde in tussen 1 en 9"},
      {"", 0, 5000, false, "Enter a number"},
      {"", 0, 0, true, "Voer een waarde in"},
      {"", 5, 0, false, "Enter a number"},
      {"12a", 1, 10, false, "'12a' is not a valid number"},
      {"-", -255, 255, true, "'-' is een ongeldige waarde"},
      {"50", 1, 10, false, "Enter a number smaller than 10"},
      {"0", 1, 10, true, "Voer een waarde in groter dan 1"},
      {"3", 5, 0, false, "Enter a number larger than 5"},
      {"500", 5, 0, false, std::nullopt},
      {"-3", -255, 255, false, std::nullopt},
      {"-300", -255, 255, false, "Enter a number larger than -255"},
      {"10", 1, 10, false, std::nullopt},
      {"2.5", 1, 10, false, std::nullopt},
      // A maximum is checked with no minimum set, too.
      {"50", 0, 10, false, "Enter a number smaller than 10"},
      {"7", 0, 10, false, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ZQNumberCheck::integerMessage(c.text, c.minimum, c.maximum, (c.dutch ? appTextNL() : appTextEN())), c.message)
        << "'" << c.text << "' in " << c.minimum << ".." << c.maximum;
  }
}

struct FloatCase {
  const char* text;
  // As with the integers, 0 stands for a bound that is not set.
  double minimum, maximum;
  std::optional<std::string> message;
};

TEST(ZQNumberCheckTest, FloatMessagesWriteTheirBoundsAsDecimals) {
  const FloatCase cases[] = {
      {"7", 0.1, 5.0, "Enter a number smaller than 5.0"},
      {"0.05", 0.1, 5.0, "Enter a number larger than 0.1"},
      {"", 0.1, 9999999.0, "Enter a number between 0.1 and 9999999.0"},
      {"", 0, 5.0, "Enter a number"},
      {"2.5", 0.1, 5.0, std::nullopt},
      {"1.2.3", 0.1, 5.0, "'1.2.3' is not a valid number"},
      // Each bound that is set is checked on its own.
      {"7", 0, 5.0, "Enter a number smaller than 5.0"},
      {"3", 5, 0, "Enter a number larger than 5.0"},
      {"30", 5, 0, std::nullopt},
      // Only a finite number is one: what no bound can be compared with is none.
      {"nan", 0.1, 5.0, "'nan' is not a valid number"},
      {"inf", 5, 0, "'inf' is not a valid number"},
      {"-inf", 0, 5.0, "'-inf' is not a valid number"},
      {"1e400", 5, 0, "'1e400' is not a valid number"},
      {"--", 0.1, 5.0, "'--' is not a valid number"},
      {"2.5 mm", 0.1, 5.0, "'2.5 mm' is not a valid number"},
      {"+2.5", 0.1, 5.0, std::nullopt},
      {"99999999999999999999", 0.1, 9999999.0, "Enter a number smaller than 9999999.0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ZQNumberCheck::floatMessage(c.text, c.minimum, c.maximum, appTextEN()), c.message)
        << "'" << c.text << "' in " << c.minimum << ".." << c.maximum;
  }
}

TEST(ZQNumberCheckTest, SteppersRunFromTheMinimumToTheMaximumOrTheMinimumPlus128) {
  EXPECT_EQ(ZQNumberCheck::stepperMaximum(1, 0), 129);
  EXPECT_EQ(ZQNumberCheck::stepperMaximum(2, 0), 130);
  EXPECT_EQ(ZQNumberCheck::stepperMaximum(1, 5000), 5000);
  // The second argument asks for a whole number. "3.5" then starts at 0, and so does a text of
  // twenty nines, which is beyond 64 bits. Whatever can't be read starts at 0 too.
  EXPECT_EQ(ZQNumberCheck::stepperStart("12", true), 12);
  EXPECT_EQ(ZQNumberCheck::stepperStart("3.5", true), 0);
  EXPECT_EQ(ZQNumberCheck::stepperStart("3.5", false), 3.5);
  EXPECT_EQ(ZQNumberCheck::stepperStart("x", false), 0);
  EXPECT_EQ(ZQNumberCheck::stepperStart("nan", false), 0);
  EXPECT_EQ(ZQNumberCheck::stepperStart("99999999999999999999", true), 0);
}

std::vector<std::string> tags(const ZQFloatList& list) { return list.tags(); }
using Tags = std::vector<std::string>;

// Values are compared and kept as numbers but selected, removed and shown as texts with a decimal,
// so the typed "3" becomes "3.0".
TEST(ZQFloatListTest, StartsSortedWithoutDuplicatesAndReplacesTheSelectedValue) {
  ZQFloatList list({2.0, 1.0, 2.0});
  EXPECT_EQ(tags(list), (Tags{"1.0", "2.0"}));
  // With nothing selected the selection reads "0.0", which is not in this list. Submitting then
  // adds the value instead of replacing one, and the selection stays at "0.0".
  EXPECT_EQ(list.selected(), "0.0");

  list.edit("3");
  list.submit();
  EXPECT_EQ(tags(list), (Tags{"1.0", "2.0", "3.0"}));
  EXPECT_EQ(list.selected(), "0.0");

  // Now the selected text matches a value, so submitting puts 2.5 in the place of 2.0 and the
  // count stays at three.
  list.select("2.0");
  list.edit("2.5");
  list.submit();
  EXPECT_EQ(tags(list), (Tags{"1.0", "2.5", "3.0"}));

  list.remove("1.0");
  EXPECT_EQ(tags(list), (Tags{"2.5", "3.0"}));

  // Replacing 2.5 by a value already there keeps one of it.
  list.select("2.5");
  list.edit("3");
  list.submit();
  EXPECT_EQ(tags(list), (Tags{"3.0"}));
}

// The default selection "0.0" can't be told from a real 0.0 in the list. Submitting 4 therefore
// gives two values, not the three that adding would give.
TEST(ZQFloatListTest, WithNothingSelectedAValueZeroIsReplaced) {
  ZQFloatList list({0.0, 1.0});
  list.edit("4");
  list.submit();
  EXPECT_EQ(tags(list), (Tags{"1.0", "4.0"}));
}

TEST(ZQFloatListTest, AnUnreadableTextEditsTheSelectedValueOrZero) {
  ZQFloatList list({1.0, 2.5});
  list.select("2.5");
  // The empty text does not count as 0: the edit falls back to the selected 2.5.
  list.edit("");
  EXPECT_EQ(list.edited(), 2.5);
  // 0.0 is not in this list, yet it can be selected, and the lone "-" then falls back to 0.
  list.select("0.0");
  list.edit("-");
  EXPECT_EQ(list.edited(), 0);
}

}  // namespace
}  // namespace tavrix
