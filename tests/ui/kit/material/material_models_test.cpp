// The desktop kit's models: dark mode, locale and button style.

#include <gtest/gtest.h>

#include <memory>

#include "tests/core/reactive/reactive_test_support.h"
#include "tests/ui/kit/shell/kit_test_support.h"
#include "ui/kit/common/default_locale.h"
#include "ui/kit/material/zq_button_style_model.h"
#include "ui/kit/material/zq_dark_mode_model.h"
#include "ui/kit/material/zq_locale_model.h"
#include "ui/kit/shell/zq_locale_model.h"

namespace tavrix {
namespace {

// Drives the dark mode, locale and button style models through their setters, mostly by counting
// listener calls. The two locale models meet in the static DefaultLocale, so a switch made on one
// reaches the other, partly at once and partly in microtasks that the tests flush by hand on
// virtual time. The locale tests therefore reset that state at both ends, and flush before the
// last reset.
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
  // Dutch although the system locale is en_US: with no application found, the system's language
  // does not decide here.
  EXPECT_EQ(model.locale(), "nl_NL");
  EXPECT_EQ(model.currencyLocale(), "nl_NL");
  model.setLocale("en_US");
  EXPECT_EQ(model.currencyLocale(), "en_US");
  // Searches for the digits only, so the currency sign and its spacing do not matter: 1234.5 is
  // 1,234.50 in en_US and 1.234,50 in nl_NL.
  EXPECT_NE(model.formatCurrency(1234.5).find("1,234.50"), std::string::npos);
  model.setLocale("nl_NL");
  EXPECT_NE(model.formatCurrency(1234.5).find("1.234,50"), std::string::npos);
  time.scheduler.flushMicrotasks();
  DefaultLocale::resetDefaultLocale();
  // Drops the system locale set above, which would otherwise carry over into later tests.
  DefaultLocale::setSystemLocaleForTesting(std::nullopt);
}

// The shell's language list sets the shell's model: the desktop kit's model,
// which the applications listen to, hears of the new language as well, and
// takes it (its currency follows).
TEST(MaterialLocaleTest, ASwitchThroughTheShellsModelIsHeardByTheKitsModel) {
  testing::VirtualTime time;
  DefaultLocale::resetDefaultLocale();
  DefaultLocale::setDefaultLocale("nl_NL");
  shell::ZQLocaleModel shellModel;
  material::ZQLocaleModel kitModel;
  int heard = 0;
  kitModel.addListener([&] { ++heard; });
  shellModel.setLocale("en_US");
  EXPECT_EQ(heard, 1) << "at once";
  EXPECT_EQ(kitModel.locale(), "en_US");
  EXPECT_EQ(kitModel.currencyLocale(), "en_US");
  time.scheduler.flushMicrotasks();
  // One switch is heard twice: once inside setLocale and once more from the microtask queue.
  EXPECT_EQ(heard, 2);
  shellModel.setLocale("en_US");
  time.scheduler.flushMicrotasks();
  EXPECT_EQ(heard, 2) << "the same language again tells nothing";
  // A model that a listener ends on the way is told no more.
  auto doomed = std::make_unique<material::ZQLocaleModel>();
  int told = 0;
  doomed->addListener([&] { ++told; });
  // Destroys the other model in the middle of a switch. kitModel was created first and hears
  // first, so doomed is gone before its turn and told stays 0. The later microtask round runs this
  // again, where resetting an empty pointer does nothing.
  kitModel.addListener([&] { doomed.reset(); });
  shellModel.setLocale("nl_NL");
  EXPECT_EQ(doomed, nullptr);
  EXPECT_EQ(told, 0);
  time.scheduler.flushMicrotasks();
  DefaultLocale::resetDefaultLocale();
}

TEST(ButtonStyleModelTest, SettersNotifyOnChangeAndCopyKeepsTheFlag) {
  ZQButtonStyleModel model;
  EXPECT_EQ(model.style(), ZQButtonStyle::icon);
  EXPECT_TRUE(model.withAccentColor());
  int notified = 0;
  model.addListener([&] { ++notified; });
  // Both calls repeat the starting values checked above, so neither may notify.
  model.setWithAccentColor(true);
  model.setStyle(ZQButtonStyle::icon);
  EXPECT_EQ(notified, 0);
  model.setWithAccentColor(false);
  model.setStyle(ZQButtonStyle::filled);
  EXPECT_EQ(notified, 2);

  // Without a second argument the copy takes the model's flag, now false; an explicit true, as
  // below, overrides it.
  auto copy = model.copyWith(ZQButtonStyle::outlined);
  EXPECT_EQ(copy->style(), ZQButtonStyle::outlined);
  EXPECT_FALSE(copy->withAccentColor());
  EXPECT_TRUE(model.copyWith(ZQButtonStyle::icon, true)->withAccentColor());
  EXPECT_EQ(toString(ZQButtonStyle::filled), "ZQButtonStyle.filled");
}

}  // namespace
}  // namespace tavrix
