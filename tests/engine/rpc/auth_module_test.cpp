// The authentication module's client against the fake service.

#include "engine/rpc/auth/auth_module.h"

#include "engine/log/logger.h"
#include "engine/rpc/rpc_client.h"
#include "engine/rpc/rpc_errors.h"
#include "tests/engine/rpc/rpc_test_support.h"
#include "tests/support/fake_service/fake_auth.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/loop_runner.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine::rpc::auth {
namespace {

using tavrix::fake::awaitFuture;
using tavrix::fake::FakeService;
using tavrix::fake::Json;

class AuthModuleTest : public ::testing::Test {
 protected:
  // The manager is shared with the client, so a key that a test puts into `keys_` is the one the
  // client's next call sends.
  AuthModuleTest() { client_.setAuthenticationKeyManager(keys_); }

  // Signs in like the session shell does: keeps the key with the key manager.
  AuthenticationResponse signIn(std::string_view email, std::string_view password) {
    auto response = awaitFuture(auth_.email.authenticate(email, password));
    // Waits for the key to be stored, so that the next call already carries it. A refused sign-in
    // skips this and leaves the current key as it was.
    if (response.success && response.keyId && response.key) awaitFuture(keys_->put(keyText(*response.keyId, *response.key)));
    return response;
  }

  // The service comes first because the client needs its address, and the caller last because it
  // works through the client.
  FakeService service_;
  std::shared_ptr<testing::MemoryKeyManager> keys_ = std::make_shared<testing::MemoryKeyManager>();
  RpcClient client_{service_.address(), nullptr, nullptr};
  Caller auth_{client_};
};

TEST_F(AuthModuleTest, SignInGivesKeyAndUserAndLaterCallsAreAuthenticated) {
  std::int64_t id = service_.auth().addUser("Ann Smit", "ann@example.org", "s3cret!");
  EXPECT_FALSE(awaitFuture(auth_.status.isSignedIn()));
  EXPECT_EQ(awaitFuture(auth_.status.getUserInfo()), nullptr);

  // The address is typed in another case than it was registered in: the account is found all the
  // same, and the answer carries the registered spelling.
  auto response = signIn("ANN@example.org", "s3cret!");
  ASSERT_TRUE(response.success);
  ASSERT_TRUE(response.userInfo);
  EXPECT_EQ(response.userInfo->id, id);
  EXPECT_EQ(response.userInfo->email, "ann@example.org");
  EXPECT_EQ(response.userInfo->userName, "Ann Smit");
  // The client sends the address as typed, so ignoring case is the service's work. The method name
  // travels in the body after the arguments.
  EXPECT_EQ(service_.calls().back().body, R"({"email":"ANN@example.org","password":"s3cret!","method":"authenticate"})");

  EXPECT_TRUE(awaitFuture(auth_.status.isSignedIn()));
  auto info = awaitFuture(auth_.status.getUserInfo());
  ASSERT_TRUE(info);
  EXPECT_EQ(info->id, id);
  EXPECT_EQ(service_.calls().back().authorization, basicAuthorization(*keys_->key()));
}

TEST_F(AuthModuleTest, ServiceSeesTheSignedInUserOfACall) {
  std::int64_t id = service_.auth().addUser("Hal", "hal@example.org", "pw");
  service_.handle("tavrixUserPersister", "findByAuthId",
                  [](const tavrix::fake::CallRequest& request) { return Json(request.requireUser().userId); });
  // The same call is made before and after signing in; only the key in the manager differs between
  // the two.
  auto call = [&] { return awaitFuture(client_.callServerEndpoint("tavrixUserPersister", "findByAuthId", Json::object())); };
  EXPECT_THROW(call(), UnauthorizedError);
  signIn("hal@example.org", "pw");
  EXPECT_EQ(call(), Json(id));
}

TEST_F(AuthModuleTest, RefusedSignInsGiveNoKey) {
  service_.auth().addUser("Bo", "bo@example.org", "right");
  service_.auth().addUser("Cy", "cy@example.org", "pw", /*blocked=*/true);
  struct Case {
    const char* email;
    const char* password;
    const char* reason;
  };
  // An unknown address and a wrong password give the same reason, so the answer does not tell
  // whether an address is registered. The blocked user's password is right, which singles out the
  // block as the cause.
  for (const Case& c : {Case{"bo@example.org", "wrong", "invalidCredentials"},
                        Case{"nobody@example.org", "right", "invalidCredentials"},
                        Case{"cy@example.org", "pw", "blocked"}}) {
    SCOPED_TRACE(c.email);
    auto response = signIn(c.email, c.password);
    EXPECT_FALSE(response.success);
    EXPECT_FALSE(response.key);
    EXPECT_EQ(response.failReason, c.reason);
  }
  EXPECT_FALSE(keys_->key());
  EXPECT_EQ(service_.auth().keyCount(), 0u);
}

TEST_F(AuthModuleTest, SignOutOfThisDeviceOrOfAllDevices) {
  service_.auth().addUser("Ann", "ann@example.org", "pw");
  signIn("ann@example.org", "pw");
  // The manager holds one key at a time, so the first has to be copied before the second sign-in
  // overwrites it.
  std::string firstKey = *keys_->key();
  signIn("ann@example.org", "pw");  // a second device
  std::string secondKey = *keys_->key();
  EXPECT_EQ(service_.auth().keyCount(), 2u);

  // Ends only the key that this call carries, the second one. Putting the first back then plays
  // the other device.
  awaitFuture(auth_.status.signOutDevice());
  EXPECT_FALSE(awaitFuture(auth_.status.isSignedIn()));
  awaitFuture(keys_->put(firstKey));
  EXPECT_TRUE(awaitFuture(auth_.status.isSignedIn())) << "the other device stays signed in";

  // Brings the count back to two keys, the first and a new one, so that signing out everywhere has
  // more than the caller's own key to remove.
  signIn("ann@example.org", "pw");
  awaitFuture(auth_.status.signOutAllDevices());
  EXPECT_EQ(service_.auth().keyCount(), 0u);
  // The first key did not make the sign-out call, yet it must be dead too.
  awaitFuture(keys_->put(firstKey));
  EXPECT_FALSE(awaitFuture(auth_.status.isSignedIn()));
}

TEST_F(AuthModuleTest, AccountRequestAndCreationWithTheMailedCode) {
  EXPECT_TRUE(awaitFuture(auth_.email.createAccountRequest("Dee", "dee@example.org", "first")));
  // Reads the code directly from the fake service, in place of the mail that would bring it to the
  // user.
  auto code = service_.auth().verificationCode("dee@example.org");
  ASSERT_TRUE(code);
  // A wrong code gives null rather than an error, and it does not use up the pending request: the
  // right code still works on the next line.
  EXPECT_EQ(awaitFuture(auth_.email.createAccount("dee@example.org", "wrong")), nullptr);
  auto created = awaitFuture(auth_.email.createAccount("dee@example.org", *code));
  ASSERT_TRUE(created);
  EXPECT_EQ(created->userName, "Dee");
  // The password comes from the request; createAccount itself was given only the address and the
  // code.
  EXPECT_TRUE(signIn("dee@example.org", "first").success);
  EXPECT_FALSE(awaitFuture(auth_.email.createAccountRequest("Dee", "dee@example.org", "again")))
      << "the address is taken";
}

TEST_F(AuthModuleTest, PasswordResetWithTheMailedCode) {
  service_.auth().addUser("Eva", "eva@example.org", "old");
  EXPECT_FALSE(awaitFuture(auth_.email.initiatePasswordReset("nobody@example.org")));
  EXPECT_TRUE(awaitFuture(auth_.email.initiatePasswordReset("eva@example.org")));
  auto code = service_.auth().verificationCode("eva@example.org");
  ASSERT_TRUE(code);
  // A wrong code must neither change the password nor spend the real code, which is used right
  // after.
  EXPECT_FALSE(awaitFuture(auth_.email.resetPassword("bad-code", "new")));
  EXPECT_TRUE(awaitFuture(auth_.email.resetPassword(*code, "new")));
  EXPECT_FALSE(awaitFuture(auth_.email.resetPassword(*code, "newer"))) << "a code serves once";
  // Checked after the refused second use, so "new" being accepted below also shows that "newer"
  // was not stored.
  EXPECT_FALSE(signIn("eva@example.org", "old").success);
  EXPECT_TRUE(signIn("eva@example.org", "new").success);
}

TEST_F(AuthModuleTest, NeitherPasswordsNorKeysAreKeptInClearOrLogged) {
  std::vector<std::string> lines;
  auto previous = log::rootLevel();
  // At the level ALL no message escapes the check because of its level.
  log::setRootLevel(log::Level::ALL);
  auto handler = log::addHandler([&](const log::LogRecord& record) { lines.push_back(record.message); });

  std::int64_t id = service_.auth().addUser("Fay", "fay@example.org", "Pa55word");
  auto response = signIn("fay@example.org", "Pa55word");
  awaitFuture(auth_.status.getUserInfo());
  // The handler refers to the local `lines`, so it must go before the test ends. Both are undone
  // ahead of the ASSERT below, which would leave the test early.
  log::removeHandler(handler);
  log::setRootLevel(previous);

  ASSERT_TRUE(response.key);
  std::string stored = service_.auth().storedCredential(id);
  EXPECT_EQ(stored.find("Pa55word"), std::string::npos);
  // The 32 bytes of a SHA-256 digest take 64 characters when written as hex digits.
  EXPECT_EQ(stored.size(), 32u + 1u + 64u) << "salt, separator and SHA-256";
  for (const auto& line : lines) {
    EXPECT_EQ(line.find("Pa55word"), std::string::npos) << line;
    EXPECT_EQ(line.find(*response.key), std::string::npos) << line;
  }
}

TEST(AuthRecordsTest, UserInfoKeepsItsFieldsThroughItsJson) {
  UserInfo info;
  info.id = 42;
  info.userName = "Gus";
  info.email = "gus@example.org";
  info.created = 1767225600123;
  info.scopeNames = {"admin"};
  Json json = info.toJson();
  // Compares the whole text, which fixes the field order, the class name and the default
  // `blocked`. The time is kept in milliseconds and written in UTC, so the trailing 123 becomes
  // ".123Z".
  EXPECT_EQ(json.dump(),
            R"({"__className__":"auth.UserInfo","id":42,"userName":"Gus","email":"gus@example.org",)"
            R"("created":"2026-01-01T00:00:00.123Z","scopeNames":["admin"],"blocked":false})");
  auto back = UserInfo::fromJson(json);
  EXPECT_EQ(back->id, 42);
  EXPECT_EQ(back->created, info.created);
  EXPECT_EQ(back->scopeNames, info.scopeNames);
  // A record with only a name is refused instead of being filled up with defaults.
  EXPECT_THROW(UserInfo::fromJson(Json{{"userName", "x"}}), nlohmann::json::exception);
}

}  // namespace
}  // namespace engine::rpc::auth
