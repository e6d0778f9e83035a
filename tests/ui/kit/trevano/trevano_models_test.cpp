// The back-office session and stylesheet models against the fake service's
// back-office module.

#include <gtest/gtest.h>

#include "core/extensions/color_extension.h"
#include "core/reactive/zq_provider.h"
#include "engine/view/basic_views.h"
#include "engine/view/build_owner.h"
#include "engine/view/layout_views.h"
#include "engine/view/recording_backend.h"
#include "protocol/client/client.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/fake_trevano.h"
#include "tests/support/fake_service/loop_runner.h"
#include "tests/ui/kit/material/color_text.h"
#include "tests/ui/kit/shell/kit_test_support.h"
#include "ui/kit/shell/zq_color_scheme.h"
#include "ui/kit/shell/zq_customer_theme_model.h"
#include "ui/kit/shell/zq_dark_mode_model.h"
#include "ui/kit/trevano/zq_trevano_client_model.h"
#include "ui/kit/trevano/zq_trevano_logo.h"
#include "ui/kit/trevano/zq_trevano_stylesheet_model.h"

namespace tavrix {
namespace {

using fake::awaitFuture;

using tavrix::testing::hex;

class TrevanoModelsTest : public ::testing::Test {
 protected:
  TrevanoModelsTest() {
    backOffice.install(service);
    client.modules.trevano.setAccount(trevano::BackOfficeAccount{.relationNumber = 1, .contact = backOffice.contact});
    stylesheetModel->setThemeSourceFinder([this] {
      return ZQTrevanoStylesheetModel::ThemeSources{.themeModel = &themeModel, .darkModeModel = &darkMode};
    });
    themeModel.setTheme(ZQCustomerTheme::fenwo);
    themeModel.addListener([this] { ++themeNotified; });
    stylesheetModel->addListener([this] { ++stylesheetNotified; });
  }
  ~TrevanoModelsTest() override {
    stylesheetModel->dispose();
    clientModel->dispose();
    ZQColorSchemes::clearOverridesForTesting();
  }

  // Connects and waits for the stylesheet load that the connection starts.
  bool connectAndLoad() {
    bool connected = awaitFuture(clientModel->connect());
    if (stylesheetModel->pendingLoad()) awaitFuture(*stylesheetModel->pendingLoad());
    return connected;
  }

  testing::TemporaryPreferences prefs;
  fake::FakeService service;
  fake::FakeTrevano backOffice;
  Client client{service.address(), nullptr};
  std::shared_ptr<ZQTrevanoClientModel> clientModel = std::make_shared<ZQTrevanoClientModel>(client);
  std::shared_ptr<ZQTrevanoStylesheetModel> stylesheetModel = std::make_shared<ZQTrevanoStylesheetModel>(clientModel);
  ZQCustomerThemeModel themeModel;
  shell::ZQDarkModeModel darkMode;
  int themeNotified = 0;
  int stylesheetNotified = 0;
};

TEST_F(TrevanoModelsTest, ConnectLoadsTheStylesheetAndRecoloursTheLightScheme) {
  EXPECT_TRUE(clientModel->isNotConnected());
  ASSERT_TRUE(connectAndLoad());
  EXPECT_EQ(clientModel->sessionId(), std::optional<std::string>("session-1"));

  const auto& sheet = stylesheetModel->stylesheetsStyle();
  ASSERT_NE(sheet, nullptr);
  ASSERT_TRUE(sheet->styles);
  EXPECT_EQ(sheet->styles->size(), 2u);
  ASSERT_TRUE(sheet->logo);
  EXPECT_EQ(sheet->logo->url, std::optional<std::string>("/files/logo.png"));
  EXPECT_EQ(stylesheetNotified, 1);
  EXPECT_EQ(themeNotified, 1);

  // "Menu" colours primary and muted, "Inhoud" foreground and background.
  auto scheme = ZQColorSchemes::forCustomer(ZQCustomerTheme::fenwo, ThemeMode::light);
  EXPECT_EQ(hex(scheme.primary), "FF1E3A5F");
  EXPECT_EQ(hex(scheme.muted), "FF1E3A5F");
  EXPECT_EQ(hex(scheme.primaryForeground), "FFFFFFFF");
  EXPECT_EQ(hex(scheme.mutedForeground), "FFFFFFFF");
  EXPECT_EQ(hex(scheme.foreground), "FF222222");
  EXPECT_EQ(hex(scheme.background), "FFFFFFFF");
  // Other customers keep their colours.
  EXPECT_EQ(hex(ZQColorSchemes::forCustomer(ZQCustomerTheme::qo, ThemeMode::light).primary), "FFE4007A");
}

TEST_F(TrevanoModelsTest, DarkModeStoresTheDarkSchemeUnchanged) {
  darkMode.toggleMode();
  ASSERT_TRUE(connectAndLoad());
  auto builtIn = ZQColorSchemes::forCustomer(ZQCustomerTheme::fenwo, ThemeMode::dark);
  EXPECT_EQ(hex(builtIn.primary), "FFB01842");
  EXPECT_EQ(hex(builtIn.foreground), "FFFAFAFA");
  EXPECT_EQ(themeNotified, 1);
}

TEST_F(TrevanoModelsTest, DisconnectDropsTheSessionAndTheStylesheet) {
  ASSERT_TRUE(connectAndLoad());
  int clientNotified = 0;
  clientModel->addListener([&] { ++clientNotified; });
  clientModel->disconnect();
  EXPECT_TRUE(clientModel->isNotConnected());
  EXPECT_EQ(stylesheetModel->stylesheetsStyle(), nullptr);
  EXPECT_EQ(stylesheetNotified, 2);
  // Disconnecting again still notifies.
  clientModel->disconnect();
  EXPECT_EQ(clientNotified, 2);
  // The colours stored for the customer stay.
  EXPECT_EQ(hex(ZQColorSchemes::forCustomer(ZQCustomerTheme::fenwo, ThemeMode::light).primary), "FF1E3A5F");
}

TEST_F(TrevanoModelsTest, NoSessionFromTheBackOfficeClearsTheStylesheet) {
  backOffice.relationNumber = 42;  // the system's account is unknown there
  EXPECT_FALSE(connectAndLoad());
  EXPECT_TRUE(clientModel->isNotConnected());
  EXPECT_EQ(stylesheetModel->stylesheetsStyle(), nullptr);
  EXPECT_EQ(stylesheetNotified, 1);
}

TEST_F(TrevanoModelsTest, NoStylesheetLeavesTheStylesheetAsItWas) {
  ASSERT_TRUE(connectAndLoad());
  auto before = stylesheetModel->stylesheetsStyle();
  backOffice.stylesheet = nullptr;
  clientModel->notifyListeners();
  ASSERT_TRUE(stylesheetModel->pendingLoad());
  awaitFuture(*stylesheetModel->pendingLoad());
  EXPECT_EQ(stylesheetModel->stylesheetsStyle(), before);
}

TEST_F(TrevanoModelsTest, AColourThatDoesNotReadChangesNoColour) {
  backOffice.stylesheet["styles"][0]["backcolor"] = "not a colour";
  bool connected = awaitFuture(clientModel->connect());
  EXPECT_TRUE(connected);
  ASSERT_TRUE(stylesheetModel->pendingLoad());
  EXPECT_ANY_THROW(awaitFuture(*stylesheetModel->pendingLoad()));
  EXPECT_NE(stylesheetModel->stylesheetsStyle(), nullptr);
  EXPECT_EQ(stylesheetNotified, 0);
  EXPECT_EQ(themeNotified, 0);
  EXPECT_EQ(hex(ZQColorSchemes::forCustomer(ZQCustomerTheme::fenwo, ThemeMode::light).primary), "FFB01842");
}

TEST_F(TrevanoModelsTest, ADisposedModelIgnoresALateAnswer) {
  auto connecting = clientModel->connect();
  clientModel->dispose();
  stylesheetModel->dispose();
  EXPECT_ANY_THROW(awaitFuture(connecting));  // the owner is gone
  EXPECT_TRUE(clientModel->isNotConnected());
  EXPECT_EQ(stylesheetNotified, 0);
}

// ---- the logo ----------------------------------------------------------------

namespace ev = engine::view;

class TrevanoLogoTest : public TrevanoModelsTest {
 protected:
  ~TrevanoLogoTest() override {
    owner.setRootView(ev::Empty(), backend.host());
    owner.drawFrame();
  }
  void show() {
    owner.setRootView(
        ZQProvider<ZQTrevanoClientModel>::make(
            {.create = [this](ev::BuildContext&) { return clientModel; },
             .child = ZQProvider<ZQTrevanoStylesheetModel>::make(
                 {.create = [this](ev::BuildContext&) { return stylesheetModel; },
                  .child = ZQTrevanoLogo::make({.fallback = [](ev::BuildContext&) { return ev::Text("fallback"); }})})}),
        backend.host());
    owner.drawFrame();
  }
  // Runs the loop, drawing frames, until the view shows what done asks for.
  bool until(const std::function<bool()>& done) {
    return fake::runLoopUntil([&] {
      owner.drawFrame();
      return done();
    });
  }
  const ev::ImageView* image() {
    auto found = backend.host().findAll<ev::ImageView>();
    return found.empty() ? nullptr : found[0]->viewAs<ev::ImageView>();
  }
  bool showsFallback() { return !backend.host().findAll<ev::TextView>().empty(); }
  std::size_t fileCalls() const {
    std::size_t n = 0;
    for (const auto& call : service.calls()) n += call.body.find(R"("method":"file")") != std::string::npos;
    return n;
  }

  ev::RecordingBackend backend;
  ev::BuildOwner owner{backend};
};

TEST_F(TrevanoLogoTest, TheLogoShowsWhileConnectedAndTheFallbackOtherwise) {
  show();
  EXPECT_TRUE(showsFallback());
  ASSERT_TRUE(connectAndLoad());
  ASSERT_TRUE(until([&] { return image() != nullptr; }));
  EXPECT_FALSE(showsFallback());
  ASSERT_NE(image()->params.bytes, nullptr);
  EXPECT_EQ(image()->params.bytes->size(), fake::FakeTrevano::demoLogo().size());
  EXPECT_EQ(image()->params.width, 160);
  EXPECT_EQ(image()->params.height, 48);

  // Signing out drops the session and the stylesheet: the fallback shows.
  clientModel->disconnect();
  ASSERT_TRUE(until([&] { return showsFallback(); }));
  EXPECT_EQ(image(), nullptr);

  // Connected again, the view does not ask a second time.
  ASSERT_TRUE(connectAndLoad());
  ASSERT_TRUE(until([&] { return image() != nullptr; }));
  EXPECT_EQ(fileCalls(), 1u);
}

TEST_F(TrevanoLogoTest, ALogoWithoutASizeShowsAtItsOwnSize) {
  show();
  ASSERT_TRUE(connectAndLoad());
  ASSERT_TRUE(until([&] { return image() != nullptr && image()->params.width == 160; }));
  // The back office's messages always carry the size; the plain form may not.
  auto unsized = std::make_shared<ZQTrevanoStylesheetModel::Stylesheet>(*stylesheetModel->stylesheetsStyle());
  unsized->logo->width.reset();
  unsized->logo->height.reset();
  stylesheetModel->setStylesheetsStyle(unsized);
  ASSERT_TRUE(until([&] { return image() != nullptr && image()->params.width == -1; }));
  EXPECT_EQ(image()->params.height, -1);
}

TEST_F(TrevanoLogoTest, NoBytesOrAFailedRequestShowTheFallback) {
  struct Case {
    const char* name;
    std::function<void(fake::FakeService&, fake::FakeTrevano&)> arrange;
  };
  const Case cases[] = {
      {"zero bytes", [](fake::FakeService&, fake::FakeTrevano& t) { t.files["/files/logo.png"] = {}; }},
      {"failed",
       [](fake::FakeService& s, fake::FakeTrevano&) {
         s.handle("pkg_trevano_module.trevano", "file",
                  [](const fake::CallRequest&) -> fake::Json { throw fake::ServiceFailure{500, "broken"}; });
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fake::FakeService caseService;
    fake::FakeTrevano caseBackOffice;
    caseBackOffice.install(caseService);
    c.arrange(caseService, caseBackOffice);
    Client caseClient{caseService.address(), nullptr};
    caseClient.modules.trevano.setAccount(trevano::BackOfficeAccount{.relationNumber = 1, .contact = caseBackOffice.contact});
    auto caseClientModel = std::make_shared<ZQTrevanoClientModel>(caseClient);
    auto caseStylesheet = std::make_shared<ZQTrevanoStylesheetModel>(caseClientModel);
    caseStylesheet->setThemeSourceFinder([this] {
      return ZQTrevanoStylesheetModel::ThemeSources{.themeModel = &themeModel, .darkModeModel = &darkMode};
    });
    std::swap(clientModel, caseClientModel);
    std::swap(stylesheetModel, caseStylesheet);
    show();
    ASSERT_TRUE(connectAndLoad());
    // Nothing while the bytes are on their way, then the fallback.
    ASSERT_TRUE(until([&] { return !showsFallback(); }));
    ASSERT_TRUE(until([&] { return showsFallback(); }));
    EXPECT_EQ(image(), nullptr);
    owner.setRootView(ev::Empty(), backend.host());
    owner.drawFrame();
    stylesheetModel->dispose();
    clientModel->dispose();
    std::swap(clientModel, caseClientModel);
    std::swap(stylesheetModel, caseStylesheet);
  }
}

}  // namespace
}  // namespace tavrix
