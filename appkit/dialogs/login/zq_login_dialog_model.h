#pragma once

// What the login dialog holds and does, without views: the values of its
// five forms (login, create account, confirm the account, request a reset
// code, set a new password), which form shows, and the requests that move
// between them. Every request counts the busy model up, waits a second,
// asks the session and counts down again; none fails.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/reactive/zq_change_notifier.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "ui/kit/material/password_strength.h"

namespace tavrix {

class Client;
class IApplication;
class IEmailAuthentication;
class ZQBusyModel;

inline constexpr const char* kLoginDialogLastEmail = "last.login.email";

enum class EmailAuthenticationForms { login, create, confirmCreate, reset, confirmReset };

// "_EmailAuthenticationForms.login" and so on, as the log lines read.
std::string_view toString(EmailAuthenticationForms form);

namespace detail {

class ZQLoginDialogModel final : public ZQChangeNotifier {
 public:
  // Trimmed.
  std::string username() const;
  void setUsername(std::optional<std::string> value);
  // Stored trimmed; the strength is of the text as typed.
  const std::optional<std::string>& password() const { return password_; }
  void setPassword(std::optional<std::string> value);
  // Empties the password; the password fields are keyed by how often.
  void clearPassword();
  int passwordClears() const { return passwordClears_; }
  // Stored trimmed and in lower case.
  const std::optional<std::string>& email() const { return email_; }
  void setEmail(std::optional<std::string> value);
  // Stored trimmed.
  const std::optional<std::string>& code() const { return code_; }
  void setCode(std::optional<std::string> value);

  EmailAuthenticationForms form() const { return form_; }
  void setForm(EmailAuthenticationForms form);
  int passwordGeneratedCount() const { return passwordGeneratedCount_; }
  void setPasswordGeneratedCount(int count);
  bool serviceIsEmpty() const { return serviceIsEmpty_; }
  void setServiceIsEmpty(bool empty);
  // The latest answer of the service's emptiness probe of the login form.
  std::optional<bool> latestIsEmpty() const { return latestIsEmpty_; }
  void setLatestIsEmpty(bool empty);
  // The login form's e-mail field is keyed by this: a new one whenever the
  // remembered address is filled in.
  const std::string& emailFieldKey() const { return emailFieldKey_; }
  // The remembered address, stored as it comes, when nothing was typed.
  void offerRememberedEmail(const std::string& email);
  const std::optional<material::PasswordStrength>& passwordStrength() const { return passwordStrength_; }

  // The rules of the forms' buttons.
  bool emailValid() const;
  bool createEnabled(bool busy) const;
  bool restoreEnabled() const;
  bool confirmRestoreEnabled(bool busy) const;
  // The "Create account." link of the login form shows.
  bool createLinkShown() const { return serviceIsEmpty_ && latestIsEmpty_.value_or(false); }

 private:
  std::optional<std::string> username_, password_, email_, code_;
  EmailAuthenticationForms form_ = EmailAuthenticationForms::login;
  int passwordGeneratedCount_ = 0;
  int passwordClears_ = 0;
  bool serviceIsEmpty_ = false;
  std::optional<bool> latestIsEmpty_;
  std::string emailFieldKey_ = "email.key";
  std::optional<material::PasswordStrength> passwordStrength_;
};

struct ZQLoginDialogServices {
  std::shared_ptr<IEmailAuthentication> auth{};
  std::shared_ptr<Client> client{};
  // None: the address is neither read nor stored.
  std::shared_ptr<IApplication> application{};
  std::shared_ptr<ZQBusyModel> busy{};
};

class ZQLoginDialogController {
 public:
  static constexpr std::chrono::milliseconds kPause{1000};
  static constexpr std::int64_t kGeneratedPasswordLength = 10;

  ZQLoginDialogController(std::shared_ptr<ZQLoginDialogModel> model, ZQLoginDialogServices services);
  ~ZQLoginDialogController();
  ZQLoginDialogController(const ZQLoginDialogController&) = delete;
  ZQLoginDialogController& operator=(const ZQLoginDialogController&) = delete;

  // Asks whether the service is empty and reads the remembered address.
  void start();
  // Asks the emptiness again (the login form's link follows the latest answer).
  void probeIsEmpty();

  // Signs in and then remembers the address, whatever the result; true when
  // signed in.
  engine::async::Future<bool> signInSequence();
  // After a sign-in that came to nothing: why this computer could not keep
  // the session the service gave, if that was what failed.
  std::optional<std::string> lastSignInNotKept() const;
  engine::async::Future<bool> doSignIn();
  // True when the service accepted; the form follows the result.
  engine::async::Future<bool> doCreateAccount();
  engine::async::Future<bool> doConfirmAccount();
  engine::async::Future<bool> doRestorePassword();
  engine::async::Future<bool> doConfirmRestorePassword();
  // Fills in a password of the service's generator; fails as the call fails.
  engine::async::Future<void> generatePassword();

  ZQLoginDialogModel& model() { return *model_; }
  const ZQLoginDialogServices& services() const { return s_; }

 private:
  engine::async::Future<void> pause();
  void busyUp();
  void busyDown();

  std::shared_ptr<ZQLoginDialogModel> model_;
  ZQLoginDialogServices s_;
  engine::async::LifetimeGuard guard_;
};

}  // namespace detail
}  // namespace tavrix
