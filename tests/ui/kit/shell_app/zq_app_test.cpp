/*
 * Mounts the application frame without a real window and checks how it answers window events,
 * models and delegates. A fake window manager records the calls it gets, an in-memory application
 * object records settings read and written, and the harness's clock is moved by hand so that
 * delayed stores run at exact times. A window test mounts the frame first, since only a mounted
 * frame listens, then sends events, advances the time and looks at the records. The remaining
 * tests read the palette and the shown texts, or parse stored settings with no frame at all.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/reactive/navigator_key.h"
#include "core/reactive/zq_provider.h"
#include "engine/view/basic_views.h"
#include "tests/core/reactive/view_harness.h"
#include "tests/ui/kit/shell_app/window_fakes.h"
#include "ui/kit/shell/app/zq_app.h"
#include "ui/kit/shell/app/zq_window_settings.h"
#include "engine/view/palette.h"
#include "ui/kit/common/default_locale.h"
#include "ui/kit/shell/zq_color_scheme.h"
#include "ui/kit/shell/zq_customer_theme_model.h"
#include "ui/kit/shell/zq_dark_mode_model.h"
#include "ui/kit/shell/zq_locale_model.h"

namespace tavrix {
namespace {

namespace view = engine::view;
using engine::async::Millis;
using Writes = std::vector<std::pair<std::string, std::string>>;

class ZQAppTest : public testing::ViewHarness {
 protected:
  // The frame below the application object's provider, with a page that
  // carries the root navigator's key (or not).
  void showFrame(bool withNavigator = true, std::vector<ZQLocalizationsDelegate> delegates = {}) {
    // The keyed Builder is what makes the root navigator findable; a plain Text carries no key, so
    // a lookup through navigatorKey() has nothing to find.
    view::ViewPtr page = withNavigator ? view::Builder({.key = navigatorKey(),
                                                        .builder = [](view::BuildContext&) { return view::Text("page"); }})
                                       : view::Text("page");
    // The provider hands out the fixture's own object, so a test can read its writes after the
    // frame has used it.
    pump(ZQProvider<IApplication>::make({
        .create = [this](view::BuildContext&) { return application; },
        .child = ZQApp::make({.title = "Talvo Media Manager",
                              .localizationsDelegates = std::move(delegates),
                              .router = std::move(page)}),
    }));
  }
  void advance(int millis) { time.scheduler.advance(Millis(millis)); }

  // The fake reads width, height, x and y when a query arrives, so a test may change them after
  // the event and still before the delayed store asks.
  testing::FakeWindow window;
  std::shared_ptr<testing::RecordingApplication> application = std::make_shared<testing::RecordingApplication>();
};

TEST_F(ZQAppTest, NothingIsStoredBeforeTheFirstResize) {
  showFrame();
  testing::FakeWindow::event("move");
  advance(1000);
  testing::FakeWindow::event("resize");  // only arms the handlers
  advance(1000);
  // The absent queries matter as much as the absent writes: they show that neither the early move
  // nor the first resize started a store at all.
  EXPECT_TRUE(application->writes.empty());
  EXPECT_TRUE(window.callsOf("getSize").empty());
  EXPECT_TRUE(window.callsOf("getPosition").empty());
}

TEST_F(ZQAppTest, ABurstOfResizesStoresTheFinalSizeOnceAsWholeNumbers) {
  showFrame();
  testing::FakeWindow::event("resize");
  // Each resize comes 50 ms after the one before, inside the 100 ms delay, so each restarts the
  // wait. After the loop 50 ms have already passed since the last one.
  for (int i = 0; i < 3; ++i) {
    testing::FakeWindow::event("resize");
    advance(50);
  }
  window.width = 1500.7;
  window.height = 900;
  // 50 + 49 = 99 ms since the last resize, so nothing may be stored yet; the next millisecond
  // completes the 100. The size set after the last event is the one stored, with 1500.7 cut to
  // 1500 and not rounded up.
  advance(49);
  EXPECT_TRUE(application->writes.empty()) << "100 ms after the last resize, not before";
  advance(1);
  EXPECT_EQ(application->writes, (Writes{{"window.width", "1500"}, {"window.height", "900"}}));

  // The same size again is not stored again.
  testing::FakeWindow::event("resize");
  // The size is asked for a second time, but it equals the stored one, so the two writes of the
  // first store stay the only ones.
  advance(100);
  EXPECT_EQ(application->writes.size(), 2u);
  EXPECT_EQ(window.callsOf("getSize").size(), 2u);
}

TEST_F(ZQAppTest, MovesStoreTheFinalPositionHalfASecondAfterTheLast) {
  showFrame();
  // This resize arms the handlers for moves too; without it the moves below would be ignored, as
  // in the first test.
  testing::FakeWindow::event("resize");
  for (int i = 0; i < 5; ++i) {
    window.x = -8 + i;
    testing::FakeWindow::event("move");
    advance(90);
  }
  window.x = -8;
  window.y = 20.9;
  // The last move is already 90 ms old, so this makes 499 ms and the next step 500. The x values
  // of the loop are never stored, because the position is asked for only once, at the end.
  advance(409);
  EXPECT_TRUE(application->writes.empty());
  advance(1);
  EXPECT_EQ(application->writes, (Writes{{"window.dx", "-8"}, {"window.dy", "20"}}));
  EXPECT_EQ(window.callsOf("getPosition").size(), 1u);
}

TEST_F(ZQAppTest, WithoutTheRootNavigatorNothingIsWrittenButTheSizeIsRemembered) {
  showFrame(false);
  testing::FakeWindow::event("resize");
  testing::FakeWindow::event("resize");
  advance(100);
  EXPECT_TRUE(application->writes.empty());
  // The first resize arms and the second starts the store, which still asks for the size although
  // no write follows.
  EXPECT_EQ(window.callsOf("getSize").size(), 1u);
}

TEST_F(ZQAppTest, CloseRequestsDestroyTheWindowAndDisposalLetsItCloseAgain) {
  showFrame();
  auto prevent = window.callsOf("setPreventClose");
  ASSERT_EQ(prevent.size(), 1u);
  EXPECT_EQ(prevent[0].arguments, (testing::Json{{"isPreventClose", true}}));

  testing::FakeWindow::event("close");
  EXPECT_EQ(window.callsOf("destroy").size(), 1u);

  // A store still pending when the frame goes never runs.
  testing::FakeWindow::event("resize");
  // The resize above only arms the handlers; this one starts the 100 ms wait, so a store is
  // pending when the next pump takes the frame away.
  testing::FakeWindow::event("resize");
  pump(view::Text("gone"));
  advance(1000);
  EXPECT_TRUE(window.callsOf("getSize").empty());
  // callsOf returns a copy, so the list is fetched again to see the call made on disposal.
  prevent = window.callsOf("setPreventClose");
  ASSERT_EQ(prevent.size(), 2u);
  EXPECT_EQ(prevent[1].arguments, (testing::Json{{"isPreventClose", false}}));
  testing::FakeWindow::event("close");
  EXPECT_EQ(window.callsOf("destroy").size(), 1u) << "no listener is left";
}

TEST_F(ZQAppTest, LocalizationsDelegatesWrapThePagesInTheirOrder) {
  std::vector<std::string> order;
  auto delegate = [&order](std::string name) -> ZQLocalizationsDelegate {
    // The name is copied into the returned delegate because the parameter is gone by the time the
    // frame calls it, while order is shared by reference so that both delegates append to one
    // list.
    return [&order, name](std::string_view locale, view::ViewPtr child) {
      order.push_back(name + ":" + std::string(locale));
      return view::Column({.children = {view::Text(name), std::move(child)}});
    };
  };
  showFrame(true, {delegate("outer"), delegate("inner")});
  // Delegates are applied from the last to the first: "inner" wraps the page, then "outer" wraps
  // that result. So the calls run inner, outer, while the screen reads outer, inner, page.
  EXPECT_EQ(texts(), (std::vector<std::string>{"outer", "inner", "page"}));
  EXPECT_EQ(order, (std::vector<std::string>{"inner:en_US", "outer:en_US"}));
}

TEST_F(ZQAppTest, ThemeDarkModeAndLocaleModelsRestyleAndRetextTheFrame) {
  // The default locale outlives a single test, so it is reset here and again at the end, to keep
  // the locale set below from reaching other tests.
  DefaultLocale::resetDefaultLocale();
  auto theme = std::make_shared<ZQCustomerThemeModel>();
  auto darkMode = std::make_shared<shell::ZQDarkModeModel>();
  auto locale = std::make_shared<shell::ZQLocaleModel>();
  std::vector<std::string> locales;
  // Returns the child unchanged, so it adds nothing to the screen and only records how often the
  // pages are built and for which locale.
  ZQLocalizationsDelegate record = [&locales](std::string_view l, view::ViewPtr child) {
    locales.emplace_back(l);
    return child;
  };
  pump(ZQProvider<ZQCustomerThemeModel>::make({
      .create = [theme](view::BuildContext&) { return theme; },
      .child = ZQProvider<shell::ZQDarkModeModel>::make({
          .create = [darkMode](view::BuildContext&) { return darkMode; },
          .child = ZQProvider<shell::ZQLocaleModel>::make({
              .create = [locale](view::BuildContext&) { return locale; },
              .child = ZQApp::make({.localizationsDelegates = {record}, .router = view::Text("page")}),
          }),
      }),
  }));
  const auto background = [] { return view::Palette::current().find("shell-background"); };
  EXPECT_EQ(background(), ZQColorSchemes::forCustomer(ZQCustomerTheme::neutral, ThemeMode::light).background);

  locale->setLocale("en_US");
  microtasks();  // consumers rebuild in a micro-task
  frame();
  EXPECT_EQ(locales.back(), "en_US");
  // Dark mode and a customer theme restyle the frame without building the
  // pages again.
  const std::size_t builds = locales.size();
  darkMode->toggleMode();
  microtasks();
  frame();
  EXPECT_EQ(background(), ZQColorSchemes::forCustomer(ZQCustomerTheme::neutral, ThemeMode::dark).background);
  theme->setTheme(ZQCustomerTheme::fenwo);
  microtasks();
  frame();
  // The dark mode toggled above is still on, so the customer theme is looked up in its dark form.
  EXPECT_EQ(background(), ZQColorSchemes::forCustomer(ZQCustomerTheme::fenwo, ThemeMode::dark).background);
  EXPECT_EQ(locales.size(), builds);
  // Unlike a colour change, a new locale must run the delegates again, since they depend on it.
  locale->setLocale("nl_NL");
  microtasks();
  frame();
  EXPECT_EQ(locales.back(), "nl_NL");
  EXPECT_EQ(texts(), (std::vector<std::string>{"page"}));
  DefaultLocale::resetDefaultLocale();
}

TEST(ZQWindowSettingsTest, StoredTextsGiveTheSizeAndPositionOrTheDefaults) {
  struct Case {
    const char* width;
    const char* height;
    const char* dx;
    const char* dy;
    ZQWindowSettings expected;
  };
  // Empty and unreadable texts both fall back to 1280 x 768 at 0, 0. Reading keeps a fraction
  // (1500.7), while writing cuts it towards zero: -8.9 becomes -8, where rounding down would give
  // -9.
  const Case cases[] = {
      {"", "", "", "", {.size = {1280, 768}, .position = {0, 0}}},
      {"abc", "abc", "abc", "abc", {.size = {1280, 768}, .position = {0, 0}}},
      {"1600", "900", "10", "-8", {.size = {1600, 900}, .position = {10, -8}}},
      {"1500.7", "900", "", "", {.size = {1500.7, 900}, .position = {0, 0}}},
  };
  for (const auto& c : cases) {
    const auto settings = ZQWindowSettings::fromTexts(c.width, c.height, c.dx, c.dy);
    EXPECT_EQ(settings.size, c.expected.size) << c.width;
    EXPECT_EQ(settings.position, c.expected.position) << c.dx;
  }
  EXPECT_EQ(windowSettingText(1500.7), "1500");
  EXPECT_EQ(windowSettingText(-8.9), "-8");
}

}  // namespace
}  // namespace tavrix
