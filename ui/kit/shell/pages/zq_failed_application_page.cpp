/*
 * Composes a fixed failure message from the theme and puts it in the shared page frame. The page
 * keeps no state, so build derives everything from the current theme and the params.
 */
#include "ui/kit/shell/pages/zq_failed_application_page.h"

#include "core/extensions/color_extension.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "ui/kit/icons/icon_theme.h"
#include "ui/kit/shell/pages/page_parts.h"
#include "ui/kit/shell/zq_build_context_extension.h"
#include "ui/kit/shell/zq_card.h"
#include "ui/kit/shell/zq_icons.h"
#include "ui/kit/shell/zq_shell_theme.h"

namespace tavrix {

namespace view = engine::view;

view::ViewPtr ZQFailedApplicationPage::build(view::BuildContext& context) const {
  const ZQShellStyle& style = ZQShellTheme::of(context);
  const ZQShellColors& colors = style.colors;
  // The card's fill is computed from the scheme's destructive colour.
  const ZQColorScheme scheme = ZQBuildContextExtension::colorScheme(context);
  // The icon gets its size and colour from the IconTheme around it, while the text beside it is
  // given its colour directly.
  view::ViewPtr message = ZQCard::make({
      .child = view::Row({.children = {IconTheme::make({.size = style.metrics.iconSizes.xLarge, .color = colors.primaryForeground},
                                                       shell::ZQIcon::make(shell::ZQIcons::alert)),
                                       view::Text("--", {.color = colors.background})},
                          .spacing = 10,
                          .crossAlign = view::CrossAlign::Center}),
      .color = view::ColorRef(ColorExtension::darken(scheme.destructive, 100)),
      .foreground = colors.background,
      .borderColor = colors.background,
  });
  // The area behind the card takes its colour from the shell style, whereas the card's fill comes
  // from the colour scheme. An empty onBack makes pageFrame leave out the back button.
  return detail::pageFrame("--", params.onBack,
                           view::DecoratedBox({.color = colors.destructive, .child = view::Center(std::move(message))}));
}

}  // namespace tavrix
