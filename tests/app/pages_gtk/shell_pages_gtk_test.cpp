// The program against the fake service, driven by keyboard and pointer as a
// user drives it: sign-in, the home page and its parts, sign-out and the
// password recovery.

#include <gtkmm.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "app/router/app_route.h"
#include "app/router/zq_router_model.h"
#include "app/session/secure_storage.h"
#include "app/tavrix_main.h"
#include "core/models/config/asset_bundle.h"
#include "core/platform/preference_store.h"
#include "core/reactive/navigator_key.h"
#include "core/reactive/zq_provider.h"
#include "engine/view/page_router.h"
#include "engine/view/palette.h"
#include "core/translations/tavrix_text.h"
#include "runner/my_application.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "app/pages/login_texts.h"
#include "tests/support/fake_service/fake_auth.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/fake_web_page.h"
#include "tests/support/fake_service/hostile_proxy.h"
#include "tests/support/fake_store/fake_public_api.h"
#include "tests/support/fake_store/fake_record_store.h"
#include "tests/support/dutch_texts_gtk.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

constexpr const char* kEmail = "anna@shop.example";
constexpr const char* kPassword = "Pass!word1";

class ShellPagesGtkTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Preferences and the session's secrets in a home of the test's own.
    useFreshHome("tavrix-pages-");
  }
  // The last program's client and session storage go with the suite.
  static void TearDownTestSuite() {
    endTavrixMain();
    SecureStorage::setShared(nullptr);
  }

  ShellPagesGtkTest() {
    const std::int64_t authId = service.auth().addUser("Anna Berg", kEmail, kPassword);
    records.seedCustomerWithUser("Shop", authId, "Anna Berg", kEmail);
  }

  // Runs the program against the service (or another address); body runs
  // once its window shows, then the program ends. Nothing on the way may
  // make GTK complain.
  void runProgram(const std::function<void(Gtk::Window&)>& body, std::string host = {}) {
    GtkCriticalWatch watch;
    {
      auto application = runner::MyApplication::create();
      bool ran = false;
      auto poll = Glib::signal_timeout().connect(
          [&] {
            Gtk::Window* window = application->window();
            if (window == nullptr || !window->get_visible() || ran) return true;
            ran = true;
            body(*window);
            window->hide();
            return false;
          },
          50);
      if (host.empty()) host = service.address();
      std::string program = "zq_pod_tavrix_webshop", flag = "-h";
      std::vector<char*> argv{program.data(), flag.data(), host.data(), nullptr};
      application->run(3, argv.data());
      poll.disconnect();
      EXPECT_TRUE(ran);
    }
    EXPECT_THAT(watch.criticals(), ::testing::IsEmpty());
  }

  // An address on this machine where nothing listens.
  static std::string refusedAddress() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), length);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
  }

  // The whole program runs here, the service's password hashing included:
  // on a busy machine a step can take long, and the limit only stops a hang.
  static bool waitFor(const std::function<bool()>& done) { return pumpUntil(done, std::chrono::minutes(2)); }
  // Lets what start-up still reads in the background (the stored address,
  // the language) arrive: the loop runs for half a second.
  static void settleStartUp() {
    bool over = false;
    Glib::signal_timeout().connect_once([&over] { over = true; }, 500);
    pumpUntil([&over] { return over; });
  }

  // The mapped widgets of type W (those on the shown pages).
  template <class W>
  static std::vector<W*> shown(Gtk::Widget& root) {
    std::vector<W*> out;
    for (auto* w : find<W>(root)) {
      if (w->get_mapped()) out.push_back(w);
    }
    return out;
  }
  // The language of the window may be either: a text of the catalogues
  // matches in both.
  using Pick = std::function<std::string(const TavrixText&)>;
  static Gtk::Label* label(Gtk::Widget& root, const std::string& text) {
    for (auto* l : shown<Gtk::Label>(root)) {
      if (l->get_text() == text) return l;
    }
    return nullptr;
  }
  static Gtk::Label* label(Gtk::Widget& root, const Pick& pick) {
    static const auto en = lookupTavrixText("en");
    static const auto nl = lookupTavrixText("nl");
    if (auto* l = label(root, pick(*en))) return l;
    return label(root, pick(*nl));
  }
  // The button around a shown label; for a drawn kit button, which takes the
  // click wherever it lands on it, the label itself.
  template <class Text>
  static Gtk::Widget* buttonOf(Gtk::Widget& root, const Text& text) {
    Gtk::Label* shownLabel = label(root, text);
    for (Gtk::Widget* w = shownLabel; w != nullptr; w = w->get_parent()) {
      if (dynamic_cast<Gtk::Button*>(w)) return w;
    }
    return shownLabel;
  }
  // What the window shows, for a failure's message.
  static std::string shownTexts(Gtk::Widget& root) {
    std::string out;
    for (auto* l : shown<Gtk::Label>(root)) out += "[" + std::string(l->get_text()) + "] ";
    return out;
  }
  static Pick titleOf(AppRoute route) {
    return [route](const TavrixText& t) { return title(t, route); };
  }
  // The window's own background, away from every control: dark in dark mode.
  static bool isDark(Gtk::Window& window) {
    const std::uint32_t rgb = shownAt(window, window.get_allocated_width() - 3, window.get_allocated_height() / 2);
    return ((rgb >> 16 & 0xff) + (rgb >> 8 & 0xff) + (rgb & 0xff)) < 3 * 0x60;
  }
  static Gtk::Entry* focusedEntry(Gtk::Window& window) { return dynamic_cast<Gtk::Entry*>(window.get_focus()); }

  // Types a text as keys, each to the window's focus.
  static void type(Gtk::Window& window, const std::string& text) {
    typeText(window, text);
    pumpPending();
  }
  static void press(Gtk::Window& window, guint keyval, GdkModifierType modifiers = GdkModifierType(0)) {
    pressKey(window, keyval, modifiers);
    pumpPending();
  }
  template <class Text>
  static void clickButton(Gtk::Window& window, const Text& text) {
    Gtk::Widget* button = nullptr;
    // A drawn kit button takes the click wherever it lands on it.
    ASSERT_TRUE(waitFor([&] { return (button = buttonOf(window, text)) != nullptr; })) << "no button";
    if (dynamic_cast<Gtk::Button*>(button) == nullptr) {
      // Only once it is laid out where it is shown: a side bar built anew
      // (when the user's record comes in) is not yet.
      ASSERT_TRUE(waitFor([&] {
        button = buttonOf(window, text);
        return button != nullptr && button->get_mapped() && button->get_allocated_width() > 1;
      })) << "no shown button";
      pumpPending();
      button = buttonOf(window, text);
      ASSERT_NE(button, nullptr);
      clickAt(window, *button);
      return;
    }
    ASSERT_TRUE(waitFor([&] { return (button = buttonOf(window, text)) != nullptr && button->get_mapped(); }))
        << "no button";
    pumpPending();
    clickAt(*buttonOf(window, text));
  }

  // Step 2 of the recovery once the code is mailed: the code that the service
  // mailed and the new password typed, then sent (after beforeSending).
  void enterCodeAndPassword(Gtk::Window& window, const std::string& password,
                            const std::function<void()>& beforeSending = {}) {
    const auto code = service.auth().verificationCode(kEmail);
    ASSERT_TRUE(code);
    ASSERT_TRUE(waitFor([&] {
      auto* field = focusedEntry(window);
      return field != nullptr && field->get_text().empty() && field->get_mapped();
    }));
    type(window, *code);
    press(window, GDK_KEY_Return);
    type(window, password);
    if (beforeSending) beforeSending();
    press(window, GDK_KEY_Return);
  }

  fake::FakeService service;
  fake::FakeRecordStore records{service};
  fake::FakePublicApi publicApi{service, records};
};

TEST_F(ShellPagesGtkTest, SignInMoveBetweenPartsSignOutAndRecoverThePassword) {
  // A service that runs for development: its banner shows while a user is
  // signed in.
  publicApi.setRunMode("development");
  runProgram([&](Gtk::Window& window) {
    // The login form, with the focus in the e-mail field.
    ASSERT_TRUE(waitFor([&] { return label(window, "E-Mail") != nullptr && focusedEntry(window) != nullptr; }));
    settleStartUp();
    screenshotIfAsked(window, "login");
    EXPECT_EQ(label(window, "development"), nullptr) << "no banner before the sign-in";
    auto entries = shown<Gtk::Entry>(window);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(focusedEntry(window), entries[0]);

    // A wrong password: the toast, and the form stays enabled.
    type(window, kEmail);
    press(window, GDK_KEY_Return);
    EXPECT_EQ(focusedEntry(window), entries[1]);
    type(window, "wrong");
    press(window, GDK_KEY_Return);
    ASSERT_TRUE(waitFor([&] { return label(window, Pick([](const TavrixText& t) { return std::string(t.loginFailed()); })) != nullptr; }))
        << shownTexts(window);
    ASSERT_TRUE(waitFor([&] {
      entries = shown<Gtk::Entry>(window);
      return entries.size() == 2 && entries[0]->is_sensitive() && entries[1]->is_sensitive();
    }));
    clickAt(window, *entries[1]);
    ASSERT_EQ(focusedEntry(window), entries[1]);
    press(window, GDK_KEY_End);
    for (int i = 0; i < 5; ++i) press(window, GDK_KEY_BackSpace);
    type(window, kPassword);
    EXPECT_EQ(entries[1]->get_text(), kPassword);

    // The right password: the home page with its side bar.
    press(window, GDK_KEY_Return);
    ASSERT_TRUE(waitFor([&] { return label(window, "Welcome to your Dashboard") != nullptr; })) << shownTexts(window);
    EXPECT_TRUE(waitFor([&] { return label(window, "Anna Berg") != nullptr && label(window, "Shop") != nullptr; }))
        << shownTexts(window);
    EXPECT_TRUE(waitFor([&] { return label(window, "development") != nullptr; })) << "the development banner";
    screenshotIfAsked(window, "home");
    for (AppRoute route : {AppRoute::dashboard, AppRoute::analytics, AppRoute::users, AppRoute::products,
                           AppRoute::orders, AppRoute::settings}) {
      EXPECT_NE(buttonOf(window, titleOf(route)), nullptr) << toString(route);
    }

    // Another part keeps the state of the one left.
    clickButton(window, titleOf(AppRoute::settings));
    Gtk::Entry* settings = nullptr;
    ASSERT_TRUE(waitFor([&] {
      for (auto* e : shown<Gtk::Entry>(window)) {
        if (e->get_text().find("deze pagina") == 0) settings = e;
      }
      return settings != nullptr;
    })) << shownTexts(window);
    screenshotIfAsked(window, "settings");
    clickAt(*settings);
    press(window, GDK_KEY_End);
    type(window, " edited");
    clickButton(window, titleOf(AppRoute::dashboard));
    ASSERT_TRUE(waitFor([&] { return !settings->get_mapped(); }));
    clickButton(window, titleOf(AppRoute::settings));
    ASSERT_TRUE(waitFor([&] { return settings->get_mapped(); }));
    EXPECT_EQ(settings->get_text(), "deze pagina moet persistent zijn (edits moeten bewaard blijven) edited");

    // Signing out: the login form with the address of the last sign-in.
    clickButton(window, "\uE10E");
    Gtk::Entry* email = nullptr;
    ASSERT_TRUE(waitFor([&] {
      auto shownEntries = shown<Gtk::Entry>(window);
      email = shownEntries.empty() ? nullptr : shownEntries[0];
      return label(window, "E-Mail") != nullptr && email != nullptr && email->get_text() == kEmail;
    })) << shownTexts(window) << (screenshotIfAsked(window, "signout-failed"), "");
    EXPECT_EQ(label(window, "development"), nullptr) << "no banner while nobody is signed in";

    // The recovery: a code from the service, a new password, and a sign-in with it.
    settleStartUp();
    clickButton(window, Pick([](const TavrixText& t) { return std::string(t.forgotPassword()); }));
    // Step 1 offers the address of the last sign-in.
    Gtk::Entry* recoverEmail = nullptr;
    ASSERT_TRUE(waitFor([&] {
      recoverEmail = nullptr;
      for (auto* e : shown<Gtk::Entry>(window)) {
        if (e->get_text() == kEmail) recoverEmail = e;
      }
      return label(window, Pick([](const TavrixText& t) { return std::string(t.setNewPassword()); })) != nullptr &&
             recoverEmail != nullptr;
    })) << shownTexts(window) << (screenshotIfAsked(window, "recover-failed"), "");
    screenshotIfAsked(window, "recover");
    // Typed again with blanks around it: the address is sent without them.
    clickAt(window, *recoverEmail);
    press(window, GDK_KEY_a, GDK_CONTROL_MASK);
    type(window, std::string("  ") + kEmail + " ");
    press(window, GDK_KEY_Return);
    ASSERT_TRUE(waitFor([&] { return label(window, Pick([](const TavrixText& t) { return std::string(t.emailSent()); })) != nullptr; }));
    const std::string newPassword = "N3w!Password";
    ASSERT_NO_FATAL_FAILURE(enterCodeAndPassword(window, newPassword));
    ASSERT_TRUE(waitFor([&] { return label(window, Pick([](const TavrixText& t) { return std::string(t.passwordChanged()); })) != nullptr; }));
    ASSERT_TRUE(waitFor([&] {
      auto* field = focusedEntry(window);
      return field != nullptr && field->get_text() == kEmail;
    }));
    press(window, GDK_KEY_Return);
    type(window, newPassword);
    press(window, GDK_KEY_Return);
    ASSERT_TRUE(waitFor([&] { return label(window, "Welcome to your Dashboard") != nullptr; }));
  });
}

// A wrong password: once the form is enabled again, the focus is back in
// the password, where the right one is typed and Return signs in, without
// the pointer.
TEST_F(ShellPagesGtkTest, AFailedSignInGivesTheFocusBackToThePassword) {
  runProgram([&](Gtk::Window& window) {
    ASSERT_TRUE(waitFor([&] { return label(window, "E-Mail") != nullptr && focusedEntry(window) != nullptr; }));
    settleStartUp();
    auto entries = shown<Gtk::Entry>(window);
    ASSERT_EQ(entries.size(), 2u);
    type(window, kEmail);
    press(window, GDK_KEY_Return);
    type(window, "wrong");
    press(window, GDK_KEY_Return);
    ASSERT_TRUE(waitFor([&] { return label(window, Pick([](const TavrixText& t) { return std::string(t.loginFailed()); })) != nullptr; }))
        << shownTexts(window);
    EXPECT_TRUE(waitFor([&] {
      entries = shown<Gtk::Entry>(window);
      return entries.size() == 2 && entries[1]->is_sensitive() && focusedEntry(window) == entries[1];
    })) << "the focus is in the password again";
    press(window, GDK_KEY_a, GDK_CONTROL_MASK);
    type(window, kPassword);
    press(window, GDK_KEY_Return);
    EXPECT_TRUE(waitFor([&] { return label(window, "Welcome to your Dashboard") != nullptr; })) << shownTexts(window);
  });
}

// An address that answers with a web page is no service: the sign-in says
// so with the address, not that the e-mail or the password is wrong.
TEST_F(ShellPagesGtkTest, AnAddressThatAnswersWithAWebPageIsToldAsNoService) {
  fake::FakeWebPage site;
  runProgram(
      [&](Gtk::Window& window) {
        ASSERT_TRUE(waitFor([&] { return label(window, "E-Mail") != nullptr && focusedEntry(window) != nullptr; }));
        settleStartUp();
        type(window, kEmail);
        press(window, GDK_KEY_Return);
        type(window, kPassword);
        press(window, GDK_KEY_Return);
        const std::string told = "The address " + site.address() + " answers, but is no Tavrix service. Check the address, and try again.";
        EXPECT_TRUE(waitFor([&] { return label(window, told) != nullptr; })) << shownTexts(window);
        EXPECT_EQ(label(window, Pick([](const TavrixText& t) { return std::string(t.loginFailedMessage()); })), nullptr);
        screenshotIfAsked(window, "login-no-service");
      },
      site.address());
  EXPECT_GE(site.requests(), 1u);
}

// The language and the mode of a run, as stored before the program starts.
struct Look {
  const char* locale;
  const char* mode;
  const char* name;
};

// Preferences and secrets of a test's own: nobody is signed in at start.
class ShellPagesOwnHomeGtkTest : public ShellPagesGtkTest {
 protected:
  explicit ShellPagesOwnHomeGtkTest(const std::string& name = "own") {
    // A home of each test's own: the last test's program may still be
    // writing its session file into its home as this one begins.
    static int made = 0;
    const auto home = std::filesystem::temp_directory_path() /
                      ("tavrix-pages-" + std::to_string(::getpid()) + "-" + name + "-" + std::to_string(++made));
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    previousPreferences = PreferenceStore::shared();
    previousSecrets = SecureStorage::shared();
    preferences = std::make_shared<PreferenceStore>((home / "preferences.conf").string());
    PreferenceStore::setShared(preferences);
    SecureStorage::setShared(std::make_shared<SecureStorage>(
        SecureStorageOptions{.filePath = (home / "session.json").string(), .trySecretService = false}));
  }
  ~ShellPagesOwnHomeGtkTest() override {
    PreferenceStore::setShared(previousPreferences);
    SecureStorage::setShared(previousSecrets);
  }

  // Signs in from the login form with the right password and waits for the
  // home page.
  void signIn(Gtk::Window& window) {
    ASSERT_TRUE(waitFor([&] { return focusedEntry(window) != nullptr; })) << shownTexts(window);
    settleStartUp();
    type(window, kEmail);
    press(window, GDK_KEY_Return);
    type(window, kPassword);
    press(window, GDK_KEY_Return);
    ASSERT_TRUE(waitFor([&] { return label(window, "Welcome to your Dashboard") != nullptr; })) << shownTexts(window);
  }

  std::shared_ptr<PreferenceStore> preferences;
  std::shared_ptr<PreferenceStore> previousPreferences;
  std::shared_ptr<SecureStorage> previousSecrets;
};

// A stored session whose service no longer answers: the program starts on
// the home page, the refused connection signs the device out and the router
// moves to the login form, which says that the session ended. The home
// page's widgets go and the login form's come without a complaint of GTK,
// and so does the program's end. A session that the service forgot (signed
// out on every device elsewhere) ends the same way; a sign-out here says
// nothing of the kind.
TEST_F(ShellPagesOwnHomeGtkTest, ARefusedSessionMovesToTheLoginFormThatSaysItEnded) {
  const Pick ended = [](const TavrixText& t) { return std::string(LoginTexts(t).sessionEnded()); };
  runProgram([&](Gtk::Window& window) { ASSERT_NO_FATAL_FAILURE(signIn(window)); });
  runProgram(
      [&](Gtk::Window& window) {
        ASSERT_TRUE(waitFor([&] {
          auto entries = shown<Gtk::Entry>(window);
          return label(window, "E-Mail") != nullptr && entries.size() == 2 && label(window, ended) != nullptr;
        })) << shownTexts(window);
        EXPECT_EQ(label(window, "Welcome to your Dashboard"), nullptr);
        screenshotIfAsked(window, "session-ended");
      },
      refusedAddress());

  runProgram([&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    EXPECT_EQ(label(window, ended), nullptr) << "a new session";
  });
  service.auth().dropKeys();
  runProgram([&](Gtk::Window& window) {
    ASSERT_TRUE(waitFor([&] { return label(window, "E-Mail") != nullptr && label(window, ended) != nullptr; }))
        << shownTexts(window);
    EXPECT_EQ(label(window, "Welcome to your Dashboard"), nullptr);
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    clickButton(window, "\uE10E");
    ASSERT_TRUE(waitFor([&] { return label(window, "E-Mail") != nullptr; })) << shownTexts(window);
    EXPECT_EQ(label(window, ended), nullptr) << "signed out here";
  });
}

// The service stops while a user is signed in and works on a page of the
// desktop, then comes back: meanwhile the page stays as the user left it,
// with what they typed, under a line that says the service cannot be
// reached; once it answers, the line goes and the user is still there.
TEST_F(ShellPagesOwnHomeGtkTest, AServiceThatStopsAndComesBackKeepsTheUsersPlace) {
  fake::HostileProxy proxy(service.port());
  const Pick lost = [](const TavrixText& t) { return std::string(LoginTexts(t).serviceLost()); };
  runProgram(
      [&](Gtk::Window& window) {
        ASSERT_NO_FATAL_FAILURE(signIn(window));
        clickButton(window, titleOf(AppRoute::settings));
        Gtk::Entry* settings = nullptr;
        ASSERT_TRUE(waitFor([&] {
          for (auto* e : shown<Gtk::Entry>(window)) {
            if (e->get_text().find("deze pagina") == 0) settings = e;
          }
          return settings != nullptr;
        })) << shownTexts(window);
        clickAt(*settings);
        press(window, GDK_KEY_End);
        type(window, " kept");
        const std::string typed = settings->get_text();
        const std::size_t openedBefore = proxy.accepted();

        const int height = window.get_allocated_height();
        proxy.stop();
        ASSERT_TRUE(waitFor([&] { return label(window, lost) != nullptr; })) << shownTexts(window);
        screenshotIfAsked(window, "service-lost");
        // The line asks for no more height than the window has: the window
        // keeps its size (a wrapped line at its least width asked for
        // 1,500 pixels and more, and the window grew to hold them).
        GtkRequisition least{}, natural{};
        gtk_widget_get_preferred_size(GTK_WIDGET(window.gobj()), &least, &natural);
        EXPECT_LE(least.height, height) << "the least height the window asks for with the line";
        pumpPending();
        EXPECT_EQ(window.get_allocated_height(), height);
        EXPECT_EQ(label(window, "E-Mail"), nullptr) << "no login form";
        EXPECT_TRUE(settings->get_mapped()) << "the page the user was on stays";
        EXPECT_EQ(settings->get_text(), typed);

        proxy.start();
        ASSERT_TRUE(waitFor([&] { return label(window, lost) == nullptr; })) << shownTexts(window);
        EXPECT_EQ(label(window, "E-Mail"), nullptr);
        // The desktop follows the service again: its push streams open anew.
        ASSERT_TRUE(waitFor([&] { return proxy.open() > 0 && proxy.accepted() > openedBefore; }));
        pumpPending();
        EXPECT_TRUE(settings->get_mapped()) << "the user is where they were";
        EXPECT_EQ(settings->get_text(), typed);
      },
      proxy.address());
  // Still signed in: the next start opens the desktop.
  runProgram([&](Gtk::Window& window) {
    ASSERT_TRUE(waitFor([&] { return label(window, "Welcome to your Dashboard") != nullptr; })) << shownTexts(window);
  });
}

// A service that listens and never takes a connection off its queue: each
// call waits for its time-out.
class HeldService {
 public:
  HeldService() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    EXPECT_EQ(::bind(socket_, reinterpret_cast<sockaddr*>(&address), length), 0);
    EXPECT_EQ(::listen(socket_, 64), 0);
    ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~HeldService() { ::close(socket_); }
  HeldService(const HeldService&) = delete;
  HeldService& operator=(const HeldService&) = delete;
  std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  int socket_;
  int port_ = 0;
};

// A stored session and a service that takes every call and answers none:
// the first frame does not wait on it. The window shows at once, and not
// blank: a busy sign on the desktop's surface.
TEST_F(ShellPagesOwnHomeGtkTest, AStoredSessionWithAServiceThatHoldsEveryAnswerShowsABusyFrameAtOnce) {
  runProgram([&](Gtk::Window& window) { ASSERT_NO_FATAL_FAILURE(signIn(window)); });
  const HeldService held;
  runProgram(
      [&](Gtk::Window& window) {
        ASSERT_TRUE(waitForDrawnFrame(window));
        settleStartUp();
        const ShownArea shown = shownOnScreen(window);
        EXPECT_NE(shown.ink, shown.corner) << "a blank window";
        EXPECT_EQ(label(window, "E-Mail"), nullptr) << shownTexts(window);
        screenshotIfAsked(window, "held-service");
      },
      held.address());
}

// A stored session and a service that takes every call and answers none
// (its calls would wait minutes for their time-out): after a few seconds
// the busy frame says that the service is slow and offers to sign out,
// which leads to the login form at once.
TEST_F(ShellPagesOwnHomeGtkTest, ASlowStartSaysSoAndSignsOutAtOnce) {
  runProgram([&](Gtk::Window& window) { ASSERT_NO_FATAL_FAILURE(signIn(window)); });
  const HeldService held;
  const Pick slow = [](const TavrixText& t) { return std::string(LoginTexts(t).serviceIsSlow()); };
  const Pick logout = [](const TavrixText& t) { return std::string(t.logout()); };
  runProgram(
      [&](Gtk::Window& window) {
        ASSERT_TRUE(waitFor([&] { return label(window, slow) != nullptr; })) << shownTexts(window);
        screenshotIfAsked(window, "slow-start");
        ASSERT_NO_FATAL_FAILURE(clickButton(window, logout));
        ASSERT_TRUE(pumpUntil([&] { return label(window, "E-Mail") != nullptr; }, std::chrono::seconds(10)))
            << "signed out at once" << shownTexts(window);
      },
      held.address());
  // Signed out for good: the next start shows the login form.
  runProgram([&](Gtk::Window& window) {
    ASSERT_TRUE(waitFor([&] { return label(window, "E-Mail") != nullptr; })) << shownTexts(window);
  });
}

// A stored session whose start gets answers that break off: a proxy ends
// (or resets) every connection after a number of bytes of the service's
// answers, within the head of the first answer or within a body. The
// desktop of nobody is not shown, nor a line that the service cannot be
// reached (it answers, in part): the frame says that the answers broke off
// and offers to sign out. The session stays and is asked about again: once
// the answers come whole, the desktop opens without a new sign-in.
TEST_F(ShellPagesOwnHomeGtkTest, AStartWithCutAnswersSaysWhatFailed) {
  struct Case {
    const char* name;
    std::size_t bytes;
    bool reset;
  };
  const std::array cases{Case{"cut within a head", 300, false}, Case{"cut within a body", 1500, false},
                         Case{"reset", 300, true}};
  const Pick brokeOff = [](const TavrixText& t) { return std::string(LoginTexts(t).desktopAnswersBrokeOff()); };
  const Pick lost = [](const TavrixText& t) { return std::string(LoginTexts(t).serviceLost()); };
  const Pick logout = [](const TavrixText& t) { return std::string(t.logout()); };
  runProgram([&](Gtk::Window& window) { ASSERT_NO_FATAL_FAILURE(signIn(window)); });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fake::HostileProxy proxy(service.port());
    if (c.reset) {
      proxy.resetAfter(c.bytes);
    } else {
      proxy.cutAfter(c.bytes);
    }
    runProgram(
        [&](Gtk::Window& window) {
          ASSERT_TRUE(waitFor([&] { return label(window, brokeOff) != nullptr; })) << shownTexts(window);
          EXPECT_EQ(label(window, "Welcome to your Dashboard"), nullptr);
          EXPECT_EQ(label(window, "--"), nullptr) << shownTexts(window);
          EXPECT_FALSE(pumpUntil([&] { return label(window, lost) != nullptr; }, std::chrono::seconds(4)))
              << "the service answers: " << shownTexts(window);
          EXPECT_NE(label(window, logout), nullptr) << shownTexts(window);
          screenshotIfAsked(window, "start-broke-off");
          proxy.cutAfter(std::nullopt);
          ASSERT_TRUE(waitFor([&] { return label(window, "Welcome to your Dashboard") != nullptr; }))
              << "asked again: " << shownTexts(window);
        },
        proxy.address());
  }
  // Signing out from the message leads to the login form.
  fake::HostileProxy proxy(service.port());
  proxy.cutAfter(300);
  runProgram(
      [&](Gtk::Window& window) {
        ASSERT_TRUE(waitFor([&] { return label(window, brokeOff) != nullptr; })) << shownTexts(window);
        ASSERT_NO_FATAL_FAILURE(clickButton(window, logout));
        ASSERT_TRUE(waitFor([&] { return label(window, "E-Mail") != nullptr; })) << shownTexts(window);
      },
      proxy.address());
}

// A service whose every answer announces 500 MB and sends the first
// megabyte of it, then holds the connection.
class OversizedService {
 public:
  OversizedService() : service_(Gio::SocketService::create()) {
    port_ = service_->add_any_inet_port();
    service_->signal_incoming().connect([this](const Glib::RefPtr<Gio::SocketConnection>& connection,
                                               const Glib::RefPtr<Glib::Object>&) {
      held_.push_back(connection);
      static const std::string answer = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 500000000\r\n\r\n[\"" +
                                        std::string(1 << 20, 'x');
      connection->get_output_stream()->write_all_async(answer.data(), answer.size(),
                                                       [](Glib::RefPtr<Gio::AsyncResult>&) {});
      return true;
    });
    service_->start();
  }
  ~OversizedService() {
    service_->stop();
    for (auto& c : held_) c->close();
  }
  std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  Glib::RefPtr<Gio::SocketService> service_;
  std::vector<Glib::RefPtr<Gio::SocketConnection>> held_;
  unsigned port_ = 0;
};

// A stored session whose start gets answers far too large to take: the
// desktop of nobody is not shown, nor a word of a slow service or of one
// that cannot be reached (it answers, with too much); the frame says in
// words that the answers were too large and offers to sign out.
TEST_F(ShellPagesOwnHomeGtkTest, AStartWithOversizedAnswersSaysWhatFailed) {
  runProgram([&](Gtk::Window& window) { ASSERT_NO_FATAL_FAILURE(signIn(window)); });
  const OversizedService oversized;
  const std::string start = [] {
    const std::string whole = std::string(LoginTexts(*lookupTavrixText("en")).desktopNotOpened(""));
    return whole.substr(0, whole.find(':'));
  }();
  runProgram(
      [&](Gtk::Window& window) {
        Gtk::Label* message = nullptr;
        ASSERT_TRUE(waitFor([&] {
          for (auto* l : shown<Gtk::Label>(window)) {
            if (std::string(l->get_text()).rfind(start, 0) == 0) message = l;
          }
          return message != nullptr;
        })) << shownTexts(window);
        EXPECT_EQ(std::string(message->get_text()),
                  std::string(LoginTexts(*lookupTavrixText("en")).desktopAnswersTooLarge()));
        EXPECT_EQ(label(window, "Welcome to your Dashboard"), nullptr);
        EXPECT_EQ(label(window, "--"), nullptr) << shownTexts(window);
        const Pick lost = [](const TavrixText& t) { return std::string(LoginTexts(t).serviceLost()); };
        EXPECT_FALSE(pumpUntil([&] { return label(window, lost) != nullptr; }, std::chrono::seconds(4)))
            << "the service answers: " << shownTexts(window);
        screenshotIfAsked(window, "start-oversized");
        ASSERT_NO_FATAL_FAILURE(clickButton(window, [](const TavrixText& t) { return std::string(t.logout()); }));
        ASSERT_TRUE(waitFor([&] { return label(window, "E-Mail") != nullptr; })) << shownTexts(window);
      },
      oversized.address());
}

// The place of the session on this computer is a folder: the service takes
// the sign-in, the session cannot be kept, and the login form says so
// instead of staying without a word.
TEST_F(ShellPagesOwnHomeGtkTest, ASessionThatCannotBeKeptSaysSo) {
  const std::string home = std::filesystem::path(preferences->path()).parent_path().string();
  const std::string folder = home + "/session-folder.json";
  std::filesystem::create_directories(folder);
  SecureStorage::setShared(
      std::make_shared<SecureStorage>(SecureStorageOptions{.filePath = folder, .trySecretService = false}));
  runProgram([&](Gtk::Window& window) {
    ASSERT_TRUE(waitFor([&] { return focusedEntry(window) != nullptr; })) << shownTexts(window);
    settleStartUp();
    type(window, kEmail);
    press(window, GDK_KEY_Return);
    type(window, kPassword);
    press(window, GDK_KEY_Return);
    ASSERT_TRUE(waitFor([&] {
      for (auto* l : shown<Gtk::Label>(window)) {
        const std::string text = l->get_text();
        if (text.find("could not keep the session") != std::string::npos ||
            text.find("kon de sessie niet bewaren") != std::string::npos) {
          return true;
        }
      }
      return false;
    })) << shownTexts(window);
    screenshotIfAsked(window, "session-not-kept");
    EXPECT_EQ(label(window, "Welcome to your Dashboard"), nullptr);
  });
}

// Launched again and again, the program takes a sign-in typed the moment the
// login form has the focus, before what start-up reads in the background
// has arrived: no launch drops the typed address or password.
TEST_F(ShellPagesOwnHomeGtkTest, ASignInTypedAtOnceAfterEachOfManyLaunchesIsTaken) {
  const std::string home = std::filesystem::path(preferences->path()).parent_path().string();
  int taken = 0;
  constexpr int kLaunches = 8;
  for (int launch = 0; launch < kLaunches; ++launch) {
    SCOPED_TRACE(launch);
    // Nobody is signed in at each start.
    SecureStorage::setShared(std::make_shared<SecureStorage>(SecureStorageOptions{
        .filePath = home + "/session-" + std::to_string(launch) + ".json", .trySecretService = false}));
    runProgram([&](Gtk::Window& window) {
      ASSERT_TRUE(waitFor([&] { return focusedEntry(window) != nullptr; })) << shownTexts(window);
      type(window, kEmail);
      press(window, GDK_KEY_Return);
      type(window, kPassword);
      press(window, GDK_KEY_Return);
      ASSERT_TRUE(waitFor([&] { return label(window, "Welcome to your Dashboard") != nullptr; }))
          << shownTexts(window);
      ++taken;
    });
  }
  EXPECT_EQ(taken, kLaunches);
}

// The texts inside a widget (an icon button's glyph, a picker's value).
std::string textsIn(Gtk::Widget& widget) {
  std::string out;
  for (auto* l : find<Gtk::Label>(widget)) out += "[" + std::string(l->get_text()) + "]";
  return out;
}

// In dark mode the open language list lies on the dark ground too: around
// each entry's text, what shows is dark, as the page is.
TEST_F(ShellPagesOwnHomeGtkTest, TheLanguageListFollowsTheDarkMode) {
  runProgram([&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    ASSERT_TRUE(waitFor([&] { return label(window, "Anna Berg") != nullptr; })) << shownTexts(window);
    settleStartUp();
    clickButton(window, "\uE11E");
    ASSERT_TRUE(waitFor([&] { return isDark(window); }));
    clickButton(window, "English");
    Gtk::Label* entry = nullptr;
    ASSERT_TRUE(waitFor([&] { return (entry = label(window, "Nederlands")) != nullptr; })) << shownTexts(window);
    auto dark = [](std::uint32_t rgb) { return ((rgb >> 16 & 0xff) + (rgb >> 8 & 0xff) + (rgb & 0xff)) < 3 * 0x60; };
    const int middle = entry->get_allocated_height() / 2;
    EXPECT_TRUE(waitFor([&] { return dark(shownAt(*entry, -4, middle)); })) << std::hex << shownAt(*entry, -4, middle);
    screenshotIfAsked(window, "language-list-dark");
    press(window, GDK_KEY_Escape);
  });
}

// The home page answers the mouse and the keyboard as a user gives them,
// through the display server: every side-bar entry, the dark-mode toggle,
// both pickers (with the pointer and with the keys) and signing out; Tab
// reaches each of them.
TEST_F(ShellPagesOwnHomeGtkTest, TheHomePageAnswersThePointerAndTheKeyboard) {
  runProgram([&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    ASSERT_TRUE(waitFor([&] { return label(window, "Anna Berg") != nullptr; })) << shownTexts(window);
    settleStartUp();
    const auto en = lookupTavrixText("en");
    const auto nl = lookupTavrixText("nl");

    // Each entry of the side bar shows its part, named in the title bar too.
    for (AppRoute route : {AppRoute::analytics, AppRoute::users, AppRoute::products, AppRoute::orders,
                           AppRoute::settings, AppRoute::dashboard}) {
      clickButton(window, title(*en, route));
      ASSERT_TRUE(waitFor([&] {
        int named = 0;
        for (auto* l : shown<Gtk::Label>(window)) named += l->get_text() == title(*en, route);
        return named == 2;
      })) << toString(route) << ": " << shownTexts(window);
    }

    // The dark-mode toggle, there and back.
    clickButton(window, "\uE11E");
    ASSERT_TRUE(waitFor([&] { return isDark(window); }));
    clickButton(window, "\uE178");
    ASSERT_TRUE(waitFor([&] { return !isDark(window); }));

    // The theme picker: opened with a click, a theme chosen with another.
    clickButton(window, "Default");
    ASSERT_TRUE(waitFor([&] { return label(window, "QO") != nullptr; })) << shownTexts(window);
    clickButton(window, "QO");
    ASSERT_TRUE(waitFor([&] { return label(window, "QO") != nullptr && label(window, "Default") == nullptr; }))
        << shownTexts(window);

    // The locale picker with the pointer: the page turns Dutch.
    clickButton(window, "English");
    ASSERT_TRUE(waitFor([&] { return label(window, "Nederlands") != nullptr; })) << shownTexts(window);
    clickButton(window, "Nederlands");
    ASSERT_TRUE(waitFor([&] { return label(window, title(*nl, AppRoute::users)) != nullptr; })) << shownTexts(window);

    // Tab goes round every control of the page.
    std::vector<std::string> wanted;
    for (AppRoute route : {AppRoute::dashboard, AppRoute::analytics, AppRoute::users, AppRoute::products, AppRoute::orders, AppRoute::settings}) wanted.push_back("[" + title(*nl, route) + "]");
    for (const char* control : {"[\uE10E]", "[\uE11E]", "[\uE20C]", "[QO]", "[Nederlands]"}) wanted.push_back(control);
    std::vector<std::string> reached;
    Gtk::Widget* localePicker = nullptr;
    for (int i = 0; i < 30; ++i) {
      press(window, GDK_KEY_Tab);
      Gtk::Widget* focused = window.get_focus();
      if (focused == nullptr) continue;
      const std::string inside = textsIn(*focused);
      for (const std::string& w : wanted) {
        if (inside.find(w) != std::string::npos && std::find(reached.begin(), reached.end(), w) == reached.end()) {
          reached.push_back(w);
        }
      }
      if (inside.find("[Nederlands]") != std::string::npos) localePicker = focused;
    }
    std::sort(wanted.begin(), wanted.end());
    std::sort(reached.begin(), reached.end());
    EXPECT_EQ(reached, wanted);

    // The locale picker with the keys: Enter opens it, Up reaches English,
    // Enter chooses it.
    ASSERT_NE(localePicker, nullptr);
    for (int i = 0; i < 30 && window.get_focus() != localePicker; ++i) press(window, GDK_KEY_Tab);
    ASSERT_EQ(window.get_focus(), localePicker);
    press(window, GDK_KEY_Return);
    ASSERT_TRUE(waitFor([&] { return label(window, "English") != nullptr; })) << shownTexts(window);
    press(window, GDK_KEY_Down);
    press(window, GDK_KEY_Return);
    ASSERT_TRUE(waitFor([&] { return label(window, title(*en, AppRoute::users)) != nullptr; })) << shownTexts(window);
    screenshotIfAsked(window, "home-after-pickers");

    // Signing out with a click.
    clickButton(window, "\uE10E");
    ASSERT_TRUE(waitFor([&] { return label(window, "E-Mail") != nullptr; })) << shownTexts(window);
  });
}

class ShellPagesLookGtkTest : public ShellPagesOwnHomeGtkTest, public ::testing::WithParamInterface<Look> {
 protected:
  ShellPagesLookGtkTest() : ShellPagesOwnHomeGtkTest(GetParam().name) {
    preferences->setString("userlocale", GetParam().locale);
    preferences->setString("theme.mode", GetParam().mode);
  }

  // The catalogue of the run's language.
  const TavrixText& texts() const {
    static const auto en = lookupTavrixText("en");
    static const auto nl = lookupTavrixText("nl");
    return std::string(GetParam().locale).starts_with("nl") ? *nl : *en;
  }
  // A text of the run's language is shown.
  bool shows(Gtk::Window& window, const Pick& pick) const { return label(window, pick(texts())) != nullptr; }
  // Each look at a page of a Dutch run also checks that no English shows.
  void look(Gtk::Window& window, const std::string& page) const {
    screenshotIfAsked(window, page + "-" + GetParam().name);
    if (std::string(GetParam().locale).starts_with("nl")) test_support::expectNoEnglishShown(page, {"Anna Berg", "Shop"});
  }
  // Goes to a path as a link would.
  static void go(const std::string& path) {
    auto* root = navigatorKey()->currentContext();
    ASSERT_NE(root, nullptr);
    auto model = ReadContext::maybeRead<ZQRouterModel>(*root);
    ASSERT_NE(model, nullptr);
    model->router()->go(path);
    pumpPending();
  }
  // The side bar in its colours: its fill, every entry on the active colour
  // and only the selected one (the route's) ringed in the side bar's text
  // colour, 2 pixels apart from it.
  void expectSideBar(Gtk::Window& window, AppRoute selected) {
    auto named = [](const char* name) {
      const auto c = engine::view::Palette::current().find(std::string("shell-sidebar-") + name);
      EXPECT_TRUE(c) << name;
      const engine::view::Color value = c.value_or(engine::view::Color{});
      auto byte = [](double v) { return static_cast<std::uint32_t>(std::lround(v * 255)); };
      return byte(value.r) << 16 | byte(value.g) << 8 | byte(value.b);
    };
    const std::uint32_t fill = named("background"), active = named("sidebarActive"), ring = named("foreground");
    // The pointer away from the entries, which GTK lights while it is over them.
    movePointer(window, window.get_allocated_width() - 5, window.get_allocated_height() / 2);
    settleStartUp();
    // Until every entry is laid out and the side bar drawn beside it.
    const auto drawn = [&] {
      int placed = 0;
      for (auto* l : shown<Gtk::Label>(window)) {
        int x = 0, y = 0;
        l->translate_coordinates(window, 0, l->get_allocated_height() / 2, x, y);
        const bool entry = std::any_of(kHomeRoutes.begin(), kHomeRoutes.end(),
                                       [&](AppRoute r) { return l->get_text() == title(texts(), r); });
        if (!entry || x > 260) continue;
        if (x < 40 || shownAt(window, 3, y) != fill) return false;
        ++placed;
      }
      return placed == static_cast<int>(kHomeRoutes.size());
    };
    EXPECT_TRUE(pumpUntil(drawn));
    int entries = 0;
    for (auto* l : shown<Gtk::Label>(window)) {
      int x = 0, y = 0;
      l->translate_coordinates(window, 0, l->get_allocated_height() / 2, x, y);
      const auto route = std::find_if(kHomeRoutes.begin(), kHomeRoutes.end(),
                                      [&](AppRoute r) { return l->get_text() == title(texts(), r); });
      if (route == kHomeRoutes.end() || x > 260) continue;
      ++entries;
      EXPECT_EQ(shownAt(window, 3, y), fill) << l->get_text();
      // Rightwards from the side bar's edge to the entry's fill: just before
      // it the ring (2 wide, 2 apart) of the selected entry, or the side
      // bar's fill.
      int edge = 3;
      while (edge < x && shownAt(window, edge, y) != active) ++edge;
      EXPECT_LT(edge, x - 30) << l->get_text() << ": the icon and the padding lie on the entry";
      if (*route == selected) {
        EXPECT_EQ(shownAt(window, edge - 3, y), ring) << l->get_text();
      } else {
        for (int gap = 1; gap <= 4; ++gap) EXPECT_EQ(shownAt(window, edge - gap, y), fill) << l->get_text();
      }
    }
    EXPECT_EQ(entries, static_cast<int>(kHomeRoutes.size()));
  }
  static constexpr std::array<AppRoute, 6> kHomeRoutes{AppRoute::dashboard, AppRoute::analytics, AppRoute::users,
                                                       AppRoute::products,  AppRoute::orders,    AppRoute::settings};

};

// Every page in the stored language and mode: the login form and its
// failure toast, the three recovery steps, the home page with each part,
// and the about, licence and failed pages.
TEST_P(ShellPagesLookGtkTest, EveryPageShowsInTheStoredLanguageAndMode) {
  const bool dark = std::string(GetParam().mode) == "dark";
  runProgram([&](Gtk::Window& window) {
    ASSERT_TRUE(waitFor([&] { return shows(window, [](const TavrixText& t) { return std::string(t.login()); }); }))
        << shownTexts(window);
    ASSERT_TRUE(waitFor([&] { return focusedEntry(window) != nullptr; }));
    settleStartUp();
    EXPECT_TRUE(waitFor([&] { return isDark(window) == dark; }));
    look(window, "login");

    type(window, kEmail);
    press(window, GDK_KEY_Return);
    type(window, "wrong");
    press(window, GDK_KEY_Return);
    ASSERT_TRUE(waitFor([&] { return shows(window, [](const TavrixText& t) { return std::string(t.loginFailed()); }); }))
        << shownTexts(window);
    look(window, "login-failed");

    // The recovery, step by step.
    clickButton(window, std::string(texts().forgotPassword()));
    ASSERT_TRUE(waitFor([&] {
      return shows(window, [](const TavrixText& t) { return std::string(t.recoverPasswordExplanation()); });
    })) << shownTexts(window);
    look(window, "recover-1");
    type(window, kEmail);
    press(window, GDK_KEY_Return);
    ASSERT_TRUE(waitFor([&] { return shows(window, [](const TavrixText& t) { return std::string(t.emailSent()); }); }));
    const std::string newPassword = "N3w!Password";
    ASSERT_NO_FATAL_FAILURE(enterCodeAndPassword(window, newPassword, [&] { look(window, "recover-2"); }));
    ASSERT_TRUE(waitFor([&] { return shows(window, [](const TavrixText& t) { return std::string(t.passwordChanged()); }); }));
    ASSERT_TRUE(waitFor([&] {
      auto* field = focusedEntry(window);
      return field != nullptr && field->get_text() == kEmail;
    }));
    look(window, "recover-3");
    press(window, GDK_KEY_Return);
    type(window, newPassword);
    press(window, GDK_KEY_Return);

    // The home page with each of its parts, titled in the language.
    for (AppRoute route : {AppRoute::dashboard, AppRoute::analytics, AppRoute::users, AppRoute::products,
                           AppRoute::orders, AppRoute::settings}) {
      if (route != AppRoute::dashboard) clickButton(window, title(texts(), route));
      ASSERT_TRUE(waitFor([&] { return label(window, "Anna Berg") != nullptr; })) << shownTexts(window);
      // The side bar's entry and the title bar both name the part.
      ASSERT_TRUE(waitFor([&] {
        int named = 0;
        for (auto* l : shown<Gtk::Label>(window)) named += l->get_text() == title(texts(), route);
        return named == 2;
      })) << toString(route) << ": " << shownTexts(window);
      settleStartUp();
      EXPECT_TRUE(waitFor([&] { return isDark(window) == dark; })) << toString(route);
      ASSERT_NO_FATAL_FAILURE(expectSideBar(window, route)) << toString(route);
      look(window, "home-" + std::string(toString(route)));
    }

    // The pages outside the shells.
    go(url(AppRoute::about));
    ASSERT_TRUE(waitFor([&] { return shows(window, [](const TavrixText& t) { return std::string(t.routeAbout()); }); }))
        << shownTexts(window);
    settleStartUp();
    look(window, "about");
    for (AppRoute route : {AppRoute::license, AppRoute::failed}) {
      go(url(route));
      settleStartUp();
      look(window, std::string(toString(route)));
    }
  });
}

// The login page shows the logo from a file at the size it is shown: that
// file is the large logo scaled as the page used to scale it, pixel for pixel.
TEST(LoginLogoTest, TheShownLogoIsTheLargeLogoScaled) {
  const auto small = Gdk::Pixbuf::create_from_file(AssetBundle::applicationFile("assets/images/TalvoMerisk-logo-200.png"));
  const auto scaled =
      Gdk::Pixbuf::create_from_file(AssetBundle::applicationFile("assets/images/TalvoMerisk-logo.png"), 200, 180, true);
  ASSERT_EQ(small->get_width(), scaled->get_width());
  ASSERT_EQ(small->get_height(), scaled->get_height());
  ASSERT_EQ(small->get_n_channels(), scaled->get_n_channels());
  const auto rowBytes = static_cast<std::size_t>(small->get_width() * small->get_n_channels());
  int differing = 0;
  for (int y = 0; y < small->get_height(); ++y) {
    const guint8* a = small->get_pixels() + static_cast<std::ptrdiff_t>(y) * small->get_rowstride();
    const guint8* b = scaled->get_pixels() + static_cast<std::ptrdiff_t>(y) * scaled->get_rowstride();
    differing += !std::equal(a, a + rowBytes, b);
  }
  EXPECT_EQ(differing, 0) << "rows that differ";
}

INSTANTIATE_TEST_SUITE_P(Looks, ShellPagesLookGtkTest,
                         ::testing::Values(Look{"en_US", "light", "en_light"}, Look{"nl_NL", "dark", "nl_dark"}),
                         [](const ::testing::TestParamInfo<Look>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavrix
