#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/pages/login_flow.h"
#include "ui/forms/zq_validators.h"
#include "app/session/email_auth_controller.h"
#include "core/models/shared/zq_small_models.h"
#include "tests/app/session/session_fixture.h"
#include "tests/support/fake_service/fake_web_page.h"
#include "tests/support/fake_store/fake_public_api.h"
#include "tests/support/fake_store/fake_record_store.h"
#include "tests/ui/kit/shell/kit_test_support.h"

namespace tavrix::testing {
namespace {

// The sign-in and recovery of the shell's pages against the fake service.
class LoginFlowTest : public SessionFixture {
 public:
  fake::FakeRecordStore records{service};
  fake::FakePublicApi publicApi{service, records};
  std::int64_t userId = service.auth().addUser("Anna", kEmail, kPassword);
  std::shared_ptr<FakeApplication> application = std::make_shared<FakeApplication>();
  std::shared_ptr<ZQBusyModel> busy = std::make_shared<ZQBusyModel>();
  std::shared_ptr<EmailAuthController> auth = std::make_shared<EmailAuthController>(client->modules.auth, *session);
  std::vector<int> busyCounts;
  LoginFlow flow{{.auth = auth,
                  .client = std::shared_ptr<Client>(client.get(), [](Client*) {}),
                  .application = application,
                  .busy = busy}};

  LoginFlowTest() {
    busy->addListener([this] { busyCounts.push_back(busy->counter()); });
  }
};

TEST_F(LoginFlowTest, AWrongPasswordIsRefusedAndTheRightOneSignsInAndKeepsTheAddress) {
  EXPECT_FALSE(settle(flow.signIn(kEmail, "wrong")));
  EXPECT_FALSE(session->isSignedIn());
  EXPECT_EQ(application->cookies.count(kLastLoginEmail), 0u);
  EXPECT_EQ(busy->counter(), 0);
  EXPECT_EQ(busyCounts, (std::vector<int>{1, 0}));

  EXPECT_TRUE(settle(flow.signIn(kEmail, kPassword)));
  EXPECT_TRUE(session->isSignedIn());
  EXPECT_EQ(application->cookies[kLastLoginEmail], kEmail);
  EXPECT_EQ(settle(flow.lastEmail()), kEmail);
  EXPECT_EQ(busy->counter(), 0);
}

TEST_F(LoginFlowTest, TheWholeRecoveryCodeNewPasswordAndSignIn) {
  // The address is sent without the blanks around it, and kept.
  EXPECT_TRUE(settle(flow.requestResetCode(std::string("  ") + kEmail + " ")));
  EXPECT_EQ(application->cookies[kLastLoginEmail], kEmail);
  const auto code = service.auth().verificationCode(kEmail);
  ASSERT_TRUE(code);

  EXPECT_EQ(settle(flow.resetPassword("000000", "N3w!Passw0rd")), PasswordResetOutcome::mismatch);
  const std::string password = settle(flow.generatePassword());
  EXPECT_EQ(settle(flow.resetPassword(" " + *code + " ", password)), PasswordResetOutcome::changed);

  EXPECT_FALSE(settle(flow.signIn(kEmail, kPassword)));
  EXPECT_TRUE(settle(flow.signIn(kEmail, password)));
  EXPECT_EQ(busy->counter(), 0);
}

TEST_F(LoginFlowTest, AnAddressTheServiceRefusesSendsNothing) {
  EXPECT_FALSE(settle(flow.requestResetCode("nobody@shop.example")));
  EXPECT_EQ(application->cookies.count(kLastLoginEmail), 0u);
}

TEST_F(LoginFlowTest, AGeneratedPasswordMeetsThePolicyThePageStates) {
  // Weak answers of the service are asked again; the first strong one is offered.
  publicApi.queueGeneratedPasswords({"abcdef", "abcdefghijk1", "ABCDEFGHIJK!", "Kx7#pQ2@mL9$"});
  EXPECT_EQ(settle(flow.generatePassword()), "Kx7#pQ2@mL9$");
  EXPECT_EQ(publicApi.generatorRequests(), (std::vector<std::int64_t>(4, LoginFlow::kGeneratedPasswordLength)));

  // A service that gives no strong one fails the generation.
  publicApi.queueGeneratedPasswords(std::vector<std::string>(LoginFlow::kGenerateAttempts, "weak"));
  EXPECT_THROW(settle(flow.generatePassword()), std::runtime_error);

  // The fake's own generator is strong.
  for (int i = 0; i < 20; ++i) {
    const std::string password = settle(flow.generatePassword());
    EXPECT_EQ(password.size(), 12u);
    EXPECT_TRUE(forms::meetsPasswordPolicy(password)) << password;
  }
}

TEST_F(LoginFlowTest, WithoutAnApplicationObjectNoAddressIsOfferedOrKept) {
  LoginFlow bare{{.auth = auth, .client = std::shared_ptr<Client>(client.get(), [](Client*) {}), .busy = busy}};
  EXPECT_EQ(settle(bare.lastEmail()), std::nullopt);
  EXPECT_TRUE(settle(bare.signIn(kEmail, kPassword)));
}

// A service that cannot be reached is told with its address, not taken
// for a wrong password; a refusal names no address.
TEST_F(LoginFlowTest, AServiceThatCannotBeReachedIsToldWithItsAddress) {
  EXPECT_FALSE(settle(flow.signIn(kEmail, "wrong")));
  EXPECT_EQ(flow.unreachableAddress(), std::nullopt) << "the service refused";
  auto closed = std::make_shared<Client>("http://127.0.0.1:9/", [](auto&&...) {});
  auto far = std::make_shared<EmailAuthController>(closed->modules.auth, *session);
  LoginFlow away{{.auth = far, .client = closed, .busy = busy}};
  EXPECT_FALSE(settle(away.signIn(kEmail, kPassword)));
  EXPECT_EQ(away.unreachableAddress(), std::optional<std::string>("http://127.0.0.1:9/"));
  EXPECT_FALSE(session->isSignedIn());
}

// An address that answers with a web page (a site's page, or its page of a
// path it does not have) is told as no service, not as a wrong password nor
// as an address out of reach.
TEST_F(LoginFlowTest, AnAddressThatAnswersWithAWebPageIsToldAsNoService) {
  for (const unsigned status : {200u, 404u}) {
    SCOPED_TRACE(status);
    fake::FakeWebPage site(status);
    auto page = std::make_shared<Client>(site.address(), [](auto&&...) {});
    auto there = std::make_shared<EmailAuthController>(page->modules.auth, *session);
    LoginFlow flow{{.auth = there, .client = page, .busy = busy}};
    EXPECT_FALSE(settle(flow.signIn(kEmail, kPassword)));
    EXPECT_GE(site.requests(), 1u);
    EXPECT_EQ(flow.notAServiceAddress(), std::optional<std::string>(site.address()));
    EXPECT_EQ(flow.unreachableAddress(), std::nullopt);
    EXPECT_FALSE(session->isSignedIn());
  }
  // The service itself refusing the password is neither.
  EXPECT_FALSE(settle(flow.signIn(kEmail, "wrong")));
  EXPECT_EQ(flow.notAServiceAddress(), std::nullopt);
}

}  // namespace
}  // namespace tavrix::testing
