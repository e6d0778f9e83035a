/*
 * Puts the button together from the inside out: the row of icon and label, the pressable ink
 * surface, the coloured box, the dimming and the tooltip. Colours are settled first, from the
 * parameters or else the theme, because the row and the ink both use them. Pressing, focus and
 * hover are left to ZQInkResponse, which gets an empty callback when the button is disabled and
 * then reacts to none of them.
 */
#include "ui/kit/material/zq_filled_button.h"

#include "core/extensions/color_extension.h"
#include "engine/view/layout_views.h"
#include "ui/kit/material/zq_button_content.h"
#include "ui/kit/material/zq_disabled.h"
#include "ui/kit/material/zq_ink_response.h"
#include "ui/kit/material/zq_material_theme.h"

namespace tavrix::material {

namespace ev = engine::view;

ev::ViewPtr ZQFilledButton::build(ev::BuildContext& context) const {
  const ZQMaterialStyle& style = ZQMaterialTheme::of(context);
  const ev::Color background = params.backgroundColor.value_or(ZQMaterialTheme::dataOf(context).colorScheme.primary);
  const ev::Color iconColor = params.foregroundColor.value_or(ColorExtension::mostContrastingBlackOrWhite(background));
  const ev::Color labelColor = params.labelColor.value_or(
      ColorExtension::mostContrastingBlackOrWhite(params.foregroundColor.value_or(background)));
  // Resolved here for the icon choice and the tooltip; the row gets the callback itself.
  const std::string label = button_content::textOf(params.label);
  const bool iconShown = button_content::showIcon(style.button.filledIcon, label);
  // The content is centred unless a shown icon and a label share the row, so a label alone gives
  // centred = true.
  auto content = button_content::row({.icon = params.icon,
                                      .iconColor = iconColor,
                                      .iconSize = 24,
                                      .iconShown = iconShown,
                                      .label = params.label,
                                      .labelStyle = {.color = labelColor},
                                      .upperCase = params.upperCase,
                                      .gap = style.button.iconSpacing,
                                      .centred = !(params.icon && iconShown && params.label)});
  const double radius = style.buttonRadius.value_or(20);
  // The box and the ink share one radius, so the hover tint ends at the button's own corners. The
  // minimum sizes apply outside the padding, which therefore counts towards them.
  auto surface = ev::DecoratedBox({
      .color = background,
      .radius = radius,
      .child = ZQInkResponse::make({
          .onPressed = params.disabled ? std::function<void()>() : params.onPressed,
          .child = ev::SizedBox({.child = ev::Padding({.padding = ev::EdgeInsets::symmetric(kHorizontalPadding, 6),
                                                       .child = content}),
                                 .minWidth = style.button.minWidth,
                                 .minHeight = style.button.minHeight}),
          .hoverColor = ColorExtension::scaleAlpha(labelColor, 0.08),
          .highlightColor = ColorExtension::scaleAlpha(labelColor, 0.1),
          .radius = radius,
      }),
  });
  return button_content::withTooltip(params.tooltip, label,
                                     ZQDisabled::make({.disabled = params.disabled, .child = std::move(surface)}));
}

}  // namespace tavrix::material
