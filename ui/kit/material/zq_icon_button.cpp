/*
 * Builds a flat button whose shape follows its label text: an empty one gives a round hover, any
 * other a rounded rectangle. The tints are computed from a resolved colour value, while the icon
 * gets the colour parameter as given, even when unset. The content is dimmed inside the ink, and
 * the width applies to the whole button, padding included.
 */
#include "ui/kit/material/zq_icon_button.h"

#include "core/extensions/color_extension.h"
#include "engine/view/layout_views.h"
#include "engine/view/palette.h"
#include "ui/kit/icons/icon_theme.h"
#include "ui/kit/material/zq_button_content.h"
#include "ui/kit/material/zq_disabled.h"
#include "ui/kit/material/zq_ink_response.h"
#include "ui/kit/material/zq_material_theme.h"

namespace tavrix::material {

namespace ev = engine::view;

ev::ViewPtr ZQIconButton::build(ev::BuildContext& context) const {
  const ZQMaterialStyle& style = ZQMaterialTheme::of(context);
  const std::string label = button_content::textOf(params.label);
  // The hover is computed from the colour's value (a theme colour as the
  // palette has it when the button is built).
  const std::optional<ev::ColorRef> base = params.color ? params.color : IconTheme::of(context).color;
  // With no colour given and none in the icon theme, or one the palette cannot resolve, the tints
  // start from a default Color.
  const ev::Color baseValue = base ? ev::Palette::current().resolve(*base).value_or(ev::Color{}) : ev::Color{};
  auto content = button_content::row({.icon = params.icon,
                                      .iconColor = params.color,
                                      .iconSize = params.iconSize,
                                      .iconShown = button_content::showIcon(style.button.iconButtonIcon, label),
                                      .label = params.label,
                                      .upperCase = params.upperCase,
                                      .gap = style.button.iconSpacing});
  // An empty callback switches the ink off, so a disabled button shows no tint either. A given
  // padding wins over both defaults, and a given hover colour leaves the pressed tint as it is.
  // The radius of 4 matters with a label alone, since a circular surface ignores it.
  auto ink = ZQInkResponse::make({
      .onPressed = params.disabled ? std::function<void()>() : params.onPressed,
      .child = ev::Padding({.padding = params.padding       ? ev::EdgeInsets::all(*params.padding)
                                       : label.empty() ? ev::EdgeInsets::all(8)
                                                       : ev::EdgeInsets::symmetric(8, 6),
                            .child = ZQDisabled::make({.disabled = params.disabled, .child = std::move(content)})}),
      .hoverColor = params.hoverColor.value_or(ColorExtension::scaleAlpha(baseValue, 0.08)),
      .highlightColor = ColorExtension::scaleAlpha(baseValue, 0.01),
      .circular = label.empty(),
      .radius = 4,
  });
  return ev::SizedBox({.width = params.width, .child = button_content::withTooltip(params.tooltip, label, std::move(ink))});
}

}  // namespace tavrix::material
