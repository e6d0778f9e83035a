/*
 * Chooses which shell theme variant a child is shown under, and sets how the scrollables below it
 * may be dragged. The choice is made in formFor from plain values, while build gathers those
 * values from the context and turns the resulting form into a theme variant.
 */
#include "ui/kit/shell/zq_app_bar_theme_modifier.h"

#include <algorithm>
#include <iterator>

#include "engine/view/scroll_view.h"
#include "ui/kit/shell/zq_build_context_extension.h"
#include "ui/kit/shell/zq_shell_theme.h"

namespace tavrix::shell {

namespace ev = engine::view;

ZQAppBarThemeForm ZQAppBarThemeForms::formFor(std::optional<ZQWidgetContext> explicitContext,
                                              std::optional<ZQWidgetContext> provided, Brightness brightness,
                                              bool textOnlyAppBar) {
  // An explicit context wins over the provided one, so an explicit app leaves the child unchanged
  // even inside an app bar.
  const std::optional<ZQWidgetContext> where = explicitContext ? explicitContext : provided;
  // An empty optional also differs from appbar, so having no context at all ends here.
  if (where != ZQWidgetContext::appbar) return ZQAppBarThemeForm::unchanged;
  // Only the provided context can colour. With appbar provided in a light scheme, the flag picks
  // one of the two coloured forms; the same place with appbar passed explicitly, or in a dark
  // scheme, gets root.
  if (!explicitContext && brightness == Brightness::light) {
    return textOnlyAppBar ? ZQAppBarThemeForm::coloredText : ZQAppBarThemeForm::coloredTextAndBackground;
  }
  return ZQAppBarThemeForm::root;
}

ev::ViewPtr ZQAppBarThemeModifier::make(ZQAppBarThemeModifierParams params) {
  return std::make_shared<const ZQAppBarThemeModifier>(std::move(params));
}

ev::ViewPtr ZQAppBarThemeModifier::build(ev::BuildContext& context) const {
  const ZQShellStyle& style = ZQShellTheme::of(context);
  const ZQColorScheme* scheme = ZQShellTheme::colorSchemeOf(context);
  // Without a colour scheme the brightness counts as light, so an app bar is still coloured.
  const Brightness brightness = scheme != nullptr ? scheme->brightness : Brightness::light;
  switch (ZQAppBarThemeForms::formFor(params.context, ZQBuildContextExtension::widgetContext(context), brightness,
                                      style.metrics.textOnlyAppBar)) {
    case ZQAppBarThemeForm::unchanged:
      return params.child;
    case ZQAppBarThemeForm::coloredText:
    case ZQAppBarThemeForm::coloredTextAndBackground:
      // The theme's app-bar colours are these forms, by the same flag.
      return ZQShellTheme::variant(ZQShellVariant::appBar, params.child);
    case ZQAppBarThemeForm::root:
      return ZQShellTheme::variant(ZQShellVariant::page, params.child);
  }
  // Reached only by a value outside the enumerators; the child is then passed on as it is.
  return params.child;
}

engine::view::ViewPtr ZQCustomScrollBehavior::apply(engine::view::ViewPtr child) {
  // The mouse entry in dragDevices is the only one that affects the result here.
  const bool mouse = std::find(std::begin(dragDevices), std::end(dragDevices), ZQPointerKind::mouse) != std::end(dragDevices);
  return engine::view::ScrollBehavior({.dragWithMouse = mouse, .child = std::move(child)});
}

}  // namespace tavrix::shell
