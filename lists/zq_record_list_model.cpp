/*
 * Decides what a record list shows and how it reacts, holding its state between configurations
 * without building views. Each report of the pager enters through pageRecordsChanged, which stores
 * the page's, the unfiltered and the filtered ids; the field list, the check for selected records
 * that left, and save and next all work from these ids. Field names are gathered once per set of
 * inputs and cached, and sorting refers to them by index. The store must be set before records are
 * looked up through store(), while the user, the definitions, the paging model and the grid's
 * manager may each be absent.
 */
#include "lists/zq_record_list_model.h"

#include <algorithm>
#include <unordered_set>

#include "core/models/lists/zq_paging_model.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/text/text.h"
#include "core/translations/tavrix_text.h"
#include "engine/log/logger.h"
#include "grid/manager/mosla_grid_state_manager.h"
#include "metadata/system_types/system_types.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/tavrix_metadata_definition.h"

namespace tavrix {

namespace {

const engine::log::Logger& modelLogger() { return engine::log::Logger::get("ZQRecordList"); }

// Keeps the first occurrence, so the order of the calls decides the order of the names. The set
// must have seen what the list holds, or a repeat slips in.
void appendUnique(std::vector<std::string>& list, std::unordered_set<std::string>& seen, const std::string& name) {
  if (seen.insert(name).second) list.push_back(name);
}

// Null for a null model as well as for one of another type. The pointer is borrowed and does not
// keep the model alive.
const IDatabaseObject* recordOf(const ModelPtr& model) { return dynamic_cast<const IDatabaseObject*>(model.get()); }

}  // namespace

ZQRecordListModel::ZQRecordListModel(ZQRecordListParams params, ZQRecordListServices services)
    : params_(std::move(params)), services_(std::move(services)) {
  // Read from params_, as the argument was moved from in the initialiser list.
  showInactive_ = params_.showInactive;
  parentId_ = params_.parentId;
  defaultSelection_ = params_.defaultSelection;
  sortAscending_ = params_.sortAscending;
  sorter_ = sortStringSorter();
}

// Compares with the previous configuration, not with the working copies, so a configuration that
// repeats its old values leaves those copies alone. The sort direction is not taken again: what
// sort() set stays.
void ZQRecordListModel::configure(ZQRecordListParams params) {
  if (params.showInactive != params_.showInactive) showInactive_ = params.showInactive;
  if (params.parentId != params_.parentId) parentId_ = params.parentId;
  if (params.defaultSelection != params_.defaultSelection) {
    modelLogger().info("default selection changed");
    defaultSelection_ = params.defaultSelection;
  }
  // Last, because the comparisons above need the old configuration.
  params_ = std::move(params);
}

// ---- The records listed ----

bool ZQRecordListModel::isAdministrator() const { return services_.user && services_.user->isAdministrator(); }

// The tests run in turn and the first failure hides the record. An absent or empty list of users
// or groups skips its test, and without a user model only the active flag counts.
bool ZQRecordListModel::itemFilter(const IDatabaseObject& record) const {
  if (const auto& user = services_.user) {
    if (!user->isValidForUser(record)) return false;
    if (record.userIds && !record.userIds->empty()) {
      std::vector<Value> users;
      users.reserve(record.userIds->size());
      for (auto id : *record.userIds) users.emplace_back(id);
      if (!user->isValidForUsers(users)) return false;
    }
    // An administrator sees every user. Asked only of a record with groups,
    // and only of users, as the record's class is looked up by its name and
    // the question costs a look through the user's groups: a folder of files
    // without groups asks neither.
    const bool grouped = record.userGroupIds && !record.userGroupIds->empty();
    if (grouped && !(record.klass() == EntityClass::TavrixUser && user->isAdministrator())) {
      std::vector<ZQUserInfoModel::GroupRef> groups;
      groups.reserve(record.userGroupIds->size());
      for (auto id : *record.userGroupIds) groups.emplace_back(Value(id));
      if (!user->isValidForUserGroups(groups, true)) return false;
    }
  }
  return showInactive_ || record.active;
}

// With no names configured, a record with definitions [7], where "active" is stored as 3 and
// "name" as 7, comes out with [7, 3]. Null when the record is null or its copy is not a database
// object.
std::shared_ptr<IDatabaseObject> ZQRecordListModel::transformRecord(const std::shared_ptr<IDatabaseObject>& record) const {
  if (!record) return nullptr;
  // A copy: the store's record stays as the service sent it.
  auto copy = std::dynamic_pointer_cast<IDatabaseObject>(copyModel(*record));
  if (!copy) return nullptr;
  std::vector<std::int64_t> ids = record->metadataDefinitionIds.value_or(std::vector<std::int64_t>{});
  const auto has = [&ids](std::int64_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
  static const std::vector<std::string> standard{"active", "name"};
  const auto& names = params_.appendedDefinitionNames.empty() ? standard : params_.appendedDefinitionNames;
  for (const auto& name : names) {
    // A stored definition settles the name: the made-up ones are not searched, even when its id is
    // missing or already present.
    if (auto stored = services_.definitions ? services_.definitions->findByName(name) : nullptr) {
      const std::int64_t id = stored->id.value_or(0);
      if (id > 0 && !has(id)) ids.push_back(id);
      continue;
    }
    for (const auto& made : params_.fakeMetadataDefinitions) {
      if (!made || made->name != name) continue;
      const std::int64_t id = made->id.value_or(0);
      // Made-up definitions join only with an id of zero or below, stored ones only above zero, so
      // the two kinds cannot be mistaken for each other by id.
      if (id <= 0 && !has(id)) ids.push_back(id);
      break;
    }
  }
  copy->metadataDefinitionIds = std::move(ids);
  return copy;
}

std::shared_ptr<IDatabaseObject> ZQRecordListModel::renderedRecord(std::int64_t id) const {
  auto record = std::dynamic_pointer_cast<IDatabaseObject>(store().findModelById(id));
  return record ? transformRecord(record) : nullptr;
}

// ---- Fields ----

const std::vector<std::string>& ZQRecordListModel::fieldsToRender() const {
  // Built at every call, as it is part of the cache's key. The reference returned is to the cached
  // list, whose content changes when a later call finds other inputs.
  std::vector<std::string> wanted;
  std::unordered_set<std::string> seen;
  for (const auto& f : params_.leadingFields) appendUnique(wanted, seen, f);
  for (const auto& f : params_.fields) appendUnique(wanted, seen, f);
  for (const auto& d : params_.fakeMetadataDefinitions) {
    if (d) appendUnique(wanted, seen, d->name);
  }
  if (renderFieldsKey_ && *renderFieldsKey_ == wanted && renderFieldsSystem_ == params_.showSystemFields &&
      renderFieldsIds_ && *renderFieldsIds_ == unfilteredIds_) {
    return renderFields_;
  }
  // The key must be set before computeFields runs, which starts from it.
  renderFieldsKey_ = wanted;
  renderFieldsSystem_ = params_.showSystemFields;
  renderFieldsIds_ = unfilteredIds_;
  renderFields_ = computeFields();
  if (modelLogger().isLoggable(engine::log::Level::FINEST)) {
    std::string text;
    for (const auto& f : renderFields_) text += (text.empty() ? "" : ", ") + f;
    modelLogger().finest("Fields to render: [" + text + "]");
  }
  return renderFields_;
}

std::vector<std::string> ZQRecordListModel::computeFields() const {
  std::vector<std::string> list = *renderFieldsKey_;
  if (params_.showSystemFields && params_.store) {
    std::vector<std::string> system;
    std::unordered_set<std::string> found;
    FindIdsArgs children;
    if (parentId_) children.parentId = Value(*parentId_);
    const auto& types = SystemTypes::instance();
    // Goes through the parent's children in the store rather than the reported ids, so a system
    // field counts even when the list filters hide its record. Inactive records add none.
    for (auto id : store().findIds(children)) {
      const IDatabaseObject* record = recordOf(store().findModelById(id));
      if (!record || !record->active || !record->metadata) continue;
      for (const auto& row : *record->metadata) {
        if (row && types.isSystemField(row->key) && found.insert(row->key).second) system.push_back(row->key);
      }
    }
    // Sorted, so that the columns do not depend on which record happened to carry a field first.
    std::sort(system.begin(), system.end(), [](const auto& a, const auto& b) { return text::compareUtf16(a, b) < 0; });
    for (auto id : unfilteredIds_) {
      const IDatabaseObject* record = recordOf(store().findModelById(id));
      const Value type = record ? record->getField("fileType") : Value();
      if (!type.isNull() && !type.toString().empty()) {
        system.emplace_back("fileType");
        break;
      }
    }
    list.insert(list.end(), system.begin(), system.end());
  }
  // Second pass for repeats: a system field may also be a chosen one, and then keeps its chosen
  // place. Chosen a, b with system b, c gives a, b, c.
  std::vector<std::string> out;
  std::unordered_set<std::string> seen;
  for (const auto& name : list) {
    if (std::find(params_.excludedFields.begin(), params_.excludedFields.end(), name) != params_.excludedFields.end()) {
      continue;
    }
    appendUnique(out, seen, name);
  }
  return out;
}

// Tries the name without its first character and capitalised, then the name as it is. "_loginTime"
// becomes "LoginTime" and matches at once; "fileType" becomes "IleType" and is found only by the
// second loop. An unknown "version" gives "** version **".
std::string ZQRecordListModel::translateSystemField(const TavrixText& texts, std::string_view field) {
  struct Title {
    std::string_view capitalised, name;
    std::string_view (TavrixText::*text)() const;
  };
  static constexpr Title titles[] = {
      {"FileDrop", "_fileDrop", nullptr},
      {"FileType", "fileType", &TavrixText::fileType},
      {"LoginTime", "_loginTime", &TavrixText::lastLogin},
      {"PersistTime", "_persistTime", &TavrixText::lastModified},
      {"SystemDummy", "_systemDummy", nullptr},
  };
  const auto title = [&texts](const Title& t) {
    if (t.text) return std::string((texts.*t.text)());
    return std::string(t.capitalised == "FileDrop" ? "FileDrop" : "");
  };
  // substr(1) throws on an empty view, hence the test.
  std::string rest(field.empty() ? std::string_view() : field.substr(1));
  if (!rest.empty() && rest[0] >= 'a' && rest[0] <= 'z') rest[0] = static_cast<char>(rest[0] - 'a' + 'A');
  for (const auto& t : titles) {
    if (rest == t.capitalised) return title(t);
  }
  for (const auto& t : titles) {
    if (field == t.name) return title(t);
  }
  return "** " + std::string(field) + " **";
}

ZQRecordListModel::DefinitionPtr ZQRecordListModel::definitionOf(const std::string& field) const {
  if (services_.definitions) {
    if (auto stored = services_.definitions->findByName(field)) return stored;
  }
  for (const auto& made : params_.fakeMetadataDefinitions) {
    if (made && made->name == field) return made;
  }
  return nullptr;
}

// Turns the table's column back into a field index: column 3 with offset 2 is field 1. An index
// outside the fields, which may have changed since the sort, falls back to the first field, and no
// fields at all to "name".
std::string ZQRecordListModel::orderBy() const {
  const auto& fields = fieldsToRender();
  const int at = sortColumn_ - sortColumnOffset_;
  if (at >= 0 && at < static_cast<int>(fields.size())) return fields[at];
  return fields.empty() ? std::string("name") : fields.front();
}

// ---- Sorting ----

void ZQRecordListModel::sort(int columnIndex, int fieldIndex, bool ascending) {
  sortColumn_ = columnIndex;
  sortAscending_ = ascending;
  // The number of columns before the first field, kept so that orderBy can undo it.
  sortColumnOffset_ = columnIndex - fieldIndex;
  const auto& fields = fieldsToRender();
  if (fieldIndex < 0 || fieldIndex >= static_cast<int>(fields.size())) return;
  sorter_ = fieldSorter(fields[fieldIndex], ascending);
}

// The comparer owns its copy of the field name, as it outlives this call.
RecordSorter ZQRecordListModel::fieldSorter(std::string field, bool ascending) {
  return std::make_shared<const std::function<int(const ModelPtr&, const ModelPtr&)>>(
      [field = std::move(field), ascending](const ModelPtr& a, const ModelPtr& b) {
        const IDatabaseObject* ra = recordOf(a);
        const IDatabaseObject* rb = recordOf(b);
        // A model that is no database object sorts like one with a missing value.
        const std::string ta = ra ? ra->getSortCompareValue(field) : std::string("@");
        const std::string tb = rb ? rb->getSortCompareValue(field) : std::string("@");
        const int order = text::compareUtf16(ta, tb);
        return ascending ? order : -order;
      });
}

RecordSorter ZQRecordListModel::sortStringSorter() {
  // The sort strings are lower case already: the store's own order compares
  // them once per record, where a comparison would make them at every step.
  return nullptr;
}

// ---- The pages ----

void ZQRecordListModel::setPagingModel(std::shared_ptr<ZQPagingModel> model) {
  pagingModel_ = std::move(model);
  // The next report then counts as the first and does not send the new frame back to page 0.
  reported_ = false;
}

void ZQRecordListModel::pageRecordsChanged(const GenericListRecords& records) {
  // Must be worked out before filteredIds_ is replaced below. The comparison includes the order:
  // [1, 2, 3] against [2, 1, 3] is a change.
  const bool restart = reported_ && records.filtered != filteredIds_;
  reported_ = true;
  pageIds_ = records.page;
  // Kept one report back for selectedThatLeft, which needs it to tell a record that left from one
  // that was not listed before.
  previousUnfilteredIds_ = std::move(unfilteredIds_);
  unfilteredIds_ = records.unfiltered;
  filteredIds_ = records.filtered;
  // Called once the new ids are in place, so an owner that asks the model back sees this report.
  if (params_.onPagingChanged) params_.onPagingChanged(records);
  // Other records, or another order: paging starts afresh.
  if (restart && pagingModel_ && pagingModel_->currentPage() > 0) pagingModel_->gotoPage(0);
}

// ---- Selection ----

void ZQRecordListModel::keepGridPlace(RecordIds ids, MoslaGridPlace place) {
  gridPlaceIds_ = std::move(ids);
  gridPlace_ = std::move(place);
}

std::optional<MoslaGridPlace> ZQRecordListModel::gridPlaceFor(const RecordIds& ids) const {
  // The ids must match in order too, so a page sorted otherwise does not take the place back.
  if (!gridPlace_ || ids != gridPlaceIds_) return std::nullopt;
  return gridPlace_;
}

// None means that the key moves nothing here or that there are no rows. With 20 rows and 5 to a
// page, Page_Up goes from 7 to 2 and from 3 to 0, and Page_Down from 17 to 19.
std::optional<std::size_t> ZQRecordListModel::cursorAfterKey(std::string_view key, std::optional<std::size_t> cursor,
                                                            std::size_t rows, std::size_t pageRows) {
  if (rows == 0) return std::nullopt;
  auto is = [key](std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), key) != names.end();
  };
  const std::size_t last = rows - 1;
  const std::size_t page = std::max<std::size_t>(1, pageRows);
  if (is({"End", "KP_End"})) return last;
  if (!is({"Up", "KP_Up", "Down", "KP_Down", "Page_Up", "KP_Page_Up", "Page_Down", "KP_Page_Down", "Home", "KP_Home"})) {
    return std::nullopt;
  }
  // Without a cursor the first of these keys lands on the first row, whichever way it points; End
  // was answered above.
  if (!cursor) return 0;
  // The rows may have become fewer since the cursor was set.
  const std::size_t at = std::min(*cursor, last);
  if (is({"Home", "KP_Home"})) return 0;
  if (is({"Up", "KP_Up"})) return at > 0 ? at - 1 : 0;
  if (is({"Down", "KP_Down"})) return std::min(at + 1, last);
  // Compared before subtracting, as an unsigned index would wrap below zero.
  if (is({"Page_Up", "KP_Page_Up"})) return at > page ? at - page : 0;
  return std::min(at + page, last);
}

void ZQRecordListModel::selectionChanged(const RecordIds& selected) {
  // Counted before the return below, because the status line needs the number without a grid too.
  selectedCount_ = selected.size();
  if (!stateManager_) return;
  const std::unordered_set<std::int64_t> chosen(selected.begin(), selected.end());
  // A copy of the row pointers, so that the loop does not walk the manager's own list while rows
  // are being changed.
  std::vector<MoslaRowPtr> rows(stateManager_->rows().begin(), stateManager_->rows().end());
  for (const auto& row : rows) {
    const Value& key = row->key.value;
    const bool wanted = key.isInt() && chosen.contains(key.asInt());
    // Only rows that differ are touched; a row whose key is not an integer ends up unchecked.
    if (wanted != row->checked) stateManager_->setRowChecked(row, wanted);
  }
}

// With 1, 2, 3 listed before and 1, 3 now, a selection of 2 and 9 yields only 2: 9 was not in the
// previous report, so it stays selected.
RecordIds ZQRecordListModel::selectedThatLeft(const RecordIds& selected) const {
  RecordIds left;
  if (selected.empty()) return left;
  const std::unordered_set<std::int64_t> listed(unfilteredIds_.begin(), unfilteredIds_.end());
  const std::unordered_set<std::int64_t> before(previousUnfilteredIds_.begin(), previousUnfilteredIds_.end());
  for (const auto id : selected) {
    if (!listed.contains(id)) {
      if (before.contains(id)) left.push_back(id);
      continue;
    }
    const ModelPtr record = params_.store ? params_.store->findModelById(id) : nullptr;
    const auto* db = dynamic_cast<const IDatabaseObject*>(record.get());
    // A listed id that the store cannot supply is not reported as left.
    if (db && !itemFilter(*db)) left.push_back(id);
  }
  return left;
}

std::string ZQRecordListModel::statusMessage(std::string text, const TavrixText& texts) const {
  if (selectedCount_ > 0 && params_.multipleSelect) {
    text += ", " + texts.numberSelected(std::to_string(selectedCount_));
  }
  return text;
}

// ---- Save and next ----

std::optional<ZQRecordListModel::EditNext> ZQRecordListModel::nextForEdit(const std::string& parentId,
                                                                         std::int64_t recordId) const {
  if (parentId != params_.applicationId) return std::nullopt;
  const auto it = std::find(filteredIds_.begin(), filteredIds_.end(), recordId);
  if (it == filteredIds_.end() || filteredIds_.size() < 2) return std::nullopt;
  // Wraps round: in [4, 7, 9] the record after 9 is 4. The size test above keeps a lone record
  // from being its own successor.
  const auto next = std::next(it) == filteredIds_.end() ? filteredIds_.begin() : std::next(it);
  EditNext result{.id = *next};
  if (std::find(pageIds_.begin(), pageIds_.end(), *next) == pageIds_.end()) {
    // Asked only for a record off the current page; without a paging model it is page 0.
    result.page = pagingModel_ ? pagingModel_->findPageContaining(*next) : 0;
  }
  return result;
}

}  // namespace tavrix
