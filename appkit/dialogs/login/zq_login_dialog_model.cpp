/*
 * Holds the login dialog's data and runs its service calls. The model's setters normalize a value,
 * store it and notify the listeners, which is how the dialog gets redrawn. The controller's
 * sequences share one pattern: raise the busy count, pause, call the service with values read from
 * the model, lower the count and move the model to the next form. A failed service call is turned
 * into a refusal on the way, so that the steps after it still run. Generating a password stands
 * apart, with no busy count and with its failure passed on.
 */
#include "appkit/dialogs/login/zq_login_dialog_model.h"

#include <utility>

#include "appkit/dialogs/login/i_email_authentication.h"
#include "core/models/shared/zq_small_models.h"
#include "core/reactive/i_application.h"
#include "core/text/text.h"
#include "core/types/zq_uuid_factory.h"
#include "engine/rpc/auth/auth_records.h"
#include "protocol/client/client.h"
#include "ui/forms/zq_validators.h"

namespace tavrix {

using engine::async::Future;

std::string_view toString(EmailAuthenticationForms form) {
  switch (form) {
    case EmailAuthenticationForms::login: return "_EmailAuthenticationForms.login";
    case EmailAuthenticationForms::create: return "_EmailAuthenticationForms.create";
    case EmailAuthenticationForms::confirmCreate: return "_EmailAuthenticationForms.confirmCreate";
    case EmailAuthenticationForms::reset: return "_EmailAuthenticationForms.reset";
    case EmailAuthenticationForms::confirmReset: return "_EmailAuthenticationForms.confirmReset";
  }
  return "";
}

namespace detail {
namespace {

// Keeps "no value" and "empty" apart: none stays none, while "  " becomes "". The setters rely on
// this when they compare old and new.
std::optional<std::string> trimmed(const std::optional<std::string>& value) {
  if (!value) return std::nullopt;
  return text::trim(*value);
}

// Here none, "" and "  " all count as blank, which is what the enabling rules need.
bool blank(const std::optional<std::string>& value) { return !value || text::trim(*value).empty(); }

// The session's calls report failures in their results; should one fail
// anyway, it counts as refused, so that the dialog is never left busy.
template <class T>
Future<T> settled(Future<T> call, T refused) {
  // The await has to be inside the try, as that is where a failed future throws. The refused value
  // is returned in its place, for example false or a null user.
  try {
    co_return co_await std::move(call);
  } catch (...) {
    co_return refused;
  }
}

}  // namespace

// ---- Model ----

std::string ZQLoginDialogModel::username() const { return trimmed(username_).value_or(""); }

// Stored as typed and trimmed when read through username(), so "ann" and "ann " are different
// values here and the second one notifies again.
void ZQLoginDialogModel::setUsername(std::optional<std::string> value) {
  if (value == username_) return;
  username_ = std::move(value);
  notifyListeners();
}

// Compares after trimming: going from "abc" to "abc " changes nothing, and neither the strength
// nor the listeners are touched. None removes the strength as well, whereas an empty string gets
// one calculated.
void ZQLoginDialogModel::setPassword(std::optional<std::string> value) {
  auto stored = trimmed(value);
  if (stored == password_) return;
  password_ = std::move(stored);
  if (value) {
    passwordStrength_ = material::calculatePasswordStrength(*value);
  } else {
    passwordStrength_.reset();
  }
  notifyListeners();
}

// The second notification is needed because setPassword returns early when the password is already
// empty; the raised clear count, which is part of the field's key, would then go unnoticed.
void ZQLoginDialogModel::clearPassword() {
  ++passwordClears_;
  setPassword("");
  notifyListeners();
}

void ZQLoginDialogModel::setEmail(std::optional<std::string> value) {
  std::optional<std::string> stored;
  if (value) stored = text::toLower(text::trim(*value));
  if (stored == email_) return;
  email_ = std::move(stored);
  notifyListeners();
}

void ZQLoginDialogModel::setCode(std::optional<std::string> value) {
  auto stored = trimmed(value);
  if (stored == code_) return;
  code_ = std::move(stored);
  notifyListeners();
}

void ZQLoginDialogModel::setForm(EmailAuthenticationForms form) {
  if (form == form_) return;
  form_ = form;
  notifyListeners();
}

void ZQLoginDialogModel::setPasswordGeneratedCount(int count) {
  if (count == passwordGeneratedCount_) return;
  passwordGeneratedCount_ = count;
  notifyListeners();
}

void ZQLoginDialogModel::setServiceIsEmpty(bool empty) {
  serviceIsEmpty_ = empty;
  notifyListeners();
}

// The early return matters: the login form asks for this value while it is built, and notifying
// for an unchanged answer would build and ask again without end.
void ZQLoginDialogModel::setLatestIsEmpty(bool empty) {
  if (latestIsEmpty_ == empty) return;
  latestIsEmpty_ = empty;
  notifyListeners();
}

// The answer may come after the user has begun typing, so a typed address wins. If the address is
// taken over, a new key makes the e-mail field anew, so that it starts with this text.
void ZQLoginDialogModel::offerRememberedEmail(const std::string& email) {
  if (email_ && *email_ == email) return;
  if (email_ && !email_->empty()) return;
  email_ = email;
  emailFieldKey_ = ZQUuidFactory::instance().newUuid();
  notifyListeners();
}

bool ZQLoginDialogModel::emailValid() const { return email_ && forms::isEmailAddress(*email_); }

bool ZQLoginDialogModel::createEnabled(bool busy) const {
  return !busy && !blank(username_) && !blank(email_) && !blank(password_) && emailValid();
}

bool ZQLoginDialogModel::restoreEnabled() const { return !blank(email_) && emailValid(); }

// The comparison relies on PasswordStrength listing its values from weak to strong. Without a
// calculated strength the answer is false.
bool ZQLoginDialogModel::confirmRestoreEnabled(bool busy) const {
  return !busy && passwordStrength_ && *passwordStrength_ >= material::PasswordStrength::strong;
}

// ---- Controller ----

ZQLoginDialogController::ZQLoginDialogController(std::shared_ptr<ZQLoginDialogModel> model,
                                                 ZQLoginDialogServices services)
    : model_(std::move(model)), s_(std::move(services)) {}

ZQLoginDialogController::~ZQLoginDialogController() = default;

// Both requests run on their own and may be answered in either order. The first answer sets the
// opening state and the latest state alike, so that they agree until a later probe. The callbacks
// hold the model by shared pointer.
void ZQLoginDialogController::start() {
  if (s_.client) {
    s_.client->tavrixPublicApi.isEmpty().then(guard_.bind([model = model_](bool empty) {
      model->setServiceIsEmpty(empty);
      model->setLatestIsEmpty(empty);
    }));
  }
  if (s_.application) {
    s_.application->getCookie(kLoginDialogLastEmail).then(guard_.bind([model = model_](const std::string& email) {
      model->offerRememberedEmail(email);
    }));
  }
}

void ZQLoginDialogController::probeIsEmpty() {
  // The link shows only when the service was empty when the dialog opened.
  if (!s_.client || !model_->serviceIsEmpty()) return;
  s_.client->tavrixPublicApi.isEmpty().then(
      guard_.bind([model = model_](bool empty) { model->setLatestIsEmpty(empty); }));
}

// Comes after busyUp in each sequence, so the dialog can show itself busy before the service is
// called.
Future<void> ZQLoginDialogController::pause() { co_await guard_.bind(Future<void>::delayed(kPause)); }

// Each sequence that raises the count must lower it once on accepted and refused results alike, or
// the dialog stays disabled.
void ZQLoginDialogController::busyUp() {
  if (s_.busy) s_.busy->increment();
}

void ZQLoginDialogController::busyDown() {
  if (s_.busy) s_.busy->decrement();
}

Future<bool> ZQLoginDialogController::signInSequence() {
  const bool signedIn = co_await guard_.bind(doSignIn());
  // doSignIn clears the password but leaves the address, so it can still be read from the model
  // here. The result is handed on after the cookie has been written.
  if (s_.application) {
    // Remembered whatever the result, so that a retry starts from it.
    co_await guard_.bind(s_.application->setCookie(kLoginDialogLastEmail, model_->email().value_or("")));
  }
  co_return signedIn;
}

std::optional<std::string> ZQLoginDialogController::lastSignInNotKept() const {
  return s_.auth ? s_.auth->lastSignInNotKept() : std::nullopt;
}

Future<bool> ZQLoginDialogController::doSignIn() {
  busyUp();
  co_await pause();
  auto call = s_.auth->signIn(model_->email().value_or(""), model_->password().value_or(""));
  const auto user = co_await guard_.bind(settled(std::move(call), IEmailAuthentication::UserInfoPtr{}));
  // A blocked user counts as not signed in, even if the session should hand one over.
  const bool signedIn = user && !user->blocked;
  busyDown();
  // Done after success and failure alike; the call was given its own copy of the text before the
  // wait.
  model_->clearPassword();
  co_return signedIn;
}

Future<bool> ZQLoginDialogController::doCreateAccount() {
  busyUp();
  co_await pause();
  auto call = s_.auth->createAccountRequest(model_->username(), model_->email().value_or(""),
                                            model_->password().value_or(""));
  const bool accepted = co_await guard_.bind(settled(std::move(call), false));
  busyDown();
  model_->setForm(accepted ? EmailAuthenticationForms::confirmCreate : EmailAuthenticationForms::login);
  co_return accepted;
}

// A null user means refused. The form goes back to login in both cases, so the caller needs the
// result to tell them apart.
Future<bool> ZQLoginDialogController::doConfirmAccount() {
  busyUp();
  co_await pause();
  auto call = s_.auth->validateAccount(model_->email().value_or(""), model_->code().value_or(""));
  const auto user = co_await guard_.bind(settled(std::move(call), IEmailAuthentication::UserInfoPtr{}));
  busyDown();
  model_->setForm(EmailAuthenticationForms::login);
  co_return user != nullptr;
}

Future<bool> ZQLoginDialogController::doRestorePassword() {
  busyUp();
  // Old password and code are dropped before the request, so the confirming form starts empty.
  model_->clearPassword();
  model_->setCode("");
  co_await pause();
  auto call = s_.auth->initiatePasswordReset(model_->email().value_or(""));
  const bool accepted = co_await guard_.bind(settled(std::move(call), false));
  busyDown();
  model_->setForm(accepted ? EmailAuthenticationForms::confirmReset : EmailAuthenticationForms::login);
  co_return accepted;
}

Future<bool> ZQLoginDialogController::doConfirmRestorePassword() {
  busyUp();
  co_await pause();
  auto call = s_.auth->resetPassword(model_->code().value_or(""), model_->password().value_or(""));
  const bool changed = co_await guard_.bind(settled(std::move(call), false));
  // Here the form changes before the busy count is lowered, so the next form first appears busy. A
  // refusal leads back to the reset form, where a new code can be requested.
  model_->clearPassword();
  model_->setForm(changed ? EmailAuthenticationForms::login : EmailAuthenticationForms::reset);
  busyDown();
  co_return changed;
}

Future<void> ZQLoginDialogController::generatePassword() {
  auto call = s_.client->tavrixPublicApi.generatePassword(kGeneratedPasswordLength);
  std::string password = co_await guard_.bind(std::move(call));
  // The password is stored before the count is raised: the count changes the field's key, and the
  // field made under the new key must find the new text.
  model_->setPassword(std::move(password));
  model_->setPasswordGeneratedCount(model_->passwordGeneratedCount() + 1);
}

}  // namespace detail
}  // namespace tavrix
