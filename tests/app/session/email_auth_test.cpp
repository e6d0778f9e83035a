// E-mail sign-in, account and password calls against the fake service.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/session/email_auth_controller.h"
#include "engine/rpc/auth/auth_records.h"
#include "tests/app/session/session_fixture.h"

namespace tavrix::testing {
namespace {

// Adds one registered user and a controller to the session fixture. The base constructor has
// already connected when these members are initialised, so the client and the session exist by
// then. A test that calls connect() again replaces both and needs a controller of its own.
class EmailAuthTest : public SessionFixture {
 public:
  std::int64_t userId = service.auth().addUser("Anna", kEmail, kPassword);
  std::unique_ptr<EmailAuthController> controller =
      std::make_unique<EmailAuthController>(client->modules.auth, *session);

  // Reads the storage directly under the name that the fixture's "production" key store uses, so
  // the result does not depend on the key store's own reading. Empty when no key is stored.
  std::optional<std::string> storedKey() {
    return settle(storage->getText(AuthenticationKeyStore::keyName("production")));
  }
  // Looks at the session in memory and at both stored entries, the key and the user's information,
  // since a half-finished sign-in could leave just one of them. The announcements are counted from
  // the start of the test, so this holds only while nobody has signed in before.
  void expectNothingRegistered() {
    EXPECT_FALSE(session->isSignedIn());
    EXPECT_EQ(announcements, 0);
    EXPECT_EQ(storedKey(), std::nullopt);
    EXPECT_EQ(settle(keys->get()), std::nullopt);
    EXPECT_EQ(settle(storage->getText(SessionManager::userInfoKey())), std::nullopt);
  }
  // Answers the sign-in with a response of the test's making.
  void answerSignIn(fake::Json response) {
    service.handle("auth.email", "authenticate", [response](const fake::CallRequest&) { return response; });
  }
};

TEST_F(EmailAuthTest, SignInRegistersTheUserAndTheKeyThatLaterCallsCarry) {
  auto info = settle(controller->signIn(kEmail, kPassword));
  ASSERT_TRUE(info);
  EXPECT_EQ(info->id, userId);
  EXPECT_EQ(session->userInfo(), info);
  // Storing the key and the user's information together counts as one change for the listeners.
  EXPECT_EQ(announcements, 1);
  ASSERT_TRUE(storedKey());
  // Asks the service and not the session manager. The client takes its key from the fixture's key
  // store, so a true answer shows that the key went along with the call.
  auto signedIn = client->modules.auth.status.isSignedIn();
  EXPECT_TRUE(settle(signedIn));
}

TEST_F(EmailAuthTest, ARefusedOrIncompleteSignInRegistersNothing) {
  struct Case {
    const char* name;
    const char* password;
    // Receives the test as an argument because the lambdas in the table capture nothing. An empty
    // function means that the service stays as it is.
    std::function<void(EmailAuthTest&)> arrange;
  };
  const Case cases[] = {
      {"wrong password", "wrong", nullptr},
      {"blocked by the service", kPassword, [](EmailAuthTest& t) { t.service.auth().setBlocked(t.userId, true); }},
      {"success without key", kPassword,
       [](EmailAuthTest& t) {
         // The answer claims success and names a key id but has no "key": the success flag alone
         // must not register a session.
         t.answerSignIn({{"__className__", "auth.AuthenticationResponse"},
                         {"success", true},
                         {"keyId", 4},
                         {"userInfo", t.service.auth().userInfo(t.userId)}});
       }},
      {"success without user information", kPassword,
       [](EmailAuthTest& t) {
         t.answerSignIn(
             {{"__className__", "auth.AuthenticationResponse"}, {"success", true}, {"keyId", 4}, {"key", "k"}});
       }},
      {"service failure", kPassword,
       [](EmailAuthTest& t) {
         // The return type is written out because a body that only throws would be deduced as
         // void, which cannot stand in for a handler that returns an answer.
         t.service.handle("auth.email", "authenticate",
                          [](const fake::CallRequest&) -> fake::Json { throw fake::ServiceFailure{500, "down"}; });
       }},
  };
  // The cases share one service and their arrangements are not undone, so their order matters: the
  // first two need the service's own authenticate, which the later ones replace.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.arrange) c.arrange(*this);
    // Each refusal, the service's failure included, comes back as a null user and not as an
    // exception.
    EXPECT_EQ(settle(controller->signIn(kEmail, c.password)), nullptr);
    expectNothingRegistered();
  }
}

TEST_F(EmailAuthTest, ABlockedUserIsRefusedEvenWhenTheServiceHandsOutAKey) {
  // Blocked before the record is fetched, so that the record itself says so; the assertion below
  // makes sure of this.
  service.auth().setBlocked(userId, true);
  auto blockedInfo = service.auth().userInfo(userId);
  ASSERT_TRUE(blockedInfo.at("blocked").get<bool>());
  // The answer is complete, key included, and replaces the service's own refusal, so only the
  // blocked mark in the user's record can make the sign-in fail.
  answerSignIn({{"__className__", "auth.AuthenticationResponse"},
                {"success", true},
                {"keyId", 9},
                {"key", "secret"},
                {"userInfo", blockedInfo}});
  EXPECT_EQ(settle(controller->signIn(kEmail, kPassword)), nullptr);
  expectNothingRegistered();
}

TEST_F(EmailAuthTest, AccountRequestValidationAndPasswordReset) {
  const std::string email = "bert@example.com";
  EXPECT_TRUE(settle(controller->createAccountRequest("Bert", email, "first pass")));
  EXPECT_FALSE(settle(controller->createAccountRequest("Bert", "no address", "first pass")));
  EXPECT_EQ(settle(controller->validateAccount(email, "wrong code")), nullptr);
  // Read after the wrong attempt: the account request outlives a wrong code and can still be
  // completed.
  auto code = service.auth().verificationCode(email);
  ASSERT_TRUE(code);
  auto created = settle(controller->validateAccount(email, *code));
  ASSERT_TRUE(created);
  EXPECT_EQ(created->email, email);
  EXPECT_EQ(created->userName, "Bert");
  EXPECT_FALSE(session->isSignedIn()) << "creating an account signs nobody in";

  EXPECT_TRUE(settle(controller->initiatePasswordReset(email)));
  // The lookup is the one used for the account, so it has to be repeated once the reset has been
  // started.
  auto resetCode = service.auth().verificationCode(email);
  ASSERT_TRUE(resetCode);
  EXPECT_FALSE(settle(controller->resetPassword("wrong code", "second pass")));
  // This code was fetched before the wrong one was tried, so a failed attempt does not use it up.
  EXPECT_TRUE(settle(controller->resetPassword(*resetCode, "second pass")));
  EXPECT_TRUE(settle(controller->signIn(email, "second pass")));
}

TEST_F(EmailAuthTest, CallsThatCannotReachTheServiceReportFailure) {
  std::string deadAddress;
  {
    // The service lives just long enough to give a real loopback address; after the block nothing
    // of it listens there.
    fake::FakeService gone;
    deadAddress = gone.address();
  }
  connect(deadAddress);
  // The fixture's controller was made from the client and session that connect() has just
  // replaced, so the calls go through a new one.
  EmailAuthController offline(client->modules.auth, *session);
  EXPECT_EQ(settle(offline.signIn(kEmail, kPassword)), nullptr);
  EXPECT_FALSE(settle(offline.createAccountRequest("Bert", "bert@example.com", "pass")));
  EXPECT_EQ(settle(offline.validateAccount("bert@example.com", "code")), nullptr);
  EXPECT_FALSE(settle(offline.initiatePasswordReset("bert@example.com")));
  EXPECT_FALSE(settle(offline.resetPassword("code", "pass")));
  // The counter is shared by the session managers from before and after connect(), so neither of
  // them has announced a change.
  EXPECT_EQ(announcements, 0);
}

}  // namespace
}  // namespace tavrix::testing
