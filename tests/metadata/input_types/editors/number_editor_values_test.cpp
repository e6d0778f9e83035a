// The value rules of the number editors: bounds, first texts, labels and
// what getValue reads from the typed text; an amount of 1000 or more reads
// back as the number it is.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/log/logger.h"
#include "tests/core/reactive/reactive_test_support.h"
#include "metadata/input_types/editors/zq_number_editor_values.h"
#include "tests/metadata/input_types/editors/editor_field_fixture.h"

namespace tavrix {
namespace {

using testing::editorField;
using testing::described;
using NumberKind = ZQNumberEditorKind;


// Checks how number editors turn settings, stored values and typed text into numbers, for the
// integer, decimal and currency kinds. Each test builds a field, wraps it with a kind and asks for
// one side of the exchange: the bounds, the text shown first, the label, or the value read back.
// Typed text goes in as a string, while std::nullopt stands for an editor without an input.
// Results are compared through described(), which names the type, so that int 0, double 0.0 and
// the text '0' cannot pass for one another.
TEST(NumberEditorValueTest, BoundsAreReadFromTheSettingsTextAndZeroIsNone) {
  struct Case {
    NumberKind kind;
    Value setting;
    double bound;
  };
  // The kind decides what is readable: 1.5 is a bound for a decimal but gives 0 for an integer,
  // whether it comes as a number or as text. It is not cut to 1, unlike the typed text 12.7
  // further down. Negative bounds are kept.
  const Case cases[] = {
      {NumberKind::integer, Value(10), 10},     {NumberKind::integer, Value("10"), 10}, {NumberKind::integer, Value("1.5"), 0},
      {NumberKind::integer, Value(1.5), 0},     {NumberKind::integer, Value(), 0},      {NumberKind::integer, Value("-4"), -4},
      {NumberKind::decimal, Value(1.5), 1.5},   {NumberKind::decimal, Value("2.25"), 2.25}, {NumberKind::decimal, Value("abc"), 0},
      {NumberKind::currency, Value("-3"), -3},
  };
  for (const auto& c : cases) {
    // The same setting serves as both minimum and maximum, so one expected number per row covers
    // both readers.
    ZQNumberEditorValue values(editorField({.settings = {{"minimumValue", c.setting}, {"maximumValue", c.setting}}}),
                               c.kind);
    EXPECT_EQ(values.minimumValue(), c.bound) << c.setting.toString();
    EXPECT_EQ(values.maximumValue(), c.bound) << c.setting.toString();
  }
  EXPECT_TRUE(ZQNumberEditorValue(editorField({.settings = {{"withSteppers", Value(true)}}}), NumberKind::integer).withSteppers());
  // Rounding to halves is not taken over for amounts, even when the setting is on; otherwise 12.30
  // would turn into 12.50.
  EXPECT_FALSE(ZQNumberEditorValue(editorField({.settings = {{"roundToHalves", Value(true)}}}), NumberKind::currency)
                   .roundToHalves());
}

TEST(NumberEditorValueTest, TheIntegerInputReadsAWholeNumberCutAtThePoint) {
  struct Case {
    const char* typed;
    std::string value;
  };
  // Spaces around the number are dropped and the part after the point is cut, not rounded, so 12.7
  // gives 12. What cannot be read, such as a lone minus or 0x10, comes back as the typed text
  // instead of becoming 0.
  const Case cases[] = {
      {"0", "int 0"}, {"", "int 0"}, {" 42 ", "int 42"}, {"12.7", "int 12"}, {"-7", "int -7"}, {"-", "'-'"},
      {"12a", "'12a'"}, {"0x10", "'0x10'"},
  };
  const ZQNumberEditorValue values(editorField(), NumberKind::integer);
  EXPECT_EQ(values.firstText(), "0");
  for (const auto& c : cases) EXPECT_EQ(described(values.value(std::string(c.typed))), c.value) << c.typed;
}

TEST(NumberEditorValueTest, AnUnreadableIntegerIsLoggedAsAWarning) {
  // The capture has to exist before the value is read, since the warning is written during that
  // call.
  testing::LogCapture logs;
  ZQNumberEditorValue(editorField({.name = "count"}), NumberKind::integer).value(std::string("-"));
  const auto lines = logs.messages("ZQMetadataEditorIntegerInput", engine::log::Level::WARNING);
  // Exactly one line is expected, so a second warning for the same reading would fail the test.
  // The message carries the field's name and the typed text, by which the field can be found in a
  // log.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines.front().find("count Name Not an integer -"), std::string::npos) << lines.front();
}

TEST(NumberEditorValueTest, WithoutAnInputTheNumberComesFromTheRecord) {
  // Not a label: the stored value unchanged (none when absent).
  EXPECT_EQ(described(ZQNumberEditorValue(editorField({.value = Value("7")}), NumberKind::integer).value(std::nullopt)), "'7'");
  EXPECT_EQ(described(ZQNumberEditorValue(editorField(), NumberKind::decimal).value(std::nullopt)), "none");
  // A label: the stored value read, 0 without one (the default plays no part).
  const ZQNumberEditorValue label(editorField({.settings = {{"defaultValue", Value(5)}}, .disabled = true}),
                                  NumberKind::integer);
  // What the label shows and what it gives back differ here: the default 5 is displayed, but
  // saving must not store a number that the record never had, so the value is 0.
  EXPECT_EQ(label.labelText(), "5");
  EXPECT_EQ(described(label.value(std::nullopt)), "int 0");
  EXPECT_EQ(described(ZQNumberEditorValue(editorField({.disabled = true}), NumberKind::decimal).value(std::nullopt)),
            "double 0.0");
  // An amount without a stored number stays none, where the integer and decimal labels give a zero
  // of their own type.
  EXPECT_EQ(described(ZQNumberEditorValue(editorField({.disabled = true}), NumberKind::currency).value(std::nullopt)), "none");
  EXPECT_EQ(described(ZQNumberEditorValue(editorField({.value = Value(3.5), .disabled = true}), NumberKind::currency)
                      .value(std::nullopt)),
            "double 3.5");
}

TEST(NumberEditorValueTest, TheFloatInputRoundsToHalvesWhenAsked) {
  struct Case {
    const char* typed;
    bool halves;
    std::string value;
  };
  // Rounding works on the doubled number: 2.26 becomes 4.52, then 5, then 2.5, while 2.24 becomes
  // 4.48, then 4, then 2.0. Ties go away from zero, so 1.25 gives 1.5 and -1.25 gives -1.5. A
  // comma is read as the decimal point, with or without rounding.
  const Case cases[] = {
      {"2,26", true, "double 2.5"}, {"2.24", true, "double 2.0"},  {"1.25", true, "double 1.5"},
      {"-1.25", true, "double -1.5"}, {"abc", true, "'abc'"},       {"2,26", false, "double 2.26"},
      {"", false, "double 0.0"},    {"1e3", false, "double 1000.0"},
  };
  for (const auto& c : cases) {
    ZQNumberEditorValue values(editorField({.settings = {{"roundToHalves", Value(c.halves)}}}), NumberKind::decimal);
    EXPECT_EQ(described(values.value(std::string(c.typed))), c.value) << c.typed;
  }
  EXPECT_EQ(ZQNumberEditorValue(editorField(), NumberKind::decimal).firstText(), "0.0");
}

TEST(NumberEditorValueTest, AmountsShowTwoDecimalsWithAPointAndNoGrouping) {
  struct Case {
    double amount;
    const char* locale;
    const char* text;
  };
  // The locale changes nothing in these rows: Dutch amounts get a point as well, and thousands are
  // not grouped. The third decimal is rounded off, as in 1234567.891.
  const Case cases[] = {
      {12.5, "nl_NL", "12.50"},         {12.5, "en_US", "12.50"},        {1234.5, "nl_NL", "1234.50"},
      {1234567.891, "en_US", "1234567.89"}, {-1234.5, "nl_NL", "-1234.50"}, {0, "nl_NL", "0.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(ZQNumberEditorValue::currencyText(c.amount, c.locale), c.text) << c.amount;
}

TEST(NumberEditorValueTest, AnUntouchedAmountOf1000OrMoreGivesTheStoredNumber) {
  for (const char* locale : {"nl_NL", "en_US"}) {
    const ZQNumberEditorValue values(editorField({.value = Value(1234.5)}), NumberKind::currency, locale);
    EXPECT_EQ(values.firstText(), "1234.50") << locale;
    // Feeding the first text straight back imitates a user who opens the editor and saves without
    // typing. A point taken for a thousands mark would turn 1234.50 into 123450.
    EXPECT_EQ(described(values.value(values.firstText())), "double 1234.5") << locale;
    EXPECT_EQ(values.labelText(), "1234.50");
  }
  const ZQNumberEditorValue small(editorField({.value = Value(12.5)}), NumberKind::currency, "nl_NL");
  EXPECT_EQ(described(small.value(small.firstText())), "double 12.5");
}

TEST(NumberEditorValueTest, AnAmountTypedInTheShownFormReadsAsItsNumber) {
  struct Case {
    const char* typed;
    std::string value;
  };
  // In these rows the last point or comma is the decimal mark and the earlier ones are grouping:
  // 1.234.567,5 loses both points and reads 1234567.5. The two escapes are a no-break space and a
  // narrow no-break space, which are dropped as grouping too.
  const Case cases[] = {
      {"2500.75", "double 2500.75"},
      {"2500,75", "double 2500.75"},
      {"1.234.567,5", "double 1234567.5"},
      {"1,234.50", "double 1234.5"},
      {"1\u00A0234,50", "double 1234.5"},
      {"1\u202F234.50", "double 1234.5"},
      {"", "double 0.0"},
      {"ten", "'ten'"},
  };
  // The stored 1.0 differs from all the expected results, so a reading that fell back to the
  // record would show up.
  const ZQNumberEditorValue values(editorField({.value = Value(1.0)}), NumberKind::currency, "nl_NL");
  for (const auto& c : cases) EXPECT_EQ(described(values.value(std::string(c.typed))), c.value) << c.typed;
}

}  // namespace
}  // namespace tavrix
