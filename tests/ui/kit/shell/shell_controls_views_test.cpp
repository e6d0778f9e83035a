// The shell's controls on the recording back end: the app-bar theme
// modifier's colours, the search box's clear, the select's pop-up and the
// clickable's enabled state.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "core/reactive/zq_provider.h"
#include "engine/view/basic_views.h"
#include "engine/view/build_owner.h"
#include "engine/view/interaction_views.h"
#include "engine/view/key.h"
#include "engine/view/recording_backend.h"
#include "kit_test_support.h"
#include "tests/core/reactive/reactive_test_support.h"
#include "tests/support/provide_value.h"
#include "ui/kit/shell/zq_app_bar_theme_modifier.h"
#include "ui/kit/shell/zq_build_context_extension.h"
#include "ui/kit/shell/zq_clickable.h"
#include "ui/kit/shell/zq_customer_theme_model.h"
#include "ui/kit/shell/zq_dark_mode_model.h"
#include "ui/kit/shell/zq_shell_theme.h"
#include "ui/kit/shell/zq_text_field.h"

namespace tavrix::shell {
namespace {

namespace ev = engine::view;

using tavrix::test_support::provide;

class ShellControlsViewsTest : public ::testing::Test {
 protected:
  ~ShellControlsViewsTest() override {
    owner.setRootView(ev::Empty(), backend.host());
    owner.drawFrame();
  }
  // The child under the shell's theme for the customer and mode, in the
  // given component context.
  void pump(ZQCustomerTheme theme, bool darkMode, std::optional<ZQWidgetContext> where, ev::ViewPtr child) {
    // A new tree each time: a provider keeps the value it made first.
    owner.setRootView(ev::Empty(), backend.host());
    owner.drawFrame();
    customer->setTheme(theme);
    schemes->setScheme(ZQCustomerSchemes::forCustomer(theme));
    if (dark->isDark() != darkMode) dark->toggleMode();
    time.scheduler.runUntilIdle();
    if (where) child = provide(std::make_shared<ZQWidgetContext>(*where), std::move(child));
    owner.setRootView(provide(customer, provide(dark, provide(schemes, ZQShellTheme::make({.child = std::move(child)})))),
                      backend.host());
    owner.drawFrame();
    time.scheduler.runUntilIdle();
    owner.drawFrame();
  }
  // The colour scheme that a view below the modifier reads.
  std::optional<ZQColorScheme> seenBelow(ZQCustomerTheme theme, bool darkMode, std::optional<ZQWidgetContext> where,
                                         std::optional<ZQWidgetContext> given = std::nullopt) {
    std::optional<ZQColorScheme> seen;
    pump(theme, darkMode, where,
         ZQAppBarThemeModifier::make({.child = ev::Builder({.builder = [&seen](ev::BuildContext& context) {
                                        seen = ZQBuildContextExtension::colorScheme(context);
                                        return ev::Text("probe");
                                      }}),
                                      .context = given}));
    return seen;
  }

  testing::VirtualTime time;
  testing::TemporaryPreferences prefs;
  std::shared_ptr<ZQCustomerThemeModel> customer = std::make_shared<ZQCustomerThemeModel>();
  std::shared_ptr<shell::ZQDarkModeModel> dark = std::make_shared<shell::ZQDarkModeModel>();
  std::shared_ptr<ZQCustomerSchemeModel> schemes = std::make_shared<ZQCustomerSchemeModel>();
  ev::RecordingBackend backend;
  ev::BuildOwner owner{backend};
};

TEST_F(ShellControlsViewsTest, AppBarModifierRecoloursTheBarInALightSchemeOnly) {
  const auto bar = ZQWidgetContext::appbar;
  // Qo colours the bar's text: foreground in the primary colour.
  const ZQColorScheme qoLight = ZQColorSchemes::forCustomer(ZQCustomerTheme::qo, ThemeMode::light);
  auto seen = seenBelow(ZQCustomerTheme::qo, false, bar);
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->foreground, qoLight.primary);
  EXPECT_EQ(seen->mutedForeground.a, 200 / 255.0);
  EXPECT_EQ(seen->background, qoLight.background);

  // Fenwo colours the bar itself: the card is the primary colour, the text the background's.
  const ZQColorScheme fenwoLight = ZQColorSchemes::forCustomer(ZQCustomerTheme::fenwo, ThemeMode::light);
  seen = seenBelow(ZQCustomerTheme::fenwo, false, bar);
  EXPECT_EQ(seen->card, fenwoLight.primary);
  EXPECT_EQ(seen->foreground, fenwoLight.background);

  // Dark: never recoloured.
  for (auto theme : {ZQCustomerTheme::qo, ZQCustomerTheme::fenwo}) {
    seen = seenBelow(theme, true, bar);
    EXPECT_EQ(seen->foreground, ZQColorSchemes::forCustomer(theme, ThemeMode::dark).foreground);
    EXPECT_EQ(seen->card, ZQColorSchemes::forCustomer(theme, ThemeMode::dark).card);
  }

  // In the page, and in a pop-up opened from the bar: the page's colours.
  EXPECT_EQ(seenBelow(ZQCustomerTheme::qo, false, ZQWidgetContext::app)->foreground, qoLight.foreground);
  EXPECT_EQ(seenBelow(ZQCustomerTheme::qo, false, bar, bar)->foreground, qoLight.foreground);
}

TEST_F(ShellControlsViewsTest, SearchBoxClearEmptiesItsText) {
  auto key = std::make_shared<ev::GlobalKey>();
  pump(ZQCustomerTheme::neutral, false, std::nullopt, ZQTextInput::make({.key = key, .placeholder = "Search"}));
  auto* state = dynamic_cast<ZQTextInputStateApi*>(key->currentStateBase());
  ASSERT_NE(state, nullptr);
  auto inputs = backend.host().findAll<ev::TextInputView>();
  ASSERT_EQ(inputs.size(), 1u);
  const auto& controller = inputs[0]->viewAs<ev::TextInputView>()->params.controller;
  EXPECT_EQ(inputs[0]->viewAs<ev::TextInputView>()->params.placeholder, "Search");
  controller->setText("query");
  EXPECT_EQ(state->text(), "query");
  state->clear();
  EXPECT_EQ(controller->text(), "");
}

TEST_F(ShellControlsViewsTest, ClickableWithoutCallbacksTakesNoInput) {
  pump(ZQCustomerTheme::neutral, false, std::nullopt,
       ev::Column({.children = {ZQClickable::make({.child = ev::Text("inert")}),
                                ZQClickable::clickable(ev::Text("hover"), [](bool) {})}}));
  auto gestures = backend.host().findAll<ev::GestureView>();
  ASSERT_EQ(gestures.size(), 2u);
  const auto& inert = gestures[0]->viewAs<ev::GestureView>()->params;
  EXPECT_FALSE(inert.onTap || inert.onEnter || inert.onExit);
  const auto& hover = gestures[1]->viewAs<ev::GestureView>()->params;
  EXPECT_FALSE(hover.onTap);
  EXPECT_TRUE(hover.onEnter && hover.onExit);
}

}  // namespace
}  // namespace tavrix::shell
