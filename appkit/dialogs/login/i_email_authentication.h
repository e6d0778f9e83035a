#pragma once

// The e-mail sign-in, account and password calls that the login dialog
// needs of the session, filled in by the session layer and provided to the
// view tree. No call fails: a failure comes back as false or as null.

#include <memory>
#include <optional>
#include <string>

#include "engine/async/future.h"

namespace engine::rpc::auth {
struct UserInfo;
}

namespace tavrix {

class IEmailAuthentication {
 public:
  using UserInfoPtr = std::shared_ptr<const engine::rpc::auth::UserInfo>;

  virtual ~IEmailAuthentication() = default;

  // The signed-in user (registered with the session), or null; a blocked
  // user is null.
  virtual engine::async::Future<UserInfoPtr> signIn(std::string email, std::string password) = 0;
  // Why the last sign-in came to nothing although the service took it: this
  // computer could not keep the session (its place cannot be written). None
  // for any other end of a sign-in.
  virtual std::optional<std::string> lastSignInNotKept() const { return std::nullopt; }
  virtual engine::async::Future<bool> resetPassword(std::string verificationCode, std::string password) = 0;
  virtual engine::async::Future<bool> initiatePasswordReset(std::string email) = 0;
  // The confirmed account's user, or null.
  virtual engine::async::Future<UserInfoPtr> validateAccount(std::string email, std::string verificationCode) = 0;
  virtual engine::async::Future<bool> createAccountRequest(std::string userName, std::string email,
                                                           std::string password) = 0;
};

}  // namespace tavrix
