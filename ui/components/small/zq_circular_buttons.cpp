/*
 * Builds a small round icon button by nesting plain views from the inside out: circle, tap area,
 * fixed-width slot, tooltip. The kind selects icon and colour and nothing else.
 */
#include "ui/components/small/zq_circular_buttons.h"

#include "colours/models/color.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/pointer_views.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/material/zq_tooltip.h"

namespace tavrix {

namespace ev = engine::view;

ev::ViewPtr ZQCircularButtons::make(ZQCircularButtonKind kind, ZQCircularButtonParams params) {
  // The add button's look is the starting value, and the other two kinds replace both icon and
  // fill.
  material::ZQIcons icon = material::ZQIcons::add;
  Color fill = colorFromArgb32(0xFF4CAF50);
  if (kind == ZQCircularButtonKind::remove) {
    icon = material::ZQIcons::close;
    fill = colorFromArgb32(0xFFF44336);
  } else if (kind == ZQCircularButtonKind::transform) {
    icon = material::ZQIcons::transform;
    fill = colorFromArgb32(0xFF2196F3);
  }
  // A radius of 11 is half of 22, which makes the square a circle; the two must change together.
  auto circle = ev::SizedBox(
      {.width = 22,
       .height = 22,
       .child = ev::DecoratedBox({.color = fill,
                                  .radius = 11,
                                  .shadow = ev::BoxShadow{.color = Color{0, 0, 0, 0.3}, .blur = 3, .dy = 1},
                                  .child = ev::Center(material::ZQIcon::make(
                                      {.icon = icon, .color = colorFromArgb32(0xFFFFFFFF), .size = 17.6}))})});
  // Cursor and gesture wrap the circle, not the slot, so the (32 - 22) / 2 = 5 at either side does
  // not react to taps.
  auto slot = ev::SizedBox({.width = 32,
                            .child = ev::Center(ev::Cursor(
                                {.shape = ev::CursorShape::Pointer,
                                 .child = ev::Gesture({.child = circle, .onTap = params.onPressed})}))});
  // The key goes on the tooltip, the outermost view, so it identifies the whole button among its
  // siblings.
  return material::ZQTooltip::make({.key = params.key, .message = params.tooltip, .child = slot});
}

}  // namespace tavrix
