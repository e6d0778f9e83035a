/*
 * Ties a list's own model to the paging and selection models created further down in its view
 * tree. build() makes the pager; inside it content() picks an empty picture, an empty search
 * result or the page, and the page calls back into row() and container() by view type. Changes
 * come back through the ON_ handlers, which pass them to model_ and then refresh the status line.
 * The selection model is held weakly, so code here locks selection_ before use and must cope with
 * there being none.
 */
#include "lists/zq_record_list.h"

#include "core/events/app_events.h"
#include "core/mixins/zq_status_message_mixin.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/lists/zq_paging_model.h"
#include "core/models/lists/zq_selected_items_model.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/shared/zq_small_models.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/navigator_key.h"
#include "core/reactive/zq_selector.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/debounce_registry.h"
#include "engine/async/scheduler.h"
#include "engine/view/basic_views.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "lists/generic/list/generic_list.h"
#include "lists/generic/selection/generic_list_selection.h"
#include "lists/zq_record_list_actions.h"
#include "lists/zq_record_list_grid.h"
#include "lists/zq_record_list_table.h"
#include "lists/zq_record_list_texts.h"
#include "lists/zq_record_list_tiles.h"
#include "protocol/records/i_database_object.h"
#include "ui/kit/material/zq_circular_progress_indicator.h"
#include "ui/kit/material/zq_empty_list_animation.h"
#include "ui/kit/material/zq_scroll_container.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

const engine::log::Logger& stateLogger() { return engine::log::Logger::get("ZQRecordList"); }

std::string notImplemented() { return "Not implemented"; }

}  // namespace

std::unique_ptr<ev::StateBase> ZQRecordList::createState() const { return std::make_unique<ZQRecordListState>(); }

ZQRecordListState::ZQRecordListState() = default;
ZQRecordListState::~ZQRecordListState() = default;

void ZQRecordListState::initState() {
  auto& c = context();
  bus_ = ZQProvider<EventBus>::maybeOf(c);
  if (!bus_) ZQProvider<EventBus>::of(c);
  ZQRecordListServices services{
      .definitions = ZQProvider<MetadataDefinitionsStore>::maybeOf(c),
      .folders = ZQProvider<FoldersStore>::maybeOf(c),
      .user = ZQProvider<ZQUserInfoModel>::maybeOf(c),
      .bus = bus_,
      .customerConfiguration = ZQProvider<ZQCustomerConfiguration>::maybeOf(c),
      .callbackProviders = ZQProvider<ZQMetadataCallbackProviders>::maybeOf(c)};
  // The model has to exist before the handler is registered below, as EB_RequestNextEdit() uses it
  // without a check.
  model_ = std::make_unique<ZQRecordListModel>(view().params, std::move(services));
  actions_ = std::make_unique<ZQRecordListActions>(*this);
  bus_->registerHandler<RequestEditNextEvent>(this, &ZQRecordListState::EB_RequestNextEdit);
}

// The model is reconfigured in place, not made anew, so closures that reach it through this state
// go on working with the new parameters.
void ZQRecordListState::didUpdateView(const ZQRecordList&) { model_->configure(view().params); }

void ZQRecordListState::dispose() {
  // The key must be the same as in updateDebounced(); otherwise a waiting update would not be
  // found and cancelled here.
  engine::async::cancelDebounce({this, "update"});
  if (bus_) bus_->unregisterHandler(this, &ZQRecordListState::EB_RequestNextEdit);
}

// ---- Build ----

ViewPtr ZQRecordListState::build(ev::BuildContext& context) {
  const TavrixText& texts = TavrixText::of(context);
  // The status line is not rebuilt with the list: after a change of the
  // language it is told again, in the new one.
  if (texts_ != nullptr && &texts != texts_) engine::async::runLater(guard().bind([this] { statusMessageUpdate(); }));
  // Set after the comparison above. The first build finds a null pointer there and so schedules no
  // status message.
  texts_ = &texts;
  const auto& p = view().params;
  // Busy is the last part of the key below, and without a busy model it counts as false. With
  // parent 12 and inactive records hidden, the key starts with "pager_12_false_".
  auto busy = ZQProvider<ZQBusyModel>::maybeOf(context);
  const auto& parent = model_->parentId();
  // A change of any part makes a new frame: paging starts afresh. Other
  // filtered ids open the first page in the same frame (the model), so
  // that the selection stays.
  const std::string key = "pager_" + (parent ? std::to_string(*parent) : std::string("null")) + "_" +
                          (model_->showInactive() ? "true" : "false") + "_" + std::string(name(p.viewType)) + "_" +
                          (busy && busy->isBusy() ? "true" : "false");
  // Only these two flags rebuild the content from here; turning a page or changing a record leaves
  // the pair as it is.
  auto body = ZQSelector<ZQPagingModel, std::pair<bool, bool>>(
      {.selector = [](ZQPagingModel& paging) { return std::pair(paging.isFilteredEmpty(), paging.isUnfilteredEmpty()); },
       .builder = [this](BuildContext& c, ZQPagingModel&, const std::pair<bool, bool>& empty) {
         return content(c, empty.first, empty.second);
       }});
  // The pager has to enclose the body, because the selector in the body listens to the paging
  // model that is created here and handed to model_.
  return GenericListPager::make(
      {.key = ev::key(key),
       .child = body,
       .findStore = [store = p.store](BuildContext&) { return store; },
       .findFiltering = view().findFiltering,
       .parentId = parent,
       .filter = [this](const ModelPtr& record) {
         // A null record, or one that is not an IDatabaseObject, gives a null pointer and is
         // filtered out.
         const auto* db = dynamic_cast<const IDatabaseObject*>(record.get());
         return db && model_->itemFilter(*db);
       },
       .sorter = model_->sorter(),
       .transformer = nullptr,
       .onRecordsChanged = [this](const GenericListRecords& records) { ON_UpdatePageRecordsChanged(records); },
       .onPagingModelCreated = [this](const std::shared_ptr<ZQPagingModel>& paging) { model_->setPagingModel(paging); },
       .defaultSelection = model_->defaultSelection(),
       .take = p.pageSize,
       .pagingLimit = p.pagingLimit});
}

ViewPtr ZQRecordListState::content(ev::BuildContext& context, bool filteredEmpty, bool unfilteredEmpty) {
  const auto& p = view().params;
  auto label = [this](ev::BuildContext& c, int count) { return countText(c, static_cast<std::size_t>(count)); };
  // Tested before filteredEmpty, since a list without records is empty after filtering too. This
  // branch builds no selection frame, so there may be no selection model while it is shown.
  if (unfilteredEmpty) {
    ViewPtr picture = material::ZQEmptyListAnimation::make({.viewType = p.viewType, .label = label});
    return ev::Column({.children = {p.toolbar,
                                    ev::Expanded({.child = ev::Gesture({.child = ev::Center(picture),
                                                                        .onTap = [this] {
                                                                          // The callback is read from the view at the moment
                                                                          // of the tap, so a later change of the parameters
                                                                          // counts.
                                                                          if (view().params.onEmptyListTap) {
                                                                            view().params.onEmptyListTap();
                                                                          }
                                                                        }})})},
                       .crossAlign = ev::CrossAlign::Stretch});
  }
  // The empty search picture goes inside the selection frame just as the page does, so a filter
  // that matches nothing does not take the frame away.
  ViewPtr body = filteredEmpty ? material::ZQEmptySearchResultAnimation::make({.viewType = p.viewType, .label = label})
                               : pageList(context);
  return GenericListSelection::make(
      {.entityClass = p.entityClass,
       .multiSelect = p.multipleSelect,
       .child = ev::Column({.children = {p.toolbar, ev::Expanded({.child = body})}, .crossAlign = ev::CrossAlign::Stretch}),
       .defaultSelection = model_->defaultSelection(),
       .onSelectionChanged = [this](const RecordIds& ids) { ON_SelectionChanged(ids); },
       .onSelectionModelCreated = [this](const std::shared_ptr<ZQSelectedItemsModel>& selection) { selection_ = selection; },
       .eventBus = bus_});
}

ViewPtr ZQRecordListState::pageList(ev::BuildContext&) {
  const auto& p = view().params;
  GenericListParams list{.store = p.store,
                         .containerBuilder = [this](ev::BuildContext& c, const GenericListItems& items) {
                           return container(c, items);
                         },
                         .rowBuilder = [this](ev::BuildContext& c, IRecordProvider&, std::int64_t id) { return row(c, id); }};
  // The grid and the table are used without a scroll container of their own here; only the tile
  // types go on to the one below.
  if (p.viewType == ViewType::grid || p.viewType == ViewType::table) return GenericList::make(std::move(list));
  // Each page of tiles starts at the top.
  return ZQSelector<ZQPagingModel, int>(
      {.selector = [](ZQPagingModel& paging) { return paging.currentPage(); },
       .builder = [list](BuildContext&, ZQPagingModel&, const int& page) {
         return material::ZQScrollContainer::make({.key = ev::key(page), .child = GenericList::make(list)});
       }});
}

ViewPtr ZQRecordListState::row(ev::BuildContext& context, std::int64_t id) {
  const auto& p = view().params;
  // Until the owner is ready the rows are empty and container() shows the progress indicator in
  // their place.
  if (!p.ready) return ev::Empty();
  switch (p.viewType) {
    case ViewType::tile:
    case ViewType::shop: return ZQRecordListTiles::tile(*this, context, id);
    case ViewType::grid:
    case ViewType::table: return ev::Empty();  // the container reads the ids
    // container() throws for the same types, so a new view type needs a case in both methods.
    default: throw std::logic_error(notImplemented());
  }
}

ViewPtr ZQRecordListState::container(ev::BuildContext& context, const GenericListItems& items) {
  const auto& p = view().params;
  if (!p.ready) {
    return ev::Center(material::ZQCircularProgressIndicator::make(
        {.color = ev::Color::rgb(0x4CAF50), .size = 24, .strokeWidth = 4}));
  }
  switch (p.viewType) {
    case ViewType::grid: return ZQRecordListGrid::make(*this, context, items);
    case ViewType::table: return ZQRecordListTable::make({.list = this, .ids = items.ids(), .versions = items.versions()});
    case ViewType::tile:
    case ViewType::shop: return ZQRecordListTiles::container(*this, items);
    default: throw std::logic_error(notImplemented());
  }
}

// ---- Paging, selection, status ----

void ZQRecordListState::ON_UpdatePageRecordsChanged(const GenericListRecords& records) {
  // Comes first, so that the model knows the new records when it is asked below which selected
  // ones have left.
  model_->pageRecordsChanged(records);
  // Records that left the list leave the selection; the model's notice
  // tells the owner and updates the status line.
  if (auto selection = selection_.lock()) {
    for (const auto id : model_->selectedThatLeft(selection->selectedIds())) selection->doUnselect(id);
  }
  // Needed even when nothing was unselected, because the number of records may have changed.
  statusMessageUpdate();
}

std::string ZQRecordListState::countText(ev::BuildContext& context, std::size_t count) const {
  const auto& p = view().params;
  // Without a builder the text stays empty, and the unreadable and too large records are not
  // mentioned either.
  if (!p.statusTextBuilder) return {};
  std::string text = p.statusTextBuilder(context, count);
  const auto& parent = model_->parentId();
  if (!p.store) return text;
  // A list without a parent asks the store for its counts under a null value.
  const Value under = parent ? Value(*parent) : Value();
  const ZQRecordListTexts texts(TavrixText::of(context));
  // The separator goes only between two texts: "12 records" and "2 unreadable" give "12 records ·
  // 2 unreadable", while an empty start gives the second text alone.
  const auto add = [&text](const std::string& left) { text = text.empty() ? left : text + " · " + left; };
  // A count of zero adds nothing to the line.
  if (const std::size_t unreadable = p.store->unreadableCount(under)) {
    add(texts.unreadableRecords(static_cast<long long>(unreadable)));
  }
  if (const std::size_t tooLarge = p.store->tooLargeCount(under)) {
    add(texts.tooLargeRecords(static_cast<long long>(tooLarge)));
  }
  return text;
}

void ZQRecordListState::statusMessageUpdate() {
  // Calls can come from deferred work, and context() below needs a mounted state.
  if (!mounted() || !bus_) return;
  const auto& p = view().params;
  const std::string text = countText(context(), model_->filteredCount());
  ZQStatusMessageMixin::statusMessageUpdate(*bus_, p.applicationId, model_->statusMessage(text, texts()),
                                            std::string(entityClassName(p.entityClass)));
}

void ZQRecordListState::ON_SelectionChanged(const RecordIds& selected) {
  if (!view().params.selectable) return;
  // The owner is called later, not in the middle of the selection's own change, and after the
  // model and the status line below are up to date. The ids are captured by value because the
  // reference may be gone by then.
  engine::async::runLater(guard().bind([this, selected] {
    const auto& callback = view().params.onSelectionChanged;
    if (!callback) return;
    // The navigator's context is preferred; this list's own is used when there is none.
    ev::BuildContext* navigator = navigatorKey()->currentContext();
    callback(navigator ? *navigator : context(), selected);
  }));
  model_->selectionChanged(selected);
  statusMessageUpdate();
}

void ZQRecordListState::selectionUpdate(ev::BuildContext& context, std::int64_t id, bool selected) {
  if (!view().params.selectable) return;
  auto selection = ZQProvider<ZQSelectedItemsModel>::maybeOf(context);
  // rowSettings() passes this state's own context, which lies above the selection frame made in
  // content(), so a lookup from there can miss that frame's model. selection_ then supplies it.
  if (!selection) selection = selection_.lock();
  if (!selection) return;
  if (selected) {
    selection->doSelect(id);
  } else {
    selection->doUnselect(id);
  }
  // The count is read back from the selection after the change, so selecting a record twice does
  // not count it twice.
  setState([&] { model_->setSelectedCount(selection->selectedIds().size()); });
}

// Gathers what one row's view needs into a constant object. A later change of the selected or
// disabled state therefore needs new settings, not a change to these.
ZQMetadataSettingsPtr ZQRecordListState::rowSettings(const RowSettings& row) {
  const auto& p = view().params;
  const ZQRecordListModel& m = *model_;
  // A record without an id is handled as id 0.
  const std::int64_t id = row.record->id.value_or(0);
  ZQMetadataSettings::SelectChanged onSelect;
  // Stays empty for a row that does not report its selection.
  if (row.reportsSelection) {
    // Made from this state and a name that differs per record, such as "select:42", besides the
    // closure. The closure asks mounted() because a row may report after the list has gone.
    onSelect = ZQMetadataSettings::SelectChanged::of(this, "select:" + std::to_string(id), [this, id](bool selected) {
      if (mounted()) selectionUpdate(context(), id, selected);
    });
  }
  // Fields given with the row win over the model's fieldsToRender().
  return std::make_shared<const ZQMetadataSettings>(ZQMetadataSettings{
      .entity = row.record,
      .metadataDefinitionsStore = m.services().definitions,
      .foldersStore = m.services().folders,
      .mode = ZQMetadataContainerMode::view,
      .viewtype = row.viewType,
      .disabled = m.isDisabled(*row.record),
      .excludedFields = row.excluded,
      .fakeMetadataDefinitions = p.fakeMetadataDefinitions,
      .fields = row.fields ? *row.fields : m.fieldsToRender(),
      .showInactive = m.showInactive(),
      .showSystemFields = p.showSystemFields,
      .showFileType = p.showFileType,
      .rootFolderName = p.rootFolder,
      .onSelectChanged = onSelect,
      .selected = row.selected,
      .prefixFields = row.prefix,
      .suffixFields = row.suffix,
      .withTabs = false,
      .useVisibilityProvider = true});
}

// The settings differ from row to row; the services and callbacks are the same for the whole list
// and are read from the model and the view at the time of the call.
ZQMetadataRendererParams ZQRecordListState::rendererParams(ZQMetadataSettingsPtr settings) const {
  const auto& services = model_->services();
  return {.settings = std::move(settings),
          .customerConfiguration = services.customerConfiguration,
          .callbackProviders = services.callbackProviders,
          .userInfo = services.user,
          .definitions = services.definitions,
          .instantiateComponentCallback = view().params.onInstantiateComponent,
          .rowColorCallback = view().params.rowColorCallback};
}

// With no selection model alive, no record counts as selected.
bool ZQRecordListState::isSelected(std::int64_t id) const {
  auto selection = selection_.lock();
  return selection && selection->isSelected(id);
}

void ZQRecordListState::update() {
  // setState() runs from a microtask and not inside the caller, so mounted() is asked only then:
  // the list may have been taken down in between.
  engine::async::scheduleMicrotask(guard().bind([this] {
    if (mounted()) setState();
  }));
}

void ZQRecordListState::updateDebounced() {
  // Calls that follow each other within 30 ms share one key and end in a single update. Three
  // calls 10 ms apart rebuild the list once, after the last.
  engine::async::debounce({this, "update"}, std::chrono::milliseconds(30), guard().bind([this] { update(); }));
}

// Only stores the flag; a caller that wants it shown has to ask for the rebuild.
void ZQRecordListState::setWideTable(bool wide) { wideTable_ = wide; }

void ZQRecordListState::ON_Sort(int columnIndex, int fieldIndex, bool ascending) {
  ZQTracerMixin::trace(stateLogger(), std::to_string(columnIndex) + (ascending ? " ascending" : " descending"));
  // The rebuild is what applies the order, since build() hands model_->sorter() to the pager.
  setState([&] { model_->sort(columnIndex, fieldIndex, ascending); });
}

void ZQRecordListState::EB_RequestNextEdit(const RequestEditNextEvent& event) {
  // No result means this list has nothing to open for the event, and it is left alone.
  const auto next = model_->nextForEdit(event.parentId, event.id);
  if (!next || !mounted()) return;
  if (const auto& onEditNext = view().params.onEditNext) onEditNext(context(), next->id);
  // The page is turned only after the owner has been told of the next record, and only when the
  // result names a page and a paging model exists.
  if (next->page && model_->pagingModel()) model_->pagingModel()->gotoPage(*next->page);
}

}  // namespace tavrix
