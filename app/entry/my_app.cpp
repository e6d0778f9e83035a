/*
 * Builds the root view from four consumed models: the builder passes the router's view and the
 * customer theme's name to the application frame, while a separate change callback logs the theme
 * and the dark mode.
 */
#include "app/entry/my_app.h"

#include <string>

#include "app/router/zq_router_model.h"
#include "app/text/text_scope.h"
#include "core/reactive/i_application.h"
#include "core/reactive/zq_consumer.h"
#include "engine/log/logger.h"
#include "ui/kit/shell/app/zq_app.h"
#include "ui/kit/shell/app/zq_engine_binding.h"
#include "ui/kit/shell/zq_customer_theme_model.h"
#include "ui/kit/shell/zq_dark_mode_model.h"
#include "ui/kit/shell/zq_shell_theme.h"

namespace tavrix {

namespace view = engine::view;
using view::ViewPtr;

ViewPtr MyApp::build(view::BuildContext&) const {
  return ZQConsumer4<ZQRouterModel, ZQCustomerThemeModel, shell::ZQDarkModeModel, IApplication>({
      .builder =
          [](view::BuildContext&, ZQRouterModel& router, ZQCustomerThemeModel& theme, shell::ZQDarkModeModel&,
             IApplication&) {
            // Builds under one theme give equal keys, since the key is the theme's name alone. The
            // dark mode is not part of it, so switching the mode leaves the key as it was.
            return ZQApp::make({
                // A new theme replaces the whole frame.
                .key = view::key(std::string(ZQCustomerThemes::name(theme.theme()))),
                .title = kApplicationWindowTitle,
                .localizationsDelegates = {[](std::string_view locale, ViewPtr child) {
                  // The catalogues wrap the frame's child for the locale handed in.
                  return textCatalogues(locale, std::move(child));
                }},
                .router = router.router()->view(),
            });
          },
      .onChanged =
          [](ZQRouterModel&, ZQCustomerThemeModel& theme, shell::ZQDarkModeModel& darkMode, IApplication&) {
            engine::log::Logger::get("MyApp").finest(toString(theme.theme()) + ", " + toString(darkMode.mode()));
          },
  });
}

}  // namespace tavrix
