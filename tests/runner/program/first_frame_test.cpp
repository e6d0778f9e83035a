// The program paints its first frame without the libraries that it opens on
// first use: the HTTP library (with the dozen libraries it brings) and the
// secret store's. The session's first call, which the start makes, goes out
// once that frame is on the screen, and opens the HTTP library then.

#include <dlfcn.h>
#include <gtkmm.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/loading/first_frame_hold.h"
#include "app/session/secure_storage.h"
#include "app/tavrix_main.h"
#include "runner/my_application.h"

namespace tavrix::runner {
namespace {

bool isLoaded(const char* library) {
  void* handle = ::dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
  if (handle != nullptr) ::dlclose(handle);
  return handle != nullptr;
}

constexpr const char* kHttp = "libsoup-3.0.so.0";
constexpr const char* kSecrets = "libsecret-1.so.0";

// What held at the first painting of the program's mapped window.
struct AtFirstPaint {
  bool http = true;
  bool secrets = true;
  bool held = false;
};

struct Watch {
  std::optional<AtFirstPaint> seen;

  static void afterPaint(GdkFrameClock* clock, gpointer data) {
    auto* watch = static_cast<Watch*>(data);
    g_signal_handlers_disconnect_by_func(clock, reinterpret_cast<gpointer>(&Watch::afterPaint), data);
    watch->seen = AtFirstPaint{.http = isLoaded(kHttp), .secrets = isLoaded(kSecrets),
                               .held = engine::loading::firstFrameHeld()};
  }
};

TEST(FirstFrameTest, TheFirstFrameIsPaintedBeforeTheHttpAndSecretLibrariesAreOpened) {
  ASSERT_FALSE(isLoaded(kHttp)) << "the test program itself loads the HTTP library";
  ASSERT_FALSE(isLoaded(kSecrets)) << "the test program itself loads the secret store library";

  auto application = MyApplication::create();
  Watch watch;
  application->signal_window_added().connect([&watch](Gtk::Window* window) {
    window->signal_map().connect([&watch, window] {
      GdkFrameClock* clock = gtk_widget_get_frame_clock(GTK_WIDGET(window->gobj()));
      ASSERT_NE(clock, nullptr);
      g_signal_connect(clock, "after-paint", G_CALLBACK(&Watch::afterPaint), &watch);
    });
  });
  // Ends the program once the session's first call has opened the library.
  auto poll = Glib::signal_timeout().connect(
      [&] {
        Gtk::ApplicationWindow* window = application->window();
        if (window == nullptr || !watch.seen || !isLoaded(kHttp)) return true;
        window->hide();
        return false;
      },
      20);
  std::vector<std::string> commandLine{"zq_pod_tavrix_webshop", "-h", "http://127.0.0.1:9/"};
  std::vector<char*> argv;
  for (auto& arg : commandLine) argv.push_back(arg.data());
  argv.push_back(nullptr);
  EXPECT_EQ(application->run(static_cast<int>(commandLine.size()), argv.data()), 0);
  // The program ended; the process goes on: its client and session storage go.
  tavrix::endTavrixMain();
  tavrix::SecureStorage::setShared(nullptr);
  poll.disconnect();

  ASSERT_TRUE(watch.seen.has_value()) << "the window was never painted";
  EXPECT_FALSE(watch.seen->http) << "the HTTP library was open at the first frame";
  EXPECT_FALSE(watch.seen->secrets) << "the secret store library was open at the first frame";
  EXPECT_TRUE(watch.seen->held) << "the work that the first frame does without was not held back";
  EXPECT_TRUE(isLoaded(kHttp)) << "the session's first call never went out";
}

}  // namespace
}  // namespace tavrix::runner
