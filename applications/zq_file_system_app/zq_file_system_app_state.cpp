/*
 * Holds what the file system application shows and turns the user's actions into changes of it.
 * Navigation goes through doUpdateFolders, which fills the stores, sets the current and the listed
 * folder, and then loads the settings that belong to the root folder. Commands go through
 * runCommand, which hands them a snapshot of the selection. The coroutines wait through guard_,
 * which ends with the state. Changes that the view must show end in a rebuild, and those that
 * belong to the user's settings are saved as well.
 */
#include "applications/zq_file_system_app/zq_file_system_app_state.h"

#include "applications/zq_file_system_app/commands/file_system_command.h"

#include <algorithm>
#include <set>

#include "core/events/app_events.h"
#include "core/extensions/string_extension.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/config/zq_configuration_model.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/shared/app_helpers.h"
#include "core/values/file_types.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/i_application.h"
#include "core/text/text.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/translations/tavrix_text.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "protocol/records/tavrix_user.h"
#include "core/json/json_blob.h"
#include "core/labels/label_translations.h"
#include "engine/async/outcome.h"

namespace tavrix {

using engine::async::Future;
using engine::async::Millis;
using engine::async::outcomeOf;

namespace {

// Zero, negative and missing ids all count as no record, which in the folder pane means the top
// level.
bool isRecordId(const std::optional<std::int64_t>& id) { return id && *id > 0; }
std::int64_t orZero(const std::optional<std::int64_t>& id) { return id.value_or(0); }

template <class T>
bool contains(const std::vector<T>& list, const T& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// The helpers are built from the member services_, as the parameter has already been moved from.
ZQFileSystemAppState::ZQFileSystemAppState(ZQApplicationInfoPtr applicationInfo, ZQFileSystemAppServices services,
                                           ZQCommandRunner& runner)
    : applicationInfo_(std::move(applicationInfo)),
      services_(std::move(services)),
      payload_(ZQFileSystemAppParameters::fromText(applicationInfo_ ? applicationInfo_->payload : "")),
      log_(engine::log::Logger::get("ZQFileSystemApp")),
      roleGates_(FileSystemRoles{}),
      runner_(runner),
      launches_(services_, applicationInfo_ ? applicationInfo_->componentId : std::string()),
      talkbacks_(services_.bus, services_.uuids, applicationInfo_ ? applicationInfo_->componentId : std::string(),
                 [this] { rebuild(); }) {
  // Comes after the initialisers, which is why those test the pointer themselves. From here on it
  // is set.
  if (!applicationInfo_) applicationInfo_ = ZQApplicationInfo::make({});
  fileFiltering_ = std::make_shared<Filtering>();
  folderFiltering_ = std::make_shared<FolderFiltering>();
  readOnly_ = payload_->readOnly();
  // Starts on for a writable application; loaded settings may change it.
  multipleSelect_ = !readOnly_;
  viewtype_ = payload_->viewtype();
  fields_ = {"name"};
  for (const auto& f : payload_->fields()) fields_.push_back(f);
  fixedFolder_ = !payload_->path().empty();
  if (const auto ids = payload_->recordIds(); !ids.empty()) {
    doUpdateFileListFilters(ZQFileSystemFilterType::recordids,
                            Filtering::makeFilter([ids](const Filtering::Records& records) {
                              Filtering::Records kept;
                              for (const auto& r : records) {
                                // A record without an id is looked up as 0 and so drops out unless
                                // the payload lists 0.
                                if (contains(ids, r->id.value_or(0))) kept.push_back(r);
                              }
                              return kept;
                            }));
  }
  // Must follow the fields and the view type above, because it copies them as the defaults.
  doSeedCookieSettings();

  auto user = services_.user;
  const bool readOnly = readOnly_;
  // Builds the test for one role. The user is asked each time the test runs, so a change of groups
  // counts at once, while read only is fixed here and closes every role. With root set, a root
  // user passes whatever the groups are: deleteFile opens for an admin or a root user, developer
  // only by group.
  auto valid = [user, readOnly](std::vector<ZQUserInfoModel::GroupRef> groups, bool root) {
    return [user, readOnly, groups = std::move(groups), root] {
      if (readOnly || !user) return false;
      return (root && user->isRootUser()) || user->isValidForUserGroups(groups, false);
    };
  };
  FileSystemRoles roles{
      .manager = valid({UserGroup::admin, UserGroup::dev, UserGroup::manager}, false),
      .developer = valid({UserGroup::admin, UserGroup::dev}, false),
      .deleteFile = valid({UserGroup::admin}, true),
      .deleteFolderRecursive = valid({UserGroup::admin, UserGroup::dev}, true)};
  roleGates_ = ZQFileSystemRoleGates(std::move(roles));
}

// Ends the guarded work also for a state that is destroyed without dispose(). The region filter
// can outlive the state and tests the guard's token before it touches it.
ZQFileSystemAppState::~ZQFileSystemAppState() { guard_.dispose(); }

// The guard goes first, so that no guarded continuation meets filters or talkbacks that are
// already closed; the base class goes last.
void ZQFileSystemAppState::dispose() {
  guard_.dispose();
  saveTimer_.cancel();
  talkbacks_.cancel();
  fileFiltering_->dispose();
  folderFiltering_->dispose();
  ZQChangeNotifier::dispose();
}

// ---- Helpers ----

std::int64_t ZQFileSystemAppState::customerId() const { return runner_.customerId(); }

void ZQFileSystemAppState::reportError(std::exception_ptr error) const { runner_.reportError(error); }

void ZQFileSystemAppState::setBusy(bool on) {
  busy_ = on;
  rebuild();
}

// Gathers what a command needs to know. The selection is copied, so a command that waits for a
// dialog or the server keeps working on the files and folders chosen when it began, even if the
// user clicks elsewhere meanwhile.
FileSystemCommandContext ZQFileSystemAppState::commandContext(const TavrixText& texts, FileSystemCommand entry) {
  FileSystemSelection s{.focus = focus_,
                        .folders = selectedFolderRecordIds_,
                        .files = selectedFileRecordIds_,
                        .currentFolderId = currentFolderId_,
                        .parentFolderId = parentFolderId_,
                        .dnaFolder = isDnaFolder_,
                        .fixedRegio = fixedRegio_,
                        .fields = fields_,
                        .filteredFiles = filteredFileRecordIds_,
                        .unfilteredFiles = unfilteredFileRecordIds_};
  // A null folder still adds an empty name. The rules in tag options count the depth of the stack,
  // and leaving it out would shift their levels.
  for (const auto& folder : folderStack_) s.folderStack.push_back(folder ? folder->name : "");
  if (currentFolderId_) {
    if (auto folder = services_.folders ? services_.folders->findById(*currentFolderId_) : nullptr) {
      s.currentFolderName = folder->name;
    }
  }
  // Set only while a region filter is installed. The command keeps that filter even if the slot is
  // changed later.
  if (const auto& regio = fileFiltering_->listFilterImpl3()) {
    s.regionFilter = [regio](const std::vector<std::shared_ptr<TavrixFile>>& records) { return (*regio)(records); };
  }
  return {{.runner = runner_,
           .guard = guard_,
           .texts = TavrixText::lasting(texts),
           .log = log_,
           .launch = [launches = &launches_](const ZQApplicationInfoPtr& info) { launches->launch(info); }},
          {.selection = std::move(s),
           .services = services_,
           .launches = launches_,
           .talkbacks = talkbacks_,
           .entry = entry}};
}

Future<void> ZQFileSystemAppState::runCommand(FileSystemCommand command, const TavrixText& texts) {
  // A call without a command returns before the drawer is closed.
  if (command == FileSystemCommand::none) return Future<void>::value();
  // Every command begins alike: the drawer closes, then the command checks and locks.
  if (services_.closeDrawer) services_.closeDrawer();
  rebuild();
  ZQTracerMixin::trace(log_, fileSystemCommandName(command));
  // The context is made here, after the drawer closes, and not kept for the next command.
  return fileSystemCommandFor(command).run(commandContext(texts, command));
}

// ---- Start ----

Future<void> ZQFileSystemAppState::start() {
  if (started_) co_return;
  // Set before the first wait, so that a second call during the start returns at once.
  started_ = true;
  // Outside a signed-in session there is nothing to list.
  if (!services_.client || !services_.folders || !services_.files) co_return;
  initRegion();
  const std::string customer = services_.user ? services_.user->customerName().value_or("") : "";
  // The name carries the customer, which keeps the settings of one customer apart from another's.
  // It must be set before the load begins.
  cookies_.cookieSettingsName = "zq-file-system-app-" + customer;
  // The load is started here but awaited only after the first folders, so that neither has to wait
  // for the other.
  auto loading = doLoadCookieSettings();
  // First dependencies.
  doBuildDropdownOptions();
  auto first = doUpdateFolders(std::nullopt, std::nullopt);
  co_await guard_.bind(first);
  co_await guard_.bind(loading);
  // Without a path the top level just opened is all there is to show.
  if (!fixedFolder_) co_return;
  std::shared_ptr<TavrixFolder> pathFolder;
  // Looks only among the top-level folders and compares the name exactly, case included; the first
  // match is taken.
  for (const auto& folder : services_.folders->findByParentId(Value())) {
    if (folder->name == payload_->path()) {
      pathFolder = folder;
      break;
    }
  }
  if (!pathFolder || !pathFolder->id) {
    // The path names no known folder. With no current folder this fetches nothing and only brings
    // the region filter in line.
    auto fetching = doFetchFiles();
    co_await guard_.bind(fetching);
    co_return;
  }
  const std::int64_t id = *pathFolder->id;
  // The selection is made in the callback because doUpdateFolders clears both selections when it
  // begins; made before the call, it would be lost.
  auto opening = doUpdateFolders(id, parentFolderId_, [this, id] {
    if (!contains(selectedFolderRecordIds_, id)) selectedFolderRecordIds_.push_back(id);
    doUpdateFocus(FileSystemFocusMode::files);
  });
  co_await guard_.bind(opening);
}

// ---- Focus and slide-out ----

void ZQFileSystemAppState::doUpdateFocus(FileSystemFocusMode mode) {
  // Rebuilds only on a real change, since nearly every click in a pane calls this.
  if (mode == focus_) return;
  focus_ = mode;
  rebuild();
}

void ZQFileSystemAppState::ON_SlideoutOpened(bool open) {
  if (open == slideoutOpen_) return;
  slideoutOpen_ = open;
  rebuild();
}

void ZQFileSystemAppState::ON_FolderStackChanged(std::vector<std::shared_ptr<TavrixFolder>> stack) {
  // Kept without a rebuild; the next command reads it for its folder names and depth.
  folderStack_ = std::move(stack);
}

// ---- Folder pane ----

Future<void> ZQFileSystemAppState::doUpdateFolders(std::optional<std::int64_t> current,
                                                   std::optional<std::int64_t> parent, std::function<void()> fn) {
  if (!isRecordId(current)) current.reset();
  if (!isRecordId(parent)) parent.reset();
  // Saves first, while rootFolder_ still names the folder being left; later the values would go
  // under the new folder's keys.
  doSaveCookieSettings();
  // Cleared before the first wait, so that a command started meanwhile does not act on rows of the
  // folder being left.
  selectedFileRecordIds_.clear();
  selectedFolderRecordIds_.clear();
  busy_ = true;
  rebuild();
  // Gives up the thread once, so that the busy state can be shown before the work goes on.
  auto later = Future<void>::delayed(Millis(0));
  co_await guard_.bind(later);

  auto& folders = *services_.folders;
  auto& files = *services_.files;
  // An empty Value asks for the top level. Folders already in the store are not fetched again.
  if (folders.findByParentId(parent ? Value(*parent) : Value()).empty()) {
    auto fetching = folders.fetch(parent);
    co_await guard_.bind(fetching);
  }
  if (folders.findByParentId(current ? Value(*current) : Value()).empty()) {
    auto fetching = folders.fetch(current);
    co_await guard_.bind(fetching);
  }
  // Asked on every change, so that files added or removed by others are noticed.
  auto asking = services_.client->tavrixFilePersister.findIdsByParentId(customerId(), orZero(current));
  const auto ids = co_await outcomeOf(guard_, asking);
  if (ids.failed()) {
    // The folder still becomes the current one, and busy goes off so that the view is usable
    // again. The root folder's name, the callback and the settings are left as they were.
    reportError(ids.failure());
    busy_ = false;
    parentFolderId_ = parent;
    currentFolderId_ = current;
    rebuild();
    co_return;
  }
  const std::size_t cached = files.countByParentId(Value(orZero(current)));
  // Numbers are compared, not ids: 12 cached files against 13 on the server leads to a fetch. The
  // top level has no files to fetch, and a folder with none cached is always fetched.
  if (current && (cached == 0 || cached != ids.value().size())) {
    auto fetching = files.fetch(Value(*current));
    co_await guard_.bind(fetching);
  }
  std::shared_ptr<TavrixFolder> root;
  if (current) {
    auto finding = folders.findRootForId(*current);
    root = co_await guard_.bind(finding);
  }
  if (root) {
    const auto dna = services_.customerConfiguration ? services_.customerConfiguration->folderDna() : "DNA";
    // Only the root folder itself counts as the DNA folder. A folder below it has the same root
    // name but another id, and so gets no region filter and no users column.
    isDnaFolder_ = root->id == current && text::equalsIgnoreCase(root->name, dna);
    // The settings prefix and the test for the shop folder both read this name, so it must be set
    // before the settings are loaded below.
    rootFolder_ = root->name;
  } else {
    rootFolder_.clear();
    isDnaFolder_ = false;
  }
  rebuild();
  busy_ = false;
  // The ids change only after the stores are filled. Until then the view goes on showing the old
  // folder as busy.
  parentFolderId_ = parent;
  currentFolderId_ = current;
  rebuild();
  // The place for callers to restore a selection, now that the ids are the new ones.
  if (fn) fn();
  auto fetchingFolders = doFetchFolders();
  co_await guard_.bind(fetchingFolders);
  auto fetchingFiles = doFetchFiles();
  co_await guard_.bind(fetchingFiles);
  // Comes last because the prefix follows the new root folder. Values with no stored key there
  // stay as they were in the folder just left.
  auto loading = doLoadCookieSettings();
  co_await guard_.bind(loading);
}

Future<void> ZQFileSystemAppState::doFetchFolders() {
  // Normally already filled by doUpdateFolders; this fetches again only when the listed level is
  // still empty, and a failure is reported without ending the navigation.
  if (!services_.folders->findByParentId(parentFolderId_ ? Value(*parentFolderId_) : Value()).empty()) co_return;
  auto fetching = services_.folders->fetch(parentFolderId_);
  const auto fetched = co_await outcomeOf(guard_, fetching);
  if (fetched.failed()) reportError(fetched.failure());
}

Future<void> ZQFileSystemAppState::ON_ChildFolderClick(std::int64_t folderId) {
  doUpdateFocus(FileSystemFocusMode::folders);
  selectedFileRecordIds_.clear();
  rebuild();
  auto folder = services_.folders->findById(folderId);
  // Steps into the folder: its children are listed and no folder is current, so no files are
  // shown. A folder that is not in the store leads to the top level.
  return doUpdateFolders(std::nullopt, folder ? folder->id : std::nullopt);
}

// Goes one level up. With folder 12 listed and 5 as its parent, 5 becomes both the listed and the
// current folder, so its children and its own files appear. A parent that is not in the store
// leads to the top level.
Future<void> ZQFileSystemAppState::ON_ParentNavigatorClick(std::optional<std::int64_t> listedFolderId) {
  doUpdateFocus(FileSystemFocusMode::folders);
  std::optional<std::int64_t> parent;
  if (listedFolderId) {
    if (auto listed = services_.folders->findById(*listedFolderId); listed && isRecordId(listed->parentId)) {
      if (services_.folders->findById(*listed->parentId)) parent = listed->parentId;
    }
  }
  return doUpdateFolders(parent, parent);
}

Future<void> ZQFileSystemAppState::ON_FolderPathClick(std::optional<std::int64_t> folderId) {
  doUpdateFocus(FileSystemFocusMode::folders);
  return doUpdateFolders(folderId, folderId);
}

Future<void> ZQFileSystemAppState::ON_FolderSelectionChanged(const FileSystemIds& ids) {
  doUpdateFocus(FileSystemFocusMode::folders);
  selectedFileRecordIds_.clear();
  rebuild();
  std::optional<std::int64_t> current;
  // Of several selected folders only the first gives the files: {7, 9} shows those of 7, while
  // both stay selected for the commands.
  if (!ids.empty() && services_.folders->findById(ids.front())) current = ids.front();
  return doUpdateFolders(current, parentFolderId_, [this, ids] {
    // Put back here because doUpdateFolders has cleared the selection.
    selectedFolderRecordIds_ = ids;
    rebuild();
  });
}

void ZQFileSystemAppState::ON_FolderListFilterSimple(FolderFiltering::Filter filter) {
  folderFiltering_->setListFilterImpl2(std::move(filter));
}

void ZQFileSystemAppState::ON_FolderItemInfo(std::int64_t folderId) {
  doUpdateFocus(FileSystemFocusMode::folders);
  auto folder = services_.folders->findById(folderId);
  // The row may still be shown after its folder has left the store.
  if (!folder) return;
  launches_.launch(launches_.describeViewer(tags().folderRecordViewerSlideoutTag, doTransformRecord(*folder)->toString()));
}

// ---- File pane ----

void ZQFileSystemAppState::doUpdateFileListFilters(ZQFileSystemFilterType type, Filtering::Filter filter) {
  // Each type has a slot of its own, so setting one filter leaves the other three alone, and a
  // null filter clears just that slot. The default branch is slot 4, the sheet filter.
  switch (filterSlotOf(type)) {
    case 1: fileFiltering_->setListFilterImpl1(std::move(filter)); break;
    case 2: fileFiltering_->setListFilterImpl2(std::move(filter)); break;
    case 3: fileFiltering_->setListFilterImpl3(std::move(filter)); break;
    default: fileFiltering_->setListFilterImpl4(std::move(filter)); break;
  }
}

Future<void> ZQFileSystemAppState::doFetchFiles() {
  // Done before the early returns, because the filter must follow the folder even when its files
  // are already cached.
  if (isDnaFolder_) {
    installDnaRegioFilter();
  } else {
    clearDnaRegioFilter();
  }
  if (!currentFolderId_) co_return;
  if (services_.files->countByParentId(Value(*currentFolderId_)) != 0) co_return;
  busy_ = true;
  rebuild();
  auto fetching = services_.files->fetch(Value(*currentFolderId_));
  co_await guard_.bind(fetching);
  busy_ = false;
  rebuild();
}

void ZQFileSystemAppState::ON_FileSelectionChanged(const FileSystemIds& ids) {
  doUpdateFocus(FileSystemFocusMode::files);
  selectedFileRecordIds_ = ids;
  rebuild();
}

// Only remembered, without a rebuild: commands receive both lists as part of the selection.
void ZQFileSystemAppState::ON_FilesPagingChanged(const FileSystemIds& unfiltered, const FileSystemIds& filtered) {
  unfilteredFileRecordIds_ = unfiltered;
  filteredFileRecordIds_ = filtered;
}

void ZQFileSystemAppState::ON_FileItemInfo(std::int64_t fileId) {
  doUpdateFocus(FileSystemFocusMode::files);
  auto file = services_.files->findById(fileId);
  if (!file) return;
  // The viewer is opened with read only set, whatever the rights of the user.
  launches_.launch(
      launches_.describeViewer(tags().fileRecordViewerSlideoutTag, doTransformRecord(*file)->toString(), "{\"readOnly\":true}"));
}

Future<void> ZQFileSystemAppState::ON_FileItemContent(std::int64_t fileId, const std::string& name,
                                                      const std::string& viewerType, const TavrixText& given) {
  doUpdateFocus(FileSystemFocusMode::files);
  // Does not pass through runCommand, so the drawer stays as it is and the context names no
  // command.
  return runFileContentCommand(commandContext(given, FileSystemCommand::none), fileId, name, viewerType);
}

Future<void> ZQFileSystemAppState::ON_EditItemNext(std::int64_t fileId, const TavrixText& texts) {
  if (fileId < 1) return Future<void>::value();
  // The request comes from the file list: the next file is edited, never the selected folder.
  focus_ = FileSystemFocusMode::files;
  // Both must be set before the edit begins, because the command copies focus and selection when
  // it starts.
  selectedFileRecordIds_ = {fileId};
  rebuild();
  return ON_EditClick(texts);
}

void ZQFileSystemAppState::ON_ViewTypeChanged(ViewType type) {
  viewtype_ = type;
  rebuild();
  doSaveCookieSettings();
}

void ZQFileSystemAppState::ON_ListFilter(std::vector<ListFilterObject> rows) {
  filters_ = std::move(rows);
  // Must follow the assignment, since the filter takes a copy of the rows.
  installSheetFilter();
  doSaveCookieSettings();
  rebuild();
}

void ZQFileSystemAppState::ON_FieldsChanged(std::vector<std::string> fields, bool save) {
  fields_ = std::move(fields);
  rebuild();
  // Without save the columns are not lost to the settings for good: the next save for another
  // reason writes them too.
  if (save) doSaveCookieSettings();
}

std::vector<ViewType> ZQFileSystemAppState::offeredViewTypes() const {
  std::vector<ViewType> types{ViewType::table, ViewType::grid, ViewType::tile};
  // The shop view is offered anywhere below the shop folder, but only to admins and developers.
  if (inShopFolder() && services_.user && services_.user->isValidForUserGroups({UserGroup::admin, UserGroup::dev}, false)) {
    types.push_back(ViewType::shop);
  }
  return types;
}

std::vector<std::string> ZQFileSystemAppState::fieldsHiddenInViewType(ViewType type) const {
  return services_.hiddenFields ? services_.hiddenFields(type) : std::vector<std::string>{};
}

std::vector<std::string> ZQFileSystemAppState::withoutHiddenFields(std::vector<std::string> fields) const {
  std::vector<std::string> out;
  const auto hidden = fieldsHiddenInViewType(viewtype_);
  for (auto& f : fields) {
    // Keeps the first of each field and the given order: "name", "size", "name" with "size" hidden
    // gives "name". What counts as hidden depends on the present view type.
    if (!contains(out, f) && !contains(hidden, f)) out.push_back(std::move(f));
  }
  return out;
}

bool ZQFileSystemAppState::inShopFolder() const {
  // Compares the root's name, so every folder below the shop folder counts as inside it.
  return services_.customerConfiguration && rootFolder_ == services_.customerConfiguration->folderShop();
}

bool ZQFileSystemAppState::helpFolderCached() const {
  if (!services_.customerConfiguration) return false;
  // Looks only in the store, so this stays false until the help folder has been loaded.
  return services_.folders->findByName(services_.customerConfiguration->folderHelp()) != nullptr;
}

// ---- Gates ----

bool ZQFileSystemAppState::isLockedByApproval() const {
  if (!services_.folders) return false;
  // A lock on either the listed or the current folder is enough; the top level is asked for as id
  // 0.
  return services_.folders->isLockedByApproval(orZero(parentFolderId_)) ||
         services_.folders->isLockedByApproval(orZero(currentFolderId_));
}

// The facts are gathered anew at each call, so the gates follow the selection, the busy state and
// the locks without being told of a change.
FileSystemGates ZQFileSystemAppState::gates() {
  FileSystemGateFacts facts{
      .readOnly = readOnly_,
      .focus = focus_,
      .selectedFolders = selectedFolderRecordIds_,
      .selectedFiles = selectedFileRecordIds_,
      .currentFolderId = currentFolderId_,
      .dnaFolder = isDnaFolder_,
      .busy = busy_,
      .talkingBack = talkbacks_.address().has_value(),
      .lockedByApproval = isLockedByApproval(),
      .selectedFolderIsApprovalRoot = selectedFolderRecordIds_.size() == 1 && services_.folders &&
                                      services_.folders->isLockedByApprovalRoot(selectedFolderRecordIds_.front()),
      .rootUser = services_.user && services_.user->isRootUser(),
      .inShop = inShopFolder()};
  return computeFileSystemGates(facts, roleGates_);
}

bool ZQFileSystemAppState::fileListMultipleSelect() const {
  // A lock overrules the user's choice without changing it, so the choice is back when the lock is
  // gone.
  return multipleSelect_ && !isLockedByApproval() && !readOnly_;
}


// ---- Commands ----

namespace {
using C = FileSystemCommand;
}  // namespace

// The future is dropped here; a caller that needs to know the end uses one of the methods that
// return it.
void ZQFileSystemAppState::run(FileSystemCommand command, const TavrixText& texts) { runCommand(command, texts); }

Future<void> ZQFileSystemAppState::ON_EditClick(const TavrixText& texts) { return runCommand(C::edit, texts); }
void ZQFileSystemAppState::ON_AddClick(const TavrixText& texts) { runCommand(C::add, texts); }
Future<void> ZQFileSystemAppState::ON_DuplicateClick(const TavrixText& texts) { return runCommand(C::duplicate, texts); }
Future<void> ZQFileSystemAppState::ON_CopyToClick(const TavrixText& texts) { return runCommand(C::copyTo, texts); }
Future<void> ZQFileSystemAppState::ON_MoveToClick(const TavrixText& texts) { return runCommand(C::moveTo, texts); }
Future<void> ZQFileSystemAppState::ON_MetadataClick(const TavrixText& texts) { return runCommand(C::metadata, texts); }
Future<void> ZQFileSystemAppState::ON_UsersClick(const TavrixText& texts) { return runCommand(C::users, texts); }
Future<void> ZQFileSystemAppState::ON_UserGroupsClick(const TavrixText& texts) {
  return runCommand(C::userGroups, texts);
}
Future<void> ZQFileSystemAppState::ON_DeleteFileClick(const TavrixText& texts) {
  return runCommand(C::deleteFile, texts);
}
Future<void> ZQFileSystemAppState::ON_DeleteFilesClick(const TavrixText& texts) {
  return runCommand(C::deleteFiles, texts);
}
Future<void> ZQFileSystemAppState::ON_DeleteFolderClick(const TavrixText& texts) {
  return runCommand(C::deleteFolder, texts);
}
Future<void> ZQFileSystemAppState::ON_DeleteFolderRecursiveClick(const TavrixText& texts) {
  return runCommand(C::deleteFolderRecursive, texts);
}
// This entry takes no texts from its caller, so the command runs with the English ones; the same
// holds for the other entries without a texts parameter.
Future<void> ZQFileSystemAppState::ON_UploadClick() { return runCommand(C::upload, appTextEN()); }
Future<void> ZQFileSystemAppState::ON_DownloadClick(const TavrixText& texts) { return runCommand(C::download, texts); }
Future<void> ZQFileSystemAppState::ON_JsonExportClick(const TavrixText& texts) {
  return runCommand(C::jsonExport, texts);
}
void ZQFileSystemAppState::ON_JsonImportClick() { runCommand(C::jsonImport, appTextEN()); }
Future<void> ZQFileSystemAppState::ON_DnaHistoryExportClick() { return runCommand(C::dnaHistoryExport, appTextEN()); }
Future<void> ZQFileSystemAppState::ON_SpreadsheetExportClick() {
  return runCommand(C::spreadsheetExport, appTextEN());
}
Future<void> ZQFileSystemAppState::ON_SpreadsheetImportClick(const TavrixText& texts) {
  return runCommand(C::spreadsheetImport, texts);
}
Future<void> ZQFileSystemAppState::ON_ShopDuplicatesReportClick() {
  return runCommand(C::shopDuplicatesReport, appTextEN());
}
Future<void> ZQFileSystemAppState::ON_FormulasTouchUpClick(const TavrixText& texts) {
  return runCommand(C::formulasTouchUp, texts);
}
Future<void> ZQFileSystemAppState::ON_PdfTemplatesFormatClick(const TavrixText& texts) {
  return runCommand(C::pdfTemplatesFormat, texts);
}
Future<void> ZQFileSystemAppState::ON_LettrixTemplateReplaceClick(const TavrixText& texts) {
  return runCommand(C::lettrixTemplateReplace, texts);
}

std::shared_ptr<IDatabaseObject> ZQFileSystemAppState::doTransformRecord(const IDatabaseObject& record) const {
  // Both info viewers take their record through here, so they show the same form that launches_
  // gives.
  return launches_.transform(record);
}

}  // namespace tavrix
