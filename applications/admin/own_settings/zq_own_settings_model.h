#pragma once

// The signed-in user's own settings without a screen (the impersonated
// user's while one is impersonated): the record is read again from the
// service, locked while the dialog is open and given back with the user's
// id when it goes; Validate and Save go to the service. The dialog is busy
// until the record is read; a record that cannot be read, or that another
// holds locked, closes the dialog with a message.
//
// The new password: its strength decides whether Save is offered; its
// length (6 to 127 characters) is checked on the typed text before
// anything is sent; Save sends its Base64 form in the record's "password"
// row, Validate sends "x" as often as it has characters; the typed text
// never enters the record, and the encoded form leaves it after each call.
//
//   model_ = std::make_shared<ZQOwnSettingsModel>(services, close);
//   model_->start();
//   model_->passwordChanged("geheim-wachtwoord-2024");
//   model_->save(form.fetchData(), texts);

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "engine/view/listenable.h"
#include "ui/kit/material/password_strength.h"

namespace tavrix {

class Client;
class EventBus;
class IDatabaseObject;
class TavrixText;
class TavrixUser;
class TavrixValidationResult;
class ZQUserInfoModel;

struct ZQOwnSettingsServices {
  Client* client = nullptr;
  EventBus* bus = nullptr;
  std::shared_ptr<ZQUserInfoModel> user{};
  // The locale the service validates in ("en_US", "nl_NL").
  std::function<std::string()> locale{};
  // The language of the messages.
  std::function<const TavrixText&()> texts{};
};

class ZQOwnSettingsModel final : public engine::view::ChangeNotifier {
 public:
  static constexpr int kCancelDelay = 500;
  static constexpr double kRowHeight = 42, kChromeHeight = 164, kMaxHeight = 520;

  // close: with true after a save, false otherwise; once.
  ZQOwnSettingsModel(ZQOwnSettingsServices services, std::function<void(bool)> close);
  ~ZQOwnSettingsModel() override;

  // Reads the record on the next micro-task, then locks it.
  engine::async::Future<void> start();
  // Gives the lock back (with the user's id) when it was granted.
  void dispose() override;

  bool busy() const { return busy_; }
  const std::shared_ptr<IDatabaseObject>& record() const { return record_; }
  bool hasRecord() const;
  const std::shared_ptr<const TavrixValidationResult>& report() const { return report_; }
  // (n + 2) × 42 + 164 for n definitions of the record, at most 520.
  double height() const;
  static double heightFor(std::size_t definitions);

  // ---- The password ----
  void passwordChanged(const std::string& typed);
  material::PasswordStrength strength() const { return strength_; }
  const std::optional<std::string>& encodedPassword() const { return encoded_; }
  // Not busy, and the password (if any) strong enough.
  bool saveEnabled() const;

  // ---- The buttons ----
  // Each takes the form's data as the record first.
  engine::async::Future<void> validate(std::shared_ptr<IDatabaseObject> data);
  engine::async::Future<void> save(std::shared_ptr<IDatabaseObject> data);
  void cancel();

 private:
  engine::async::Future<std::shared_ptr<TavrixValidationResult>> callValidate(bool withPassword);
  // The typed password's length rule; false (with the report shown) when broken.
  bool passwordLengthOk();
  void showReport(std::shared_ptr<const TavrixValidationResult> report);
  void announce(const TavrixValidationResult& report);
  void fail(std::exception_ptr failure);
  void closeWith(bool saved);
  void setBusy(bool busy);
  std::int64_t customerId() const;
  std::optional<std::int64_t> userId() const;

  ZQOwnSettingsServices services_;
  std::function<void(bool)> close_;
  bool busy_ = true;
  bool closed_ = false;
  bool locked_ = false;
  std::shared_ptr<IDatabaseObject> record_;
  std::shared_ptr<const TavrixValidationResult> report_;
  std::string typed_;
  std::optional<std::string> encoded_;
  material::PasswordStrength strength_ = material::PasswordStrength::secure;
  // Last: disposed first.
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
