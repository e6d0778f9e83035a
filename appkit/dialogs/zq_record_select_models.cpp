/*
 * Holds the state and logic of the pickers: which folder is listed, what is selected, when records
 * are fetched and which settings are remembered. The start coroutines pause, look up the record
 * the picker was opened with and fetch into the stores; notifyListeners then lets the view read
 * the new state. Awaits go through a guard that the destructors dispose, so a closed picker's
 * coroutine does not continue on a destroyed model. The two file pickers share a base class for
 * the view type, the settings and the loading flag, and add their own settings to it. Failed
 * fetches are reported, and what the stores hold stays listed.
 */
#include "appkit/dialogs/zq_record_select_models.h"

#include <algorithm>
#include <set>

#include "core/mixins/zq_error_handling_mixin.h"
#include "core/json/json_object_v2.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/i_application.h"
#include "engine/async/outcome.h"
#include "engine/log/logger.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"

namespace tavrix {

using engine::async::Future;
using engine::async::Millis;
using engine::async::outcomeOf;

namespace {

bool isRecordId(std::int64_t id) { return id > 0; }
// Falls back to 0 without a user or when the user has no customer.
std::int64_t customerOf(const ZQPickerServices& s) { return s.user ? s.user->customerId().value_or(0) : 0; }
// A handler given with the services takes precedence over the general error handling.
void report(const ZQPickerServices& s, std::exception_ptr e) {
  if (s.reportError) {
    s.reportError(e);
  } else {
    ZQErrorHandlingMixin::doReportErrorResult(e);
  }
}
// Turns a folder id into the key for a cache lookup by parent: 7 gives a value of 7, while no id,
// 0 and -1 all give the empty value of the top level.
Value parentValue(std::optional<std::int64_t> id) { return id && *id > 0 ? Value(*id) : Value(); }
// The remembered settings are kept per effective customer.
std::string settingsNameOf(const ZQPickerServices& s, const char* tag) {
  // With the customer name north the file picker's settings are named zq-file-select-dialog-north;
  // without a user the tag stands alone.
  return std::string(tag) + (s.user ? s.user->customerName().value_or("") : "");
}
// A stored name that names no view type keeps the present one; the picker
// opens all the same.
ViewType storedViewType(const JsonObjectV2& settings, ViewType current, const char* logger) {
  // A missing entry defaults to the present type's own name and so resolves back to it. The error
  // is therefore logged for names that were stored but are unknown.
  const std::string stored = settings.getString("viewtype", std::string(name(current)));
  if (auto type = viewTypeByName(stored)) return *type;
  engine::log::Logger::get(logger).severe("Failed to load cookie settings: no view type " + stored);
  return current;
}

}  // namespace

// ---- Folder picker ----

ZQFolderSelectModel::ZQFolderSelectModel(ZQPickerServices services, std::int64_t selectedFolderId, bool openInside)
    : services_(std::move(services)), selectedFolderId_(selectedFolderId), openInside_(openInside) {}

// Disposing the guard ends what is still waiting, so neither a pause nor a fetch comes back to
// freed members.
ZQFolderSelectModel::~ZQFolderSelectModel() { guard_.dispose(); }

// With a folder to place this waits 500 and then 1000 milliseconds, 1.5 seconds in all, before the
// lookup. The view shows progress until doFetchFolders sets ready_.
Future<void> ZQFolderSelectModel::start() {
  auto pause = Future<void>::delayed(Millis(500));
  co_await guard_.bind(pause);
  if (isRecordId(selectedFolderId_)) selected_ = {selectedFolderId_};
  // Nothing to place: the initial parent is fetched and listed as it is.
  if (!isRecordId(selectedFolderId_)) {
    auto fetching = doFetchFolders();
    co_await guard_.bind(fetching);
    co_return;
  }
  auto second = Future<void>::delayed(Millis(1000));
  co_await guard_.bind(second);
  // Asks through the client's persister instead of the folder store, so the folder need not be
  // cached yet.
  auto finding = services_.client->tavrixFolderPersister.findById(customerOf(services_), selectedFolderId_);
  const auto found = co_await outcomeOf(guard_, finding);
  if (found.failed()) {
    // The picker stays on its progress indicator; Cancel remains.
    report(services_, found.failure());
    co_return;
  }
  const auto& folder = found.value();
  // Opening inside lists the folder's own children. The folder itself is not among them, so the
  // selection is cleared. A folder that was not found leads to the top level, 0.
  if (openInside_) {
    parentFolderId_ = folder && folder->id ? *folder->id : 0;
    selected_.clear();
    notifyListeners();
    auto fetching = doFetchFolders();
    co_await guard_.bind(fetching);
    co_return;
  }
  // Otherwise the folder is shown among its siblings, which takes its parent. A missing folder or
  // parent id is asked for as 0.
  auto findingParent = services_.client->tavrixFolderPersister.findById(folder ? folder->customerId : 0,
                                                                       folder ? folder->parentId.value_or(0) : 0);
  const auto foundParent = co_await outcomeOf(guard_, findingParent);
  // The parent's lookup may fail without stopping the placing: parentFolderId_ then keeps its
  // value and the fetch below still makes the picker ready.
  if (!foundParent.failed()) {
    const auto& parent = foundParent.value();
    parentFolderId_ = parent && parent->id ? *parent->id : 0;
  }
  // Set again after the lookups, since the user's view of the selection has to match the parent
  // that is now listed.
  selected_ = {selectedFolderId_};
  notifyListeners();
  auto fetching = doFetchFolders();
  co_await guard_.bind(fetching);
}

Future<void> ZQFolderSelectModel::doFetchFolders() {
  // Asked for the listed parent as it stands, -2, -1 and 0 too; the list
  // shows the cached top level for those whatever the answer adds.
  auto fetching = services_.folders->fetch(parentFolderId_);
  // The failure arrives as a value and not as an exception, so the lines below run either way and
  // the picker leaves its progress indicator.
  const auto fetched = co_await outcomeOf(guard_, fetching);
  if (fetched.failed()) report(services_, fetched.failure());
  ready_ = true;
  notifyListeners();
}

void ZQFolderSelectModel::ON_FolderSelectionChanged(const std::vector<std::int64_t>& ids) {
  selected_ = ids;
  notifyListeners();
}

// Notifies before fetching, so the cached children show at once and the fetched ones follow. A
// folder that the store does not hold leads to -1, which is listed as the top level. The selection
// is left alone.
Future<void> ZQFolderSelectModel::ON_ChildFolderClick(std::int64_t folderId) {
  auto folder = services_.folders->findById(folderId);
  parentFolderId_ = folder ? folder->id.value_or(0) : -1;
  notifyListeners();
  return doFetchFolders();
}

// Steps up one level using the cache alone, without a fetch. If folder 9 is listed and its parent
// is 4, then 4 is listed next; from a first-level folder it becomes -1.
void ZQFolderSelectModel::ON_ParentNavigatorClick(std::optional<std::int64_t> listedParentId) {
  auto listed = listedParentId ? services_.folders->findById(*listedParentId) : nullptr;
  auto parent = listed && listed->parentId ? services_.folders->findById(*listed->parentId) : nullptr;
  selected_.clear();
  if (parent) {
    parentFolderId_ = parent->id.value_or(0);
  } else {
    // No parent in the cache (a first-level folder has none): the top level.
    parentFolderId_ = -1;
  }
  notifyListeners();
}

// Jumps straight to the clicked level, and no id means the top. The selection is dropped because
// it belonged to the list being left.
void ZQFolderSelectModel::ON_FolderPathClick(std::optional<std::int64_t> folderId) {
  selected_.clear();
  parentFolderId_ = folderId.value_or(0);
  notifyListeners();
}

std::optional<std::string> ZQFolderSelectModel::selectedFolderName() const {
  // After a click into a child, the selected id can equal the listed parent. With 7 in both, the
  // path already ends in that folder, so no trailing name is given and it does not appear twice.
  if (selected_.empty() || selected_.front() == parentFolderId_) return std::nullopt;
  auto folder = services_.folders->findById(selected_.front());
  return folder ? std::optional<std::string>(folder->name) : std::nullopt;
}

// ---- What the file pickers share ----

ZQFilePickerModel::ZQFilePickerModel(ZQPickerServices services, const char* settingsTag, const char* logger)
    : services_(std::move(services)), settingsTag_(settingsTag), logger_(logger) {}

ZQFilePickerModel::~ZQFilePickerModel() { guard_.dispose(); }

// First step of both file pickers' start. It is run from there and not from the constructor,
// because the settings hooks belong to the derived classes, which are not yet built at that point.
Future<void> ZQFilePickerModel::loadSettingsAndPause() {
  cookies_.cookieSettingsName = settingsNameOf(services_, settingsTag_);
  // Puts the present values into the settings before loading, so they hold this picker's own
  // entries even if nothing can be loaded.
  writeSettings(*cookies_.cookieSettings());
  // Without an application there is nowhere to load from; the defaults stay and the pause still
  // follows.
  if (services_.application) {
    auto loading = cookies_.doLoadCookieSettings(*services_.application);
    auto settings = co_await guard_.bind(loading);
    ON_CookieSettings(settings);
  }
  auto pause = Future<void>::delayed(Millis(500));
  co_await guard_.bind(pause);
}

// Wraps a file fetch in the loading flag, with a notification on both edges so that the view
// switches to the progress indicator and back.
Future<void> ZQFilePickerModel::fetchFilesShowingProgress(std::int64_t folderId) {
  loading_ = true;
  notifyListeners();
  std::exception_ptr failure;
  // Without a file store or a real folder id no request is made, but the flag still goes up and
  // down, and the view ends in its normal state.
  if (services_.files && isRecordId(folderId)) {
    auto fetching = services_.files->fetch(Value(folderId));
    const auto fetched = co_await outcomeOf(guard_, fetching);
    failure = fetched.failure();
  }
  // Cleared before the failure is reported, so the list and Cancel are back by the time an error
  // handler runs.
  loading_ = false;
  notifyListeners();
  // The list shows what is cached.
  if (failure) report(services_, failure);
}

// The view changes at once; saving comes after it and is skipped when the settings cannot be saved
// yet.
void ZQFilePickerModel::ON_ViewTypeChanged(ViewType viewtype) {
  viewtype_ = viewtype;
  notifyListeners();
  doSaveCookieSettings();
}

void ZQFilePickerModel::ON_CookieSettings(const JsonObjectPtr& settings) {
  if (!settings) return;
  // The derived class reads its own entries first, then the shared view type is read; one
  // notification covers both.
  readSettings(*settings);
  viewtype_ = storedViewType(*settings, viewtype_, logger_);
  notifyListeners();
}

void ZQFilePickerModel::doSaveCookieSettings() {
  // doUpdateFolders calls this during start as well. Saving before the stored settings have been
  // read would overwrite them with defaults, so it does nothing until then.
  if (!services_.application || !cookies_.cookieSettingsLoaded()) return;
  auto& s = *cookies_.cookieSettings();
  writeSettings(s);
  s.set("viewtype", Value(std::string(name(viewtype_))));
  cookies_.doSaveCookieSettings(*services_.application);
}

// ---- File picker ----

ZQFileSelectModel::ZQFileSelectModel(ZQPickerServices services, std::int64_t selectedFileId, std::int64_t startFolderId)
    : ZQFilePickerModel(std::move(services), "zq-file-select-dialog-", "ZQFileSelectDialog"),
      selectedFileId_(selectedFileId),
      startFolderId_(startFolderId) {}

// Disposed here as well as in the base class: the members of this class are destroyed before the
// base destructor runs, and pending callbacks use them.
ZQFileSelectModel::~ZQFileSelectModel() { guard_.dispose(); }

void ZQFileSelectModel::setFocusOnFolders(bool folders) {
  // Presses, list taps and selection changes can all report the same focus; returning early keeps
  // them from causing a rebuild apiece.
  if (focusOnFolders_ == folders) return;
  focusOnFolders_ = folders;
  notifyListeners();
}

// Lists the start folder or the top level first, then looks up the opened file and moves to its
// folder. Until positioned_ is set the picker counts as unplaced.
Future<void> ZQFileSelectModel::start() {
  auto settling = loadSettingsAndPause();
  co_await guard_.bind(settling);
  auto first = doUpdateFolders(std::nullopt, std::nullopt);
  co_await guard_.bind(first);
  // Without a file to find, the first listing is already the final position.
  if (!isRecordId(selectedFileId_)) {
    positioned_ = true;
    notifyListeners();
    co_return;
  }
  auto second = Future<void>::delayed(Millis(1000));
  co_await guard_.bind(second);
  std::shared_ptr<TavrixFile> file;
  std::shared_ptr<TavrixFolder> folder;
  // Looks up the file and then the folder holding it. The folder is skipped when the file is not
  // found, and a file without a parent asks for folder 0.
  try {
    auto finding = services_.client->tavrixFilePersister.findById(customerOf(services_), selectedFileId_);
    file = co_await guard_.bind(finding);
    if (file) {
      auto folderFinding = services_.client->tavrixFolderPersister.findById(file->customerId, file->parentId.value_or(0));
      folder = co_await guard_.bind(folderFinding);
    }
  } catch (const engine::async::DisposedError&) {
    // Closing the picker during a lookup is not an error to show the user, so it is passed on
    // before the general handler can report it.
    throw;
  } catch (...) {
    // Unplaced: the progress indicator stays and only Cancel remains.
    report(services_, std::current_exception());
    co_return;
  }
  // Set even when the file or its folder no longer exists; the picker then stays usable at the
  // position of the first listing.
  positioned_ = true;
  notifyListeners();
  if (!file || !folder || !folder->id) co_return;
  // A folder with a parent of its own is listed under that parent. For a first-level folder the
  // parent that is listed now is kept.
  std::optional<std::int64_t> parent = parentFolderId_;
  if (folder->parentId && *folder->parentId > 0) parent = folder->parentId;
  const std::int64_t folderId = *folder->id;
  // The selection goes in as a callback because doUpdateFolders clears both selections at its
  // beginning; set beforehand, it would be lost.
  auto placing = doUpdateFolders(folderId, parent, [this, folderId] {
    selectedFolders_ = {folderId};
    selectedFiles_ = {selectedFileId_};
  });
  co_await guard_.bind(placing);
}

// All moves between folders pass through here. The parent decides what the folder pane lists,
// current decides whose files are shown, and the callback restores a selection for the new
// position.
Future<void> ZQFileSelectModel::doUpdateFolders(std::optional<std::int64_t> current, std::optional<std::int64_t> parent,
                                                std::function<void()> then) {
  doSaveCookieSettings();
  selectedFiles_.clear();
  selectedFolders_.clear();
  auto& folders = *services_.folders;
  // The start folder counts for the first update alone, and not when a current folder or a parent
  // is already asked for.
  if (firstUpdate_ && isRecordId(startFolderId_) && !(current && *current > 0) && !(parent && *parent > 0)) {
    firstUpdate_ = false;
    // Fetches even if children are cached, then looks for the folder itself in the store. If it is
    // not there, the positions stay as they were and the callback does not run.
    auto fetching = doFetchFolders(startFolderId_, true);
    co_await guard_.bind(fetching);
    if (auto start = folders.findById(startFolderId_)) {
      // For a start folder 5 under folder 2, the folder pane lists the children of 2 and the file
      // pane shows the files of 5.
      currentFolderId_ = startFolderId_;
      parentFolderId_ = start->parentId;
      if (then) then();
      notifyListeners();
      auto fetchingSiblings = doFetchFolders(parentFolderId_);
      co_await guard_.bind(fetchingSiblings);
      auto fetchingFiles = doFetchFiles();
      co_await guard_.bind(fetchingFiles);
    }
    co_return;
  }
  firstUpdate_ = false;
  // The folders are fetched before the positions change, so the pane switches to a list that is
  // already in the store.
  auto fetchingListed = doFetchFolders(parent);
  co_await guard_.bind(fetchingListed);
  if (current) {
    auto fetchingCurrent = doFetchFolders(current);
    co_await guard_.bind(fetchingCurrent);
  }
  currentFolderId_ = current;
  parentFolderId_ = parent;
  // Runs after the clearing and before the notification, so that the view sees the new position
  // and its selection in the same rebuild.
  if (then) then();
  notifyListeners();
  auto fetchingFiles = doFetchFiles();
  co_await guard_.bind(fetchingFiles);
}

Future<void> ZQFileSelectModel::doFetchFolders(std::optional<std::int64_t> parent, bool evenWhenCached) {
  // None and ids that are no record ids stand for the top level.
  const std::optional<std::int64_t> asked = parent && *parent > 0 ? parent : std::nullopt;
  // Cached children are enough unless the caller insists, so going back to a folder seen before
  // makes no request. A folder without children has nothing cached and is asked for again.
  if (!evenWhenCached && !services_.folders->findByParentId(parentValue(asked)).empty()) co_return;
  auto fetching = services_.folders->fetch(asked);
  const auto fetched = co_await outcomeOf(guard_, fetching);
  // The list shows what is cached.
  if (fetched.failed()) report(services_, fetched.failure());
}

Future<void> ZQFileSelectModel::doFetchFiles() {
  // A folder whose files are cached is not asked for again.
  if (!currentFolderId_ || !services_.files->findByParentId(Value(*currentFolderId_)).empty()) co_return;
  auto fetching = fetchFilesShowingProgress(*currentFolderId_);
  co_await guard_.bind(fetching);
}

// A selected folder becomes the current one, while the listed parent stays. An empty selection, or
// an id the store does not hold, leaves no current folder.
Future<void> ZQFileSelectModel::ON_FolderSelectionChanged(const std::vector<std::int64_t>& ids) {
  setFocusOnFolders(true);
  std::optional<std::int64_t> current;
  if (!ids.empty() && services_.folders->findById(ids.front())) current = ids.front();
  // Puts the selection back after the update has cleared it. The ids are captured by value,
  // because the update goes on after this call has returned.
  return doUpdateFolders(current, parentFolderId_, [this, ids] { selectedFolders_ = ids; });
}

// Makes the clicked folder the listed parent with no current folder, so the file pane shows the
// files without a parent until a folder is selected.
Future<void> ZQFileSelectModel::ON_ChildFolderClick(std::int64_t folderId) {
  setFocusOnFolders(true);
  auto folder = services_.folders->findById(folderId);
  return doUpdateFolders(std::nullopt, folder ? folder->id : std::nullopt);
}

Future<void> ZQFileSelectModel::ON_ParentNavigatorClick(std::optional<std::int64_t> listedParentId) {
  setFocusOnFolders(true);
  selectedFiles_.clear();
  selectedFolders_.clear();
  // Shows the emptied selection right away, since fetching the parent below can take a while.
  notifyListeners();
  auto listed = listedParentId ? services_.folders->findById(*listedParentId) : nullptr;
  const std::int64_t parentId = listed ? listed->parentId.value_or(0) : 0;
  std::shared_ptr<TavrixFolder> parent;
  if (parentId > 0) {
    auto fetching = services_.folders->fetchById(Value(parentId));
    parent = co_await guard_.bind(fetching);
  }
  // With folder 9 listed under 4, folder 4 becomes both parent and current: its children are on
  // the left and its files on the right. From a first-level folder both are empty, which is the
  // top level.
  auto updating = parent ? doUpdateFolders(parent->id, parent->id) : doUpdateFolders(std::nullopt, std::nullopt);
  co_await guard_.bind(updating);
}

void ZQFileSelectModel::ON_FileSelectionChanged(const std::vector<std::int64_t>& ids) {
  setFocusOnFolders(false);
  selectedFiles_ = ids;
  notifyListeners();
}

void ZQFileSelectModel::ON_SplitterChanged(const std::vector<std::optional<double>>& weights) {
  // An unset weight carries no position to remember, and a report that arrives after disposal is
  // ignored.
  if (weights.empty() || !weights.front() || guard_.isDisposed()) return;
  splitterWeight_ = *weights.front();
  // The new weight counts at once, but the save is put off for 300 milliseconds, as dragging
  // reports many weights. The bound callback does nothing for a disposed model.
  saveTimer_ = engine::async::Timer::run(Millis(300), guard_.bind([this] { doSaveCookieSettings(); }));
}

void ZQFileSelectModel::readSettings(const JsonObjectV2& settings) {
  // A missing entry keeps the present weight, and a stored one is brought into range, so 0.95 is
  // read as 0.9 and neither pane can vanish.
  splitterWeight_ = std::clamp(settings.getNumber("splitterWeight", splitterWeight_).asDouble(), 0.1, 0.9);
}

void ZQFileSelectModel::writeSettings(JsonObjectV2& settings) const {
  settings.set("splitterWeight", Value(splitterWeight_));
}

// ---- Fixed-folder pickers ----

ZQFixedFolderSelectModel::ZQFixedFolderSelectModel(ZQPickerServices services, Params params)
    : ZQFilePickerModel(std::move(services), "zq-fixed-folder-file-select-dialog-",
                        params.several ? "ZQFixedFolderFilesSelectDialog" : "ZQFixedFolderFileSelectDialog"),
      params_(std::move(params)) {
  for (auto id : params_.openedWith) {
    if (isRecordId(id)) selected_.push_back(id);
  }
  if (!params_.several && selected_.size() > 1) selected_.resize(1);
}

ZQFixedFolderSelectModel::~ZQFixedFolderSelectModel() { guard_.dispose(); }

// The settings come first, so the remembered view type is known when the files appear.
Future<void> ZQFixedFolderSelectModel::start() {
  auto settling = loadSettingsAndPause();
  co_await guard_.bind(settling);
  auto fetching = doFetchFiles();
  co_await guard_.bind(fetching);
}

// At every opening, whether or not the store holds the folder's files.
Future<void> ZQFixedFolderSelectModel::doFetchFiles() { return fetchFilesShowingProgress(params_.folderId); }

void ZQFixedFolderSelectModel::ON_FileSelectionChanged(const std::vector<std::int64_t>& ids) {
  selected_ = ids;
  notifyListeners();
}

// "showInactive" is always false: written, and ignored on reading.
void ZQFixedFolderSelectModel::readSettings(const JsonObjectV2&) {}

void ZQFixedFolderSelectModel::writeSettings(JsonObjectV2& settings) const { settings.set("showInactive", Value(false)); }

bool ZQFixedFolderSelectModel::applyDisabled() const {
  // Several files are compared as whole sets, so adding or removing one file is enough to enable
  // Apply.
  if (params_.several) return fixedFolderApplyDisabled(loading_, selected_, params_.openedWith);
  // One file: not the file it was opened with.
  const std::vector<std::int64_t> opened(params_.openedWith.begin(),
                                         params_.openedWith.begin() + std::min<std::size_t>(1, params_.openedWith.size()));
  // The minimum with the size keeps the iterators in range for empty lists. Opened without a file,
  // the comparison is against -1, so selecting 7 enables Apply; opened with 7, selecting 7 leaves
  // it disabled.
  return fixedFolderApplyDisabled(loading_, std::vector<std::int64_t>(selected_.begin(), selected_.begin() + std::min<std::size_t>(1, selected_.size())), opened);
}

ZQPickerSize filePickerSize(double roomWidth, double roomHeight, double slideoutWidth) {
  constexpr double kMargin = 20;
  // At least 80 percent of the room, more if the slideout width asks for it, but with a margin of
  // 20 on every side. A room of 1000 by 800 with a slideout width of 450 gives 877.5 by 675.
  return {.width = std::min(roomWidth - 2 * kMargin, std::max(0.8 * roomWidth, 1.95 * slideoutWidth)),
          .height = std::min(roomHeight - 2 * kMargin, std::max(0.8 * roomHeight, 1.5 * slideoutWidth))};
}

ZQPickerSize folderPickerSize(double roomWidth, double roomHeight, double slideoutWidth) {
  // At most 60 percent of the room and at most the slideout width in both directions. A room of
  // 1200 by 700 with a slideout width of 600 gives 600 by 420.
  return {.width = std::min(0.6 * roomWidth, slideoutWidth), .height = std::min(0.6 * roomHeight, slideoutWidth)};
}

bool fixedFolderApplyDisabled(bool loading, const std::vector<std::int64_t>& selected,
                              const std::vector<std::int64_t>& openedWith) {
  // An empty selection cannot be applied, even if the picker was opened with files.
  if (loading || selected.empty()) return true;
  // Compared as sets, so order and repeats do not count: 3 and 5 against 5 and 3 is no change and
  // keeps Apply disabled, while 3 alone against 3 and 5 enables it.
  return std::set<std::int64_t>(selected.begin(), selected.end()) ==
         std::set<std::int64_t>(openedWith.begin(), openedWith.end());
}

}  // namespace tavrix
