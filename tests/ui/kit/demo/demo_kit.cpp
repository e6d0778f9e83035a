// The kits' icons and the locale picker with the shell's texts, in the
// shell frame's colours (dark when GTK_THEME asks for a dark theme), in
// English or, with DEMO_LOCALE=nl_NL, in Dutch.

#include <memory>
#include <string>

#include "app/text/text_scope.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/pointer_views.h"
#include "engine/view/scroll_view.h"
#include "tests/engine/view_gtk/demo_views.h"
#include "tests/ui/kit/demo/demo_kit.h"
#include "tests/ui/kit/demo/demo_preferences.h"
#include "ui/kit/common/default_locale.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/material/zq_locale_model.h"
#include "ui/kit/material/zq_locale_picker.h"
#include "ui/kit/shell/app/zq_app.h"
#include "ui/kit/shell/zq_customer_theme_model.h"
#include "ui/kit/shell/zq_dark_mode_model.h"
#include "ui/kit/shell/zq_icons.h"
#include "ui/kit/shell/zq_locale_model.h"

namespace demo {

namespace view = engine::view;
using namespace tavrix;

// The shell frame with its models, dark or light, around a page.
view::ViewPtr inFrame(view::ViewPtr page) {
  // Static, so the model is built on the first call and shared by every later one. The customer's
  // label is therefore read once per run, and a customer picked in one page holds for the next
  // page put in the frame.
  static auto theme = [] {
    // The customer DEMO_CUSTOMER names (QO, Brantel, FENWO, ...), neutral without one.
    return std::make_shared<ZQCustomerThemeModel>(ZQCustomerThemes::fromLabel(demoCustomer()));
  }();
  // The order inside matters: the demonstration's preference store is installed before the model
  // exists, so whatever the model reads at its start or writes in toggleMode goes to that store.
  // Being static, the toggle runs at most once; a second one would undo the first.
  static auto darkMode = [] {
    useDemoPreferences();
    auto model = std::make_shared<shell::ZQDarkModeModel>();
    if (demoDark()) model->toggleMode();
    return model;
  }();
  static auto shellLocale = std::make_shared<shell::ZQLocaleModel>();
  static auto desktopLocale = std::make_shared<material::ZQLocaleModel>();
  // Runs on every call, unlike the static initialisers above, because the model outlives the page.
  // Each call sets the desktop kit's locale to the demonstration's again, even after something
  // else has changed the shared model.
  desktopLocale->setLocale(demoLocale());
  // The two kits have locale models of different types, so each gets its own provider. ZQApp is
  // innermost, which puts it and the page below all four models. The create functions hand out the
  // static pointers, so a page that goes away does not take the models with it.
  return ZQProvider<ZQCustomerThemeModel>::make({
      .create = [](view::BuildContext&) { return theme; },
      .child = ZQProvider<shell::ZQDarkModeModel>::make({
          .create = [](view::BuildContext&) { return darkMode; },
          .child = ZQProvider<material::ZQLocaleModel>::make({
              .create = [](view::BuildContext&) { return desktopLocale; },
              .child = ZQProvider<shell::ZQLocaleModel>::make({
                  .create = [](view::BuildContext&) { return shellLocale; },
                  .child = ZQApp::make({
                      .localizationsDelegates = {[](std::string_view locale, view::ViewPtr child) {
                        return textCatalogues(locale, std::move(child));
                      }},
                      .router = std::move(page),
                  }),
              }),
          }),
      }),
  });
}

// The colour is given by its theme name and not as a fixed value, so one caption serves both the
// light and the dark frame.
view::ViewPtr caption(const std::string& text) {
  return view::Text(text, {.color = view::themeColor("shell-foreground"), .size = 15, .weight = 600});
}

namespace {

// A template because the two kits have separate icon enums. For each icon, in the order of the
// list, make gives the view and name the text of its tooltip.
template <class Icons, class Make, class Name>
view::ViewPtr iconWrap(Icons all, Make make, Name name) {
  std::vector<view::ViewPtr> cells;
  for (auto icon : all) cells.push_back(view::Tooltip({.message = std::string(name(icon)), .child = make(icon)}));
  return view::Wrap({.children = std::move(cells), .spacing = 10, .runSpacing = 10});
}

// The first two wraps go through the same list in the same order, so an icon's drawing and its
// glyph can be compared position by position.
view::ViewPtr iconsPage(std::shared_ptr<DemoModel>) {
  return inFrame(view::ScrollView({.child = view::Padding({
      .padding = view::EdgeInsets::all(16),
      .child = view::Column({.children = {
          caption("Desktop kit: ZQIcon (drawings where a member has one)"),
          iconWrap(material::allIcons(), [](material::ZQIcons i) { return material::ZQIcon::make(i); },
                   [](material::ZQIcons i) { return material::name(i); }),
          caption("Desktop kit: glyphs (ZQIcon::iconData)"),
          iconWrap(material::allIcons(),
                   [](material::ZQIcons i) { return glyphIcon(material::ZQIcon::iconData(i), 24, view::themeColor("shell-foreground")); },
                   [](material::ZQIcons i) { return material::name(i); }),
          caption("Shell kit: ZQIcon"),
          iconWrap(shell::allIcons(), [](shell::ZQIcons i) { return shell::ZQIcon::make(i); },
                   [](shell::ZQIcons i) { return shell::name(i); }),
      }, .spacing = 12}),
  })}));
}

class LocalePage final : public view::StatelessView {
 public:
  // The texts are looked up from the context, so the page has to stand inside inFrame, whose app
  // is given the text catalogues.
  view::ViewPtr build(view::BuildContext& context) const override {
    const TavrixText& t = TavrixText::of(context);
    const view::TextStyle body{.color = view::themeColor("shell-foreground"), .size = 14};
    // The counted texts are asked for with 2 and with 1, to show a plural and a singular form. The
    // plain ones are made into std::string before they are joined.
    return view::Padding({
        .padding = view::EdgeInsets::all(24),
        .child = view::Column({.children = {
            caption("ZQLocalePicker"),
            view::SizedBox({.width = 220, .child = material::ZQLocalePicker::make({})}),
            view::Text(std::string(t.login()) + " · " + std::string(t.routeRecoverPassword()) + " · " +
                           std::string(t.forgotPassword()), body),
            view::Text(t.users(2) + " · " + t.routeProducts(2) + " · " + t.dashboards(1), body),
            view::Text(std::string(t.recoverPasswordExplanation()), {.color = view::themeColor("shell-mutedForeground"), .size = 13}),
            view::Text(std::string(t.kitSelectAll()) + " · " + std::string(t.kitMinimumLength()), body),
            view::Row({.children = {material::ZQIcon::make(material::ZQIcons::copy),
                                    shell::ZQIcon::make(shell::ZQIcons::copy),
                                    material::ZQIcon::make(material::ZQIcons::gear),
                                    material::ZQIcon::make(material::ZQIcons::anchorLeftTop)},
                       .spacing = 12}),
        }, .spacing = 14}),
    });
  }
};

view::ViewPtr localePage(std::shared_ptr<DemoModel>) { return inFrame(std::make_shared<const LocalePage>()); }

// Built during static initialisation, each from a section name and the function that makes its
// page.
const DemoSection icons("kit-icons", iconsPage);
const DemoSection locale("kit-locale", localePage);

}  // namespace
}  // namespace demo
