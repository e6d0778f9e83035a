// Add: a new folder under the selected (else the listed) folder, or a new
// file in the current folder, filled from the joker above it. Nothing is
// locked.

#include "applications/zq_file_system_app/commands/file_system_commands.h"
#include "applications/zq_file_system_app/zq_file_system_launches.h"
#include "core/translations/tavrix_text.h"
#include "protocol/records/i_database_object.h"

namespace tavrix {

engine::async::Future<void> FileSystemAddCommand::run(FileSystemCommandContext c) const {
  const auto& s = c.selection;
  const bool onFolders = s.onFolders();
  auto blank = IDatabaseObject::forClass(onFolders ? EntityClass::TavrixFolder : EntityClass::TavrixFile);
  blank->name = std::string(onFolders ? c.texts.folder() : c.texts.file());
  blank->customerId = c.customerId();
  auto record = c.launches.transform(*blank);
  if (onFolders) {
    record->parentId = s.folders.empty() ? s.parentFolderId : std::optional<std::int64_t>(s.folders.front());
  } else {
    record->parentId = s.currentFolderId;
  }
  c.launches.mergeJokerFields(*record, onFolders);
  const auto& tags = c.launches.tags();
  c.launches.launch(c.launches.describe(onFolders ? tags.folderRecordEditorSlideoutTag : tags.fileRecordEditorSlideoutTag,
                                        record->toString()));
  return engine::async::Future<void>::value();
}

}  // namespace tavrix
