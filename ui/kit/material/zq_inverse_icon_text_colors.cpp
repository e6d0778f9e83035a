/*
 * Picks one ink by the theme's brightness at build time and hands it down twice, once as the
 * default text style and once as the icon theme, so that texts and icons in the child's subtree
 * start from the same colour.
 */
#include "ui/kit/material/zq_inverse_icon_text_colors.h"

#include "engine/view/default_text_style.h"
#include "ui/kit/icons/icon_theme.h"
#include "ui/kit/material/zq_kit_colors.h"
#include "ui/kit/material/zq_material_theme.h"

namespace tavrix::material {

namespace ev = engine::view;

ev::ViewPtr ZQInverseIconTextColors::make(ZQInverseIconTextColorsParams params) {
  return std::make_shared<const ZQInverseIconTextColors>(std::move(params));
}

ev::ViewPtr ZQInverseIconTextColors::build(ev::BuildContext& context) const {
  const Color ink = ZQMaterialTheme::dataOf(context).isLight() ? kInkOnLight : kInkOnDark;
  return ev::DefaultTextStyle({.style = {.color = ink}, .child = IconTheme::make({.color = ink}, params.child)});
}

}  // namespace tavrix::material
