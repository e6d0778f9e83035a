/*
 * Runs the authentication calls as coroutines that log an exception and end with null or false.
 * Most pass the service's answer straight on; signIn also checks it, has the session manager
 * register the user and records in unreachable_ or notKept_ why no session came about. Those two
 * describe the latest sign-in only, so they must be read before another one starts.
 */
#include "app/session/email_auth_controller.h"

#include <exception>
#include <utility>

#include "app/session/secure_storage.h"
#include "app/session/session_manager.h"
#include "engine/async/error_text.h"
#include "engine/async/outcome.h"
#include "engine/log/logger.h"
#include "engine/rpc/auth/auth_module.h"
#include "engine/rpc/rpc_errors.h"

namespace tavrix {

using engine::async::Future;

namespace {

const engine::log::Logger& emailAuthControllerLogger() { return engine::log::Logger::get("EmailAuthController"); }

// Rethrows the stored exception to reach its text, so error must not be null. The last handler
// covers types outside std::exception.
void logFailure(const char* what, std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    emailAuthControllerLogger().info(std::string(what) + " failed: " + e.what());
  } catch (...) {
    emailAuthControllerLogger().info(std::string(what) + " failed");
  }
}

}  // namespace

EmailAuthController::EmailAuthController(engine::rpc::auth::Caller& auth, SessionManager& sessionManager)
    : auth_(auth), sessionManager_(sessionManager) {}

EmailAuthController::~EmailAuthController() = default;

Future<EmailAuthController::UserInfoPtr> EmailAuthController::signIn(std::string email, std::string password) {
  // Carries the exception out of its handler to the one log call at the end; the other outcomes
  // return before reaching it.
  std::exception_ptr failure;
  unreachable_ = false;
  notKept_.reset();
  try {
    auto call = auth_.email.authenticate(email, password);
    auto response = co_await guard_.bind(call);
    // A refusal, an incomplete answer or a blocked user leaves both reasons clear, which is how a
    // caller tells these from an unreachable service or a session that was not kept.
    if (!response.success || !response.userInfo || !response.keyId || !response.key) co_return nullptr;
    // A blocked user gets no session on this machine, whatever the service answered.
    if (response.userInfo->blocked) {
      emailAuthControllerLogger().info("Sign-in refused: the user is blocked");
      co_return nullptr;
    }
    auto registered = sessionManager_.registerSignedInUser(response.userInfo, *response.keyId, *response.key);
    // The outcome arrives as a value, so a failed registration is dealt with here and is not
    // mistaken by the handlers below for a failure of the service's call.
    const auto kept = co_await engine::async::outcomeOf(guard_, registered);
    if (kept.failed()) {
      // The service took the sign-in; the session's place on this computer
      // cannot be written (a folder where its file belongs, say).
      notKept_ = engine::async::errorText(kept.failure());
      emailAuthControllerLogger().warning("The session could not be kept: " + *notKept_);
      co_return nullptr;
    }
    co_return response.userInfo;
  } catch (const engine::rpc::ClientError& error) {
    // Status -1: the call never reached the service.
    unreachable_ = error.status() == -1;
    failure = std::current_exception();
  } catch (const engine::rpc::TimeoutError&) {
    // No answer in time counts as unreachable, like a call that was never delivered.
    unreachable_ = true;
    failure = std::current_exception();
  } catch (const SecureStorageError& error) {
    // The key of the sign-in's call lies where the session is kept: that
    // place cannot be read.
    notKept_ = error.what();
    failure = std::current_exception();
  } catch (...) {
    failure = std::current_exception();
  }
  logFailure("signIn", failure);
  co_return nullptr;
}

// False stands for a refusal as well as a failed call; only the log tells them apart.
Future<bool> EmailAuthController::resetPassword(std::string verificationCode, std::string password) {
  std::exception_ptr failure;
  try {
    auto call = auth_.email.resetPassword(verificationCode, password);
    // Awaited inside the try, so a failure that arrives with the answer is caught like one thrown
    // when the call starts.
    co_return co_await guard_.bind(call);
  } catch (...) {
    failure = std::current_exception();
  }
  logFailure("resetPassword", failure);
  co_return false;
}

Future<bool> EmailAuthController::initiatePasswordReset(std::string email) {
  std::exception_ptr failure;
  try {
    auto call = auth_.email.initiatePasswordReset(email);
    co_return co_await guard_.bind(call);
  } catch (...) {
    failure = std::current_exception();
  }
  logFailure("initiatePasswordReset", failure);
  co_return false;
}

// Creates the account through the module's createAccount but registers nothing with the session
// manager; a session still needs signIn.
Future<EmailAuthController::UserInfoPtr> EmailAuthController::validateAccount(std::string email,
                                                                             std::string verificationCode) {
  std::exception_ptr failure;
  try {
    auto call = auth_.email.createAccount(email, verificationCode);
    co_return co_await guard_.bind(call);
  } catch (...) {
    failure = std::current_exception();
  }
  logFailure("validateAccount", failure);
  co_return nullptr;
}

Future<bool> EmailAuthController::createAccountRequest(std::string userName, std::string email,
                                                       std::string password) {
  std::exception_ptr failure;
  try {
    auto call = auth_.email.createAccountRequest(userName, email, password);
    co_return co_await guard_.bind(call);
  } catch (...) {
    failure = std::current_exception();
  }
  logFailure("createAccountRequest", failure);
  co_return false;
}

}  // namespace tavrix
