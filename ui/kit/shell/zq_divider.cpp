/*
 * Draws the line as a filled box with a fixed height and no width, leaving its length to the
 * surrounding layout.
 */
#include "ui/kit/shell/zq_divider.h"

#include "engine/view/layout_views.h"
#include "ui/kit/shell/zq_shell_theme.h"

namespace tavrix {

engine::view::ViewPtr ZQDivider::build(engine::view::BuildContext& context) const {
  return engine::view::DecoratedBox(
      {.color = ZQShellTheme::of(context).colors.border, .child = engine::view::SizedBox({.height = 1})});
}

}  // namespace tavrix
