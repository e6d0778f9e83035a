#include "ui/kit/look_ahead/look_ahead_field.h"

#include "ui/kit/material/zq_material_theme.h"

namespace tavrix::look_ahead {

engine::view::Rect boxArea(const engine::view::Rect& field, engine::view::Size overlay) {
  auto area = floaterArea({.direction = AxisDirection::down, .padding = {.top = kGap}, .target = field, .overlay = overlay});
  if (!area) return {};
  return engine::view::Rect{area->x, area->y, area->size.width, area->size.height};
}

// The desktop kit's theme has no hover colour yet; until it has, a
// translucent grey that shows on light and dark boxes alike.
engine::view::ColorRef hoverColor() { return engine::view::Color::rgb(0x808080, 0.2); }

engine::view::ViewPtr boxDecoration(engine::view::BuildContext& context, engine::view::ViewPtr content) {
  const ZQMaterialStyle& style = ZQMaterialTheme::of(context);
  return engine::view::DecoratedBox({
      .color = style.colors.card,
      .radius = 8,
      .shadow = engine::view::BoxShadow{.color = engine::view::Color::rgb(0x000000, 0.3), .blur = 8, .dy = 2},
      .child = std::move(content),
  });
}

}  // namespace tavrix::look_ahead
