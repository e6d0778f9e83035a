/*
 * Builds a plain icon without a click handler, so the mark changes only when the parent passes new
 * params.
 */
#include "ui/components/input/zq_boolean_viewer.h"

#include "engine/view/layout_views.h"
#include "ui/kit/material/zq_disabled.h"
#include "ui/kit/material/zq_icons.h"

namespace tavrix {

namespace ev = engine::view;

ev::ViewPtr ZQBooleanViewer::make(ZQBooleanViewerParams p) { return std::make_shared<const ZQBooleanViewer>(p); }

ev::ViewPtr ZQBooleanViewer::build(ev::BuildContext&) const {
  auto icon = material::ZQIcon::make(
      {.icon = params.checked ? material::ZQIcons::checkboxChecked : material::ZQIcons::checkboxUnchecked, .size = 24});
  // Center lies outside the fixed box, so the icon sits in the middle of a larger cell.
  return ev::Center(material::ZQDisabled::make(
      {.disabled = params.disabled, .child = ev::SizedBox({.width = 24, .height = 24, .child = icon})}));
}

}  // namespace tavrix
