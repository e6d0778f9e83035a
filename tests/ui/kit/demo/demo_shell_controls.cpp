// The shell kit's controls in the shell frame (dark when GTK_THEME asks for
// a dark theme; Dutch with DEMO_LOCALE=nl_NL): buttons in every look, the
// clickable region, texts, the select, an app bar whose controls follow its
// colours, the text fields with their features and the two-axis scroll view.

#include <memory>
#include <string>
#include <vector>

#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/scroll_view.h"
#include "engine/view/text_editing_controller.h"
#include "tests/engine/view_gtk/demo_views.h"
#include "tests/ui/kit/demo/demo_kit.h"
#include "ui/kit/shell/two_axis_scroll.h"
#include "ui/kit/shell/zq_app_bar_theme_modifier.h"
#include "ui/kit/shell/zq_button.h"
#include "ui/kit/shell/zq_clickable.h"
#include "ui/kit/shell/zq_customer_theme.h"
#include "ui/kit/shell/zq_label.h"
#include "ui/kit/shell/zq_select.h"
#include "ui/kit/shell/zq_shell_theme.h"
#include "ui/kit/shell/zq_text.h"
#include "ui/kit/shell/zq_text_field.h"

namespace demo {
namespace {

namespace view = engine::view;
using namespace tavrix;
using namespace tavrix::shell;

// The order here is the order of the items in the select. A customer added to the enum shows up
// there only when it is added to this list too.
constexpr ZQCustomerTheme kCustomers[] = {ZQCustomerTheme::talvomerisk, ZQCustomerTheme::fenwo, ZQCustomerTheme::qo,
                                          ZQCustomerTheme::brantel, ZQCustomerTheme::neutral};

// Keeps no choice of its own: it shows the value it is given and reports a pick through onPick.
// The caller has to store the pick and build again with it, or the select is handed the old value
// the next time.
view::ViewPtr customerSelect(ZQCustomerTheme value, std::function<void(ZQCustomerTheme)> onPick) {
  std::vector<ZQCustomerTheme> items(std::begin(kCustomers), std::end(kCustomers));
  return ZQSelect<ZQCustomerTheme>::make({
      .value = value,
      .items = items,
      .selectedBuilder = [](view::BuildContext&, const ZQCustomerTheme& t) {
        // The closed select shows its label without wrapping, so a long customer name does not add
        // a second line to the row it stands in.
        return ZQText::nowrap(std::string(ZQCustomerThemes::label(t)));
      },
      .itemBuilder = [](const ZQCustomerTheme& t) {
        return ZQSelectItemButton<ZQCustomerTheme>::make(t, ZQText::make(std::string(ZQCustomerThemes::label(t))));
      },
      .onChanged = [onPick](std::optional<ZQCustomerTheme> t) {
        // The select reports an optional; an empty one is dropped here, so the caller keeps its
        // last customer and onPick needs no case for none.
        if (t) onPick(*t);
      },
      .minWidth = 180,
  });
}

class ControlsState;

// Has no fields: what changes on the page lives in ControlsState, so a new ControlsPage can be
// made at any time without carrying values over.
class ControlsPage final : public view::StatefulView {
 public:
  std::unique_ptr<view::StateBase> createState() const override;
};

// Every control reports to this state, mostly through pressed, which stores a word and has the
// page built again; the last line of the page then shows it. A press on the ghost button, for
// instance, turns "last: nothing" into "last: ghost".
class ControlsState final : public view::State<ControlsPage> {
 public:
  view::ViewPtr build(view::BuildContext& context) override {
    const TavrixText& t = TavrixText::of(context);
    const ZQShellColors& c = ZQShellTheme::of(context).colors;
    // Holds the theme's colours by reference, which works because note is called only while this
    // build runs. The callbacks kept by the controls run later, so they capture this and none of
    // build's locals.
    auto note = [&c](std::string text) { return view::Text(std::move(text), {.color = c.mutedForeground, .size = 12}); };

    // Each button passes its own word to pressed, so the last line tells which one fired. The
    // disabled button has a callback as well: were it ever to run, the page would read "last:
    // disabled".
    auto buttons = view::Wrap({.children = {
                                   ZQButton::filled(std::string(t.login()), [this] { pressed("filled"); }),
                                   ZQButton::make({.child = ZQText::make(std::string(t.login())),
                                                   .color = view::Color::rgb(0x198754),
                                                   .onPressed = [this] { pressed("own colour"); }}),
                                   ZQButton::make({.child = ZQText::make(std::string(t.search())),
                                                   .mode = ZQButtonMode::ghost,
                                                   .onPressed = [this] { pressed("ghost"); }}),
                                   ZQButton::outline(std::string(t.back()), [this] { pressed("outline"); }),
                                   ZQButton::link(std::string(t.forgotPassword()), [this] { pressed("link"); }),
                                   ZQButton::icon(ZQIcons::bugReport, [this] { pressed("icon"); }),
                                   ZQButton::iconOnly([this] { pressed("sign out"); }),
                                   ZQButton::icon(ZQIcons::bugReport, [this] { pressed("disabled"); }, {.disabled = true}),
                               },
                               .spacing = 8,
                               .runSpacing = 8});

    // The colour follows the pointer by way of a rebuild: onHover stores true, setState has build
    // run again, and hovered_ then picks accent in place of muted. Leaving the region stores false
    // and brings muted back.
    auto clickable = ZQClickable::make({.onPressed = [this] { pressed("clickable"); },
                                        .onHover = [this](bool on) { setState([&] { hovered_ = on; }); },
                                        .mouseCursor = view::CursorShape::Pointer,
                                        .child = view::DecoratedBox({.color = hovered_ ? c.accent : c.muted,
                                                                     .radius = 6,
                                                                     .padding = view::EdgeInsets::symmetric(12, 8),
                                                                     .child = ZQText::nowrap("ZQClickable")})});

    // The labels get texts of different shapes (a hex colour, two words joined by dashes, JSON
    // objects), each with the view type it is to be drawn for. The form label stands outside the
    // row, on a line of its own.
    auto texts = view::Column({.children = {
                                   ZQText::make(std::string(t.recoverPasswordExplanation())),
                                   ZQTextExtension::dimmed(ZQText::nowrap("--")),
                                   ZQMonospaceFont::make(ZQText::nowrap("monospace 0123456789")),
                                   view::Row({.children = {ZQLabel::make("#e11d48", ViewType::table),
                                                           ZQLabel::make("red--blue", ViewType::table),
                                                           ZQLabel::make("{\"size\":\"A4\",\"pages\":12,\"colour\":true}", ViewType::tile)},
                                              .spacing = 12,
                                              .crossAlign = view::CrossAlign::Center}),
                                   ZQLabel::make("{\"size\":\"A4\",\"pages\":[1,2]}", ViewType::form),
                               },
                               .spacing = 4});

    // The provider marks everything below it as part of an app bar, and the modifier inside it
    // sets the theme for its child. The Builder is needed for its context: bar lies below the
    // modifier and finds the modified theme, while the context of build lies above it and would
    // give the page's.
    auto appBar = ZQProvider<ZQWidgetContext>::make(
        {.create = [](view::BuildContext&) { return std::make_shared<ZQWidgetContext>(ZQWidgetContext::appbar); },
         .child = ZQAppBarThemeModifier::make({.child = view::Builder({.builder = [this](view::BuildContext& bar) {
           const ZQShellStyle& s = ZQShellTheme::of(bar);
           // The bar takes the card colour only when all three conditions hold; with a dark
           // scheme, or without any, it takes the background colour. The null check has to come
           // before the brightness is read.
           const bool coloured = !s.metrics.textOnlyAppBar &&
                                 ZQShellTheme::colorSchemeOf(bar) != nullptr &&
                                 ZQShellTheme::colorSchemeOf(bar)->brightness == Brightness::light;
           return view::DecoratedBox(
               {.color = coloured ? s.colors.card : s.colors.background,
                .borderColor = s.colors.border,
                .borderWidth = 1,
                .padding = view::EdgeInsets::symmetric(12, 8),
                .child = view::Row({.children = {ZQText::nowrap("App bar"), view::Spacer(),
                                                 customerSelect(picked_, [this](ZQCustomerTheme p) {
                                                   // The same picked_ feeds the select further down the
                                                   // page, so a customer picked in either one shows in
                                                   // both after the rebuild.
                                                   setState([&] { picked_ = p; });
                                                 }),
                                                 ZQButton::iconOnly([this] { pressed("app bar sign out"); })},
                                    .spacing = 10,
                                    .crossAlign = view::CrossAlign::Center})});
         }})})});

    // The first field and its generate feature share password_, which is how the feature reaches
    // the field's text. The second field has only a starting text and no controller from here, and
    // the third shows the defaults.
    auto fields = view::Column({.children = {
                                    ZQTextField::make({.obscureText = true,
                                                       .features = {std::make_shared<ZQInputFeaturePeek>(),
                                                                    std::make_shared<ZQInputFeatureCopy>([this] { pressed("copied"); }),
                                                                    std::make_shared<ZQInputFeatureGeneratePassword>([this] {
                                                                      // Writes to the shared controller and does not go
                                                                      // through pressed, so the last line of the page
                                                                      // stays as it was.
                                                                      password_->setText("Qx7-vTr9-pLm2");
                                                                    })},
                                                       .controller = password_}),
                                    ZQTextField::make({.initialValue = "abcdef",
                                                       .features = {std::make_shared<ZQInputFeatureCopy>(),
                                                                    std::make_shared<ZQInputFeaturePaste>()}}),
                                    ZQTextField::make({}),
                                    ZQTextInput::make({.placeholder = std::string(t.search())}),
                                },
                                .spacing = 8});

    std::vector<view::ViewPtr> lines;
    // Counts from 1 to 60 inclusive, far more lines than fit in the box of height 160 below, so
    // there is something to scroll. The list is filled anew in each build because it is moved into
    // the column.
    for (int i = 1; i <= 60; ++i) lines.push_back(ZQText::nowrap("Line " + std::to_string(i) + " of the licence text"));
    auto scroll = view::SizedBox({.height = 160,
                                  .child = view::DecoratedBox({.borderColor = c.border,
                                                               .borderWidth = 1,
                                                               .child = ZQScrollContainerV2::make(
                                                                   {.child = view::Padding({.padding = view::EdgeInsets::all(8),
                                                                                            .child = view::Column({.children = std::move(lines)})})})})});

    // Two scroll views are nested here: this one moves the whole page, and the licence text moves
    // inside its own box. The box needs its fixed height, as a column inside a scroll view sets no
    // limit on it.
    return view::ScrollView({.child = view::Padding({
        .padding = view::EdgeInsets::all(16),
        .child = view::Column({.children = {
                                   caption("ZQButton"), buttons,
                                   caption("ZQClickable, ZQText, dimmed, ZQMonospaceFont, ZQLabel"), clickable, texts,
                                   caption("ZQSelect"), customerSelect(picked_, [this](ZQCustomerTheme p) {
                                     setState([&] { picked_ = p; });
                                   }),
                                   caption("ZQAppBarThemeModifier"), appBar,
                                   caption("ZQTextField, ZQTextInput"), fields,
                                   caption("ZQScrollContainerV2 (TwoAxisScroll)"), scroll,
                                   note("last: " + last_),
                               },
                               .spacing = 10}),
    })});
  }

 private:
  // The inner lambda refers to the parameter what and moves from it, so it relies on setState
  // running it before pressed returns.
  void pressed(std::string what) { setState([&] { last_ = std::move(what); }); }

  // Kept in the state and not made in build, so a typed or generated password survives the rebuild
  // that each press causes.
  std::shared_ptr<view::TextEditingController> password_ = std::make_shared<view::TextEditingController>("secret");
  // Has to be one of kCustomers, so that the selects have an item matching the value they show at
  // the start.
  ZQCustomerTheme picked_ = ZQCustomerTheme::qo;
  bool hovered_ = false;
  std::string last_ = "nothing";
};

std::unique_ptr<view::StateBase> ControlsPage::createState() const { return std::make_unique<ControlsState>(); }

view::ViewPtr controlsPage(std::shared_ptr<DemoModel>) { return inFrame(std::make_shared<const ControlsPage>()); }

const DemoSection controls("kit-shell-controls", controlsPage, 860, 1000);

}  // namespace
}  // namespace demo
