#include "ui/kit/material/zq_tooltip.h"

#include "engine/view/pointer_views.h"
#include "ui/kit/material/zq_material_theme.h"

namespace tavrix::material {

namespace ev = engine::view;

ev::ViewPtr ZQTooltip::build(ev::BuildContext& context) const {
  std::string message = params.message ? params.message() : std::string();
  if (message.empty()) return params.child;
  // A tooltip after the desktop's usual wait (500 ms).
  // On the scheme's onSurfaceVariant, rounded 5, 12 and 8 inside, in the
  // page's surface colour made to read there (a bar's own surface, which
  // the scheme's surface names inside the bar, may be as dark as the
  // ground).
  const auto& scheme = ZQMaterialTheme::of(context).colors;
  return ev::Cursor({.shape = ev::CursorShape::Help,
                     .child = ev::Tooltip({.message = std::move(message),
                                           .child = params.child,
                                           .background = scheme.onSurfaceVariant,
                                           .textColor = scheme.tooltipInk,
                                           .radius = 5,
                                           .padding = ev::EdgeInsets::symmetric(12, 8)})});
}

}  // namespace tavrix::material
