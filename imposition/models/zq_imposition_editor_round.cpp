/*
 * Carries an imposition template from the editor to the service, for a check alone or for a check
 * followed by an update. `validate` and `save` differ only in the flag they hand to `run`, which
 * writes the edits into the held record, works on a clone of it from then on, and passes that
 * clone to `validated`. A null report from there means the failure has already been reported, so
 * `run` just ends. Each way out of `run` clears the busy flag that it set at the start, since a
 * flag left set would turn away all later rounds.
 */
#include "imposition/models/zq_imposition_editor_round.h"

#include <nlohmann/json.hpp>

#include "appkit/slideouts/zq_validation_summary.h"
#include "core/events/app_events.h"
#include "core/json/json_text.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/config/zq_base_callback_providers.h"
#include "core/models/shared/zq_small_models.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_validation_report_model.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/outcome.h"
#include "imposition/models/zq_filename_composer.h"
#include "imposition/models/zq_imposition_parameters_model.h"
#include "imposition/models/zq_imposition_stored_template.h"
#include "protocol/client/client.h"
#include "protocol/client/tavrix_service_exception.h"
#include "protocol/messages/tavrix_validation_result.h"
#include "protocol/records/tavrix_exception_enum_extension.h"
#include "protocol/records/model_desc.h"
#include "protocol/records/tavrix_file.h"
#include "ui/scaffold/applications/zq_application_events.h"

namespace tavrix {

namespace ea = engine::async;

namespace {

// The record's JSON without its two documents, which Validate writes.
std::string withoutDocuments(const IDatabaseObject& record) {
  // The fields are removed from a copy, so the held record keeps its documents.
  auto copy = std::dynamic_pointer_cast<IDatabaseObject>(copyModel(record));
  copy->removeField("_templateDefinition");
  copy->removeField("_filenameComposer");
  return jsonEncode(Value(copy->toMap()));
}

}  // namespace

ZQImpositionEditorRound::ZQImpositionEditorRound(ZQImpositionEditorServices services,
                                                 std::shared_ptr<ZQDatabaseObjectModel> record,
                                                 std::shared_ptr<ZQImpositionStoredTemplate> stored)
    : services_(std::move(services)), record_(std::move(record)), stored_(std::move(stored)) {
  // Without a record the text stays empty; `unsaved` returns before it would compare it.
  if (record_ && record_->record()) openedRecord_ = withoutDocuments(*record_->record());
}

ZQImpositionEditorRound::~ZQImpositionEditorRound() { guard_.dispose(); }

void ZQImpositionEditorRound::dispose() {
  guard_.dispose();
  ChangeNotifier::dispose();
}

void ZQImpositionEditorRound::setBusy(bool busy) {
  // Listeners hear only real changes of the flag, so a round gives one notification at its start
  // and one at its end.
  if (busy_ == busy) return;
  busy_ = busy;
  notifyListeners();
}

bool ZQImpositionEditorRound::maySave() const { return stored_ && stored_->document().maySave(); }

bool ZQImpositionEditorRound::unsaved() const {
  if (!stored_ || !record_ || !record_->record()) return false;
  // Pending edits are taken first, as `changed` is asked right after. The record's own fields are
  // compared as JSON text without the documents, so a Validate that wrote "_templateDefinition"
  // into the record does not by itself make the texts differ.
  stored_->takePendingEdits();
  return stored_->changed() || withoutDocuments(*record_->record()) != openedRecord_;
}

// Needs a held record, which is dereferenced unchecked. The documents are written before the clone
// is made, so the clone carries them. The result is null when the record is not a `TavrixFile`,
// and `run` then ends without calling the service.
std::shared_ptr<TavrixFile> ZQImpositionEditorRound::prepareRecord() {
  auto& held = *record_->record();
  if (stored_) {
    stored_->takePendingEdits();
    stored_->writeInto(held);
  }
  auto file = std::dynamic_pointer_cast<TavrixFile>(record_->record());
  return file ? file->clone() : nullptr;
}

ea::Future<void> ZQImpositionEditorRound::validate(const TavrixText& texts) {
  if (busy_ || !maySave()) return ea::Future<void>::value();
  return run(texts, false);
}

ea::Future<void> ZQImpositionEditorRound::save(const TavrixText& texts) {
  if (busy_ || !maySave()) return ea::Future<void>::value();
  return run(texts, true);
}

// `clone` and `texts` are references used after the waits, so both must outlive the returned
// future. `run` keeps the clone in a local of its own; `texts` has to be kept by the caller of
// `validate` or `save`.
ea::Future<std::shared_ptr<TavrixValidationResult>> ZQImpositionEditorRound::validated(
    const std::shared_ptr<TavrixFile>& clone, const TavrixText& texts, bool saving) {
  // "en_US" stands in only when no locale callback is set; whatever a callback returns is passed
  // on as it is.
  auto validating = services_.client->tavrixFilePersister.validate(clone, services_.locale ? services_.locale() : "en_US");
  const auto answer = co_await ea::outcomeOf(guard_, validating);
  if (answer.failed()) {
    try {
      std::rethrow_exception(answer.failure());
    } catch (const TavrixServiceException& e) {
      const std::string text(TavrixExceptionEnumExtension::getMessage(e.errorType(), texts));
      services_.bus->fire(SimpleErrorEvent(text, saving ? e.message() : std::nullopt));
    } catch (...) {
      reportOther(std::current_exception());
    }
    co_return nullptr;
  }
  // The customer's own check; its failure is reported and the round goes on.
  if (services_.validationProvider) {
    auto customer = services_.validationProvider->doValidate(*clone);
    const auto checked = co_await ea::outcomeOf(guard_, customer);
    if (checked.failed()) reportOther(checked.failure());
  }
  auto report = answer.value();
  // A successful call without a report becomes an empty one, because `run` reads null as a failed
  // call.
  co_return report ? report : ZQValidationSummary::emptyReport();
}

void ZQImpositionEditorRound::announce(const TavrixValidationResult& report, const TavrixText& texts) {
  ZQValidationSummary::announce(*services_.bus, report, texts);
  publish(report);
}

void ZQImpositionEditorRound::publish(const TavrixValidationResult& report) const {
  if (services_.reportModel) services_.reportModel->setReport(toOrderedJson(Value(report.toJson())));
}

ea::Future<void> ZQImpositionEditorRound::run(const TavrixText& texts, bool saving) {
  setBusy(true);
  auto clone = prepareRecord();
  if (!clone) {
    setBusy(false);
    co_return;
  }
  auto validating = validated(clone, texts, saving);
  const auto report = co_await guard_.bind(validating);
  if (!report) {
    setBusy(false);
    co_return;
  }
  if (!ZQValidationSummary::hasErrors(report.get())) {
    if (!saving) {
      services_.bus->fire(SimpleOkEvent(texts.invalidFieldCount(0)));
      // The fields that an earlier report marked are clear again.
      publish(*report);
      setBusy(false);
      co_return;
    }
    auto updating = services_.client->tavrixFilePersister.update(clone, true);
    const auto updated = co_await ea::outcomeOf(guard_, updating);
    // Cleared before the result is examined, so failure, refusal and success all leave the round
    // ready for another press.
    setBusy(false);
    if (updated.failed()) {
      reportOther(updated.failure());
    } else if (updated.value()) {
      if (stored_) stored_->saved();
      close();
    } else {
      services_.bus->fire(SimpleErrorEvent(ZQValidationSummary::notSaved(clone->name, texts)));
    }
    co_return;
  }
  setBusy(false);
  // Reached by both Validate and Save when the report has errors; no update has been sent.
  announce(*report, texts);
}

void ZQImpositionEditorRound::reportOther(std::exception_ptr failure) const {
  if (services_.reportFailure) return services_.reportFailure(failure);
  ZQErrorHandlingMixin::doReportErrorResult(failure);
}

void ZQImpositionEditorRound::close() {
  // A missing callback and an absent active application both give none, and then no event is
  // fired.
  const auto active = services_.activeApplicationId ? services_.activeApplicationId() : std::nullopt;
  if (active) services_.bus->fire(ZQApplicationStopEvent(*active));
}

}  // namespace tavrix
