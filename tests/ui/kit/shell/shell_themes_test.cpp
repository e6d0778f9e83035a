// Customer themes, colour schemes and customer schemes of the shop shell.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/extensions/color_extension.h"
#include "ui/kit/shell/zq_color_scheme.h"
#include "ui/kit/shell/zq_customer_scheme.h"
#include "ui/kit/shell/zq_customer_theme.h"
#include "ui/kit/shell/zq_customer_theme_model.h"

namespace tavrix {
namespace {

std::string hex(const Color& c) { return ColorExtension::toHex(c); }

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
  model.setTheme(ZQCustomerTheme::neutral);
  model.setTheme(ZQCustomerTheme::fenwo);
  EXPECT_EQ(notified, 1);
}

class ZQColorSchemesTest : public ::testing::Test {
 protected:
  ~ZQColorSchemesTest() override { ZQColorSchemes::clearOverridesForTesting(); }
};

TEST_F(ZQColorSchemesTest, BuiltInSchemesHavePalePopupsWithDarkText) {
  auto light = ZQColorSchemes::forCustomer(ZQCustomerTheme::talvomerisk, ThemeMode::light);
  EXPECT_EQ(light.brightness, Brightness::light);
  EXPECT_EQ(hex(light.primary), "FF005CB2");
  EXPECT_EQ(hex(light.card), "FFF7FAFD");
  EXPECT_EQ(hex(light.popover), "FFF7FAFD");
  EXPECT_EQ(hex(light.cardForeground), "FF0F1729");

  // The dark brightness gets pale pop-ups too.
  auto dark = ZQColorSchemes::forCustomer(ZQCustomerTheme::qo, ThemeMode::dark);
  EXPECT_EQ(hex(dark.card), "FFFEF7FB");
  EXPECT_EQ(hex(dark.popoverForeground), "FF0F1729");

  for (auto theme : {ZQCustomerTheme::talvomerisk, ZQCustomerTheme::fenwo, ZQCustomerTheme::qo,
                     ZQCustomerTheme::brantel, ZQCustomerTheme::neutral}) {
    for (auto mode : {ThemeMode::light, ThemeMode::dark}) {
      auto scheme = ZQColorSchemes::forCustomer(theme, mode);
      EXPECT_EQ(scheme.destructiveForeground, kTransparentColor);
      EXPECT_EQ(scheme.customerTheme, theme);
    }
  }
}

TEST_F(ZQColorSchemesTest, SystemModeReadsTheDarkSchemeAndStoresNothing) {
  EXPECT_EQ(ZQColorSchemes::forCustomer(ZQCustomerTheme::fenwo, ThemeMode::system),
            ZQColorSchemes::forCustomer(ZQCustomerTheme::fenwo, ThemeMode::dark));

  auto changed = ZQColorSchemes::forCustomer(ZQCustomerTheme::fenwo, ThemeMode::light);
  changed.primary = colorFromArgb32(0xFF123456);
  ZQColorSchemes::setColorScheme(ZQCustomerTheme::fenwo, ThemeMode::system, changed);
  EXPECT_EQ(hex(ZQColorSchemes::forCustomer(ZQCustomerTheme::fenwo, ThemeMode::light).primary), "FFB01842");
  EXPECT_EQ(hex(ZQColorSchemes::forCustomer(ZQCustomerTheme::fenwo, ThemeMode::dark).primary), "FFB01842");

  // A stored light override is returned untinted; dark stays built in.
  changed.card = colorFromArgb32(0xFF000001);
  ZQColorSchemes::setColorScheme(ZQCustomerTheme::fenwo, ThemeMode::light, changed);
  EXPECT_EQ(ZQColorSchemes::forCustomer(ZQCustomerTheme::fenwo, ThemeMode::light), changed);
  EXPECT_EQ(hex(ZQColorSchemes::forCustomer(ZQCustomerTheme::fenwo, ThemeMode::dark).primary), "FFB01842");
}

TEST_F(ZQColorSchemesTest, CopyWithReplacesGivenRolesAndDropsDestructiveForeground) {
  auto scheme = ZQColorSchemes::forCustomer(ZQCustomerTheme::brantel, ThemeMode::light);
  scheme.destructiveForeground = colorFromArgb32(0xFFFFFFFF);
  auto copy = scheme.copyWith({.primary = [] { return std::optional<Color>(colorFromArgb32(0xFF010203)); },
                               .muted = [] { return std::optional<Color>(); }});
  EXPECT_EQ(hex(copy.primary), "FF010203");
  EXPECT_EQ(copy.muted, scheme.muted);
  EXPECT_EQ(copy.destructiveForeground, kTransparentColor);
  EXPECT_EQ(copy.customerTheme, ZQCustomerTheme::brantel);
}

TEST_F(ZQColorSchemesTest, TextFormListsTheThemeBrightnessAndTwentyThreeColours) {
  auto text = ZQColorSchemes::forCustomer(ZQCustomerTheme::neutral, ThemeMode::light).toString();
  EXPECT_EQ(text.rfind("    customerTheme: ZQCustomerTheme.neutral,\n    brightness: Brightness.light,\n", 0), 0u);
  EXPECT_NE(text.find("    primary: const Color(0xFF171717),\n"), std::string::npos);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 25);
  EXPECT_EQ(text.find("destructiveForeground"), std::string::npos);
}

TEST(ZQCustomerSchemesTest, RecordsOfEveryScheme) {
  for (auto theme : {ZQCustomerTheme::talvomerisk, ZQCustomerTheme::fenwo, ZQCustomerTheme::qo,
                     ZQCustomerTheme::brantel, ZQCustomerTheme::neutral}) {
    auto scheme = ZQCustomerSchemes::forCustomer(theme);
    for (auto mode : {ThemeMode::light, ThemeMode::dark, ThemeMode::system}) {
      EXPECT_EQ(scheme->ext<ZQPaddingScheme>(mode).padding, 20.0);
    }
    EXPECT_NE(scheme->maybeExt<ZQSidebarScheme>(ThemeMode::light), nullptr);
  }
  auto qo = ZQCustomerSchemes::forCustomer(ZQCustomerTheme::qo);
  EXPECT_TRUE(qo->textOnlyAppBar);
  const auto& field = qo->ext<ZQFormFieldScheme>(ThemeMode::light);
  ASSERT_TRUE(field.valueDecoration);
  EXPECT_EQ(hex(*field.valueDecoration->color), "10E21D49");
  EXPECT_EQ(hex(*qo->ext<ZQSidebarScheme>(ThemeMode::dark).activeColor), "FFE4007A");

  auto talvo = ZQCustomerSchemes::forCustomer(ZQCustomerTheme::talvomerisk);
  EXPECT_EQ(talvo->scaling, 0.8);
  EXPECT_FALSE(talvo->textOnlyAppBar);
  EXPECT_DOUBLE_EQ(*talvo->typography.h1.fontSize, 28.8);
  EXPECT_FALSE(talvo->ext<ZQDrawerMenuItemScheme>(ThemeMode::light).backgroundColor);

  // Each call builds a new scheme.
  EXPECT_NE(ZQCustomerSchemes::forCustomer(ZQCustomerTheme::fenwo), ZQCustomerSchemes::forCustomer(ZQCustomerTheme::fenwo));
}

TEST(ZQCustomerSchemesTest, MissingKindIsNoneOrAFailure) {
  ZQCustomerScheme bare({}, ZQTypography::geist(), true);
  EXPECT_EQ(bare.maybeExt<ZQPaddingScheme>(ThemeMode::light), nullptr);
  EXPECT_THROW(bare.ext<ZQPaddingScheme>(ThemeMode::light), NoSuchElementError);

  // A record meant for the mode wins over the first one.
  auto general = std::make_shared<ZQPaddingScheme>();
  general->padding = 1;
  auto dark = std::make_shared<ZQPaddingScheme>();
  dark->padding = 2;
  dark->themeMode = ThemeMode::dark;
  ZQCustomerScheme scheme({general, dark}, ZQTypography::geist(), true);
  EXPECT_EQ(scheme.ext<ZQPaddingScheme>(ThemeMode::dark).padding, 2.0);
  EXPECT_EQ(scheme.ext<ZQPaddingScheme>(ThemeMode::light).padding, 1.0);
}

TEST(ZQCustomerSchemesTest, TypographyScaleKeepsStylesWithoutSize) {
  auto scaled = ZQTypography::geist().scale(0.8);
  EXPECT_DOUBLE_EQ(*scaled.h1.fontSize, 28.8);
  EXPECT_EQ(scaled.h1.fontWeight, 800);
  EXPECT_FALSE(scaled.bold.fontSize);
  EXPECT_EQ(scaled.bold.fontWeight, 700);
}

TEST(ZQCustomerSchemesTest, ModelNotifiesForAnotherSchemeObject) {
  ZQCustomerSchemeModel model;
  int notified = 0;
  model.addListener([&] { ++notified; });
  auto scheme = ZQCustomerSchemes::forCustomer(ZQCustomerTheme::fenwo);
  model.setScheme(scheme);
  model.setScheme(scheme);
  model.setScheme(ZQCustomerSchemes::forCustomer(ZQCustomerTheme::fenwo));
  EXPECT_EQ(notified, 2);
}

}  // namespace
}  // namespace tavrix
