#include "ui/components/input/zq_integer_input.h"

#include "core/translations/tavrix_text.h"
#include "engine/view/layout_views.h"
#include "ui/components/input/zq_input_field.h"
#include "ui/components/input/zq_number_check.h"
#include "ui/kit/material/touch_spin.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/material/zq_number_input.h"

namespace tavrix {

namespace ev = engine::view;

std::unique_ptr<ev::StateBase> ZQIntegerInput::createState() const { return std::make_unique<ZQIntegerInputState>(); }

void ZQIntegerInputState::initState() {
  controller_ = std::make_shared<ev::TextEditingController>(view().params.text);
  postFrameCallback([this] { validate(); });
}

void ZQIntegerInputState::validate() {
  const auto& p = view().params;
  const bool dutch = TavrixText::of(context()).language() == TextLanguage::nl;
  auto message = ZQNumberCheck::integerMessage(controller_->text(), p.minimumValue, p.maximumValue, dutch);
  setState([this, message] { message_ = message; });
}

ev::ViewPtr ZQIntegerInputState::build(ev::BuildContext& context) {
  const auto& p = view().params;
  // Follows the language of the texts.
  (void)TavrixText::of(context);
  if (p.withSteppers) {
    return material::TouchSpin::make(
        {.value = ZQNumberCheck::stepperStart(p.text, true),
         .integer = true,
         .minimum = static_cast<double>(p.minimumValue),
         .maximum = ZQNumberCheck::stepperMaximum(static_cast<double>(p.minimumValue), static_cast<double>(p.maximumValue)),
         .onChanged = [this](double value) {
           auto text = material::TouchSpinSteps::format(value, true);
           controller_->setText(text);
           if (view().params.onChanged) view().params.onChanged(text);
         },
         .subtractIcon = p.subtractIcon ? p.subtractIcon : material::ZQIcon::make({.icon = material::ZQIcons::valueSubtract, .size = 24}),
         .addIcon = p.addIcon ? p.addIcon : material::ZQIcon::make({.icon = material::ZQIcons::valueAdd, .size = 24}),
         .textStyle = {.size = 22, .weight = 400},
         .activeColor = p.activeColor.value_or(ev::Color::rgb(0x4CAF50)),
         .disabled = p.readOnly,
         .onValueTap = p.onValueTap});
  }
  auto filter = std::make_shared<const material::ZQNumberFilter>(p.minimumValue < 0 ? -1 : 0, true);
  std::optional<std::string> label = p.decoration ? (p.label ? std::optional(p.label()) : std::nullopt)
                                                  : material::inputLabel(p.label);
  ev::ViewPtr trailing;
  if (p.decoration) trailing = p.decoration->suffix;
  return zqInputField({.controller = controller_,
                       .label = label,
                       .hint = material::inputHint(p.hint),
                       .error = message_,
                       .bordered = p.bordered,
                       .enabled = !p.readOnly,
                       .filter = [filter](const std::string& typed) { return filter->apply(typed); },
                       .onChanged = [this](const std::string& text) {
                         if (view().params.onChanged) view().params.onChanged(text);
                         validate();
                       },
                       .trailing = trailing});
}

}  // namespace tavrix
