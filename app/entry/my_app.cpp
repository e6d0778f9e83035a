#include "app/entry/my_app.h"

#include <string>

#include "app/entry/zq_build_version.h"
#include "app/text/text_scope.h"
#include "core/reactive/i_application.h"
#include "core/reactive/navigator_key.h"
#include "core/reactive/zq_consumer.h"
#include "engine/log/logger.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "ui/kit/shell/app/zq_app.h"
#include "ui/kit/shell/app/zq_engine_binding.h"
#include "ui/kit/shell/zq_customer_theme_model.h"
#include "ui/kit/shell/zq_dark_mode_model.h"
#include "ui/kit/shell/zq_shell_theme.h"

namespace tavrix {

namespace view = engine::view;
using view::ViewPtr;

ViewPtr placeholderPage() {
  return view::Builder({
      .key = navigatorKey(),
      .builder =
          [](view::BuildContext& context) {
            std::string version;
            if (auto build = ReadContext::maybeRead<ZQBuildVersion>(context)) version = build->text();
            // In the shell's colours, on the frame's background.
            const ZQShellColors& colors = ZQShellTheme::of(context).colors;
            return view::Center(view::Column({
                .children = {view::Text(kApplicationWindowTitle, {.color = colors.foreground, .size = 24}),
                             view::Text(version, {.color = colors.mutedForeground, .size = 13})},
                .spacing = 8,
                .mainAlign = view::MainAlign::Center,
                .crossAlign = view::CrossAlign::Center,
            }));
          },
  });
}

ViewPtr MyApp::build(view::BuildContext&) const {
  return ZQConsumer3<ZQCustomerThemeModel, shell::ZQDarkModeModel, IApplication>({
      .builder =
          [](view::BuildContext&, ZQCustomerThemeModel& theme, shell::ZQDarkModeModel&, IApplication&) {
            return ZQApp::make({
                // A new theme replaces the whole frame.
                .key = view::key(std::string(ZQCustomerThemes::name(theme.theme()))),
                .title = kApplicationWindowTitle,
                .localizationsDelegates = {[](std::string_view locale, ViewPtr child) {
                  return textCatalogues(locale, std::move(child));
                }},
                .router = placeholderPage(),
            });
          },
      .onChanged =
          [](ZQCustomerThemeModel& theme, shell::ZQDarkModeModel& darkMode, IApplication&) {
            engine::log::Logger::get("MyApp").finest(toString(theme.theme()) + ", " + toString(darkMode.mode()));
          },
  });
}

}  // namespace tavrix
