#include "applications/admin/own_settings/zq_own_settings_model.h"

#include "appkit/record_admin/zq_admin_texts.h"
#include "applications/admin/own_settings/admin_own_settings_texts.h"
#include "applications/admin/slideouts/zq_admin_record_editor_round.h"
#include "appkit/slideouts/zq_record_editor_round.h"
#include "appkit/slideouts/zq_slideout_records.h"
#include "appkit/slideouts/zq_validation_summary.h"
#include "core/events/app_events.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/text/text.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/outcome.h"
#include "engine/log/logger.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_validation_error.h"
#include "protocol/messages/tavrix_validation_result.h"
#include "protocol/records/tavrix_user.h"

namespace tavrix {

namespace ea = engine::async;
using material::PasswordStrength;

namespace {

const engine::log::Logger& ownSettingsLog() { return engine::log::Logger::get("ZQUserSettingsDialog"); }

// The placeholder shown while the record is read: inactive, without id.
std::shared_ptr<IDatabaseObject> placeholderUser() {
  auto user = IDatabaseObject::forClass<TavrixUser>(EntityClass::TavrixUser);
  user->active = false;
  user->customerId = 0;
  user->version = 0;
  user->userInfo = -1;
  return user;
}

}  // namespace

ZQOwnSettingsModel::ZQOwnSettingsModel(ZQOwnSettingsServices services, std::function<void(bool)> close)
    : services_(std::move(services)),
      close_(std::move(close)),
      record_(placeholderUser()),
      report_(ZQValidationSummary::emptyReport()) {}

ZQOwnSettingsModel::~ZQOwnSettingsModel() = default;

std::int64_t ZQOwnSettingsModel::customerId() const {
  return services_.user ? services_.user->customerId().value_or(0) : 0;
}

std::optional<std::int64_t> ZQOwnSettingsModel::userId() const {
  return services_.user ? services_.user->userId() : std::nullopt;
}

bool ZQOwnSettingsModel::hasRecord() const { return record_ && record_->id.value_or(0) > 0; }

double ZQOwnSettingsModel::heightFor(std::size_t definitions) {
  const double height = (static_cast<double>(definitions) + 2) * kRowHeight + kChromeHeight;
  return height < kMaxHeight ? height : kMaxHeight;
}

double ZQOwnSettingsModel::height() const {
  return heightFor(record_ && record_->metadataDefinitionIds ? record_->metadataDefinitionIds->size() : 0);
}

void ZQOwnSettingsModel::setBusy(bool busy) {
  busy_ = busy;
  notifyListeners();
}

ea::Future<void> ZQOwnSettingsModel::start() {
  ZQTracerMixin::trace(ownSettingsLog(), "initState");
  auto turn = ea::Future<void>::delayed(ea::Millis(0));
  co_await guard_.bind(turn);
  if (!services_.client) co_return;
  auto reading = services_.client->tavrixUserPersister.findById(customerId(), userId().value_or(0));
  auto read = co_await ea::outcomeOf(guard_, reading);
  // Without the record there is nothing to edit: the dialog says why and goes.
  if (read.failed() || !read.value()) {
    if (read.failed()) {
      fail(read.failure());
    } else if (services_.bus) {
      services_.bus->fire(SimpleErrorEvent(std::string(ZQOwnSettingsTexts(services_.texts()).recordNotRead())));
    }
    closeWith(false);
    co_return;
  }
  if (services_.user && services_.user->isImpersonatingManagerForDnaFilialen()) {
    services_.user->doCancelImpersonateManagerForDnaFilialen();
  }
  record_ = read.value();
  setBusy(false);
  const std::int64_t id = record_->id.value_or(0);
  auto locking = services_.client->tavrixEntityLocks.lock(customerId(), "TavrixUser", id, userId());
  auto locked = co_await ea::outcomeOf(guard_, locking);
  // A failed call leaves the dialog usable; a refused lock is another's:
  // the record is not edited beside it.
  if (locked.failed()) co_return;
  if (!locked.value()) {
    if (services_.bus) services_.bus->fire(SimpleErrorEvent(std::string(services_.texts().itemIsLocked())));
    closeWith(false);
    co_return;
  }
  locked_ = true;
}

void ZQOwnSettingsModel::dispose() {
  guard_.dispose();
  if (locked_ && services_.client && services_.user && services_.user->isSignedIn() &&
      services_.user->hasConnection()) {
    locked_ = false;
    services_.client->tavrixEntityLocks.unlock(customerId(), "TavrixUser", record_->id.value_or(0), userId())
        .catchError([](std::exception_ptr) { return false; });
  }
  ChangeNotifier::dispose();
}

// ---- The password ----

void ZQOwnSettingsModel::passwordChanged(const std::string& typed) {
  ZQTracerMixin::trace(ownSettingsLog(), "_ON_PasswordChanged");
  typed_ = typed;
  strength_ = material::calculatePasswordStrength(typed).value_or(PasswordStrength::secure);
  if (text::trim(typed).empty()) {
    encoded_.reset();
  } else {
    encoded_ = ZQAdminRecordEditorRound::base64(typed);
  }
  notifyListeners();
}

bool ZQOwnSettingsModel::saveEnabled() const {
  return !busy_ && (strength_ == PasswordStrength::strong || strength_ == PasswordStrength::secure);
}

bool ZQOwnSettingsModel::passwordLengthOk() {
  if (!encoded_) return true;
  const std::size_t n = ZQAdminRecordEditorRound::characters(typed_);
  if (n >= ZQAdminRecordEditorRound::kPasswordMin && n <= ZQAdminRecordEditorRound::kPasswordMax) return true;
  auto report = ZQValidationSummary::emptyReport();
  report->report.push_back(TavrixValidationError::create(
      {.instancePath = "/password", .schemaPath = "/properties/password",
       .message = std::string(ZQAdminTexts(services_.texts()).passwordLength())}));
  announce(*report);
  showReport(report);
  return false;
}

// ---- The buttons ----

ea::Future<std::shared_ptr<TavrixValidationResult>> ZQOwnSettingsModel::callValidate(bool withPassword) {
  // Validate sees as many characters as were typed, never the password.
  if (encoded_) {
    record_->setField("password", Value(withPassword ? *encoded_ : std::string(ZQAdminRecordEditorRound::characters(typed_), 'x')));
  }
  auto validating = services_.client->tavrixUserPersister.validate(std::static_pointer_cast<TavrixUser>(record_),
                                                                   services_.locale ? services_.locale() : "en_US");
  auto result = co_await ea::outcomeOf(guard_, validating);
  if (!withPassword) record_->removeField("password");
  if (result.failed()) std::rethrow_exception(result.failure());
  co_return result.value();
}

ea::Future<void> ZQOwnSettingsModel::validate(std::shared_ptr<IDatabaseObject> data) {
  ZQTracerMixin::trace(ownSettingsLog(), "_ON_ValidateClick");
  if (busy_ || closed_ || !data || !services_.client) co_return;
  record_ = std::move(data);
  if (!passwordLengthOk()) co_return;
  setBusy(true);
  auto validating = callValidate(false);
  auto result = co_await ea::outcomeOf(guard_, validating);
  busy_ = false;
  if (result.failed()) {
    notifyListeners();
    fail(result.failure());
    co_return;
  }
  auto report = result.value() ? result.value() : ZQValidationSummary::emptyReport();
  announce(*report);
  showReport(report);
}

ea::Future<void> ZQOwnSettingsModel::save(std::shared_ptr<IDatabaseObject> data) {
  ZQTracerMixin::trace(ownSettingsLog(), "_ON_SaveClick");
  if (!saveEnabled() || closed_ || !data || !services_.client) co_return;
  record_ = std::move(data);
  if (!passwordLengthOk()) co_return;
  setBusy(true);
  auto validating = callValidate(true);
  auto result = co_await ea::outcomeOf(guard_, validating);
  if (result.failed()) {
    record_->removeField("password");
    setBusy(false);
    fail(result.failure());
    co_return;
  }
  auto report = result.value() ? result.value() : ZQValidationSummary::emptyReport();
  if (ZQValidationSummary::hasErrors(report.get())) {
    record_->removeField("password");
    busy_ = false;
    announce(*report);
    showReport(report);
    co_return;
  }
  auto updating = services_.client->tavrixUserPersister.update(std::static_pointer_cast<TavrixUser>(record_));
  auto updated = co_await ea::outcomeOf(guard_, updating);
  record_->removeField("password");
  if (updated.failed()) {
    setBusy(false);
    fail(updated.failure());
    co_return;
  }
  // A refused write keeps the dialog open: nothing was saved.
  if (!updated.value()) {
    setBusy(false);
    if (services_.bus) {
      services_.bus->fire(SimpleErrorEvent(ZQValidationSummary::notSaved(record_->name, services_.texts())));
    }
    co_return;
  }
  closeWith(true);
}

void ZQOwnSettingsModel::cancel() {
  ZQTracerMixin::trace(ownSettingsLog(), "_ON_CancelClick");
  if (closed_) return;
  setBusy(true);
  ea::Future<void>::delayed(ea::Millis(kCancelDelay)).then(guard_.bind([this] { closeWith(false); }));
}

void ZQOwnSettingsModel::showReport(std::shared_ptr<const TavrixValidationResult> report) {
  report_ = std::move(report);
  notifyListeners();
}

void ZQOwnSettingsModel::announce(const TavrixValidationResult& report) {
  if (services_.bus) ZQValidationSummary::announce(*services_.bus, report, services_.texts());
}

void ZQOwnSettingsModel::fail(std::exception_ptr failure) {
  if (services_.bus) ZQRecordEditorRound::reportFailure(*services_.bus, failure, services_.texts(), true);
}

void ZQOwnSettingsModel::closeWith(bool saved) {
  if (closed_) return;
  closed_ = true;
  if (close_) close_(saved);
}

}  // namespace tavrix
