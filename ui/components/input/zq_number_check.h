#pragma once

// What the number inputs decide without a screen: the message under a typed
// number, the bounds of their steppers, and the edits of the decimal list.
//
// Bounds: 0 stands for "no bound". Every bound that is set is checked, each
// on its own: with a minimum of 0 and a maximum of 10, 50 is too large.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrix {

class TavrixText;

class ZQNumberCheck {
 public:
  // The integer input's pattern ("^[0-9]+$", "^-?[0-9]+$").
  static constexpr std::string_view positiveInteger = "^[0-9]+$";
  static constexpr std::string_view negativeInteger = "^-?[0-9]+$";

  // The text read as a number, whole or decimal; nothing when it is none.
  static std::optional<double> parse(std::string_view text);

  // The message for a typed text, or nothing when it is a number within the
  // bounds that are set. Integer bounds are written as digits (5000),
  // decimal bounds with their point (5.0).
  static std::optional<std::string> integerMessage(std::string_view text, std::int64_t minimum, std::int64_t maximum,
                                                   const TavrixText& texts);
  static std::optional<std::string> floatMessage(std::string_view text, double minimum, double maximum,
                                                 const TavrixText& texts);

  // The stepper's upper bound: the maximum, or the minimum + 128 when no
  // maximum is set.
  static double stepperMaximum(double minimum, double maximum) { return maximum != 0 ? maximum : minimum + 128; }
  // The stepper's start value: the text read as a number of the input's
  // kind (a whole number for integers), 0 when it is none.
  static double stepperStart(std::string_view text, bool integer);
};

// The values of the decimal-list input: sorted ascending, without
// duplicates; a value is matched to a tag by its text (formatDouble: 1.0,
// 2.5). The field edits the selected tag's value, "0.0" while none is.
class ZQFloatList {
 public:
  static constexpr std::string_view kNoneSelected = "0.0";

  explicit ZQFloatList(const std::vector<double>& values);

  const std::vector<double>& values() const { return values_; }
  std::vector<std::string> tags() const;
  const std::string& selected() const { return selected_; }
  double edited() const { return edited_; }

  // The field's text changed: the edited value is the text read as a
  // decimal, else the selected text read as one, else 0.
  void edit(std::string_view text);
  // Enter: the selected value (every value with its text) is replaced by the
  // edited one; nothing is selected afterwards.
  void submit();
  // A tap on a tag: it becomes the selected one.
  void select(std::string tag) { selected_ = std::move(tag); }
  // A tap on a tag's close icon: every value with the tag's text goes.
  void remove(std::string_view tag);

  static std::string text(double value);

 private:
  void normalise();

  std::vector<double> values_;
  std::string selected_{kNoneSelected};
  double edited_ = 0;
};

}  // namespace tavrix
