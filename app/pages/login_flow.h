#pragma once

// What the shell's sign-in form and password recovery do, without views:
// each operation counts the busy model up while it runs, stores the address
// of a successful sign-in or reset request as "last.login.email", and tells
// its outcome; the views show the toasts.

#include <memory>
#include <optional>
#include <string>

#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"

namespace tavrix {

class Client;
class EmailAuthController;
class IApplication;
class ZQBusyModel;

inline constexpr const char* kLastLoginEmail = "last.login.email";

enum class PasswordResetOutcome { changed, mismatch, failed };

struct LoginFlowParams {
  std::shared_ptr<EmailAuthController> auth{};
  std::shared_ptr<Client> client{};
  // None: no address is read or stored.
  std::shared_ptr<IApplication> application{};
  std::shared_ptr<ZQBusyModel> busy{};
};

class LoginFlow {
 public:
  // The length asked of the service's password generator.
  static constexpr int kGeneratedPasswordLength = 12;
  // How often a generated password that breaks the policy is asked again.
  static constexpr int kGenerateAttempts = 5;

  explicit LoginFlow(LoginFlowParams params);
  ~LoginFlow();
  LoginFlow(const LoginFlow&) = delete;
  LoginFlow& operator=(const LoginFlow&) = delete;

  // The stored address (empty when none); none without an application object.
  engine::async::Future<std::optional<std::string>> lastEmail();
  // Signs in with the texts as given; true when signed in (then the address
  // is stored). A refused or failed sign-in is false.
  engine::async::Future<bool> signIn(std::string email, std::string password);
  // After a sign-in that failed because the service could not be reached:
  // the service's address; none otherwise.
  std::optional<std::string> unreachableAddress() const { return unreachable_; }
  // After a sign-in that came to nothing: why this computer could not keep
  // the session the service gave, if that was what failed.
  std::optional<std::string> sessionNotKept() const { return notKept_; }
  // Asks the service to mail a reset code to the trimmed address; true when
  // it accepted (then the address is stored).
  engine::async::Future<bool> requestResetCode(std::string email);
  // Sets the new password with the code, both trimmed.
  engine::async::Future<PasswordResetOutcome> resetPassword(std::string code, std::string password);
  // A password of kGeneratedPasswordLength characters from the service that
  // meets the password policy; fails when the service gives none that does.
  engine::async::Future<std::string> generatePassword();

 private:
  LoginFlowParams p_;
  std::optional<std::string> unreachable_;
  std::optional<std::string> notKept_;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
