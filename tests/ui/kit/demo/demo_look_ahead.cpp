// The look-ahead field with the country names of the current language as its
// suggestions, in the shell frame's colours (see demo_kit.cpp for the light
// and dark frame and DEMO_LOCALE). The field takes the focus when the window
// has it, so its box opens; with --popup the demonstration presses Down twice
// once the box is open, to show a highlighted suggestion.

#include <gdk/gdk.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>
#include <string>
#include <vector>

#include "app/text/text_scope.h"
#include "core/text/text.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/timer.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/overlay.h"
#include "tests/engine/view_gtk/demo_views.h"
#include "tests/support/provide_value.h"
#include "tests/ui/kit/demo/demo_kit.h"
#include "ui/kit/common/default_locale.h"
#include "ui/kit/look_ahead/look_ahead_field.h"
#include "ui/kit/material/country_select_dropdown.h"
#include "ui/kit/material/zq_dark_mode_model.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/kit/material/zq_theme_model.h"

namespace demo {
namespace {

namespace view = engine::view;
using namespace tavrix;

// The names of the countries with a two-letter code, in the language of the
// demonstration.
std::vector<std::string> countryNames() {
  const icu::Locale language(DefaultLocale::current().substr(0, 2).c_str());
  std::vector<std::string> names;
  for (const Country& country : countryList()) {
    if (country.isoCode.size() != 2) continue;
    icu::UnicodeString name;
    icu::Locale("", std::string(country.isoCode).c_str()).getDisplayCountry(language, name);
    std::string utf8;
    names.push_back(name.toUTF8String(utf8));
  }
  return names;
}

class LookAheadPage final : public view::StatefulView {
 public:
  explicit LookAheadPage(bool highlight) : highlight(highlight) {}
  std::unique_ptr<view::StateBase> createState() const override;
  bool highlight;
};

class LookAheadPageState final : public view::State<LookAheadPage> {
 public:
  // A screen without a window manager gives the window the keyboard focus
  // only when asked; the field then has it, and its box opens.
  void initState() override {
    focusWindow_ = engine::async::Timer::run(engine::async::Millis(1000), [] {
      focusShownWindow();
    });
    if (!view().highlight) return;
    keys_ = engine::async::Timer::run(engine::async::Millis(2000), [] {
      pressShownWindowKey(GDK_KEY_Down);
      pressShownWindowKey(GDK_KEY_Down);
    });
  }

  view::ViewPtr build(view::BuildContext& context) override {
    const TavrixText& t = TavrixText::of(context);
    return view::Padding({
        .padding = view::EdgeInsets::all(24),
        .child = view::Column({.children = {
            caption("LookAheadField"),
            view::SizedBox({.width = 320, .child = LookAheadField<std::string>::make({
                .builder = [placeholder = std::string(t.search())](view::BuildContext&, auto text, auto focus) {
                  return view::TextInput({.controller = text, .focusNode = focus, .placeholder = placeholder, .autofocus = true});
                },
                .controller = text_,
                .focusNode = focus_,
                .itemBuilder = [](view::BuildContext&, const std::string& name) {
                  return view::Padding({.padding = view::EdgeInsets::symmetric(12, 8),
                                        .child = view::Text(name, {.color = view::themeColor("shell-foreground"), .size = 14})});
                },
                .onSelected = [this](const std::string& name) { text_->setText(name); },
                .suggestionsCallback = [names = countryNames()](const std::string& typed) {
                  std::vector<std::string> found;
                  const std::string wanted = text::toLower(typed);
                  for (const auto& name : names) {
                    if (text::toLower(name).find(wanted) != std::string::npos) found.push_back(name);
                  }
                  return engine::async::Future<std::optional<std::vector<std::string>>>::value(std::move(found));
                },
            })}),
        }, .spacing = 14}),
    });
  }

 private:
  std::shared_ptr<view::TextEditingController> text_ = std::make_shared<view::TextEditingController>("ne");
  std::shared_ptr<view::FocusNode> focus_ = std::make_shared<view::FocusNode>();
  engine::async::ScopedTimer focusWindow_;
  engine::async::ScopedTimer keys_;
};

std::unique_ptr<view::StateBase> LookAheadPage::createState() const { return std::make_unique<LookAheadPageState>(); }

using tavrix::test_support::provide;

// Under the desktop kit's theme, as the desktop's fields are: the box takes
// its card colours.
const DemoSection lookAhead("kit-look-ahead", [](std::shared_ptr<DemoModel> model) {
  static auto theme = std::make_shared<ZQThemeModel>(ZQTheme::Default);
  static auto dark = [] {
    auto mode = std::make_shared<material::ZQDarkModeModel>();
    if (demoDark()) mode->toggleMode();
    return mode;
  }();
  return inFrame(provide(theme, provide(dark, ZQMaterialTheme::make({.child = view::OverlayHost({
      .child = std::make_shared<const LookAheadPage>(model->popupOpen)})}))));
});

}  // namespace
}  // namespace demo
