// The login dialog of a customer edition's signed-out desktop in GTK, over
// the fake service in-process, driven through the display server: a refused
// sign-in shows the credentials message, the password recovery moves
// through its forms, the right password signs the user in; the address
// remembered from an earlier sign-in fills in the e-mail field and leaves
// the focus in the password field; in Dutch and dark, the maintenance notice
// replaces the forms while the service is in maintenance.

#include <gtest/gtest.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/session/email_auth_controller.h"
#include "app/session/secure_storage.h"
#include "app/session/session_manager.h"
#include "appkit/dialogs/login/i_email_authentication.h"
#include "appkit/dialogs/login/zq_login_dialog_model.h"
#include "core/reactive/i_application.h"
#include "core/reactive/event_bus.h"
#include "core/models/config/zq_configuration_model.h"
#include "core/reactive/zq_provider.h"
#include "editions/scaffold/zq_edition.h"
#include "editions/scaffold/zq_edition_login_screen.h"
#include "engine/async/future.h"
#include "engine/view/layout_views.h"
#include "protocol/client/client.h"
#include "tests/appkit/dialogs_gtk/dialog_gtk_host.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/support/fake_service/fake_auth.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/ui/components/demo/components_demo.h"
#include "tests/support/dutch_texts_gtk.h"

namespace tavrix {
namespace {

namespace ev = engine::view;
using namespace engine::view::gtk::test_support;

constexpr const char* kEmail = "tess@example.com";
constexpr const char* kPassword = "Tess!Pass1234";

// The user's settings, whose remembered address of the dialog is read as
// late as the test lets it come.
class LateSettings final : public IApplication {
 public:
  engine::async::Future<std::string> getCookie(const std::string& name) override {
    if (name != kLoginDialogLastEmail) return engine::async::Future<std::string>::value("");
    return address.future();
  }
  engine::async::Future<void> setCookie(const std::string&, const std::string&) override {
    return engine::async::Future<void>::value();
  }

  engine::async::Completer<std::string> address;
};

class LoginDialogGtkTest : public testing::DialogGtkHost {
 protected:
  void SetUp() override {
    DialogGtkHost::SetUp();
    auto& service = ::demo::frame().service();
    static const bool added = [&] {
      service.auth().addUser("Tess", kEmail, kPassword);
      return true;
    }();
    (void)added;
    service.handle("tavrixPublicApi", "getMaintenanceMode", [this](const fake::CallRequest&) -> fake::Json { return maintenance; });
    client = ::demo::frame().client();
    storage = std::make_shared<SecureStorage>(SecureStorageOptions{.filePath = secrets(), .trySecretService = false});
    session = std::make_shared<SessionManager>(client->modules.auth, storage);
    auth = std::make_shared<EmailAuthController>(client->modules.auth, *session);
  }
  void TearDown() override {
    DialogGtkHost::TearDown();
    session->dispose();
  }
  static std::string secrets() {
    return (std::filesystem::temp_directory_path() / ("login-dialog-gtk-" + std::to_string(getpid())) / "s.json")
        .string();
  }

  // The edition's signed-out desktop: background and login dialog, as the
  // customer's edition shows them.
  void openEdition(const std::string& locale, bool dark, std::shared_ptr<IApplication> settings = nullptr) {
    const ZQEdition* edition = ZQEditions::find("wistar_co");
    ASSERT_NE(edition, nullptr);
    bus = std::make_shared<EventBus>();
    configuration = std::make_shared<ZQConfigurationModel>(*bus, ConfigurationArguments{.host = {}, .customer = "WistarCo"});
    ev::ViewPtr page = ev::Stack({.children = {std::make_shared<const ZQEditionLoginBackground>(*edition),
                                           std::make_shared<const ZQEditionLoginDialog>(*edition)}});
    page = ZQProvider<ZQConfigurationModel>::make(
        {.create = [c = configuration](ev::BuildContext&) { return c; }, .child = page});
    if (settings) {
      page = ZQProvider<IApplication>::make({.create = [settings](ev::BuildContext&) { return settings; }, .child = page});
    }
    page = ZQProvider<IEmailAuthentication>::make(
        {.create = [a = auth](ev::BuildContext&) { return std::shared_ptr<IEmailAuthentication>(a); }, .child = page});
    openAround(page, locale, dark, 1600, 900);
  }

  // The illustration's panel beside the dialog has rounded corners: the
  // corner itself shows the page behind it, a little further in the panel.
  void expectRoundedIllustrationPanel(const std::string& shot) {
    ASSERT_TRUE(pumpUntil([&] { return label("POS Bestellingen") != nullptr; }));
    frame();
    // The panel is the wide box around the subtitle, starting 48 left of it.
    Gtk::Widget* subtitle = label("POS Bestellingen");
    int subtitleX = 0, subtitleY = 0;
    subtitle->translate_coordinates(window, 0, 0, subtitleX, subtitleY);
    Gtk::Widget* panel = nullptr;
    for (Gtk::Widget* w = subtitle->get_parent(); w != nullptr && w != &window; w = w->get_parent()) {
      int x = 0, y = 0;
      w->translate_coordinates(window, 0, 0, x, y);
      if (x == subtitleX - 48 && w->get_allocated_width() >= 300) panel = w;
    }
    ASSERT_NE(panel, nullptr);
    const std::uint32_t inside = shownAt(*panel, 40, 40);
    EXPECT_NE(shownAt(*panel, 1, 1), inside);
    EXPECT_EQ(shownAt(*panel, 40, 1), inside);
    EXPECT_EQ(shownAt(*panel, 1, 40), inside);
    screenshot(shot);
  }

  Gtk::Entry* focusedEntry() { return dynamic_cast<Gtk::Entry*>(window.get_focus()); }

  bool maintenance = false;
  std::shared_ptr<Client> client;
  std::shared_ptr<SecureStorage> storage;
  std::shared_ptr<SessionManager> session;
  std::shared_ptr<EmailAuthController> auth;
  std::shared_ptr<EventBus> bus;
  std::shared_ptr<ZQConfigurationModel> configuration;
};

TEST_F(LoginDialogGtkTest, ARefusedSignInTheRecoveryFormsAndASignIn) {
  openEdition("en_US", false);
  ASSERT_TRUE(pumpUntil([&] { return shows("Login") && shows("Forgot password?") && focusedEntry(); })) << shownTexts();
  screenshot("login-dialog-en-light");

  // A wrong password: the message, the password emptied.
  typeText(window, " Tess@Example.com ");
  pressKey(window, GDK_KEY_Tab);
  typeText(window, "wrong");
  pressKey(window, GDK_KEY_Return);
  ASSERT_TRUE(pumpUntil([&] { return shows("Supply valid credentials..."); })) << shownTexts();
  EXPECT_FALSE(session->isSignedIn());
  screenshot("login-dialog-refused-en-light");

  // The recovery: the reset form keeps the address; a code is mailed.
  click("Forgot password?");
  ASSERT_TRUE(pumpUntil([&] { return shows("Restore password"); })) << shownTexts();
  screenshot("login-dialog-reset-en-light");
  click("Restore");
  ASSERT_TRUE(pumpUntil([&] { return shows("Generate a new password") || shows("Code"); })) << shownTexts();
  ASSERT_TRUE(pumpUntil([&] { return ::demo::frame().service().auth().verificationCode(kEmail).has_value(); }));
  screenshot("login-dialog-confirm-reset-en-light");

  // Back to the login form: the right password signs in.
  click("Cancel");
  ASSERT_TRUE(pumpUntil([&] { return shows("Forgot password?"); })) << shownTexts();
  frame();
  auto entries = find<Gtk::Entry>(window);
  Gtk::Entry* password = nullptr;
  for (auto* entry : entries) {
    if (entry->get_mapped() && !entry->get_visibility()) password = entry;
  }
  ASSERT_NE(password, nullptr);
  clickAt(*password);
  typeText(window, kPassword);
  pumpPending();
  EXPECT_EQ(password->get_text(), kPassword);
  pressKey(window, GDK_KEY_Return);
  pause(1500);
  screenshot("login-dialog-signing-in-en-light");
  EXPECT_TRUE(pumpUntil([&] { return session->isSignedIn(); })) << shownTexts();
}

// A user who signed in before: the remembered address comes once the form
// shows with the focus in its empty e-mail field. It fills in the field, the
// focus moves on to the password field, and the password typed at once
// signs the user in.
TEST_F(LoginDialogGtkTest, TheRememberedAddressComingLateLeavesTheFocusInThePasswordField) {
  auto settings = std::make_shared<LateSettings>();
  openEdition("en_US", false, settings);
  ASSERT_TRUE(pumpUntil([&] { return shows("Forgot password?") && focusedEntry(); })) << shownTexts();
  EXPECT_TRUE(focusedEntry()->get_visibility() && focusedEntry()->get_text().empty()) << "the empty e-mail field";

  settings->address.complete(kEmail);
  Gtk::Entry* email = nullptr;
  ASSERT_TRUE(pumpUntil([&] {
    for (auto* entry : find<Gtk::Entry>(window)) {
      if (entry->get_mapped() && entry->get_text() == kEmail) email = entry;
    }
    return email != nullptr;
  })) << shownTexts();
  frame();
  Gtk::Entry* focused = focusedEntry();
  ASSERT_NE(focused, nullptr) << "the focus went nowhere";
  EXPECT_FALSE(focused->get_visibility()) << "the focus is in the password field";
  EXPECT_TRUE(focused->get_mapped());

  typeText(window, kPassword);
  pumpPending();
  EXPECT_EQ(focused->get_text(), kPassword);
  pressKey(window, GDK_KEY_Return);
  EXPECT_TRUE(pumpUntil([&] { return session->isSignedIn(); })) << shownTexts();
}

// On an empty service the login form offers an account; a request for a
// taken address and a confirmation with a wrong code are both reported,
// as a refused reset is, and each returns to the login form.
TEST_F(LoginDialogGtkTest, ARefusedAccountRequestAndConfirmationAreReported) {
  auto& service = ::demo::frame().service();
  service.handle("tavrixPublicApi", "isEmpty", [](const fake::CallRequest&) -> fake::Json { return true; });
  openEdition("en_US", false);
  auto fill = [&](const std::vector<std::string>& texts) {
    std::vector<Gtk::Entry*> shown;
    for (auto* entry : find<Gtk::Entry>(window)) {
      if (entry->get_mapped()) shown.push_back(entry);
    }
    ASSERT_EQ(shown.size(), texts.size()) << shownTexts();
    for (std::size_t i = 0; i < texts.size(); ++i) {
      // What the model kept from the form before is replaced.
      clickAt(*shown[i]);
      pressKey(window, GDK_KEY_a, GDK_CONTROL_MASK);
      typeText(window, texts[i]);
      pumpPending();
    }
  };
  for (const char* email : {kEmail, "new@example.com"}) {
    SCOPED_TRACE(email);
    click("Create account.");
    ASSERT_TRUE(pumpUntil([&] { return shows("Username"); })) << shownTexts();
    fill({"Nieuw", email, "Str0ng!Passw0rd"});
    click("Create");
    if (email == std::string(kEmail)) {
      ASSERT_TRUE(pumpUntil([&] { return shows("The account could not be created..."); })) << shownTexts();
      EXPECT_TRUE(shows("Forgot password?")) << "back on the login form";
      continue;
    }
    ASSERT_TRUE(pumpUntil([&] { return shows("Confirm account"); })) << shownTexts();
    fill({"wrong"});
    click("Confirm");
    ASSERT_TRUE(pumpUntil([&] { return shows("The account could not be confirmed..."); })) << shownTexts();
    EXPECT_TRUE(shows("Forgot password?")) << "back on the login form";
  }
  service.handle("tavrixPublicApi", "isEmpty", [](const fake::CallRequest&) -> fake::Json { return false; });
}

TEST_F(LoginDialogGtkTest, TheMaintenanceNoticeInDutchAndDark) {
  openEdition("nl_NL", true);
  ASSERT_TRUE(pumpUntil([&] { return shows("Inloggen") && shows("Wachtwoord vergeten?"); })) << shownTexts();
  screenshot("login-dialog-nl-dark");
  test_support::expectNoEnglishShown("the login form");
  click("Wachtwoord vergeten?");
  ASSERT_TRUE(pumpUntil([&] { return shows("Wachtwoord herstellen"); })) << shownTexts();
  screenshot("login-dialog-reset-nl-dark");
  test_support::expectNoEnglishShown("the password reset form");
  click("Annuleren");

  maintenance = true;
  // The poller asks again 15 seconds after its first answer.
  ASSERT_TRUE(pumpUntil([&] { return shows("Onderhoud in uitvoering"); }, std::chrono::seconds(40))) << shownTexts();
  EXPECT_FALSE(shows("Inloggen"));
  screenshot("login-dialog-maintenance-nl-dark");
  test_support::expectNoEnglishShown("the maintenance notice");
}

TEST_F(LoginDialogGtkTest, TheMaintenanceNoticeInEnglishAndLight) {
  maintenance = true;
  openEdition("en_US", false);
  ASSERT_TRUE(pumpUntil([&] { return shows("Maintenance in progress"); })) << shownTexts();
  EXPECT_TRUE(shows("We apologize for any inconvenience and appreciate your patience."));
  screenshot("login-dialog-maintenance-en-light");
}

TEST_F(LoginDialogGtkTest, TheIllustrationPanelHasRoundedCornersInEnglishAndLight) {
  openEdition("en_US", false);
  expectRoundedIllustrationPanel("login-background-en-light");
}

TEST_F(LoginDialogGtkTest, TheIllustrationPanelHasRoundedCornersInDutchAndDark) {
  openEdition("nl_NL", true);
  expectRoundedIllustrationPanel("login-background-nl-dark");
}

}  // namespace
}  // namespace tavrix
