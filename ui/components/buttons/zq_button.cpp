#include "ui/components/buttons/zq_button.h"

#include "core/extensions/color_extension.h"
#include "core/reactive/zq_provider.h"
#include "engine/view/palette.h"
#include "ui/kit/material/zq_filled_button.h"
#include "ui/kit/material/zq_icon_button.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/kit/material/zq_outlined_button.h"

namespace tavrix {

namespace ev = engine::view;

ZQButtonLook ZQButton::lookOf(const ZQButtonStyleModel* style, const std::optional<Color>& accent) {
  const ZQButtonStyle kind = style ? style->style() : ZQButtonStyle::icon;
  const bool withAccent = style ? style->withAccentColor() : true;
  switch (kind) {
    case ZQButtonStyle::filled:
      return {.kind = kind, .color = withAccent ? accent : std::nullopt, .upperCase = false};
    case ZQButtonStyle::outlined:
      return {.kind = kind, .color = std::nullopt, .upperCase = false};
    case ZQButtonStyle::icon:
      break;
  }
  return {.kind = ZQButtonStyle::icon, .color = withAccent ? accent : std::nullopt, .upperCase = true};
}

ev::ViewPtr ZQButton::build(ev::BuildContext& context) const {
  auto style = ZQProvider<ZQButtonStyleModel>::maybeOf(context);
  const ZQButtonLook look = lookOf(style.get(), params.color);
  std::function<void()> press = params.onPressed ? params.onPressed : [] {};
  switch (look.kind) {
    case ZQButtonStyle::filled:
      return material::ZQFilledButton::make({.onPressed = std::move(press),
                                             .icon = params.icon,
                                             .label = params.label,
                                             .tooltip = params.tooltip,
                                             .backgroundColor = look.color,
                                             .disabled = params.disabled});
    case ZQButtonStyle::outlined:
      return material::ZQOutlinedButton::make({.onPressed = std::move(press),
                                               .icon = params.icon,
                                               .label = params.label,
                                               .tooltip = params.tooltip,
                                               .disabled = params.disabled});
    case ZQButtonStyle::icon:
      break;
  }
  std::optional<ev::ColorRef> color;
  if (look.color) {
    // The accent, as the icon's ink, brought to read on the ground it is
    // drawn on (the red of Cancel on a dialog's grey footer) as an icon
    // reads, at 3:1, also under the tint of its own colour that the button
    // lays over the ground while it has the focus or the pointer (hence
    // 3.6:1 on the bare ground). Built again with the theme.
    (void)ZQMaterialTheme::dataOf(context);
    Color accent = *look.color;
    if (const auto ground = ev::Palette::current().resolve(ZQMaterialTheme::of(context).colors.surface)) {
      accent = ColorExtension::readableOn(accent, *ground, 3.6);
    }
    color = ev::ColorRef(accent);
  }
  return material::ZQIconButton::make({.onPressed = std::move(press),
                                       .icon = params.icon,
                                       .label = params.label,
                                       .tooltip = params.tooltip,
                                       .color = color,
                                       .disabled = params.disabled,
                                       .upperCase = true});
}

}  // namespace tavrix
