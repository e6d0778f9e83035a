/*
 * Drives a password field from one text controller, whose listener reports typed and set changes
 * alike to the owner. Whether the text is hidden depends on the obscure parameter and two state
 * flags: setText decides one by whether its text is blank, and holding the eye icon flips the
 * other. Each build derives the icons, the colour and the hiding afresh from the controller's text
 * and these flags.
 */
#include "ui/components/input/zq_password_input.h"

#include "core/events/app_events.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_provider.h"
#include "core/text/text.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/clipboard.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/pointer_views.h"
#include "ui/components/input/zq_input_field.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/material/zq_text_input.h"

namespace tavrix {

namespace ev = engine::view;

std::unique_ptr<ev::StateBase> ZQPasswordInput::createState() const { return std::make_unique<ZQPasswordInputState>(); }

// Exactly 12 characters are enough, and surrounding white space does not count. An empty text is
// too short as well, so an empty field is red.
bool ZQPasswordInput::tooShort(const std::string& text) { return text::length(text::trim(text)) < kMinimumLength; }

void ZQPasswordInputState::initState() {
  const auto& initial = view().params.text;
  controller_ = std::make_shared<ev::TextEditingController>(initial == "???" ? std::string() : initial);
  // The listener is added after the controller has its initial text, so that text is not reported.
  // The callback is looked up at each change instead of being captured once.
  listener_ = controller_->addListener([this] {
    if (view().params.onChanged) view().params.onChanged(controller_->text());
  });
}

void ZQPasswordInputState::dispose() {
  // The listener captures this state, and the field shares the controller, so it must be detached
  // before the state goes away.
  controller_->removeListener(listener_);
  State::dispose();
}

std::string ZQPasswordInputState::text() const { return text::trim(controller_->text()); }

void ZQPasswordInputState::setText(std::string text) {
  // Blankness is worked out first because the text is moved into the controller on the next line.
  const bool blank = text::trim(text).empty();
  controller_->setText(std::move(text));
  setState([this, blank] { obscureText_ = blank; });
}

// All three conditions must hold: the owner asked for hiding, the text was not set to a non-blank
// one, and the eye is not held down.
bool ZQPasswordInputState::obscured() const { return view().params.obscure && obscureText_ && !revealText_; }

void ZQPasswordInputState::copy() {
  // The clipboard gets the controller's text untrimmed, unlike text(). The confirmation needs an
  // EventBus in the context; without one the copy still happens, silently.
  ev::Clipboard::of(context()).setText(controller_->text());
  const TavrixText& texts = TavrixText::of(context());
  if (auto bus = context().maybeRead<EventBus>()) {
    bus->fire(SimpleOkEvent(std::string(texts.passwordCopiedToTheClipboard())));
  }
}

ev::ViewPtr ZQPasswordInputState::build(ev::BuildContext& context) {
  const auto& p = view().params;
  const TavrixText& texts = TavrixText::of(context);
  const bool blank = text::trim(controller_->text()).empty();
  std::vector<ev::ViewPtr> trailing;
  // The eye shows only while there is hidden text to reveal. The test uses obscureText_ rather
  // than obscured(), which turns false during the press and would take the icon away before the
  // pointer is released.
  if (p.obscure && obscureText_ && !blank) {
    auto eye = material::ZQIcon::make({.icon = revealText_ ? material::ZQIcons::eyeOn : material::ZQIcons::eyeOff, .size = 18});
    trailing.push_back(ev::Tooltip(
        {.message = std::string(texts.pressToShowThePasswordLabel()),
         .child = ev::Cursor({.shape = ev::CursorShape::Pointer,
                              .child = ev::Gesture({.child = eye,
                                                    .onPointerDown = [this](const ev::PointerEvent&) {
                                                      setState([this] { revealText_ = true; });
                                                    },
                                                    .onPointerUp = [this](const ev::PointerEvent&) {
                                                      setState([this] { revealText_ = false; });
                                                    }})})}));
  }
  // Text of white space alone counts as blank and brings no copy icon.
  if (p.withCopy && !blank) {
    trailing.push_back(ev::SizedBox({.width = 10}));
    trailing.push_back(ev::Tooltip(
        {.message = std::string(texts.copy()),
         .child = ev::Cursor({.shape = ev::CursorShape::Pointer,
                              .child = ev::Gesture({.child = material::ZQIcon::make({.icon = material::ZQIcons::copy, .size = 18}),
                                                    .onTap = [this] { copy(); }})})}));
  }
  if (p.trailingButton) {
    trailing.push_back(ev::SizedBox({.width = 10}));
    trailing.push_back(p.trailingButton);
  }
  // The field's onChanged only triggers a rebuild, so that the icons and the red colour follow the
  // typing. The owner is told by the controller's listener; calling its callback here too would
  // report each typed change twice.
  return zqInputField({.controller = controller_,
                       .focusNode = focusNode_,
                       .label = material::inputLabel(p.label),
                       .hint = material::inputHint(p.hint),
                       .bordered = p.bordered,
                       .enabled = !p.disabled,
                       .autofocus = p.autofocus,
                       .obscure = obscured(),
                       .color = ZQPasswordInput::tooShort(controller_->text())
                                    ? std::optional<ev::ColorRef>(kInputErrorColor)
                                    : std::nullopt,
                       .onChanged = [this](const std::string&) { setState([] {}); },
                       .onSubmitted = [this] {
                         if (view().params.onSubmitted) view().params.onSubmitted();
                       },
                       // Always a row, so that the entry keeps its widget (and
                       // the focus) when the first typed character brings the
                       // icons.
                       .trailing = ev::Row({.children = trailing, .crossAlign = ev::CrossAlign::Center})});
}

}  // namespace tavrix
