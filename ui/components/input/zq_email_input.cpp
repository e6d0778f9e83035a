/*
 * Wraps the shared input field and keeps the last typed text in email_, from which the colour
 * follows. Typing reaches the parent first and then triggers a rebuild.
 */
#include "ui/components/input/zq_email_input.h"

#include "ui/components/input/zq_input_field.h"
#include "ui/forms/zq_validators.h"
#include "ui/kit/material/zq_text_input.h"

namespace tavrix {

namespace ev = engine::view;

std::unique_ptr<ev::StateBase> ZQEmailInput::createState() const { return std::make_unique<ZQEmailInputState>(); }

void ZQEmailInputState::initState() {
  // Read once: a different text in later params does not reach the field.
  email_ = view().params.text.value_or("");
  controller_ = std::make_shared<ev::TextEditingController>(email_);
}

// Goes by email_, not by the controller, so a field that starts empty is invalid from the first
// build.
bool ZQEmailInputState::invalid() const { return !forms::isEmailAddress(email_); }

ev::ViewPtr ZQEmailInputState::build(ev::BuildContext&) {
  const auto& p = view().params;
  // The label as it comes; the frame always.
  return zqInputField({.controller = controller_,
                       .label = p.label ? std::optional(p.label()) : std::nullopt,
                       .hint = material::inputHint(p.hint),
                       .bordered = true,
                       .enabled = !p.disabled,
                       .autofocus = p.autofocus,
                       .color = invalid() ? std::optional<ev::ColorRef>(kInputErrorColor) : std::nullopt,
                       .onChanged = [this](const std::string& text) {
                         // Runs before email_ is set, so invalid() still judges the previous text
                         // if the parent asks from inside this callback.
                         if (view().params.onChanged) view().params.onChanged(text);
                         setState([this, text] { email_ = text; });
                       },
                       .onSubmitted = [this] {
                         // Called for an invalid address too; the parent has to check.
                         if (view().params.onSubmitted) view().params.onSubmitted();
                       }});
}

}  // namespace tavrix
