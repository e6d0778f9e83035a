/*
 * Fits the common record editor round to folders by supplying the typed persister calls, the test
 * for a stored folder and the reaction to a change of "active". Each write hands its pending call
 * to the base class, which does the closing.
 */
#include "appkit/slideouts/zq_folder_record_editor_round.h"

#include "appkit/slideouts/zq_slideout_records.h"
#include "core/models/record_stores/folders_store.h"
#include "metadata/input_types/i_metadata_components.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_validation_result.h"
#include "protocol/records/tavrix_folder.h"

namespace tavrix {

namespace ea = engine::async;

// The round edits a copy, so the payload object stays as it was. The payload is dereferenced here
// and must not be null.
ZQFolderRecordEditorRound::ZQFolderRecordEditorRound(ZQRecordEditorServices services, ZQApplicationInfoPtr info,
                                                     std::shared_ptr<TavrixFolder> payload)
    : ZQRecordEditorRound(std::move(services), std::move(info), payload->copyWith(), "TavrixFolder") {
  // Uses the member services_, because the parameter has already been moved from.
  parent_ = ZQSlideoutRecords::parentWithContext(*services_.session.folders, folder()->parentId);
}

std::shared_ptr<TavrixFolder> ZQFolderRecordEditorRound::folder() const {
  return std::static_pointer_cast<TavrixFolder>(record());
}

ea::Future<std::shared_ptr<TavrixValidationResult>> ZQFolderRecordEditorRound::callValidate(
    const std::shared_ptr<IDatabaseObject>& record) {
  return services_.session.client->tavrixFolderPersister.validate(std::static_pointer_cast<TavrixFolder>(record), locale());
}

// A positive id is not enough: a folder with id 7 that the store does not hold counts as new.
bool ZQFolderRecordEditorRound::isStored(const IDatabaseObject& record) const {
  return record.id && *record.id > 0 && services_.session.folders->findById(*record.id) != nullptr;
}

ea::Future<void> ZQFolderRecordEditorRound::writeStored(const TavrixText& texts, bool) {
  return closeAfterUpdate(services_.session.client->tavrixFolderPersister.update(folder()), texts);
}

ea::Future<void> ZQFolderRecordEditorRound::writeNew(const TavrixText&, bool) {
  return closeAfterInsert(services_.session.client->tavrixFolderPersister.insert(folder()));
}

// The base class handles the change first; the rest concerns "active" alone.
void ZQFolderRecordEditorRound::valueChanged(const std::string& fieldName, const TavrixText& texts) {
  ZQRecordEditorRound::valueChanged(fieldName, texts);
  // The form's functions may be unset, so each is tested before it is called.
  if (fieldName != "active" || !form().mounted || !form().mounted() || !form().editor) return;
  auto* editor = form().editor("active");
  // Equal values end the method here, so an editor that repeats the record's value causes no
  // further notification.
  if (!editor || editor->getValue() == Value(record()->active)) return;
  // The record is replaced before the listeners run, so they read the new value.
  setRecord(form().fetchData());
  notifyListeners();
}

}  // namespace tavrix
