// The feedback overlay's services: the back-button interceptor, the texts in
// the system's language, the theme and the open layout.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/core/reactive/reactive_test_support.h"
#include "tests/ui/kit/material/color_text.h"
#include "ui/kit/feedback/back_button_interceptor.h"
#include "ui/kit/feedback/feedback_layout.h"
#include "ui/kit/feedback/feedback_localizations.h"
#include "ui/kit/feedback/feedback_theme.h"

namespace tavrix {
namespace {

using engine::view::Rect;
using engine::view::Size;

// ------------------------------------------------------------ back button

class BackButtonTest : public ::testing::Test {
 protected:
  // The interceptor outlives the test and the callbacks capture `this`, so one left registered
  // would later write into a destroyed fixture. Callbacks that a test has already removed do no
  // harm here.
  ~BackButtonTest() override {
    for (const auto& c : added) interceptor.remove(c);
  }
  // The callback notes its name before it answers, so `asked` lists the calls in the order they
  // were made, including the one that ends the round by returning true.
  BackButtonCallback callback(std::string name, bool handles = false) {
    auto c = makeBackButtonCallback([this, name, handles] {
      asked.push_back(name);
      return handles;
    });
    return c;
  }
  // Registers and remembers the callback for the destructor. A test that calls interceptor.add()
  // directly has to remove the callback itself.
  void add(const BackButtonCallback& c, std::optional<int> priority = std::nullopt) {
    interceptor.add(c, priority);
    added.push_back(c);
  }
  // Sends one back request and returns its answer. The virtual time is created before the request,
  // and its scheduler runs until idle so that the continuation has stored the answer before it is
  // returned.
  bool back() {
    testing::VirtualTime time;
    bool handled = false;
    interceptor.didPopRoute().then([&](bool h) { handled = h; });
    time.scheduler.runUntilIdle();
    return handled;
  }

  BackButtonInterceptor& interceptor = BackButtonInterceptor::instance();
  std::vector<BackButtonCallback> added;
  std::vector<std::string> asked;
};

TEST_F(BackButtonTest, CallbacksRunByAscendingPriorityThoseWithoutOneLastUntilOneHandlesTheRequest) {
  // The order of adding differs from the order expected: 0 comes before 5, the one without a
  // priority goes last, and the two with 0 keep the order in which they were added.
  add(callback("none"));
  add(callback("five"), 5);
  add(callback("zero"), 0);
  add(callback("zero again"), 0);
  EXPECT_FALSE(back());
  EXPECT_EQ(asked, (std::vector<std::string>{"zero", "zero again", "five", "none"}));

  asked.clear();
  // Joins the existing 5 and comes after it, yet before "none". As it handles the request, "none"
  // is no longer asked.
  add(callback("five handles", true), 5);
  EXPECT_TRUE(back());
  EXPECT_EQ(asked, (std::vector<std::string>{"zero", "zero again", "five", "five handles"}));
}

TEST_F(BackButtonTest, TheInterceptorObservesOnlyWhileItHoldsACallback) {
  EXPECT_FALSE(interceptor.isObserving());
  EXPECT_FALSE(back()) << "with no callback the request goes on";
  auto only = callback("only");
  interceptor.remove(only);
  EXPECT_FALSE(interceptor.isObserving()) << "removing one never added changes nothing";
  interceptor.add(only);
  EXPECT_TRUE(interceptor.isObserving());
  // The same callback is now registered twice, without a priority and with 1. One removal takes
  // away a single registration, so the interceptor goes on observing and the next request asks the
  // callback once.
  interceptor.add(only, 1);
  interceptor.remove(only);
  EXPECT_TRUE(interceptor.isObserving());
  EXPECT_FALSE(back());
  EXPECT_EQ(asked, (std::vector<std::string>{"only"})) << "the first registration, by priority, went";
  interceptor.remove(only);
  EXPECT_FALSE(interceptor.isObserving()) << "the last one gone, it steps aside";
  // After it has been emptied, the interceptor must start observing again with the next callback.
  interceptor.add(only);
  EXPECT_TRUE(interceptor.isObserving());
  interceptor.remove(only);
}

// ------------------------------------------------------------ texts

TEST(FeedbackLocalizationsTest, TheSystemsLanguageChoosesTheTextsAndAnUnknownOneGivesEnglish) {
  struct Case {
    const char* locale;
    const char* submit;
    // Whether the language has texts of its own. It decides if the fallback line is expected in
    // the log, not what isSupported() returns.
    bool supported;
  };
  // The locales vary in form: a region after the language, a script in between (zh_Hans_CN), and
  // iw, the older code for Hebrew, which the table lists as he. en_US and it_IT both give
  // "Submit", so only the log line tells real English from the fallback.
  const Case cases[] = {
      {"pt_BR", "Enviar", true},     {"de_AT", "Abschicken", true}, {"iw_IL", "שליחה", true},
      {"nl_NL", "Verzenden", true},  {"zh_Hans_CN", "提交", true},   {"it_IT", "Submit", false},
      {"en_US", "Submit", true},
  };
  const GlobalFeedbackLocalizationsDelegate delegate;
  for (const auto& c : cases) {
    // A new capture for each locale, so that a fallback line logged for one cannot count for the
    // next.
    testing::LogCapture logs;
    // True for it_IT as well: the delegate accepts a locale without texts and load() answers with
    // English.
    EXPECT_TRUE(delegate.isSupported(c.locale));
    EXPECT_EQ(delegate.load(c.locale).submitButtonText, c.submit) << c.locale;
    const std::string line = std::string("The locale ") + c.locale + " is not supported, falling back to english translations";
    EXPECT_EQ(logs.contains("GlobalFeedbackLocalizationsDelegate", engine::log::Level::INFO, line), !c.supported)
        << c.locale;
  }
  EXPECT_FALSE(delegate.shouldReload());
  EXPECT_EQ(delegate.toString(), "DefaultFeedbackLocalizations.delegate(en_EN)");
}

TEST(FeedbackLocalizationsTest, NineteenLanguagesInTheTablesOrder) {
  std::string codes;
  // Each code is followed by a space, hence the one at the end of the expected string. The
  // comparison fixes the order of the table as well as its contents.
  for (const auto& [code, texts] : GlobalFeedbackLocalizationsDelegate::translations()) codes += std::string(code) + " ";
  EXPECT_EQ(codes, "en de fr ar ru sv uk tr zh pl pt ja el bg nl es fa bn he ");
  // A bare language code without a region finds its texts too.
  const auto& nl = GlobalFeedbackLocalizationsDelegate().load("nl");
  EXPECT_EQ(nl.draw, "Tekenen");
  EXPECT_EQ(nl.navigate, "Navigeren");
  EXPECT_EQ(nl.feedbackDescriptionText, "Wat is er mis?");
}

// ------------------------------------------------------------ theme

using tavrix::testing::hex;

TEST(FeedbackThemeTest, BrightnessAndHandleFollowTheSheetUnlessGiven) {
  // Only the sheet colour is given, so the brightness has to be worked out from it: 303030 counts
  // as dark. The background keeps its default, 9E9E9E.
  const FeedbackThemeData darkSheet({.feedbackSheetColor = colorFromArgb32(0xFF303030)});
  EXPECT_EQ(darkSheet.brightness, Brightness::dark);
  EXPECT_EQ(hex(darkSheet.dragHandleColor), "42000000");
  EXPECT_EQ(hex(darkSheet.background), "FF9E9E9E");

  const FeedbackThemeData defaults;
  EXPECT_EQ(defaults.brightness, Brightness::light);
  EXPECT_EQ(hex(defaults.dragHandleColor), "61FFFFFF");
  EXPECT_EQ(hex(defaults.feedbackSheetColor), "FFFAFAFA");

  // The ready-made themes do not have the handle that is derived for their brightness: light() has
  // 42000000, while the defaults, also light, get 61FFFFFF.
  EXPECT_EQ(hex(FeedbackThemeData::light().dragHandleColor), "42000000");
  EXPECT_EQ(hex(FeedbackThemeData::dark().dragHandleColor), "61FFFFFF");
  EXPECT_EQ(hex(FeedbackThemeData::dark().background), "FF616161");
  EXPECT_EQ(FeedbackThemeData::dark().brightness, Brightness::dark);
  EXPECT_EQ(hex(defaults.drawingColors[0]), "FFF44336");
  EXPECT_EQ(defaults.sheetHeightFraction, 0.25);
}

// The overlay's components take the baseline scheme of the theme's
// brightness, on the theme's background.
TEST(FeedbackThemeTest, TheColourSchemeIsTheBaselineOfTheBrightnessOnTheBackground) {
  // The sheet decides the brightness and with it the baseline colours, but the scheme's surface is
  // the theme's background: 9E9E9E here, not the sheet's 303030.
  const FeedbackThemeData darkSheet({.feedbackSheetColor = colorFromArgb32(0xFF303030)});
  EXPECT_EQ(darkSheet.colorScheme.brightness, Brightness::dark);
  EXPECT_EQ(hex(darkSheet.colorScheme.primary), "FFBB86FC");
  EXPECT_EQ(hex(darkSheet.colorScheme.surface), "FF9E9E9E");
  EXPECT_EQ(hex(darkSheet.colorScheme.onSurface), "FFFFFFFF");

  const FeedbackThemeData& light = FeedbackThemeData::light();
  EXPECT_EQ(hex(light.colorScheme.primary), "FF6200EE");
  EXPECT_EQ(hex(light.colorScheme.surface), "FF9E9E9E");
  EXPECT_EQ(hex(light.colorScheme.onSurface), "FF000000");
  EXPECT_EQ(hex(FeedbackThemeData::dark().colorScheme.surface), "FF616161");
  // The scheme's own background is not replaced: it stays 121212 while the surface takes the
  // theme's 616161.
  EXPECT_EQ(hex(FeedbackThemeData::dark().colorScheme.background), "FF121212");
}

// ------------------------------------------------------------ layout

TEST(FeedbackLayoutTest, ClosedTheApplicationFillsTheArea) {
  FeedbackLayout closed = layoutFeedback({.area = {1280, 1000}, .media = {.size = {1280, 1000}}, .isOpen = false});
  EXPECT_EQ(closed.screenshot, (Rect{0, 0, 1280, 1000}));
  EXPECT_FALSE(closed.controls);
  EXPECT_FALSE(closed.sheet);
  // At progress 0 the first argument has no effect: the scale is 1, not 0.9875, so the closed
  // application is drawn at full size with square corners.
  EXPECT_EQ(scaleAndClip(0.9875, 0).scale, 1);
  EXPECT_EQ(scaleAndClip(0.9875, 0).cornerRadius, 0);
  EXPECT_EQ(scaleAndFade(0, 0.01).opacity, 1);
}

TEST(FeedbackLayoutTest, FullyOpenThePictureShrinksBesideTheColumnAboveTheSheet) {
  // The sheet's 250 leave 750 of the height. The picture keeps the area's proportions, so it is
  // 750 * 1.28 = 960 wide. Picture and column together take 1016 of 1280 and are centred, with 132
  // on either side; the column starts at 132 + 960 = 1092 and, 300 high, at (750 - 300) / 2 = 225.
  FeedbackLayout open = layoutFeedback({.area = {1280, 1000},
                                        .media = {.size = {1280, 1000}},
                                        .openProgress = 1,
                                        .isOpen = true,
                                        .controls = {56, 300},
                                        .sheet = {1280, 250}});
  EXPECT_EQ(open.screenshot, (Rect{132, 0, 960, 750}));
  EXPECT_EQ(*open.controls, (Rect{1092, 225, 56, 300}));
  EXPECT_EQ(*open.sheet, (Rect{0, 750, 1280, 250}));
}

TEST(FeedbackLayoutTest, DraggingTheSheetShrinksAndFadesThePictureAndTheColumn) {
  // The progress is the share of the way from the collapsed extent to the full one: (0.625 - 0.25)
  // / (1 - 0.25) = 0.5.
  const double progress = feedbackSheetProgress(0.625, 0.25);
  EXPECT_DOUBLE_EQ(progress, 0.5);
  EXPECT_DOUBLE_EQ(scaleAndFade(progress, 0.01).scale, 0.85);
  // The opacity goes from 1 towards the second argument: halfway to 0.01 is 0.505, halfway to 0 is
  // 0.5.
  EXPECT_DOUBLE_EQ(scaleAndFade(progress, 0.01).opacity, 0.505);
  EXPECT_DOUBLE_EQ(scaleAndFade(progress, 0).opacity, 0.5);
  // The collapsed sheet is a quarter of the full height, 225 of 900, but its extent is a share of
  // the height below the top padding: 225 / 876 = 0.2568.
  EXPECT_NEAR(collapsedSheetExtent({.size = {1280, 900}, .padding = {.top = 24}}), 0.2568, 1e-4);
  EXPECT_NEAR(collapsedSheetExtent({.size = {1280, 900}, .padding = {.top = 24}}) * 876, 225, 1e-9);
  EXPECT_DOUBLE_EQ(feedbackOpenProgress(1), 1);
  // The opening is eased and starts slowly: at half the time the progress is about 0.293.
  EXPECT_NEAR(feedbackOpenProgress(0.5), 1 - std::cos(M_PI / 4), 1e-12);
  // At progress 1 the scale is the first argument itself, and the corners have their full radius
  // of 20.
  EXPECT_DOUBLE_EQ(scaleAndClip(0.5, 1).scale, 0.5);
  EXPECT_DOUBLE_EQ(scaleAndClip(0.5, 1).cornerRadius, 20);
}

}  // namespace
}  // namespace tavrix
