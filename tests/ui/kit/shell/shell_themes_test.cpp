// Customer themes, colour schemes and customer schemes of the shop shell.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "core/extensions/color_extension.h"
#include "tests/ui/kit/material/color_text.h"
#include "ui/kit/shell/zq_color_scheme.h"
#include "ui/kit/shell/zq_customer_scheme.h"
#include "ui/kit/shell/zq_customer_theme.h"
#include "ui/kit/shell/zq_customer_theme_model.h"

namespace tavrix {
namespace {

using tavrix::testing::hex;

// The label is compared as a whole and only its case is ignored. "brantel " with a trailing space
// is not trimmed and so gives neutral, as do unknown and empty texts; none of them is an error.
TEST(ZQCustomerThemeTest, FromLabelIgnoresCaseAndFallsBackToNeutral) {
  struct Case {
    const char* text;
    ZQCustomerTheme theme;
  };
  const Case cases[] = {
      {"FENWO", ZQCustomerTheme::fenwo},       {"Fenwo", ZQCustomerTheme::fenwo},
      {"fenwo", ZQCustomerTheme::fenwo},       {"qo", ZQCustomerTheme::qo},
      {"talvomerisk", ZQCustomerTheme::talvomerisk}, {"BRANTEL", ZQCustomerTheme::brantel},
      {"brantel ", ZQCustomerTheme::neutral},  {"Default", ZQCustomerTheme::neutral},
      {"", ZQCustomerTheme::neutral},          {"Acme", ZQCustomerTheme::neutral},
  };
  for (const auto& c : cases) {
    // The quotes in the message make an empty label or a trailing space visible when a case fails.
    EXPECT_EQ(ZQCustomerThemes::fromLabel(c.text), c.theme) << '"' << c.text << '"';
  }
  EXPECT_EQ(toString(ZQCustomerTheme::qo), "ZQCustomerTheme.qo");
  EXPECT_EQ(toString(ZQWidgetContext::appbar), "ZQWidgetContext.appbar");
}

TEST(ZQCustomerThemeTest, ModelNotifiesOnlyOnAChange) {
  ZQCustomerThemeModel model;
  EXPECT_EQ(model.theme(), ZQCustomerTheme::neutral);
  int notified = 0;
  model.addListener([&] { ++notified; });
  // The model starts at neutral, so this call is no change; of the two calls only the one with
  // fenwo notifies.
  model.setTheme(ZQCustomerTheme::neutral);
  model.setTheme(ZQCustomerTheme::fenwo);
  EXPECT_EQ(notified, 1);
}

class ZQColorSchemesTest : public ::testing::Test {
 protected:
  // Overrides set through setColorScheme() live in static state shared by the tests, so they are
  // cleared after each one. Otherwise the black card stored in one test could turn up in another
  // test's expected colours.
  ~ZQColorSchemesTest() override { ZQColorSchemes::clearOverridesForTesting(); }
};

TEST_F(ZQColorSchemesTest, BuiltInSchemesHavePopupsOfTheirBrightness) {
  auto light = ZQColorSchemes::forCustomer(ZQCustomerTheme::talvomerisk, ThemeMode::light);
  EXPECT_EQ(light.brightness, Brightness::light);
  EXPECT_EQ(hex(light.primary), "FF005CB2");
  EXPECT_EQ(hex(light.card), "FFF7FAFD");
  // Card and pop-up share one tint, so they are expected to be equal in a built-in scheme.
  EXPECT_EQ(hex(light.popover), "FFF7FAFD");
  EXPECT_EQ(hex(light.cardForeground), "FF0F1729");

  // The dark brightness gets dark pop-ups with light text, as its page.
  auto dark = ZQColorSchemes::forCustomer(ZQCustomerTheme::qo, ThemeMode::dark);
  EXPECT_EQ(hex(dark.card), "FF241A1C");
  EXPECT_EQ(hex(dark.popoverForeground), "FFF8FAFC");

  for (auto theme : {ZQCustomerTheme::talvomerisk, ZQCustomerTheme::fenwo, ZQCustomerTheme::qo,
                     ZQCustomerTheme::brantel, ZQCustomerTheme::neutral}) {
    for (auto mode : {ThemeMode::light, ThemeMode::dark}) {
      auto scheme = ZQColorSchemes::forCustomer(theme, mode);
      // No built-in scheme gives this role a colour of its own; it reads as transparent for all
      // five themes in both modes.
      EXPECT_EQ(scheme.destructiveForeground, kTransparentColor);
      EXPECT_EQ(scheme.customerTheme, theme);
    }
  }
}

// Cards and pop-ups of every built-in scheme: the primary colour moved 97 %
// of the way to white in a light scheme and to the scheme's background in a
// dark one, with dark text on it (light text on a dark one); their text
// reads there.
TEST_F(ZQColorSchemesTest, PopupTintOfEveryBuiltInScheme) {
  struct Case {
    ZQCustomerTheme theme;
    ThemeMode mode;
    const char* primary;
    // Also the expected pop-up colour, since the loop compares both roles with it.
    const char* card;
    const char* cardForeground;
  };
  const auto light = ThemeMode::light;
  const auto dark = ThemeMode::dark;
  // A light row worked through: talvomerisk has the primary 00, 5C, B2, that is 0, 92, 178.
  // Keeping 3 % of each and adding 97 % of 255, which is 247.35, gives about 247, 250 and 253, or
  // F7, FA, FD. Anyone who changes a primary colour or the share has to work out the card again.
  const Case cases[] = {
      {ZQCustomerTheme::talvomerisk, light, "FF005CB2", "FFF7FAFD", "FF0F1729"},
      {ZQCustomerTheme::fenwo, light, "FFB01842", "FFFDF8F9", "FF0F1729"},
      {ZQCustomerTheme::qo, light, "FFE4007A", "FFFEF7FB", "FF0F1729"},
      {ZQCustomerTheme::brantel, light, "FF24256D", "FFF8F8FB", "FF0F1729"},
      {ZQCustomerTheme::neutral, light, "FF171717", "FFF8F8F8", "FF0F1729"},
      {ZQCustomerTheme::talvomerisk, dark, "FF020817", "FF272A39", "FFF8FAFC"},
      {ZQCustomerTheme::fenwo, dark, "FFB01842", "FF1F1A1B", "FFF8FAFC"},
      {ZQCustomerTheme::qo, dark, "FFE4007A", "FF241A1C", "FFF8FAFC"},
      {ZQCustomerTheme::brantel, dark, "FF0F1729", "FF0D1528", "FFF8FAFC"},
      {ZQCustomerTheme::neutral, dark, "FFFAFAFA", "FF111111", "FFF8FAFC"},
  };
  for (const auto& c : cases) {
    const auto scheme = ZQColorSchemes::forCustomer(c.theme, c.mode);
    // All ten rows run in one test, so the message names the theme and mode of the row that
    // failed.
    const std::string what = toString(c.theme) + " " + toString(c.mode);
    EXPECT_EQ(hex(scheme.primary), c.primary) << what;
    EXPECT_EQ(hex(scheme.card), c.card) << what;
    EXPECT_EQ(hex(scheme.popover), c.card) << what;
    EXPECT_EQ(hex(scheme.cardForeground), c.cardForeground) << what;
    EXPECT_EQ(hex(scheme.popoverForeground), c.cardForeground) << what;
    // The card follows from the primary colour, so a new primary can spoil the contrast without
    // any change to the text colour. 4.5 is the WCAG minimum for normal text at level AA.
    EXPECT_GE(ColorExtension::contrastRatio(scheme.cardForeground, scheme.card), 4.5) << what;
    // A dark page's light text reads on its cards too.
    if (c.mode == dark) {
      EXPECT_GE(ColorExtension::contrastRatio(scheme.foreground, scheme.card), 4.5) << what;
    }
  }
  // A stored scheme with a dark primary keeps what it was given.
  auto stored = ZQColorSchemes::forCustomer(ZQCustomerTheme::neutral, light);
  // Black cannot come from the tint, which gives F8F8F8 for this scheme. Reading FF000000 back
  // therefore shows that the stored value was returned and not worked out again from the primary.
  stored.card = colorFromArgb32(0xFF000000);
  ZQColorSchemes::setColorScheme(ZQCustomerTheme::neutral, light, stored);
  EXPECT_EQ(hex(ZQColorSchemes::forCustomer(ZQCustomerTheme::neutral, light).card), "FF000000");
}

TEST_F(ZQColorSchemesTest, SystemModeReadsTheDarkSchemeAndStoresNothing) {
  // Reading with system is the same as reading with dark; it does not ask what the platform
  // prefers.
  EXPECT_EQ(ZQColorSchemes::forCustomer(ZQCustomerTheme::fenwo, ThemeMode::system),
            ZQColorSchemes::forCustomer(ZQCustomerTheme::fenwo, ThemeMode::dark));

  auto changed = ZQColorSchemes::forCustomer(ZQCustomerTheme::fenwo, ThemeMode::light);
  changed.primary = colorFromArgb32(0xFF123456);
  // Writing with system differs from reading with it: the call is dropped, and neither the light
  // nor the dark scheme takes the new primary. A caller that wants an override has to name light
  // or dark.
  ZQColorSchemes::setColorScheme(ZQCustomerTheme::fenwo, ThemeMode::system, changed);
  EXPECT_EQ(hex(ZQColorSchemes::forCustomer(ZQCustomerTheme::fenwo, ThemeMode::light).primary), "FFB01842");
  EXPECT_EQ(hex(ZQColorSchemes::forCustomer(ZQCustomerTheme::fenwo, ThemeMode::dark).primary), "FFB01842");

  // A stored light override is returned untinted; dark stays built in.
  changed.card = colorFromArgb32(0xFF000001);
  ZQColorSchemes::setColorScheme(ZQCustomerTheme::fenwo, ThemeMode::light, changed);
  // The whole scheme is compared, so the changed primary and the changed card must come back
  // together, with no role derived anew from the primary 123456.
  EXPECT_EQ(ZQColorSchemes::forCustomer(ZQCustomerTheme::fenwo, ThemeMode::light), changed);
  EXPECT_EQ(hex(ZQColorSchemes::forCustomer(ZQCustomerTheme::fenwo, ThemeMode::dark).primary), "FFB01842");
}

TEST_F(ZQColorSchemesTest, CopyWithReplacesGivenRolesAndDropsDestructiveForeground) {
  auto scheme = ZQColorSchemes::forCustomer(ZQCustomerTheme::brantel, ThemeMode::light);
  // A visible colour is set first because the built-in value is already transparent; without this
  // step a plain copy would pass the check below as well.
  scheme.destructiveForeground = colorFromArgb32(0xFFFFFFFF);
  // Each role is given as a function that returns an optional. Leaving the function out keeps the
  // role, and so does a function that returns an empty optional, as for muted: copyWith() cannot
  // be used to clear a colour that way.
  auto copy = scheme.copyWith({.primary = [] { return std::optional<Color>(colorFromArgb32(0xFF010203)); },
                               .muted = [] { return std::optional<Color>(); }});
  EXPECT_EQ(hex(copy.primary), "FF010203");
  EXPECT_EQ(copy.muted, scheme.muted);
  EXPECT_EQ(copy.destructiveForeground, kTransparentColor);
  EXPECT_EQ(copy.customerTheme, ZQCustomerTheme::brantel);
}

TEST_F(ZQColorSchemesTest, TextFormListsTheThemeBrightnessAndTwentyThreeColours) {
  auto text = ZQColorSchemes::forCustomer(ZQCustomerTheme::neutral, ThemeMode::light).toString();
  // rfind() with position 0 can match only at the very start, so this checks a prefix, including
  // the order of the first two lines and their indent of four spaces.
  EXPECT_EQ(text.rfind("    customerTheme: ZQCustomerTheme.neutral,\n    brightness: Brightness.light,\n", 0), 0u);
  EXPECT_NE(text.find("    primary: const Color(0xFF171717),\n"), std::string::npos);
  // One line for the theme, one for the brightness and 23 for the colours make 25, each ended by a
  // line break. Adding a colour to the text form changes this number.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 25);
  EXPECT_EQ(text.find("destructiveForeground"), std::string::npos);
}

TEST(ZQCustomerSchemesTest, RecordsOfEveryScheme) {
  for (auto theme : {ZQCustomerTheme::talvomerisk, ZQCustomerTheme::fenwo, ZQCustomerTheme::qo,
                     ZQCustomerTheme::brantel, ZQCustomerTheme::neutral}) {
    auto scheme = ZQCustomerSchemes::forCustomer(theme);
    // The system mode is asked as well, so a padding record has to be found there too and not just
    // for light and dark.
    for (auto mode : {ThemeMode::light, ThemeMode::dark, ThemeMode::system}) {
      EXPECT_EQ(scheme->ext<ZQPaddingScheme>(mode).padding, 20.0);
    }
    EXPECT_NE(scheme->maybeExt<ZQSidebarScheme>(ThemeMode::light), nullptr);
  }
  auto qo = ZQCustomerSchemes::forCustomer(ZQCustomerTheme::qo);
  EXPECT_TRUE(qo->textOnlyAppBar);
  const auto& field = qo->ext<ZQFormFieldScheme>(ThemeMode::light);
  // The decoration is optional and is dereferenced next, so the test stops here if it is missing.
  ASSERT_TRUE(field.valueDecoration);
  // The first pair is the alpha: hex 10 is 16 of 255, about 6 % opaque, over the same red, green
  // and blue as the drawer of this theme.
  EXPECT_EQ(hex(field.valueDecoration->color->color()), "10E21D49");
  EXPECT_EQ(hex(*qo->ext<ZQSidebarScheme>(ThemeMode::dark).activeColor), "FFE4007A");

  auto talvo = ZQCustomerSchemes::forCustomer(ZQCustomerTheme::talvomerisk);
  EXPECT_EQ(talvo->scaling, 0.8);
  EXPECT_FALSE(talvo->textOnlyAppBar);
  // The typography arrives already scaled: an h1 of 36 times 0.8 is 28.8. Multiplying it by the
  // scheme's scaling again would shrink the text twice.
  EXPECT_DOUBLE_EQ(talvo->typography.h1.size, 28.8);
  EXPECT_FALSE(talvo->ext<ZQDrawerMenuItemScheme>(ThemeMode::light).backgroundColor);

  // Each call builds a new scheme.
  EXPECT_NE(ZQCustomerSchemes::forCustomer(ZQCustomerTheme::fenwo), ZQCustomerSchemes::forCustomer(ZQCustomerTheme::fenwo));
}

TEST(ZQCustomerSchemesTest, ColoursOfEveryScheme) {
  struct Case {
    ZQCustomerTheme theme;
    // drawer background and text; drawer item background, text, selected,
    // text on selected; side bar background, text, muted text, active, text
    // on active; the form field's value fill.
    std::array<const char*, 12> colors;
  };
  const Case cases[] = {
      {ZQCustomerTheme::talvomerisk,
       {"unset", "unset", "unset", "unset", "FF005CB2", "FFF8FAFC", "FF005CB2", "FFFFFFFF", "FFE0E7FF", "FF005CB2",
        "FFFFFFFF", "unset"}},
      {ZQCustomerTheme::fenwo,
       {"unset", "unset", "unset", "unset", "unset", "unset", "FFEE3124", "FFFFFFFF", "FFFFE5E3", "FFEE3124",
        "FFFFFFFF", "unset"}},
      {ZQCustomerTheme::qo,
       {"FFE21D49", "FFFFFFFF", "FFE21D49", "FFFFFFFF", "FFFFFFFF", "FFE21D49", "FF3F3FAE", "FFFFFFFF", "FF8282DC",
        "FFE4007A", "FFFFF0F1", "10E21D49"}},
      {ZQCustomerTheme::brantel,
       {"FF24256D", "FFFFFFFF", "FF24256D", "FFFFFFFF", "FFFFFFFF", "FF24256D", "FF24256D", "FFFFFFFF", "FFE0E7FF",
        "FF24256D", "FFFFFFFF", "10005CB2"}},
      {ZQCustomerTheme::neutral,
       {"unset", "unset", "unset", "unset", "unset", "unset", "FF1A1A1A", "FFFFFFFF", "FFB3B3B3", "FF1A1A1A",
        "FFFFFFFF", "unset"}},
  };
  // Turns an empty optional into the word used in the table, so a role that must stay without a
  // colour is checked just like one that has a colour.
  auto opt = [](const std::optional<Color>& c) { return c ? hex(*c) : std::string("unset"); };
  for (const auto& c : cases) {
    const auto scheme = ZQCustomerSchemes::forCustomer(c.theme);
    // The table covers the records for light only; a difference in a dark record would not show up
    // here.
    const auto& drawer = scheme->ext<ZQDrawerScheme>(ThemeMode::light);
    const auto& item = scheme->ext<ZQDrawerMenuItemScheme>(ThemeMode::light);
    const auto& side = scheme->ext<ZQSidebarScheme>(ThemeMode::light);
    const auto& field = scheme->ext<ZQFormFieldScheme>(ThemeMode::light);
    // The order has to follow the list given at the colors array, because the loop compares by
    // position and reports only the index. "colour 9", for example, is the side bar's active
    // colour and "colour 11" the form field's fill.
    const std::array<std::string, 12> got{
        opt(drawer.backgroundColor), opt(drawer.onBackgroundColor), opt(item.backgroundColor),
        opt(item.onBackgroundColor), opt(item.selectedColor),       opt(item.onSelectedColor),
        opt(side.backgroundColor),   opt(side.onBackgroundColor),   opt(side.onBackgroundColorMuted),
        opt(side.activeColor),       opt(side.onActiveColor),
        field.valueDecoration ? hex(field.valueDecoration->color->color()) : "unset"};
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], c.colors[i]) << toString(c.theme) << " colour " << i;
    // Boxed form values are padded by 5 and rounded by 5.
    if (field.valueDecoration) {
      EXPECT_EQ(field.valuePadding, engine::view::EdgeInsets::all(5));
      EXPECT_EQ(field.valueDecoration->radius, 5);
    } else {
      // Padding and box go together: a value without a box has no padding set at all, rather than
      // a padding of zero.
      EXPECT_FALSE(field.valuePadding);
    }
    EXPECT_EQ(scheme->radius, 0.5);
    EXPECT_EQ(scheme->appBarHeight, 60);
    EXPECT_EQ(scheme->disabledOpacity, 0.6);
    EXPECT_EQ(hex(scheme->dangerColor), "FFDC3545");
    const bool talvo = c.theme == ZQCustomerTheme::talvomerisk;
    EXPECT_EQ(scheme->scaling, talvo ? 0.8 : 1.0);
    // Scaling and typography have to agree: talvomerisk has 0.8 in both, and the other themes use
    // the unscaled sizes.
    EXPECT_EQ(scheme->typography, talvo ? ZQTypography::geist().scale(0.8) : ZQTypography::geist());
    // True for qo, brantel and neutral.
    EXPECT_EQ(scheme->textOnlyAppBar, c.theme != ZQCustomerTheme::talvomerisk && c.theme != ZQCustomerTheme::fenwo);
  }
}

TEST(ZQCustomerSchemesTest, MissingKindIsNoneOrAFailure) {
  ZQCustomerScheme bare({}, ZQTypography::geist(), true);
  // The two look-ups differ when no record of the kind exists: maybeExt() answers with a null
  // pointer and ext() throws. Use ext() only where the scheme is sure to hold the record.
  EXPECT_EQ(bare.maybeExt<ZQPaddingScheme>(ThemeMode::light), nullptr);
  EXPECT_THROW(bare.ext<ZQPaddingScheme>(ThemeMode::light), NoSuchElementError);

  // A record meant for the mode wins over the first one.
  auto general = std::make_shared<ZQPaddingScheme>();
  general->padding = 1;
  auto dark = std::make_shared<ZQPaddingScheme>();
  dark->padding = 2;
  dark->themeMode = ThemeMode::dark;
  // The general record stands first, so dark is found by its mode and not by its place. For light
  // no record names the mode and the general one answers, which gives 2 for dark and 1 for light.
  ZQCustomerScheme scheme({general, dark}, ZQTypography::geist(), true);
  EXPECT_EQ(scheme.ext<ZQPaddingScheme>(ThemeMode::dark).padding, 2.0);
  EXPECT_EQ(scheme.ext<ZQPaddingScheme>(ThemeMode::light).padding, 1.0);
}

TEST(ZQCustomerSchemesTest, TypographyScaleKeepsStylesWithoutSize) {
  auto scaled = ZQTypography::geist().scale(0.8);
  EXPECT_DOUBLE_EQ(scaled.h1.size, 28.8);
  EXPECT_EQ(scaled.h1.weight, 800);
  // A size of 0 stands for a style without a size and stays 0 when scaled. Weights are not scaled,
  // so 700 here and 800 above are the original values.
  EXPECT_EQ(scaled.bold.size, 0);
  EXPECT_EQ(scaled.bold.weight, 700);
}

TEST(ZQCustomerSchemesTest, ModelNotifiesForAnotherSchemeObject) {
  ZQCustomerSchemeModel model;
  int notified = 0;
  model.addListener([&] { ++notified; });
  auto scheme = ZQCustomerSchemes::forCustomer(ZQCustomerTheme::fenwo);
  model.setScheme(scheme);
  model.setScheme(scheme);
  // Same customer but a newly built object. The model goes by the object and not by its content,
  // so this counts as a change, while passing the same pointer again above does not: three calls,
  // two notifications.
  model.setScheme(ZQCustomerSchemes::forCustomer(ZQCustomerTheme::fenwo));
  EXPECT_EQ(notified, 2);
}

}  // namespace
}  // namespace tavrix
