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

#include "core/mixins/zq_cookie_settings_mixin.h"
#include "core/reactive/zq_change_notifier.h"
#include "core/types/view_type.h"
#include "core/values/value.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/timer.h"

namespace tavrix {

class Client;
class FilesStore;
class FoldersStore;
class IApplication;
class IDatabaseObject;
class ZQUserInfoModel;

struct ZQPickerServices {
  Client* client = nullptr;
  std::shared_ptr<ZQUserInfoModel> user;
  std::shared_ptr<FoldersStore> folders;
  std::shared_ptr<FilesStore> files;
  // The named settings of the signed-in user; without them nothing is
  // remembered.
  std::shared_ptr<IApplication> application;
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

// What the two kinds of file picker share: the remembered settings with
// the file list's view type, and the fetch of a folder's files that shows
// the list's progress indicator.
class ZQFilePickerModel : public ZQChangeNotifier {
 public:
  ~ZQFilePickerModel() override;

  void ON_ViewTypeChanged(ViewType viewtype);
  void ON_CookieSettings(const JsonObjectPtr& settings);
  // Stores the settings once they are loaded.
  void doSaveCookieSettings();

  const std::string& cookieSettingsName() const { return cookies_.cookieSettingsName; }
  bool settingsLoaded() const { return !services_.application || cookies_.cookieSettingsLoaded(); }
  ViewType viewtype() const { return viewtype_; }
  bool loading() const { return loading_; }

 protected:
  // The settings are named by the tag and the effective customer's name;
  // the logger says when a stored view type names none.
  ZQFilePickerModel(ZQPickerServices services, const char* settingsTag, const char* logger);
  // Names and seeds the settings, loads and applies them, then waits the
  // half second before the picker places itself.
  engine::async::Future<void> loadSettingsAndPause();
  // Has the store fetch the folder's files (none for an id that is no
  // record id) while the list shows its progress indicator; a failure is
  // reported once loading is over.
  engine::async::Future<void> fetchFilesShowingProgress(std::int64_t folderId);
  // The picker's own keys besides "viewtype", read and written.
  virtual void readSettings(const JsonObjectV2& settings) = 0;
  virtual void writeSettings(JsonObjectV2& settings) const = 0;

  ZQPickerServices services_;
  ViewType viewtype_ = ViewType::table;
  bool loading_ = false;
  ZQCookieSettingsMixin cookies_;
  engine::async::LifetimeGuard guard_;

 private:
  const char* settingsTag_;
  const char* logger_;
};

// A file among the folders: the folder pane on the left, the files of the
// chosen folder on the right.
class ZQFileSelectModel final : public ZQFilePickerModel {
 public:
  ZQFileSelectModel(ZQPickerServices services, std::int64_t selectedFileId, std::int64_t startFolderId);
  ~ZQFileSelectModel() override;

  // Loads the remembered settings, then opens at the preselected file's
  // folder (after 500 ms and a second), at the start folder, or at the top
  // level.
  engine::async::Future<void> start();
  engine::async::Future<void> doUpdateFolders(std::optional<std::int64_t> current, std::optional<std::int64_t> parent,
                                              std::function<void()> then = nullptr);

  engine::async::Future<void> ON_FolderSelectionChanged(const std::vector<std::int64_t>& ids);
  engine::async::Future<void> ON_ChildFolderClick(std::int64_t folderId);
  engine::async::Future<void> ON_ParentNavigatorClick(std::optional<std::int64_t> listedParentId);
  void ON_FileSelectionChanged(const std::vector<std::int64_t>& ids);
  // A drag of the splitter: remembered 300 ms after the last change.
  void ON_SplitterChanged(const std::vector<std::optional<double>>& weights);

  // Named "zq-file-select-dialog-" and the effective customer's name, the
  // settings keep the splitter's weight and the view type.
  double splitterWeight() const { return splitterWeight_; }
  // Both panes and the search field wait for the settings and the place.
  bool ready() const { return settingsLoaded() && positioned_; }
  bool positioned() const { return positioned_; }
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
  // The child folders of the parent (none: the top level) when the store
  // holds none, or always; a failure is reported and counts as none.
  engine::async::Future<void> doFetchFolders(std::optional<std::int64_t> parent, bool evenWhenCached = false);
  engine::async::Future<void> doFetchFiles();
  void readSettings(const JsonObjectV2& settings) override;
  void writeSettings(JsonObjectV2& settings) const override;
  const std::int64_t selectedFileId_;
  const std::int64_t startFolderId_;
  std::optional<std::int64_t> currentFolderId_;
  std::optional<std::int64_t> parentFolderId_;
  std::vector<std::int64_t> selectedFolders_;
  std::vector<std::int64_t> selectedFiles_;
  bool positioned_ = false;
  bool firstUpdate_ = true;
  bool focusOnFolders_ = true;
  double splitterWeight_ = 0.3;
  engine::async::ScopedTimer saveTimer_;
};

// One or several files of a folder that the caller fixes.
class ZQFixedFolderSelectModel final : public ZQFilePickerModel {
 public:
  struct Params {
    // What the picker was opened with: one id (several false) or several.
    std::vector<std::int64_t> openedWith{};
    bool several = false;
    std::int64_t folderId = 0;
  };
  ZQFixedFolderSelectModel(ZQPickerServices services, Params params);
  ~ZQFixedFolderSelectModel() override;

  // Loads the remembered settings, then 500 ms later fetches the folder's
  // files, at every opening.
  engine::async::Future<void> start();
  engine::async::Future<void> doFetchFiles();
  void ON_FileSelectionChanged(const std::vector<std::int64_t>& ids);

  // Named "zq-fixed-folder-file-select-dialog-" and the effective
  // customer's name, the settings are shared by both fixed-folder pickers.
  const std::vector<std::int64_t>& selectedFileRecordIds() const { return selected_; }
  bool applyDisabled() const;
  // One file: the first selected; several: the selection.
  std::vector<std::int64_t> applyValue() const { return selected_; }
  const std::vector<std::int64_t>& cancelValue() const { return params_.openedWith; }

 private:
  void readSettings(const JsonObjectV2& settings) override;
  void writeSettings(JsonObjectV2& settings) const override;
  Params params_;
  std::vector<std::int64_t> selected_;
};

// The size of a picker in a room of the given size (the window), with the
// form layout's slide-out width. A file picker takes the larger of 0.8 of
// the room and 1.95 (wide) or 1.5 (high) slide-out widths; the folder
// picker the smaller of 0.6 of the room and one slide-out width. A file
// picker keeps a margin of 20 inside the room, so that its buttons stay in
// reach.
struct ZQPickerSize {
  double width = 0;
  double height = 0;
};
ZQPickerSize filePickerSize(double roomWidth, double roomHeight, double slideoutWidth);
ZQPickerSize folderPickerSize(double roomWidth, double roomHeight, double slideoutWidth);

// The Apply rule of the fixed-folder pickers: something selected, and not
// what the picker was opened with (for several files: not the same set).
bool fixedFolderApplyDisabled(bool loading, const std::vector<std::int64_t>& selected,
                              const std::vector<std::int64_t>& openedWith);

}  // namespace tavrix
