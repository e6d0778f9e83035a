/*
 * Looks up theme values through the providers above a build context. The colour and padding
 * lookups share modeOf, so both follow the same dark-mode model. Optional values fall back to a
 * default or to nullopt, whereas the customer scheme is required.
 */
#include "ui/kit/shell/zq_build_context_extension.h"

#include "core/reactive/zq_provider.h"
#include "ui/kit/shell/zq_customer_theme_model.h"
#include "ui/kit/shell/zq_dark_mode_model.h"
#include "ui/kit/shell/zq_shell_theme.h"

namespace tavrix::ZQBuildContextExtension {

namespace {

ThemeMode modeOf(engine::view::BuildContext& context) {
  auto darkMode = ZQProvider<shell::ZQDarkModeModel>::maybeOf(context);
  // Without a dark-mode model the shell counts as light.
  return darkMode ? darkMode->mode() : ThemeMode::light;
}

}  // namespace

ZQColorScheme colorScheme(engine::view::BuildContext& context) {
  // A theme's scheme settles the result, and neither model below is then consulted.
  if (const ZQColorScheme* scheme = ZQShellTheme::colorSchemeOf(context)) return *scheme;
  auto theme = ZQProvider<ZQCustomerThemeModel>::maybeOf(context);
  return ZQColorSchemes::forCustomer(theme ? theme->theme() : ZQCustomerTheme::neutral, modeOf(context));
}

std::shared_ptr<const ZQCustomerScheme> customerScheme(engine::view::BuildContext& context) {
  return ZQProvider<ZQCustomerSchemeModel>::of(context).scheme();
}

const ZQPaddingScheme& paddingScheme(engine::view::BuildContext& context) {
  // Goes through customerScheme, so it also needs a provided scheme model; the dark-mode model may
  // be absent.
  return customerScheme(context)->ext<ZQPaddingScheme>(modeOf(context));
}

std::optional<ZQWidgetContext> widgetContext(engine::view::BuildContext& context) {
  auto value = ZQProvider<ZQWidgetContext>::maybeOf(context);
  // Keeps "nothing provided" distinct from every real context value, which formFor relies on.
  if (!value) return std::nullopt;
  return *value;
}

}  // namespace tavrix::ZQBuildContextExtension
