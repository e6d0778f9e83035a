/*
 * Draws one colour swatch on a canvas. Build computes the geometry once and gives the same copy to
 * the painter, the tap test and the canvas size, so that what is seen and what reacts stay in
 * step. The theme colours are also resolved in build and copied into the painter, which then needs
 * no context when it runs.
 */
#include "ui/components/color/zq_color.h"

#include "colours/models/rgb.h"
#include "engine/view/canvas_view.h"
#include "ui/components/color/zq_color_models.h"
#include "ui/kit/material/zq_material_theme.h"

namespace tavrix::material {

namespace ev = engine::view;

ev::Color ZQColor::frameColor(ev::BuildContext& context, bool selected) {
  const ZQThemeData& theme = ZQMaterialTheme::dataOf(context);
  if (!selected) return theme.colorScheme.onSurface;
  return theme.tabBarTheme.indicatorColor.value_or(theme.colorScheme.primary);
}

ev::ViewPtr ZQColor::build(ev::BuildContext& context) const {
  const color_pickers::SwatchGeometry g = color_pickers::swatchGeometry(params.width, params.height, params.framed);
  const RGB rgb = RGB::fromString(params.hex);
  const ev::Color frame = frameColor(context, params.selected);
  const ev::Color ground = ZQMaterialTheme::dataOf(context).colorScheme.surface;
  return ev::Canvas({.painter = [g, rgb, frame, ground, framed = params.framed, selected = params.selected](
                                    cairo_t* cr, double, double) {
                       color_pickers::paintSwatch(cr, 0, 0, g, rgb, framed, frame, selected, ground);
                     },
                     .focusable = false,
                     .onPointer = [onTap = params.onTap, g](const ev::CanvasPointerEvent& e) {
                       // A tap counts when button 1 is released inside the swatch; a release
                       // outside runs nothing. The far edges are exclusive: with g.width 42, x =
                       // 41.9 is a tap and x = 42 is not.
                       if (e.kind == ev::CanvasPointerEvent::Kind::up && e.button == 1 && e.x >= 0 && e.y >= 0 &&
                           e.x < g.width && e.y < g.height && onTap) {
                         onTap();
                       }
                     },
                     .width = g.width,
                     .height = g.height,
                     .tooltipAt = [hex = params.hex](double, double) { return color_pickers::swatchLabel(hex); }});
}

}  // namespace tavrix::material
