// The kits' themes: the shell and the desktop kit side by side, each under
// its theme view with its models (switch the dark mode and the customers at
// the top: the window restyles without rebuilding), and the colour schemes
// of every shell customer, light and dark. Dark at the start when GTK_THEME
// asks for a dark theme; DEMO_CUSTOMER names the customer both kits start
// with (QO, Brantel, FENWO, ...).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/reactive/zq_provider.h"
#include "engine/view/basic_views.h"
#include "engine/view/input_views.h"
#include "engine/view/key.h"
#include "engine/view/layout_views.h"
#include "tests/engine/view_gtk/demo_views.h"
#include "tests/support/provide_value.h"
#include "tests/ui/kit/demo/demo_preferences.h"
#include "ui/kit/material/zq_border_decoration.h"
#include "ui/kit/material/zq_dark_mode_model.h"
#include "ui/kit/material/zq_disabled.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/kit/material/zq_theme_model.h"
#include "ui/kit/shell/zq_customer_theme_model.h"
#include "ui/kit/shell/zq_dark_mode_model.h"
#include "ui/kit/shell/zq_disabled.h"
#include "ui/kit/shell/zq_icons.h"
#include "ui/kit/shell/zq_shell_theme.h"

namespace demo {
namespace {

namespace view = engine::view;
using namespace tavrix;

// Builds a demo section that shows both kits restyling live. ThemesState owns one Models object
// and hands its models to two provider chains, each ending in a theme view with a page below it.
// The pages hold no state: they take colours and sizes from the theme found through their build
// context. A control's callback changes a model or an index inside setState, which runs the build
// again, and the providers carry the new values down. The scheme table at the bottom stands apart:
// it is computed once, straight from the colour schemes, and ignores the controls.
constexpr ZQCustomerTheme kCustomers[] = {ZQCustomerTheme::talvomerisk, ZQCustomerTheme::fenwo, ZQCustomerTheme::qo,
                                          ZQCustomerTheme::brantel, ZQCustomerTheme::neutral};
// The position in this array is the index of the desktop theme list and of themeIndex_, so the
// order here is the order on screen. Default comes first because startTheme falls back to index 0.
// The length is written out as 8 in startTheme and has to change with the array.
constexpr ZQTheme kThemes[] = {ZQTheme::Default,     ZQTheme::Kestra,  ZQTheme::QO,     ZQTheme::Fenwo,
                               ZQTheme::TalvoMerisk, ZQTheme::TalvoMediaManager, ZQTheme::Brantel, ZQTheme::Dorvel};

// The models of both kits, for the whole run.
struct Models {
  std::shared_ptr<ZQCustomerThemeModel> customer = std::make_shared<ZQCustomerThemeModel>();
  std::shared_ptr<ZQCustomerSchemeModel> scheme = std::make_shared<ZQCustomerSchemeModel>();
  std::shared_ptr<shell::ZQDarkModeModel> shellDark = std::make_shared<shell::ZQDarkModeModel>();
  std::shared_ptr<material::ZQDarkModeModel> desktopDark = std::make_shared<material::ZQDarkModeModel>();
  // Filled on demand by themeModel. A model stays here once made, so going back to an earlier
  // theme finds the same object again.
  std::map<ZQTheme, std::shared_ptr<ZQThemeModel>> themes;

  // The scheme is derived from the same customer as the theme, so the two agree from the first
  // build. Dark is only ever switched on here: when demoDark() is false, both dark models keep the
  // mode they were constructed with.
  Models() {
    useDemoPreferences();
    const ZQCustomerTheme theme = ZQCustomerThemes::fromLabel(demoCustomer());
    customer->setTheme(theme);
    scheme->setScheme(ZQCustomerSchemes::forCustomer(theme));
    if (demoDark()) setDark(true);
  }
  // The models are changed here by toggling, so each one is first compared with the wanted mode;
  // an unconditional toggle would turn it the wrong way when it already matches. Checking them
  // separately also brings them together if they differ: with the shell dark and the desktop
  // light, setDark(true) toggles just the desktop.
  void setDark(bool dark) {
    if (shellDark->isDark() != dark) shellDark->toggleMode();
    if (desktopDark->isDark() != dark) desktopDark->toggleMode();
  }
  std::shared_ptr<ZQThemeModel> themeModel(ZQTheme theme) {
    // For a theme not asked for before, operator[] inserts a null pointer, and the reference lets
    // the next line fill that same map entry.
    auto& model = themes[theme];
    if (!model) model = std::make_shared<ZQThemeModel>(theme);
    return model;
  }
};

using tavrix::test_support::provide;

view::ViewPtr label(const std::string& text, view::TextStyle style = {}) { return view::Text(text, style); }

// A box of colour with a text on it.
view::ViewPtr chip(const view::ColorRef& fill, const view::ColorRef& text, const std::string& caption,
                   double radius = 6) {
  // The size comes from the caption plus 12 at the left and right and 6 above and below, so chips
  // in a row grow with their text.
  return view::DecoratedBox({.color = fill,
                             .radius = radius,
                             .padding = view::EdgeInsets::symmetric(12, 6),
                             .child = label(caption, {.color = text, .size = 13, .weight = 600})});
}

// ---- The shop shell ----

class ShellPage final : public view::StatelessView {
 public:
  // The style read here is the page's own. The card, the buttons and the charts use it directly,
  // while the bar, the side bar and the drawer sit under a variant and read the theme again from
  // there.
  view::ViewPtr build(view::BuildContext& context) const override {
    const ZQShellStyle& style = ZQShellTheme::of(context);
    const ZQShellColors& c = style.colors;
    const ZQTypography& type = style.metrics.typography;
    // The Builder supplies a context below the variant. Looking the theme up with the page's
    // context would give the page's colours instead of the app bar's. The lambda captures nothing,
    // so the outer style can't slip in by mistake.
    auto bar = ZQShellTheme::variant(ZQShellVariant::appBar, view::Builder({.builder = [](view::BuildContext& ctx) {
      const ZQShellStyle& barStyle = ZQShellTheme::of(ctx);
      const ZQShellColors& b = barStyle.colors;
      // The primary colour is the bar's card where the customer colours the
      // bar's background (in a light scheme).
      const bool coloured = !barStyle.metrics.textOnlyAppBar &&
                            ZQShellTheme::colorSchemeOf(ctx)->brightness == Brightness::light;
      // In a dark scheme, or where the metrics ask for a text-only bar, the fill is the variant's
      // background; otherwise it is its card colour. Top, right and left are switched off, so no
      // more than the bottom edge is drawn, as a line between bar and page.
      return view::DecoratedBox({
          .color = coloured ? b.card : b.background,
          .borderColor = b.border,
          .borderWidth = 1,
          .sides = {.top = false, .right = false, .left = false},
          .padding = view::EdgeInsets::symmetric(14, 10),
          .child = view::Row({.children = {shell::ZQIcon::make(shell::ZQIcons::search),
                                           label("App bar", {.weight = 600}),
                                           view::Spacer(),
                                           label("muted", {.color = b.mutedForeground})},
                              .spacing = 10,
                              .crossAlign = view::CrossAlign::Center}),
      });
    }}));
    // The title takes size and weight from the h4 typography, so it follows the theme's metrics as
    // well as its colours.
    auto card = view::DecoratedBox({
        .color = c.card,
        .borderColor = c.border,
        .borderWidth = 1,
        .radius = 10,
        .padding = view::EdgeInsets::all(14),
        .child = view::Column({.children = {label("Card", {.color = c.cardForeground, .size = type.h4.size,
                                                           .weight = type.h4.weight}),
                                            label("Muted text on a card", {.color = c.mutedForeground}),
                                            label("Dimmed text", {.color = c.dimmedForeground})},
                               .spacing = 4}),
    });
    // Primary and Disabled are given the same two colours, so whatever difference shows between
    // them comes from ZQDisabled. Destructive has a fixed white text instead of a theme colour,
    // and Outline sets neither a fill nor a text colour, leaving both to what lies around it.
    auto buttons = view::Wrap({.children = {chip(c.primary, c.primaryForeground, "Primary"),
                                            chip(c.secondary, c.secondaryForeground, "Secondary"),
                                            chip(c.accent, c.accentForeground, "Accent"),
                                            chip(c.destructive, view::Color::rgb(0xFFFFFF), "Destructive"),
                                            view::DecoratedBox({.borderColor = c.input,
                                                                .borderWidth = 1,
                                                                .radius = 6,
                                                                .padding = view::EdgeInsets::symmetric(12, 6),
                                                                .child = label("Outline", {.size = 13})}),
                                            shell::ZQDisabled::make(
                                                {.disabled = true, .child = chip(c.primary, c.primaryForeground, "Disabled")})},
                               .spacing = 8,
                               .runSpacing = 8});
    // Same pattern as the app bar: the Builder's context lies under the sidebar variant, so even
    // the muted text is the side bar's own and may differ from the card's.
    auto side = ZQShellTheme::variant(ZQShellVariant::sidebar, view::Builder({.builder = [](view::BuildContext& ctx) {
      const ZQShellColors& s = ZQShellTheme::of(ctx).colors;
      return view::DecoratedBox({.color = s.sidebarBackground,
                                 .radius = 8,
                                 .padding = view::EdgeInsets::all(8),
                                 .child = view::Row({.children = {chip(s.sidebarActive, s.sidebarOnActive, "Active"),
                                                                  label("Side bar"),
                                                                  label("muted", {.color = s.mutedForeground})},
                                                     .spacing = 10,
                                                     .crossAlign = view::CrossAlign::Center})});
    }}));
    // The border is read under the drawer variant too, so the frame and the fill belong to one set
    // of colours.
    auto drawer = ZQShellTheme::variant(ZQShellVariant::drawer, view::Builder({.builder = [](view::BuildContext& ctx) {
      const ZQShellColors& d = ZQShellTheme::of(ctx).colors;
      return view::DecoratedBox({.color = d.drawerBackground,
                                 .borderColor = d.border,
                                 .borderWidth = 1,
                                 .radius = 8,
                                 .padding = view::EdgeInsets::all(8),
                                 .child = view::Row({.children = {label("Drawer"),
                                                                  chip(d.drawerItemSelected, d.drawerItemOnSelected, "Selected item")},
                                                     .spacing = 10,
                                                     .crossAlign = view::CrossAlign::Center})});
    }}));
    // Fill and text are the same colour on purpose of a plain swatch: the digit can't be seen and
    // just gives the chip its width.
    auto charts = view::Row({.children = {chip(c.chart1, c.chart1, "1", 3), chip(c.chart2, c.chart2, "2", 3),
                                          chip(c.chart3, c.chart3, "3", 3), chip(c.chart4, c.chart4, "4", 3),
                                          chip(c.chart5, c.chart5, "5", 3), label("charts", {.color = c.mutedForeground})},
                             .spacing = 4,
                             .crossAlign = view::CrossAlign::Center});
    // The bar stays outside the padded column so that it reaches the frame's edges, while the
    // other samples are inset by 14.
    return view::DecoratedBox({
        .color = c.background,
        .borderColor = c.border,
        .borderWidth = 1,
        .child = view::Column({.children = {bar,
                                            view::Padding({.padding = view::EdgeInsets::all(14),
                                                           .child = view::Column({.children = {label("Shop shell", {.size = type.h3.size, .weight = type.h3.weight}),
                                                                                               card, buttons, side, drawer, charts},
                                                                                  .spacing = 12})})}}),
    });
  }
};

// ---- The desktop kit ----

class DesktopPage final : public view::StatelessView {
 public:
  view::ViewPtr build(view::BuildContext& context) const override {
    const ZQMaterialStyle& style = ZQMaterialTheme::of(context);
    const ZQMaterialColors& c = style.colors;
    // The radius is optional in the style; a theme that leaves it out gets 20. The filled,
    // outlined and disabled samples share this value.
    const double buttonRadius = style.buttonRadius.value_or(20);
    // The height comes from the theme's toolbarHeight through the SizedBox, which is why the
    // vertical padding is 0: any padding there would add to the bar's height.
    auto bar = ZQMaterialTheme::variant(ZQMaterialVariant::appBar, view::Builder({.builder = [](view::BuildContext& ctx) {
      const ZQMaterialStyle& s = ZQMaterialTheme::of(ctx);
      return view::DecoratedBox({.color = s.colors.surface,
                                 .padding = view::EdgeInsets::symmetric(14, 0),
                                 .child = view::SizedBox({.height = s.toolbarHeight,
                                                          .child = view::Row({.children = {material::ZQIcon::make(material::ZQIcons::gear),
                                                                                           label("App bar", {.size = 18, .weight = 500})},
                                                                              .spacing = 10,
                                                                              .crossAlign = view::CrossAlign::Center})})});
    }}));
    // Makes one band of the dialog under its own variant, so header, body and footer can each have
    // a different surface. The flags pick the rounded edge.
    auto dialogPart = [](ZQMaterialVariant variant, const std::string& text, bool top, bool bottom) {
      // The copy capture matters: the builder is kept in the view and can run after this call has
      // returned, when the string behind the text parameter, a temporary made from a literal, is
      // gone.
      return ZQMaterialTheme::variant(variant, view::Builder({.builder = [=](view::BuildContext& ctx) {
        const ZQMaterialColors& p = ZQMaterialTheme::of(ctx).colors;
        // Top is tested first and would win if both flags were set. The header (true, false) is
        // rounded above, the footer (false, true) below with radius 10, and the body (false,
        // false) is a plain filled box.
        ZQBoxDecoration look = top ? ZQBorderDecoration::topRound(p.surface)
                               : bottom ? ZQBorderDecoration::bottomRound(p.surface, 10)
                                        : ZQBoxDecoration{.color = p.surface};
        return look.decorate(label(text, {.weight = top ? 600 : 400}), view::EdgeInsets::symmetric(14, 10));
      }}));
    };
    // The outer decoration carries the shadow and the dialog background; the three bands then
    // paint their own surfaces over it, in reading order from top to bottom.
    auto dialog = ZQBorderDecoration::shadowRound(c.dialogBackground)
                      .decorate(view::Column({.children = {dialogPart(ZQMaterialVariant::dialogHeader, "Dialog header", true, false),
                                                           dialogPart(ZQMaterialVariant::dialogBody, "The body of a dialog", false, false),
                                                           dialogPart(ZQMaterialVariant::dialogFooter, "Footer", false, true)}}));
    // The outlined button takes its edge width and horizontal padding from the style, while the
    // chips keep their fixed padding, so its width can differ from the filled one's for the same
    // theme. The floating and snack bar samples have fixed radii of 16 and 4 and don't follow
    // buttonRadius.
    auto buttons = view::Wrap({.children = {
                                   chip(c.filledButtonBackground, c.filledButtonForeground, "Filled", buttonRadius),
                                   view::DecoratedBox({.borderColor = c.outlinedButtonEdge,
                                                       .borderWidth = style.outlinedButtonEdgeWidth,
                                                       .radius = buttonRadius,
                                                       .padding = view::EdgeInsets::symmetric(style.button.horizontalPadding, 6),
                                                       .child = label("Outlined", {.color = c.outlinedButtonForeground, .size = 13, .weight = 600})}),
                                   chip(c.fabBackground, c.fabForeground, "Floating", 16),
                                   chip(c.snackBarBackground, c.snackBarText, "Snack bar", 4),
                                   material::ZQDisabled::make({.disabled = true,
                                                               .child = chip(c.filledButtonBackground, c.filledButtonForeground,
                                                                             "Disabled", buttonRadius)}),
                               },
                               .spacing = 8,
                               .runSpacing = 8});
    auto drawer = ZQMaterialTheme::variant(ZQMaterialVariant::drawer, view::Builder({.builder = [](view::BuildContext& ctx) {
      const ZQMaterialColors& d = ZQMaterialTheme::of(ctx).colors;
      // Capturing the colours by reference is enough here, because item is called just below,
      // before the builder returns, and is not stored in any view.
      auto item = [&d](const std::string& text, bool selected) {
        return ZQBorderDecoration::bottom(selected ? d.drawerMenuItemSelected : d.drawerMenuItemBackground, d.drawerMenuDivider)
            .decorate(label(text, {.color = selected ? d.drawerMenuItemOnSelected : d.drawerMenuItemForeground,
                                   .weight = selected ? 700 : 400}),
                      view::EdgeInsets::symmetric(12, 6));
      };
      return ZQBoxDecoration{.color = d.drawerMenuBackground}.decorate(
          view::Column({.children = {item("Drawer entry", false), item("Selected entry", true)}}));
    }}));
    // Each chip pairs a state's fill with the text colour meant for that fill, which makes a badly
    // readable pair easy to spot.
    auto campaign = view::Row({.children = {chip(c.campaignEdit, c.campaignOnEdit, "edit"),
                                            chip(c.campaignPublished, c.campaignOnPublished, "published"),
                                            chip(c.campaignApproved, c.campaignOnApproved, "approved"),
                                            chip(c.campaignSelected, c.campaignOnSelected, "selected")},
                               .spacing = 6});
    // The flex factors split the width 2 to 3, so the used part takes 40% of the bar and the free
    // part 60%. The boxes inside give just the height of 8.
    auto storage = view::Row({.children = {view::Expanded({.flex = 2, .child = view::DecoratedBox({.color = c.storageUsed,
                                                                                                   .child = view::SizedBox({.height = 8})})}),
                                           view::Expanded({.flex = 3, .child = view::DecoratedBox({.color = c.storageFree,
                                                                                                   .child = view::SizedBox({.height = 8})})})}});
    // The border decorations next to each other. topBottom is called without arguments to show its
    // defaults; the last sample overrides fill, border colour, radius and width together on an
    // empty 18 by 18 box.
    auto looks = view::Row({.children = {
                                ZQBorderDecoration::allRound({.backgroundColor = c.surface}).decorate(label("allRound"), view::EdgeInsets::all(8)),
                                ZQBorderDecoration::topBottom().decorate(label("topBottom"), view::EdgeInsets::all(8)),
                                ZQBorderDecoration::shadowLeft(c.surface).decorate(label("shadowLeft"), view::EdgeInsets::all(8)),
                                ZQBorderDecoration::allRound({.backgroundColor = c.tertiary, .borderColor = view::Color::rgb(0),
                                                              .borderRadius = 2.5, .borderWidth = 2})
                                    .decorate(view::SizedBox({.width = 18, .height = 18})),
                            },
                            .spacing = 12,
                            .crossAlign = view::CrossAlign::Center});
    // As with the app bar, the theme's footerHeight sets the height, so the padding is horizontal
    // only.
    auto footer = ZQBorderDecoration::top({.backgroundColor = c.tertiaryContainer}).decorate(
        view::SizedBox({.height = style.footerHeight,
                        .child = view::Row({.children = {label("Footer", {.color = c.footerText})},
                                            .crossAlign = view::CrossAlign::Center})}),
        view::EdgeInsets::symmetric(14, 0));
    // Bar and footer are siblings of the padded column, so both run the full width of the frame.
    return view::DecoratedBox({
        .color = c.applicationBackground,
        .borderColor = c.divider,
        .borderWidth = 1,
        .child = view::Column({.children = {bar,
                                            view::Padding({.padding = view::EdgeInsets::all(14),
                                                           .child = view::Column({.children = {label("Desktop kit", {.size = 22}),
                                                                                               dialog, buttons, drawer, campaign,
                                                                                               storage, looks},
                                                                                  .spacing = 12})}),
                                            footer}}),
    });
  }
};

// ---- Every shell scheme ----

view::ViewPtr swatch(const Color& color) {
  // The grey edge is fixed and not taken from a scheme, so a colour close to the page behind it
  // can still be made out. The empty SizedBox gives the swatch its size.
  return view::DecoratedBox({.color = color, .borderColor = view::Color::rgb(0x808080), .borderWidth = 1,
                             .child = view::SizedBox({.width = 22, .height = 18})});
}

// One line of the table. The scheme is fetched for the given customer and mode directly, not
// through a theme view, so light and dark rows can stand on the same page.
view::ViewPtr schemeRow(ZQCustomerTheme theme, ThemeMode mode) {
  const ZQColorScheme s = ZQColorSchemes::forCustomer(theme, mode);
  // The fixed width of 150 makes the swatches of all rows start at the same place and line up as
  // columns.
  std::vector<view::ViewPtr> cells{view::SizedBox(
      {.width = 150,
       .child = label(std::string(ZQCustomerThemes::label(theme)) + (mode == ThemeMode::dark ? " dark" : " light"),
                      {.size = 12})})};
  // These 17 colours must keep the order named in the heading of allSchemes, since the swatches
  // have no captions of their own.
  for (const Color& color : {s.background, s.foreground, s.card, s.primary, s.primaryForeground, s.secondary, s.muted,
                             s.mutedForeground, s.accent, s.destructive, s.border, s.ring, s.chart1, s.chart2, s.chart3,
                             s.chart4, s.chart5}) {
    cells.push_back(swatch(color));
  }
  return view::Row({.children = std::move(cells), .spacing = 3, .crossAlign = view::CrossAlign::Center});
}

// One heading and then two rows for each customer, light before dark: five customers give 10 rows.
// It depends on no model, so the result can be kept for the life of the state.
view::ViewPtr allSchemes() {
  std::vector<view::ViewPtr> rows{label("Shell colour schemes: background, foreground, card, primary and its text, "
                                        "secondary, muted and its text, accent, destructive, border, ring, charts",
                                        {.size = 12})};
  for (auto theme : kCustomers) {
    for (auto mode : {ThemeMode::light, ThemeMode::dark}) rows.push_back(schemeRow(theme, mode));
  }
  return view::Column({.children = std::move(rows), .spacing = 3});
}

// ---- The section ----

class ThemesState;

// The view itself holds nothing; what changes lives in ThemesState. createState is defined further
// down, because make_unique needs that class complete.
class ThemesDemo final : public view::StatefulView {
 public:
  std::unique_ptr<view::StateBase> createState() const override;
};

class ThemesState final : public view::State<ThemesDemo> {
 public:
  view::ViewPtr build(view::BuildContext&) override {
    // The controls show what the models hold rather than copies of it. The single switch reads the
    // shell's dark model for both kits, which works because setDark brings the two to the same
    // mode.
    auto controls = view::Row({.children = {
                                   label("Dark"),
                                   view::Switch({.value = models_->shellDark->isDark(),
                                                 .onChanged = [this](bool dark) { setState([&] { models_->setDark(dark); }); }}),
                                   label("Shell customer"),
                                   view::Select({.items = customerLabels(),
                                                 .selected = indexOf(models_->customer->theme()),
                                                 .onChanged = [this](int i) { setState([&] { pickCustomer(i); }); }}),
                                   label("Desktop theme"),
                                   view::Select({.items = themeNames(),
                                                 .selected = themeIndex_,
                                                 .onChanged = [this](int i) { setState([&] { themeIndex_ = i; }); }}),
                               },
                               .spacing = 10,
                               .crossAlign = view::CrossAlign::Center});
    const ZQTheme theme = kThemes[themeIndex_];
    // The three providers lie above ZQShellTheme, so the theme view can find the customer, the
    // mode and the scheme. The child is the same page object on each build.
    auto shellSide = provide(models_->customer,
                             provide(models_->shellDark, provide(models_->scheme, ZQShellTheme::make({.child = shellPage_}))));
    // A theme model is fixed to its theme: another one is another provider.
    auto desktopSide = provide(models_->themeModel(theme),
                               provide(models_->desktopDark, ZQMaterialTheme::make({.child = desktopPage_})),
                               view::key(std::string(ZQThemes::name(theme))));
    // Each side has a fixed width of 560; with the gap of 12 and the padding of 12 around, the
    // section needs 1156 across.
    return view::Padding({.padding = view::EdgeInsets::all(12),
                          .child = view::Column({.children = {controls,
                                                              view::Row({.children = {view::SizedBox({.width = 560, .child = shellSide}),
                                                                                      view::SizedBox({.width = 560, .child = desktopSide})},
                                                                         .spacing = 12}),
                                                              allSchemes_},
                                                 .spacing = 12})});
  }

 private:
  // Listed in the order of kCustomers, so the index that Select reports can be used on the array
  // as it is.
  static std::vector<std::string> customerLabels() {
    std::vector<std::string> out;
    for (auto t : kCustomers) out.emplace_back(ZQCustomerThemes::label(t));
    return out;
  }
  // Follows the order of kThemes for the same reason: themeIndex_ serves both the list and the
  // array.
  static std::vector<std::string> themeNames() {
    std::vector<std::string> out;
    for (auto t : kThemes) out.emplace_back(ZQThemes::name(t));
    return out;
  }
  // Turns the model's theme back into a list position: qo gives 2. The bound 5 is the length of
  // kCustomers, and a theme not found there shows as the last entry, neutral, at 4. Both numbers
  // must follow changes to the array.
  static int indexOf(ZQCustomerTheme theme) {
    for (int i = 0; i < 5; ++i) {
      if (kCustomers[i] == theme) return i;
    }
    return 4;
  }
  // As the customer theme picker does: the theme, then its scheme.
  void pickCustomer(int i) {
    // Called inside setState, so both models have changed before the next build. With i = 1, fenwo
    // becomes the theme and its scheme follows; leaving out the second call would keep the
    // previous customer's colours.
    models_->customer->setTheme(kCustomers[i]);
    models_->scheme->setScheme(ZQCustomerSchemes::forCustomer(kCustomers[i]));
  }
  // Finds the desktop theme that belongs to the starting customer: Kestra, for example, gives 1.
  // Without a match the list starts at Default.
  static int startTheme() {
    const ZQTheme start = ZQThemes::forCustomer(demoCustomer());
    for (int i = 0; i < 8; ++i) {
      if (kThemes[i] == start) return i;
    }
    return 0;
  }

  // Members are initialised in the order of declaration, so the Models constructor, with its call
  // to useDemoPreferences, has run before startTheme and allSchemes are called.
  std::shared_ptr<Models> models_ = std::make_shared<Models>();
  int themeIndex_ = startTheme();
  // The pages and the table are made once and handed to every build as the same objects. That
  // works because they hold no data of their own that a control could change.
  const view::ViewPtr shellPage_ = std::make_shared<const ShellPage>();
  const view::ViewPtr desktopPage_ = std::make_shared<const DesktopPage>();
  const view::ViewPtr allSchemes_ = allSchemes();
};

std::unique_ptr<view::StateBase> ThemesDemo::createState() const { return std::make_unique<ThemesState>(); }

// The DemoModel passed in is not used, as this section brings its own models. Each call makes a
// new ThemesDemo.
const DemoSection themes("kit-themes", [](std::shared_ptr<DemoModel>) { return std::make_shared<ThemesDemo>(); });

}  // namespace
}  // namespace demo
