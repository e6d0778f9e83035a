/*
 * Turns what a number field holds into the text its input or label shows, and the typed text back
 * into the value to save. On the way out, currency amounts pass through the locale's format; the
 * other kinds show the field's text as it is. On the way back, value picks the rule of the kind,
 * which tidies the text and parses it strictly; a text that does not parse is logged and returned
 * as text rather than dropped. The ways meet in currencyValue, which compares the input with
 * firstText.
 */
#include "metadata/input_types/editors/zq_number_editor_values.h"

#include <algorithm>
#include <limits>
#include <cmath>
#include <memory>

#include "core/extensions/number_extension.h"
#include "core/extensions/string_extension.h"
#include "core/formatters/zq_formatters_mixin.h"
#include "core/text/icu_calls.h"
#include "core/text/text.h"
#include "core/tracing/zq_tracer_mixin.h"

namespace tavrix {

namespace {

struct NumberEditorFormatters : ZQFormattersMixin {};

std::string numberLabel(const std::string& text) { return NumberEditorFormatters{}.formatEmpty(text); }

const engine::log::Logger& integerInputLogger() { return engine::log::Logger::get("ZQMetadataEditorIntegerInput"); }
const engine::log::Logger& floatInputLogger() { return engine::log::Logger::get("_ZQMetadataEditorFloatInputState"); }
const engine::log::Logger& currencyInputLogger() {
  return engine::log::Logger::get("_ZQMetadataEditorCurrencyInputState");
}

// Removes every occurrence of the pattern.
std::string without(std::string text, std::string_view pattern) {
  // The search resumes where it erased, since the text behind has moved up and may start with the
  // pattern again. The pattern must not be empty: it would match forever without shortening the
  // text.
  for (std::size_t at = text.find(pattern); at != std::string::npos; at = text.find(pattern, at)) {
    text.erase(at, pattern.size());
  }
  return text;
}

}  // namespace

ZQNumberEditorValue::ZQNumberEditorValue(ZQMetadataEditorField field, ZQNumberEditorKind kind, std::string locale)
    : field_(std::move(field)), kind_(kind), locale_(std::move(locale)) {}

// An integer bound written as "10.5" does not read as a whole number and gives 0, just as a
// missing one does.
double ZQNumberEditorValue::bound(std::string_view key) const {
  const std::string text = field_.setting(key).toString();
  if (kind_ == ZQNumberEditorKind::integer) {
    auto whole = readInteger(text);
    return whole ? static_cast<double>(*whole) : 0;
  }
  auto decimal = parseDoubleStrict(text);
  return decimal && std::isfinite(*decimal) ? *decimal : 0;
}

bool ZQNumberEditorValue::roundToHalves() const {
  return kind_ == ZQNumberEditorKind::decimal && field_.booleanSetting("roundToHalves");
}

std::string ZQNumberEditorValue::firstText() const {
  switch (kind_) {
    case ZQNumberEditorKind::integer: return field_.shownText(Value("0"));
    case ZQNumberEditorKind::decimal: return field_.shownText(Value("0.0"));
    case ZQNumberEditorKind::currency: return transformValue(field_.shownValue(Value("0.0")));
  }
  return {};
}

std::string ZQNumberEditorValue::labelText() const {
  if (kind_ == ZQNumberEditorKind::currency) return numberLabel(transformValue(field_.shownValue(Value("0.0"))));
  return numberLabel(field_.shownText(Value("--")));
}

Value ZQNumberEditorValue::value(std::optional<std::string> inputText) const {
  switch (kind_) {
    case ZQNumberEditorKind::integer: return integerValue(std::move(inputText));
    case ZQNumberEditorKind::decimal: return decimalValue(std::move(inputText));
    case ZQNumberEditorKind::currency: return currencyValue(std::move(inputText));
  }
  return {};
}

// None tells the caller to return the record's value untouched, with its own type. Drawn disabled,
// the stored value is parsed like typed text instead, so an integer field holding "12.7" gives 12
// and one without a value gives 0.
std::optional<std::string> ZQNumberEditorValue::textToRead(const std::optional<std::string>& inputText,
                                                           const char* zero) const {
  if (inputText) return text::trim(*inputText);
  if (!drawnDisabled()) return std::nullopt;
  const Value stored = field_.recordValue();
  return text::trim(stored.isNull() ? std::string(zero) : stored.toString());
}

Value ZQNumberEditorValue::integerValue(std::optional<std::string> inputText) const {
  std::optional<std::string> read = textToRead(inputText, "0");
  if (!read) return field_.recordValue();
  std::string text = std::move(*read);
  // Cuts rather than rounds: "12.7" becomes "12". The empty check has to follow, because ".5"
  // leaves nothing before the point and then counts as 0.
  if (auto dot = text.find('.'); dot != std::string::npos) text = text.substr(0, dot);
  if (text.empty()) text = "0";
  if (auto whole = readInteger(text)) return Value(*whole);
  ZQTracerMixin::warning(integerInputLogger(), field_.name() + " Name Not an integer " + text);
  return Value(text);
}

Value ZQNumberEditorValue::decimalValue(std::optional<std::string> inputText) const {
  std::optional<std::string> read = textToRead(inputText, "0.0");
  if (!read) return field_.recordValue();
  std::string text = std::move(*read);
  if (text.empty()) text = "0.0";
  const std::string clean = cleaned(text);
  std::optional<double> number = parseDoubleStrict(clean);
  // Doubling, rounding and halving finds the nearest half: 2.3 goes to 4.6, 5 and 2.5. Ties go
  // away from zero, so 2.25 also gives 2.5. A number that is not finite is dropped, and the text
  // is returned instead.
  if (number && roundToHalves()) {
    number = std::isfinite(*number) ? std::optional(std::round(*number * 2) / 2) : std::nullopt;
  }
  if (number) return Value(*number);
  ZQTracerMixin::finest(floatInputLogger(), field_.name() + " Name Not a float " + clean);
  return Value(clean);
}

Value ZQNumberEditorValue::currencyValue(std::optional<std::string> inputText) const {
  if (!inputText) return field_.recordValue();
  // Left as shown: the stored amount itself, not the rounded text of it.
  const Value shown = field_.shownValue(Value());
  // A stored 1234.567 shown as "1234.57" comes back as 1234.567. Without a stored or default
  // value, shown is null, so the text of 0 is parsed like a typed one.
  if (*inputText == firstText() && shown.isNum()) return Value(shown.asNum());
  std::string text = text::trim(*inputText);
  if (text.empty()) text = "0";
  const std::string clean = cleaned(text);
  if (auto number = readDecimal(clean)) return Value(*number);
  ZQTracerMixin::finest(currencyInputLogger(), field_.name() + " Name Not a float " + clean);
  return Value(clean);
}

std::string ZQNumberEditorValue::transformValue(const Value& value) const {
  auto amount = readDecimal(value.toString());
  return currencyText(amount.value_or(0), locale_);
}

std::string ZQNumberEditorValue::currencyText(double amount, std::string_view locale) {
  const auto format = icu::calls().currencyFormat(locale, false);
  // The outer trim catches plain blanks that stood behind a non-breaking one, which cleaned
  // removes only after its own trim.
  return text::trim(cleaned(format ? format->format(amount) : formatDouble(amount)));
}

std::string ZQNumberEditorValue::cleaned(std::string_view text) {
  std::string out = text::trim(text);
  for (char& c : out) {
    if (c == ',') c = '.';
  }
  out = without(std::move(out), "\u00A0");
  out = without(std::move(out), "\u202F");
  return out;
}

std::optional<double> ZQNumberEditorValue::readDecimal(std::string_view text) {
  std::string clean = cleaned(text);
  // Points before the last one separate thousands.
  if (auto last = clean.rfind('.'); last != std::string::npos) {
    // "1.234,50" is "1.234.50" by now; the head becomes "1234" and ".50" is put back, giving
    // 1234.5. A single separator is always the decimal one, so "1,234" reads as 1.234.
    std::string head = clean.substr(0, last);
    head.erase(std::remove(head.begin(), head.end(), '.'), head.end());
    clean = head + clean.substr(last);
  }
  return parseDoubleStrict(clean);
}

std::optional<std::int64_t> ZQNumberEditorValue::readInteger(std::string_view text) {
  return parseDecimalIntStrict(text, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
}

}  // namespace tavrix
