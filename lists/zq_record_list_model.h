#pragma once

// What a ZQRecordList decides, without its views: which records it lists
// (the item filter), which fields it shows and how a field without a
// definition is titled, the sort order, the status line, how a record is
// prepared for showing, how the selection is counted and mirrored in a grid,
// and save and next. The list's state holds one for its whole life and
// hands it every new configuration.
//
//   ZQRecordListModel model(params, {.definitions = definitions, .user = user, .bus = bus});
//   model.fieldsToRender();                       // {"name", "description", "version"}
//   model.pageRecordsChanged({.unfiltered = ..., .filtered = ..., .page = ...});
//   model.statusMessage("5 Files", texts);        // "5 Files, 3 Selected"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "grid/manager/mosla_grid_place.h"
#include "lists/zq_record_list_params.h"

namespace tavrix {

class EventBus;
class FoldersStore;
class MetadataDefinitionsStore;
class MoslaGridStateManager;
class RequestEditNextEvent;
class TavrixText;
class ZQCustomerConfiguration;
class ZQMetadataCallbackProviders;
class ZQPagingModel;
class ZQUserInfoModel;

struct ZQRecordListServices {
  std::shared_ptr<MetadataDefinitionsStore> definitions{};
  std::shared_ptr<FoldersStore> folders{};
  std::shared_ptr<ZQUserInfoModel> user{};
  std::shared_ptr<EventBus> bus{};
  std::shared_ptr<const ZQCustomerConfiguration> customerConfiguration{};
  std::shared_ptr<const ZQMetadataCallbackProviders> callbackProviders{};
};

class ZQRecordListModel {
 public:
  using DefinitionPtr = std::shared_ptr<TavrixMetadataDefinition>;

  ZQRecordListModel(ZQRecordListParams params, ZQRecordListServices services);

  const ZQRecordListParams& params() const { return params_; }
  const ZQRecordListServices& services() const { return services_; }
  IRecordProvider& store() const { return *params_.store; }

  // A new configuration: the working copies of showInactive, parentId and
  // defaultSelection take the new values where they changed; everything
  // else is read from the configuration when it is used.
  void configure(ZQRecordListParams params);

  // ---- The records listed ----
  bool showInactive() const { return showInactive_; }
  const std::optional<std::int64_t>& parentId() const { return parentId_; }
  const RecordIds& defaultSelection() const { return defaultSelection_; }
  // Whether the record is listed: valid for the signed-in user by user and
  // by user group (administrators see every user record), and active unless
  // inactive records are shown.
  bool itemFilter(const IDatabaseObject& record) const;
  // The stored record with the appended definitions among its definitions:
  // a copy, so that the store keeps the service's record; none for none.
  std::shared_ptr<IDatabaseObject> transformRecord(const std::shared_ptr<IDatabaseObject>& record) const;
  // The store's record, transformed; none when the store does not hold it.
  std::shared_ptr<IDatabaseObject> renderedRecord(std::int64_t id) const;

  // ---- Fields ----
  // The leading, chosen and made-up fields, then (with the system fields)
  // the system fields found in the records and "fileType" when a record has
  // a file type; without repeats and without the excluded fields. Cached
  // while its inputs stay the same.
  const std::vector<std::string>& fieldsToRender() const;
  // The title of a field without a definition.
  static std::string translateSystemField(const TavrixText& texts, std::string_view field);
  // The stored definition of the field, else the made-up one, else none.
  DefinitionPtr definitionOf(const std::string& field) const;
  // The field the table was sorted by, or the first field.
  std::string orderBy() const;

  // ---- Sorting (the table's titles) ----
  int sortColumn() const { return sortColumn_; }
  int sortColumnOffset() const { return sortColumnOffset_; }
  bool sortAscending() const { return sortAscending_; }
  const RecordSorter& sorter() const { return sorter_; }
  // The column at the index (whose field is at fieldIndex of the fields to
  // render) sorts the list, ascending or not.
  void sort(int columnIndex, int fieldIndex, bool ascending);
  // The records' texts of the field compared by code unit ("@" for a missing,
  // empty or "--" value), negated when descending.
  static RecordSorter fieldSorter(std::string field, bool ascending);
  // The starting order: the records' sort strings, ignoring case.
  static RecordSorter sortStringSorter();

  // ---- The pages ----
  const RecordIds& pageIds() const { return pageIds_; }
  const RecordIds& unfilteredIds() const { return unfilteredIds_; }
  const RecordIds& filteredIds() const { return filteredIds_; }
  std::size_t filteredCount() const { return filteredIds_.size(); }
  // After each recompute of the pager; tells the owner (onPagingChanged).
  // When the filtered ids differ from those the frame reported before (other
  // records pass, or in another order), the first page opens.
  void pageRecordsChanged(const GenericListRecords& records);
  // The paging model of a new frame, whose first report sets what it lists.
  void setPagingModel(std::shared_ptr<ZQPagingModel> model);
  const std::shared_ptr<ZQPagingModel>& pagingModel() const { return pagingModel_; }

  // ---- Selection ----
  std::size_t selectedCount() const { return selectedCount_; }
  void setSelectedCount(std::size_t count) { selectedCount_ = count; }
  // The grid's state manager, once the grid is loaded (none: no grid).
  void setGridStateManager(MoslaGridStateManager* manager) { stateManager_ = manager; }
  MoslaGridStateManager* gridStateManager() const { return stateManager_; }
  // Where the user left the grid (its sort and current cell), kept when the
  // grid over the page's ids goes; the next grid over the same ids takes it
  // back (a grid is built anew for another language or theme). Only the
  // last grid's place is kept.
  void keepGridPlace(RecordIds ids, MoslaGridPlace place);
  // The place of the grid last kept, moved on (its ids stay).
  void moveGridPlace(MoslaGridPlace place) { gridPlace_ = std::move(place); }
  // The kept place of a grid over exactly these ids, or none.
  std::optional<MoslaGridPlace> gridPlaceFor(const RecordIds& ids) const;
  // The selection changed: counts it and brings every grid row's check mark
  // in line with it.
  void selectionChanged(const RecordIds& selected);
  // The selected ids whose records have left the list: no longer under the
  // parent although they were at the report before, or held by the store
  // but no longer passing the item filter (saved inactive, say). Records
  // that only the list filters hide stay selected.
  RecordIds selectedThatLeft(const RecordIds& selected) const;
  // The status line: the builder's text, and with a multiple selection
  // ", 3 Selected" ("Geselecteerd").
  std::string statusMessage(std::string text, const TavrixText& texts) const;

  // ---- Save and next ----
  struct EditNext {
    std::int64_t id = 0;
    // The page to open, when the next record is not on the current one.
    std::optional<int> page{};
  };
  // The record after the one saved (after the last, the first) when the
  // event is this list's and the record is listed among two or more.
  std::optional<EditNext> nextForEdit(const std::string& parentId, std::int64_t recordId) const;

  // ---- What the views ask ----
  bool isUsersStore() const { return params_.entityClass == EntityClass::TavrixUser; }
  bool isFoldersStore() const { return params_.entityClass == EntityClass::TavrixFolder; }
  bool isFilesStore() const { return params_.entityClass == EntityClass::TavrixFile; }
  bool isAdministrator() const;
  // The record is shown disabled: the list is, or the record is inactive.
  bool isDisabled(const IDatabaseObject& record) const { return params_.disabled || !record.active; }

 private:
  std::vector<std::string> computeFields() const;

  ZQRecordListParams params_;
  ZQRecordListServices services_;
  bool showInactive_ = false;
  std::optional<std::int64_t> parentId_{};
  RecordIds defaultSelection_{};
  int sortColumn_ = 0;
  int sortColumnOffset_ = 0;
  bool sortAscending_ = true;
  RecordSorter sorter_;
  RecordIds pageIds_, unfilteredIds_, filteredIds_, previousUnfilteredIds_;
  bool reported_ = false;
  std::size_t selectedCount_ = 0;
  mutable std::vector<std::string> renderFields_;
  mutable std::optional<std::vector<std::string>> renderFieldsKey_;
  mutable std::optional<RecordIds> renderFieldsIds_;
  mutable bool renderFieldsSystem_ = false;
  MoslaGridStateManager* stateManager_ = nullptr;
  RecordIds gridPlaceIds_;
  std::optional<MoslaGridPlace> gridPlace_;
  std::shared_ptr<ZQPagingModel> pagingModel_;
};

}  // namespace tavrix
