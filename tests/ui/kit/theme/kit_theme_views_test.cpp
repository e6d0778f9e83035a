// The kits' theme views on the recording back end: the colours go to the
// palette (the window restyles without rebuilding), the sizes and colour
// values reach the views that read them, variants recolour parts of the
// screen, and the disablers dim once.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/extensions/color_extension.h"
#include "core/reactive/zq_provider.h"
#include "engine/view/default_text_style.h"
#include "engine/view/palette.h"
#include "engine/view/widget_brightness.h"
#include "tests/core/reactive/view_harness.h"
#include "tests/support/provide_value.h"
#include "tests/ui/kit/material/color_text.h"
#include "tests/ui/kit/shell/kit_test_support.h"
#include "ui/kit/icons/icon_theme.h"
#include "ui/kit/material/zq_dark_mode_model.h"
#include "ui/kit/material/zq_disabled.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/kit/material/zq_theme_model.h"
#include "ui/kit/shell/zq_customer_theme_model.h"
#include "ui/kit/shell/zq_dark_mode_model.h"
#include "ui/kit/shell/zq_disabled.h"
#include "ui/kit/shell/zq_shell_theme.h"

namespace tavrix {
namespace {

namespace ev = engine::view;

using tavrix::testing::hex;
// Reads the palette afresh at each call and gives eight digits with alpha first, such as FF171717.
// An unknown name gives "missing", so a check fails with a readable text instead of reading an
// empty optional.
std::string shown(const std::string& name) {
  auto c = ev::Palette::current().find(name);
  return c ? hex(*c) : "missing";
}

// A view that calls back each time it is built.
class Probe final : public ev::StatelessView {
 public:
  // The callback gets the probe's own context, so what it looks up is what applies at that place
  // in the tree. Reading a value there also ties the probe to it, and so counting the calls shows
  // which changes rebuild which readers.
  explicit Probe(std::function<void(ev::BuildContext&)> onBuild) : onBuild(std::move(onBuild)) {}
  ev::ViewPtr build(ev::BuildContext& context) const override {
    onBuild(context);
    return ev::Text("probe");
  }
  const std::function<void(ev::BuildContext&)> onBuild;
};
ev::ViewPtr probe(std::function<void(ev::BuildContext&)> onBuild) { return std::make_shared<Probe>(std::move(onBuild)); }

using tavrix::test_support::provide;

class KitThemeViewsTest : public testing::ViewHarness {
 protected:
  // Schemes stored through ZQColorSchemes are kept outside the views and the fixture's models.
  // Clearing them in the destructor also covers a test that a failed ASSERT ends early.
  ~KitThemeViewsTest() override { ZQColorSchemes::clearOverridesForTesting(); }

  // The shell's models around the child, under a shell theme.
  ev::ViewPtr shell(ev::ViewPtr child) {
    // The theme sits below all three models because it takes its colours and sizes from them. The
    // models are the fixture's own, so a test can change them after mounting.
    return provide(customerTheme,
                   provide(shellDarkMode, provide(customerScheme, ZQShellTheme::make({.child = std::move(child)}))));
  }
  // The desktop kit's models around the child, under a desktop theme.
  ev::ViewPtr material(ev::ViewPtr child) {
    return provide(themeModel, provide(materialDarkMode, ZQMaterialTheme::make({.child = std::move(child)})));
  }
  // A model's change reaches its consumers in a micro-task and the screen in the next frame, so
  // checks after a change need both steps, in this order.
  void settle() {
    microtasks();
    frame();
  }

  testing::TemporaryPreferences prefs;
  std::shared_ptr<ZQCustomerThemeModel> customerTheme = std::make_shared<ZQCustomerThemeModel>();
  std::shared_ptr<shell::ZQDarkModeModel> shellDarkMode = std::make_shared<shell::ZQDarkModeModel>();
  std::shared_ptr<ZQCustomerSchemeModel> customerScheme = std::make_shared<ZQCustomerSchemeModel>();
  // The desktop tests start from the light QO theme; its primary colour is the FFE4007A expected
  // below.
  std::shared_ptr<ZQThemeModel> themeModel = std::make_shared<ZQThemeModel>(ZQTheme::QO);
  std::shared_ptr<material::ZQDarkModeModel> materialDarkMode = std::make_shared<material::ZQDarkModeModel>();
};

TEST_F(KitThemeViewsTest, ShellColoursFollowDarkModeCustomerThemeAndStylesheetWithoutRebuilding) {
  // The two counters keep apart a view that takes only sizes or palette references and one that
  // asks for colour values. Only the second has to be built again when a colour changes.
  int colourReaders = 0, valueReaders = 0;
  double scaling = 0;
  pump(shell(ev::Column({.children = {
                             probe([&](ev::BuildContext& c) {
                               ++colourReaders;
                               scaling = ZQShellTheme::of(c).metrics.scaling;
                             }),
                             probe([&](ev::BuildContext& c) {
                               ++valueReaders;
                               // ASSERT_NE leaves only this callback and not the test, and it
                               // compiles here because the callback returns void.
                               ASSERT_NE(ZQShellTheme::colorSchemeOf(c), nullptr);
                             }),
                         }})));
  EXPECT_EQ(shown("shell-background"), "FFFFFFFF");
  EXPECT_EQ(shown("shell-primary"), "FF171717");
  EXPECT_EQ(shown("shell-sidebarBackground"), "FF1A1A1A");

  shellDarkMode->toggleMode();
  settle();
  EXPECT_EQ(shown("shell-background"), "FF0A0A0A");
  customerTheme->setTheme(ZQCustomerTheme::fenwo);
  settle();
  EXPECT_EQ(shown("shell-background"), "FF1A1A1A");
  EXPECT_EQ(shown("shell-primary"), "FFB01842");
  // The back-office stylesheet stores a scheme and makes the theme model
  // notify.
  auto stored = ZQColorSchemes::forCustomer(ZQCustomerTheme::fenwo, ThemeMode::dark);
  // Only the primary colour is changed in the scheme fetched for fenwo in dark mode, the
  // combination now on the screen. The model's theme value stays the same, so the notification is
  // sent by hand.
  stored.primary = colorFromArgb32(0xFF123456);
  ZQColorSchemes::setColorScheme(ZQCustomerTheme::fenwo, ThemeMode::dark, stored);
  customerTheme->notifyListeners();
  settle();
  EXPECT_EQ(shown("shell-primary"), "FF123456");
  EXPECT_EQ(colourReaders, 1) << "colours need no rebuild";
  // One build at mounting, then one each for the dark mode, the customer theme and the stored
  // scheme.
  EXPECT_EQ(valueReaders, 4) << "readers of colour values are rebuilt";

  // The customer scheme's sizes rebuild their readers.
  customerScheme->setScheme(ZQCustomerSchemes::forCustomer(ZQCustomerTheme::talvomerisk));
  settle();
  // The view counted as a colour reader also reads the scaling, so this change does rebuild it,
  // from 1 to 2. The customer theme is still fenwo; only the scheme model has moved on.
  EXPECT_EQ(scaling, 0.8);
  EXPECT_EQ(colourReaders, 2);
  EXPECT_EQ(shown("shell-drawerItemSelected"), "FF005CB2");
}

TEST_F(KitThemeViewsTest, ShellAppBarVariantByBrightnessAndAppBarFlag) {
  struct Case {
    ZQCustomerTheme theme;
    bool dark;
    const char* foreground;
    const char* card;
    const char* muted;
  };
  // Alpha leads the eight digits: 25 is 0x19, so the muted colour of the first case is 19E4007A,
  // the primary behind a low alpha.
  const Case cases[] = {
      // Text only: the primary colour as text, muted at alpha 25.
      {ZQCustomerTheme::qo, false, "FFE4007A", "FFFEF7FB", "19E4007A"},
      // Text and background: the primary colour as card, the background as
      // text, muted the primary lightened by 175.
      {ZQCustomerTheme::talvomerisk, false, "FFFFFFFF", "FF005CB2", "FF3DA1FF"},
      // Dark: as on the page.
      {ZQCustomerTheme::qo, true, "FFF2F2F2", "FF241A1C", "FF262626"},
  };
  for (const auto& c : cases) {
    customerTheme->setTheme(c.theme);
    customerScheme->setScheme(ZQCustomerSchemes::forCustomer(c.theme));
    // The models live through all the cases, so the mode is toggled only when it differs from the
    // one wanted. Here that happens once, before the last case.
    if (shellDarkMode->isDark() != c.dark) shellDarkMode->toggleMode();
    // Fresh null pointers in each round make sure that a probe which was not built fails the check
    // below, instead of passing on the scheme of the case before.
    const ZQColorScheme* inBar = nullptr;
    const ZQColorScheme* inPopup = nullptr;
    ev::TextStyle barText, popupText;
    std::optional<ev::ColorRef> barIcons;
    // A page variant inside the app bar stands for a popup opened from it: the inner variant must
    // bring back the page's colours although it is mounted below the bar.
    pump(shell(ZQShellTheme::variant(
        ZQShellVariant::appBar,
        ev::Column({.children = {probe([&](ev::BuildContext& ctx) {
                                   inBar = ZQShellTheme::colorSchemeOf(ctx);
                                   barText = ev::defaultTextStyleOf(ctx);
                                   barIcons = IconTheme::of(ctx).color;
                                 }),
                                 ZQShellTheme::variant(ZQShellVariant::page, probe([&](ev::BuildContext& ctx) {
                                                         inPopup = ZQShellTheme::colorSchemeOf(ctx);
                                                         popupText = ev::defaultTextStyleOf(ctx);
                                                       }))}}))));
    const std::string what = toString(c.theme) + (c.dark ? " dark" : " light");
    ASSERT_TRUE(inBar && inPopup) << what;
    EXPECT_EQ(hex(inBar->foreground), c.foreground) << what;
    EXPECT_EQ(hex(inBar->card), c.card) << what;
    EXPECT_EQ(hex(inBar->muted), c.muted) << what;
    EXPECT_EQ(shown("shell-appBar-foreground"), c.foreground) << what;
    // The whole scheme is compared, so no colour of the app bar may leak into the page variant
    // nested in it.
    EXPECT_EQ(*inPopup, ZQColorSchemes::forCustomer(c.theme, c.dark ? ThemeMode::dark : ThemeMode::light)) << what;
    // Texts and icons that set no colour take the part's foreground; the
    // family and size of the page stay.
    EXPECT_EQ(barText.color->name(), "shell-appBar-foreground");
    EXPECT_EQ(barIcons->name(), "shell-appBar-foreground");
    EXPECT_EQ(popupText.color->name(), "shell-foreground");
    EXPECT_EQ(barText.family, "Geist");
    // The variant changes the colour but keeps the scaled size: 14 * 0.8 = 11.2 for the customer
    // whose scheme scales by 0.8, and 14 for the other.
    EXPECT_EQ(barText.size, c.theme == ZQCustomerTheme::talvomerisk ? 14 * 0.8 : 14);
  }
}

TEST_F(KitThemeViewsTest, MaterialColoursFollowDarkModeWithoutRebuilding) {
  // As in the shell's test, the first counter belongs to a reader of sizes and the second to a
  // reader of the theme's data.
  int colourReaders = 0, valueReaders = 0;
  double footer = 0;
  ev::TextStyle headerText;
  pump(material(ev::Column({.children = {
                                probe([&](ev::BuildContext& c) {
                                  ++colourReaders;
                                  footer = ZQMaterialTheme::of(c).footerHeight;
                                }),
                                probe([&](ev::BuildContext& c) {
                                  ++valueReaders;
                                  // Checked at each build: data that is not light may be seen only
                                  // while the dark mode is on.
                                  EXPECT_TRUE(ZQMaterialTheme::dataOf(c).isLight() || materialDarkMode->isDark());
                                }),
                                ZQMaterialTheme::variant(ZQMaterialVariant::dialogHeader,
                                                         probe([&](ev::BuildContext& c) {
                                                           headerText = ev::defaultTextStyleOf(c);
                                                           // Inside the variant the surface is named after the
                                                           // part, so the header has its own palette entry and
                                                           // can be recoloured apart from the page.
                                                           EXPECT_EQ(ZQMaterialTheme::of(c).colors.surface.name(),
                                                                     "material-dialogHeader-surface");
                                                         })),
                            }})));
  EXPECT_EQ(footer, 50);
  EXPECT_EQ(shown("material-dialogHeader-surface"), "FFF7F7F7");
  EXPECT_EQ(shown("material-dialogHeader-onSurface"), "FF000000");
  EXPECT_EQ(headerText.color->name(), "material-dialogHeader-onSurface");
  EXPECT_EQ(shown("material-applicationBackground"), "FFF7F7F7");

  materialDarkMode->toggleMode();
  settle();
  EXPECT_EQ(shown("material-dialogHeader-surface"), "FF525252");
  EXPECT_EQ(shown("material-applicationBackground"), "FF2F2F2F");
  EXPECT_EQ(colourReaders, 1);
  // One build at mounting and one for the toggle, while the reader of the footer height stays at
  // its first.
  EXPECT_EQ(valueReaders, 2);
  // An alternative light theme (a customer scaffold's dialog header).
  materialDarkMode->setMode(ThemeMode::light);
  // An alternative light theme shows only in light mode, so the mode was set back first. One
  // settle then carries both changes to the palette.
  ZQThemeData alt = themeModel->light();
  alt.extensions.dialog->headerColor = colorFromArgb32(0xFF24256D);
  themeModel->setAltLight(alt);
  settle();
  EXPECT_EQ(shown("material-dialogHeader-surface"), "FF24256D");
}

TEST_F(KitThemeViewsTest, BothKitsKeepTheirColoursSideBySide) {
  // Each kit has its own models and its own prefix for colour names, so both themes can fill the
  // one palette without overwriting each other.
  pump(ev::Column({.children = {shell(ev::Text("shell")), material(ev::Text("desktop"))}}));
  EXPECT_EQ(shown("shell-primary"), "FF171717");
  EXPECT_EQ(shown("material-primary"), "FFE4007A");
  shellDarkMode->toggleMode();
  settle();
  EXPECT_EQ(shown("shell-primary"), "FFFAFAFA");
  // Only the shell's dark mode was toggled, so the desktop's colour must be the same as before.
  EXPECT_EQ(shown("material-primary"), "FFE4007A");
}

// GTK's own widgets take the brightness of the innermost theme on the
// screen: the desktop kit's theme inside the shell's decides while it is
// there, and the shell's again once it has gone.
TEST_F(KitThemeViewsTest, GtksOwnWidgetsFollowTheInnermostThemesBrightness) {
  // Asks for the current brightness at each call, so the one lambda can be used after each change.
  const auto dark = [] { return ev::WidgetBrightness::current().dark(); };
  pump(shell(material(ev::Text("desktop"))));
  EXPECT_FALSE(dark());
  materialDarkMode->toggleMode();
  settle();
  EXPECT_TRUE(dark()) << "the desktop's dark theme";
  shellDarkMode->toggleMode();
  // Both modes are toggled before settling: the shell turns dark and the desktop light again. With
  // the two opposed, a light result can come only from the inner theme.
  materialDarkMode->toggleMode();
  settle();
  EXPECT_FALSE(dark()) << "the light desktop inside a dark shell";
  // Nothing is toggled here; taking the desktop's theme off the screen is enough to hand the
  // decision back to the shell.
  pump(shell(ev::Text("signed out")));
  EXPECT_TRUE(dark()) << "the dark shell alone";
  pump(ev::Text("no theme"));
  // With no theme left the brightness falls back to light and does not keep the shell's dark.
  EXPECT_FALSE(dark());
}

// Nested disabled regions dim once, at the outermost one's opacity; every
// disabled one keeps input from its subtree.
TEST_F(KitThemeViewsTest, DisabledRegionsDimOnceAndBlockInput) {
  struct Case {
    const char* what;
    std::function<ev::ViewPtr(ev::ViewPtr)> wrap;
    std::vector<std::pair<double, bool>> expected;  // opacity and ignoreInput, outermost first
  };
  using material::ZQDisabled;
  const Case cases[] = {
      {"desktop", [](ev::ViewPtr c) { return ZQDisabled::make({.disabled = true, .child = c}); }, {{0.5, true}}},
      {"shell", [](ev::ViewPtr c) { return shell::ZQDisabled::make({.disabled = true, .child = c}); }, {{0.6, true}}},
      {"enabled", [](ev::ViewPtr c) { return ZQDisabled::make({.disabled = false, .child = c}); }, {{1.0, false}}},
      {"nested",
       [](ev::ViewPtr c) {
         // Only the outermost region dims, at the shell's 0.6. If each one dimmed, the field would
         // be shown at 0.6 * 0.5 * 0.5 = 0.15. The inner regions stay at 1.0 but still ignore
         // input.
         return shell::ZQDisabled::make(
             {.disabled = true,
              .child = ZQDisabled::make({.disabled = true, .child = ZQDisabled::make({.disabled = true, .child = c})})});
       },
       {{0.6, true}, {1.0, true}, {1.0, true}}},
      {"inside an enabled one",
       [](ev::ViewPtr c) {
         // An enabled region does not count as an outer disabled one, so the region inside it dims
         // at its own 0.5.
         return ZQDisabled::make({.disabled = false, .child = ZQDisabled::make({.disabled = true, .child = c})});
       },
       {{1.0, false}, {0.5, true}}},
  };
  for (const auto& c : cases) {
    pump(shell(c.wrap(ev::Text("field"))));
    std::vector<std::pair<double, bool>> got;
    // The list must come outermost first to match the expected pairs. Comparing it whole also
    // fixes the number of opacity views: one for each region, the enabled ones included.
    for (const auto* node : backend.host().findAll<ev::OpacityView>()) {
      const auto& p = node->viewAs<ev::OpacityView>()->params;
      got.emplace_back(p.opacity, p.ignoreInput);
    }
    EXPECT_EQ(got, c.expected) << c.what;
  }
}

// Disabling and enabling keeps the subtree, and what it holds.
TEST_F(KitThemeViewsTest, DisablingKeepsTheSubtree) {
  // The same text view is used in both trees, so that only the disabled flag differs between the
  // two pumps.
  auto field = ev::Text("field");
  pump(shell(material::ZQDisabled::make({.disabled = false, .child = field})));
  // The id belongs to the mounted node and not to the view. If it is unchanged after disabling,
  // the node was kept and not replaced, and so was the state held below it. The opacity view that
  // is present in both states makes this possible, since the field stays at the same depth.
  const int id = backend.host().findAll<ev::TextView>().front()->id();
  pump(shell(material::ZQDisabled::make({.disabled = true, .child = field})));
  EXPECT_EQ(backend.host().findAll<ev::TextView>().front()->id(), id);
}

}  // namespace
}  // namespace tavrix
