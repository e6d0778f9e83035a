/*
 * Builds the whole-number input, as a TouchSpin from stepper() or as a zqInputField from
 * numberField(), both helpers of ZQNumberFieldState. Each form starts from what the helper returns
 * and then overrides parts of it with this input's params.
 */
#include "ui/components/input/zq_integer_input.h"

#include "core/translations/tavrix_text.h"
#include "engine/view/layout_views.h"
#include "ui/components/input/zq_input_field.h"
#include "ui/kit/material/touch_spin.h"

namespace tavrix {

namespace ev = engine::view;

std::unique_ptr<ev::StateBase> ZQIntegerInput::createState() const { return std::make_unique<ZQIntegerInputState>(); }

ev::ViewPtr ZQIntegerInputState::build(ev::BuildContext& context) {
  const auto& p = view().params;
  // Follows the language of the texts.
  (void)TavrixText::of(context);
  if (p.withSteppers) {
    auto spin = stepper();
    // A null icon leaves the one stepper() chose, so the two icons can be replaced independently.
    if (p.subtractIcon) spin.subtractIcon = p.subtractIcon;
    if (p.addIcon) spin.addIcon = p.addIcon;
    spin.activeColor = p.activeColor.value_or(ev::Color::rgb(0x4CAF50));
    spin.disabled = p.readOnly;
    spin.busy = p.busy;
    spin.onValueTap = p.onValueTap;
    spin.tight = p.tight;
    return material::TouchSpin::make(std::move(spin));
  }
  auto field = numberField();
  // With a look to amend, the label is its text as it comes.
  if (p.decoration) {
    // Replaces the label numberField() set. The check keeps an unset label function from being
    // called and gives no label at all.
    field.label = p.label ? std::optional(p.label()) : std::nullopt;
    field.trailing = p.decoration->suffix;
  }
  field.enabled = !p.readOnly;
  if (p.tight) field.widthChars = 1;
  return zqInputField(std::move(field));
}

}  // namespace tavrix
