/*
 * Registers the whole set of desktop plug-ins for one hidden window and checks what their channels
 * answer and what they do to that window. Requests go in through the registry, reach the window by
 * way of the shared EngineContext, and come back as Futures that the tests complete by turning
 * GTK's main loop. Window events travel the other way, from the plug-in to a handler that a test
 * registers on the events channel. The context must be attached before the plug-ins are used, and
 * after it is detached, window calls fail.
 */
#include <gtkmm.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/platform/platform_channels.h"
#include "engine/channels/channel_registry.h"
#include "runner/plugins/desktop_plugins.h"
#include "runner/plugins/engine_context.h"

namespace tavrix::runner {
namespace {

using engine::async::Future;
using engine::channels::ChannelRegistry;
using engine::channels::Json;
using engine::channels::PlatformException;
namespace pc = platform_channels;

// The eight plug-ins registered for a real (hidden) window, on GTK's loop
// under Xvfb.
class NativePluginsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "no display";
    // GTK was initialised through its C function, so gtkmm's type wrappers are set up here, before
    // a fixture creates its gtkmm widgets.
    Gtk::Main::init_gtkmm_internals();
  }

  void SetUp() override {
    window_ = std::make_unique<Gtk::Window>();
    window_->add(view_);
    context_->attach(*window_, view_);
    registerDesktopPlugins(registry_, context_);
  }
  // Detaching here comes before the members are destroyed, so the context lets go of the window
  // and view while both still exist.
  void TearDown() override { context_->detach(); }

  template <class F>
  bool runUntil(F done) {
    // The result follows this flag: if the timer fires in the same turn that makes done() true,
    // the answer is still false.
    bool expired = false;
    const guint guard = g_timeout_add(5000, [](gpointer flag) {
      *static_cast<bool*>(flag) = true;
      return G_SOURCE_REMOVE;
    }, &expired);
    while (!done() && !expired) g_main_context_iteration(nullptr, TRUE);
    if (!expired) g_source_remove(guard);
    return !expired;
  }

  // Invokes a method and turns the loop until its Future completes. get() then returns the value
  // or throws the stored exception, so tests that expect a failure mostly use the registry
  // directly.
  Json call(const char* channel, const std::string& method, Json arguments = Json()) {
    auto result = registry_.invoke(channel, method, std::move(arguments));
    EXPECT_TRUE(runUntil([&] { return result.isCompleted(); })) << method;
    return result.get();
  }

  ChannelRegistry registry_;
  std::shared_ptr<EngineContext> context_ = std::make_shared<EngineContext>();
  Gtk::EventBox view_;
  // Declared after view_, so it is destroyed first and the view outlives the window that contains
  // it.
  std::unique_ptr<Gtk::Window> window_;
};

TEST_F(NativePluginsTest, AllEightChannelsAreServed) {
  for (const char* channel : {pc::kFileSaver, pc::kFileSelector, pc::kEngineContext, pc::kOpenFileService,
                              pc::kScreenRetriever, pc::kNativeExtensions, pc::kUrlLauncher, pc::kWindowManager}) {
    EXPECT_TRUE(registry_.hasHandler(channel)) << channel;
  }
  // The handle is 1 while a window is attached; a later test sees 0 after detaching.
  EXPECT_EQ(call(pc::kEngineContext, pc::kGetEngineHandle), Json(1));
}

TEST_F(NativePluginsTest, WindowManagerSetsTheWindowAndWaitsForTheFirstFrame) {
  call(pc::kWindowManager, "setTitle", Json{{"title", "Talvo Media Manager"}});
  call(pc::kWindowManager, "setMinimumSize", Json{{"width", 1280}, {"height", 768}});
  // 1400 by 900 lies above the minimum of 1280 by 768, so the minimum does not alter the size read
  // back below.
  call(pc::kWindowManager, "setSize", Json{{"width", 1400}, {"height", 900}});
  EXPECT_EQ(window_->get_title(), "Talvo Media Manager");
  EXPECT_EQ(call(pc::kWindowManager, "getSize"), (Json{{"width", 1400}, {"height", 900}}));

  // Invoked directly because call() would wait for completion, and nothing marks the first frame
  // until a few lines below.
  auto ready = registry_.invoke(pc::kWindowManager, "waitUntilReadyToShow", Json());
  // FALSE makes this turn non-blocking: it handles what is pending and returns even if there is
  // nothing to do.
  g_main_context_iteration(nullptr, FALSE);
  EXPECT_FALSE(ready.isCompleted());
  context_->markFirstFrame();
  // No loop turn lies between, so markFirstFrame itself must complete the waiting Future.
  EXPECT_TRUE(ready.isCompleted());
  EXPECT_TRUE(call(pc::kWindowManager, "waitUntilReadyToShow").is_null());  // at once once drawn

  call(pc::kWindowManager, "show");
  EXPECT_TRUE(window_->get_visible());
  call(pc::kWindowManager, "destroy");
  EXPECT_FALSE(window_->get_visible());
}

TEST_F(NativePluginsTest, ClosePreventionKeepsTheWindowAndTellsTheApplication) {
  // Declared before the handler that captures it by reference, so it is still alive when the
  // handler is destroyed.
  std::vector<Json> events;
  engine::channels::ScopedChannelHandler handler(
      pc::kWindowManagerEvents,
      [&](std::string method, Json arguments) {
        // Size and position changes are told here too; this test follows closes.
        if (arguments.value("eventName", "") == "close") {
          events.push_back(Json{{"method", method}, {"arguments", arguments}});
        }
        return Future<Json>::value(Json());
      },
      registry_);
  call(pc::kWindowManager, "show");
  call(pc::kWindowManager, "setPreventClose", Json{{"isPreventClose", true}});
  EXPECT_EQ(call(pc::kWindowManager, "isPreventClose"), Json(true));

  // GTK delivers the close request from the main loop and ignores it for an unrealized window,
  // hence the show above and the wait below.
  window_->close();
  runUntil([&] { return !events.empty(); });
  EXPECT_TRUE(window_->get_visible());
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], (Json{{"method", "onEvent"}, {"arguments", {{"eventName", "close"}}}}));

  call(pc::kWindowManager, "setPreventClose", Json{{"isPreventClose", false}});
  window_->close();
  runUntil([&] { return !window_->get_visible(); });
  EXPECT_FALSE(window_->get_visible());
  // The count is still the one from the prevented close: the permitted close hid the window
  // without a second event.
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(NativePluginsTest, SizeAndPositionChangesAreToldToTheApplication) {
  std::vector<std::string> events;
  engine::channels::ScopedChannelHandler handler(
      pc::kWindowManagerEvents,
      [&](std::string, Json arguments) {
        events.push_back(arguments.value("eventName", ""));
        return Future<Json>::value(Json());
      },
      registry_);
  call(pc::kWindowManager, "setSize", Json{{"width", 1300}, {"height", 800}});
  call(pc::kWindowManager, "show");
  // Showing a window brings size and position events of its own, so the test waits for it to be
  // mapped before it starts counting.
  runUntil([&] { return window_->get_mapped(); });

  // Drops the events of the first showing, so that a resize found next belongs to the change from
  // 1300 by 800 to 1350 by 820.
  events.clear();
  call(pc::kWindowManager, "setSize", Json{{"width", 1350}, {"height", 820}});
  EXPECT_TRUE(runUntil([&] { return std::find(events.begin(), events.end(), "resize") != events.end(); }));
  events.clear();
  call(pc::kWindowManager, "setPosition", Json{{"x", 40}, {"y", 30}});
  EXPECT_TRUE(runUntil([&] { return std::find(events.begin(), events.end(), "move") != events.end(); }));
  // Counts from the clear before setPosition up to the turn in which the move arrived.
  EXPECT_EQ(std::count(events.begin(), events.end(), "resize"), 0) << "a move alone is no resize";
}

TEST_F(NativePluginsTest, BadCallsFailWithoutTouchingTheWindow) {
  struct Case {
    const char* channel;
    const char* method;
    Json arguments;
  };
  // The cases are, in order, a number as title, a text as width, no arguments at all, a wrong key
  // for the text, and a bare string in place of an object.
  const Case platformFailures[] = {
      {pc::kWindowManager, "setTitle", Json{{"title", 3}}},
      {pc::kWindowManager, "setSize", Json{{"width", "wide"}, {"height", 2}}},
      {pc::kWindowManager, "setPreventClose", Json()},
      {pc::kNativeExtensions, pc::kSetClipboardText, Json{{"value", "x"}}},
      {pc::kUrlLauncher, pc::kLaunch, Json("https://example.org")},
  };
  for (const auto& c : platformFailures) {
    auto result = registry_.invoke(c.channel, c.method, c.arguments);
    // The loop is not turned here, so a rejected call must already be complete when invoke
    // returns. The exception waits in the Future until get().
    ASSERT_TRUE(result.isCompleted());
    EXPECT_THROW(result.get(), PlatformException) << c.channel << " " << c.method;
  }
  for (const char* channel : {pc::kWindowManager, pc::kScreenRetriever, pc::kNativeExtensions, pc::kEngineContext,
                              pc::kFileSaver, pc::kUrlLauncher}) {
    auto result = registry_.invoke(channel, "noSuchMethod", Json());
    ASSERT_TRUE(result.isCompleted());
    EXPECT_THROW(result.get(), engine::channels::MissingPluginException) << channel;
  }

  // TearDown detaches once more after this, so detach() has to bear a second call.
  context_->detach();
  auto gone = registry_.invoke(pc::kWindowManager, "setTitle", Json{{"title", "x"}});
  // The arguments are well formed this time; the call fails because the window is gone.
  EXPECT_THROW(gone.get(), PlatformException);
  EXPECT_EQ(call(pc::kEngineContext, pc::kGetEngineHandle), Json(0));
}

TEST_F(NativePluginsTest, UrlLauncherHandsOnlyWebAndMailAddressesOn) {
  for (const char* url : {"javascript:alert(1)", "file:///etc/passwd", "ssh://host", "no address", ""}) {
    // A refused address is an ordinary false from both methods, not an exception. The list mixes
    // schemes that are refused with text that has no scheme.
    EXPECT_EQ(call(pc::kUrlLauncher, pc::kCanLaunch, Json{{"url", url}}), Json(false)) << url;
    EXPECT_EQ(call(pc::kUrlLauncher, pc::kLaunch, Json{{"url", url}}), Json(false)) << url;
  }
}

TEST_F(NativePluginsTest, ScreenRetrieverDescribesTheMonitors) {
  const Json all = call(pc::kScreenRetriever, pc::kGetAllDisplays);
  ASSERT_TRUE(all["displays"].is_array());
  ASSERT_FALSE(all["displays"].empty());
  const Json primary = call(pc::kScreenRetriever, pc::kGetPrimaryDisplay);
  // The monitor depends on the display that the tests run under, so the checks are lower bounds
  // and types, not exact values.
  EXPECT_GT(primary["size"]["width"].get<int>(), 0);
  EXPECT_GT(primary["size"]["height"].get<int>(), 0);
  EXPECT_GE(primary["scaleFactor"].get<int>(), 1);
  EXPECT_TRUE(primary["id"].is_string());
  const Json cursor = call(pc::kScreenRetriever, pc::kGetCursorScreenPoint);
  EXPECT_TRUE(cursor["x"].is_number());
  EXPECT_TRUE(cursor["y"].is_number());
}

TEST_F(NativePluginsTest, ClipboardTextGoesOutAndComesBack) {
  // The euro sign takes three bytes in UTF-8, so this also shows that text beyond ASCII survives
  // the round trip.
  call(pc::kNativeExtensions, pc::kSetClipboardText, Json{{"text", "Bestand €"}});
  EXPECT_EQ(call(pc::kNativeExtensions, pc::kGetClipboardText), Json("Bestand €"));
}

TEST_F(NativePluginsTest, FileSaverOffersTheSuggestedNameInTheStartFolder) {
  const auto dir = std::filesystem::temp_directory_path() / ("tavrix-saver-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The suggested file is never created, so accepting it later raises no question about
  // overwriting.
  auto result = registry_.invoke(pc::kFileSaver, pc::kGetSavePath,
                                 Json{{"initialDirectory", dir.string()}, {"suggestedName", "report.xlsx"}});
  GtkFileChooser* dialog = nullptr;
  ASSERT_TRUE(runUntil([&] {
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w != nullptr; w = w->next) {
      if (GTK_IS_FILE_CHOOSER_DIALOG(w->data) && gtk_widget_get_visible(GTK_WIDGET(w->data))) {
        dialog = GTK_FILE_CHOOSER(w->data);
      }
    }
    g_list_free(windows);
    return dialog != nullptr;
  }));
  EXPECT_EQ(gtk_file_chooser_get_action(dialog), GTK_FILE_CHOOSER_ACTION_SAVE);
  EXPECT_TRUE(gtk_file_chooser_get_do_overwrite_confirmation(dialog));
  const std::string expected = (dir / "report.xlsx").string();
  // Folder and name may settle at different times, so the poll compares the full path and not just
  // that some name is present.
  ASSERT_TRUE(runUntil([&] {
    gchar* chosen = gtk_file_chooser_get_filename(dialog);
    // The null test must come first, as a std::string cannot be compared with a null pointer.
    const bool ok = chosen != nullptr && expected == chosen;
    g_free(chosen);
    return ok;
  }));
  gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
  ASSERT_TRUE(runUntil([&] { return result.isCompleted(); }));
  EXPECT_EQ(result.get(), Json(expected));
  // This folder belongs to the test and not to the fixture, so TearDown does not remove it.
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tavrix::runner
