/*
 * Runs the sign-in form's work as coroutines over the auth controller, the client and the stored
 * settings. Each awaited call is first held in a local and then bound to guard_. Sign-in and the
 * two reset steps turn exceptions into a log line and a plain outcome, while lastEmail and
 * generatePassword pass them on to the caller.
 */
#include "app/pages/login_flow.h"

#include <stdexcept>
#include <utility>

#include "app/session/email_auth_controller.h"
#include "core/models/shared/zq_small_models.h"
#include "core/reactive/i_application.h"
#include "core/text/text.h"
#include "engine/async/error_text.h"
#include "engine/log/logger.h"
#include "protocol/client/client.h"
#include "ui/forms/zq_validators.h"

namespace tavrix {
namespace {

using engine::async::Future;

const engine::log::Logger& loginFlowLogger() { return engine::log::Logger::get("LoginFlow"); }

// Counts the busy model up for its life.
class BusyScope {
 public:
  // A null model is accepted and nothing is counted.
  explicit BusyScope(std::shared_ptr<ZQBusyModel> busy) : busy_(std::move(busy)) {
    if (busy_) busy_->increment();
  }
  // As a local of the coroutine it counts down on normal return and on an exception alike.
  ~BusyScope() {
    if (busy_) busy_->decrement();
  }
  // A copy would count down twice for one count up.
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  std::shared_ptr<ZQBusyModel> busy_;
};

}  // namespace

LoginFlow::LoginFlow(LoginFlowParams params) : p_(std::move(params)) {}

LoginFlow::~LoginFlow() = default;

Future<std::optional<std::string>> LoginFlow::lastEmail() {
  if (!p_.application) co_return std::nullopt;
  // The local copy holds the application object while the read is pending.
  auto application = p_.application;
  auto read = application->getCookie(kLastLoginEmail);
  co_return co_await guard_.bind(std::move(read));
}

Future<bool> LoginFlow::signIn(std::string email, std::string password) {
  BusyScope busy(p_.busy);
  bool signedIn = false;
  // Cleared before the call, so reasons from an earlier attempt do not outlast a new one.
  unreachable_.reset();
  notKept_.reset();
  try {
    auto call = p_.auth->signIn(email, std::move(password));
    auto user = co_await guard_.bind(std::move(call));
    if (!user && p_.auth->lastSignInUnreachable() && p_.client) unreachable_ = p_.client->host();
    if (!user) notKept_ = p_.auth->lastSignInNotKept();
    // A blocked user counts as not signed in, and the address is not stored.
    if (user && !user->blocked) {
      // Set before the address is stored: if storing throws, the sign-in still counts.
      signedIn = true;
      if (p_.application) {
        auto store = p_.application->setCookie(kLastLoginEmail, email);
        co_await guard_.bind(std::move(store));
      }
    }
  } catch (...) {
    loginFlowLogger().warning(engine::async::errorText(std::current_exception()));
  }
  co_return signedIn;
}

Future<bool> LoginFlow::requestResetCode(std::string email) {
  BusyScope busy(p_.busy);
  // The trimmed address is both sent and stored.
  email = text::trim(email);
  bool sent = false;
  try {
    auto call = p_.auth->initiatePasswordReset(email);
    sent = co_await guard_.bind(std::move(call));
    if (sent && p_.application) {
      auto store = p_.application->setCookie(kLastLoginEmail, email);
      co_await guard_.bind(std::move(store));
    }
  } catch (...) {
    loginFlowLogger().warning(engine::async::errorText(std::current_exception()));
    sent = false;
  }
  co_return sent;
}

Future<PasswordResetOutcome> LoginFlow::resetPassword(std::string code, std::string password) {
  BusyScope busy(p_.busy);
  // An exception leaves this value in place; an answer of false from the controller becomes
  // mismatch instead.
  PasswordResetOutcome outcome = PasswordResetOutcome::failed;
  try {
    auto call = p_.auth->resetPassword(text::trim(code), text::trim(password));
    const bool changed = co_await guard_.bind(std::move(call));
    outcome = changed ? PasswordResetOutcome::changed : PasswordResetOutcome::mismatch;
  } catch (...) {
    loginFlowLogger().warning(engine::async::errorText(std::current_exception()));
  }
  co_return outcome;
}

Future<std::string> LoginFlow::generatePassword() {
  // Needs a client. The first password that meets the policy ends the loop; after five that do
  // not, the call fails. An exception from the service ends it at once, without another attempt.
  for (int attempt = 0; attempt < kGenerateAttempts; ++attempt) {
    auto call = p_.client->tavrixPublicApi.generatePassword(kGeneratedPasswordLength);
    std::string password = co_await guard_.bind(std::move(call));
    if (forms::meetsPasswordPolicy(password)) co_return password;
  }
  throw std::runtime_error("The service generated no password that meets the password policy");
}

}  // namespace tavrix
