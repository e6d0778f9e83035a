/*
 * Builds the decimal input in one of two forms from the helpers of ZQNumberFieldState: stepper()
 * feeds a TouchSpin, numberField() feeds zqInputField. The focus node and the Enter handler go to
 * the field form alone.
 */
#include "ui/components/input/zq_float_input.h"

#include "core/translations/tavrix_text.h"
#include "engine/view/layout_views.h"
#include "ui/components/input/zq_input_field.h"
#include "ui/kit/material/touch_spin.h"

namespace tavrix {

namespace ev = engine::view;

std::unique_ptr<ev::StateBase> ZQFloatInput::createState() const { return std::make_unique<ZQFloatInputState>(); }

ev::ViewPtr ZQFloatInputState::build(ev::BuildContext& context) {
  const auto& p = view().params;
  (void)TavrixText::of(context);
  if (p.withSteppers) {
    auto spin = stepper();
    spin.iconPadding = ev::EdgeInsets::all(4);
    return ev::Row({.children = {material::TouchSpin::make(std::move(spin))}, .crossAlign = ev::CrossAlign::Center});
  }
  auto field = numberField();
  field.focusNode = p.focusNode;
  // Reads the params when Enter arrives instead of keeping this build's reference to them.
  field.onSubmitted = [this] {
    if (view().params.onSubmitted) view().params.onSubmitted();
  };
  return zqInputField(std::move(field));
}

}  // namespace tavrix
