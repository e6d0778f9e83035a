#pragma once

// The state of the number inputs (ZQFloatInput, ZQIntegerInput): a text
// input (ZQInputFieldState) whose params also carry minimumValue and
// maximumValue (0: no bound) and withSteppers. The text is checked against
// the bounds (ZQNumberCheck) from the first frame on and after each typed
// change, and the field keeps only what a number of the kind can hold (a
// minus only where the minimum is below 0, no more whole digits than the
// larger bound has, or than the type holds). With steppers, each step sets
// the text and tells onChanged. Whole numbers or decimals follow the type
// of the params' bounds.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "core/translations/tavrix_text.h"
#include "ui/components/input/zq_input_field_state.h"
#include "ui/components/input/zq_number_check.h"
#include "ui/kit/material/touch_spin.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/material/zq_number_input.h"

namespace tavrix {

template <class V>
class ZQNumberFieldState : public ZQInputFieldState<V> {
 public:
  void initState() override {
    ZQInputFieldState<V>::initState();
    this->postFrameCallback([this] { validate(); });
  }

  // The message shown under the field; nothing when the number is fine.
  const std::optional<std::string>& message() const { return message_; }

 protected:
  static constexpr bool kInteger = std::is_integral_v<decltype(std::declval<const V&>().params.minimumValue)>;

  // The field with the check's message under it and the number filter.
  ZQInputFieldParams numberField() {
    const auto& p = this->view().params;
    auto filter = std::make_shared<const material::ZQNumberFilter>(
        p.minimumValue < 0 ? -1 : 0, kInteger,
        material::ZQNumberFilter::wholeDigitsWithin(static_cast<double>(p.minimumValue),
                                                    static_cast<double>(p.maximumValue)));
    auto field = this->inputField(this->controller_, [this] { validate(); });
    field.error = message_;
    field.filter = [filter](const std::string& typed) { return filter->apply(typed); };
    return field;
  }

  // The steppers from the starting text, between the bounds (the maximum 128
  // above the minimum when there is none), with the kit's value icons.
  material::TouchSpinParams stepper() {
    const auto& p = this->view().params;
    const auto minimum = static_cast<double>(p.minimumValue);
    return {.value = ZQNumberCheck::stepperStart(p.text, kInteger),
            .integer = kInteger,
            .minimum = minimum,
            .maximum = ZQNumberCheck::stepperMaximum(minimum, static_cast<double>(p.maximumValue)),
            .onChanged = [this](double value) {
              auto text = material::TouchSpinSteps::format(value, kInteger);
              this->controller_->setText(text);
              this->report(text);
            },
            .subtractIcon = material::ZQIcon::make({.icon = material::ZQIcons::valueSubtract, .size = 24}),
            .addIcon = material::ZQIcon::make({.icon = material::ZQIcons::valueAdd, .size = 24}),
            .textStyle = {.size = 22, .weight = 400}};
  }

 private:
  void validate() {
    const auto& p = this->view().params;
    const TavrixText& texts = TavrixText::of(this->context());
    std::optional<std::string> message;
    if constexpr (kInteger) {
      message = ZQNumberCheck::integerMessage(this->text(), p.minimumValue, p.maximumValue, texts);
    } else {
      message = ZQNumberCheck::floatMessage(this->text(), p.minimumValue, p.maximumValue, texts);
    }
    this->setState([this, message] { message_ = message; });
  }

  std::optional<std::string> message_;
};

}  // namespace tavrix
