#pragma once

// The value rules of the number editors, tested without a screen: the
// integer, float and currency inputs. Each reads its bounds and steppers from
// the definition's settings, gives the input's first text and the label's
// text, and turns the typed text back into a number (a text that is none
// comes back as that text).
//
// A currency amount is shown in the currency format of the locale without a
// symbol, with two decimals and without grouping marks, its decimal comma
// turned into a point ("1234.50"); an input left as it was shown gives the
// stored number back unchanged, and a text in that form reads as its number.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/values/value.h"
#include "metadata/input_types/editors/zq_metadata_editor_field.h"

namespace tavrix {

enum class ZQNumberEditorKind { integer, decimal, currency };

class ZQNumberEditorValue {
 public:
  // locale: the currency formatter's ("nl_NL", "en_US").
  ZQNumberEditorValue(ZQMetadataEditorField field, ZQNumberEditorKind kind, std::string locale = "nl_NL");

  bool drawnDisabled() const { return field_.shouldRenderDisabled(true); }
  // "minimumValue", "maximumValue": whole numbers for the integer input,
  // decimals for the others; 0 (no bound) when absent or unreadable.
  double minimumValue() const { return bound("minimumValue"); }
  double maximumValue() const { return bound("maximumValue"); }
  bool withSteppers() const { return field_.booleanSetting("withSteppers"); }
  // The float input only.
  bool roundToHalves() const;

  // The record's value, else "defaultValue", as the input first shows it:
  // "0" (integer), "0.0" (float) or the currency text of 0 when none.
  std::string firstText() const;
  // The label's text when drawn disabled.
  std::string labelText() const;
  // getValue for the input's text (none: the input is not shown).
  Value value(std::optional<std::string> inputText) const;

  // The currency text of an amount in the locale ("1234.50").
  static std::string currencyText(double amount, std::string_view locale);
  // A text read as a decimal number: trimmed, "," as ".", non-breaking
  // blanks removed, every point but the last a grouping mark; none when it
  // does not read.
  static std::optional<double> readDecimal(std::string_view text);
  // The text cleaned as readDecimal cleans it before reading.
  static std::string cleaned(std::string_view text);
  // A base-10 whole number: an optional minus and digits.
  static std::optional<std::int64_t> readInteger(std::string_view text);

 private:
  double bound(std::string_view key) const;
  // The currency text of a value (its text read as a decimal, 0 when it
  // does not read).
  std::string transformValue(const Value& value) const;
  // The text a value is read from: the typed text, or, while the input is
  // drawn as a label, the stored value (zero when none); nothing when the
  // untouched input gives the stored value itself.
  std::optional<std::string> textToRead(const std::optional<std::string>& inputText, const char* zero) const;
  Value integerValue(std::optional<std::string> inputText) const;
  Value decimalValue(std::optional<std::string> inputText) const;
  Value currencyValue(std::optional<std::string> inputText) const;

  ZQMetadataEditorField field_;
  ZQNumberEditorKind kind_;
  std::string locale_;
};

}  // namespace tavrix
