// The desktop kit's basic components: buttons and the dark-mode toggle,
// labels by view type, indicators and empty-list pictures, the animated
// graph, styled text and the log viewer, under the desktop kit's theme (dark
// when GTK_THEME asks for a dark theme; English, or the locale DEMO_LOCALE
// names).

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/text/text_scope.h"
#include "core/reactive/zq_log_viewer_store.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "tests/engine/view_gtk/demo_views.h"
#include "tests/support/provide_value.h"
#include "tests/ui/kit/demo/demo_preferences.h"
#include "ui/kit/material/animated_graph.h"
#include "ui/kit/material/text_styled.h"
#include "ui/kit/material/zq_circular_progress_indicator.h"
#include "ui/kit/material/zq_dark_mode_model.h"
#include "ui/kit/material/zq_dark_mode_toggle_button.h"
#include "ui/kit/material/zq_empty_list_animation.h"
#include "ui/kit/material/zq_filled_button.h"
#include "ui/kit/material/zq_heading.h"
#include "ui/kit/material/zq_icon_button.h"
#include "ui/kit/material/zq_label.h"
#include "ui/kit/material/zq_locale_model.h"
#include "ui/kit/material/zq_log_viewer.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/kit/material/zq_outlined_button.h"
#include "ui/kit/material/zq_processing_animation.h"
#include "ui/kit/material/zq_rotating_icon_button.h"
#include "ui/kit/material/zq_scroll_container.h"
#include "ui/kit/material/zq_spinner.h"
#include "ui/kit/material/zq_theme_model.h"

namespace demo {
namespace {

namespace view = engine::view;
using namespace tavrix;
using namespace tavrix::material;

using tavrix::test_support::provide;

// The callback owns its text and hands out a copy at each call, so it may outlive the string
// passed in. Used for wording that is not in the catalogue.
ZQTextCallback fixed(std::string text) {
  return [text = std::move(text)] { return text; };
}

// The title is copied into the heading's callback, while the content is moved into the column.
view::ViewPtr section(const std::string& title, view::ViewPtr content) {
  return view::Column({.children = {ZQHeading::make({.text = fixed(title)}), std::move(content)}, .spacing = 8});
}

// Keeps no state of its own: each build makes the views and sample values anew. The log store is
// the exception, handed in from outside so that its records survive a rebuild.
class BasicsPage final : public view::StatelessView {
 public:
  explicit BasicsPage(std::shared_ptr<ZQLogViewerStore> log) : log(std::move(log)) {}
  view::ViewPtr build(view::BuildContext& context) const override {
    // The label callbacks below keep a reference to this catalogue and read it when they are
    // called, so it has to live as long as they do.
    const TavrixText& t = TavrixText::of(context);
    const ZQMaterialColors& c = ZQMaterialTheme::of(context).colors;
    // Turns a catalogue entry, given as a pointer to a member function, into a label callback. For
    // example text(&TavrixText::save) calls t.save() whenever the label is asked for, and copies
    // the view it returns into a string of its own.
    auto text = [&t](std::string_view (TavrixText::*entry)() const) {
      return [&t, entry] { return std::string((t.*entry)()); };
    };
    // Enabled and disabled variants stand next to each other for comparison. The presses do
    // nothing, and the buttons with only an icon carry their wording as a tooltip where they have
    // one.
    auto buttons = view::Wrap({.children = {
                                   ZQFilledButton::make({.onPressed = [] {}, .icon = ZQIcons::save, .label = text(&TavrixText::save)}),
                                   ZQFilledButton::make({.onPressed = [] {}, .label = text(&TavrixText::save), .disabled = true}),
                                   ZQOutlinedButton::make({.onPressed = [] {}, .label = text(&TavrixText::cancel)}),
                                   ZQOutlinedButton::make({.onPressed = [] {}, .label = text(&TavrixText::cancel), .disabled = true}),
                                   ZQFilledButton::make({.onPressed = [] {}, .icon = ZQIcons::search, .tooltip = text(&TavrixText::search)}),
                                   ZQIconButton::make({.onPressed = [] {}, .icon = ZQIcons::close, .tooltip = text(&TavrixText::close)}),
                                   ZQIconButton::make({.onPressed = [] {}, .icon = ZQIcons::close, .disabled = true}),
                                   ZQIconButton::make({.onPressed = [] {}, .label = text(&TavrixText::refresh), .upperCase = true}),
                                   ZQRotatingIconButton::make({.onPressed = [] {}, .icon = ZQIcons::settings, .color = c.icon}),
                                   ZQDarkModeToggleButton::make(),
                               },
                               .spacing = 10,
                               .runSpacing = 10});
    // Round brackets matter here: they give 65 times the letter x, while braces would give a
    // string of two characters.
    const std::string longText(65, 'x');
    // Covers texts of different shapes: colour codes of three and six digits beside one of four, a
    // long word without a break, a title with a double hyphen, and a JSON object. The raw string
    // spares escaping the quotes of the JSON.
    auto labels = view::Column({.children = {
                                    ZQLabel::make({.text = text(&TavrixText::name), .tooltip = fixed("Tooltip: more than the label")}),
                                    view::Row({.children = {ZQLabel::make({.text = fixed("#F00")}),
                                                            ZQLabel::make({.text = fixed("#198754"), .viewType = ViewType::tile, .width = 40}),
                                                            ZQLabel::make({.text = fixed("#FF00")})},
                                               .spacing = 12,
                                               .crossAlign = view::CrossAlign::Center}),
                                    ZQLabel::make({.text = fixed(longText), .viewType = ViewType::table, .width = 520}),
                                    ZQLabel::make({.text = fixed("sub--title in a tile"), .viewType = ViewType::tile}),
                                    ZQLabel::make({.text = fixed(R"({"customer":"Demo","tags":["a","b"]})")}),
                                },
                                .spacing = 6});
    // The animation finds this model through the provide() wrapped around it alone, so the value
    // does not reach the other indicators in the row.
    auto progress = std::make_shared<ZQEmptyListAnimationProgressModel>();
    progress->setValue(0.426);
    // The two progress rings differ only in their value: one is given 0.4, the other none. The
    // label callbacks receive a number that they ignore here.
    auto indicators = view::Row({.children = {
                                     ZQProcessingAnimation::make(),
                                     ZQSpinner::make({.icon = ZQIcons::gear, .size = 24, .color = c.error}),
                                     ZQCircularProgressIndicator::make({.color = c.primary, .value = 0.4}),
                                     ZQCircularProgressIndicator::make({.color = c.primary}),
                                     provide(progress, ZQEmptyListAnimation::make({.viewType = ViewType::table,
                                                                                   .label = [](view::BuildContext&, int) { return std::string("Shop cart is empty"); }})),
                                     ZQEmptySearchResultAnimation::make({.viewType = ViewType::tile,
                                                                         .label = [&t](view::BuildContext&, int) { return std::string(t.search()); }}),
                                 },
                                 .spacing = 16,
                                 .crossAlign = view::CrossAlign::Center});
    std::vector<double> values;
    // The two waves add at most 48 either way, so the values stay between 2 and 98, inside the
    // graph's maximum of 100. The slow wave repeats about every 107 values and the fast one about
    // every 19. The divisors are doubles because whole-number division would turn the curve into
    // steps.
    for (int i = 0; i < 350; ++i) values.push_back(50 + 40 * std::sin(i / 17.0) + 8 * std::sin(i / 3.0));
    // The same 350 values go to both sizes: one value per unit of width in the large graph, three
    // and a half in the small one.
    auto graphs = view::Row({.children = {AnimatedGraph::make({.width = 350, .height = 100, .values = values, .maxValue = 100}),
                                          AnimatedGraph::make({.width = 100, .height = 28, .values = values, .maxValue = 100})},
                             .spacing = 16,
                             .crossAlign = view::CrossAlign::Start});
    // Styled text is black on white, as the XML viewer shows it.
    TextStyled styled;
    // The first text closes bold before italic, so its tags cross instead of nesting: x lies in
    // both, y in italic only. The second gives one colour by name and one by number. The white
    // background is fixed, whatever the theme.
    auto texts = view::DecoratedBox({.color = view::Color::rgb(0xFFFFFF), .padding = view::EdgeInsets::all(6), .child = view::Column({.children = {
                                   styled.getRichText("[b][i]x[/b]y[/i]z, a [b]b[/b] c, [u]underlined[/u]"),
                                   styled.getRichText("[color=redAccent][b]<element>[/b][/color] [color=0xFF198754]green[/color] "
                                                      "[a=https://example.org]a link[/a] [|] stays"),
                               },
                               .spacing = 4})});
    // The viewer's maximum of 100 is lower than the 150 records put into the store, so the sample
    // goes past the limit.
    auto logViewer = view::SizedBox({.height = 150,
                                     .child = view::DecoratedBox({.color = view::Color::rgb(0xFFFFFF),
                                                                  .borderColor = c.divider,
                                                                  .borderWidth = 1,
                                                                  .child = ZQLogViewer::make({.store = log, .maximum = 100, .showTime = true})})});
    // The background lies outside the scroll container, so it stays in place while the sections
    // move.
    return view::DecoratedBox({
        .color = c.applicationBackground,
        .child = ZQScrollContainer::make({
            .child = view::Padding({.padding = view::EdgeInsets::all(16),
                                    .child = view::Column({.children = {section("ZQFilledButton, ZQOutlinedButton, ZQIconButton", buttons),
                                                                        section("ZQLabel", labels),
                                                                        section("ZQSpinner, ZQCircularProgressIndicator, ZQEmptyListAnimation", indicators),
                                                                        section("AnimatedGraph", graphs),
                                                                        section("TextStyled", texts),
                                                                        section("ZQLogViewer", logViewer)},
                                                           .spacing = 18})}),
        }),
    });
  }
  // The pointer is fixed for the life of the view, but the store behind it can still change.
  const std::shared_ptr<ZQLogViewerStore> log;
};

// Builds the page under all the providers it needs and ignores the demo model. The static models
// are made on the first call and shared by later ones, so a choice made on the page is kept when
// the page is built again.
view::ViewPtr basicsPage(std::shared_ptr<DemoModel>) {
  useDemoPreferences();
  static auto themes = std::make_shared<ZQThemeModel>(ZQTheme::Default);
  // Toggles only when the new model differs from the wanted mode, so it is right whichever mode
  // the model starts in. It runs once, and a later call does not undo what the toggle button has
  // set.
  static auto dark = [] {
    auto model = std::make_shared<material::ZQDarkModeModel>();
    if (demoDark() != model->isDark()) model->toggleMode();
    return model;
  }();
  static auto locales = std::make_shared<material::ZQLocaleModel>();
  // Unlike the dark mode, the locale is set again at each call.
  locales->setLocale(demoLocale());
  // Fills the store once; doing so at each call would add another 150 records to the same log.
  static auto log = [] {
    auto store = std::make_shared<ZQLogViewerStore>();
    const ErrorSeverity severities[] = {ErrorSeverity::info, ErrorSeverity::ok, ErrorSeverity::warning,
                                        ErrorSeverity::error, ErrorSeverity::fatal, ErrorSeverity::none};
    // The three patterns overlap so that styles meet in many combinations. Record 35 is bold (35 %
    // 5 is 0), long (35 % 7 is 0) and has severity none (35 % 6 is 5). Record 1 is ok and record 6
    // is info, since the index starts at 0 and the count at 1. The modulus must match the six
    // entries of the array.
    for (int i = 1; i <= 150; ++i) {
      store->actions().add.call(ZQLogInfo("Record " + std::to_string(i) + (i % 7 == 0 ? ": a longer message that wraps onto a further line when the column is narrow" : ""),
                                          {.bold = i % 5 == 0, .severity = severities[i % 6]}));
    }
    return store;
  }();
  // The order of nesting matters: the page looks up both the text catalogue and the material theme
  // through its context, so both have to stand above it. The theme in turn is placed below the
  // models for theme, dark mode and locale.
  return provide(themes, provide(dark, provide(locales, textCatalogues(demoLocale(), ZQMaterialTheme::make({
      .child = std::make_shared<const BasicsPage>(log)})))));
}

// Constructed during static initialisation. The page function is handed over here, not called.
const DemoSection basics("kit-desktop-basics", basicsPage, 1040, 900);

}  // namespace
}  // namespace demo
