#pragma once

// What the gallery's dialogs page does, without a screen: nine buttons, one
// per common dialog, labelled with the dialog's tag; the selected folder and
// file (-1: none) that carry over from one dialog to the next and enable the
// buttons that need them; one handler per dialog that opens it, waits for
// it, logs its result on the logger "ZQTestCoDialogs" and updates the
// selection.
//
//   ZQTestCoDialogsState state(services, openers);   // the view's openers show the real dialogs
//   state.enabled(ZQTestCoDialogsState::Dialog::fileUpload);   // false while no folder is selected
//   auto asking = state.open(ZQTestCoDialogsState::Dialog::yesNo);
//   // logs "ZQTestCoDialogsState.ON_ZQYesNoDialog(YES NO DIALOG RETURNED no)"
//
// A dialog that closes without a value keeps the selection as it was. The
// pickers and the overwrite dialog need the selected records in the stores'
// caches: a record that is not there is reported (an error event) and the
// dialog is not opened. The two pickers edit a copy of the cached folder;
// after Apply (Close) the copy is saved, and only a successful save writes
// the edited list into the cached folder, so a cancelled picker or a failed
// save leaves the cache as it was.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <source_location>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "appkit/dialogs/zq_file_overwrite_dialog_payload.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "engine/view/listenable.h"
#include "metadata/zq_metadata_dialogs.h"

namespace engine::log {
class Logger;
}

namespace tavrix {

class Client;
class EventBus;
class FilesStore;
class FoldersStore;
class IDatabaseObject;
class TavrixFolder;
struct ZQFieldSelectDialogParams;
struct ZQFileUploadDialogParams;
struct ZQYesNoDialogOptions;

struct ZQTestCoDialogsServices {
  std::shared_ptr<Client> client{};
  std::shared_ptr<FilesStore> files{};
  std::shared_ptr<FoldersStore> folders{};
  // Where a record missing from a cache and a failed save are reported.
  std::shared_ptr<EventBus> bus{};
  TextLanguage language = TextLanguage::en;
};

// How the page opens each dialog; each completes when its dialog has closed,
// with its result, or with none when it closed without one.
struct ZQTestCoDialogsOpeners {
  template <class Params, class Result>
  using Opener = std::function<engine::async::Future<std::optional<Result>>(const Params&)>;
  Opener<ZQFieldSelectDialogParams, bool> fieldSelect{};
  std::function<engine::async::Future<std::optional<ZQFileOverwriteDialogPayload>>(const ZQFileOverwriteDialogPayload&,
                                                                                    int fileCount)>
      fileOverwrite{};
  Opener<ZQFileSelectDialogParams, std::int64_t> fileSelect{};
  Opener<ZQFileUploadDialogParams, std::string> fileUpload{};
  Opener<ZQFixedFolderSelectDialogParams, std::int64_t> fixedFolderFileSelect{};
  Opener<ZQFolderSelectDialogParams, std::int64_t> folderSelect{};
  Opener<std::shared_ptr<IDatabaseObject>, bool> metadataDefinitionsPicker{};
  Opener<std::shared_ptr<IDatabaseObject>, bool> userGroupsPicker{};
  Opener<ZQYesNoDialogOptions, std::string> yesNo{};
};

class ZQTestCoDialogsState final {
 public:
  // The dialogs, in the order of the page's buttons.
  enum class Dialog {
    fieldSelect,
    fileOverwrite,
    fileSelect,
    fileUpload,
    fixedFolderFileSelect,
    folderSelect,
    metadataDefinitionsPicker,
    userGroupsPicker,
    yesNo,
  };
  // Which selection a dialog's button needs.
  enum class Needs { nothing, folder, file };

  static constexpr std::int64_t kNone = -1;
  static constexpr std::string_view kFieldSelectSettingsName = "zq-field-select-dialog-cookie";

  ZQTestCoDialogsState(ZQTestCoDialogsServices services, ZQTestCoDialogsOpeners openers);
  ~ZQTestCoDialogsState();
  ZQTestCoDialogsState(const ZQTestCoDialogsState&) = delete;
  ZQTestCoDialogsState& operator=(const ZQTestCoDialogsState&) = delete;
  // Ends the handlers that are waiting and disposes both notifiers.
  void dispose();

  static std::span<const Dialog> dialogs();
  // "ZQYesNoDialog".
  static std::string_view className(Dialog dialog);
  // The button's label, the dialog's tag: "zq-yes-no-dialog".
  static std::string label(Dialog dialog);
  static Needs needs(Dialog dialog);
  // The button is enabled while the selection it needs is not -1.
  bool enabled(Dialog dialog) const;

  const std::shared_ptr<engine::view::ValueNotifier<std::int64_t>>& folderId() const { return folderId_; }
  const std::shared_ptr<engine::view::ValueNotifier<std::int64_t>>& fileId() const { return fileId_; }
  const std::vector<std::string>& selectedFields() const { return selectedFields_; }

  // Runs the dialog's handler; it completes after the dialog has closed
  // and, for the pickers, after the save.
  engine::async::Future<void> open(Dialog dialog);

  engine::async::Future<void> ON_ZQFieldSelectDialog();
  engine::async::Future<void> ON_ZQFileOverwriteDialog();
  engine::async::Future<void> ON_ZQFileSelectDialog();
  engine::async::Future<void> ON_ZQFileUploadDialog();
  engine::async::Future<void> ON_ZQFixedFolderFileSelectDialog();
  engine::async::Future<void> ON_ZQFolderSelectDialog();
  engine::async::Future<void> ON_ZQMetadataDefinitionsPickerDialog();
  engine::async::Future<void> ON_ZQUserGroupsPickerDialog();
  engine::async::Future<void> ON_ZQYesNoDialog();

  static const engine::log::Logger& logger();

 private:
  enum class PickedList { metadataDefinitionIds, userGroupIds };
  // One of the pickers on a copy of the selected folder; its lines name the
  // handler that called it.
  engine::async::Future<void> pick(PickedList list, std::source_location caller = std::source_location::current());
  // A copy of the selected folder, or none (reported) when it is not cached.
  std::shared_ptr<TavrixFolder> selectedFolderCopy(std::source_location caller);
  // Saves the picked copy and, once the service took it, writes the list
  // into the cached folder.
  engine::async::Future<void> savePicked(std::shared_ptr<TavrixFolder> copy, PickedList list);
  // Logged at WARNING with the caller's name, and fired as an error event.
  void report(const std::string& message, std::source_location caller = std::source_location::current()) const;

  ZQTestCoDialogsServices services_;
  ZQTestCoDialogsOpeners openers_;
  std::shared_ptr<engine::view::ValueNotifier<std::int64_t>> folderId_;
  std::shared_ptr<engine::view::ValueNotifier<std::int64_t>> fileId_;
  std::vector<std::string> selectedFields_;
  engine::async::LifetimeGuard guard_;  // last
};

}  // namespace tavrix
