#pragma once

// Controls in the shell's app bar follow the bar's colours, and the pop-ups
// they open do not. ZQAppBarThemeModifier recolours its child for the app
// bar where the provided component context (ZQWidgetContext) is the app bar,
// or, given the app bar explicitly (a pop-up opened from it), restores the
// page's colours. In a light scheme the bar recolours by the customer
// scheme's app-bar flag: primary-coloured text (flag set), or the primary
// colour as the card with the background's colour as text (flag clear). A
// dark scheme is never recoloured. Elsewhere (context app, or none) the
// child is shown unchanged.

#include <optional>

#include "engine/view/view.h"
#include "ui/kit/common/theme_mode.h"
#include "ui/kit/shell/zq_customer_theme.h"

namespace tavrix::shell {

// What the modifier does to its child.
enum class ZQAppBarThemeForm {
  unchanged,
  // the app bar's text in the primary colour
  coloredText,
  // the app bar's card in the primary colour, its text in the background's
  coloredTextAndBackground,
  // the page's colours again
  root,
};

namespace ZQAppBarThemeForms {
ZQAppBarThemeForm formFor(std::optional<ZQWidgetContext> explicitContext, std::optional<ZQWidgetContext> provided,
                          Brightness brightness, bool textOnlyAppBar);
}  // namespace ZQAppBarThemeForms

struct ZQAppBarThemeModifierParams {
  engine::view::KeyPtr key{};
  engine::view::ViewPtr child{};
  std::optional<ZQWidgetContext> context{};
};

class ZQAppBarThemeModifier final : public engine::view::StatelessView {
 public:
  explicit ZQAppBarThemeModifier(ZQAppBarThemeModifierParams params)
      : StatelessView(params.key), params(std::move(params)) {}
  static engine::view::ViewPtr make(ZQAppBarThemeModifierParams params);
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
  const ZQAppBarThemeModifierParams params;
};

// The scroll behaviour of the shell's application view: the pointer kinds
// that may drag a scrollable to scroll it. The frame puts its pages under
// it, so that a drag with the mouse scrolls as a finger's does.
enum class ZQPointerKind { touch, mouse, trackpad };
namespace ZQCustomScrollBehavior {
inline constexpr ZQPointerKind dragDevices[] = {ZQPointerKind::touch, ZQPointerKind::mouse, ZQPointerKind::trackpad};
// The child's scroll views and lists under this behaviour.
engine::view::ViewPtr apply(engine::view::ViewPtr child);
}  // namespace ZQCustomScrollBehavior

}  // namespace tavrix::shell
