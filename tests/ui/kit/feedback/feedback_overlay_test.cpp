// The closed feedback overlay around an application, headless.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/view/text_editing_controller.h"
#include "tests/core/reactive/view_harness.h"
#include "ui/kit/common/default_locale.h"
#include "ui/kit/feedback/feedback_localizations.h"
#include "ui/kit/feedback/feedback_overlay.h"
#include "ui/kit/shell/zq_feedback.h"

namespace tavrix {
namespace {

namespace view = engine::view;

// Reads what the overlay gives the application below it.
struct Seen {
  // Null until the builder in application() has run, so a test has to pump before it calls
  // anything through this pointer.
  std::shared_ptr<FeedbackController> controller;
  const FeedbackThemeData* theme = nullptr;
  std::string submit;
  int builds = 0;
};

class FeedbackOverlayTest : public testing::ViewHarness {
 protected:
  // The overlay lays its parts out in the window's room.
  FeedbackOverlayTest() { backend.setLayoutSize({1280, 1000}); }
  // The locale override is set through a static call and outlives the fixture, so it is cleared
  // after each test, whether or not the test set one.
  ~FeedbackOverlayTest() override { DefaultLocale::setSystemLocaleForTesting(std::nullopt); }

  // The builder does its lookups in a context below the overlay and overwrites `seen` on each
  // build, so a test reads the values of the latest one. It captures `this`, so the view must not
  // be built after the fixture is gone.
  view::ViewPtr application() {
    return view::Builder({.builder = [this](view::BuildContext& context) {
      seen.controller = FeedbackOverlay::of(context);
      // The address is kept, not a copy, so that tests can check which theme object was chosen and
      // not just equal colours.
      seen.theme = &FeedbackTheme::of(context);
      seen.submit = std::string(FeedbackLocalizations::of(context).submitButtonText);
      ++seen.builds;
      return view::TextInput({.controller = text});
    }});
  }
  Seen seen;
  // One text controller for all descriptions made by application(), so a second description in the
  // same test gives the input the same text again.
  std::shared_ptr<view::TextEditingController> text = std::make_shared<view::TextEditingController>("typed");
};

TEST_F(FeedbackOverlayTest, TheApplicationGetsTheControllerThemeAndTextsOfTheSystemsLanguage) {
  // Set before the pump, because the builder records the submit text while it builds.
  DefaultLocale::setSystemLocaleForTesting("nl_NL");
  pump(FeedbackOverlay::make({.child = application(), .themeMode = ThemeMode::dark, .darkTheme = &FeedbackThemeData::dark()}));
  ASSERT_NE(seen.controller, nullptr);
  EXPECT_FALSE(seen.controller->visible());
  EXPECT_EQ(seen.theme, &FeedbackThemeData::dark());
  EXPECT_EQ(seen.submit, "Verzenden");
  EXPECT_EQ(backend.host().findAll<view::TextInputView>().size(), 1u);
}

TEST_F(FeedbackOverlayTest, TheThemeIsTheDarkOneOnlyWhenDarkIsAskedForAndGiven) {
  const FeedbackThemeData& light = FeedbackThemeData::light();
  const FeedbackThemeData& dark = FeedbackThemeData::dark();
  EXPECT_EQ(&feedbackThemeFor(ThemeMode::dark, Brightness::light, light, &dark), &dark);
  // With no dark theme given, the null pointer leads to the light theme even though dark was asked
  // for.
  EXPECT_EQ(&feedbackThemeFor(ThemeMode::dark, Brightness::light, light, nullptr), &light);
  EXPECT_EQ(&feedbackThemeFor(ThemeMode::light, Brightness::dark, light, &dark), &light);
  EXPECT_EQ(&feedbackThemeFor(ThemeMode::system, Brightness::dark, light, &dark), &dark);
  EXPECT_EQ(&feedbackThemeFor(ThemeMode::system, Brightness::light, light, &dark), &light);
}

TEST_F(FeedbackOverlayTest, HidingAClosedOverlayRebuildsItAndTheApplicationKeepsItsState) {
  pump(FeedbackOverlay::make({.child = application()}));
  // Kept to compare addresses: the same object after a rebuild shows that the input was kept in
  // place and not made anew.
  const auto* input = backend.host().findAll<view::TextInputView>().at(0);
  const int builds = seen.builds;
  int notified = 0;
  seen.controller->addListener([&] { ++notified; });
  seen.controller->hide();
  frame();
  EXPECT_EQ(notified, 1) << "hiding a closed overlay still tells its listeners";
  EXPECT_FALSE(seen.controller->visible());
  EXPECT_EQ(backend.host().findAll<view::TextInputView>().at(0), input) << "nothing visible changed";
  // A new description (another theme) keeps the application where it was.
  pump(FeedbackOverlay::make({.child = application(), .themeMode = ThemeMode::dark, .darkTheme = &FeedbackThemeData::dark()}));
  EXPECT_EQ(backend.host().findAll<view::TextInputView>().at(0), input);
  // Asks for more builds than before, without fixing how many the hiding and the second pump take
  // together.
  EXPECT_GT(seen.builds, builds);
  EXPECT_EQ(seen.theme, &FeedbackThemeData::dark());
}

TEST_F(FeedbackOverlayTest, WhileItExistsTheOverlayHasASayOnGoingBackButNeverHandlesIt) {
  auto& interceptor = BackButtonInterceptor::instance();
  // The interceptor is one shared instance, so a callback left registered by an earlier test would
  // already show here.
  ASSERT_FALSE(interceptor.isObserving());
  pump(ZQFeedback::make({.child = application(), .themeMode = ThemeMode::light}));
  EXPECT_TRUE(interceptor.isObserving());
  EXPECT_EQ(seen.theme, &FeedbackThemeData::light());
  // Starts as true, so that false can only come from the interceptor's answer.
  bool handled = true;
  interceptor.didPopRoute().then([&](bool h) { handled = h; });
  // The answer arrives through a microtask; until these have run, `handled` still has its starting
  // value.
  microtasks();
  EXPECT_FALSE(handled);
  // Replacing the whole tree takes the overlay down, and its callback must leave the interceptor
  // with it.
  pump(view::Empty());
  EXPECT_FALSE(interceptor.isObserving());
}

TEST_F(FeedbackOverlayTest, ItsStrokesStartRedAndFivePixelsWideAndNoSurfaceIsShown) {
  auto key = std::make_shared<view::GlobalKey>();
  pump(std::make_shared<FeedbackWidget>(
      FeedbackWidgetParams{.key = key, .child = view::Text("app"), .drawingColors = FeedbackThemeData().drawingColors}));
  auto* state = key->currentState<FeedbackWidgetState>();
  ASSERT_NE(state, nullptr);
  const PainterController& painter = *state->painterController();
  EXPECT_EQ(painter.history().currentPaint(),
            (StrokePaint{.color = colorFromArgb32(0xFFF44336), .outline = true, .width = 5, .roundEnds = true}));
  EXPECT_TRUE(backend.host().findAll<view::PaintView>().empty());
  // The container that screenshots are taken from is mounted even while the overlay is closed.
  EXPECT_NE(state->screenshotController().containerKey->currentContext(), nullptr);
}

TEST_F(FeedbackOverlayTest, AskingForTheControllerOutsideAnOverlayIsAFault) {
  // The lookups need a build context, so the expectations run inside the builder. Of the three,
  // the theme alone has a default to fall back on.
  pump(view::Builder({.builder = [](view::BuildContext& context) {
    EXPECT_THROW(FeedbackOverlay::of(context), std::logic_error);
    EXPECT_THROW(FeedbackLocalizations::of(context), std::logic_error);
    EXPECT_EQ(FeedbackTheme::of(context).brightness, Brightness::light) << "the defaults";
    return view::Empty();
  }}));
}

}  // namespace
}  // namespace tavrix
