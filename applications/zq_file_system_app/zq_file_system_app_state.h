#pragma once

// The state of the file system application without its views: the current
// and the listed folder, both selections and the focus that tells which of
// them the commands act on, the list settings per root folder, the filter
// slots of both lists, the busy flag and the gates of the drawer. Each
// command of the drawer, the action button and the rows is a class of
// commands/ over the command runner; the state maps the entry to its class
// and hands it a narrow context. A change the views must show notifies the
// listeners ("rebuild").
//
// Everything that leaves the state goes through its services: the service
// client, the stores, the named settings, the launcher of slide-outs and
// applications, and the dialogs (questions, the deleting-files progress,
// the upload dialog and the export dialogs of other parts), so that tests
// answer them and the view shows them. The commands run on the runner of
// the application's frame, whose busy hook is setBusy.
//
//   auto state = std::make_shared<ZQFileSystemAppState>(info, services, frame->runner());
//   state->start();            // once the services are reachable
//   state->ON_EditClick(texts);

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "applications/zq_file_system_app/zq_file_system_app_parameters.h"
#include "applications/zq_file_system_app/commands/file_system_command.h"
#include "applications/zq_file_system_app/zq_file_system_launches.h"
#include "applications/zq_file_system_app/zq_file_system_services.h"
#include "applications/zq_file_system_app/zq_file_system_talkbacks.h"
#include "applications/zq_file_system_app/zq_file_system_gates.h"
#include "core/mixins/zq_cookie_settings_mixin.h"
#include "core/models/lists/list_filter_object.h"
#include "core/reactive/zq_change_notifier.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/stream_subscription.h"
#include "engine/async/timer.h"
#include "engine/log/logger.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/scaffold/applications/zq_application_info.h"

namespace tavrix {

class Client;
class CustomersStore;
class EventBus;
class FilesStore;
class FoldersStore;
class IApplication;
class IDatabaseObject;
class IUuidFactory;
class MetadataDefinitionsStore;
class TavrixFile;
class TavrixFolder;
class TavrixMetadataDefinition;
class TavrixStorageDescriptionResult;
class TavrixText;
class UserGroupsStore;
class UsersStore;
class ZQConfigurationModel;
class ZQCustomerConfiguration;
class ZQUserInfoModel;

// One entry of the "Options" menu.
struct FileSystemOption {
  std::string label;
  bool checked = false;
  enum class Kind { multipleSelect, showInactive, settingsPerRootFolder } kind{};
};

struct FileSystemDrawerItem {
  std::string label;
  material::ZQIcons icon = material::ZQIcons::edit;
  FileSystemCommand command = FileSystemCommand::none;
  std::vector<FileSystemDrawerItem> subItems{};
};

class ZQFileSystemAppState final : public ZQChangeNotifier {
 public:
  using Filtering = ZQListFilteringModel<TavrixFile>;
  using FolderFiltering = ZQListFilteringModel<TavrixFolder>;

  ZQFileSystemAppState(ZQApplicationInfoPtr applicationInfo, ZQFileSystemAppServices services,
                       ZQCommandRunner& runner);
  ~ZQFileSystemAppState() override;

  // Steps of the start that need the shared objects, then the first
  // dependencies: the root folders are fetched and shown (and the path
  // folder opened in fixed-folder mode). Completes when that has run.
  engine::async::Future<void> start();
  // Unsubscribes, cancels a pending settings save and disposes the filters.
  void dispose() override;

  // ---- The state ----
  const ZQApplicationInfoPtr& applicationInfo() const { return applicationInfo_; }
  const std::string& applicationId() const { return applicationInfo_->componentId; }
  const ZQFileSystemAppParameters& payload() const { return *payload_; }
  const ZQFileSystemAppTags& tags() const { return services_.tags; }
  const ZQFileSystemAppServices& services() const { return services_; }
  bool readOnly() const { return readOnly_; }
  bool fixedFolder() const { return fixedFolder_; }
  bool multipleSelect() const { return multipleSelect_; }
  bool showInactive() const { return showInactive_; }
  bool settingsPerRootFolder() const { return settingsPerRootFolder_; }
  double splitterWeight() const { return splitterWeight_; }
  ViewType viewtype() const { return viewtype_; }
  const std::vector<std::string>& fields() const { return fields_; }
  const std::vector<ListFilterObject>& filters() const { return filters_; }
  const std::string& dnaRegio() const { return dnaRegio_; }
  bool fixedRegio() const { return fixedRegio_; }
  const std::string& rootFolder() const { return rootFolder_; }
  FileSystemFocusMode focus() const { return focus_; }
  bool isFocusOnFolders() const { return focus_ == FileSystemFocusMode::folders; }
  const FileSystemIds& selectedFolderRecordIds() const { return selectedFolderRecordIds_; }
  const FileSystemIds& selectedFileRecordIds() const { return selectedFileRecordIds_; }
  // The selection of the focused pane.
  const FileSystemIds& selectedRecordIds() const {
    return isFocusOnFolders() ? selectedFolderRecordIds_ : selectedFileRecordIds_;
  }
  bool busy() const { return busy_; }
  // The runner's busy hook: the state shows itself busy or not.
  void setBusy(bool on);
  bool slideoutOpen() const { return slideoutOpen_; }
  const std::optional<std::string>& talkbackAddress() const { return talkbacks_.address(); }
  std::optional<std::int64_t> currentFolderId() const { return currentFolderId_; }
  std::optional<std::int64_t> parentFolderId() const { return parentFolderId_; }
  bool isDnaFolder() const { return isDnaFolder_; }
  const std::vector<std::shared_ptr<TavrixFolder>>& folderStack() const { return folderStack_; }
  const FileSystemIds& filteredFileRecordIds() const { return filteredFileRecordIds_; }
  const FileSystemIds& unfilteredFileRecordIds() const { return unfilteredFileRecordIds_; }
  const std::shared_ptr<Filtering>& fileFiltering() const { return fileFiltering_; }
  const std::shared_ptr<FolderFiltering>& folderFiltering() const { return folderFiltering_; }
  const std::string& cookieSettingsName() const { return cookies_.cookieSettingsName; }
  bool cookieSettingsLoaded() const { return cookies_.cookieSettingsLoaded(); }
  const JsonObjectPtr& cookieSettings() const { return cookies_.cookieSettings(); }
  const std::vector<FileSystemOption>& dropdownOptions() const { return dropdownOptions_; }

  // ---- Gates ----
  FileSystemGates gates();
  bool isLockedByApproval() const;
  // The multiple selection of the file list is on.
  bool fileListMultipleSelect() const;
  // The drawer's items for the present state, in the language of texts.
  std::vector<FileSystemDrawerItem> drawerItems(const TavrixText& texts);
  void run(FileSystemCommand command, const TavrixText& texts);

  // ---- Focus and slide-out ----
  void doUpdateFocus(FileSystemFocusMode mode);
  void ON_SlideoutOpened(bool open);
  void ON_FolderStackChanged(std::vector<std::shared_ptr<TavrixFolder>> stack);

  // ---- Folder pane ----
  engine::async::Future<void> doUpdateFolders(std::optional<std::int64_t> current, std::optional<std::int64_t> parent,
                                              std::function<void()> fn = nullptr);
  engine::async::Future<void> doFetchFolders();
  engine::async::Future<void> ON_ChildFolderClick(std::int64_t folderId);
  // The listed folder's record id, or none when it is not cached.
  engine::async::Future<void> ON_ParentNavigatorClick(std::optional<std::int64_t> listedFolderId);
  // None for the breadcrumb's root entry.
  engine::async::Future<void> ON_FolderPathClick(std::optional<std::int64_t> folderId);
  engine::async::Future<void> ON_FolderSelectionChanged(const FileSystemIds& ids);
  void ON_FolderListTap() { doUpdateFocus(FileSystemFocusMode::folders); }
  void ON_FolderListFilterSimple(FolderFiltering::Filter filter);
  void ON_FolderItemInfo(std::int64_t folderId);

  // ---- File pane ----
  engine::async::Future<void> doFetchFiles();
  void doUpdateFileListFilters(ZQFileSystemFilterType type, Filtering::Filter filter);
  void ON_FileListFilterSimple(Filtering::Filter filter) { doUpdateFileListFilters(ZQFileSystemFilterType::simple, std::move(filter)); }
  void ON_FileSelectionChanged(const FileSystemIds& ids);
  void ON_FileListTap() { doUpdateFocus(FileSystemFocusMode::files); }
  void ON_FilesPagingChanged(const FileSystemIds& unfiltered, const FileSystemIds& filtered);
  void ON_FileItemInfo(std::int64_t fileId);
  engine::async::Future<void> ON_FileItemContent(std::int64_t fileId, const std::string& name,
                                                 const std::string& viewerType, const TavrixText& texts);
  engine::async::Future<void> ON_EditItemNext(std::int64_t fileId, const TavrixText& texts);
  void ON_ViewTypeChanged(ViewType type);
  void ON_ListFilter(std::vector<ListFilterObject> rows);
  // A change of the column dialog's chosen fields; save when applied.
  void ON_FieldsChanged(std::vector<std::string> fields, bool save);
  // The view types the file toolbar offers.
  std::vector<ViewType> offeredViewTypes() const;
  // The definitions the file list cannot show in the present view type.
  std::vector<std::string> fieldsHiddenInViewType(ViewType type) const;
  // The file list's columns after "name" (with the users column in the shop DNA list).
  std::vector<std::string> fileRecordListFields();
  std::vector<std::shared_ptr<TavrixMetadataDefinition>> fileRecordListFakeMetadataDefinitions();
  bool shouldRenderUsersColumnInShopDnaList();
  bool helpFolderCached() const;
  // The current folder lies below the customer's shop folder.
  bool inShopFolder() const;

  // ---- List settings ----
  std::string cookieSettingsPrefix() const;
  engine::async::Future<void> doLoadCookieSettings();
  void ON_CookieSettings(const JsonObjectPtr& settings);
  void doSaveCookieSettings();
  void ON_SplitterChanged(const std::vector<std::optional<double>>& weights);
  void ON_OptionChosen(FileSystemOption::Kind kind);

  // ---- Shop DNA region ----
  static std::string normalizedDnaRegio(const std::string& value);
  // Installs or clears the region filter as the toolbar's rules say and
  // tells whether a selector is shown.
  bool doUpdateDnaRegioSelector();
  void ON_DnaRegioChanged(const std::optional<std::string>& value);
  void ON_DnaLinkUsers(std::int64_t shopRecordId);

  // ---- Commands ----
  engine::async::Future<void> ON_EditClick(const TavrixText& texts);
  void ON_AddClick(const TavrixText& texts);
  engine::async::Future<void> ON_DuplicateClick(const TavrixText& texts);
  engine::async::Future<void> ON_CopyToClick(const TavrixText& texts);
  engine::async::Future<void> ON_MoveToClick(const TavrixText& texts);
  engine::async::Future<void> ON_MetadataClick(const TavrixText& texts);
  engine::async::Future<void> ON_UsersClick(const TavrixText& texts);
  engine::async::Future<void> ON_UserGroupsClick(const TavrixText& texts);
  engine::async::Future<void> ON_DeleteFileClick(const TavrixText& texts);
  engine::async::Future<void> ON_DeleteFilesClick(const TavrixText& texts);
  engine::async::Future<void> ON_DeleteFolderClick(const TavrixText& texts);
  engine::async::Future<void> ON_DeleteFolderRecursiveClick(const TavrixText& texts);
  engine::async::Future<void> ON_UploadClick();
  engine::async::Future<void> ON_DownloadClick(const TavrixText& texts);
  engine::async::Future<void> ON_JsonExportClick(const TavrixText& texts);
  void ON_JsonImportClick();
  engine::async::Future<void> ON_DnaHistoryExportClick();
  engine::async::Future<void> ON_SpreadsheetExportClick();
  engine::async::Future<void> ON_SpreadsheetImportClick(const TavrixText& texts);
  engine::async::Future<void> ON_ShopDuplicatesReportClick();
  engine::async::Future<void> ON_FormulasTouchUpClick(const TavrixText& texts);
  engine::async::Future<void> ON_PdfTemplatesFormatClick(const TavrixText& texts);
  engine::async::Future<void> ON_LettrixTemplateReplaceClick(const TavrixText& texts);

  // A copy of the record carrying the definitions "active", "name" and
  // "sortKey"; the record given never changes.
  std::shared_ptr<IDatabaseObject> doTransformRecord(const IDatabaseObject& record) const;

 private:
  void rebuild() { notifyListeners(); }
  std::int64_t customerId() const;
  void reportError(std::exception_ptr error) const;
  // What a command sees: the selection now, the services, the runner, the texts.
  FileSystemCommandContext commandContext(const TavrixText& texts, FileSystemCommand entry);
  // Closes the drawer and runs the command's class.
  engine::async::Future<void> runCommand(FileSystemCommand command, const TavrixText& texts);
  void initRegion();
  void installDnaRegioFilter();
  void clearDnaRegioFilter();
  void doBuildDropdownOptions();
  void doSeedCookieSettings();
  // The list-filter sheet's rows as the file list's sheet filter.
  void installSheetFilter();
  std::vector<std::string> withoutHiddenFields(std::vector<std::string> fields) const;

  ZQApplicationInfoPtr applicationInfo_;
  ZQFileSystemAppServices services_;
  std::shared_ptr<ZQFileSystemAppParameters> payload_;
  engine::log::Logger& log_;

  bool readOnly_ = false;
  bool fixedFolder_ = false;
  bool multipleSelect_ = false;
  bool showInactive_ = false;
  bool settingsPerRootFolder_ = true;
  double splitterWeight_ = 0.3;
  ViewType viewtype_ = ViewType::table;
  std::vector<std::string> fields_;
  std::vector<ListFilterObject> filters_;
  std::string dnaRegio_;
  bool fixedRegio_ = false;
  std::string rootFolder_;
  FileSystemFocusMode focus_ = FileSystemFocusMode::folders;
  FileSystemIds selectedFolderRecordIds_;
  FileSystemIds selectedFileRecordIds_;
  bool busy_ = false;
  bool slideoutOpen_ = false;
  std::optional<std::int64_t> currentFolderId_;
  std::optional<std::int64_t> parentFolderId_;
  bool isDnaFolder_ = false;
  std::vector<std::shared_ptr<TavrixFolder>> folderStack_;
  FileSystemIds filteredFileRecordIds_;
  FileSystemIds unfilteredFileRecordIds_;
  std::shared_ptr<Filtering> fileFiltering_;
  std::shared_ptr<FolderFiltering> folderFiltering_;
  ZQCookieSettingsMixin cookies_;
  std::vector<FileSystemOption> dropdownOptions_;
  bool started_ = false;
  std::optional<bool> usersColumn_;
  ZQFileSystemRoleGates roleGates_;
  engine::async::ScopedTimer saveTimer_;
  ZQCommandRunner& runner_;
  FileSystemLaunches launches_;
  FileSystemTalkbacks talkbacks_;
  // Last, so that it goes first.
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
