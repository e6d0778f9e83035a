#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glib.h>
#include <unistd.h>

#include "app/controller/session_controller.h"
#include "app/session/secure_storage.h"
#include "core/platform/zq_build_version.h"
#include "app/router/zq_router_model.h"
#include "app/tavrix_main.h"
#include "core/reactive/i_application.h"
#include "core/reactive/navigator_key.h"
#include "core/reactive/zq_provider.h"
#include "engine/view/basic_views.h"
#include "engine/view/build_owner.h"
#include "engine/view/layout_views.h"
#include "engine/view/recording_backend.h"
#include "ui/kit/shell/zq_customer_theme_model.h"
#include "ui/kit/shell/zq_dark_mode_model.h"
#include "ui/kit/shell/zq_scaffold_model.h"
#include "ui/kit/trevano/zq_trevano_client_model.h"
#include "core/models/config/zq_configuration_model.h"
#include "protocol/client/client.h"
#include "tests/core/reactive/reactive_test_support.h"
#include "tests/ui/kit/shell_app/window_fakes.h"

namespace tavrix {
namespace {

using engine::async::Millis;
using ::testing::ElementsAre;

class StartupTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The standard directories live in a home of the test's own.
    const auto home = std::filesystem::temp_directory_path() / ("tavrix-startup-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
  }

  // The root's models read local preferences on a worker thread, which hands
  // the outcome to the default main context. The test holds that context,
  // so the outcome waits for a loop (which these tests never run) instead of
  // being delivered on the worker's own thread.
  StartupTest() { EXPECT_TRUE(g_main_context_acquire(nullptr)); }
  ~StartupTest() override {
    // A window that start-up still waits for goes: the waits end.
    window.closeUnshown();
    time.scheduler.flushMicrotasks();
    // The session's storage of this start goes with it, and so does its
    // question whether a secret service answers.
    SecureStorage::setShared(nullptr);
    g_main_context_release(nullptr);
  }

  TavrixHost host() {
    return TavrixHost{
        .runApp = [this](engine::view::ViewPtr root) { this->root = std::move(root); },
        .exit = [this](int status) { exitStatus = status; },
        .makeApplication =
            [this](EventBus&, Client&) {
              auto application = std::make_shared<testing::RecordingApplication>();
              application->settings = settings;
              applications.push_back(application);
              return application;
            },
        .onStep = [this](std::string_view step) { steps.emplace_back(step); },
    };
  }

  std::shared_ptr<TavrixRun> start(std::vector<std::string> args) {
    auto started = startTavrix(std::move(args), host());
    time.scheduler.flushMicrotasks();
    EXPECT_TRUE(started.isCompleted());
    return started.isCompleted() ? started.get() : nullptr;
  }

  testing::VirtualTime time;
  testing::FakeWindow window;
  std::map<std::string, std::string> settings;
  std::vector<std::shared_ptr<testing::RecordingApplication>> applications;
  std::vector<std::string> steps;
  engine::view::ViewPtr root;
  std::optional<int> exitStatus;
};

TEST_F(StartupTest, StepsRunInOrderAndTheWindowIsSetUpTwice) {
  settings = {{"window.width", "1600"}, {"window.height", "900"}, {"window.dx", "12"}, {"window.dy", "-8"}};
  auto run = start({});
  ASSERT_NE(run, nullptr);
  EXPECT_THAT(steps, ElementsAre("initCommon", "initLogging", "eventBus", "initCommandLineArguments",
                                 "initServiceClient", "initSessionManager", "initJsonEncoders", "initLicense",
                                 "initDirectories", "initWindow", "trevanoClientModel", "trevanoStylesheetModel",
                                 "customerThemeModel", "customerSchemeModel", "application",
                                 "ZQEngineBinding.initWindow", "runApp"));
  EXPECT_EQ(root, run->root);
  // The session controller is the root, over the entry's providers.
  const auto* controller = dynamic_cast<const SessionController*>(run->root.get());
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->params().client, run->client);
  // The back-office account comes from the packaged session settings.
  EXPECT_TRUE(run->client->modules.trevano.account().has_value());
  EXPECT_EQ(controller->params().sessionManager, run->sessionManager);
  EXPECT_EQ(controller->params().eventBus, run->eventBus);
  EXPECT_EQ(controller->params().configuration, run->configuration);
  EXPECT_TRUE(controller->params().providers.empty());
  EXPECT_TRUE(static_cast<bool>(controller->params().onUserInfo));
  EXPECT_FALSE(exitStatus.has_value());

  // Each application object reads the four settings in order.
  ASSERT_EQ(applications.size(), 2u);
  for (const auto& application : applications) {
    EXPECT_THAT(application->reads, ElementsAre("window.width", "window.height", "window.dx", "window.dy"));
  }
  EXPECT_EQ(run->windowApplication, applications[0]);
  EXPECT_EQ(run->application, applications[1]);

  // Both set-ups give the options; the second title stays.
  const testing::Json size{{"width", 1600.0}, {"height", 900.0}};
  const testing::Json minimum{{"width", 1280.0}, {"height", 768.0}};
  EXPECT_THAT(window.methods(), ElementsAre("setTitle", "setMinimumSize", "setSize", "waitUntilReadyToShow",
                                            "setTitle", "setMinimumSize", "setSize", "waitUntilReadyToShow"));
  const auto titles = window.callsOf("setTitle");
  EXPECT_EQ(titles[0].arguments["title"], "ZQ - tavrix webshop");
  EXPECT_EQ(titles[1].arguments["title"], "Talvo Media Manager");
  EXPECT_EQ(window.callsOf("setMinimumSize")[1].arguments, minimum);
  EXPECT_EQ(window.callsOf("setSize")[1].arguments, size);

  // Once the window is ready it is sized, placed, shown and focused, by both
  // set-ups side by side.
  window.calls.clear();
  window.markReady();
  time.scheduler.flushMicrotasks();
  EXPECT_THAT(window.methods(),
              ElementsAre("setSize", "setSize", "setPosition", "setPosition", "show", "show", "focus", "focus"));
  EXPECT_EQ(window.callsOf("setSize")[1].arguments, size);
  EXPECT_EQ(window.callsOf("setPosition")[0].arguments, (testing::Json{{"x", 12.0}, {"y", -8.0}}));
}

TEST_F(StartupTest, TheRootProvidesTheApplicationObjectAndShowsTheShell) {
  auto run = start({});
  ASSERT_NE(run, nullptr);
  engine::view::RecordingBackend backend;
  engine::view::BuildOwner owner{backend};
  owner.setRootView(run->root, backend.host());
  owner.drawFrame();

  std::vector<std::string> texts;
  for (auto* node : backend.host().findAll<engine::view::TextView>()) {
    texts.push_back(node->viewAs<engine::view::TextView>()->params.text);
  }
  // Nobody is signed in: the page router shows the login form.
  EXPECT_THAT(texts, ::testing::IsSupersetOf({"E-Mail", "Password", "Forgot password?"}));
  auto* context = navigatorKey()->currentContext();
  ASSERT_NE(context, nullptr) << "the pages carry the root navigator's key";
  auto routerModel = ZQProvider<ZQRouterModel>::maybeOf(*context);
  ASSERT_NE(routerModel, nullptr);
  EXPECT_EQ(routerModel->router()->location(), "/login");
  EXPECT_EQ(ZQProvider<IApplication>::maybeOf(*context), run->application);
  EXPECT_NE(ZQProvider<ZQBuildVersion>::maybeOf(*context), nullptr);
  EXPECT_EQ(ZQProvider<ZQCustomerThemeModel>::maybeOf(*context), run->customerTheme);
  EXPECT_EQ(ZQProvider<ZQTrevanoClientModel>::maybeOf(*context), run->trevanoClient);
  EXPECT_NE(ZQProvider<shell::ZQScaffoldModel>::maybeOf(*context), nullptr);
  EXPECT_EQ(*ZQProvider<ZQWidgetContext>::maybeOf(*context), ZQWidgetContext::app);

  // A new customer theme replaces the frame (a new state takes the window
  // over, the old one lets go); the pages are built anew.
  auto frames = [this](bool prevent) {
    int count = 0;
    for (const auto& c : window.callsOf("setPreventClose")) count += c.arguments["isPreventClose"] == prevent;
    return count;
  };
  EXPECT_EQ(frames(true), 1);
  // Dark mode rebuilds the frame without replacing it.
  auto darkMode = ZQProvider<shell::ZQDarkModeModel>::maybeOf(*context);
  ASSERT_NE(darkMode, nullptr);
  darkMode->toggleMode();
  time.scheduler.flushMicrotasks();
  owner.drawFrame();
  EXPECT_EQ(frames(true), 1);
  EXPECT_EQ(frames(false), 0);

  run->customerTheme->setTheme(ZQCustomerTheme::fenwo);
  time.scheduler.flushMicrotasks();
  owner.drawFrame();
  EXPECT_EQ(frames(true), 2);
  EXPECT_EQ(frames(false), 1);
  EXPECT_NE(navigatorKey()->currentContext(), nullptr);

  // The frame listens to the window from now on: a close request destroys it.
  testing::FakeWindow::event("close");
  EXPECT_EQ(window.callsOf("destroy").size(), 1u);

  owner.setRootView(engine::view::Empty(), backend.host());
  owner.drawFrame();
}

TEST(ZQBuildVersionTest, TheTextGivesTheBuildYear) {
  const std::string text = ZQBuildVersion::current().text();
  ASSERT_EQ(text.size(), std::string("Build 2026-10-23 - 11:09:30").size()) << text;
  EXPECT_EQ(text.substr(0, 6), "Build ");
  EXPECT_EQ(text.substr(16, 3), " - ");
  EXPECT_GE(ZQBuildVersion::current().year(), 2024);
  EXPECT_EQ(ZQBuildVersion("Build 2026-10-23 - 11:09:30").year(), 2026);
  EXPECT_EQ(ZQBuildVersion("nonsense").year(), 0);
}

TEST_F(StartupTest, UnreadableSettingsOpenTheWindowAtTheDefaults) {
  settings = {{"window.width", "abc"}, {"window.height", ""}, {"window.dx", "abc"}};
  ASSERT_NE(start({}), nullptr);
  window.calls.clear();
  window.markReady();
  time.scheduler.flushMicrotasks();
  EXPECT_EQ(window.callsOf("setSize")[1].arguments, (testing::Json{{"width", 1280.0}, {"height", 768.0}}));
  EXPECT_EQ(window.callsOf("setPosition")[1].arguments, (testing::Json{{"x", 0.0}, {"y", 0.0}}));
}

TEST_F(StartupTest, TheCommandLineGivesTheHostAndTheCustomer) {
  auto run = start({"-h", "http://10.1.2.3:9000/", "-c", "Fenwo"});
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(run->configuration->host(), "http://10.1.2.3:9000/");
  EXPECT_EQ(run->configuration->customer(), "Fenwo");
  EXPECT_EQ(run->client->host(), "http://10.1.2.3:9000/");
  EXPECT_EQ(run->configuration->client(), run->client);
  EXPECT_NE(run->client->authenticationKeyManager(), nullptr);
  EXPECT_NE(run->client->connectivityMonitor(), nullptr);
  EXPECT_NE(run->sessionManager, nullptr);

  auto plain = start({});
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->configuration->host(), "http://localhost:8080/");
  EXPECT_EQ(plain->configuration->customer(), "");
  EXPECT_FALSE(plain->configuration->help());
}

TEST_F(StartupTest, HelpPrintsTheUsageAndEndsBeforeAnyClientExists) {
  ::testing::internal::CaptureStdout();
  auto run = start({"--help"});
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(run, nullptr);
  EXPECT_EQ(exitStatus, 0);
  EXPECT_EQ(out.rfind("Usage:\n", 0), 0u) << out;
  EXPECT_EQ(steps.back(), "initCommandLineArguments");
  EXPECT_TRUE(applications.empty());
  EXPECT_EQ(root, nullptr);
  EXPECT_TRUE(window.calls.empty());
}

TEST_F(StartupTest, AFailingStepStopsStartUpBeforeAnyView) {
  // Without the window manager's native half the window set-up fails.
  engine::channels::ScopedChannelHandler missing(platform_channels::kWindowManager, {});
  auto started = startTavrix({}, host());
  time.scheduler.flushMicrotasks();
  ASSERT_TRUE(started.isCompleted());
  EXPECT_TRUE(started.hasError());
  EXPECT_EQ(root, nullptr);
  EXPECT_EQ(steps.back(), "initWindow");
}

}  // namespace
}  // namespace tavrix
