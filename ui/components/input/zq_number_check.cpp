/*
 * Reads typed text as a number and turns it into a validation message, a stepper start or an entry
 * in the decimal list. Both message methods format their bounds in their own style and leave the
 * decision to one shared helper, which compares doubles. The decimal list holds an edited value
 * apart from its entries until submit swaps it in for the selected one.
 */
#include "ui/components/input/zq_number_check.h"

#include <algorithm>
#include <limits>

#include "core/extensions/number_extension.h"
#include "core/extensions/string_extension.h"
#include "core/translations/tavrix_text.h"

namespace tavrix {

namespace {

std::string integerText(std::int64_t value) { return std::to_string(value); }

struct Bounds {
  std::string minimum;
  std::string maximum;
};

// The first case that applies wins: empty, not a number, below the minimum, above the maximum.
// Bounds are inclusive. With 5 and 10, empty text asks for a number between them, "4" for a larger
// one, and "10" passes. With 0 and 10, empty text just asks for a number, since there is no range
// to name.
std::optional<std::string> message(std::string_view text, double minimum, double maximum, const Bounds& shown,
                                   const TavrixText& texts) {
  if (text.empty()) {
    if (minimum == 0 || maximum == 0) return std::string(texts.enterANumber());
    return texts.enterNumberBetween(shown.minimum, shown.maximum);
  }
  const auto value = ZQNumberCheck::parse(text);
  if (!value) return texts.notAValidNumber(text);
  if (minimum != 0 && *value < minimum) {
    return texts.enterNumberLargerThan(shown.minimum);
  }
  if (maximum != 0 && *value > maximum) {
    return texts.enterNumberSmallerThan(shown.maximum);
  }
  return std::nullopt;
}

}  // namespace

std::optional<double> ZQNumberCheck::parse(std::string_view text) {
  return parseDoubleStrict(text, -std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
}

std::optional<std::string> ZQNumberCheck::integerMessage(std::string_view text, std::int64_t minimum,
                                                         std::int64_t maximum, const TavrixText& texts) {
  // The comparison runs on doubles, but the shown bounds are formatted from the integers
  // themselves, so the message keeps their exact digits.
  return message(text, static_cast<double>(minimum), static_cast<double>(maximum),
                 {integerText(minimum), integerText(maximum)}, texts);
}

std::optional<std::string> ZQNumberCheck::floatMessage(std::string_view text, double minimum, double maximum,
                                                       const TavrixText& texts) {
  return message(text, minimum, maximum, {formatDouble(minimum), formatDouble(maximum)}, texts);
}

double ZQNumberCheck::stepperStart(std::string_view text, bool integer) {
  if (integer) {
    const auto value =
        parseDecimalIntStrict(text, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
    return static_cast<double>(value.value_or(0));
  }
  return parse(text).value_or(0);
}

ZQFloatList::ZQFloatList(const std::vector<double>& values) : values_(values) { normalise(); }

std::string ZQFloatList::text(double value) { return formatDouble(value); }

std::vector<std::string> ZQFloatList::tags() const {
  std::vector<std::string> tags;
  tags.reserve(values_.size());
  for (double value : values_) tags.push_back(text(value));
  return tags;
}

void ZQFloatList::edit(std::string_view text) {
  if (auto value = ZQNumberCheck::parse(text)) {
    edited_ = *value;
  } else {
    // select() accepts any string, so the selected text may not parse either; 0 is the last
    // resort.
    edited_ = ZQNumberCheck::parse(selected_).value_or(0);
  }
}

void ZQFloatList::submit() {
  // The old value must go before the new one is added: if both have the same text, removing
  // afterwards would delete the new one too. With {1, 2.5}, "2.5" selected and 0.5 edited, the
  // list becomes {0.5, 1}.
  remove(selected_);
  values_.push_back(edited_);
  normalise();
  selected_ = std::string(kNoneSelected);
}

void ZQFloatList::remove(std::string_view tag) {
  std::erase_if(values_, [tag](double value) { return text(value) == tag; });
}

void ZQFloatList::normalise() {
  std::vector<double> unique;
  for (double value : values_) {
    // Duplicates are found by comparing the doubles, not their texts: {2.5, 1, 2.5} becomes {1,
    // 2.5}.
    if (std::find(unique.begin(), unique.end(), value) == unique.end()) unique.push_back(value);
  }
  std::stable_sort(unique.begin(), unique.end());
  values_ = std::move(unique);
}

}  // namespace tavrix
