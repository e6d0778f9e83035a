// The views around the root of the interface, on the recording back end.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/reactive/zq_provider.h"
#include "engine/view/basic_views.h"
#include "engine/view/build_owner.h"
#include "engine/view/layout_views.h"
#include "engine/view/recording_backend.h"
#include "ui/kit/shell/zq_shell_theme.h"
#include "kit_test_support.h"
#include "tests/core/reactive/reactive_test_support.h"
#include "ui/kit/shell/zq_build_context_extension.h"
#include "ui/kit/shell/zq_customer_theme_model.h"
#include "ui/kit/shell/zq_dark_mode_model.h"
#include "ui/kit/shell/zq_feedback.h"
#include "ui/kit/shell/zq_restart_application.h"
#include "ui/kit/shell/zq_shortcut_display.h"

namespace tavrix {
namespace {

namespace ev = engine::view;

// A model owned by the provider below the restart wrapper.
class CountingModel : public ZQChangeNotifier {
 public:
  // Keeps a reference, so the counter has to outlive the model.
  explicit CountingModel(int& disposed) : disposed_(disposed) {}
  void dispose() override {
    ++disposed_;
    // The override only adds the count; without this call the notifier's own disposal would be
    // skipped.
    ZQChangeNotifier::dispose();
  }

 private:
  int& disposed_;
};

class RestartViewsTest : public ::testing::Test {
 protected:
  // The feedback overlay lays its parts out in the window's room.
  RestartViewsTest() { backend.setLayoutSize({1280, 1000}); }
  // Replaces the tree while the owner, the back end and the counters still exist, so that owned
  // values are disposed in time. The local variables of the test body are already gone by then, so
  // clean-up code in a view may use only members of the fixture.
  ~RestartViewsTest() override {
    owner.setRootView(ev::Empty(), backend.host());
    owner.drawFrame();
  }
  // Draws a frame as well, so the builders have run when this returns and the variables they set
  // can be read.
  void pump(ev::ViewPtr root) {
    owner.setRootView(std::move(root), backend.host());
    owner.drawFrame();
  }

  testing::VirtualTime time;
  // Toggling a dark mode model stores the mode, so such a test writes here.
  testing::TemporaryPreferences prefs;
  // Counted by the views of a test; they outlive the tree.
  int created = 0;
  int disposed = 0;
  ev::BuildContext* inner = nullptr;
  ev::RecordingBackend backend;
  // Declared after the back end it refers to, so it is destroyed first.
  ev::BuildOwner owner{backend};
};

TEST_F(RestartViewsTest, RestartRebuildsTheTreeBelowWithNewOwnedValues) {
  auto provider = ZQProvider<CountingModel>::make({
      .create = [&](ev::BuildContext&) {
        ++created;
        return std::make_shared<CountingModel>(disposed);
      },
      .child = ev::Builder({.builder = [&](ev::BuildContext& context) {
        // A context from below the wrapper, which restartApp() needs to find the wrapper above it.
        inner = &context;
        return ev::Text("app");
      }}),
      .disposeValue = true,
  });
  pump(ZQRestartApplication::make(provider));
  EXPECT_EQ(created, 1);

  // A rebuild of the parent keeps everything.
  pump(ZQRestartApplication::make(provider));
  EXPECT_EQ(created, 1);

  ASSERT_NE(inner, nullptr);
  // True means that a wrapper was found. The counts are read after the next frame: two models
  // created and one disposed leave one alive.
  EXPECT_TRUE(ZQRestartApplication::restartApp(*inner));
  owner.drawFrame();
  EXPECT_EQ(created, 2);
  EXPECT_EQ(disposed, 1);
  // A single text shows that the old tree was replaced and not kept beside the new one.
  EXPECT_EQ(backend.host().findAll<ev::TextView>().size(), 1u);
}

TEST_F(RestartViewsTest, RestartWithoutWrapperAboveDoesNothing) {
  // Starts as true, so a false can only come from the call in the builder.
  bool restarted = true;
  pump(ev::Builder({.builder = [&](ev::BuildContext& context) {
    restarted = ZQRestartApplication::restartApp(context);
    return ev::Text("x");
  }}));
  EXPECT_FALSE(restarted);
}

TEST_F(RestartViewsTest, FeedbackShowsItsChildAsItIsAndKeepsItsSettings) {
  // Both are filled in while the frame is built; the metrics are copied, the scheme is only a
  // pointer.
  const ZQColorScheme* scheme = nullptr;
  std::optional<ZQShellMetrics> metrics;
  auto feedback = std::make_shared<const ZQFeedback>(
      ZQFeedbackParams{.child = ev::Builder({.builder = [&](ev::BuildContext& context) {
                         scheme = ZQShellTheme::colorSchemeOf(context);
                         metrics = ZQShellTheme::of(context).metrics;
                         return ev::Column({.children = {ev::Text("root"),
                                                         ZQShortcutDisplay::show(context, ev::KeyChord::parse("Ctrl+Shift+s")),
                                                         ZQShortcutDisplay::show(context, ev::KeyChord::parse("Escape"))}});
                       }}),
                       .themeMode = ThemeMode::system});
  pump(feedback);
  EXPECT_NE(scheme, nullptr) << "the application lies under the shell's theme";
  ASSERT_TRUE(metrics);
  EXPECT_EQ(metrics->radius, 0.5);
  EXPECT_EQ(metrics->iconSizes.x4Small, 4);
  EXPECT_EQ(metrics->iconSizes.medium, 16);
  EXPECT_EQ(metrics->iconSizes.x4Large, 48);
  EXPECT_EQ(metrics->density, (ZQDensity{.padding = 16, .gap = 8, .containerPadding = 16}));
  std::vector<std::string> shown;
  for (const auto* text : backend.host().findAll<ev::TextView>()) shown.push_back(text->viewAs<ev::TextView>()->params.text);
  // The key "s" is shown as a capital and "Escape" is shortened to "Esc".
  EXPECT_EQ(shown, (std::vector<std::string>{"root", "Ctrl", "Shift", "S", "Esc"}))
      << "the application, and shortcuts as key caps, modifiers first";
  // For system the overlay is dark, the same choice ZQColorSchemes makes; light stays light, as
  // checked below.
  EXPECT_EQ(feedback->overlayThemeMode(), ThemeMode::dark);
  // Neither the mode nor the factor was passed in, so these are the defaults.
  EXPECT_EQ(feedback->params.feedbackMode, FeedbackMode::draw);
  EXPECT_EQ(feedback->params.factor, 3.0);
  EXPECT_EQ(ZQFeedback({.themeMode = ThemeMode::light}).overlayThemeMode(), ThemeMode::light);
}

TEST_F(RestartViewsTest, ContextReachesTheProvidedThemeSchemesAndComponentContext) {
  auto theme = std::make_shared<ZQCustomerThemeModel>(ZQCustomerTheme::qo);
  auto dark = std::make_shared<shell::ZQDarkModeModel>();
  // A new model is light, so one toggle makes it dark.
  dark->toggleMode();
  auto schemes = std::make_shared<ZQCustomerSchemeModel>();
  std::optional<ZQColorScheme> colors;
  std::optional<double> padding;
  std::optional<ZQWidgetContext> where;
  bool missing = false;
  auto probe = ev::Builder({.builder = [&](ev::BuildContext& context) {
    colors = ZQBuildContextExtension::colorScheme(context);
    padding = ZQBuildContextExtension::paddingScheme(context).padding;
    where = ZQBuildContextExtension::widgetContext(context);
    return ev::Text("probe");
  }});
  // Wraps an existing object as a create function, so the tree uses the very instance the test
  // holds.
  auto shared = [](auto value) {
    return [value](ev::BuildContext&) { return value; };
  };
  pump(ZQProvider<ZQCustomerThemeModel>::make(
      {.create = shared(theme),
       .child = ZQProvider<shell::ZQDarkModeModel>::make(
           {.create = shared(dark),
            .child = ZQProvider<ZQCustomerSchemeModel>::make(
                {.create = shared(schemes),
                 .child = ZQProvider<ZQWidgetContext>::make(
                     {.create = shared(std::make_shared<ZQWidgetContext>(ZQWidgetContext::appbar)),
                      .child = probe})})})}));
  ASSERT_TRUE(colors);
  // The colour scheme is put together from two providers: qo comes from the theme model and the
  // dark brightness from the dark mode model.
  EXPECT_EQ(colors->customerTheme, ZQCustomerTheme::qo);
  EXPECT_EQ(colors->brightness, Brightness::dark);
  EXPECT_EQ(padding, 20.0);
  EXPECT_EQ(where, ZQWidgetContext::appbar);

  // Without a scheme model the look-up fails.
  pump(ev::Builder({.builder = [&](ev::BuildContext& context) {
    // Caught within the builder, so the frame is completed and a view is still returned.
    try {
      ZQBuildContextExtension::customerScheme(context);
    } catch (const ProviderNotFoundException&) {
      missing = true;
    }
    return ev::Text("none");
  }}));
  EXPECT_TRUE(missing);
}

}  // namespace
}  // namespace tavrix
