// The desktop kit's models: dark mode, locale, button style and themes.

#include <gtest/gtest.h>

#include "core/extensions/color_extension.h"
#include "tests/core/reactive/reactive_test_support.h"
#include "tests/ui/kit/shell/kit_test_support.h"
#include "ui/kit/common/default_locale.h"
#include "ui/kit/material/zq_button_style_model.h"
#include "ui/kit/material/zq_dark_mode_model.h"
#include "ui/kit/material/zq_locale_model.h"
#include "ui/kit/material/zq_theme_model.h"

namespace tavrix {
namespace {

std::string hex(const Color& c) { return ColorExtension::toHex(c); }

TEST(MaterialDarkModeTest, SettingLightReturnsToLightWithoutStoring) {
  testing::TemporaryPreferences prefs;
  material::ZQDarkModeModel model;
  int notified = 0;
  model.addListener([&] { ++notified; });
  model.setMode(ThemeMode::light);
  EXPECT_EQ(notified, 0);
  model.toggleMode();
  model.setMode(ThemeMode::light);
  EXPECT_EQ(model.mode(), ThemeMode::light);
  EXPECT_EQ(notified, 2);
}

TEST(MaterialLocaleTest, CurrencyFollowsTheLocale) {
  testing::VirtualTime time;
  DefaultLocale::resetDefaultLocale();
  DefaultLocale::setSystemLocaleForTesting("en_US");
  material::ZQLocaleModel model;
  model.setApplicationFinder([] { return nullptr; });
  model.initLocale();
  time.scheduler.flushMicrotasks();
  EXPECT_EQ(model.locale(), "nl_NL");
  EXPECT_EQ(model.currencyLocale(), "nl_NL");
  model.setLocale("en_US");
  EXPECT_EQ(model.currencyLocale(), "en_US");
  EXPECT_NE(model.formatCurrency(1234.5).find("1,234.50"), std::string::npos);
  model.setLocale("nl_NL");
  EXPECT_NE(model.formatCurrency(1234.5).find("1.234,50"), std::string::npos);
  time.scheduler.flushMicrotasks();
  DefaultLocale::resetDefaultLocale();
  DefaultLocale::setSystemLocaleForTesting(std::nullopt);
}

TEST(ButtonStyleModelTest, SettersNotifyOnChangeAndCopyKeepsTheFlag) {
  ZQButtonStyleModel model;
  EXPECT_EQ(model.style(), ZQButtonStyle::icon);
  EXPECT_TRUE(model.withAccentColor());
  int notified = 0;
  model.addListener([&] { ++notified; });
  model.setWithAccentColor(true);
  model.setStyle(ZQButtonStyle::icon);
  EXPECT_EQ(notified, 0);
  model.setWithAccentColor(false);
  model.setStyle(ZQButtonStyle::filled);
  EXPECT_EQ(notified, 2);

  auto copy = model.copyWith(ZQButtonStyle::outlined);
  EXPECT_EQ(copy->style(), ZQButtonStyle::outlined);
  EXPECT_FALSE(copy->withAccentColor());
  EXPECT_TRUE(model.copyWith(ZQButtonStyle::icon, true)->withAccentColor());
  EXPECT_EQ(toString(ZQButtonStyle::filled), "ZQButtonStyle.filled");
}

TEST(MaterialThemeTest, ForCustomerMatchesNamesIgnoringCase) {
  struct Case {
    const char* name;
    ZQTheme theme;
  };
  const Case cases[] = {{"DORVEL", ZQTheme::Dorvel},
                        {"dorvel", ZQTheme::Dorvel},
                        {"Dorvel", ZQTheme::Dorvel},
                        {"Default", ZQTheme::Default},
                        {"TalvoMediaManager", ZQTheme::TalvoMediaManager},
                        {"", ZQTheme::TalvoMerisk},
                        {"Acme", ZQTheme::TalvoMerisk}};
  for (const auto& c : cases) EXPECT_EQ(ZQThemes::forCustomer(c.name), c.theme) << c.name;
  EXPECT_EQ(toString(ZQTheme::QO), "ZQTheme.QO");
}

TEST(MaterialThemeTest, DerivedColours) {
  const auto& fenwo = themeDataOf(ZQTheme::Fenwo);
  EXPECT_EQ(fenwo.light.accent, fenwo.light.primary);
  EXPECT_EQ(hex(fenwo.light.surface), "FFFFFFFF");
  EXPECT_EQ(hex(fenwo.dark.surface), "FF000000");
  // A dark theme is grey.
  EXPECT_EQ(fenwo.dark.primary, ColorExtension::monochrome(colorFromArgb32(0xFFB01842)));
  EXPECT_EQ(fenwo.dark.dialogHeader, ColorExtension::monochrome(fenwo.dark.primary));

  const auto& qo = themeDataOf(ZQTheme::QO);
  EXPECT_EQ(hex(qo.light.dialogHeader), "FFF7F7F7");
  EXPECT_EQ(hex(qo.light.dialogHeaderText), "FF000000");
  // onAppBar in a dark theme: black or white, never the given colour.
  EXPECT_TRUE(hex(qo.dark.appBarForeground) == "FF000000" || hex(qo.dark.appBarForeground) == "FFFFFFFF");
  EXPECT_EQ(hex(themeDataOf(ZQTheme::Brantel).light.appBarBackground), "FFF7F7F7");
}

TEST(MaterialThemeTest, ModelKeepsEveryThemeAndAnAlternativeLight) {
  ZQThemeModel model(ZQTheme::Brantel);
  EXPECT_EQ(model.themes().size(), 8u);
  EXPECT_EQ(model.light(), themeDataOf(ZQTheme::Brantel).light);
  int notified = 0;
  model.addListener([&] { ++notified; });
  auto alt = model.light();
  model.setAltLight(alt);
  EXPECT_EQ(notified, 1);
  model.setAltLight(alt);
  EXPECT_EQ(notified, 1);
  alt.primary = colorFromArgb32(0xFF00FF00);
  model.setAltLight(alt);
  EXPECT_EQ(notified, 2);
  EXPECT_EQ(model.light(), alt);
}

}  // namespace
}  // namespace tavrix
