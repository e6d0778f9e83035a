#include "applications/zq_file_system_app/zq_file_system_app_state.h"

#include "applications/zq_file_system_app/zq_file_system_json_export.h"

#include <algorithm>
#include <set>

#include "core/events/app_events.h"
#include "core/extensions/string_extension.h"
#include "core/formatters/date_time_extension.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/mixins/zq_status_message_mixin.h"
#include "core/models/config/zq_configuration_model.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/record_stores/service_message_event.h"
#include "core/models/shared/app_helpers.h"
#include "core/values/file_types.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/i_application.h"
#include "core/services/file_io.h"
#include "core/text/text.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/translations/tavrix_text.h"
#include "core/types/i_uuid_factory.h"
#include "protocol/client/client.h"
#include "protocol/records/serializable_model_helper.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "protocol/records/tavrix_user.h"
#include "protocol/messages/tavrix_delete_recursive_result.h"
#include "protocol/messages/tavrix_entity_locks_are_locked_result.h"
#include "protocol/messages/tavrix_entity_locks_is_locked_result.h"
#include "protocol/messages/tavrix_entity_talkback.h"
#include "protocol/messages/tavrix_storage_description_result.h"
#include "core/extensions/number_extension.h"
#include "core/json/json_blob.h"
#include "core/labels/label_translations.h"
#include "engine/async/outcome.h"
#include "ui/kit/common/default_locale.h"
#include "ui/scaffold/applications/zq_application_launcher_service.h"

namespace tavrix {

using engine::async::Future;
using engine::async::Millis;
using engine::async::outcomeOf;

namespace {

bool isRecordId(const std::optional<std::int64_t>& id) { return id && *id > 0; }
std::int64_t orZero(const std::optional<std::int64_t>& id) { return id.value_or(0); }

const char* tr(bool nl, const char* en, const char* dutch) { return nl ? dutch : en; }

// The catalogue of the same language that lives as long as the program. A
// command outlives the catalogue of the view that started it: a rebuild of
// the frame (another theme, route or language) replaces that one while an
// archive is still being built or a question is open.
const TavrixText& lastingTexts(const TavrixText& texts) {
  return texts.language() == TextLanguage::nl ? appTextNL() : appTextEN();
}

template <class T>
bool contains(const std::vector<T>& list, const T& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// A copy of a record of any class, as the service would send it.
std::shared_ptr<IDatabaseObject> copyOf(const IDatabaseObject& record) {
  auto copy = SerializableModelHelper::fromJson(record.modelDesc().className, Value(record.toJson()));
  return std::dynamic_pointer_cast<IDatabaseObject>(copy);
}

std::string idsJson(const FileSystemIds& ids) {
  std::string out = "[";
  for (std::size_t i = 0; i < ids.size(); ++i) out += (i ? "," : "") + std::to_string(ids[i]);
  return out + "]";
}

}  // namespace

LockRefused::LockRefused() : std::runtime_error("the service refused the lock") {}

ZQFileSystemAppState::ZQFileSystemAppState(ZQApplicationInfoPtr applicationInfo, ZQFileSystemAppServices services)
    : applicationInfo_(std::move(applicationInfo)),
      services_(std::move(services)),
      payload_(ZQFileSystemAppParameters::fromText(applicationInfo_ ? applicationInfo_->payload : "")),
      log_(engine::log::Logger::get("ZQFileSystemApp")),
      roleGates_(FileSystemRoles{}) {
  if (!applicationInfo_) applicationInfo_ = ZQApplicationInfo::make({});
  fileFiltering_ = std::make_shared<Filtering>();
  folderFiltering_ = std::make_shared<FolderFiltering>();
  readOnly_ = payload_->readOnly();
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
                                if (contains(ids, r->id.value_or(0))) kept.push_back(r);
                              }
                              return kept;
                            }));
  }
  doSeedCookieSettings();

  auto user = services_.user;
  const bool readOnly = readOnly_;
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
      .deleteFolderRecursive = valid({UserGroup::admin, UserGroup::dev}, true),
      .shopDuplicatesReport = {}};
  roles.shopDuplicatesReport = [this, manager = roles.manager] {
    return manager() && services_.customerConfiguration && rootFolder_ == services_.customerConfiguration->folderShop();
  };
  roleGates_ = ZQFileSystemRoleGates(std::move(roles));
}

ZQFileSystemAppState::~ZQFileSystemAppState() { guard_.dispose(); }

void ZQFileSystemAppState::dispose() {
  guard_.dispose();
  saveTimer_.cancel();
  talkbacks_.cancel();
  fileFiltering_->dispose();
  folderFiltering_->dispose();
  ZQChangeNotifier::dispose();
}

// ---- Helpers ----

bool ZQFileSystemAppState::dutch(const TavrixText& texts) const { return texts.language() == TextLanguage::nl; }

std::int64_t ZQFileSystemAppState::customerId() const {
  return services_.user ? services_.user->customerId().value_or(0) : 0;
}

std::optional<std::int64_t> ZQFileSystemAppState::actingUserId() const {
  if (!services_.user) return std::nullopt;
  if (auto impersonated = services_.user->impersonateUser()) return impersonated->id;
  if (auto own = services_.user->signedInUser()) return own->id;
  return std::nullopt;
}

std::string ZQFileSystemAppState::className() const { return isFocusOnFolders() ? "TavrixFolder" : "TavrixFile"; }

std::shared_ptr<IDatabaseObject> ZQFileSystemAppState::findSelected(std::int64_t id) const {
  if (isFocusOnFolders()) return services_.folders ? services_.folders->findById(id) : nullptr;
  return services_.files ? services_.files->findById(id) : nullptr;
}

void ZQFileSystemAppState::closeDrawer() {
  if (services_.closeDrawer) services_.closeDrawer();
  rebuild();
}

void ZQFileSystemAppState::reportError(std::exception_ptr error) const {
  if (services_.reportError) {
    services_.reportError(error);
  } else {
    ZQErrorHandlingMixin::doReportErrorResult(error);
  }
}

void ZQFileSystemAppState::fireError(const std::string& message) const {
  if (services_.bus) services_.bus->fire(SimpleErrorEvent(message));
}

void ZQFileSystemAppState::fireOk(const std::string& message) const {
  if (services_.bus) services_.bus->fire(SimpleOkEvent(message));
}

std::string ZQFileSystemAppState::newUuid() const { return services_.uuids ? services_.uuids->newUuid() : std::string(); }

ZQApplicationInfoPtr ZQFileSystemAppState::describe(std::string tag, std::string payload, bool asSlideout,
                                                    bool fullWidth, bool requestEditNext, std::string pushValue) const {
  return ZQApplicationInfo::make({.parentId = asSlideout ? std::optional<std::string>(applicationId()) : std::nullopt,
                                  .componentId = newUuid(),
                                  .componentTag = std::move(tag),
                                  .payload = std::move(payload),
                                  .pushValue = std::move(pushValue),
                                  .modal = asSlideout,
                                  .fullWidth = fullWidth,
                                  .requestEditNext = requestEditNext});
}

ZQApplicationInfoPtr ZQFileSystemAppState::describeViewer(std::string tag, std::string payload,
                                                          std::string pushValue) const {
  // A viewer changes nothing: a click beside it closes it.
  return ZQApplicationInfo::make({.parentId = applicationId(),
                                  .componentId = newUuid(),
                                  .componentTag = std::move(tag),
                                  .payload = std::move(payload),
                                  .pushValue = std::move(pushValue),
                                  .modal = false});
}

void ZQFileSystemAppState::launch(const ZQApplicationInfoPtr& info) const {
  if (services_.launch) {
    services_.launch(info);
    return;
  }
  const std::string launchId = info->parentId ? *info->parentId : info->componentId;
  ZQApplicationLauncherService::make(launchId, info, services_.bus)->doLaunch();
}

// ---- Start ----

Future<void> ZQFileSystemAppState::start() {
  if (started_) co_return;
  started_ = true;
  // Outside a signed-in session there is nothing to list.
  if (!services_.client || !services_.folders || !services_.files) co_return;
  initRegion();
  if (services_.bus) {
    talkbacks_ = {};
  }
  const std::string customer = services_.user ? services_.user->customerName().value_or("") : "";
  cookies_.cookieSettingsName = "zq-file-system-app-" + customer;
  auto loading = doLoadCookieSettings();
  // First dependencies.
  doBuildDropdownOptions();
  auto first = doUpdateFolders(std::nullopt, std::nullopt);
  co_await guard_.bind(first);
  co_await guard_.bind(loading);
  if (!fixedFolder_) co_return;
  std::shared_ptr<TavrixFolder> pathFolder;
  for (const auto& folder : services_.folders->findByParentId(Value())) {
    if (folder->name == payload_->path()) {
      pathFolder = folder;
      break;
    }
  }
  if (!pathFolder || !pathFolder->id) {
    auto fetching = doFetchFiles();
    co_await guard_.bind(fetching);
    co_return;
  }
  const std::int64_t id = *pathFolder->id;
  auto opening = doUpdateFolders(id, parentFolderId_, [this, id] {
    if (!contains(selectedFolderRecordIds_, id)) selectedFolderRecordIds_.push_back(id);
    doUpdateFocus(FileSystemFocusMode::files);
  });
  co_await guard_.bind(opening);
}

// ---- Focus and slide-out ----

void ZQFileSystemAppState::doUpdateFocus(FileSystemFocusMode mode) {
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
  folderStack_ = std::move(stack);
}

// ---- Folder pane ----

Future<void> ZQFileSystemAppState::doUpdateFolders(std::optional<std::int64_t> current,
                                                   std::optional<std::int64_t> parent, std::function<void()> fn) {
  if (!isRecordId(current)) current.reset();
  if (!isRecordId(parent)) parent.reset();
  doSaveCookieSettings();
  selectedFileRecordIds_.clear();
  selectedFolderRecordIds_.clear();
  busy_ = true;
  rebuild();
  auto later = Future<void>::delayed(Millis(0));
  co_await guard_.bind(later);

  auto& folders = *services_.folders;
  auto& files = *services_.files;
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
    reportError(ids.failure());
    busy_ = false;
    parentFolderId_ = parent;
    currentFolderId_ = current;
    rebuild();
    co_return;
  }
  const std::size_t cached = files.countByParentId(Value(orZero(current)));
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
    isDnaFolder_ = root->id == current && text::equalsIgnoreCase(root->name, dna);
    rootFolder_ = root->name;
  } else {
    rootFolder_.clear();
    isDnaFolder_ = false;
  }
  rebuild();
  busy_ = false;
  parentFolderId_ = parent;
  currentFolderId_ = current;
  rebuild();
  if (fn) fn();
  auto fetchingFolders = doFetchFolders();
  co_await guard_.bind(fetchingFolders);
  auto fetchingFiles = doFetchFiles();
  co_await guard_.bind(fetchingFiles);
  auto loading = doLoadCookieSettings();
  co_await guard_.bind(loading);
}

Future<void> ZQFileSystemAppState::doFetchFolders() {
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
  return doUpdateFolders(std::nullopt, folder ? folder->id : std::nullopt);
}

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
  if (!ids.empty() && services_.folders->findById(ids.front())) current = ids.front();
  return doUpdateFolders(current, parentFolderId_, [this, ids] {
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
  if (!folder) return;
  launch(describeViewer(tags().folderRecordViewerSlideoutTag, doTransformRecord(*folder)->toString()));
}

// ---- File pane ----

void ZQFileSystemAppState::doUpdateFileListFilters(ZQFileSystemFilterType type, Filtering::Filter filter) {
  switch (filterSlotOf(type)) {
    case 1: fileFiltering_->setListFilterImpl1(std::move(filter)); break;
    case 2: fileFiltering_->setListFilterImpl2(std::move(filter)); break;
    case 3: fileFiltering_->setListFilterImpl3(std::move(filter)); break;
    default: fileFiltering_->setListFilterImpl4(std::move(filter)); break;
  }
}

Future<void> ZQFileSystemAppState::doFetchFiles() {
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

void ZQFileSystemAppState::ON_FilesPagingChanged(const FileSystemIds& unfiltered, const FileSystemIds& filtered) {
  unfilteredFileRecordIds_ = unfiltered;
  filteredFileRecordIds_ = filtered;
}

void ZQFileSystemAppState::ON_FileItemInfo(std::int64_t fileId) {
  doUpdateFocus(FileSystemFocusMode::files);
  auto file = services_.files->findById(fileId);
  if (!file) return;
  launch(describeViewer(tags().fileRecordViewerSlideoutTag, doTransformRecord(*file)->toString(), "{\"readOnly\":true}"));
}

Future<void> ZQFileSystemAppState::ON_FileItemContent(std::int64_t fileId, const std::string& name,
                                                      const std::string& viewerType, const TavrixText& given) {
  const TavrixText& texts = lastingTexts(given);
  doUpdateFocus(FileSystemFocusMode::files);
  return doFileContent(fileId, name, viewerType, texts, {});
}

Future<void> ZQFileSystemAppState::doFileContent(std::int64_t fileId, std::string name, std::string viewerType,
                                                 const TavrixText& texts,
                                                 std::vector<std::int64_t> visited) {
  const bool nl = dutch(texts);
  const std::string missing =
      std::string(tr(nl, "Physical file '", "Fysiek bestand '")) + name + tr(nl, "' does not exist", "' bestaat niet");
  visited.push_back(fileId);
  auto file = services_.files->findById(fileId);
  auto asking = services_.client->tavrixFilePersister.existsByName(
      customerId(), file ? orZero(file->parentId) : orZero(currentFolderId_), file ? file->name : name, true);
  const auto exists = co_await outcomeOf(guard_, asking);
  if (exists.failed()) {
    file = nullptr;
  } else if (exists.value()) {
    launch(describeViewer(tags().fileContentViewerTag + "-" + viewerType + "-slideout", std::to_string(fileId)));
    co_return;
  }
  if (file && file->belongsToClass == "TavrixFile" && file->belongsToId) {
    const std::int64_t owner = *file->belongsToId;
    // A chain of records that belong to each other ends at a record seen before.
    if (!contains(visited, owner)) {
      auto finding = services_.client->tavrixFilePersister.findById(file->customerId, owner);
      const auto outcome = co_await outcomeOf(guard_, finding);
      if (outcome.failed()) {
        reportError(outcome.failure());
        co_return;
      }
      const auto& found = outcome.value();
      if (found && found->id) {
        auto next = doFileContent(*found->id, name, viewerType, texts, visited);
        co_await guard_.bind(next);
        co_return;
      }
    }
  }
  fireError(missing);
}

Future<void> ZQFileSystemAppState::ON_EditItemNext(std::int64_t fileId, const TavrixText& given) {
  const TavrixText& texts = lastingTexts(given);
  if (fileId < 1) return Future<void>::value();
  // The request comes from the file list: the next file is edited, never the selected folder.
  focus_ = FileSystemFocusMode::files;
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
  auto rowsCopy = filters_;
  doUpdateFileListFilters(ZQFileSystemFilterType::sheet,
                          Filtering::makeFilter([rowsCopy](const Filtering::Records& records) {
                            Filtering::Records kept;
                            for (const auto& r : records) {
                              if (passesListFilter(rowsCopy, *r)) kept.push_back(r);
                            }
                            return kept;
                          }));
  doSaveCookieSettings();
  rebuild();
}

void ZQFileSystemAppState::ON_FieldsChanged(std::vector<std::string> fields, bool save) {
  fields_ = std::move(fields);
  rebuild();
  if (save) doSaveCookieSettings();
}

std::vector<ViewType> ZQFileSystemAppState::offeredViewTypes() const {
  std::vector<ViewType> types{ViewType::table, ViewType::grid, ViewType::tile};
  const bool shopFolder = services_.customerConfiguration && rootFolder_ == services_.customerConfiguration->folderShop();
  if (shopFolder && services_.user && services_.user->isValidForUserGroups({UserGroup::admin, UserGroup::dev}, false)) {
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
    if (!contains(out, f) && !contains(hidden, f)) out.push_back(std::move(f));
  }
  return out;
}

bool ZQFileSystemAppState::helpFolderCached() const {
  if (!services_.customerConfiguration) return false;
  return services_.folders->findByName(services_.customerConfiguration->folderHelp()) != nullptr;
}

// ---- List settings ----

std::string ZQFileSystemAppState::cookieSettingsPrefix() const {
  if (!settingsPerRootFolder_) return "";
  if (!rootFolder_.empty()) return text::toLower(rootFolder_) + "_";
  if (isRecordId(currentFolderId_)) {
    if (auto folder = services_.folders->findById(*currentFolderId_)) return text::toLower(folder->name) + "_";
    return "_" + std::to_string(*currentFolderId_) + "_";
  }
  return "";
}

void ZQFileSystemAppState::doSeedCookieSettings() {
  auto& s = *cookies_.cookieSettings();
  const std::string prefix = cookieSettingsPrefix();
  std::vector<Value> rows;
  std::string filters = "[";
  for (std::size_t i = 0; i < filters_.size(); ++i) filters += (i ? "," : "") + filters_[i].toJson()->toString();
  filters += "]";
  s.set("splitterWeight", Value(splitterWeight_));
  s.set("settingsPerRootFolder", Value(settingsPerRootFolder_));
  s.set(prefix + "showInactive", Value(showInactive_));
  s.set(prefix + "multipleSelect", Value(multipleSelect_));
  s.set(prefix + "viewType", Value(std::string(name(viewtype_))));
  s.set(prefix + "fields", Value::stringList(fields_));
  s.set(prefix + "filters", Value(filters));
  s.set(prefix + "dnaRegio", Value(dnaRegio_));
}

Future<void> ZQFileSystemAppState::doLoadCookieSettings() {
  doSeedCookieSettings();
  rebuild();
  if (!services_.application) co_return;
  auto loading = cookies_.doLoadCookieSettings(*services_.application);
  auto settings = co_await guard_.bind(loading);
  ON_CookieSettings(settings);
}

void ZQFileSystemAppState::ON_CookieSettings(const JsonObjectPtr& settings) {
  if (!settings) return;
  const auto& s = *settings;
  if (s.containsKey("splitterWeight")) splitterWeight_ = s.getNumber("splitterWeight", splitterWeight_).asDouble();
  settingsPerRootFolder_ = s.getBoolean("settingsPerRootFolder", settingsPerRootFolder_);
  const std::string prefix = cookieSettingsPrefix();
  showInactive_ = s.getBoolean(prefix + "showInactive", showInactive_);
  multipleSelect_ = s.getBoolean(prefix + "multipleSelect", multipleSelect_);
  // A stored name that names no view type keeps the present one.
  if (auto type = viewTypeByName(s.getString(prefix + "viewType", ""))) viewtype_ = *type;
  std::vector<std::string> fields = s.containsKey(prefix + "fields") ? s.getStrings(prefix + "fields") : fields_;
  for (const auto& f : payload_->fields()) fields.push_back(f);
  fields_ = withoutHiddenFields(std::move(fields));
  if (s.containsKey(prefix + "filters")) {
    std::vector<ListFilterObject> rows;
    try {
      auto list = JsonObjectV2::fromJsonString(s.getString(prefix + "filters", "[]"));
      if (auto items = list ? list->toList() : nullptr) {
        for (const auto& item : *items) rows.push_back(ListFilterObject::fromMap(item));
      }
    } catch (...) {
      rows.clear();
    }
    if (rows.empty()) rows.push_back(ListFilterObject(std::string("name"), "contains", Value(""), newUuid()));
    filters_ = std::move(rows);
  }
  doBuildDropdownOptions();
  if (!fixedRegio_) dnaRegio_ = s.getString(prefix + "dnaRegio", dnaRegio_);
  auto rowsCopy = filters_;
  doUpdateFileListFilters(ZQFileSystemFilterType::sheet,
                          Filtering::makeFilter([rowsCopy](const Filtering::Records& records) {
                            Filtering::Records kept;
                            for (const auto& r : records) {
                              if (passesListFilter(rowsCopy, *r)) kept.push_back(r);
                            }
                            return kept;
                          }));
  installDnaRegioFilter();
  rebuild();
}

void ZQFileSystemAppState::doSaveCookieSettings() {
  if (!cookies_.cookieSettingsLoaded() || !services_.application) return;
  doSeedCookieSettings();
  cookies_.doSaveCookieSettings(*services_.application);
  doBuildDropdownOptions();
}

void ZQFileSystemAppState::ON_SplitterChanged(const std::vector<std::optional<double>>& weights) {
  if (weights.empty() || !weights.front() || guard_.isDisposed()) return;
  splitterWeight_ = *weights.front();
  saveTimer_ = engine::async::Timer::run(Millis(300), guard_.bind([this] { doSaveCookieSettings(); }));
}

void ZQFileSystemAppState::doBuildDropdownOptions() {
  // The texts follow the language of the menu's build; English here, the view translates.
  dropdownOptions_.clear();
  if (!readOnly_ && !isLockedByApproval()) {
    dropdownOptions_.push_back({"Multiple select", multipleSelect_, FileSystemOption::Kind::multipleSelect});
  }
  dropdownOptions_.push_back({"Show inactive items", showInactive_, FileSystemOption::Kind::showInactive});
  if (!readOnly_) {
    dropdownOptions_.push_back(
        {"Settings per root folder", settingsPerRootFolder_, FileSystemOption::Kind::settingsPerRootFolder});
  }
}

void ZQFileSystemAppState::ON_OptionChosen(FileSystemOption::Kind kind) {
  switch (kind) {
    case FileSystemOption::Kind::multipleSelect: multipleSelect_ = !multipleSelect_; break;
    case FileSystemOption::Kind::showInactive: showInactive_ = !showInactive_; break;
    case FileSystemOption::Kind::settingsPerRootFolder: settingsPerRootFolder_ = !settingsPerRootFolder_; break;
  }
  rebuild();
  doSaveCookieSettings();
  doBuildDropdownOptions();
}

// ---- Shop DNA region ----

std::string ZQFileSystemAppState::normalizedDnaRegio(const std::string& value) {
  return value == "--" || value == "n_v_t" ? std::string() : value;
}

void ZQFileSystemAppState::initRegion() {
  if (!services_.user || !services_.customerConfiguration) return;
  const std::string field = services_.customerConfiguration->metaDnaRegio();
  auto user = services_.user->user();
  std::shared_ptr<TavrixUser> record =
      user && user->id && services_.users ? services_.users->findById(*user->id) : nullptr;
  if (!record) record = user;
  dnaRegio_ = record ? normalizedDnaRegio(record->getField(field, Value("")).toString()) : "";
  if (services_.user->impersonateCustomer() || !services_.definitions || !record) return;
  auto definition = services_.definitions->findByName(field);
  if (!definition || !definition->id) return;
  const auto ids = record->metadataDefinitionIds.value_or(std::vector<std::int64_t>{});
  if (contains(ids, *definition->id) && !dnaRegio_.empty()) fixedRegio_ = true;
}

void ZQFileSystemAppState::installDnaRegioFilter() {
  const std::string field = services_.customerConfiguration ? services_.customerConfiguration->metaDnaRegio() : "regio";
  doUpdateFileListFilters(
      ZQFileSystemFilterType::regio,
      Filtering::makeFilter([this, alive = guard_.bind([] { return true; }), field](const Filtering::Records& records) {
        // Reads the region when the list filters, so that a change counts at the next filtering.
        const std::string regio = dnaRegio_;
        if (regio.empty()) return records;
        Filtering::Records kept;
        for (const auto& r : records) {
          if (r->getField(field, Value("")).toString() == regio) kept.push_back(r);
        }
        return kept;
      }));
}

void ZQFileSystemAppState::clearDnaRegioFilter() { doUpdateFileListFilters(ZQFileSystemFilterType::regio, nullptr); }

bool ZQFileSystemAppState::doUpdateDnaRegioSelector() {
  if (!isDnaFolder_) {
    clearDnaRegioFilter();
    return false;
  }
  if (fixedRegio_) {
    installDnaRegioFilter();
    return false;
  }
  const std::string field = services_.customerConfiguration ? services_.customerConfiguration->metaDnaRegio() : "regio";
  if (!services_.definitions || !services_.definitions->findByName(field)) {
    clearDnaRegioFilter();
    return false;
  }
  installDnaRegioFilter();
  return true;
}

void ZQFileSystemAppState::ON_DnaRegioChanged(const std::optional<std::string>& value) {
  dnaRegio_ = normalizedDnaRegio(value.value_or("n_v_t"));
  fileFiltering_->notifyListeners();
  rebuild();
  doSaveCookieSettings();
}

void ZQFileSystemAppState::ON_DnaLinkUsers(std::int64_t shopRecordId) {
  if (services_.dialogs) services_.dialogs->dnaUsers(customerId(), shopRecordId);
}

bool ZQFileSystemAppState::shouldRenderUsersColumnInShopDnaList() {
  if (usersColumn_) return *usersColumn_;
  auto active = [this](const std::string& name) {
    auto d = services_.definitions ? services_.definitions->findByName(name) : nullptr;
    return d && d->active;
  };
  const auto& config = services_.customerConfiguration;
  const bool allowed = services_.user && (services_.user->impersonateCustomer() ||
                                          services_.user->isValidForUserGroups(
                                              {UserGroup::admin, UserGroup::dev, UserGroup::manager}, false));
  usersColumn_ = !readOnly_ && fixedFolder_ && isDnaFolder_ && allowed && config &&
                 active(config->metaUserDnaLink()) && active(config->metaUserDnaLinks());
  return *usersColumn_;
}

std::vector<std::string> ZQFileSystemAppState::fileRecordListFields() {
  auto fields = fields_;
  if (isDnaFolder_ && shouldRenderUsersColumnInShopDnaList()) fields.push_back("dna-linked-users-icon");
  return fields;
}

std::vector<std::shared_ptr<TavrixMetadataDefinition>> ZQFileSystemAppState::fileRecordListFakeMetadataDefinitions() {
  if (!isDnaFolder_ || !shouldRenderUsersColumnInShopDnaList()) return {};
  auto d = IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition);
  d->name = "dna-linked-users-icon";
  d->inputType = "TextInput";
  d->valueType = "String";
  d->label = JsonBlob::fromMap(Value::map({{"en_US", Value("")}, {"nl_NL", Value("")}}));
  return {d};
}

// ---- Gates ----

bool ZQFileSystemAppState::isLockedByApproval() const {
  if (!services_.folders) return false;
  return services_.folders->isLockedByApproval(orZero(parentFolderId_)) ||
         services_.folders->isLockedByApproval(orZero(currentFolderId_));
}

FileSystemGates ZQFileSystemAppState::gates() {
  FileSystemGateFacts facts{
      .readOnly = readOnly_,
      .focus = focus_,
      .selectedFolders = selectedFolderRecordIds_,
      .selectedFiles = selectedFileRecordIds_,
      .currentFolderId = currentFolderId_,
      .dnaFolder = isDnaFolder_,
      .busy = busy_,
      .talkingBack = talkbackAddress_.has_value(),
      .lockedByApproval = isLockedByApproval(),
      .selectedFolderIsApprovalRoot = selectedFolderRecordIds_.size() == 1 && services_.folders &&
                                      services_.folders->isLockedByApprovalRoot(selectedFolderRecordIds_.front()),
      .rootUser = services_.user && services_.user->isRootUser()};
  return computeFileSystemGates(facts, roleGates_);
}

bool ZQFileSystemAppState::fileListMultipleSelect() const {
  return multipleSelect_ && !isLockedByApproval() && !readOnly_;
}

std::vector<FileSystemDrawerItem> ZQFileSystemAppState::drawerItems(const TavrixText& texts) {
  using I = material::ZQIcons;
  using C = FileSystemCommand;
  if (busy_) return {};
  const bool nl = dutch(texts);
  const auto g = gates();
  std::vector<FileSystemDrawerItem> items;
  auto item = [&](bool gate, const char* en, const char* du, I icon, C command) {
    if (gate) items.push_back({tr(nl, en, du), icon, command, {}});
  };
  auto group = [&](bool gate, const char* en, const char* du, I icon,
                   std::vector<std::tuple<bool, std::string, I, C>> subs) {
    if (!gate) return;
    FileSystemDrawerItem g{tr(nl, en, du), icon, C::none, {}};
    for (auto& [on, label, subIcon, command] : subs) {
      if (on) g.subItems.push_back({label, subIcon, command, {}});
    }
    items.push_back(std::move(g));
  };
  const bool onFolders = isFocusOnFolders();
  const bool shop = isDnaFolder_;
  item(g.edit, "Edit", "Bewerken", I::edit, C::edit);
  if (onFolders) {
    item(g.add, "Add folder", "Map toevoegen", I::add, C::add);
  } else if (shop) {
    item(g.add, "Create shop", "Maak winkel", I::add, C::add);
  } else {
    item(g.add, "Add file", "Bestand toevoegen", I::add, C::add);
  }
  item(g.duplicate, "Duplicate", "Dupliceren", I::copy, C::duplicate);
  group(g.moveCopy, "Move/Copy", "Verplaatsen/Kopiëren", I::moveCopy,
        {{g.copyTo, tr(nl, "Copy to ...", "Kopiëren naar ..."), I::moveCopy, C::copyTo},
         {g.moveTo, tr(nl, "Move to ...", "Verplaatsen naar ..."), I::moveCopy, C::moveTo}});
  group(g.uploadDownload, "Transfer", "Overdracht", I::fileUpload,
        {{g.upload, "Upload", I::fileUpload, C::upload}, {g.download, "Download", I::fileDownload, C::download}});
  const std::string jsonExport =
      std::string(tr(nl, "JSON export (", "JSON exporteren (")) +
      (onFolders ? tr(nl, "Folders", "Mappen") : tr(nl, "Files", "Bestanden")) + ")";
  group(g.importExport, "Import/Export", "Importeren/Exporteren", I::importExport,
        {{g.dnaHistoryExport, tr(nl, "DNA History export", "DNA Historie exporteren"), I::history, C::dnaHistoryExport},
         {g.spreadsheetImport, tr(nl, "Import spreadsheet", "Spreadsheet importeren"), I::fileDownload,
          C::spreadsheetImport},
         {g.spreadsheetExport, tr(nl, "Export spreadsheet", "Spreadsheet exporteren"), I::fileUpload,
          C::spreadsheetExport},
         {g.jsonImport, tr(nl, "JSON import", "JSON importeren"), I::fileDownload, C::jsonImport},
         {g.jsonExport, jsonExport, I::fileUpload, C::jsonExport}});
  group(g.deleteAny, "Delete", "Verwijderen", I::trash,
        {{g.deleteFolder, tr(nl, "Delete folder", "Verwijder map"), I::trash, C::deleteFolder},
         {g.deleteFolderRecursive, tr(nl, "Delete folder recursive", "Verwijder map recursief"), I::trash,
          C::deleteFolderRecursive},
         {g.deleteFile,
          shop ? tr(nl, "Delete shop", "Verwijder winkel") : tr(nl, "Delete file", "Verwijder bestand"), I::trash,
          C::deleteFile},
         {g.deleteFiles,
          shop ? tr(nl, "Delete shops", "Verwijder winkels") : tr(nl, "Delete files", "Verwijder bestanden"),
          I::trash, C::deleteFiles}});
  group(g.management, "Management", "Beheer", I::settings,
        {{g.metadata, "Metadata", I::metadata, C::metadata},
         {g.users, tr(nl, "Users", "Gebruikers"), I::users, C::users},
         {g.userGroups, tr(nl, "User-groups", "Gebruikersgroepen"), I::userGroup, C::userGroups},
         {g.formulasTouchUp, tr(nl, "Touch-up formulas", "Update formules"), I::touchUp, C::formulasTouchUp},
         {g.shopDuplicatesReport,
          tr(nl, "Shop item duplicates report", "Webwinkel dubbele artikelen rapport"), I::duplicate,
          C::shopDuplicatesReport}});
  group(g.pdfTemplates, "PDF templates", "PDF templates", I::refresh,
        {{g.formatPdfTemplates, "Format", I::refresh, C::pdfTemplatesFormat},
         {g.replaceTemplate, tr(nl, "Replace template", "Template vervangen"), I::moveCopy,
          C::lettrixTemplateReplace}});
  return items;
}

void ZQFileSystemAppState::run(FileSystemCommand command, const TavrixText& texts) {
  using C = FileSystemCommand;
  switch (command) {
    case C::none: break;
    case C::edit: ON_EditClick(texts); break;
    case C::add: ON_AddClick(texts); break;
    case C::duplicate: ON_DuplicateClick(texts); break;
    case C::copyTo: ON_CopyToClick(texts); break;
    case C::moveTo: ON_MoveToClick(texts); break;
    case C::upload: ON_UploadClick(); break;
    case C::download: ON_DownloadClick(texts); break;
    case C::dnaHistoryExport: ON_DnaHistoryExportClick(); break;
    case C::spreadsheetImport: ON_SpreadsheetImportClick(texts); break;
    case C::spreadsheetExport: ON_SpreadsheetExportClick(); break;
    case C::jsonImport: ON_JsonImportClick(); break;
    case C::jsonExport: ON_JsonExportClick(texts); break;
    case C::deleteFolder: ON_DeleteFolderClick(texts); break;
    case C::deleteFolderRecursive: ON_DeleteFolderRecursiveClick(texts); break;
    case C::deleteFile: ON_DeleteFileClick(texts); break;
    case C::deleteFiles: ON_DeleteFilesClick(texts); break;
    case C::metadata: ON_MetadataClick(texts); break;
    case C::users: ON_UsersClick(texts); break;
    case C::userGroups: ON_UserGroupsClick(texts); break;
    case C::formulasTouchUp: ON_FormulasTouchUpClick(texts); break;
    case C::shopDuplicatesReport: ON_ShopDuplicatesReportClick(); break;
    case C::pdfTemplatesFormat: ON_PdfTemplatesFormatClick(texts); break;
    case C::lettrixTemplateReplace: ON_LettrixTemplateReplaceClick(texts); break;
  }
}

// ---- Locks ----

bool ZQFileSystemAppState::checkSelectionNotEmpty(const TavrixText& texts) {
  if (!selectedRecordIds().empty()) return true;
  fireError(tr(dutch(texts), "Select something first", "Selecteer eerst iets"));
  return false;
}

Future<bool> ZQFileSystemAppState::checkSelectionNotLocked(const TavrixText& given) {
  const TavrixText& texts = lastingTexts(given);
  const auto& selection = selectedRecordIds();
  auto asking = services_.client->tavrixEntityLocks.isLocked(customerId(), className(),
                                                             selection.empty() ? 0 : selection.front());
  const auto outcome = co_await outcomeOf(guard_, asking);
  // Unanswered, the command does not go on; the service's message says why.
  if (outcome.failed()) {
    reportError(outcome.failure());
    co_return false;
  }
  const auto& answer = outcome.value();
  const bool locked = answer && answer->locked;
  if (locked) fireError(tr(dutch(texts), "Item is locked", "Element is vergrendeld"));
  co_return !locked;
}

Future<std::int64_t> ZQFileSystemAppState::doLockEntity(std::int64_t recordId) {
  auto locking = services_.client->tavrixEntityLocks.lock(customerId(), className(), recordId, actingUserId());
  if (!co_await guard_.bind(locking)) throw LockRefused();
  co_return recordId;
}

Future<void> ZQFileSystemAppState::doLockAllEntities(std::function<Future<void>(FileSystemIds)> continuation,
                                                     const TavrixText& given) {
  const TavrixText& texts = lastingTexts(given);
  // The ids are taken once: the command acts on and unlocks exactly those.
  const FileSystemIds ids = selectedRecordIds();
  const std::string klass = className();
  bool failed = false;
  try {
    auto locking = services_.client->tavrixEntityLocks.lockMultiple(customerId(), klass, ids, actingUserId());
    // A lock the service refuses counts as not locked.
    failed = !co_await guard_.bind(locking);
    if (!failed) {
      auto continuing = continuation(ids);
      co_await guard_.bind(continuing);
    }
  } catch (const engine::async::DisposedError&) {
    throw;
  } catch (...) {
    failed = true;
  }
  if (!failed) co_return;
  auto unlocking = services_.client->tavrixEntityLocks.unlockMultiple(customerId(), klass, ids, actingUserId());
  co_await guard_.bind(unlocking);
  doReportLockingFailure(texts);
}

Future<void> ZQFileSystemAppState::doUnlockAllEntities(const FileSystemIds& ids) {
  auto unlocking = services_.client->tavrixEntityLocks.unlockMultiple(customerId(), className(), ids, actingUserId());
  co_await guard_.bind(unlocking);
}

void ZQFileSystemAppState::doReportLockingFailure(const TavrixText& texts) {
  fireError(tr(dutch(texts), "Not all records could be locked", "Niet alle records konden worden vergrendeld"));
}

Future<void> ZQFileSystemAppState::doLockOne(std::int64_t recordId, std::function<void(std::int64_t)> open,
                                             const TavrixText& given) {
  const TavrixText& texts = lastingTexts(given);
  const std::string klass = className();
  bool refused = false;
  try {
    auto locking = doLockEntity(recordId);
    co_await guard_.bind(locking);
  } catch (const engine::async::DisposedError&) {
    throw;
  } catch (const LockRefused&) {
    refused = true;
  } catch (...) {
    reportError(std::current_exception());
    co_return;
  }
  if (refused) {
    auto unlocking = services_.client->tavrixEntityLocks.unlock(customerId(), klass, recordId, actingUserId());
    co_await guard_.bind(unlocking);
    doReportLockingFailure(texts);
    co_return;
  }
  open(recordId);
}

// ---- Records handed to editors and viewers ----

std::shared_ptr<IDatabaseObject> ZQFileSystemAppState::doTransformRecord(const IDatabaseObject& record) const {
  // A copy: the record of the store's cache stays as the service sent it.
  auto copy = copyOf(record);
  auto ids = copy->metadataDefinitionIds.value_or(std::vector<std::int64_t>{});
  for (const char* name : {"active", "name", "sortKey"}) {
    auto definition = services_.definitions ? services_.definitions->findByName(name) : nullptr;
    if (!definition) {
      log_.warning(std::string(name) + " is absent");
      continue;
    }
    if (isRecordId(definition->id) && !contains(ids, *definition->id)) ids.push_back(*definition->id);
  }
  copy->metadataDefinitionIds = ids;
  return copy;
}

void ZQFileSystemAppState::doMergeJokerFields(IDatabaseObject& record) const {
  std::shared_ptr<IDatabaseObject> joker;
  if (isFocusOnFolders()) {
    joker = services_.folders->findJokerFolder(orZero(record.parentId));
  } else {
    joker = services_.files->findJokerFile(*services_.folders, record.parentId);
  }
  if (!joker) return;
  const auto jokerIds = joker->metadataDefinitionIds.value_or(std::vector<std::int64_t>{});
  for (const auto& field : joker->keys()) {
    auto definition = services_.definitions ? services_.definitions->findByName(field) : nullptr;
    if (definition && definition->id && contains(jokerIds, *definition->id)) {
      record.setField(field, joker->getField(field));
    }
  }
  record.userGroupIds = joker->userGroupIds;
  record.metadataDefinitionIds = joker->metadataDefinitionIds;
  record.name = "";
  record.active = true;
}

std::string ZQFileSystemAppState::getFolderDependentComponent(const std::string& option) const {
  std::vector<std::string> names;
  for (const auto& folder : folderStack_) names.push_back(folder ? folder->name : "");
  std::optional<std::string> current;
  if (currentFolderId_) {
    if (auto folder = services_.folders->findById(*currentFolderId_)) current = folder->name;
  }
  return folderDependentComponent(option, names, current);
}

// ---- Edit, add, duplicate ----

namespace {

std::string beforeLastOf(const std::string& tag) { return tag.substr(0, tag.rfind('-')); }

}  // namespace

Future<void> ZQFileSystemAppState::ON_EditClick(const TavrixText& given) {
  const TavrixText& texts = lastingTexts(given);
  ZQTracerMixin::trace(log_);
  closeDrawer();
  if (!checkSelectionNotEmpty(texts)) co_return;
  auto checking = checkSelectionNotLocked(texts);
  if (!co_await guard_.bind(checking)) co_return;
  const FileSystemIds ids = selectedRecordIds();
  if (ids.size() < 2) {
    const bool onFolders = isFocusOnFolders();
    doLockOne(ids.front(), [this, onFolders, &texts](std::int64_t id) {
      if (onFolders) {
        if (auto folder = services_.folders->findById(id)) return doEditFolder(*folder);
      } else if (auto file = services_.files->findById(id)) {
        return doEditFile(file, texts);
      }
      // Nothing opens for a record that is not cached: its lock goes back.
      services_.client->tavrixEntityLocks.unlock(customerId(), onFolders ? "TavrixFolder" : "TavrixFile", id,
                                                 actingUserId());
    }, texts);
    co_return;
  }
  auto locking = doLockAllEntities(
      [this](FileSystemIds locked) {
        auto payload = JsonObjectV2::create();
        payload->set("@class", Value("TavrixFile"));
        payload->set("recordIds", Value::intList(locked));
        payload->set("fields", Value::stringList(fields_));
        launch(describe(tags().batchRecordEditorSlideoutTag, payload->toString()));
        return Future<void>::value();
      },
      texts);
  co_await guard_.bind(locking);
}

void ZQFileSystemAppState::doEditFile(const std::shared_ptr<TavrixFile>& file, const TavrixText& texts) {
  const std::string type = file->fileType.value_or("");
  const std::string& option = tags().fileRecordEditorSlideoutTag;
  const std::string prefix = beforeLastOf(option);
  const std::string suffix = option.substr(option.rfind('-') + 1);
  const bool valid = FileTypesHelper::hasValidFileType(*file);
  if (valid && FileTypesHelper::hasEditorApp(type)) {
    if (FileTypes::mustAskForEditor(type)) {
      doEditFileWithQuestion(file, texts);
    } else {
      doEditFileExternalWith(*file, prefix + "-" + type + "-app");
    }
    return;
  }
  if (valid && FileTypesHelper::hasSlideoutApp(type)) {
    doEditFileWith(*file, prefix + "-" + type + "-" + suffix, FileTypesHelper::isSlideoutFullWidth(type));
    return;
  }
  doEditFileWith(*file, option, false);
}

void ZQFileSystemAppState::doEditFileWith(const TavrixFile& file, const std::string& tag, bool fullWidth) {
  launch(describe(getFolderDependentComponent(tag), doTransformRecord(file)->toString(), true, fullWidth,
                  filteredFileRecordIds_.size() > 1));
}

void ZQFileSystemAppState::doEditFileExternalWith(const TavrixFile& file, const std::string& tag) {
  launch(describe(tag, doTransformRecord(file)->toString(), false));
}

Future<void> ZQFileSystemAppState::doEditFileWithQuestion(std::shared_ptr<TavrixFile> file, const TavrixText& given) {
  const TavrixText& texts = lastingTexts(given);
  const bool nl = dutch(texts);
  const std::string type = file->fileType.value_or("").empty() ? "--" : *file->fileType;
  auto asking = ask({.title = tr(nl, "Edit", "Bewerken"),
                     .text = std::string(tr(nl, "Edit as '", "Bewerken als '")) + type + "'?",
                     .icon = material::ZQIcons::edit});
  const std::string answer = co_await guard_.bind(asking);
  log_.finest("YESNO DIALOG RETURNED " + answer);
  const std::string prefix = beforeLastOf(tags().fileRecordEditorSlideoutTag);
  if (answer == "yes") {
    doEditFileExternalWith(*file, prefix + "-" + type + "-app");
  } else {
    doEditFileWith(*file, tags().fileRecordEditorSlideoutTag, false);
  }
}

void ZQFileSystemAppState::doEditFolder(const TavrixFolder& folder) {
  launch(describe(tags().folderRecordEditorSlideoutTag, doTransformRecord(folder)->toString()));
}

void ZQFileSystemAppState::ON_AddClick(const TavrixText& texts) {
  ZQTracerMixin::trace(log_);
  closeDrawer();
  const bool nl = dutch(texts);
  const bool onFolders = isFocusOnFolders();
  auto blank = IDatabaseObject::forClass(onFolders ? EntityClass::TavrixFolder : EntityClass::TavrixFile);
  blank->name = onFolders ? tr(nl, "Folder", "Map") : tr(nl, "File", "Bestand");
  blank->customerId = customerId();
  auto record = doTransformRecord(*blank);
  if (onFolders) {
    record->parentId = selectedFolderRecordIds_.empty() ? parentFolderId_
                                                        : std::optional<std::int64_t>(selectedFolderRecordIds_.front());
  } else {
    record->parentId = currentFolderId_;
  }
  doMergeJokerFields(*record);
  launch(describe(onFolders ? tags().folderRecordEditorSlideoutTag : tags().fileRecordEditorSlideoutTag,
                  record->toString()));
}

Future<void> ZQFileSystemAppState::ON_DuplicateClick(const TavrixText& given) {
  const TavrixText& texts = lastingTexts(given);
  ZQTracerMixin::trace(log_);
  closeDrawer();
  if (!checkSelectionNotEmpty(texts)) co_return;
  auto checking = checkSelectionNotLocked(texts);
  if (!co_await guard_.bind(checking)) co_return;
  auto source = findSelected(selectedRecordIds().front());
  if (!source) co_return;
  auto copy = copyOf(*source);
  copy->name = "";
  copy->id = 0;
  copy->version = 0;
  copy->copyOfId = source->id;
  auto transformed = doTransformRecord(*copy);
  const auto& option = isFocusOnFolders() ? tags().folderRecordEditorSlideoutTag : tags().fileRecordEditorSlideoutTag;
  launch(describe(getFolderDependentComponent(option), transformed->toString()));
}

// ---- Copy, move, connectors ----

Future<void> ZQFileSystemAppState::doCopyOrMove(std::string mode, const TavrixText& given) {
  const TavrixText& texts = lastingTexts(given);
  ZQTracerMixin::trace(log_, mode);
  closeDrawer();
  if (!checkSelectionNotEmpty(texts)) co_return;
  auto checking = checkSelectionNotLocked(texts);
  if (!co_await guard_.bind(checking)) co_return;
  const std::string tag = getFolderDependentComponent(isFocusOnFolders() ? tags().folderCopyToSlideoutTag
                                                                          : tags().fileCopyToSlideoutTag);
  auto locking = doLockAllEntities(
      [this, mode, tag](FileSystemIds locked) {
        launch(describe(tag, "{\"recordIds\":" + idsJson(locked) + ",\"mode\":\"" + mode + "\"}"));
        return Future<void>::value();
      },
      texts);
  co_await guard_.bind(locking);
}

Future<void> ZQFileSystemAppState::ON_MetadataClick(const TavrixText& given) {
  const TavrixText& texts = lastingTexts(given);
  return doConnector(tags().metadataConnectorSlideoutTag, tags().batchMetadataConnectorSlideoutTag, texts);
}
Future<void> ZQFileSystemAppState::ON_UsersClick(const TavrixText& given) {
  const TavrixText& texts = lastingTexts(given);
  return doConnector(tags().userConnectorSlideoutTag, tags().batchUserConnectorSlideoutTag, texts);
}
Future<void> ZQFileSystemAppState::ON_UserGroupsClick(const TavrixText& given) {
  const TavrixText& texts = lastingTexts(given);
  return doConnector(tags().userGroupConnectorSlideoutTag, tags().batchUserGroupConnectorSlideoutTag, texts);
}

Future<void> ZQFileSystemAppState::doConnector(std::string singleTag, std::string batchTag, const TavrixText& given) {
  const TavrixText& texts = lastingTexts(given);
  ZQTracerMixin::trace(log_, singleTag);
  closeDrawer();
  if (!checkSelectionNotEmpty(texts)) co_return;
  auto checking = checkSelectionNotLocked(texts);
  if (!co_await guard_.bind(checking)) co_return;
  const std::string klass = className();
  const FileSystemIds ids = selectedRecordIds();
  if (ids.size() < 2) {
    doLockOne(ids.front(), [this, klass, singleTag](std::int64_t id) {
      auto record = findSelected(id);
      if (!record) {
        services_.client->tavrixEntityLocks.unlock(customerId(), klass, id, actingUserId());
        return;
      }
      auto payload = JsonObjectV2::create();
      payload->set("@class", Value(klass));
      payload->set("label", Value(record->name));
      payload->set("@rid", Value(id));
      launch(describe(singleTag, payload->toString()));
    }, texts);
    co_return;
  }
  auto locking = doLockAllEntities(
      [this, klass, batchTag](FileSystemIds locked) {
        auto payload = JsonObjectV2::create();
        payload->set("@class", Value(klass));
        payload->set("ids", Value::intList(locked));
        launch(describe(batchTag, payload->toString()));
        return Future<void>::value();
      },
      texts);
  co_await guard_.bind(locking);
}

// ---- Questions ----

Future<std::string> ZQFileSystemAppState::ask(FileSystemQuestion question) {
  if (!services_.dialogs) return Future<std::string>::value("no");
  return services_.dialogs->question(question);
}

Future<std::string> ZQFileSystemAppState::folderDisplayName(std::shared_ptr<TavrixFolder> folder) {
  const std::string& name = folder->name;
  if (name.rfind("#dna:", 0) == 0 && name.back() == ';') {
    if (auto id = parseIntStrict(std::string_view(name).substr(5, name.size() - 6))) {
      auto asking = services_.client->tavrixDnaUtilities.getDnaLinkDescription(customerId(), *id);
      const std::string description = co_await guard_.bind(asking);
      if (!description.empty()) co_return description;
    }
  }
  co_return name;
}

// ---- Delete ----

Future<void> ZQFileSystemAppState::ON_DeleteFileClick(const TavrixText& given) {
  const TavrixText& texts = lastingTexts(given);
  ZQTracerMixin::trace(log_);
  closeDrawer();
  if (!checkSelectionNotEmpty(texts)) co_return;
  auto checking = checkSelectionNotLocked(texts);
  if (!co_await guard_.bind(checking)) co_return;
  const bool nl = dutch(texts);
  auto locking = doLockAllEntities(
      [this, nl](FileSystemIds locked) -> Future<void> {
        auto file = services_.files->findById(locked.front());
        if (!file) throw std::runtime_error("the file is not cached");
        const std::string question = isDnaFolder_ ? std::string(tr(nl, "Delete shop '", "Verwijder winkel '"))
                                                  : std::string(tr(nl, "Delete file '", "Verwijder bestand '"));
        auto asking = ask({.title = tr(nl, "Delete", "Verwijderen"), .text = question + file->name + "'",
                           .icon = material::ZQIcons::trash});
        const std::string answer = co_await guard_.bind(asking);
        log_.finest("YESNO DIALOG RETURNED " + answer);
        if (answer != "yes") {
          auto unlocking = doUnlockAllEntities(locked);
          co_await guard_.bind(unlocking);
          co_return;
        }
        auto deleting = services_.client->tavrixFilePersister.delete_(file);
        const auto deleted = co_await outcomeOf(guard_, deleting);
        if (deleted.failed()) {
          auto unlocking = doUnlockAllEntities(locked);
          co_await guard_.bind(unlocking);
          reportError(deleted.failure());
        }
      },
      texts);
  co_await guard_.bind(locking);
}

Future<void> ZQFileSystemAppState::ON_DeleteFilesClick(const TavrixText& given) {
  const TavrixText& texts = lastingTexts(given);
  ZQTracerMixin::trace(log_);
  closeDrawer();
  if (!checkSelectionNotEmpty(texts)) co_return;
  auto checking = checkSelectionNotLocked(texts);
  if (!co_await guard_.bind(checking)) co_return;
  const bool nl = dutch(texts);
  auto locking = doLockAllEntities(
      [this, nl](FileSystemIds locked) -> Future<void> {
        FileSystemIds ids = locked;
        const auto n = ids.size();
        const std::string count = std::to_string(n);
        std::string text;
        if (isDnaFolder_) {
          text = std::string(tr(nl, "Delete ", "Verwijder ")) + count +
                 (n == 1 ? tr(nl, " shop", " winkel") : tr(nl, " shops", " winkels"));
        } else {
          text = std::string(tr(nl, "Delete ", "Verwijder ")) + count +
                 (n == 1 ? tr(nl, " file", " bestand") : tr(nl, " files", " bestanden"));
        }
        auto asking = ask({.title = tr(nl, "Delete", "Verwijderen"), .text = text, .icon = material::ZQIcons::trash});
        const std::string answer = co_await guard_.bind(asking);
        log_.finest("YESNO DIALOG RETURNED " + answer);
        if (answer != "yes") {
          auto unlocking = doUnlockAllEntities(locked);
          co_await guard_.bind(unlocking);
          co_return;
        }
        if (ids.size() < 2) {
          while (!ids.empty()) {
            const std::int64_t id = ids.front();
            ids.erase(ids.begin());
            auto deleting = services_.client->tavrixFilePersister.deleteById(customerId(), id);
            const auto deleted = co_await outcomeOf(guard_, deleting);
            if (deleted.failed()) {
              auto unlocking = doUnlockAllEntities(locked);
              co_await guard_.bind(unlocking);
              reportError(deleted.failure());
              co_return;
            }
          }
          co_return;
        }
        auto deleting = services_.dialogs ? services_.dialogs->deletingFiles(ids, isDnaFolder_)
                                          : Future<std::string>::value("no");
        const std::string result = co_await guard_.bind(deleting);
        log_.finest("DELETEFILES DIALOG RETURNED " + result);
        auto unlocking = doUnlockAllEntities(locked);
        co_await guard_.bind(unlocking);
      },
      texts);
  co_await guard_.bind(locking);
}

Future<void> ZQFileSystemAppState::ON_DeleteFolderClick(const TavrixText& given) {
  const TavrixText& texts = lastingTexts(given);
  ZQTracerMixin::trace(log_);
  closeDrawer();
  if (!checkSelectionNotEmpty(texts)) co_return;
  auto checking = checkSelectionNotLocked(texts);
  if (!co_await guard_.bind(checking)) co_return;
  const bool nl = dutch(texts);
  auto locking = doLockAllEntities(
      [this, nl](FileSystemIds locked) -> Future<void> {
        auto folder = services_.folders->findById(locked.front());
        if (!folder || !folder->id) throw std::runtime_error("the folder is not cached");
        auto naming = folderDisplayName(folder);
        const std::string name = co_await guard_.bind(naming);
        auto asking = ask({.title = tr(nl, "Delete", "Verwijderen"),
                           .text = std::string(tr(nl, "Delete folder '", "Verwijder  map '")) + name + "'",
                           .icon = material::ZQIcons::trash});
        const std::string answer = co_await guard_.bind(asking);
        log_.finest("YESNO DIALOG RETURNED " + answer);
        if (answer != "yes") {
          auto unlocking = doUnlockAllEntities(locked);
          co_await guard_.bind(unlocking);
          co_return;
        }
        // The service is asked, not the cache: uncached files and sub-folders count too.
        auto askingFiles = services_.client->tavrixFilePersister.findIdsByParentId(folder->customerId, *folder->id);
        const auto fileIds = co_await guard_.bind(askingFiles);
        auto askingFolders = services_.client->tavrixFolderPersister.findIdsByParentId(folder->customerId, *folder->id);
        const auto folderIds = co_await guard_.bind(askingFolders);
        if (!fileIds.empty() || !folderIds.empty()) {
          fireError(tr(nl, "Folder is not empty", "Map is niet leeg"));
          auto unlocking = doUnlockAllEntities(locked);
          co_await guard_.bind(unlocking);
          co_return;
        }
        auto deleting = services_.client->tavrixFolderPersister.deleteById(folder->customerId, *folder->id);
        const auto deleted = co_await outcomeOf(guard_, deleting);
        if (deleted.failed()) {
          auto unlocking = doUnlockAllEntities(locked);
          co_await guard_.bind(unlocking);
          reportError(deleted.failure());
        }
      },
      texts);
  co_await guard_.bind(locking);
}

Future<void> ZQFileSystemAppState::ON_DeleteFolderRecursiveClick(const TavrixText& given) {
  const TavrixText& texts = lastingTexts(given);
  ZQTracerMixin::trace(log_);
  closeDrawer();
  if (!checkSelectionNotEmpty(texts)) co_return;
  auto checking = checkSelectionNotLocked(texts);
  if (!co_await guard_.bind(checking)) co_return;
  const bool nl = dutch(texts);
  auto locking = doLockAllEntities(
      [this, nl, &texts](FileSystemIds locked) -> Future<void> {
        auto folder = services_.folders->findById(locked.front());
        if (!folder || !folder->id) throw std::runtime_error("the folder is not cached");
        busy_ = true;
        rebuild();
        // The service writes its report and progress in the formatting locale ("nl_NL").
        const std::string locale = DefaultLocale::current();
        auto reporting = services_.client->tavrixFolderPersister.deleteRecursiveById(folder->customerId, *folder->id,
                                                                                     true, "", locale);
        const auto reported = co_await outcomeOf(guard_, reporting);
        if (reported.failed()) {
          busy_ = false;
          rebuild();
          auto unlocking = doUnlockAllEntities(locked);
          co_await guard_.bind(unlocking);
          reportError(reported.failure());
          co_return;
        }
        const auto& report = reported.value();
        busy_ = false;
        rebuild();
        auto naming = folderDisplayName(folder);
        const std::string name = co_await guard_.bind(naming);
        const std::string counts = "(" + texts.folderCount(report ? report->folders : 0) + ", " +
                                   texts.fileCount(report ? report->files : 0) + ", " +
                                   IntExtension::formatBytes(report ? report->bytes : 0) + ")";
        auto asking = ask({.title = tr(nl, "Delete", "Verwijderen"),
                           .text = std::string(tr(nl, "Delete folder '", "Verwijder map '")) + name +
                                   tr(nl, "' recursive", "' recursief") + "\n" + counts,
                           .icon = material::ZQIcons::trash});
        const std::string answer = co_await guard_.bind(asking);
        log_.finest("YESNO DIALOG RETURNED " + answer);
        if (answer != "yes") {
          auto unlocking = doUnlockAllEntities(locked);
          co_await guard_.bind(unlocking);
          co_return;
        }
        talkbackAddress_ = newUuid();
        rebuild();
        listenToTalkbacks(kDeleteFolderStatus);
        auto deleting = services_.client->tavrixFolderPersister.deleteRecursiveById(folder->customerId, *folder->id,
                                                                                    false, *talkbackAddress_, locale);
        const auto deleted = co_await outcomeOf(guard_, deleting);
        if (deleted.failed()) {
          stopTalkbacks(kDeleteFolderStatus);
          auto unlocking = doUnlockAllEntities(locked);
          co_await guard_.bind(unlocking);
          reportError(deleted.failure());
          co_return;
        }
        stopTalkbacks(kDeleteFolderStatus);
      },
      texts);
  co_await guard_.bind(locking);
}

void ZQFileSystemAppState::listenToTalkbacks(const char* statusName) {
  talkbackStatus_ = statusName;
  if (!services_.bus) return;
  talkbacks_.cancel();
  talkbacks_ = services_.bus->on<AnyServiceMessageEvent>().listen(
      guard_.bind([this](const std::shared_ptr<const AnyServiceMessageEvent>& event) {
        auto talkback = std::dynamic_pointer_cast<const TavrixEntityTalkback>(event->model);
        if (!talkback || !talkbackAddress_ || *talkbackAddress_ != talkback->talkbackAddress) return;
        ZQTracerMixin::trace(log_, talkback->message);
        ZQStatusMessageMixin::statusMessageUpdate(*services_.bus, applicationId(), talkback->message,
                                                  std::string(talkbackStatus_ ? talkbackStatus_ : ""));
      }));
}

void ZQFileSystemAppState::stopTalkbacks(const char* statusName) {
  if (services_.bus) ZQStatusMessageMixin::statusMessageClear(*services_.bus, applicationId(), statusName);
  talkbackAddress_.reset();
  rebuild();
  talkbacks_.cancel();
}

// ---- Upload and download ----

Future<void> ZQFileSystemAppState::ON_UploadClick() {
  ZQTracerMixin::trace(log_);
  closeDrawer();
  if (!services_.dialogs || selectedFolderRecordIds_.empty()) co_return;
  auto showing = services_.dialogs->upload(selectedFolderRecordIds_.front());
  const bool result = co_await guard_.bind(showing);
  log_.finest(std::string("DIALOG RETURNED ") + (result ? "true" : "false"));
}

Future<void> ZQFileSystemAppState::ON_DownloadClick(const TavrixText& given) {
  const TavrixText& texts = lastingTexts(given);
  ZQTracerMixin::trace(log_);
  closeDrawer();
  return isFocusOnFolders() ? ON_FolderDownloadClick(texts) : ON_FileDownloadClick(texts);
}

Future<void> ZQFileSystemAppState::ON_FileDownloadClick(const TavrixText& given) {
  const TavrixText& texts = lastingTexts(given);
  ZQTracerMixin::trace(log_);
  if (isFocusOnFolders() || !checkSelectionNotEmpty(texts)) co_return;
  const bool nl = dutch(texts);
  const std::int64_t user = actingUserId().value_or(0);
  if (selectedFileRecordIds_.size() == 1) {
    auto creating = services_.client->tavrixTempFile.createFromFileId(customerId(), user, selectedFileRecordIds_.front());
    auto description = co_await outcomeOf(guard_, creating);
    if (description.failed()) {
      reportError(description.failure());
      co_return;
    }
    auto saving = DA_TempFileFromFileIdCreated(std::move(description).value(), texts);
    co_await guard_.bind(saving);
    co_return;
  }
  talkbackAddress_ = newUuid();
  rebuild();
  listenToTalkbacks(kZipStatus);
  auto asking = ask({.title = "Parcelo",
                     .text = tr(nl, "Download files with parcelo", "Download bestanden met parcelo"),
                     .icon = material::ZQIcons::restart,
                     .redIcon = true});
  const bool parcelo = co_await guard_.bind(asking) == "yes";
  auto creating = services_.client->tavrixTempFile.createFromFileIds(customerId(), user, orZero(currentFolderId_),
                                                                     selectedFileRecordIds_, parcelo, true,
                                                                     DefaultLocale::current(),
                                                                     talkbackAddress_.value_or(""));
  auto description = co_await outcomeOf(guard_, creating);
  if (description.failed()) reportError(description.failure());
  stopTalkbacks(kZipStatus);
  if (description.failed()) co_return;
  auto saving = DA_TempFileFromFileIdCreated(std::move(description).value(), texts);
  co_await guard_.bind(saving);
}

Future<void> ZQFileSystemAppState::ON_FolderDownloadClick(const TavrixText& given) {
  const TavrixText& texts = lastingTexts(given);
  ZQTracerMixin::trace(log_);
  if (!isFocusOnFolders() || !checkSelectionNotEmpty(texts)) co_return;
  const bool nl = dutch(texts);
  const std::int64_t user = actingUserId().value_or(0);
  const std::int64_t folderId = selectedFolderRecordIds_.front();
  talkbackAddress_ = newUuid();
  rebuild();
  std::shared_ptr<TavrixStorageDescriptionResult> description;
  bool failed = false;
  try {
    auto asking = services_.client->tavrixFolderPersister.findIdsByParentId(customerId(), folderId);
    const auto subFolders = co_await guard_.bind(asking);
    bool recursive = true;
    if (subFolders.size() >= 2) {
      auto question = ask({.title = tr(nl, "Recursive", "Recursief"),
                           .text = tr(nl, "Download folder recursive", "Download map recursief"),
                           .icon = material::ZQIcons::restart,
                           .redIcon = true});
      recursive = co_await guard_.bind(question) == "yes";
    }
    listenToTalkbacks(kZipStatus);
    auto creating = services_.client->tavrixTempFile.createFromFolderId(customerId(), user, folderId, recursive, true,
                                                                        !recursive, DefaultLocale::current(),
                                                                        talkbackAddress_.value_or(""));
    description = co_await guard_.bind(creating);
  } catch (const engine::async::DisposedError&) {
    throw;
  } catch (...) {
    // A failed look-up of the sub-folders ends the request as a failed one: the address is cleared.
    failed = true;
    reportError(std::current_exception());
  }
  stopTalkbacks(kZipStatus);
  if (failed) co_return;
  auto saving = DA_TempFileFromFileIdCreated(description, texts);
  co_await guard_.bind(saving);
}

Future<void> ZQFileSystemAppState::DA_TempFileFromFileIdCreated(
    std::shared_ptr<TavrixStorageDescriptionResult> description, const TavrixText& given) {
  const TavrixText& texts = lastingTexts(given);
  if (!description) {
    fireError(tr(dutch(texts), "Nothing to download", "Er is niets te downloaden"));
    co_return;
  }
  if (!services_.saveDownload) co_return;
  auto saving = services_.saveDownload(applicationId(), texts, description);
  co_await guard_.bind(saving);
}

// ---- JSON export and import ----

std::string ZQFileSystemAppState::exportFileName(const std::string& kind) const {
  std::string customer;
  if (services_.user) customer = services_.user->customerName().value_or("");
  std::string time = services_.timestamp ? services_.timestamp() : DateTimeExtension::toPathSuitableString(DateTime::now());
  return customer + "_" + kind + "_" + time + ".json";
}

Future<void> ZQFileSystemAppState::ON_JsonExportClick(const TavrixText& given) {
  const TavrixText& texts = lastingTexts(given);
  ZQTracerMixin::trace(log_);
  closeDrawer();
  (void)texts;
  const bool folders = isFocusOnFolders();
  std::vector<std::shared_ptr<IDatabaseObject>> records;
  if (folders) {
    const auto parent = selectedFolderRecordIds_.empty() ? parentFolderId_
                                                         : std::optional<std::int64_t>(selectedFolderRecordIds_.front());
    for (auto& f : services_.folders->findByParentId(parent ? Value(*parent) : Value())) records.push_back(f);
  } else {
    for (auto& f : services_.files->findByParentId(Value(orZero(currentFolderId_)))) {
      if (selectedFileRecordIds_.empty() || contains(selectedFileRecordIds_, f->id.value_or(0))) records.push_back(f);
    }
  }
  auto building = buildJsonExport(records, folders ? "TavrixFolder" : "TavrixFile",
                                  {.client = services_.client,
                                   .customerId = customerId(),
                                   .customers = services_.customers,
                                   .userGroups = services_.userGroups,
                                   .definitions = services_.definitions});
  const auto document = co_await outcomeOf(guard_, building);
  if (document.failed()) {
    // A failing service call ends the export without a file.
    log_.warning("JSON export failed");
    co_return;
  }
  if (!services_.saveText) co_return;
  auto saving = services_.saveText(document.value(), exportFileName(folders ? "folders" : "files"));
  co_await guard_.bind(saving);
}

void ZQFileSystemAppState::ON_JsonImportClick() {
  ZQTracerMixin::trace(log_);
  closeDrawer();
  if (selectedFolderRecordIds_.empty()) return;
  auto payload = JsonObjectV2::create();
  payload->set("context", Value(selectedFolderRecordIds_.front()));
  launch(describe(tags().jsonImportAppTag, payload->toString(), false));
}

// ---- Spreadsheets and history ----

Future<void> ZQFileSystemAppState::ON_DnaHistoryExportClick() {
  ZQTracerMixin::trace(log_);
  closeDrawer();
  if (!services_.dialogs) co_return;
  auto showing = services_.dialogs->dnaHistoryExport(selectedFileRecordIds_);
  log_.finest("DNAHISTORYEXPORT DIALOG RETURNED " + co_await guard_.bind(showing));
}

Future<void> ZQFileSystemAppState::ON_SpreadsheetExportClick() {
  ZQTracerMixin::trace(log_);
  closeDrawer();
  auto folder = currentFolderId_ ? services_.folders->findById(*currentFolderId_) : nullptr;
  if (!folder || !services_.dialogs) co_return;
  FileSystemSpreadsheetExport request{
      .folder = folder,
      .filteredRecordIds = selectedFileRecordIds_.empty() ? filteredFileRecordIds_ : selectedFileRecordIds_,
      .unfilteredRecordIds = unfilteredFileRecordIds_,
      .fields = fields_};
  if (isDnaFolder_ && fixedRegio_ && fileFiltering_->listFilterImpl3()) {
    Filtering::Records found;
    for (auto id : unfilteredFileRecordIds_) {
      if (auto f = services_.files->findById(id)) found.push_back(f);
    }
    request.unfilteredRecordIds.clear();
    for (const auto& r : (*fileFiltering_->listFilterImpl3())(found)) request.unfilteredRecordIds.push_back(r->id.value_or(0));
  }
  auto showing = services_.dialogs->spreadsheetExportFiles(request);
  log_.finest("SPREADSHEETEXPORTFILES DIALOG RETURNED " + co_await guard_.bind(showing));
}

Future<void> ZQFileSystemAppState::ON_SpreadsheetImportClick(const TavrixText& given) {
  const TavrixText& texts = lastingTexts(given);
  ZQTracerMixin::trace(log_);
  closeDrawer();
  if (!checkSelectionNotEmpty(texts)) co_return;
  auto checking = checkSelectionNotLocked(texts);
  if (!co_await guard_.bind(checking)) co_return;
  const std::int64_t folderId = selectedFolderRecordIds_.front();
  auto locking = doLockOne(folderId, [this](std::int64_t id) {
    auto payload = JsonObjectV2::create();
    payload->set("targetId", Value(id));
    payload->set("applicationId", Value(applicationId()));
    launch(describe(tags().spreadsheetImportSlideoutTag, payload->toString()));
  }, texts);
  co_await guard_.bind(locking);
}

// ---- Management ----

Future<void> ZQFileSystemAppState::ON_ShopDuplicatesReportClick() {
  ZQTracerMixin::trace(log_);
  closeDrawer();
  if (!services_.dialogs) co_return;
  auto showing = services_.dialogs->shopDuplicatesReport();
  log_.finest("SHOPDUPLICATESREPORT DIALOG RETURNED " + co_await guard_.bind(showing));
}

int ZQFileSystemAppState::countFormulaChanges(const IDatabaseObject& stored, const IDatabaseObject& working,
                                              std::string* report) const {
  int changed = 0;
  const auto fields = services_.formulaFields ? services_.formulaFields() : std::vector<std::string>{};
  for (const auto& field : fields) {
    const Value before = stored.getField(field);
    const Value after = working.getField(field);
    if (before == after) continue;
    ++changed;
    if (report) {
      *report += stored.name + "\t" + std::to_string(stored.version) + "\t" + field + "\t" +
                 (before.isNull() ? "null" : before.toString()) + " => " +
                 (after.isNull() ? "null" : after.toString()) + "\n";
    }
  }
  return changed;
}

Future<void> ZQFileSystemAppState::ON_FormulasTouchUpClick(const TavrixText& given) {
  const TavrixText& texts = lastingTexts(given);
  ZQTracerMixin::trace(log_);
  closeDrawer();
  if (!checkSelectionNotEmpty(texts)) co_return;
  const bool nl = dutch(texts);
  std::string report = "Name\tVersion\tField\tValue\n";
  FileSystemIds changed;
  for (auto id : selectedFileRecordIds_) {
    auto file = services_.files->findById(id);
    if (!file) continue;
    auto stored = copyOf(*file);
    auto working = copyOf(*file);
    const int n = countFormulaChanges(*stored, *working, &report);
    report += file->name + "\t" + std::to_string(file->version) + (n > 0 ? "\thas changes\t" : "\tno changes\t") + "\n";
    if (n > 0) changed.push_back(id);
  }
  const auto total = selectedFileRecordIds_.size();
  report += ".\ntotal:\t" + std::to_string(total) + "\nchanged:\t" + std::to_string(changed.size()) +
            "\nunchanged:\t" + std::to_string(total - changed.size()) + "\n";
  if (changed.empty()) {
    fireOk(tr(nl, "All calculated fields are up-to-date", "Alle berekende velden zijn up-to-date"));
    co_return;
  }
  log_.finest(report);
  const std::string c = std::to_string(changed.size());
  const std::string n = std::to_string(total);
  auto asking = ask({.title = tr(nl, "Touch-up formulas", "Update formules"),
                     .text = nl ? "Dit zal " + c + " records aanpassen (van totaal " + n + ").\nUpdaten"
                                : "This will change " + c + " records (out of " + n + ").\nUpdate",
                     .icon = material::ZQIcons::touchUp,
                     .exportText = report});
  const std::string answer = co_await guard_.bind(asking);
  log_.finest("YESNO DIALOG RETURNED " + answer);
  if (answer != "yes") co_return;
  for (auto id : changed) {
    log_.finest("Recalculate formulas for " + std::to_string(id));
    auto file = services_.files->findById(id);
    if (!file) continue;
    auto stored = copyOf(*file);
    auto working = std::static_pointer_cast<TavrixFile>(copyOf(*file));
    if (countFormulaChanges(*stored, *working, nullptr) == 0) continue;
    ZQErrorHandlingMixin::reportOnError(services_.client->tavrixFilePersister.update(working, true));
  }
  const auto count = changed.size();
  if (count == 1) {
    fireOk(nl ? "Berekende velden in 1 record bijgewerkt" : "Formulas touched-up on 1 record");
  } else {
    fireOk(nl ? "Berekende velden in " + c + " records bijgewerkt" : "Formulas touched-up on " + c + " records");
  }
}

// ---- PDF templates ----

Future<void> ZQFileSystemAppState::ON_PdfTemplatesFormatClick(const TavrixText& given) {
  const TavrixText& texts = lastingTexts(given);
  ZQTracerMixin::trace(log_);
  closeDrawer();
  if (!checkSelectionNotEmpty(texts)) co_return;
  const bool nl = dutch(texts);
  FileSystemIds lettrix, blocks;
  for (auto id : selectedFileRecordIds_) {
    auto file = services_.files->findById(id);
    if (!file) continue;
    if (file->fileType == "lettrix") lettrix.push_back(id);
    if (file->fileType == "blocks") blocks.push_back(id);
  }
  if (lettrix.empty() && blocks.empty()) {
    fireOk(tr(nl, "No PDF templates to format", "Geen PDF templates te formatteren"));
    co_return;
  }
  const std::string rebuilding =
      tr(nl, "Rebuilding PDF files on the server...", "PDF-bestanden opnieuw opbouwen op de server...");
  auto unlocked = [this](FileSystemIds ids) -> Future<FileSystemIds> {
    auto asking = services_.client->tavrixEntityLocks.areLocked(customerId(), "TavrixFile", ids);
    auto answer = co_await guard_.bind(asking);
    FileSystemIds free;
    for (auto id : ids) {
      bool locked = false;
      if (answer) {
        for (const auto& [record, holder] : answer->locked) locked = locked || (record == id && holder != 0);
      }
      if (!locked) free.push_back(id);
    }
    co_return free;
  };
  if (!blocks.empty()) {
    auto checking = unlocked(blocks);
    for (auto id : co_await guard_.bind(checking)) {
      if (auto file = services_.files->findById(id)) services_.client->tavrixPdflibBlocks.update(file);
    }
    if (services_.dialogs) services_.dialogs->snackBar(rebuilding);
  }
  if (lettrix.empty()) co_return;
  auto checking = unlocked(lettrix);
  const FileSystemIds free = co_await guard_.bind(checking);
  auto counting = services_.client->tavrixRabbitMq.getConsumerCount("lettrixGenerator");
  const auto consumers = co_await guard_.bind(counting);
  if (services_.configuration && services_.configuration->lettrixGeneratorAvailable() && consumers != 0) {
    for (auto id : free) {
      if (auto file = services_.files->findById(id)) services_.client->tavrixLettrix.update(file);
    }
    if (services_.dialogs) services_.dialogs->snackBar(rebuilding);
    co_return;
  }
  if (!services_.dialogs) co_return;
  auto formatting = services_.dialogs->lettrixFormatter(free);
  co_await guard_.bind(formatting);
}

Future<void> ZQFileSystemAppState::ON_LettrixTemplateReplaceClick(const TavrixText& given) {
  const TavrixText& texts = lastingTexts(given);
  ZQTracerMixin::trace(log_);
  closeDrawer();
  if (!checkSelectionNotEmpty(texts)) co_return;
  auto checking = checkSelectionNotLocked(texts);
  if (!co_await guard_.bind(checking)) co_return;
  const std::string klass = className();
  auto locking = doLockAllEntities(
      [this, klass](FileSystemIds locked) {
        auto payload = JsonObjectV2::create();
        payload->set("@class", Value(klass));
        payload->set("ids", Value::intList(locked));
        launch(describe(tags().lettrixDefinitionReplaceSlideoutTag, payload->toString()));
        return Future<void>::value();
      },
      texts);
  co_await guard_.bind(locking);
}

}  // namespace tavrix
