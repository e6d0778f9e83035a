#include "ui/kit/material/zq_outlined_button.h"

#include "core/extensions/color_extension.h"
#include "engine/view/layout_views.h"
#include "ui/kit/material/zq_button_content.h"
#include "ui/kit/material/zq_disabled.h"
#include "ui/kit/material/zq_ink_response.h"
#include "ui/kit/material/zq_material_theme.h"

namespace tavrix::material {

namespace ev = engine::view;

ev::ViewPtr ZQOutlinedButton::build(ev::BuildContext& context) const {
  const ZQMaterialStyle& style = ZQMaterialTheme::of(context);
  const ZQThemeData& data = ZQMaterialTheme::dataOf(context);
  // In a light theme the button's own foreground; in a dark one black or
  // white against the primary colour.
  const bool dark = data.colorScheme.brightness == Brightness::dark;
  const ev::ColorRef foreground = dark ? ev::ColorRef(ColorExtension::mostContrastingBlackOrWhite(data.colorScheme.primary))
                                       : style.colors.outlinedButtonForeground;
  const std::string label = button_content::textOf(params.label);
  const bool iconShown = button_content::showIcon(style.button.outlinedIcon, label);
  auto content = button_content::row({.icon = params.icon,
                                      .iconColor = foreground,
                                      .iconSize = 24,
                                      .iconShown = iconShown,
                                      .label = params.label,
                                      .labelStyle = {.color = foreground},
                                      .gap = style.button.iconSpacing,
                                      .centred = !(params.icon && iconShown && params.label)});
  const double radius = style.buttonRadius.value_or(20);
  const ev::Color hover = ColorExtension::scaleAlpha(dark ? ColorExtension::mostContrastingBlackOrWhite(data.colorScheme.primary)
                                                          : data.colorScheme.primary,
                                                     0.08);
  auto surface = ev::DecoratedBox({
      .borderColor = style.colors.outlinedButtonEdge,
      .borderWidth = style.outlinedButtonEdgeWidth,
      .radius = radius,
      .child = ZQInkResponse::make({
          .onPressed = params.disabled ? std::function<void()>() : params.onPressed,
          .child = ev::SizedBox({.child = ev::Padding({.padding = ev::EdgeInsets::symmetric(style.button.horizontalPadding, 6),
                                                       .child = content}),
                                 .minWidth = style.button.minWidth,
                                 .minHeight = style.button.minHeight}),
          .hoverColor = hover,
          .radius = radius,
      }),
  });
  return button_content::withTooltip(params.tooltip, label,
                                     ZQDisabled::make({.disabled = params.disabled, .child = std::move(surface)}));
}

}  // namespace tavrix::material
