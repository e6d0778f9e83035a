/*
 * Layers a small title label over an outlined box by stacking the two, so that the title
 * interrupts the outline's top edge. The colours come from the material theme reached through the
 * build context and the title from its callback, so both are read again on each build.
 */
#include "ui/kit/material/zq_border_container.h"

#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "ui/kit/material/zq_disabled.h"
#include "ui/kit/material/zq_material_theme.h"

namespace tavrix::material {

namespace ev = engine::view;

ev::ViewPtr ZQBorderContainer::build(ev::BuildContext& context) const {
  const ZQMaterialColors& colors = ZQMaterialTheme::of(context).colors;
  const std::string title = params.title ? params.title() : std::string();
  // The outline starts half a line of the title down; the title lies on it,
  // on the page's colour, 4 pixels of gap on either side.
  auto frame = ev::Padding({.padding = {.top = 8},
                            .child = ev::DecoratedBox({.borderColor = colors.primary,
                                                       .borderWidth = 1,
                                                       .radius = kRadius,
                                                       .padding = ev::EdgeInsets{12, 14, 12, 10},
                                                       .child = params.child})});
  auto label = ev::Positioned({.left = 8,
                               .top = 0,
                               .child = ev::DecoratedBox({.color = colors.surface,
                                                          .padding = ev::EdgeInsets::symmetric(4, 0),
                                                          .child = ev::Text(title, {.color = colors.primary, .size = 12})})});
  // An empty title puts a null view in the label's place, because the label's padded, filled box
  // would otherwise still cover a piece of the line. The frame keeps its 8 pixels above either
  // way.
  return ZQDisabled::make({.disabled = false, .child = ev::Stack({.children = {frame, title.empty() ? nullptr : label}})});
}

}  // namespace tavrix::material
