// The file system application's list settings: one JSON object per user,
// its keys per root folder when the user wants them so.

#include "applications/zq_file_system_app/zq_file_system_app_state.h"
#include "applications/zq_file_system_app/zq_file_system_texts.h"

#include <algorithm>

#include "core/extensions/string_extension.h"
#include "core/json/json_blob.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/i_application.h"
#include "core/text/text.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "protocol/records/tavrix_user.h"

namespace tavrix {

using engine::async::Future;
using engine::async::Millis;

// ---- List settings ----

std::string ZQFileSystemAppState::cookieSettingsPrefix() const {
  // With settings per root folder on, the root folder "Shop" gives "shop_", so its columns are
  // stored under "shop_fields". Before a root name is known the current folder's name is used, and
  // for a folder that is not in the store its id, such as "_42_". With none of these the common
  // keys without prefix apply.
  if (!settingsPerRootFolder_) return "";
  if (!rootFolder_.empty()) return text::toLower(rootFolder_) + "_";
  if (currentFolderId_ && *currentFolderId_ > 0) {
    if (auto folder = services_.folders->findById(*currentFolderId_)) return text::toLower(folder->name) + "_";
    return "_" + std::to_string(*currentFolderId_) + "_";
  }
  return "";
}

// Copies the present values into the settings object. It serves twice: to lay down defaults before
// a load, and to collect the values just before a save.
void ZQFileSystemAppState::doSeedCookieSettings() {
  auto& s = *cookies_.cookieSettings();
  const std::string prefix = cookieSettingsPrefix();
  std::vector<Value> rows;
  std::string filters = "[";
  // The rows are joined into one JSON list kept as text, "[{...},{...}]", which ON_CookieSettings
  // parses again.
  for (std::size_t i = 0; i < filters_.size(); ++i) filters += (i ? "," : "") + filters_[i].toJson()->toString();
  filters += "]";
  s.set("splitterWeight", Value(splitterWeight_));
  // This key and the splitter weight carry no prefix. The prefix itself depends on this switch, so
  // it must be readable before any prefix is known.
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

// Applies loaded settings over the present values; a key that is missing leaves the value as it
// is. The order matters: the switch comes before the prefix, and the view type before the fields.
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
  // The payload's columns are added to the stored ones on every load, and withoutHiddenFields
  // drops the repeats. Stored "name", "size" with the payload's "size", "date" gives "name",
  // "size", "date", unless the view type hides one.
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
      // Rows read before the failure are dropped too, so half a filter is never applied.
      rows.clear();
    }
    // At least one row remains, a blank one on the name.
    if (rows.empty()) rows.push_back(ListFilterObject(std::string("name"), "contains", Value(""), launches_.newUuid()));
    filters_ = std::move(rows);
  }
  doBuildDropdownOptions();
  // A region fixed by the user's record wins over a stored one.
  if (!fixedRegio_) dnaRegio_ = s.getString(prefix + "dnaRegio", dnaRegio_);
  installSheetFilter();
  installDnaRegioFilter();
  rebuild();
}

void ZQFileSystemAppState::installSheetFilter() {
  // Rows without a value keep every record: no filter then, so that a list
  // of many files is not copied through one that keeps them all.
  const bool any = std::any_of(filters_.begin(), filters_.end(), [](const ListFilterObject& row) { return row.isValid(); });
  if (!any) {
    doUpdateFileListFilters(ZQFileSystemFilterType::sheet, nullptr);
    return;
  }
  // The filter holds its own copy of the rows. A change to filters_ therefore has no effect until
  // this method runs again.
  auto rows = filters_;
  doUpdateFileListFilters(ZQFileSystemFilterType::sheet,
                          Filtering::makeFilter([rows](const Filtering::Records& records) {
                            Filtering::Records kept;
                            for (const auto& r : records) {
                              if (passesListFilter(rows, *r)) kept.push_back(r);
                            }
                            return kept;
                          }));
}

void ZQFileSystemAppState::doSaveCookieSettings() {
  // Nothing is saved before the first load has finished; otherwise the defaults would overwrite
  // what the user had stored. doUpdateFolders calls this during the start, when that is still
  // possible.
  if (!cookies_.cookieSettingsLoaded() || !services_.application) return;
  doSeedCookieSettings();
  cookies_.doSaveCookieSettings(*services_.application);
  doBuildDropdownOptions();
}

void ZQFileSystemAppState::ON_SplitterChanged(const std::vector<std::optional<double>>& weights) {
  if (weights.empty() || !weights.front() || guard_.isDisposed()) return;
  splitterWeight_ = *weights.front();
  // The save waits 300 ms and runs through the guard.
  saveTimer_ = engine::async::Timer::run(Millis(300), guard_.bind([this] { doSaveCookieSettings(); }));
}

// The options hold copies of the flags, so the list must be built again after each change.
// Multiple select is left out under the conditions in which fileListMultipleSelect is false
// anyway.
void ZQFileSystemAppState::doBuildDropdownOptions() {
  // The texts follow the language of the menu's build; English here, the view translates.
  dropdownOptions_.clear();
  const ZQFileSystemTexts english(TextLanguage::en);
  if (!readOnly_ && !isLockedByApproval()) {
    dropdownOptions_.push_back(
        {std::string(english.multipleSelect()), multipleSelect_, FileSystemOption::Kind::multipleSelect});
  }
  dropdownOptions_.push_back(
      {std::string(english.showInactiveItems()), showInactive_, FileSystemOption::Kind::showInactive});
  if (!readOnly_) {
    dropdownOptions_.push_back(
        {std::string(english.settingsPerRootFolder()), settingsPerRootFolder_,
         FileSystemOption::Kind::settingsPerRootFolder});
  }
}

void ZQFileSystemAppState::ON_OptionChosen(FileSystemOption::Kind kind) {
  switch (kind) {
    case FileSystemOption::Kind::multipleSelect: multipleSelect_ = !multipleSelect_; break;
    case FileSystemOption::Kind::showInactive: showInactive_ = !showInactive_; break;
    // The save below then writes the present values under the new prefix. Switching it on in the
    // root folder "Shop" fills the "shop_" keys with what is shown now.
    case FileSystemOption::Kind::settingsPerRootFolder: settingsPerRootFolder_ = !settingsPerRootFolder_; break;
  }
  rebuild();
  doSaveCookieSettings();
  // Needed although saving builds the options too, because the save returns early while no
  // settings are loaded.
  doBuildDropdownOptions();
}

}  // namespace tavrix
