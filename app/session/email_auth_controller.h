#pragma once

// The e-mail sign-in, account and password calls of the authentication
// module. Every call catches every failure and reports it through its result.

#include <memory>
#include <optional>
#include <string>

#include "appkit/dialogs/login/i_email_authentication.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"

namespace engine::rpc::auth {
class Caller;
struct UserInfo;
}  // namespace engine::rpc::auth

namespace tavrix {

class SessionManager;

class EmailAuthController final : public IEmailAuthentication {
 public:
  // Both must outlive the controller.
  EmailAuthController(engine::rpc::auth::Caller& auth, SessionManager& sessionManager);
  ~EmailAuthController() override;
  EmailAuthController(const EmailAuthController&) = delete;
  EmailAuthController& operator=(const EmailAuthController&) = delete;

  // Signs in. When the answer reports success with the user's information, a
  // key id and a key, and the user is not blocked, the session manager
  // registers the user and the user's information is the result; otherwise
  // (and on any failure) nothing is registered and the result is null.
  engine::async::Future<UserInfoPtr> signIn(std::string email, std::string password) override;
  // The last sign-in failed because the service could not be reached (no
  // connection, no answer in time), not because it refused.
  bool lastSignInUnreachable() const { return unreachable_; }
  std::optional<std::string> lastSignInNotKept() const override { return notKept_; }
  engine::async::Future<bool> resetPassword(std::string verificationCode, std::string password) override;
  engine::async::Future<bool> initiatePasswordReset(std::string email) override;
  // The new account's user information, or null.
  engine::async::Future<UserInfoPtr> validateAccount(std::string email, std::string verificationCode) override;
  engine::async::Future<bool> createAccountRequest(std::string userName, std::string email, std::string password) override;

 private:
  engine::rpc::auth::Caller& auth_;
  SessionManager& sessionManager_;
  bool unreachable_ = false;
  std::optional<std::string> notKept_;
  // Nothing of a call's end runs once the controller is gone.
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
