#pragma once

// The per-record actions of a ZQRecordList: the resource lock, the file's
// thumbnail and preview, download, content, information, edit, temporary
// edit, duplicate, delete, impersonation, the reset of failed sign-in
// attempts, a folder's child items, and the one action menu that stands for
// most of them in table rows and file tiles. Each builder gives an entry
// (its key and component) that the grid, table and tile views place; each
// click selects the record (unless it shows a folder's children) and then
// calls the owner's callback. A click reaches the context of the place its
// component is shown in only while that place is in the tree: a handler
// that a component keeps beyond its row does nothing.
//
//   ZQRecordListActions actions(state);
//   ZQMetadataFieldEntry lock = actions.resourceLock(record);   // key "resourceLock"
//   actions.menuEntries(*record);                               // what the action menu offers

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/view/view.h"
#include "lists/zq_record_list_params.h"
#include "metadata/zq_metadata_settings.h"
#include "ui/kit/material/zq_icons.h"

namespace tavrix {

class IDatabaseObject;
class ZQRecordListState;

class ZQRecordListActions {
 public:
  using Record = std::shared_ptr<IDatabaseObject>;

  explicit ZQRecordListActions(ZQRecordListState& state) : state_(state) {}

  // ---- The components, by their keys ----
  ZQMetadataFieldEntry resourceLock(const Record& record) const;
  ZQMetadataFieldEntry fileThumbnail(const Record& record) const;
  ZQMetadataFieldEntry filePreview(const Record& record) const;
  ZQMetadataFieldEntry resetUserLoginAttempts(const Record& record) const;
  ZQMetadataFieldEntry folderChildItemsIndicator(const Record& record) const;
  ZQMetadataFieldEntry fileDownload(const Record& record) const;
  ZQMetadataFieldEntry fileContent(const Record& record) const;
  ZQMetadataFieldEntry itemInfo(const Record& record) const;
  ZQMetadataFieldEntry itemEdit(const Record& record) const;
  ZQMetadataFieldEntry itemEditVolatile(const Record& record) const;
  ZQMetadataFieldEntry itemDuplicate(const Record& record) const;
  ZQMetadataFieldEntry itemDelete(const Record& record) const;
  ZQMetadataFieldEntry impersonateUser(const Record& record) const;
  ZQMetadataFieldEntry actionsMenu(const Record& record) const;

  // The icon entries of a row after its fields, in the order the grid and
  // the table put them (with the menu: the user and folder cells, then the
  // menu); the leading ones (lock, then thumbnail).
  std::vector<ZQMetadataFieldEntry> trailing(const Record& record, bool withMenu) const;
  std::vector<ZQMetadataFieldEntry> leading(const Record& record) const;

  // ---- The action menu ----
  struct MenuEntry {
    std::string key;  // "edit", "editVolatile", "duplicate", "info", "download", "delete", "impersonate"
    std::string label;
    material::ZQIcons icon = material::ZQIcons::info;
    // The owner's wrapper of the entry's row (icon and text), if any.
    ZQIconWrapper wrapper{};
  };
  // The entries offered for the record, in order.
  std::vector<MenuEntry> menuEntries(const IDatabaseObject& record) const;
  // Runs the entry's handler.
  void choose(engine::view::BuildContext& context, const Record& record, const std::string& key) const;

  // ---- Clicks ----
  void ON_InfoClick(engine::view::BuildContext& context, const IDatabaseObject& record) const;
  void ON_EditClick(engine::view::BuildContext& context, const IDatabaseObject& record) const;
  void ON_EditVolatileClick(engine::view::BuildContext& context, const IDatabaseObject& record) const;
  void ON_DuplicateClick(engine::view::BuildContext& context, const IDatabaseObject& record) const;
  void ON_DeleteItemClick(engine::view::BuildContext& context, const IDatabaseObject& record) const;
  void ON_ImpersonateUserClick(engine::view::BuildContext& context, const IDatabaseObject& record) const;
  void ON_ResetUserLoginAttemptsClick(engine::view::BuildContext& context, const Record& record) const;
  void ON_FileContentClick(engine::view::BuildContext& context, const IDatabaseObject& record) const;
  void ON_FileDownloadClick(engine::view::BuildContext& context, const IDatabaseObject& record) const;
  void ON_ChildFoldersClick(engine::view::BuildContext& context, const IDatabaseObject& record) const;

  // The part of the name after its last "." in lower case ("" without one),
  // as a preview kind.
  static std::string previewKindOf(const std::string& name);

 private:
  // The wrapper, or the component unchanged.
  static engine::view::ViewPtr wrap(const std::function<engine::view::ViewPtr(engine::view::ViewPtr, std::int64_t)>& wrapper,
                                    engine::view::ViewPtr component, std::int64_t id);
  bool editOffered(const IDatabaseObject& record) const;
  bool editVolatileOffered(const IDatabaseObject& record) const;
  bool duplicateOffered(const IDatabaseObject& record) const;

  ZQRecordListState& state_;
};

}  // namespace tavrix
