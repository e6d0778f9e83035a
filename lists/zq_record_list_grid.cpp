/*
 * Shows the current page of a record list in a data grid and keeps the grid and the list's
 * selection in step. Each build makes the columns from the model and joins what a running grid
 * cannot take over into one key; rows are made anew only when that key changes. Once the grid has
 * loaded, its state manager goes to the model, and taps and check boxes pass through the list's
 * state or straight into the shared selection model, whose changes ask for a debounced update. The
 * model must let go of the manager before the grid is replaced or the view disposed.
 */
#include "lists/zq_record_list_grid.h"

#include <algorithm>
#include <cmath>

#include "core/extensions/string_extension.h"
#include "core/models/lists/zq_paging_model.h"
#include "core/models/lists/zq_selected_items_model.h"
#include "core/reactive/zq_consumer.h"
#include "core/text/text.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "grid/manager/mosla_grid_place.h"
#include "grid/ui/mosla_grid.h"
#include "lists/generic/list/generic_list.h"
#include "lists/zq_record_list.h"
#include "lists/zq_record_list_actions.h"
#include "lists/zq_record_list_labels.h"
#include "lists/zq_record_list_table.h"
#include "metadata/zq_metadata_rows.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/kit/material/zq_border_decoration.h"
#include "ui/kit/material/zq_material_theme.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

const engine::log::Logger& gridLogger() { return engine::log::Logger::get("ZQRecordList"); }

// Packs the colour as alpha, red, green, blue from the highest byte down. The clamp comes before
// the shift because a channel of 1.2 would give 306, which needs nine bits and would spill into
// its neighbour. Black at half opacity gives lround(127.5) = 128, so 0x80000000.
std::uint32_t argbOf(const Color& c) {
  auto channel = [](double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  return (channel(c.a) << 24) | (channel(c.r) << 16) | (channel(c.g) << 8) | channel(c.b);
}

// The horizontal place of a title, centred vertically.
double alignmentOf(MoslaColumnTextAlign align) {
  // Alignments not named here, left among them, give 0. Both right and end give 1, so end means
  // the right edge whatever the text direction.
  switch (align) {
    case MoslaColumnTextAlign::center: return 0.5;
    case MoslaColumnTextAlign::right:
    case MoslaColumnTextAlign::end: return 1;
    default: return 0;
  }
}

// Every column's title: its text in bold over a hairline, on the columns'
// background (the grid paints the cells of a column with a background of
// its own in it too, so the columns have none). The text is dark in either
// brightness, as the background is light.
MoslaColumnTitleRenderer titleOn(Color background) {
  // The colour is captured by value because the renderer stays in the columns long after this call
  // has returned.
  return [background](const MoslaColumnTitleRendererContext& context) -> ViewPtr {
    const MoslaColumn& column = *context.column;
    return ev::DecoratedBox(
        {.color = ev::ColorRef(background),
         .child = ZQBorderDecoration::bottom().decorate(
             ev::Align({.x = alignmentOf(column.titleTextAlign),
                        .child = ev::Text(column.title, {.color = ev::Color::rgb(0x000000), .size = 14, .weight = 700})}))});
  };
}

// A component at its own size in the middle of its cell.
ViewPtr componentOf(const MoslaColumnRendererContext& context) {
  // A value that is not a metadata cell, such as the empty text gridRows() fills in, gives an
  // empty view instead of a component.
  const MyDataCell* cell = context.cell ? MyDataCell::of(*context.cell) : nullptr;
  return cell ? ev::Center(cell->component()) : ev::Empty();
}

// Matches the part "bool" anywhere in the type, in any case, so "Bool" and "boolean" both count.
bool isBoolType(const std::string& valueType) { return text::toLower(valueType).find("bool") != std::string::npos; }

// The same keys that columns() gives to its system columns. A system column added there belongs
// here too, so that mountComponentsWhereNeeded() leaves it alone.
const std::vector<std::string>& componentFields() {
  static const std::vector<std::string> fields{
      "resourceLock", "fileThumbnail", "resetUserLoginAttempts", "folderChildItemsIndicator", "fileDownload",
      "fileContent", "itemInfo", "itemEdit", "itemEditVolatile", "itemDuplicate", "itemDelete", "impersonateUser"};
  return fields;
}

bool isComponentField(const std::string& field) {
  const auto& f = componentFields();
  return std::find(f.begin(), f.end(), field) != f.end();
}

}  // namespace

// ---- The name column ----

Value ZQMoslaGridTextColumn::makeCompareValue(const Value& value) const {
  // Sorting reads the raw field from the record, not the text on screen. The cell, its viewer, the
  // entity and the definition may each be absent; all these cases and a null field give the same
  // empty text, so such rows compare as equal.
  const MyDataCell* cell = MyDataCell::of(value);
  const IMetadataViewerComponent* viewer = cell ? cell->viewer() : nullptr;
  if (!viewer || !viewer->entity() || !viewer->metadataDefinition()) return Value(std::string());
  const Value field = viewer->entity()->getField(viewer->metadataDefinition()->name);
  return Value(field.isNull() ? std::string() : field.toString());
}

// The grid compares the values made for sorting: texts.
int ZQMoslaGridTextColumn::comparePresent(const Value& a, const Value& b) const {
  return text::compareUtf16(a.isString() ? a.asString() : moslaTextOf(a), b.isString() ? b.asString() : moslaTextOf(b));
}

// ---- Columns ----

std::vector<MoslaColumnPtr> ZQRecordListGrid::columns(const ZQRecordListModel& model, const TavrixText& texts,
                                                      const Label& label) {
  const auto& p = model.params();
  const auto titleRenderer = titleOn(p.columnBackgroundColor.value_or(colorFromArgb32(0xFFCFCFCF)));
  // The owner may override width and minimum separately. With a default of 200 for both, an entry
  // that sets only a width of 300 gives (300, 200).
  auto widths = [&p](const std::string& field, double width, double minWidth) {
    auto it = p.columnWidths.find(field);
    if (it != p.columnWidths.end()) {
      width = it->second.width.value_or(width);
      minWidth = it->second.minWidth.value_or(minWidth);
    }
    return std::pair(width, minWidth);
  };
  // Applied last to every column, so these switches win over whatever the caller put into the
  // parameters. It leaves enableSorting alone, as that differs from column to column.
  auto base = [&titleRenderer](MoslaColumnParams params) {
    params.readOnly = true;
    params.enableContextMenu = false;
    params.enableColumnDrag = false;
    params.enableDropToResize = false;
    params.enableEditingMode = false;
    params.enableFilterMenuItem = false;
    params.enableHideColumnMenuItem = false;
    params.enableSetColumnsMenuItem = false;
    params.titleRenderer = titleRenderer;
    return std::make_shared<MoslaColumn>(std::move(params));
  };
  // Without a minimum of its own a system column takes its default width as its minimum too, so a
  // 34 pixel icon column has a default minimum of 34. An entry in columnWidths can still change
  // either number.
  auto system = [&](const std::string& field, MoslaColumnFrozen frozen, double width = kIconWidth,
                    std::optional<double> minWidth = std::nullopt) {
    const auto [w, m] = widths(field, width, minWidth.value_or(width));
    return base({.title = "", .field = field, .width = w, .minWidth = m, .textAlign = MoslaColumnTextAlign::center,
                 .frozen = frozen, .enableSorting = false, .renderer = componentOf});
  };

  std::vector<MoslaColumnPtr> fields;
  const std::string orderBy = model.orderBy();
  static const auto nameType = std::make_shared<const ZQMoslaGridTextColumn>();
  for (const auto& field : model.fieldsToRender()) {
    auto definition = model.definitionOf(field);
    const auto [w, m] = widths(field, kFieldWidth, kFieldWidth);
    // A field without a definition is a system field: it has no label to ask for, so its title
    // comes from the translated texts, and it can be neither sorted nor marked as sorted.
    if (!definition) {
      fields.push_back(base({.title = ZQRecordListModel::translateSystemField(texts, field), .field = field, .width = w,
                             .minWidth = m, .enableSorting = false}));
      continue;
    }
    MoslaColumnParams params{.title = label ? label(*definition) : definition->name, .field = field, .width = w, .minWidth = m};
    params.enableSorting = p.sortable;
    // The column of the current order shows the sort mark even when the list is not sortable,
    // except for "name". With the order on "name" and sortable off, no column is marked.
    if (field == orderBy && (field != "name" || p.sortable)) {
      params.sort = model.sortAscending() ? MoslaColumnSort::ascending : MoslaColumnSort::descending;
    }
    // This is the column that asks for the row check boxes, so they depend on "name" being among
    // the fields to render as well as on multipleSelect.
    if (field == "name") {
      params.type = nameType;
      params.frozen = MoslaColumnFrozen::start;
      params.enableRowChecked = p.multipleSelect;
    } else {
      const auto align = isBoolType(definition->valueType) ? MoslaColumnTextAlign::center : MoslaColumnTextAlign::left;
      params.textAlign = align;
      params.titleTextAlign = align;
    }
    fields.push_back(base(std::move(params)));
  }

  // The order of these insertions is the order on screen: lock and thumbnail, the fields, the
  // cells for users or folders, then the icons frozen at the end.
  std::vector<MoslaColumnPtr> out;
  if (p.showResourceLockIcon) out.push_back(system("resourceLock", MoslaColumnFrozen::start));
  if (p.showThumbnails) {
    // The thumbnail column is by default as wide as a row is high: a row height of 60 gives 60,
    // and one of 20 gives 42, the smallest row. Its minimum is the grid's own default, so it may
    // become narrower than that.
    out.push_back(system("fileThumbnail", MoslaColumnFrozen::start, std::max(kMinRowHeight, p.rowHeight.value_or(kMinRowHeight)),
                         MoslaColumnParams{}.minWidth));
  }
  out.insert(out.end(), fields.begin(), fields.end());
  if (model.isUsersStore() && model.isAdministrator()) out.push_back(system("resetUserLoginAttempts", MoslaColumnFrozen::none));
  if (model.isFoldersStore()) out.push_back(system("folderChildItemsIndicator", MoslaColumnFrozen::none));
  // This icon needs a callback as well as its flag; the other icons at the end go by their flag
  // alone.
  if (p.showFileDownloadIcon && p.onFileDownload) out.push_back(system("fileDownload", MoslaColumnFrozen::end));
  if (p.showFileContentIcon) out.push_back(system("fileContent", MoslaColumnFrozen::end));
  if (p.showItemInfoIcon) out.push_back(system("itemInfo", MoslaColumnFrozen::end));
  if (p.showItemEditIcon) out.push_back(system("itemEdit", MoslaColumnFrozen::end));
  if (p.showItemEditVolatileIcon) out.push_back(system("itemEditVolatile", MoslaColumnFrozen::end));
  if (p.showItemDuplicateIcon) out.push_back(system("itemDuplicate", MoslaColumnFrozen::end));
  if (p.showItemDeleteIcon) out.push_back(system("itemDelete", MoslaColumnFrozen::end));
  if (p.showImpersonateUserIcon) out.push_back(system("impersonateUser", MoslaColumnFrozen::end));
  return out;
}

// ---- Rows ----

MoslaRowPtr ZQRecordListGrid::row(ZQRecordListState& list, const ZQMetadataRenderContext& render, std::int64_t id) {
  // A record that is no longer held gives a null row, which gridRows() drops later, so the grid
  // can have fewer rows than the page has ids.
  auto record = list.model().renderedRecord(id);
  if (!record) return nullptr;
  // The lock, thumbnail and action entries travel as prefix and suffix, so that they become cells
  // under the keys of the system columns. The suffix is asked for without the action menu because
  // columns() makes no column for one.
  auto settings = list.rowSettings({.record = record,
                                    .viewType = ViewType::grid,
                                    .selected = list.isSelected(id),
                                    .prefix = list.actions().leading(record),
                                    .suffix = list.actions().trailing(record, false)});
  ZQMetadataRenderer renderer(list.rendererParams(std::move(settings)));
  MoslaRowPtr row = renderer.renderGridRow(render);
  renderer.dispose();
  return row;
}

std::vector<MoslaRowPtr> ZQRecordListGrid::gridRows(const std::vector<MoslaColumnPtr>& columns,
                                                    std::vector<MoslaRowPtr> rows) {
  std::vector<MoslaRowPtr> out;
  out.reserve(rows.size());
  for (auto& row : rows) {
    // Missing rows and rows without cells are skipped before the columns are checked, so they
    // cause no warnings.
    if (!row || row->cells.empty()) continue;
    for (const auto& column : columns) {
      if (row->cells.contains(column.get() ? column->field : std::string())) continue;
      gridLogger().warning("row " + row->key.toString() + " does not contain column " + column->field +
                           ": shown empty");
      // A plain empty text, not a metadata cell. displayText() returns it unchanged,
      // placeholderOf() gives no box and componentOf() gives an empty view, so the cell stays
      // blank in both kinds of column.
      row->cells.set(column->field, std::make_shared<MoslaCell>(Value(std::string())));
    }
    out.push_back(std::move(row));
  }
  return out;
}

std::string ZQRecordListGrid::displayText(const Value& value, const MetadataDisplayContext& display) {
  const MyDataCell* cell = MyDataCell::of(value);
  if (!cell) return value.isString() ? value.asString() : std::string();
  auto shown = cell->display(display);
  // A missing display and a hidden one both read as empty text here; mountComponentsWhereNeeded()
  // keeps them apart, as only the missing one calls for a component.
  if (!shown || shown->hidden) return {};
  // A checked state is drawn as a character before the text: true with the text "Yes" gives a
  // ticked box, a space and "Yes".
  if (shown->checked) return (*shown->checked ? "\u2611 " : "\u2610 ") + shown->text;
  return shown->text;
}

std::optional<MoslaCellPlaceholder> ZQRecordListGrid::placeholderOf(const Value& value,
                                                                    const MetadataDisplayContext& display) {
  const MyDataCell* cell = MyDataCell::of(value);
  if (!cell) return std::nullopt;
  auto shown = cell->display(display);
  if (!shown || shown->hidden || !shown->crossedBox) return std::nullopt;
  return MoslaCellPlaceholder{.color = argbOf(*shown->crossedBox), .height = MetadataDisplay::kPlaceholderHeight};
}

// Changes the columns in place, so it must run before they are handed to a grid, and on rows that
// are already complete.
void ZQRecordListGrid::mountComponentsWhereNeeded(const std::vector<MoslaColumnPtr>& columns,
                                                  const std::vector<MoslaRowPtr>& rows,
                                                  const MetadataDisplayContext& display) {
  for (const auto& column : columns) {
    // A column that has a renderer keeps it and gets neither a formatter nor a placeholder.
    if (column->renderer || isComponentField(column->field)) continue;
    for (const auto& row : rows) {
      MoslaCell* cell = row->cells.find(column->field);
      const MyDataCell* data = cell ? MyDataCell::of(cell->value()) : nullptr;
      // One cell without a display is enough to switch the whole column, as the renderer belongs
      // to the column; the search then stops. On a page without rows nothing switches, and the
      // metadata columns are painted as text.
      if (data && !data->display(display)) {
        column->renderer = componentOf;
        break;
      }
    }
    if (!column->renderer) {
      // The display context is copied into both functions because the column calls them after this
      // method has returned.
      column->formatter = [display](const Value& value) { return displayText(value, display); };
      column->placeholder = [display](const Value& value) { return placeholderOf(value, display); };
    }
  }
}

// ---- Configuration ----

MoslaGridConfiguration ZQRecordListGrid::configuration(const ZQRecordListModel& model, std::uint32_t canvas,
                                                        std::optional<std::uint32_t> darkText) {
  // The theme's text colour doubles as the sign of a dark theme: no value means light.
  const bool dark = darkText.has_value();
  const auto& p = model.params();
  MoslaGridConfiguration configuration;
  configuration.columnSize.autoSizeMode = MoslaAutoSizeMode::scale;
  // The page's records come in the list's order.
  configuration.rowsComeSorted = true;
  MoslaGridStyleConfig& style = configuration.style;
  style.gridBackgroundColor = canvas;
  style.rowColor = canvas;
  style.oddRowColor = canvas;
  style.enableColumnBorderVertical = false;
  style.enableCellBorderVertical = false;
  // The owner can make rows higher than 42 but not lower.
  style.rowHeight = std::max(kMinRowHeight, p.rowHeight.value_or(kMinRowHeight));
  // Without a header the title row stays but has no height.
  style.columnHeight = p.showHeader ? 42 : 0;
  style.rowCheckedColor = 0x11757575;
  // On a dark canvas the cells take the theme's text colour, and the active
  // row a dark grey under it, dark enough that the rows' grey icons keep
  // 3:1 on it (on #505050 they had 1.8:1).
  style.activatedColor = p.selectable ? (dark ? 0xFF2A2A2A : 0xFFD0D0D0) : 0x00000000;
  // Set only in a dark theme; otherwise the configuration's own text colour stands.
  if (dark) style.cellTextStyle.color = *darkText;
  // In a list that cannot be selected from, the active row's fill and border both have alpha 0, so
  // a tapped row gets no visible mark.
  style.activatedBorderColor = p.selectable ? 0xFF03A9F4 : 0x00000000;
  // The frozen areas without a divider.
  style.gridBorderColor = 0x00000000;
  style.defaultCellPadding = dark ? MoslaGridEdgeInsets{0, 0, 10, 0} : MoslaGridEdgeInsets{0, 0, 0, 0};
  style.rowsEndPadding = ZQRecordListTable::kRoomAfterLastRow;
  // The titles' own background, also where the body's room after its last
  // column meets the columns frozen to the end.
  style.columnTitleBackgroundColor = p.columnBackgroundColor ? argbOf(*p.columnBackgroundColor) : 0xFFCFCFCF;
  return configuration;
}

// ---- The grid ----

namespace {

// The list state is borrowed, not owned: build(), the callbacks and dispose() all go through this
// pointer, so it must outlive the view. The versions are not shown; they go into the key, so that
// a changed record under the same id gets a new row.
struct GridViewParams {
  ev::KeyPtr key{};
  ZQRecordListState* list = nullptr;
  RecordIds ids{};
  RecordIds versions{};
};

class GridView final : public ev::ParamsView<GridView, GridViewParams, ev::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<ev::StateBase> createState() const override;
};

class GridViewState final : public ev::State<GridView> {
 public:
  void dispose() override {
    // A grid that never finished loading gave the model no manager, so there is nothing to take
    // back.
    if (loaded_) leaveGrid();
  }

  ViewPtr build(ev::BuildContext& context) override {
    ZQRecordListState& list = *view().params.list;
    const ZQRecordListModel& model = list.model();
    auto label = [&context](const TavrixMetadataDefinition& definition) {
      return ZQRecordListLabels::shortLabel(context, definition);
    };
    auto columns = ZQRecordListGrid::columns(model, list.texts(), label);
    const auto& theme = ZQMaterialTheme::dataOf(context);
    const std::uint32_t canvas = argbOf(theme.canvasColor);
    std::optional<std::uint32_t> darkText;
    if (theme.colorScheme.brightness == Brightness::dark) darkText = argbOf(theme.colorScheme.onSurface);
    auto selection = list.selectionModel();
    // A new key builds a new grid: new records or versions, columns or
    // selection mode, and new column titles (another language) or colours
    // (dark mode), which a grid takes only when it starts.
    std::string key = std::string(selection && selection->multiSelect() ? "1" : "0");
    // With multiple selection, versions 3 and 5 and ids 10 and 11 the key starts "1,3,5;,10,11;".
    // The semicolons keep the end of one list from reading as the start of the next.
    for (auto v : view().params.versions) key += "," + std::to_string(v);
    key += ";";
    for (auto v : view().params.ids) key += "," + std::to_string(v);
    key += ";";
    for (const auto& c : columns) key += "," + std::to_string(StringExtension::fastHash(c->field));
    key += ";";
    for (const auto& c : columns) key += "," + std::to_string(StringExtension::fastHash(c->title));
    key += ";" + std::to_string(canvas) + "," + std::to_string(darkText.value_or(0));
    // With an equal key the columns just made are dropped and columns_ stays, as the running grid
    // works with those objects.
    if (key != key_) {
      key_ = key;
      ++generation_;
      // The old grid's manager leaves the model before the new rows are made; until the next grid
      // has loaded, ON_Selected() finds no manager and ignores taps.
      if (loaded_) leaveGrid();
      ZQTracerMixin::finest(gridLogger(), "columns " + std::to_string(columns.size()));
      const ZQMetadataRenderContext render = ZQMetadataRenderContext::of(context);
      std::vector<MoslaRowPtr> built;
      built.reserve(view().params.ids.size());
      for (auto id : view().params.ids) built.push_back(ZQRecordListGrid::row(list, render, id));
      // The order matters: empty cells are filled in first, then the columns are given their way
      // of painting from the complete rows, and only then are they moved into columns_.
      rows_ = ZQRecordListGrid::gridRows(columns, std::move(built));
      ZQRecordListGrid::mountComponentsWhereNeeded(columns, rows_, MetadataDisplayContext::of(context));
      columns_ = std::move(columns);
    }
    auto* state = &list;
    return ZQConsumer<ZQSelectedItemsModel>(
        {.builder = [this, state, canvas, darkText](BuildContext&, ZQSelectedItemsModel&) -> ViewPtr {
           // The generation, columns and rows change only in build(), so running this builder
           // again by itself gives the grid the same key and the same data.
           return MoslaGrid::make({.key = ev::key(static_cast<long long>(generation_)),
                                   .columns = columns_,
                                   .rows = rows_,
                                   .onLoaded = [this, state](const MoslaGridOnLoadedEvent& e) {
                                     ZQTracerMixin::info(gridLogger(), "MoslaGridOnLoadedEvent");
                                     state->model().setGridStateManager(e.stateManager);
                                     loaded_ = true;
                                     if (e.stateManager) followPlace(*e.stateManager);
                                   },
                                   .callbacks = {.rowColorCallback = [canvas](const MoslaRowColorContext&) { return canvas; },
                                                 .onSelected = [this](const MoslaGridOnSelectedEvent& e) { ON_Selected(e); },
                                                 .onRowChecked = [this](const MoslaGridOnRowCheckedEvent& e) { ON_RowChecked(e); }},
                                   .configuration = ZQRecordListGrid::configuration(state->model(), canvas, darkText),
                                   .mode = MoslaGridMode::selectWithOneTap});
         },
         .onChanged = [state](ZQSelectedItemsModel& selection) {
           std::string ids;
           for (auto id : selection.selectedIds()) ids += (ids.empty() ? "" : ", ") + std::to_string(id);
           ZQTracerMixin::info(gridLogger(), "MODEL (3) selection changed [" + ids + "]");
           state->updateDebounced();
         }});
  }

 private:
  // Only an integer row key counts as a record id; callers ignore a tap or check on a row without
  // one.
  static std::optional<std::int64_t> idOf(const MoslaRowPtr& row) {
    if (!row || !row->key.value.isInt()) return std::nullopt;
    return row->key.value.asInt();
  }

  // The grid takes back the place the list kept for its rows, and the list
  // keeps the grid's place after each of its changes: a grid built anew
  // (another language or theme) sorts as the user left this one, with the
  // same current cell. (When this view goes, the grid has gone before it.)
  void followPlace(MoslaGridStateManager& manager) {
    ZQRecordListModel& model = view().params.list->model();
    const RecordIds ids = view().params.ids;
    // Restoring comes before keeping: the other way round, the untouched place of the new grid
    // would replace the one the user left.
    if (const auto place = model.gridPlaceFor(ids)) place->restoreIn(manager);
    model.keepGridPlace(ids, MoslaGridPlace::of(manager));
    // Ends the subscription to an earlier grid's manager before this one is followed.
    placeSubscription_.cancel();
    // The manager's own stream: it ends with the manager.
    placeSubscription_ = manager.events().listen(
        [&model, &manager](const MoslaNotifierEvent&) { model.moveGridPlace(MoslaGridPlace::of(manager)); });
    guard().track(placeSubscription_);
  }

  void leaveGrid() {
    // Cancelled first, so that no later event of the old manager can move the place the list has
    // kept.
    placeSubscription_.cancel();
    view().params.list->model().setGridStateManager(nullptr);
    loaded_ = false;
  }

  void ON_Selected(const MoslaGridOnSelectedEvent& e) {
    ZQTracerMixin::info(gridLogger(), e.toString());
    ZQRecordListState& list = *view().params.list;
    const auto id = idOf(e.row);
    MoslaGridStateManager* manager = list.model().gridStateManager();
    if (!id || !manager) return;
    // A tap turns the selection round: a selected row gives false, an unselected one true. In a
    // list that is not selectable the flag is always false, so a tap can only uncheck.
    const bool flag = list.params().selectable && !list.isSelected(*id);
    // The row's check box and the list's selection receive the same flag, which keeps the two in
    // step.
    manager->setRowChecked(e.row, flag);
    list.selectionUpdate(context(), *id, flag);
  }

  void ON_RowChecked(const MoslaGridOnRowCheckedEvent& e) {
    ZQTracerMixin::info(gridLogger(), e.toString());
    ZQRecordListState& list = *view().params.list;
    if (!list.params().selectable) return;
    // The event for all rows has no single row to read an id from, so it is handled first.
    // Checking takes the model's filtered ids, not the ids this view was given.
    if (e.isAll()) {
      auto selection = list.selectionModel();
      if (!selection) return;
      if (e.isChecked) {
        selection->doSelectAll(list.model().filteredIds());
      } else {
        selection->doSelectNone();
      }
      return;
    }
    // Unlike a tap, a check box event carries the state wanted, so it is passed on as it is and
    // not turned round.
    if (const auto id = idOf(e.row)) list.selectionUpdate(context(), *id, e.isChecked);
  }

  // Starts empty, while a built key begins with "0" or "1", so the first build always makes the
  // rows.
  std::string key_;
  long long generation_ = 0;
  std::vector<MoslaColumnPtr> columns_;
  std::vector<MoslaRowPtr> rows_;
  engine::async::StreamSubscription placeSubscription_;
  // True from the grid's load until leaveGrid(): the time in which the model holds this view's
  // manager.
  bool loaded_ = false;
};

std::unique_ptr<ev::StateBase> GridView::createState() const { return std::make_unique<GridViewState>(); }

}  // namespace

ViewPtr ZQRecordListGrid::make(ZQRecordListState& list, ev::BuildContext&, const GenericListItems& items) {
  return GridView::make({.list = &list, .ids = items.ids(), .versions = items.versions()});
}

}  // namespace tavrix
