/*
 * Each handler hands parameters built from the current selection to an injected opener, waits for
 * the result through guard_, logs it and, for the folder and file dialogs, stores it in the two
 * notifiers. Those notifiers are the shared state: enabled() reads them, and a choice in one
 * dialog becomes the input of the next. The metadata and user group handlers share pick(), which
 * lets the dialog edit a copy of the cached folder and passes that copy to savePicked(). Failed
 * cache lookups and failed saves go through report().
 */
#include "applications/gallery/pages/zq_test_co_dialogs_state.h"

#include <array>
#include <utility>

#include "appkit/dialogs/field_select/zq_field_select_dialog.h"
#include "appkit/dialogs/yes_no/zq_yes_no_dialog.h"
#include "applications/gallery/pages/zq_test_co_dialogs_texts.h"
#include "appkit/slideouts/zq_slideout_records.h"
#include "core/events/app_events.h"
#include "core/extensions/string_extension.h"
#include "core/mixins/zq_client_call_mixin.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/reactive/event_bus.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "engine/log/logger.h"
#include "metadata/zq_metadata_tab_media.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"

namespace tavrix {

using engine::async::Future;
using Dialog = ZQTestCoDialogsState::Dialog;

namespace {

// A new Dialog value must be added here by hand as well as to className(), needs() and open(). The
// array takes its size from this list, so an omitted dialog causes no compile error; dialogs()
// just does not return it.
constexpr std::array kGalleryDialogs = {
    Dialog::fieldSelect,  Dialog::fileOverwrite,
    Dialog::fileSelect,   Dialog::fileUpload,
    Dialog::fixedFolderFileSelect, Dialog::folderSelect,
    Dialog::metadataDefinitionsPicker, Dialog::userGroupsPicker,
    Dialog::yesNo,
};

// A result as the log lines write it.
std::string loggedResult(const std::optional<std::int64_t>& id) { return id ? std::to_string(*id) : "null"; }
// The overloads write an empty optional as "null", so a flag of false stays distinct from a dialog
// that closed without an answer.
std::string loggedResult(const std::optional<bool>& flag) { return flag ? (*flag ? "true" : "false") : "null"; }
// The text is written without quotes, so a result that is itself the text null looks the same as
// no result.
std::string loggedResult(const std::optional<std::string>& text) { return text ? *text : "null"; }

// The separator goes before each element except the first: {"name", "id"} becomes "[name, id]" and
// an empty list "[]".
std::string loggedList(const std::vector<std::string>& names) {
  std::string out = "[";
  for (std::size_t i = 0; i < names.size(); ++i) out += (i ? ", " : "") + names[i];
  return out + "]";
}
// A list that is not set and a list that is empty both come out as "[]".
std::string loggedList(const std::optional<std::vector<std::int64_t>>& ids) {
  std::string out = "[";
  if (ids) {
    for (std::size_t i = 0; i < ids->size(); ++i) out += (i ? ", " : "") + std::to_string((*ids)[i]);
  }
  return out + "]";
}

}  // namespace

// Both notifiers start at kNone, so the buttons that need a folder or a file start out disabled.
ZQTestCoDialogsState::ZQTestCoDialogsState(ZQTestCoDialogsServices services, ZQTestCoDialogsOpeners openers)
    : services_(std::move(services)),
      openers_(std::move(openers)),
      folderId_(std::make_shared<engine::view::ValueNotifier<std::int64_t>>(kNone)),
      fileId_(std::make_shared<engine::view::ValueNotifier<std::int64_t>>(kNone)) {}

// Runs dispose() even when the owner has already called it, so each step in there has to tolerate
// a second call.
ZQTestCoDialogsState::~ZQTestCoDialogsState() { dispose(); }

void ZQTestCoDialogsState::dispose() {
  // The guard goes first, so that no waiting handler carries on and sets a value on a notifier
  // that is already disposed.
  guard_.dispose();
  folderId_->dispose();
  fileId_->dispose();
}

const engine::log::Logger& ZQTestCoDialogsState::logger() {
  static const engine::log::Logger& logger = engine::log::Logger::get("ZQTestCoDialogs");
  return logger;
}

// The span refers to a constant array with static storage, so callers may keep it.
std::span<const Dialog> ZQTestCoDialogsState::dialogs() { return kGalleryDialogs; }

// label() derives the button text from these strings, so a changed spelling here also changes the
// label.
std::string_view ZQTestCoDialogsState::className(Dialog dialog) {
  switch (dialog) {
    case Dialog::fieldSelect: return "ZQFieldSelectDialog";
    case Dialog::fileOverwrite: return "ZQFileOverwriteDialog";
    case Dialog::fileSelect: return "ZQFileSelectDialog";
    case Dialog::fileUpload: return "ZQFileUploadDialog";
    case Dialog::fixedFolderFileSelect: return "ZQFixedFolderFileSelectDialog";
    case Dialog::folderSelect: return "ZQFolderSelectDialog";
    case Dialog::metadataDefinitionsPicker: return "ZQMetadataDefinitionsPickerDialog";
    case Dialog::userGroupsPicker: return "ZQUserGroupsPickerDialog";
    case Dialog::yesNo: return "ZQYesNoDialog";
  }
  return {};
}

std::string ZQTestCoDialogsState::label(Dialog dialog) { return StringExtension::camelCaseToDashCase(className(dialog)); }

// A Dialog value without a case of its own falls to the default and its button is enabled at all
// times. The overwrite dialog asks only for a file, because its handler can do without a folder.
ZQTestCoDialogsState::Needs ZQTestCoDialogsState::needs(Dialog dialog) {
  switch (dialog) {
    case Dialog::fileOverwrite: return Needs::file;
    case Dialog::fileUpload:
    case Dialog::fixedFolderFileSelect:
    case Dialog::metadataDefinitionsPicker:
    case Dialog::userGroupsPicker: return Needs::folder;
    default: return Needs::nothing;
  }
}

bool ZQTestCoDialogsState::enabled(Dialog dialog) const {
  switch (needs(dialog)) {
    // Only -1 counts as no selection; an id of 0 would enable the button.
    case Needs::folder: return folderId_->value() != kNone;
    case Needs::file: return fileId_->value() != kNone;
    case Needs::nothing: return true;
  }
  return true;
}

// Does not consult enabled(). A caller that opens the upload dialog with no folder selected passes
// -1 on as the folder id.
Future<void> ZQTestCoDialogsState::open(Dialog dialog) {
  switch (dialog) {
    case Dialog::fieldSelect: return ON_ZQFieldSelectDialog();
    case Dialog::fileOverwrite: return ON_ZQFileOverwriteDialog();
    case Dialog::fileSelect: return ON_ZQFileSelectDialog();
    case Dialog::fileUpload: return ON_ZQFileUploadDialog();
    case Dialog::fixedFolderFileSelect: return ON_ZQFixedFolderFileSelectDialog();
    case Dialog::folderSelect: return ON_ZQFolderSelectDialog();
    case Dialog::metadataDefinitionsPicker: return ON_ZQMetadataDefinitionsPickerDialog();
    case Dialog::userGroupsPicker: return ON_ZQUserGroupsPickerDialog();
    case Dialog::yesNo: return ON_ZQYesNoDialog();
  }
  // Reached only for a value outside the enum; the caller then gets a future that is already
  // complete.
  return Future<void>::value();
}

Future<void> ZQTestCoDialogsState::ON_ZQFolderSelectDialog() {
  auto choosing = openers_.folderSelect(ZQFolderSelectDialogParams{.folderId = folderId_->value()});
  const auto chosen = co_await guard_.bind(choosing);
  ZQTracerMixin::info(logger(), "FOLDER SELECT DIALOG RETURNED " + loggedResult(chosen));
  if (!chosen) co_return;
  folderId_->setValue(*chosen);
  // The selected file belonged to the earlier choice, so it is cleared, even when the same folder
  // is chosen again. With folder 12 and file 40 selected, choosing 15 leaves folder 15 and file
  // -1. Listeners of folderId_ run while the old file id is still set.
  fileId_->setValue(kNone);
}

Future<void> ZQTestCoDialogsState::ON_ZQFileSelectDialog() {
  auto choosing = openers_.fileSelect(ZQFileSelectDialogParams{.fileId = fileId_->value(), .startFolderId = kNone});
  const auto chosen = co_await guard_.bind(choosing);
  ZQTracerMixin::info(logger(), "FILE SELECT DIALOG RETURNED " + loggedResult(chosen));
  if (!chosen) co_return;
  fileId_->setValue(*chosen);
  // The selected folder follows the file, but only if the file is in the store and has a parentId.
  // Choosing file 40 with parentId 15 moves the folder from 12 to 15; otherwise the folder stays
  // 12.
  auto file = services_.files ? services_.files->findById(*chosen) : nullptr;
  if (file && file->parentId) folderId_->setValue(*file->parentId);
}

Future<void> ZQTestCoDialogsState::ON_ZQFixedFolderFileSelectDialog() {
  // With no file selected the preselection holds the single id -1, which is the usual case just
  // after a folder was chosen.
  auto choosing = openers_.fixedFolderFileSelect(ZQFixedFolderSelectDialogParams{
      .preselected = {fileId_->value()}, .fixedFolderId = folderId_->value(), .columns = {"name"}});
  const auto chosen = co_await guard_.bind(choosing);
  ZQTracerMixin::info(logger(), "FIXED FOLDER FILE SELECT DIALOG RETURNED " + loggedResult(chosen));
  // The folder id needs no update here, as the dialog was opened on that folder.
  if (chosen) fileId_->setValue(*chosen);
}

Future<void> ZQTestCoDialogsState::ON_ZQFileUploadDialog() {
  auto uploading = openers_.fileUpload(
      ZQFileUploadDialogParams{.folderId = folderId_->value(), .storage = TavrixFileStorageEnum::persistent});
  // The result is only logged; an upload changes neither the selected folder nor the selected
  // file.
  const auto closed = co_await guard_.bind(uploading);
  ZQTracerMixin::info(logger(), "FILE UPLOAD DIALOG RETURNED " + loggedResult(closed));
}

Future<void> ZQTestCoDialogsState::ON_ZQFileOverwriteDialog() {
  const ZQTestCoDialogsTexts texts(services_.language);
  auto file = services_.files ? services_.files->findById(fileId_->value()) : nullptr;
  // The question needs the file record itself, not just its id, so without it the handler stops
  // before the opener is called.
  if (!file) {
    report(texts.fileNotCached(std::to_string(fileId_->value())));
    co_return;
  }
  auto folder = services_.folders ? services_.folders->findById(folderId_->value()) : nullptr;
  // Unlike the file, the folder is optional: a folder that is not cached, or has no id, becomes 0.
  const std::int64_t folderId = folder && folder->id ? *folder->id : 0;
  ZQFileOverwriteDialogPayload question;
  question.sourceFolderId = folderId;
  question.sourceFile = file;
  // Source and parent are the same folder, so the question is about a file meeting one in its own
  // folder.
  question.parentId = folderId;
  auto deciding = openers_.fileOverwrite(question, 1);
  const auto decided = co_await guard_.bind(deciding);
  ZQTracerMixin::info(logger(), "FILE OVERWRITE DIALOG RETURNED " + (decided ? decided->toString() : "null"));
}

Future<void> ZQTestCoDialogsState::ON_ZQMetadataDefinitionsPickerDialog() {
  // The default source_location argument of pick() is evaluated at this call, which is how the log
  // lines get this handler's name.
  return pick(PickedList::metadataDefinitionIds);
}

Future<void> ZQTestCoDialogsState::ON_ZQUserGroupsPickerDialog() { return pick(PickedList::userGroupIds); }

// The opener returns only a flag, so the picked ids are read from the copy that the dialog has
// edited. The caller is passed on explicitly, since a default taken inside this body would name
// pick() instead.
Future<void> ZQTestCoDialogsState::pick(PickedList list, std::source_location caller) {
  const bool definitions = list == PickedList::metadataDefinitionIds;
  auto copy = selectedFolderCopy(caller);
  // selectedFolderCopy() has already reported the missing folder.
  if (!copy) co_return;
  auto picking = definitions ? openers_.metadataDefinitionsPicker(copy) : openers_.userGroupsPicker(copy);
  const auto picked = co_await guard_.bind(picking);
  ZQTracerMixin::info(logger(),
                      std::string(definitions ? "METADATA DEFINITION PICKER" : "USERGROUPS PICKER") +
                          " DIALOG RETURNED " + loggedResult(picked),
                      caller);
  // Stops both on false and on an empty result.
  if (picked != true) co_return;
  ZQTracerMixin::info(logger(), "selected ids: " + loggedList(definitions ? copy->metadataDefinitionIds : copy->userGroupIds),
                      caller);
  auto saving = savePicked(copy, list);
  co_await guard_.bind(saving);
}

Future<void> ZQTestCoDialogsState::ON_ZQYesNoDialog() {
  auto asking = openers_.yesNo(ZQYesNoDialogOptions{.title = [] { return std::string("caption"); },
                                                    .question = [] { return std::string("message"); },
                                                    .icon = material::ZQIcons::customer});
  const auto answer = co_await guard_.bind(asking);
  ZQTracerMixin::info(logger(), "YES NO DIALOG RETURNED " + loggedResult(answer));
}

Future<void> ZQTestCoDialogsState::ON_ZQFieldSelectDialog() {
  // The dialog's result is only a flag, so the list arrives through this callback, on a change as
  // well as on a reorder. Each call replaces selectedFields_ at once, so the edits stay whatever
  // the dialog returns, and the next opening starts from them.
  const ZQFieldsCallback follow =
      guard_.bind([this](const std::vector<std::string>& fields) { selectedFields_ = fields; });
  auto choosing = openers_.fieldSelect(ZQFieldSelectDialogParams{.cookieSettingsName = std::string(kFieldSelectSettingsName),
                                                                 .entityClass = "TavrixFile",
                                                                 .fields = selectedFields_,
                                                                 .maxItems = 0,
                                                                 .onFieldsChanged = follow,
                                                                 .onFieldsReordered = follow});
  const auto chosen = co_await guard_.bind(choosing);
  ZQTracerMixin::info(logger(), "FIELD SELECT DIALOG RETURNED " + loggedResult(chosen) + ", " + loggedList(selectedFields_));
}

std::shared_ptr<TavrixFolder> ZQTestCoDialogsState::selectedFolderCopy(std::source_location caller) {
  auto cached = services_.folders ? services_.folders->findById(folderId_->value()) : nullptr;
  if (!cached) {
    report(ZQTestCoDialogsTexts(services_.language).folderNotCached(std::to_string(folderId_->value())), caller);
    return nullptr;
  }
  // The cast is unchecked and relies on copyOf() giving back a TavrixFolder when it gets one.
  return std::static_pointer_cast<TavrixFolder>(ZQSlideoutRecords::copyOf(*cached));
}

Future<void> ZQTestCoDialogsState::savePicked(std::shared_ptr<TavrixFolder> copy, PickedList list) {
  auto client = services_.client;
  // The lambda holds its own shared pointers to the client and the copy, so both outlive this
  // state if it goes away during the call.
  auto updating = ZQClientCallMixin::doClientCall<bool>(
      [client, copy] { return client->tavrixFolderPersister.update(copy); }, {.description = "save the picked folder"});
  const auto saved = co_await guard_.bind(updating);
  // An empty result counts as a failure, just like false.
  if (saved != true) {
    report(ZQTestCoDialogsTexts(services_.language).folderNotSaved(copy->name));
    co_return;
  }
  // Looked up again after the wait, because the store may have changed in the meantime. If the
  // folder is gone, the save stands and there is nothing to update.
  auto cached = services_.folders ? services_.folders->findById(copy->id.value_or(0)) : nullptr;
  if (!cached) co_return;
  // Only the edited list is written, so other changes made to the cached folder during the save
  // are kept.
  if (list == PickedList::metadataDefinitionIds) {
    cached->metadataDefinitionIds = copy->metadataDefinitionIds;
  } else {
    cached->userGroupIds = copy->userGroupIds;
  }
  // The cached record was changed in place, so the store's listeners have to be told explicitly.
  // The store cannot be null here, because the record came from it.
  services_.folders->notifyListeners();
}

void ZQTestCoDialogsState::report(const std::string& message, std::source_location caller) const {
  ZQTracerMixin::warning(logger(), message, caller);
  // Without a bus, the warning in the log is the only report.
  if (services_.bus) services_.bus->fire(SimpleErrorEvent(message));
}

}  // namespace tavrix
