/*
 * Takes one record through validating and saving. Both start alike: unread input refuses the
 * round, collect() takes the form's data into record_ and marks the round busy, and after a short
 * pause the service validates. Saving goes on to write the record only when the joined report of
 * the service and the editor's own rules is empty. Listeners are notified as state changes, while
 * closing and errors travel over the session's event bus. The record's lock is released once, by
 * dispose() or at the latest by the destructor.
 */
#include "appkit/slideouts/zq_record_editor_round.h"

#include "appkit/slideouts/zq_validation_summary.h"
#include "core/events/app_events.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/types/not_implemented_exception.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/outcome.h"
#include "engine/log/logger.h"
#include "engine/rpc/rpc_errors.h"
#include "protocol/client/client.h"
#include "protocol/client/tavrix_service_exception.h"
#include "protocol/messages/tavrix_validation_error.h"
#include "protocol/messages/tavrix_validation_result.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/tavrix_exception_enum_extension.h"
#include "ui/components/common/zq_component_texts.h"
#include "ui/scaffold/applications/zq_application_events.h"

namespace tavrix {

namespace ea = engine::async;

// A null info is replaced by an empty one and the report starts empty rather than null, so later
// code uses both without checks.
ZQRecordEditorRound::ZQRecordEditorRound(ZQRecordEditorServices services, ZQApplicationInfoPtr info,
                                         std::shared_ptr<IDatabaseObject> record, std::string className)
    : services_(std::move(services)),
      info_(info ? std::move(info) : ZQApplicationInfo::make({})),
      record_(std::move(record)),
      className_(std::move(className)),
      report_(ZQValidationSummary::emptyReport()) {
  // Both names share one object until collect() puts the form's data in the place of record_.
  original_ = record_;
}

ZQRecordEditorRound::~ZQRecordEditorRound() {
  guard_.dispose();
  releaseLock();
}

bool ZQRecordEditorRound::hasErrors() const { return ZQValidationSummary::hasErrors(report_.get()); }

// The ids are stored twice: in the record for what is shown now, and in userIds_ so that collect()
// can put them into the record it fetches later. The copy has to come before the move.
void ZQRecordEditorRound::setUserIds(std::vector<std::int64_t> ids) {
  record_->userIds = ids;
  userIds_ = std::move(ids);
  notifyListeners();
}

void ZQRecordEditorRound::setUserGroupIds(std::vector<std::int64_t> ids) {
  record_->userGroupIds = ids;
  userGroupIds_ = std::move(ids);
  notifyListeners();
}

std::string ZQRecordEditorRound::locale() const { return services_.locale ? services_.locale() : "en_US"; }

void ZQRecordEditorRound::setBusy(bool busy) {
  busy_ = busy;
  notifyListeners();
}

// On success the round stays busy, so nothing can be started between the stop event and the end of
// the view. A failed call and an answer of false both free the form again, the latter with a
// message that the record was not saved.
ea::Future<void> ZQRecordEditorRound::closeAfterUpdate(ea::Future<bool> updating, const TavrixText& texts) {
  const auto updated = co_await ea::outcomeOf(guard_, updating);
  if (updated.failed()) {
    setBusy(false);
    ZQErrorHandlingMixin::doReportErrorResult(updated.failure());
    co_return;
  }
  if (!updated.value()) {
    setBusy(false);
    services_.session.bus->fire(SimpleErrorEvent(ZQValidationSummary::notSaved(record_->name, texts)));
    co_return;
  }
  close();
}

// Like closeAfterUpdate(), but any id counts as success; the new id itself is not used here.
ea::Future<void> ZQRecordEditorRound::closeAfterInsert(ea::Future<std::int64_t> inserting) {
  const auto inserted = co_await ea::outcomeOf(guard_, inserting);
  if (inserted.failed()) {
    setBusy(false);
    ZQErrorHandlingMixin::doReportErrorResult(inserted.failure());
    co_return;
  }
  close();
}

// Null stands for "no errors" and becomes an empty report, so report_ is never null.
void ZQRecordEditorRound::setReport(std::shared_ptr<const TavrixValidationResult> report) {
  report_ = report ? std::move(report) : ZQValidationSummary::emptyReport();
  notifyListeners();
}

// Returns false, with nothing changed, when there is no mounted form. On true the round is busy,
// and the caller must see to it that this ends.
bool ZQRecordEditorRound::collect() {
  if (!form_.mounted || !form_.mounted() || !form_.fetchData) return false;
  busy_ = true;
  if (auto data = form_.fetchData()) record_ = std::move(data);
  // Comes after the record was replaced, so that a choice made in the access rows wins over the
  // form's data. An unset optional means no choice was made and leaves the record's ids alone.
  if (userGroupIds_) record_->userGroupIds = *userGroupIds_;
  if (userIds_) record_->userIds = *userIds_;
  notifyListeners();
  return true;
}

// Frees the form whatever the failure was, but announces only service exceptions.
void ZQRecordEditorRound::failed(std::exception_ptr failure, const TavrixText& texts, bool withDetail) {
  setBusy(false);
  try {
    std::rethrow_exception(failure);
  } catch (const TavrixServiceException&) {
    reportFailure(*services_.session.bus, failure, texts, withDetail);
  } catch (...) {
  }
}

// Turns a failure into an error event by its type. The handler for std::exception must stay behind
// the specific ones, which it could otherwise catch first. Disposal is no error to the user and is
// passed over.
void ZQRecordEditorRound::reportFailure(EventBus& bus, std::exception_ptr failure, const TavrixText& texts,
                                        bool withDetail) {
  try {
    std::rethrow_exception(failure);
  } catch (const TavrixServiceException& e) {
    std::string text(TavrixExceptionEnumExtension::getMessage(e.errorType(), texts));
    bus.fire(SimpleErrorEvent(text, withDetail ? e.message() : std::nullopt));
  } catch (const ea::DisposedError&) {
  } catch (const engine::rpc::ForbiddenError& e) {
    bus.fire(SimpleErrorEvent(std::string(texts.accessDenied()), e.what()));
  } catch (const NotImplementedException& e) {
    bus.fire(SimpleErrorEvent(e.message()));
  } catch (const std::exception& e) {
    bus.fire(SimpleErrorEvent(e.what()));
  } catch (...) {
  }
}

void ZQRecordEditorRound::showReport(const std::shared_ptr<TavrixValidationResult>& report, const TavrixText& texts) {
  std::function<bool(const std::string&)> shown;
  // An empty function is handed on unless the editor wants errors named that have no field on
  // screen.
  if (namesUnshownFields()) shown = [this](const std::string& field) { return fieldShown(field); };
  ZQValidationSummary::announce(*services_.session.bus, *report, texts, shown);
  setReport(report);
}

bool ZQRecordEditorRound::fieldShown(const std::string& field) const {
  return form_.editor && form_.mounted && form_.mounted() && form_.editor(field) != nullptr;
}

ea::Future<void> ZQRecordEditorRound::validate(const TavrixText& texts) {
  // The order matters: collect() marks the round busy, so it may run only after the other two
  // checks have passed. A press during a round gets a completed future and does nothing.
  if (busy_ || refusedForUnreadInput(texts) || !collect()) return ea::Future<void>::value();
  roundStarted();
  return runValidate(texts);
}

ea::Future<void> ZQRecordEditorRound::runValidate(const TavrixText& texts) {
  auto pause = ea::Future<void>::delayed(ea::Millis(kCollectDelay));
  co_await guard_.bind(pause);
  std::shared_ptr<TavrixValidationResult> report;
  try {
    auto validating = callValidate(record_);
    report = co_await guard_.bind(validating);
    // The service may answer without a report, which counts as no errors.
    if (!report) report = ZQValidationSummary::emptyReport();
    busy_ = false;
    setReport(report);
    addOwnRules(*report, false, texts);
    auto customerRule = afterValidate();
    co_await guard_.bind(customerRule);
  } catch (const ea::DisposedError&) {
    // The round has ended, so its state is left alone: no message, no roundEnded().
    throw;
  } catch (...) {
    failed(std::current_exception(), texts);
    roundEnded();
    co_return;
  }
  showReport(report, texts);
  roundEnded();
}

// Runs before collect(), so a refusal leaves busy_ and record_ as they were. True means the caller
// must stop.
bool ZQRecordEditorRound::refusedForUnreadInput(const TavrixText& texts) {
  if (!form_.mounted || !form_.mounted() || !form_.unreadFields) return false;
  const auto unread = form_.unreadFields();
  if (unread.empty()) return false;
  // Nothing is collected: the form stays as the user left it, the text
  // that does not read included, with the refusal at its field.
  auto report = ZQValidationSummary::emptyReport();
  const std::string refusal(ZQComponentTexts(texts).jsonTextIsNoObject());
  for (const auto& field : unread) {
    // An unread field "settings" yields the instance path "/settings" and the schema path
    // "/properties/settings".
    report->report.push_back(TavrixValidationError::create(
        {.instancePath = "/" + field, .schemaPath = "/properties/" + field, .message = refusal}));
  }
  showReport(report, texts);
  return true;
}

ea::Future<void> ZQRecordEditorRound::save(const TavrixText& texts, bool editNext) {
  if (busy_ || refusedForUnreadInput(texts) || !collect()) return ea::Future<void>::value();
  roundStarted();
  return runSave(texts, editNext);
}

ea::Future<void> ZQRecordEditorRound::runSave(const TavrixText& texts, bool editNext) {
  auto pause = ea::Future<void>::delayed(ea::Millis(kCollectDelay));
  co_await guard_.bind(pause);
  // Decides between update and insert, and is settled before the service is asked.
  const bool stored = isStored(*record_);
  auto validating = callValidate(record_);
  const auto validated = co_await ea::outcomeOf(guard_, validating);
  if (validated.failed()) {
    failed(validated.failure(), texts, !stored && failureDetailOnInsert());
    roundEnded();
    co_return;
  }
  auto report = validated.value();
  if (!report) report = ZQValidationSummary::emptyReport();
  busy_ = false;
  // Puts a fresh, empty report in the place of the last one, so errors of an earlier round do not
  // linger while this one is judged.
  setReport(nullptr);
  addOwnRules(*report, true, texts);
  // Any entry stops the write, whether it came from the service or from addOwnRules().
  if (!report->report.empty()) {
    showReport(report, texts);
    roundEnded();
    co_return;
  }
  // The form shows the answer; a second press while the record is written
  // starts nothing.
  busy_ = true;
  auto writing = stored ? writeStored(texts, editNext) : writeNew(texts, editNext);
  const auto written = co_await ea::outcomeOf(guard_, writing);
  // Only a failure is handled here; after a write that went through, busy_ is not reset by this
  // method.
  if (written.failed()) {
    failed(written.failure(), texts);
    roundEnded();
  }
}

ea::Future<void> ZQRecordEditorRound::cancel() {
  close();
  return ea::Future<void>::value();
}

// The stop event for this editor is fired before the request for the next record.
void ZQRecordEditorRound::next() {
  close();
  requestEditNext(true);
}

// Only the first change notifies; later ones find changed_ set.
void ZQRecordEditorRound::valueChanged(const std::string&, const TavrixText&) {
  if (changed_) return;
  changed_ = true;
  notifyListeners();
}

// Merely asks for the end by an event; the lock is released when the round is disposed.
void ZQRecordEditorRound::close() { services_.session.bus->fire(ZQApplicationStopEvent(info_->componentId)); }

void ZQRecordEditorRound::requestEditNext(bool editNext) {
  if (!info_->requestEditNext || !editNext || !record_->id) return;
  // The request goes to the parent that launched this editor, or to the editor's own id when it
  // has none. A record without an id asks for nothing.
  const std::string parent = info_->parentId ? *info_->parentId : info_->componentId;
  services_.session.bus->fire(RequestEditNextEvent(parent, *record_->id));
}

void ZQRecordEditorRound::dispose() {
  guard_.dispose();
  releaseLock();
  ChangeNotifier::dispose();
}

void ZQRecordEditorRound::releaseLock() {
  // Both dispose() and the destructor come here, and the flag keeps the second from unlocking
  // again. A record without an id is sent as 0.
  if (released_) return;
  released_ = true;
  releaseLock(services_.session, className_, record_->id.value_or(0), reportsUnlockFailure());
}

void ZQRecordEditorRound::releaseLock(const ZQSessionServices& services, const std::string& className,
                                      std::int64_t recordId, bool reportFailure) {
  const auto& user = services.user;
  // Without a signed-in user and a connection no unlock is sent at all.
  if (!user || !services.client || !user->isSignedIn() || !user->hasConnection()) return;
  auto unlocking =
      services.client->tavrixEntityLocks.unlock(user->customerId().value_or(0), className, recordId, user->userId());
  if (reportFailure) ZQErrorHandlingMixin::reportOnError(unlocking);
}

void ZQRecordEditorRound::releaseLocks(Client* client, const ZQUserInfoModel* user, const std::string& className,
                                       const std::vector<std::int64_t>& recordIds, bool reportFailure) {
  if (!user || !client || !user->isSignedIn() || !user->hasConnection()) return;
  auto unlocking = client->tavrixEntityLocks.unlockMultiple(user->customerId().value_or(0), className, recordIds,
                                                            user->userId().value_or(0));
  if (reportFailure) {
    ZQErrorHandlingMixin::reportOnError(unlocking);
  } else {
    // The service releases the locks in time.
    unlocking.catchError([](std::exception_ptr) { return false; });
  }
}

}  // namespace tavrix
