/*
 * Checks and saves one edited folder through the client's folder persister and keeps the edited
 * record in step with the form. The constructor hands the base class the result of the payload's
 * copyWith() and then looks up the parent. Both write methods await the service, clear the busy
 * state and report when the call fails, and close the slide-out when it succeeds.
 */
#include "applications/slideouts/zq_folder_record_editor_round.h"

#include "applications/slideouts/zq_slideout_records.h"
#include "applications/slideouts/zq_validation_summary.h"
#include "core/events/app_events.h"
#include "core/reactive/event_bus.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/record_stores/folders_store.h"
#include "engine/async/outcome.h"
#include "metadata/input_types/i_metadata_components.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_validation_result.h"
#include "protocol/records/tavrix_folder.h"

namespace tavrix {

namespace ea = engine::async;

ZQFolderRecordEditorRound::ZQFolderRecordEditorRound(ZQRecordEditorServices services, ZQApplicationInfoPtr info,
                                                     std::shared_ptr<TavrixFolder> payload)
    : ZQRecordEditorRound(std::move(services), std::move(info), payload->copyWith(), "TavrixFolder") {
  // folder() reads the base class's record, so the lookup has to stay in the body, after the base
  // is constructed.
  parent_ = ZQSlideoutRecords::parentWithContext(*services_.session.folders, folder()->parentId);
}

std::shared_ptr<TavrixFolder> ZQFolderRecordEditorRound::folder() const {
  // The cast is unchecked: whatever setRecord() stores must be a TavrixFolder too.
  return std::static_pointer_cast<TavrixFolder>(record());
}

ea::Future<std::shared_ptr<TavrixValidationResult>> ZQFolderRecordEditorRound::callValidate(
    const std::shared_ptr<IDatabaseObject>& record) {
  return services_.session.client->tavrixFolderPersister.validate(std::static_pointer_cast<TavrixFolder>(record), locale());
}

bool ZQFolderRecordEditorRound::isStored(const IDatabaseObject& record) const {
  // A positive id is not enough: with id 12 and no folder 12 in the store, the folder counts as
  // not stored.
  return record.id && *record.id > 0 && services_.session.folders->findById(*record.id) != nullptr;
}

ea::Future<void> ZQFolderRecordEditorRound::writeStored(const TavrixText& texts, bool) {
  auto updating = services_.session.client->tavrixFolderPersister.update(folder());
  // The failure arrives as a value to test, which leaves room to clear the busy state before the
  // coroutine ends.
  const auto updated = co_await ea::outcomeOf(guard_, updating);
  if (updated.failed()) {
    // Reported, and the slide-out stays open.
    setBusy(false);
    ZQErrorHandlingMixin::doReportErrorResult(updated.failure());
    co_return;
  }
  // A call can succeed and still answer false, so this test is separate and follows the one for
  // failure.
  if (!updated.value()) {
    // The service kept the folder as it was: the edits stay in the form.
    setBusy(false);
    services_.session.bus->fire(SimpleErrorEvent(ZQValidationSummary::notSaved(folder()->name, texts)));
    co_return;
  }
  close();
}

ea::Future<void> ZQFolderRecordEditorRound::writeNew(const TavrixText&, bool) {
  auto inserting = services_.session.client->tavrixFolderPersister.insert(folder());
  const auto inserted = co_await ea::outcomeOf(guard_, inserting);
  if (inserted.failed()) {
    setBusy(false);
    ZQErrorHandlingMixin::doReportErrorResult(inserted.failure());
    co_return;
  }
  close();
}

void ZQFolderRecordEditorRound::valueChanged(const std::string& fieldName, const TavrixText& texts) {
  ZQRecordEditorRound::valueChanged(fieldName, texts);
  // The form's callbacks may be unset, so each is tested before it is called.
  if (fieldName != "active" || !form().mounted || !form().mounted() || !form().editor) return;
  auto* editor = form().editor("active");
  if (!editor || editor->getValue() == Value(record()->active)) return;
  // The record is replaced before the listeners run, so that they read the new state.
  setRecord(form().fetchData());
  notifyListeners();
}

}  // namespace tavrix
