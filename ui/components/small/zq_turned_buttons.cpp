#include "ui/components/small/zq_turned_buttons.h"

#include "engine/view/basic_views.h"
#include "ui/kit/icons/icon_theme.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/kit/material/zq_turned_icon.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

constexpr double kIconSize = 24;

// A flat button of the painted icon, dimmed while disabled.
ev::ViewPtr turnedButton(ev::BuildContext& context, const ZQTurnedIconButtonParams& p, double turns, bool mirrored) {
  // The icons' colour of the place, as for the kit's other icons.
  const ev::ColorRef color = IconTheme::of(context).color.value_or(ZQMaterialTheme::of(context).colors.icon);
  auto drawing = ev::Opacity(
      {.opacity = p.disabled ? 0.38 : 1, .child = material::turnedIcon(p.icon, color, kIconSize, turns, mirrored)});
  return ev::Button({.child = drawing, .onPressed = p.onPressed, .enabled = !p.disabled, .flat = true, .tooltip = p.tooltip});
}

}  // namespace

ev::ViewPtr ZQRotated::build(ev::BuildContext& context) const {
  return turnedButton(context, params, turns(params.degrees), false);
}

ev::ViewPtr ZQFlippedHorizontal::build(ev::BuildContext& context) const {
  return turnedButton(context, params, 0, true);
}

}  // namespace tavrix
