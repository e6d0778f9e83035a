// A launch with a stored session shows the signed-in desktop in its first
// frame: no blank window and no login page before it. The program runs
// against the development service in a process of its own, its demo user
// signed in there once and the session stored where the program keeps it;
// each painting of the window is read back from the display server.

#include <gdkmm/pixbuf.h>
#include <gtkmm.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/session/secure_storage.h"
#include "app/tavrix_main.h"
#include "runner/my_application.h"
#include "tests/support/dev_service_process.h"

namespace tavrix::runner {
namespace {

namespace fs = std::filesystem;

constexpr const char* kEmail = "demo@tavrix.test";
constexpr const char* kPassword = "storedSession7";

// What a painting of the window showed.
enum class Shown { blank, desktop, other };

// The colour most pixels of a row have, and their share.
std::pair<std::uint32_t, double> commonColour(const Glib::RefPtr<Gdk::Pixbuf>& picture, int y) {
  const guint8* row = picture->get_pixels() + y * picture->get_rowstride();
  const int step = picture->get_n_channels();
  std::map<std::uint32_t, int> counts;
  for (int x = 0; x < picture->get_width(); ++x) {
    const guint8* p = row + x * step;
    ++counts[(std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2]];
  }
  const auto most = std::max_element(counts.begin(), counts.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
  return {most->first, static_cast<double>(most->second) / picture->get_width()};
}

// The desktop's application bar runs across the top of the window, most of
// its row 40 pixels from the top one dark colour that the page's ground
// below does not have; a blank window is one colour but for a busy sign.
Shown judge(const Glib::RefPtr<Gdk::Pixbuf>& picture) {
  if (!picture || picture->get_height() <= 400) return Shown::other;
  const auto [middle, middleShare] = commonColour(picture, picture->get_height() / 4);
  const auto [top, topShare] = commonColour(picture, 8);
  if (middleShare > 0.99 && top == middle) return Shown::blank;
  const auto [bar, share] = commonColour(picture, 40);
  const auto [ground, groundShare] = commonColour(picture, 400);
  const std::uint32_t luminance = (((bar >> 16) & 0xff) * 3 + ((bar >> 8) & 0xff) * 6 + (bar & 0xff)) / 10;
  return share >= 0.5 && luminance < 128 && bar != ground ? Shown::desktop : Shown::other;
}

struct Paintings {
  std::vector<Shown> shown;
  Gtk::Window* window = nullptr;

  static void afterPaint(GdkFrameClock* clock, gpointer data) {
    auto* paintings = static_cast<Paintings*>(data);
    GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(paintings->window->gobj()));
    gdk_display_sync(gdk_window_get_display(window));
    GdkPixbuf* picture = gdk_pixbuf_get_from_window(window, 0, 0, gdk_window_get_width(window),
                                                    gdk_window_get_height(window));
    paintings->shown.push_back(judge(Glib::wrap(picture)));
    if (paintings->shown.back() == Shown::desktop) {
      g_signal_handlers_disconnect_by_func(clock, reinterpret_cast<gpointer>(&Paintings::afterPaint), data);
    }
  }
};

// Runs the program against the service with the session stored in its
// file, until done() says so of the paintings so far (asked every 20 ms).
Paintings launch(const std::string& address, const std::string& session,
                 const std::function<bool(const Paintings&)>& done) {
  // The session as the program stores it in its file.
  const fs::path folder = fs::temp_directory_path() / ("tavrix-stored-session-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path file = folder / "session.json";
  std::ofstream(file) << session;
  SecureStorage::setShared(
      std::make_shared<SecureStorage>(SecureStorageOptions{.filePath = file.string(), .trySecretService = false}));

  auto application = MyApplication::create();
  Paintings paintings;
  application->signal_window_added().connect([&paintings](Gtk::Window* window) {
    paintings.window = window;
    window->signal_map().connect([&paintings, window] {
      GdkFrameClock* clock = gtk_widget_get_frame_clock(GTK_WIDGET(window->gobj()));
      ASSERT_NE(clock, nullptr);
      g_signal_connect(clock, "after-paint", G_CALLBACK(&Paintings::afterPaint), &paintings);
    });
  });
  auto poll = Glib::signal_timeout().connect(
      [&] {
        Gtk::ApplicationWindow* window = application->window();
        if (window == nullptr || !done(paintings)) return true;
        window->hide();
        return false;
      },
      20);
  std::vector<std::string> commandLine{"zq_pod_tavrix_webshop", "-h", address};
  std::vector<char*> argv;
  for (auto& arg : commandLine) argv.push_back(arg.data());
  argv.push_back(nullptr);
  EXPECT_EQ(application->run(static_cast<int>(commandLine.size()), argv.data()), 0);
  tavrix::endTavrixMain();
  tavrix::SecureStorage::setShared(nullptr);
  poll.disconnect();
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  return paintings;
}

const char* name(Shown shown) {
  return shown == Shown::blank ? "a blank window" : shown == Shown::desktop ? "the desktop" : "another page";
}

TEST(StoredSessionTest, TheFirstFramePaintedIsTheSignedInDesktop) {
  testing::DevServiceProcess service(TAVRIX_DEV_SERVICE, kEmail, kPassword);
  ASSERT_FALSE(service.address().empty()) << "the development service did not start";
  const auto answer = service.signIn();
  const std::string session = testing::DevServiceProcess::storedSession(answer);
  ASSERT_FALSE(session.empty()) << answer.dump();

  // Ends the program once the desktop has been painted.
  const Paintings paintings = launch(service.address(), session, [](const Paintings& p) {
    return !p.shown.empty() && p.shown.back() == Shown::desktop;
  });

  ASSERT_FALSE(paintings.shown.empty()) << "the window was never painted";
  EXPECT_EQ(paintings.shown.front(), Shown::desktop)
      << "the first painting showed " << name(paintings.shown.front()) << " (" << paintings.shown.size()
      << " paintings to the desktop)";
}

// The texts of the labels the window shows now.
std::vector<std::string> shownTexts(Gtk::Window& window) {
  std::vector<std::string> texts;
  std::function<void(Gtk::Widget&)> visit = [&](Gtk::Widget& widget) {
    if (!widget.get_mapped()) return;
    if (auto* label = dynamic_cast<Gtk::Label*>(&widget)) texts.emplace_back(label->get_text());
    if (auto* container = dynamic_cast<Gtk::Container*>(&widget)) {
      for (Gtk::Widget* child : container->get_children()) visit(*child);
    }
  };
  visit(window);
  return texts;
}

bool shows(const std::vector<std::string>& texts, const std::string& part) {
  return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(part) != std::string::npos; });
}

// A stored key that the service no longer takes ends on the login page,
// which says that the session ended; the desktop of its user does not stay,
// nor anything of the user's own record.
TEST(StoredSessionTest, AStoredSessionThatTheServiceRefusesEndsOnTheLoginPageThatSaysSo) {
  testing::DevServiceProcess service(TAVRIX_DEV_SERVICE, kEmail, kPassword);
  ASSERT_FALSE(service.address().empty()) << "the development service did not start";
  const auto answer = service.signIn();
  auto stored = nlohmann::json::parse(testing::DevServiceProcess::storedSession(answer), nullptr, false);
  ASSERT_TRUE(stored.is_object()) << answer.dump();
  const std::string key = stored["tavrix_authentication_key_production"].get<std::string>();
  stored["tavrix_authentication_key_production"] = key.substr(0, key.find(':') + 1) + "notTheKey";
  const std::string userName = answer["userInfo"].value("userName", std::string());
  ASSERT_FALSE(userName.empty()) << answer.dump();

  // Ends the program once the login page says that the session ended (in
  // either language), and half a second more, long enough for a desktop
  // that would follow.
  const std::vector<std::string> said = {"Your session has ended", "Je sessie is be"};
  std::vector<std::string> seen;
  int ticksAfterSaid = 0, ticks = 0;
  const Paintings paintings = launch(service.address(), stored.dump(), [&](const Paintings& p) {
    if (++ticks > 3000) return true;  // a minute: what is shown then fails below
    if (p.window == nullptr || p.shown.empty()) return false;
    if (ticksAfterSaid == 0) {
      seen = shownTexts(*p.window);
      if (!shows(seen, said[0]) && !shows(seen, said[1])) return false;
    }
    if (++ticksAfterSaid <= 25) return false;
    seen = shownTexts(*p.window);
    return true;
  });

  ASSERT_FALSE(paintings.shown.empty()) << "the window was never painted";
  EXPECT_TRUE(shows(seen, said[0]) || shows(seen, said[1])) << "the login page says the session ended";
  EXPECT_TRUE(shows(seen, "E-Mail")) << "the login form";
  EXPECT_FALSE(shows(seen, userName)) << "the refused user's name stays on screen";
  EXPECT_NE(paintings.shown.back(), Shown::desktop) << "the refused session's desktop stays";
}

}  // namespace
}  // namespace tavrix::runner
