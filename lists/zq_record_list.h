#pragma once

// ZQRecordList: how the applications list the records of one class under a
// parent (the files of a folder, the users of a customer): as a drawn table,
// as tiles (file, shop or plain cards) or in the data grid, with metadata and
// system columns, paging, the list filters of the providers above it,
// sorting, selection, per-record actions and save and next.
//
//   ZQProvider<ZQListFilteringModel<TavrixFile>>::make({
//       .create = [](BuildContext&) { return std::make_shared<ZQListFilteringModel<TavrixFile>>(); },
//       .disposeValue = true,
//       .child = ZQRecordList::of<FilesStore, TavrixFile>({
//           .store = files, .parentId = folderId, .applicationId = componentId,
//           .viewType = ViewType::table, .fields = chosenFields, .multipleSelect = true,
//           .toolbar = toolbar,   // page size, record selector, view type, search, pager
//           .onSelectionChanged = [this](BuildContext&, const RecordIds& ids) { selected_ = ids; },
//           .statusTextBuilder = [](BuildContext& c, std::size_t n) { return TavrixText::of(c).fileCount(n); },
//           .onItemEdit = [this](BuildContext& c, std::int64_t id) { edit(c, id); }})})
//
// The list owns no records: the store gives them, the generic list frame
// (generic/) pages and filters them, and the list shows the current page in
// its view type. The store must be the instance provided above the list;
// the list also reads the metadata definitions and folders stores, the user
// model, the event bus, the component registry, the customer configuration
// and the callback providers from the providers above it.
//
// Toolbar components find the list's paging model and selection model in
// the providers (the pager bar, the page-size select and the record selector
// of this folder). The owner hears of the selection through
// onSelectionChanged on the next turn of the loop, of the pages through
// onPagingChanged, and of each action through its callback; the status line
// goes to the desktop's status panel under the application id.
//
// What the list decides is ZQRecordListModel's (zq_record_list_model.h),
// tested without a screen; its views are the table (zq_record_list_table.h),
// the tiles (zq_record_list_tiles.h) and the grid (zq_record_list_grid.h),
// with the row actions of zq_record_list_actions.h.

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/lifetime_guard.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"
#include "lists/generic/paging/generic_list_pager.h"
#include "lists/zq_record_list_model.h"
#include "lists/zq_record_list_params.h"

namespace tavrix {

class EventBus;
class RequestEditNextEvent;
class ZQRecordListActions;
class ZQSelectedItemsModel;

class ZQRecordList final : public engine::view::StatefulView {
 public:
  ZQRecordList(ZQRecordListParams params, std::function<GenericListFiltering(BuildContext&)> findFiltering)
      : StatefulView(params.key), params(std::move(params)), findFiltering(std::move(findFiltering)) {}
  std::unique_ptr<engine::view::StateBase> createState() const override;

  // A list of the records of class Record in the store of type Store; the
  // list filters are those of ZQListFilteringModel<Record> above it.
  template <class Store, class Record>
  static engine::view::ViewPtr of(ZQRecordListParams params) {
    params.entityClass = entityClassByName(Record::desc().className);
    return std::make_shared<const ZQRecordList>(
        std::move(params), [](BuildContext& context) { return listFilteringOf<Record>(context); });
  }

  const ZQRecordListParams params;
  const std::function<GenericListFiltering(BuildContext&)> findFiltering;
};

class ZQRecordListState final : public engine::view::State<ZQRecordList> {
 public:
  ZQRecordListState();
  ~ZQRecordListState() override;

  void initState() override;
  void didUpdateView(const ZQRecordList& old) override;
  void dispose() override;
  engine::view::ViewPtr build(engine::view::BuildContext& context) override;

  ZQRecordListModel& model() { return *model_; }
  const ZQRecordListModel& model() const { return *model_; }
  const ZQRecordListParams& params() const { return view().params; }
  ZQRecordListActions& actions() { return *actions_; }
  // The catalogue of the last build (English before the first).
  const TavrixText& texts() const { return texts_ ? *texts_ : TavrixText::in(TextLanguage::en); }

  // A view selects or deselects a record: the nearest selection model above
  // the context is told (nothing when the list is not selectable).
  void selectionUpdate(engine::view::BuildContext& context, std::int64_t id, bool selected);
  // The selection model of the list's selection frame (none before it is
  // shown).
  std::shared_ptr<ZQSelectedItemsModel> selectionModel() const { return selection_.lock(); }
  // Rebuilds the list in a micro-task.
  void update();
  // update() 30 ms after the last of a burst of calls.
  void updateDebounced();
  // The table's measuring pass found that the table is wider than its room.
  void setWideTable(bool wide);
  bool wideTable() const { return wideTable_; }
  // The table's title was clicked: sorts the whole list by that field.
  void ON_Sort(int columnIndex, int fieldIndex, bool ascending);

  // The metadata settings of one record's row or tile: the list's stores,
  // fields, definitions and switches with the given view type, selection,
  // extra cells and exclusions.
  struct RowSettings {
    std::shared_ptr<IDatabaseObject> record{};
    ViewType viewType = ViewType::table;
    bool selected = false;
    std::vector<ZQMetadataFieldEntry> prefix{};
    std::vector<ZQMetadataFieldEntry> suffix{};
    // None: the fields to render.
    std::optional<std::vector<std::string>> fields{};
    std::set<std::string> excluded{};
    // The row or tile reports its selection (table, grid and tiles do; the
    // image fields of a file tile do not).
    bool reportsSelection = true;
  };
  ZQMetadataSettingsPtr rowSettings(const RowSettings& row);
  // The renderer's parameters for settings, with the list's services and
  // callbacks.
  ZQMetadataRendererParams rendererParams(ZQMetadataSettingsPtr settings) const;
  // Whether the selection model holds the id.
  bool isSelected(std::int64_t id) const;

  // For the event bus.
  engine::async::LifetimeGuard& lifetimeGuard() { return guard(); }
  void EB_RequestNextEdit(const RequestEditNextEvent& event);

 private:
  engine::view::ViewPtr content(engine::view::BuildContext& context, bool filteredEmpty, bool unfilteredEmpty);
  engine::view::ViewPtr pageList(engine::view::BuildContext& context);
  engine::view::ViewPtr container(engine::view::BuildContext& context, const class GenericListItems& items);
  engine::view::ViewPtr row(engine::view::BuildContext& context, std::int64_t id);
  void ON_UpdatePageRecordsChanged(const GenericListRecords& records);
  void ON_SelectionChanged(const RecordIds& selected);
  void statusMessageUpdate();
  // The owner's count text for count records, followed by how many records
  // of the list could not be read at all, when there are any.
  std::string countText(engine::view::BuildContext& context, std::size_t count) const;

  std::unique_ptr<ZQRecordListModel> model_;
  std::unique_ptr<ZQRecordListActions> actions_;
  // The selection model of the current selection frame.
  std::weak_ptr<ZQSelectedItemsModel> selection_;
  std::shared_ptr<EventBus> bus_;
  const TavrixText* texts_ = nullptr;
  bool wideTable_ = false;
};

}  // namespace tavrix
