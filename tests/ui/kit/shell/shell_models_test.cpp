// The shop shell's models: busy counter, dark mode, locale and page-frame
// layout.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/platform/zq_preferences.h"
#include "engine/async/virtual_scheduler.h"
#include "engine/log/logger.h"
#include "kit_test_support.h"
#include "tests/core/reactive/reactive_test_support.h"
#include "tests/support/fake_service/loop_runner.h"
#include "ui/kit/common/default_locale.h"
#include "ui/kit/shell/zq_busy_model.h"
#include "ui/kit/shell/zq_customer_scheme.h"
#include "ui/kit/shell/zq_customer_theme_model.h"
#include "ui/kit/shell/zq_dark_mode_model.h"
#include "ui/kit/shell/zq_locale_model.h"
#include "ui/kit/shell/zq_scaffold_model.h"

namespace tavrix {
namespace {

using fake::awaitFuture;
using fake::runLoopUntil;

// The listener runs when the count leaves 0 and on each decrement here that ends at 0, but not on
// a step between two non-zero counts. The counts run 1, 2, 1, 0, 0 and the notifications add up to
// 1, 1, 1, 2, 3.
TEST(ShellBusyModelTest, NotifiesWhenBusyStartsAndWheneverTheCountEndsAtZero) {
  shell::ZQBusyModel busy;
  int notified = 0;
  busy.addListener([&] { ++notified; });
  busy.increment();
  busy.increment();
  EXPECT_EQ(notified, 1);
  busy.decrement();
  EXPECT_FALSE(busy.isNotBusy());
  EXPECT_EQ(notified, 1);
  busy.decrement();
  EXPECT_TRUE(busy.isNotBusy());
  EXPECT_EQ(notified, 2);
  // A surplus decrement is clamped: the count stays at 0 instead of going to -1, yet the listener
  // is told once more.
  busy.decrement();
  EXPECT_EQ(busy.counter(), 0);
  EXPECT_EQ(notified, 3);
}

// The stored mode is read on the real loop: preferences are read on a
// worker thread and answered on the loop.
class ShellDarkModeTest : public ::testing::Test {
 protected:
  // The models take no store as an argument but read and write the values set here, so the fixture
  // holds it for the whole test.
  testing::TemporaryPreferences prefs;
};

TEST_F(ShellDarkModeTest, LoadAppliesTheStoredMode) {
  struct Case {
    std::optional<std::string> stored;
    ThemeMode mode;
    // Empty where the stored text is not checked, as in the first case, which leaves a bool under
    // the key.
    std::optional<std::string> storedAfter;
  };
  const Case cases[] = {
      {std::nullopt, ThemeMode::light, std::nullopt},
      {"light", ThemeMode::light, "light"},
      {"dark", ThemeMode::dark, "dark"},
      // light differs from system, and toggling from light gives dark.
      {"system", ThemeMode::dark, "dark"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored.value_or("(none)"));
    if (c.stored) {
      prefs.store->setString("theme.mode", *c.stored);
    } else {
      // The cases share one store, so the key is brought into a state without text here, whatever
      // an earlier case left behind.
      prefs.store->setString("theme.mode", "");
      prefs.store->setBool("theme.mode", true);  // a value of the other kind reads as none
    }
    auto model = std::make_shared<shell::ZQDarkModeModel>();
    int notified = 0;
    model->addListener([&] { ++notified; });
    awaitFuture(model->load());
    // For "system" the model also stores the mode it toggled to, and that write is waited for
    // apart from the load. In the other cases the condition already holds.
    runLoopUntil([&] { return !c.storedAfter || prefs.store->getString("theme.mode") == c.storedAfter; });
    EXPECT_EQ(model->mode(), c.mode);
    // A new model is in light mode, so "light" and no text change nothing and give 0
    // notifications, while "dark" and "system" each give exactly 1.
    EXPECT_EQ(notified, c.mode == ThemeMode::light ? 0 : 1);
    if (c.storedAfter) {
      EXPECT_EQ(prefs.store->getString("theme.mode"), c.storedAfter);
    }
  }
}

TEST_F(ShellDarkModeTest, UnknownStoredModeFailsTheLoadAndKeepsTheMode) {
  prefs.store->setString("theme.mode", "sepia");
  shell::ZQDarkModeModel model;
  // An unknown text does not fall back to a default mode: whoever waits for the load gets the
  // exception and has to handle it.
  EXPECT_THROW(awaitFuture(model.load()), std::invalid_argument);
  EXPECT_EQ(model.mode(), ThemeMode::light);
}

TEST_F(ShellDarkModeTest, ToggleStoresTheNewMode) {
  shell::ZQDarkModeModel model;
  // The mode changes within the call while the store follows on the loop, so the mode is checked
  // at once and the text only after a wait.
  model.toggleMode();
  EXPECT_EQ(model.mode(), ThemeMode::dark);
  // Seeing the first write before toggling again keeps the two writes apart; the test stops here
  // if it does not arrive.
  ASSERT_TRUE(runLoopUntil([&] { return prefs.store->getString("theme.mode") == std::optional<std::string>("dark"); }));
  model.toggleMode();
  EXPECT_EQ(model.mode(), ThemeMode::light);
  EXPECT_TRUE(runLoopUntil([&] { return prefs.store->getString("theme.mode") == std::optional<std::string>("light"); }));
}

TEST_F(ShellDarkModeTest, ALoadThatFinishesAfterTheModelIsGoneDoesNothing) {
  prefs.store->setString("theme.mode", "dark");
  auto model = std::make_unique<shell::ZQDarkModeModel>();
  auto load = model->load();
  // The future outlives the model and still has to complete. With "dark" stored the load finds a
  // mode that differs from the initial one, so applying it would touch a destroyed object.
  model.reset();
  awaitFuture(load);
}

class ShellLocaleTest : public ::testing::Test {
 protected:
  ShellLocaleTest() {
    DefaultLocale::resetDefaultLocale();
    // The lambda reads withApplication on each call, so a test can take the application away after
    // the model is built.
    model.setApplicationFinder([this]() -> IApplication* { return withApplication ? &application : nullptr; });
  }
  ~ShellLocaleTest() override {
    DefaultLocale::resetDefaultLocale();
    DefaultLocale::setSystemLocaleForTesting(std::nullopt);
  }

  // Clears the default left by an earlier call, so one test can try several system locales in
  // turn. One flush of the microtasks is enough to complete the future; the cookies are kept
  // between calls.
  std::string initWith(const std::string& system) {
    DefaultLocale::resetDefaultLocale();
    DefaultLocale::setSystemLocaleForTesting(system);
    auto done = model.initLocale();
    time.scheduler.flushMicrotasks();
    EXPECT_TRUE(done.isCompleted());
    return model.locale();
  }

  // Declared before the model, so the virtual scheduler exists when the model is built and is
  // destroyed after it.
  testing::VirtualTime time;
  testing::LogCapture logs;
  testing::FakeApplication application;
  bool withApplication = true;
  shell::ZQLocaleModel model;
};

TEST_F(ShellLocaleTest, StoredChoiceElseSystemLocaleKeptToTheTwoSupported) {
  EXPECT_EQ(initWith("nl_NL"), "nl_NL");
  EXPECT_EQ(initWith("en_US"), "en_US");
  EXPECT_EQ(initWith("de_DE"), "nl_NL");
  // Ten characters: normalised to "ab_ij", which is not supported.
  EXPECT_EQ(initWith("abcdefghij"), "nl_NL");
  // A longer text for English normalises to en_US.
  EXPECT_EQ(initWith("en_GB_US"), "en_US");
  // Linux locale names lose their codeset and modifier before the cut.
  EXPECT_EQ(initWith("en_US.UTF-8"), "en_US");
  EXPECT_EQ(initWith("nl_NL@euro"), "nl_NL");
  // The stored choice wins over the system locale: nl_NL from the system and en_US in the cookie
  // give en_US.
  application.cookies["userlocale"] = "en_US";
  EXPECT_EQ(initWith("nl_NL"), "en_US");
  EXPECT_TRUE(logs.contains("ZQLocaleModel", engine::log::Level::INFO, "Locale:  en_US"));
}

TEST(LocaleNormalisationTest, CodesetAndModifierGoBeforeTheCut) {
  struct Case {
    const char* text;
    const char* normalised;
  };
  // The order matters: cutting "en_US.UTF-8" first would keep "en" and "-8". The long texts keep
  // their first two and last two characters around an underscore, so "en_GB_US" becomes "en_US";
  // "C" and "nl" stay as they are.
  const Case cases[] = {
      {"en_US", "en_US"},          {"en_US.UTF-8", "en_US"}, {"nl_NL@euro", "nl_NL"},
      {"nl_NL.ISO-8859-15@euro", "nl_NL"}, {"abcdefghij", "ab_ij"}, {"en_GB_US", "en_US"},
      {"C.UTF-8", "C"},            {"nl", "nl"},
  };
  for (const Case& c : cases) EXPECT_EQ(ZQLocaleModelBase::normalizeLocale(c.text), c.normalised) << c.text;
}

TEST_F(ShellLocaleTest, WithoutApplicationOrSettingsTheSystemRulesDecide) {
  withApplication = false;
  EXPECT_EQ(initWith("en_US"), "nl_NL");  // no stored choice read, en_US is not taken as the default
  EXPECT_EQ(application.reads, 0);

  withApplication = true;
  // A failing read ends like a missing application, at nl_NL even for an en_US system, but leaves
  // a SEVERE log entry.
  application.failReads = true;
  EXPECT_EQ(initWith("en_US"), "nl_NL");
  EXPECT_TRUE(logs.contains("ZQLocaleModel", engine::log::Level::SEVERE, "NO COOKIE"));
}

TEST_F(ShellLocaleTest, ALocaleChangeNotifiesTwiceAndTheSameLocaleNotAtAll) {
  initWith("nl_NL");
  int notified = 0;
  model.addListener([&] { ++notified; });
  // Entry 1 is English. One change notifies within the call and again in a microtask, so a
  // listener must cope with running twice.
  model.setLocaleInfo(ZQLocaleModelBase::locales()[1]);
  EXPECT_EQ(notified, 1);
  time.scheduler.flushMicrotasks();
  EXPECT_EQ(notified, 2);
  EXPECT_EQ(model.localeInfo()->title, "English");
  EXPECT_EQ(model.language(), "en");
  EXPECT_EQ(model.country(), "US");

  model.setLocale("en_US");
  time.scheduler.flushMicrotasks();
  EXPECT_EQ(notified, 2);
  // An unsupported locale is not ignored: the model leaves en_US and goes back to nl_NL.
  model.setLocale("fr_FR");
  EXPECT_EQ(model.locale(), "nl_NL");
  EXPECT_EQ(shell::ZQLocaleModel::supportedLocales().front().languageCode, "nl");
}

class ShellScaffoldModelTest : public ::testing::Test {
 protected:
  testing::TemporaryPreferences prefs;
  std::shared_ptr<ZQCustomerThemeModel> theme = std::make_shared<ZQCustomerThemeModel>();
  std::shared_ptr<ZQCustomerSchemeModel> scheme = std::make_shared<ZQCustomerSchemeModel>();
};

TEST_F(ShellScaffoldModelTest, ChangesNotifyInAMicrotaskAndTheRootStoresTheIconsFlag) {
  testing::VirtualTime time;
  shell::ZQScaffoldModel model(theme, scheme);
  int notified = 0;
  model.addListener([&] { ++notified; });
  model.setFixedDrawer(true);
  model.setDrawerWidth(200);
  model.setDrawerWidth(200);
  // Notifications wait for the flush and are not merged: three calls give two, as the repeated
  // width of 200 is no change.
  EXPECT_EQ(notified, 0);
  time.scheduler.flushMicrotasks();
  EXPECT_EQ(notified, 2);

  EXPECT_FALSE(model.fixedDrawerOnlyIcons());
  model.setFixedDrawerOnlyIcons(true);
  EXPECT_TRUE(model.fixedDrawerOnlyIcons());
  // Switching to icons only also resets the drawer width, so the 200 set above is gone.
  EXPECT_EQ(model.drawerWidth(), 0);

  // A theme change closes the slide-out and zeroes the widths.
  model.setSlideoutWidth(300);
  model.setIsSlideoutOpen(true);
  theme->setTheme(ZQCustomerTheme::qo);
  EXPECT_FALSE(model.isSlideoutOpen());
  EXPECT_EQ(model.slideoutWidth(), 0);
  model.dispose();
}

TEST_F(ShellScaffoldModelTest, OnlyTheRootModelWritesThePreference) {
  shell::ZQScaffoldModel root(theme, scheme);
  auto nested = root.copyWith();
  EXPECT_FALSE(nested->rootScaffold());
  nested->setFixedDrawer(true);
  nested->setFixedDrawerOnlyIcons(true);
  EXPECT_FALSE(nested->fixedDrawerOnlyIcons());  // not the root frame
  // Preference writes run in order: once a later write is done, a write of
  // the nested model would be too.
  awaitFuture(ZQPreferences::set("marker", nlohmann::ordered_json(true)));
  // An empty optional means nothing was written, which a stored false would not show.
  EXPECT_EQ(prefs.store->getBool("fixed.drawer.only.icons"), std::nullopt);

  // The root stores its flag even while the getter still answers false, because the getter also
  // needs a fixed drawer.
  root.setFixedDrawerOnlyIcons(true);
  awaitFuture(ZQPreferences::set("marker", nlohmann::ordered_json(false)));
  EXPECT_EQ(prefs.store->getBool("fixed.drawer.only.icons"), std::optional<bool>(true));
  EXPECT_FALSE(root.fixedDrawerOnlyIcons());  // the drawer is not fixed
  root.setFixedDrawer(true);
  EXPECT_TRUE(root.fixedDrawerOnlyIcons());

  // load reads the stored flag.
  shell::ZQScaffoldModel fresh(theme, scheme);
  awaitFuture(fresh.load());
  fresh.setFixedDrawer(true);
  EXPECT_TRUE(fresh.fixedDrawerOnlyIcons());
}

}  // namespace
}  // namespace tavrix
