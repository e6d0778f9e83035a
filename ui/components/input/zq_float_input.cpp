#include "ui/components/input/zq_float_input.h"

#include "core/translations/tavrix_text.h"
#include "engine/view/layout_views.h"
#include "ui/components/input/zq_input_field.h"
#include "ui/components/input/zq_number_check.h"
#include "ui/kit/material/touch_spin.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/material/zq_number_input.h"
#include "ui/kit/material/zq_text_input.h"

namespace tavrix {

namespace ev = engine::view;

std::unique_ptr<ev::StateBase> ZQFloatInput::createState() const { return std::make_unique<ZQFloatInputState>(); }

void ZQFloatInputState::initState() {
  controller_ = std::make_shared<ev::TextEditingController>(view().params.text);
  postFrameCallback([this] { validate(); });
}

void ZQFloatInputState::validate() {
  const auto& p = view().params;
  const bool dutch = TavrixText::of(context()).language() == TextLanguage::nl;
  auto message = ZQNumberCheck::floatMessage(controller_->text(), p.minimumValue, p.maximumValue, dutch);
  setState([this, message] { message_ = message; });
}

ev::ViewPtr ZQFloatInputState::build(ev::BuildContext& context) {
  const auto& p = view().params;
  (void)TavrixText::of(context);
  if (p.withSteppers) {
    auto spin = material::TouchSpin::make(
        {.value = ZQNumberCheck::stepperStart(p.text, false),
         .integer = false,
         .minimum = p.minimumValue,
         .maximum = ZQNumberCheck::stepperMaximum(p.minimumValue, p.maximumValue),
         .onChanged = [this](double value) {
           auto text = material::TouchSpinSteps::format(value, false);
           controller_->setText(text);
           if (view().params.onChanged) view().params.onChanged(text);
         },
         .subtractIcon = material::ZQIcon::make({.icon = material::ZQIcons::valueSubtract, .size = 24}),
         .addIcon = material::ZQIcon::make({.icon = material::ZQIcons::valueAdd, .size = 24}),
         .iconPadding = ev::EdgeInsets::all(4),
         .textStyle = {.size = 22, .weight = 400}});
    return ev::Row({.children = {spin}, .crossAlign = ev::CrossAlign::Center});
  }
  auto filter = std::make_shared<const material::ZQNumberFilter>(p.minimumValue < 0 ? -1 : 0, false);
  return zqInputField({.controller = controller_,
                       .focusNode = p.focusNode,
                       .label = material::inputLabel(p.label),
                       .hint = material::inputHint(p.hint),
                       .error = message_,
                       .bordered = p.bordered,
                       .filter = [filter](const std::string& typed) { return filter->apply(typed); },
                       .onChanged = [this](const std::string& text) {
                         if (view().params.onChanged) view().params.onChanged(text);
                         validate();
                       },
                       .onSubmitted = [this] {
                         if (view().params.onSubmitted) view().params.onSubmitted();
                       }});
}

}  // namespace tavrix
