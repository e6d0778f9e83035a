#pragma once

// What the file and folder pickers decide, without their views: where they
// open, how they move through the folder tree, when Apply is offered and
// what each button answers. Apply answers the chosen id (or ids); Cancel
// answers what the picker was opened with, whatever it is.
//
//   ZQFolderSelectModel model({.client = &client, .user = user, .folders = folders}, 12, false);
//   model.start();   // places the picker, 500 ms and (for a folder) 1 s later

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/reactive/zq_change_notifier.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"

namespace tavrix {

class Client;
class FilesStore;
class FoldersStore;
class ZQUserInfoModel;

struct ZQPickerServices {
  Client* client = nullptr;
  std::shared_ptr<ZQUserInfoModel> user;
  std::shared_ptr<FoldersStore> folders;
  std::shared_ptr<FilesStore> files;
  // Reports a failure to the user (by default the error-reporting mixin).
  std::function<void(std::exception_ptr)> reportError{};
};

// One level of the folder tree at a time; a folder chosen on a level stays
// chosen while the user descends.
class ZQFolderSelectModel final : public ZQChangeNotifier {
 public:
  ZQFolderSelectModel(ZQPickerServices services, std::int64_t selectedFolderId, bool openInside);
  ~ZQFolderSelectModel() override;

  engine::async::Future<void> start();
  engine::async::Future<void> doFetchFolders();

  void ON_FolderSelectionChanged(const std::vector<std::int64_t>& ids);
  engine::async::Future<void> ON_ChildFolderClick(std::int64_t folderId);
  // The listed parent's id, or none when it is not cached.
  void ON_ParentNavigatorClick(std::optional<std::int64_t> listedParentId);
  // None for the breadcrumb's root.
  void ON_FolderPathClick(std::optional<std::int64_t> folderId);

  bool ready() const { return ready_; }
  // -2 before the picker is placed, -1 after a look-up found nothing, 0
  // for the root; else the folder whose children are listed.
  std::int64_t parentFolderId() const { return parentFolderId_; }
  const std::vector<std::int64_t>& selectedFolderRecordIds() const { return selected_; }
  bool applyDisabled() const { return !ready_ || selected_.empty(); }
  std::int64_t applyValue() const { return selected_.empty() ? selectedFolderId_ : selected_.front(); }
  std::int64_t cancelValue() const { return selectedFolderId_; }
  // The selected folder's name when it is not the listed parent and cached.
  std::optional<std::string> selectedFolderName() const;

 private:
  ZQPickerServices services_;
  const std::int64_t selectedFolderId_;
  const bool openInside_;
  std::vector<std::int64_t> selected_;
  std::int64_t parentFolderId_ = -2;
  bool ready_ = false;
  engine::async::LifetimeGuard guard_;
};

// A file among the folders: the folder pane on the left, the files of the
// chosen folder on the right.
class ZQFileSelectModel final : public ZQChangeNotifier {
 public:
  ZQFileSelectModel(ZQPickerServices services, std::int64_t selectedFileId, std::int64_t startFolderId);
  ~ZQFileSelectModel() override;

  // Opens at the preselected file's folder (after 500 ms and a second), at
  // the start folder, or at the top level.
  engine::async::Future<void> start();
  engine::async::Future<void> doUpdateFolders(std::optional<std::int64_t> current, std::optional<std::int64_t> parent,
                                              std::function<void()> then = nullptr);

  engine::async::Future<void> ON_FolderSelectionChanged(const std::vector<std::int64_t>& ids);
  engine::async::Future<void> ON_ChildFolderClick(std::int64_t folderId);
  engine::async::Future<void> ON_ParentNavigatorClick(std::optional<std::int64_t> listedParentId);
  void ON_FileSelectionChanged(const std::vector<std::int64_t>& ids);

  bool positioned() const { return positioned_; }
  bool loading() const { return loading_; }
  bool focusOnFolders() const { return focusOnFolders_; }
  void setFocusOnFolders(bool folders);
  std::optional<std::int64_t> currentFolderId() const { return currentFolderId_; }
  std::optional<std::int64_t> parentFolderId() const { return parentFolderId_; }
  const std::vector<std::int64_t>& selectedFolderIds() const { return selectedFolders_; }
  const std::vector<std::int64_t>& selectedFileIds() const { return selectedFiles_; }
  bool applyDisabled() const { return loading_ || selectedFiles_.empty(); }
  std::int64_t applyValue() const { return selectedFiles_.empty() ? selectedFileId_ : selectedFiles_.front(); }
  std::int64_t cancelValue() const { return selectedFileId_; }

 private:
  engine::async::Future<void> doFetchFiles();
  ZQPickerServices services_;
  const std::int64_t selectedFileId_;
  const std::int64_t startFolderId_;
  std::optional<std::int64_t> currentFolderId_;
  std::optional<std::int64_t> parentFolderId_;
  std::vector<std::int64_t> selectedFolders_;
  std::vector<std::int64_t> selectedFiles_;
  bool positioned_ = false;
  bool loading_ = false;
  bool firstUpdate_ = true;
  bool focusOnFolders_ = true;
  engine::async::LifetimeGuard guard_;
};

// The Apply rule of the fixed-folder pickers: something selected, and not
// what the picker was opened with (for several files: not the same set).
bool fixedFolderApplyDisabled(bool loading, const std::vector<std::int64_t>& selected,
                              const std::vector<std::int64_t>& openedWith);

}  // namespace tavrix
