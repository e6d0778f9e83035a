#include "ui/kit/shell/zq_app_bar.h"

#include "core/reactive/zq_provider.h"
#include "engine/view/layout_views.h"
#include "ui/kit/icons/icon_theme.h"
#include "ui/kit/shell/zq_app_bar_theme_modifier.h"
#include "ui/kit/shell/zq_customer_theme.h"
#include "ui/kit/shell/zq_shell_theme.h"

namespace tavrix::shell {
namespace {

namespace view = engine::view;

// The bar itself, inside the app bar's colours.
class ZQAppBarSurface final : public view::StatelessView {
 public:
  explicit ZQAppBarSurface(ZQAppBarParams params) : params(std::move(params)) {}
  view::ViewPtr build(view::BuildContext& context) const override {
    const ZQShellStyle& style = ZQShellTheme::of(context);
    // The bar is primary-coloured where the customer colours its background
    // (a light scheme without a text-only app bar); elsewhere it is the
    // page's background (a dark scheme's card is pale, for pop-ups).
    const ZQColorScheme* scheme = ZQShellTheme::colorSchemeOf(context);
    const bool coloured = !style.metrics.textOnlyAppBar && scheme && scheme->brightness == Brightness::light;
    std::vector<view::ViewPtr> children = params.items;
    children.push_back(view::Expanded({.child = view::Align({.x = 0, .y = 0.5, .child = params.title})}));
    return view::DecoratedBox({
        .color = coloured ? style.colors.card : style.colors.background,
        .padding = view::EdgeInsets::symmetric(12 * style.metrics.scaling, 0),
        .child = view::SizedBox({
            .height = style.metrics.appBarHeight,
            .child = IconTheme::make({.size = style.metrics.iconSizes.medium, .color = style.colors.foreground},
                                     view::Row({.children = std::move(children),
                                                .spacing = 8,
                                                .crossAlign = view::CrossAlign::Center})),
        }),
    });
  }
  const ZQAppBarParams params;
};

}  // namespace

view::ViewPtr ZQAppBar::build(view::BuildContext&) const {
  return ZQProvider<ZQWidgetContext>::make({
      .create = [](view::BuildContext&) { return std::make_shared<ZQWidgetContext>(ZQWidgetContext::appbar); },
      .child = ZQAppBarThemeModifier::make({.child = std::make_shared<const ZQAppBarSurface>(params)}),
      .disposeValue = true,
  });
}

}  // namespace tavrix::shell
