#pragma once

// The authentication module of the fake service: users with e-mail and
// password, authentication keys, account requests and password resets.
// Passwords and keys are kept only as salted SHA-256 hashes.
//
// Wire form (endpoint "auth.email"):
//   authenticate {email, password} -> auth.AuthenticationResponse
//   createAccountRequest {userName, email, password} -> bool
//   createAccount {email, verificationCode} -> auth.UserInfo or null
//   initiatePasswordReset {email} -> bool
//   resetPassword {verificationCode, password} -> bool
// and (endpoint "auth.status"): isSignedIn -> bool, getUserInfo -> auth.UserInfo
// or null, signOutDevice -> null, signOutAllDevices -> null; and the user
// persister's findUserInfoByAuthId {authId} -> auth.UserInfo or null.

#include "tests/support/fake_service/fake_service.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tavrix::fake {

class FakeAuth {
 public:
  explicit FakeAuth(FakeService& service);

  // Adds a user who can sign in at once; returns the user's id.
  std::int64_t addUser(std::string_view userName, std::string_view email, std::string_view password,
                       bool blocked = false);
  void setBlocked(std::int64_t userId, bool blocked);

  // The user behind an "authorization" header value, when its key is valid.
  std::optional<SignedInUser> userForAuthorization(const std::optional<std::string>& header) const;

  // The code last "mailed" to an address (account request or password reset).
  std::optional<std::string> verificationCode(std::string_view email) const;
  // Receives every code as it is "mailed" (the development service shows it).
  void setMailer(std::function<void(const std::string& email, const std::string& code)> mailer) {
    mailer_ = std::move(mailer);
  }

  // What is stored for a user's password (salt and hash), to show that no
  // clear password is kept.
  std::string storedCredential(std::int64_t userId) const;
  std::size_t keyCount() const { return keys_.size(); }
  // Ends every session the service knows: each key is refused from now on.
  void dropKeys() { keys_.clear(); }

  // The user information record of a user, as the module sends it.
  Json userInfo(std::int64_t userId) const;

 private:
  struct User {
    std::int64_t id = 0;
    std::string userName;
    std::string email;
    std::string salt;
    std::string passwordHash;
    std::int64_t createdMillis = 0;
    bool blocked = false;
  };
  struct Key {
    std::int64_t userId = 0;
    std::string keyHash;
  };
  struct AccountRequest {
    std::string userName;
    std::string email;
    std::string salt;
    std::string passwordHash;
    std::string code;
  };

  Json authenticate(const CallRequest& request);
  Json createAccountRequest(const CallRequest& request);
  Json createAccount(const CallRequest& request);
  Json initiatePasswordReset(const CallRequest& request);
  Json resetPassword(const CallRequest& request);

  User* findByEmail(std::string_view email);
  void mail(const std::string& email, const std::string& code);

  std::map<std::int64_t, User> users_;
  std::map<std::int64_t, Key> keys_;
  std::map<std::string, AccountRequest> accountRequests_;  // by e-mail
  std::map<std::string, std::int64_t> resetCodes_;         // code -> user id
  std::map<std::string, std::string> mailedCodes_;         // e-mail -> code
  std::function<void(const std::string&, const std::string&)> mailer_;
  std::int64_t nextUserId_ = 1;
  std::int64_t nextKeyId_ = 1;
};

}  // namespace tavrix::fake
