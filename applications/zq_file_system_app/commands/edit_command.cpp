// Edit: one record opens its editor, two or more files the batch editor;
// the editor keeps the lock until it closes.

#include "applications/zq_file_system_app/commands/file_system_commands.h"
#include "applications/zq_file_system_app/zq_file_system_launches.h"
#include "applications/zq_file_system_app/zq_file_system_texts.h"
#include "core/json/json_object_v2.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/shared/app_helpers.h"
#include "core/translations/tavrix_text.h"
#include "core/values/file_types.h"
#include "engine/async/lifetime_guard.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"

namespace tavrix {

using engine::async::Future;

namespace {

// Decides which editor a selection gets and launches it with the lock. Tags for type-specific
// editors are derived from the standard file editor's tag, which is cut at its last dash. A single
// file goes through openFileEditor, which ends in openWith for a slide-out or openExternalWith for
// an editor app; a single folder and a batch are launched directly from run.
std::string beforeLastOf(const std::string& tag) { return tag.substr(0, tag.rfind('-')); }

// Slide-outs get the tag adjusted to the folder, and the last flag is true when the filtered list
// holds more than one file.
void openWith(const FileSystemCommandContext& c, const TavrixFile& file, const std::string& tag, bool fullWidth,
              ZQRecordLock& lock) {
  c.launchWith(lock, c.launches.describe(c.selection.folderDependent(tag), c.launches.transform(file)->toString(), true,
                                         fullWidth, c.selection.filteredFiles.size() > 1));
}

// The tag is used exactly as built here, without the folder adjustment that openWith makes.
void openExternalWith(const FileSystemCommandContext& c, const TavrixFile& file, const std::string& tag,
                      ZQRecordLock& lock) {
  c.launchWith(lock, c.launches.describe(tag, c.launches.transform(file)->toString(), false));
}

// Tries the choices in order: an editor app at once, an editor app after a question, a slide-out
// for the type, then the standard editor. The file is held by value so it survives the wait for
// the answer; the lock is a reference and must outlive this coroutine.
Future<void> openFileEditor(FileSystemCommandContext c, std::shared_ptr<TavrixFile> file, ZQRecordLock& lock) {
  const std::string type = file->fileType.value_or("");
  const std::string& option = c.launches.tags().fileRecordEditorSlideoutTag;
  const std::string prefix = beforeLastOf(option);
  // If the option were "file-edit-slideout", the prefix would be "file-edit" and the suffix
  // "slideout"; type "json" would then give "file-edit-json-app" for the app and
  // "file-edit-json-slideout" for the slide-out.
  const std::string suffix = option.substr(option.rfind('-') + 1);
  const bool valid = FileTypesHelper::hasValidFileType(*file);
  if (valid && FileTypesHelper::hasEditorApp(type) && !FileTypes::mustAskForEditor(type)) {
    openExternalWith(c, *file, prefix + "-" + type + "-app", lock);
  } else if (valid && FileTypesHelper::hasEditorApp(type)) {
    const std::string shown = type.empty() ? "--" : type;
    auto asking = c.runner.confirm({.title = std::string(ZQFileSystemTexts(c.texts).edit()),
                                    .text = c.texts.editAs(shown),
                                    .icon = material::ZQIcons::edit});
    const bool external = co_await c.guard.bind(asking);
    if (external) {
      openExternalWith(c, *file, prefix + "-" + shown + "-app", lock);
    } else {
      // A no still edits the file, in the standard editor.
      openWith(c, *file, option, false, lock);
    }
  } else if (valid && FileTypesHelper::hasSlideoutApp(type)) {
    openWith(c, *file, prefix + "-" + type + "-" + suffix, FileTypesHelper::isSlideoutFullWidth(type), lock);
  } else {
    // Files without a valid type and types with no editor of their own end up here, so every file
    // that reaches this function can be edited.
    openWith(c, *file, option, false, lock);
  }
}

}  // namespace

Future<void> FileSystemEditCommand::run(FileSystemCommandContext c) const {
  // An empty selection takes this branch too, and the act relies on the lock holding at least one
  // id.
  if (c.selection.ids().size() < 2) {
    auto request = c.request(ZQLockMode::first);
    request.act = [c](ZQRecordLock& lock) -> Future<void> {
      const std::int64_t id = lock.ids().front();
      if (c.selection.onFolders()) {
        if (auto folder = c.services.folders->findById(id)) {
          c.launchWith(lock, c.launches.describe(c.launches.tags().folderRecordEditorSlideoutTag,
                                                 c.launches.transform(*folder)->toString()));
        }
      } else if (auto file = c.services.files->findById(id)) {
        auto opening = openFileEditor(c, file, lock);
        co_await c.guard.bind(opening);
      }
      // Nothing opens for a record that is not cached: its lock goes back.
    };
    return c.runner.run(std::move(request), c.texts);
  }
  auto request = c.request(ZQLockMode::all);
  request.act = [c](ZQRecordLock& lock) {
    auto payload = JsonObjectV2::create();
    // The class is fixed, so this path is meant for files; the ids come from the lock and the
    // field names from the selection.
    payload->set("@class", Value("TavrixFile"));
    payload->set("recordIds", Value::intList(lock.ids()));
    payload->set("fields", Value::stringList(c.selection.fields));
    c.launchWith(lock, c.launches.describe(c.launches.tags().batchRecordEditorSlideoutTag, payload->toString()));
    return Future<void>::value();
  };
  return c.runner.run(std::move(request), c.texts);
}

}  // namespace tavrix
