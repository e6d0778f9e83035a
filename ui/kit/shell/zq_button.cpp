/*
 * Builds the shell's button from its parameters and its current interaction state. Each build
 * derives colours from mode, scheme and state, wraps the content in text and icon styling, a
 * decorated surface and a fixed height, and then adds gesture, focus, cursor and dimming around
 * it. The static factories only fill in parameters for the common kinds of button.
 */
#include "ui/kit/shell/zq_button.h"

#include "engine/view/basic_views.h"
#include "engine/view/default_text_style.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/pointer_views.h"
#include "ui/kit/common/zq_press_states.h"
#include "ui/kit/icons/icon_theme.h"
#include "ui/kit/shell/zq_build_context_extension.h"
#include "ui/kit/shell/zq_disabled.h"
#include "ui/kit/shell/zq_text.h"

namespace tavrix::shell {

namespace ev = engine::view;

namespace {

// Holds the hover, press and focus states across rebuilds, while the parameters are read afresh
// from the current view.
class ZQButtonState final : public ev::State<ZQButton> {
 public:
  ev::ViewPtr build(ev::BuildContext& context) override {
    const ZQButtonParams& p = view().params;
    const bool enabled = !p.disabled;
    const ZQButtonInteraction state{
        .hovered = states_.hovered, .pressed = states_.pressed, .focused = states_.focused, .enabled = enabled};
    const ZQButtonColors colors =
        ZQButtonLook::colorsOf(p.mode, ZQBuildContextExtension::colorScheme(context), state, p.color);
    // Only a lone ZQIcon as the child counts; a leading icon or a wrapped ZQIcon gives the text
    // button's padding and a free width.
    const bool iconOnly = p.icon == nullptr && dynamic_cast<const ZQIcon*>(p.child.get()) != nullptr;

    ev::ViewPtr content = ev::Row({.children = {p.icon, p.child},
                                   .spacing = ZQButtonLook::kGap,
                                   .mainAlign = ev::MainAlign::Center,
                                   .crossAlign = ev::CrossAlign::Center});
    // Text and icons take the same foreground, so a label and its leading icon change colour
    // together.
    content = ev::DefaultTextStyle(
        {.style = {.color = colors.foreground, .weight = 500, .underline = colors.underline},
         .child = IconTheme::make({.size = 16, .color = colors.foreground}, content)});
    const bool link = p.mode == ZQButtonMode::link;
    ev::ViewPtr surface = ev::DecoratedBox({
        .color = colors.background.value_or(kTransparentColor),
        .borderColor = colors.border.value_or(kTransparentColor),
        .borderWidth = 1,
        .radius = ZQButtonLook::kRadius,
        .shadow = colors.ring ? std::optional(ev::BoxShadow{.color = *colors.ring, .spread = 2}) : std::nullopt,
        .padding = iconOnly ? ev::EdgeInsets::all(p.compact ? 5 : 9)
                            : ev::EdgeInsets::symmetric(link ? 4 : ZQButtonLook::kHorizontalPadding, 7),
        .child = content,
    });
    const double height = p.compact ? ZQButtonLook::kCompactHeight : ZQButtonLook::kHeight;
    // An icon button is as wide as it is high; other buttons leave the width unset and fix only
    // the height.
    surface = ev::SizedBox({.width = iconOnly ? std::optional(height) : std::nullopt, .height = height, .child = surface});

    ev::GestureParams gesture{.child = surface};
    ev::FocusParams focus{.focusable = enabled};
    if (enabled) {
      // Wiring has to come before gesture is moved into its view below, because wire receives
      // gesture and focus by reference.
      states_.wire(*this, gesture, focus, [this] { press(); });
    } else {
      // A disabled button gets no handlers, so what states_ held from before is cleared instead of
      // lingering until it is enabled again.
      states_.clear();
    }
    focus.child = ev::Gesture(std::move(gesture));
    // The click cursor over the button; the pointer passes through to what
    // lies below. Disabled, the whole button is dimmed and takes no input.
    return ZQDisabled::make({.disabled = p.disabled,
                             .child = ev::Cursor({.shape = enabled ? ev::CursorShape::Pointer : ev::CursorShape::Default,
                                                  .child = ev::Focus(std::move(focus))})});
  }

 private:
  void press() {
    // Checked again when the press arrives, against the parameters the view has at that moment.
    if (view().params.disabled) return;
    // The callback is copied before it runs, so it stays alive even if it causes this view to be
    // replaced. An empty one is skipped.
    if (auto onPressed = view().params.onPressed) onPressed();
  }

  ZQPressStates states_;
};

}  // namespace

ev::ViewPtr ZQButton::filled(std::string text, std::function<void()> onPressed) {
  return make({.child = ZQText::make(std::move(text)), .mode = ZQButtonMode::filled, .onPressed = std::move(onPressed)});
}

ev::ViewPtr ZQButton::link(std::string text, std::function<void()> onPressed) {
  return make({.child = ZQText::make(std::move(text)), .mode = ZQButtonMode::link, .onPressed = std::move(onPressed)});
}

ev::ViewPtr ZQButton::outline(std::string text, std::function<void()> onPressed) {
  // The arrow goes in as the leading icon and not as the child, so this keeps the text button's
  // padding.
  return make({.child = ZQText::make(std::move(text)),
               .icon = ZQIcon::make(ZQIcons::navigateBack),
               .mode = ZQButtonMode::outline,
               .onPressed = std::move(onPressed)});
}

ev::ViewPtr ZQButton::icon(ZQIcons icon, std::function<void()> onPressed, ZQIconButtonOptions options) {
  // With the icon as the child and no leading icon, build makes this a square button.
  return make({.child = ZQIcon::make(icon),
               .mode = ZQButtonMode::icon,
               .onPressed = std::move(onPressed),
               .disabled = options.disabled});
}

ev::ViewPtr ZQButton::iconOnly(std::function<void()> onPressed) {
  // Also square, but in ghost mode it has no fill or border until it is hovered or pressed.
  return make({.child = ZQIcon::make(ZQIcons::logout), .mode = ZQButtonMode::ghost, .onPressed = std::move(onPressed)});
}

std::unique_ptr<ev::StateBase> ZQButton::createState() const { return std::make_unique<ZQButtonState>(); }

}  // namespace tavrix::shell
