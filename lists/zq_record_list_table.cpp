/*
 * Builds and runs the table form of a record list: it decides which columns exist, how wide they
 * are, how rows are rendered and cached, and how mouse and keyboard act on them. On each build the
 * state works out columns, a hash and colours; once the available size is known, a layout step
 * hands them to the table model, which the table view then queries cell by cell. Rows are rendered
 * on demand and kept by row index until the hash or the ids change. Selection lives in a model
 * shared with the list: input changes it through the list or directly, and its change notice
 * triggers the next build. The cursor is held as a record id, both in the list's model and in the
 * table model.
 */
#include "lists/zq_record_list_table.h"

#include <algorithm>
#include <cmath>

#include "core/extensions/color_extension.h"
#include "core/json/json_blob.h"
#include "core/extensions/string_extension.h"
#include "core/json/json_text.h"
#include "core/labels/label_translations.h"
#include "core/models/lists/zq_selected_items_model.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/text/text.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_builder.h"
#include "engine/view/layout_views.h"
#include "engine/view/palette.h"
#include "engine/view/scroll_view.h"
#include "engine/view/table_view.h"
#include "engine/view/text_metrics.h"
#include "lists/zq_record_list.h"
#include "lists/zq_record_list_actions.h"
#include "lists/zq_record_list_labels.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/kit/common/default_locale.h"
#include "ui/kit/icons/icon_theme.h"
#include "ui/kit/material/zq_locale_model.h"
#include "ui/kit/material/zq_material_theme.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

const engine::log::Logger& tableLogger() { return engine::log::Logger::get("ZQRecordList"); }

// Lengths are counted in UTF-16 units, not bytes, so accented or non-Latin text does not count as
// longer merely because its UTF-8 form takes more bytes.
std::size_t lengthOf(const std::string& text) { return text::utf16Index(text, text.size()); }

// Of equal lengths the later text wins.
void longer(std::string& found, const std::string& candidate) {
  if (!(lengthOf(found) > lengthOf(candidate))) found = candidate;
}

std::string listText(const std::vector<std::string>& names) {
  std::string text;
  for (const auto& n : names) text += (text.empty() ? "" : ", ") + n;
  return "[" + text + "]";
}

constexpr double kCheckBoxWidth = 48;
constexpr double kIconWidth = 24;
constexpr double kColumnSpacing = 20;
// An icon column: the icon button and its padding.
constexpr double kIconColumnWidth = 48;
// Reserved for every sortable title, whether or not it currently shows an arrow, so sorting by
// another column does not change the widths.
constexpr double kSortArrow = 18;

const ev::TextStyle& titleStyle() {
  static const ev::TextStyle style{.size = 14, .weight = 600};
  return style;
}
const ev::TextStyle& cellStyle() {
  static const ev::TextStyle style{.size = 14};
  return style;
}

}  // namespace

// ---- Header ----

std::vector<ZQRecordListColumn> ZQRecordListTableHeader::build(const ZQRecordListModel& model, const TavrixText& texts,
                                                               const Label& label, std::vector<std::string>& headerNames) {
  // Appends to headerNames as it goes, so the caller passes an empty vector. The result is ordered
  // as thumbnail, lock, fields, trailing icons, actions menu.
  const auto& p = model.params();
  const auto& fields = model.fieldsToRender();
  ZQTracerMixin::trace(tableLogger(), "Wanted headers: " + std::to_string(fields.size()) + ", " + listText(fields));
  // The first wanted field is the one defined field aligned at the start. If it is dropped below,
  // no other field takes over that role: the remaining ones all stay end-aligned.
  const std::string first = fields.empty() ? std::string("name") : fields.front();
  std::vector<ZQRecordListColumn> columns;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::string& field = fields[i];
    // The name is recorded before the checks that may skip the field, so headerNames can hold
    // names that have no column. Those names still enter the hash.
    headerNames.push_back(field);
    auto definition = model.definitionOf(field);
    if (!definition) {
      const std::string title = ZQRecordListModel::translateSystemField(texts, field);
      // Neither a definition nor a known system field.
      if (title.starts_with("**") && title.ends_with("**")) continue;
      // fieldIndex is the position among the wanted fields, not among the columns. With fields a,
      // b, c and b skipped, c is the second field column but keeps index 2.
      columns.push_back({.fieldName = field, .title = title, .numeric = true, .sortable = p.showHeader,
                         .fieldIndex = static_cast<int>(i), .widestText = widestText(model, nullptr, field, title)});
      continue;
    }
    if (const auto& user = model.services().user) {
      std::vector<ZQUserInfoModel::GroupRef> groups;
      // A definition without group ids passes an empty list on, leaving the decision to
      // isValidForUserGroups.
      for (auto id : definition->userGroupIds.value_or(std::vector<std::int64_t>{})) groups.emplace_back(Value(id));
      if (!user->isValidForUserGroups(groups)) continue;
    }
    const std::string title = label ? label(*definition) : definition->name;
    // Fields listed in componentFields are drawn as views of their own instead of text, and
    // columnWidths never stretches or shrinks them.
    const bool component = std::find(p.componentFields.begin(), p.componentFields.end(), field) != p.componentFields.end();
    columns.push_back({.fieldName = field, .title = title, .numeric = field != first, .sortable = p.showHeader,
                       .fieldIndex = static_cast<int>(i), .widestText = widestText(model, definition.get(), field, title),
                       .component = component});
  }
  // Icon columns set no fieldIndex and no title. The width code tells them from fields by an index
  // below zero, so a new icon column must not be given a field position.
  auto icon = [](std::string name) { return ZQRecordListColumn{.fieldName = std::move(name), .component = true}; };
  if (p.showResourceLockIcon) {
    headerNames.insert(headerNames.begin(), "resourceLock");
    columns.insert(columns.begin(), icon("resourceLock"));
  }
  // Inserted after the lock icon and also at the front, so with both shown the thumbnail comes
  // first and the lock second. Swapping the two blocks would swap the columns.
  if (p.showThumbnails) {
    headerNames.insert(headerNames.begin(), "fileThumbnail");
    columns.insert(columns.begin(), icon("fileThumbnail"));
  }
  // Trailing icons are gathered first and appended together, so headerNames and columns receive
  // them in the same order.
  std::vector<std::string> trailing;
  if (model.isUsersStore() && model.isAdministrator()) trailing.push_back("resetUserLoginAttempts");
  if (model.isFoldersStore()) trailing.push_back("folderChildItemsIndicator");
  // The actions menu replaces the single action icons. The login reset and the child items
  // indicator above do not depend on it and appear in both cases.
  if (!p.showActionsIcon) {
    // The download icon needs a handler as well as the flag, since without one a click would have
    // nothing to call.
    if (p.showFileDownloadIcon && p.onFileDownload) trailing.push_back("fileDownload");
    if (p.showFileContentIcon) trailing.push_back("fileContent");
    if (p.showItemInfoIcon) trailing.push_back("itemInfo");
    if (p.showItemEditIcon) trailing.push_back("itemEdit");
    if (p.showItemEditVolatileIcon) trailing.push_back("itemEditVolatile");
    if (p.showItemDuplicateIcon) trailing.push_back("itemDuplicate");
    if (p.showItemDeleteIcon) trailing.push_back("itemDelete");
    if (p.showImpersonateUserIcon) trailing.push_back("impersonateUser");
  }
  for (const auto& name : trailing) {
    headerNames.push_back(name);
    columns.push_back(icon(name));
  }
  // The actions column is the only icon column with a title, which is why columnWidths measures
  // its text.
  if (p.showActionsIcon) {
    headerNames.emplace_back("actions");
    auto actions = icon("actions");
    actions.title = std::string(texts.actions());
    columns.push_back(std::move(actions));
  }
  ZQTracerMixin::trace(tableLogger(), "Got " + std::to_string(columns.size()) + " headers");
  ZQTracerMixin::trace(tableLogger(), "Built headers: " + listText(headerNames));
  return columns;
}

// Sorts the columns to follow the cells of a rendered row. A column without a cell is dropped and
// a cell without a column is ignored: columns a, b, c with cells c, a, x give c, a. Each column
// keeps its own fieldIndex, so sorting still refers to the right field after the move.
std::vector<ZQRecordListColumn> ZQRecordListTableHeader::inRowOrder(std::vector<ZQRecordListColumn> columns,
                                                                    const ZQMetadataTableRow& row) {
  std::vector<std::string> cellNames, columnNames;
  for (const auto& cell : row.cells) cellNames.push_back(cell.name());
  for (const auto& column : columns) columnNames.push_back(column.fieldName);
  if (cellNames == columnNames) return columns;
  std::vector<ZQRecordListColumn> ordered;
  for (const auto& name : cellNames) {
    auto it = std::find_if(columns.begin(), columns.end(), [&](const auto& c) { return c.fieldName == name; });
    if (it != columns.end()) ordered.push_back(*it);
  }
  return ordered;
}

// Picks the text that stands for the column when widths are measured. Length is a count of
// characters, not pixels, so only one text per column has to be measured later; the price is that
// four narrow letters beat three wide ones. With the title "Status" and the options "Open" and
// "Cancelled" the result is "Cancelled", 9 against 6. On a tie the title wins.
std::string ZQRecordListTableHeader::widestText(const ZQRecordListModel& model, const TavrixMetadataDefinition* definition,
                                                const std::string& field, const std::string& title) {
  // Without a definition there is no input type to go by, so the title alone sets the width.
  if (!definition) return title;
  std::string found;
  if (definition->inputType == "ComboBox" && definition->settings) {
    try {
      for (const auto& option : definition->settings->getObjects("objects")) {
        const Value label = option->get("label");
        // A label may be a plain string or a JSON structure of translations. The structure is
        // encoded back to text because the translation step reads JSON from a string.
        const Value text = label.isString() ? label : Value(jsonEncode(label));
        longer(found, translationFromJsonString(text, DefaultLocale::current()));
      }
    } catch (const std::exception&) {
      // Options that are no objects offer nothing to measure.
    }
  } else if (definition->inputType == "TextInput" || definition->inputType == "DnaLinks") {
    // Only the records of the current page are looked at, so the width can change from page to
    // page. An id that yields no database object is passed over. Input types not named here are
    // measured by their title.
    for (auto id : model.pageIds()) {
      const auto* record = dynamic_cast<const IDatabaseObject*>(model.store().findModelById(id).get());
      if (record) longer(found, record->getString(field));
    }
  }
  return lengthOf(found) > lengthOf(title) ? found : title;
}

// Tells the table model when its rendered rows are out of date. Versions are included because a
// changed record needs new cells, and the selection because renderRow builds the selected state
// into the row. Any change in these lists therefore makes the model drop its whole row cache.
std::uint64_t ZQRecordListTableHeader::defaultHash(const RecordIds& pageIds, const RecordIds& pageVersions,
                                                  const RecordIds& selected, const std::vector<std::string>& headerNames) {
  // FNV-1a over the one list of integers.
  std::uint64_t hash = 1469598103934665603ull;
  auto add = [&hash](std::uint64_t value) {
    // Each value is fed byte by byte, lowest byte first, by shifting rather than by reading
    // memory, so the result does not depend on the machine's byte order.
    for (int i = 0; i < 8; ++i) {
      hash ^= (value >> (8 * i)) & 0xff;
      hash *= 1099511628211ull;
    }
  };
  for (auto v : pageIds) add(static_cast<std::uint64_t>(v));
  for (auto v : pageVersions) add(static_cast<std::uint64_t>(v));
  for (auto v : selected) add(static_cast<std::uint64_t>(v));
  // Names are reduced to integers first, so that they can join the same sequence as the ids.
  for (const auto& name : headerNames) add(static_cast<std::uint64_t>(StringExtension::fastHash(name)));
  return hash;
}

// ---- Rows ----

std::optional<ZQMetadataTableRow> ZQRecordListTable::renderRow(ZQRecordListState& list,
                                                              const ZQMetadataRenderContext& render, std::int64_t id) {
  // An id without a record gives no row. The table model caches that answer too and shows the row
  // with empty cells.
  auto record = list.model().renderedRecord(id);
  if (!record) return std::nullopt;
  const bool menu = list.model().params().showActionsIcon;
  // Leading and trailing actions are made per record and handed to the renderer as prefix and
  // suffix. The selected flag is fixed at this moment, so a row rendered before a selection change
  // has to be rendered again.
  auto settings = list.rowSettings({.record = record,
                                    .viewType = ViewType::table,
                                    .selected = list.isSelected(id),
                                    .prefix = list.actions().leading(record),
                                    .suffix = list.actions().trailing(record, menu)});
  ZQMetadataRenderer renderer(list.rendererParams(std::move(settings)));
  ZQMetadataTableRow row = renderer.renderTableRow(render);
  // The renderer serves one row only and is disposed once the row has been taken from it.
  renderer.dispose();
  return row;
}

// ---- Widths ----

double ZQRecordListTable::measuredWidth(const ZQRecordListModel& model, const std::vector<ZQRecordListColumn>& columns) {
  // A rough estimate of the space the list needs, used to decide whether the table counts as wide;
  // the real column widths come from columnWidths. The fixed part is 160 + 48 + 24 + 2 * 24 = 280.
  // Two fields with texts 100 wide add 180 each, giving 640, so a view 600 wide would count as too
  // narrow.
  const auto& p = model.params();
  double width = 160 + kCheckBoxWidth + kIconWidth;
  if (model.isUsersStore() && model.isAdministrator()) width += kIconWidth;
  if (p.showThumbnails) width += p.thumbnailSize;
  width += 2 * kIconWidth;
  for (const auto& column : columns) {
    // Icon columns are already covered by the fixed allowance above.
    if (column.fieldIndex < 0) continue;
    width += 80 + ev::measureText(column.widestText, cellStyle()).width;
  }
  return width;
}

// Works in two passes. The first gives each column its natural width and each field a floor it may
// not shrink below; the second scales the parts above the floors to the room. Natural field widths
// 100, 100 and 200 without floors in a room of 600 give a factor of 1.5 and so 150, 150 and 300.
// In a room of 200 without sideways scrolling the factor is 0.5, giving 50, 50 and 100.
std::vector<double> ZQRecordListTable::columnWidths(const ZQRecordListModel& model,
                                                    const std::vector<ZQRecordListColumn>& columns, double room,
                                                    bool sideways) {
  const auto& p = model.params();
  std::vector<double> widths, floors;
  double total = 0, fieldTotal = 0;
  for (const auto& column : columns) {
    double w = 0, floor = 0;
    if (column.fieldIndex >= 0) {
      const double title = ev::measureText(column.title, titleStyle()).width + (column.sortable ? kSortArrow : 0);
      const double text = ev::measureText(column.widestText, cellStyle()).width;
      // A sortable title 50 wide needs 68 with its arrow; against a text of 60 the title wins, and
      // with the spacing the column becomes 88.
      w = std::max({title, text, 40.0}) + kColumnSpacing;
      // A configured minimum is the narrowest the field's cells are shown;
      // an editor's cell (a component) keeps its width whatever the room.
      if (auto it = p.columnWidths.find(column.fieldName); it != p.columnWidths.end() && it->second.minWidth) {
        floor = *it->second.minWidth + kColumnSpacing;
        w = std::max(w, floor);
      }
      // With the floor equal to the width nothing is left to scale, so the second pass leaves this
      // column alone.
      if (column.component) floor = w;
      // Only the part above the floor counts as adjustable. A width of 120 with a floor of 80
      // contributes 40, and a factor of 0.5 brings that column to 100.
      if (floor < w) fieldTotal += w - floor;
    } else if (column.fieldName == "fileThumbnail") {
      w = p.thumbnailSize + kColumnSpacing;
    } else if (column.fieldName == "actions") {
      w = std::max(40.0, ev::measureText(column.title, titleStyle()).width) + kColumnSpacing;
    } else {
      w = kIconColumnWidth;
    }
    widths.push_back(std::ceil(w));
    floors.push_back(std::ceil(floor));
    total += std::ceil(w);
  }
  // With nothing adjustable the division below would be by zero, so the natural widths stand. The
  // negated comparison also catches a room that is not a number.
  if (fieldTotal <= 0 || !(room > 0)) return widths;
  // The room left over goes to the fields' parts above their floors;
  // without sideways scrolling those parts give up what the room lacks.
  if (total < room || !sideways) {
    // The lower limit keeps a tenth of each adjustable part even when the room is smaller than the
    // fixed columns. The table may then be wider than the room, but no field shrinks to nothing or
    // below.
    const double factor = std::max(0.1, (fieldTotal + room - total) / fieldTotal);
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (columns[i].fieldIndex >= 0 && widths[i] > floors[i]) {
        widths[i] = std::floor(floors[i] + (widths[i] - floors[i]) * factor);
      }
    }
  }
  return widths;
}

// ---- The table's data ----

void ZQRecordListTableModel::set(std::vector<ZQRecordListColumn> columns, std::vector<double> widths,
                                 bool checkBoxColumn, RecordIds ids, RecordIds versions, std::uint64_t hash,
                                 RenderRow render, std::shared_ptr<ZQSelectedItemsModel> selection,
                                 MetadataDisplayContext display) {
  // Both comparisons need the old members, so they must come before the moves further down.
  const bool columnsChanged = columns != columns_ || widths != widths_ || checkBoxColumn != checkBoxColumn_;
  // The first call has no hash yet and counts as fresh. The ids are compared as well because a
  // hash supplied by the list's owner need not cover them.
  const bool fresh = !hash_ || *hash_ != hash || ids != ids_;
  // The rows of the same page whose records came in another version.
  std::vector<std::size_t> changed;
  if (!fresh) {
    for (std::size_t i = 0; i < ids.size(); ++i) {
      // The default hash includes the versions, so a new version normally makes everything fresh.
      // This finer path serves an owner's hash that leaves versions out: then only the affected
      // rows are rendered again.
      if (i >= versions_.size() || i >= versions.size() || versions_[i] != versions[i]) changed.push_back(i);
    }
  }
  columns_ = std::move(columns);
  widths_ = std::move(widths);
  checkBoxColumn_ = checkBoxColumn;
  ids_ = std::move(ids);
  versions_ = std::move(versions);
  hash_ = hash;
  render_ = std::move(render);
  selection_ = std::move(selection);
  display_ = std::move(display);
  if (fresh) {
    // Cached rows are keyed by position, so after a change of ids they would show the wrong
    // records.
    rows_.clear();
    made_ = 0;
  }
  // A change of columns alone lays the table out again but keeps the cached rows, since cells are
  // found by field name and not by position.
  if (fresh || columnsChanged) {
    layoutChanged();
    return;
  }
  for (const std::size_t row : changed) {
    // The cached row goes before the change is announced, so a view that asks again gets a newly
    // rendered one.
    rows_.erase(row);
    rowsChanged(row);
  }
}

// Translates a column of the view into an index into columns_. With check boxes shown, view column
// 0 gives nothing and view column 3 gives 2. An empty result also covers columns past the end;
// callers treat it as the check box column.
std::optional<std::size_t> ZQRecordListTableModel::dataColumn(std::size_t column) const {
  if (checkBoxColumn_) {
    if (column == 0) return std::nullopt;
    --column;
  }
  return column < columns_.size() ? std::optional(column) : std::nullopt;
}

// Asked of the selection model each time instead of being cached, so the check mark and row
// background follow a selection change without a new row.
bool ZQRecordListTableModel::selected(std::size_t row) const {
  return selection_ && row < ids_.size() && selection_->isSelected(ids_[row]);
}

ev::TableColumn ZQRecordListTableModel::column(std::size_t c) const {
  const auto data = dataColumn(c);
  if (!data) {
    ev::CheckMark mark = ev::CheckMark::unchecked;
    if (selection_ && !ids_.empty()) {
      std::size_t count = 0;
      for (auto id : ids_) count += selection_->isSelected(id) ? 1 : 0;
      // The mark counts the ids of this table only: 5 of 5 selected is checked, 0 is unchecked, 3
      // is mixed. An empty page stays unchecked.
      mark = count == ids_.size() ? ev::CheckMark::checked : count == 0 ? ev::CheckMark::unchecked : ev::CheckMark::mixed;
    }
    return {.title = "", .width = kCheckBoxWidth, .titleCheck = mark, .key = "$check"};
  }
  const ZQRecordListColumn& column = columns_[*data];
  ev::SortIndicator sort = ev::SortIndicator::none;
  // The sort column is compared with the position among the shown columns, the same number
  // ON_Pointer passes on as the index, and not with fieldIndex.
  if (sortShown_ && column.sortable && static_cast<int>(*data) == sortColumn_) {
    sort = sortAscending_ ? ev::SortIndicator::ascending : ev::SortIndicator::descending;
  }
  return {.title = column.title,
          .width = *data < widths_.size() ? widths_[*data] : 120,
          .align = column.numeric ? ev::TextAlign::End : ev::TextAlign::Start,
          .sort = sort,
          .key = column.fieldName,
          .cellViews = column.component};
}

// Renders a row at its first request and answers from the cache afterwards. An id that yielded no
// row is cached as empty and not tried again until its entry is dropped. The pointer leads into
// the cache, so do not keep it across a request for another row, which may clear everything.
const ZQMetadataTableRow* ZQRecordListTableModel::rowAt(std::size_t row) const {
  if (row >= ids_.size() || !render_) return nullptr;
  auto it = rows_.find(row);
  if (it == rows_.end()) {
    // Far rows are made again when they come back into view.
    if (rows_.size() >= 2048) rows_.clear();
    it = rows_.emplace(row, render_(ids_[row])).first;
    ++made_;
  }
  return it->second ? &*it->second : nullptr;
}

const MyDataCell* ZQRecordListTableModel::cellAt(std::size_t row, std::size_t column) const {
  const auto data = dataColumn(column);
  if (!data) return nullptr;
  const ZQMetadataTableRow* made = rowAt(row);
  // Looked up by name, so a row whose cells come in another order than the first row's still fills
  // the right columns.
  return made ? made->cell(columns_[*data].fieldName) : nullptr;
}

std::optional<MetadataDisplay> ZQRecordListTableModel::displayAt(std::size_t row, std::size_t column) const {
  const MyDataCell* cell = cellAt(row, column);
  return cell ? cell->display(display_) : std::nullopt;
}

std::string ZQRecordListTableModel::cellText(std::size_t row, std::size_t column) const {
  auto shown = displayAt(row, column);
  if (!shown || shown->hidden) return {};
  return shown->text;
}

ev::CellLook ZQRecordListTableModel::cellLook(std::size_t row, std::size_t column) const {
  ev::CellLook look;
  // The check box column has no data cell; its look is nothing but the selection state.
  if (!dataColumn(column)) {
    look.checked = selected(row);
    return look;
  }
  auto shown = displayAt(row, column);
  if (!shown || shown->hidden) return look;
  if (shown->color) look.color = *shown->color;
  // Comes after the cell's own colour on purpose: a dimmed cell is grey even if it has a colour.
  if (shown->dimmed) look.color = ev::Color::rgb(0x9E9E9E);
  if (shown->background) look.background = *shown->background;
  if (shown->crossedBox) {
    look.crossed = *shown->crossedBox;
    look.crossedHeight = MetadataDisplay::kPlaceholderHeight;
  }
  look.checked = shown->checked;
  return look;
}

// Selection wins over the record's own colour, and that wins over the common row colour. A
// selected row is answered without being rendered.
std::optional<ev::ColorRef> ZQRecordListTableModel::rowBackground(std::size_t row) const {
  if (selected(row)) return selectedColor_;
  if (const ZQMetadataTableRow* made = rowAt(row); made && made->color) return ev::ColorRef(*made->color);
  return rowColor_;
}

ViewPtr ZQRecordListTableModel::cellView(std::size_t row, std::size_t column) const {
  const MyDataCell* cell = cellAt(row, column);
  if (!cell) return nullptr;
  // A field's component stands where its column's texts do: at the end of
  // a numeric column.
  const auto data = dataColumn(column);
  // A cell was found, so the column maps to data and the index can be used without another check.
  const ZQRecordListColumn& shown = columns_[*data];
  ViewPtr component = cell->component();
  // Every row's component under an icon theme of its own, selected or not:
  // a component wrapped only while its row is selected would be made anew
  // at each selection, and its button would lose the keyboard focus.
  if (component && icons_) {
    component = IconTheme::make({.color = selected(row) ? icons_->selected : icons_->other}, component);
  }
  // Only field columns are aligned this way; icon columns keep their component as it is.
  if (component && shown.fieldIndex >= 0 && shown.numeric) return ev::Align({.x = 1, .child = component});
  return component;
}

// The cursor is stored as a record id and turned into a row on demand. It therefore follows its
// record when the order changes and has no row while the record is not among the ids.
std::optional<std::size_t> ZQRecordListTableModel::cursorRow() const {
  if (!cursor_) return std::nullopt;
  const auto it = std::find(ids_.begin(), ids_.end(), *cursor_);
  if (it == ids_.end()) return std::nullopt;
  return static_cast<std::size_t>(it - ids_.begin());
}

std::optional<ev::TableCell> ZQRecordListTableModel::currentCell() const {
  const auto row = cursorRow();
  if (!row) return std::nullopt;
  return ev::TableCell{.row = *row, .column = 0};
}

void ZQRecordListTableModel::setCursor(std::optional<std::int64_t> id) {
  if (id == cursor_) return;
  // The old row has to be found before the id is replaced, because both the row losing the cursor
  // and the row gaining it need a redraw.
  const auto before = cursorRow();
  cursor_ = id;
  const auto after = cursorRow();
  if (before) rowsChanged(*before, 1);
  if (after && after != before) rowsChanged(*after, 1);
}

void ZQRecordListTableModel::setSort(int column, bool ascending, bool shown) {
  // This is called on every layout pass, so without the early return an unchanged sort would
  // announce a new layout each time.
  if (column == sortColumn_ && ascending == sortAscending_ && shown == sortShown_) return;
  sortColumn_ = column;
  sortAscending_ = ascending;
  sortShown_ = shown;
  layoutChanged();
}

ev::ColorRef ZQRecordListTable::selectedRowColor(bool dark, const ev::ColorRef& highlight) {
  // The grey of the record grid's active row in a dark theme.
  return dark ? ev::ColorRef(ev::Color::rgb(0x505050)) : highlight;
}

// Announces nothing itself; the values are read when the view next asks for backgrounds and
// components. Without icons, cellView leaves components unwrapped.
void ZQRecordListTableModel::setRowColors(ev::ColorRef selected, ev::ColorRef other,
                                          std::optional<RowIcons> icons) {
  selectedColor_ = std::move(selected);
  rowColor_ = std::move(other);
  icons_ = std::move(icons);
}

// ---- The view ----

namespace {

// Keeps the table model and scroll controllers alive across builds, so the row cache and the
// scroll position survive when only the selection or a record changes the view.
class ZQRecordListTableState final : public ev::State<ZQRecordListTable> {
 public:
  void initState() override {
    model_ = std::make_shared<ZQRecordListTableModel>();
    vertical_ = std::make_shared<ev::ScrollController>();
    horizontal_ = std::make_shared<ev::ScrollController>();
  }

  void didUpdateView(const ZQRecordListTable& old) override {
    // A new page starts at the top.
    if (old.params.ids != view().params.ids) vertical_->jumpTo(0);
  }

  // The listener calls back into this state, so the binding must end with it.
  void dispose() override { selectionListener_.reset(); }

  ViewPtr build(ev::BuildContext& context) override {
    ZQRecordListState& list = *view().params.list;
    const ZQRecordListModel& model = list.model();
    const auto& p = model.params();
    const TavrixText& texts = list.texts();
    // The header, in the order of the first row's cells.
    std::vector<std::string> headerNames;
    // The owner's titles are told the locale they are shown in.
    const auto locale = ZQProvider<material::ZQLocaleModel>::maybeOf(context);
    auto label = [&context, &p, &locale](const TavrixMetadataDefinition& definition) {
      if (p.columnLabelProvider) return p.columnLabelProvider(context, definition, locale.get());
      return ZQRecordListLabels::shortLabel(context, definition);
    };
    auto columns = ZQRecordListTableHeader::build(model, texts, label, headerNames);
    auto selection = list.selectionModel();
    // Builds run often, so the listener is bound again only when the list hands out a different
    // selection model.
    if (selection != selectionListener_.target()) {
      selectionListener_.listen(selection, [this] { ON_SelectionChanged(); });
    }
    // Must be set before the first row is rendered below, because renderRowOf reads this member
    // and not a parameter.
    render_ = ZQMetadataRenderContext::of(context);
    const MetadataDisplayContext display = MetadataDisplayContext::of(context);
    auto renderRow = [this](std::int64_t id) { return renderRowOf(id); };
    if (!view().params.ids.empty()) {
      // The first row is rendered here only to learn the order of its cells. It does not enter the
      // model's cache, which renders that row again when it is asked for.
      if (auto first = renderRowOf(view().params.ids.front())) {
        columns = ZQRecordListTableHeader::inRowOrder(std::move(columns), *first);
      }
    }
    const auto& hashOf = p.containerDataTableHashCallback;
    const RecordIds selected = selection ? selection->selectedIds() : RecordIds{};
    // An owner's callback replaces the default entirely. Its result must change whenever the cells
    // have to be rendered again, including for a selection change that alters them.
    const std::uint64_t hash = hashOf ? hashOf(view().params.ids, view().params.versions, selected, headerNames)
                                      : ZQRecordListTableHeader::defaultHash(view().params.ids, view().params.versions,
                                                                             selected, headerNames);
    std::size_t fieldCount = 0;
    for (const auto& c : columns) fieldCount += c.fieldIndex >= 0 ? 1 : 0;
    const double measured = ZQRecordListTable::measuredWidth(model, columns);
    const auto& colors = ZQMaterialTheme::of(context).colors;
    const bool dark = ZQMaterialTheme::dataOf(context).colorScheme.brightness == Brightness::dark;
    const ev::ColorRef selectedRow = ZQRecordListTable::selectedRowColor(dark, colors.highlight);
    // The dark theme's icon grey is meant for the black page: on the grey
    // of a selected row its icons are brought to read.
    std::optional<ZQRecordListTableModel::RowIcons> icons;
    // In a light theme the icons stay unset and components keep the colours they inherit.
    if (dark) {
      const auto& palette = ev::Palette::current();
      const auto icon = palette.resolve(colors.icon), row = palette.resolve(selectedRow);
      if (icon && row) {
        icons = ZQRecordListTableModel::RowIcons{.selected = ev::ColorRef(ColorExtension::readableOn(*icon, *row)),
                                                 .other = IconTheme::of(context).color.value_or(colors.icon)};
      }
    }
    model_->setRowColors(selectedRow, colors.canvas, icons);
    const double rowHeight = std::max(ZQRecordListTable::kMinRowHeight,
                                      p.rowHeight.value_or(ZQRecordListTable::kDefaultRowHeight));
    const ev::TableLook look{.background = colors.canvas,
                             .alternateBackground = colors.canvas,
                             .gridLine = colors.divider,
                             .titleBackground = p.columnBackgroundColor ? ev::ColorRef(*p.columnBackgroundColor)
                                                                        : ev::ColorRef(ev::Color::rgb(0xCFCFCF)),
                             .selection = selectedRow,
                             .currentFramesRow = true,
                             .text = ev::mergeTextStyles(cellStyle(), {.color = colors.onSurface}),
                             // Dark on the title row's light grey in either brightness.
                             .title = ev::mergeTextStyles(titleStyle(), {.color = ev::Color::rgb(0x000000)}),
                             .cellPadding = kColumnSpacing / 2,
                             .verticalLines = false};
    const bool checkBoxes = p.multipleSelect;
    // Widths depend on the size, which is known only at layout, so the model is filled here and
    // not in the build itself.
    return ev::LayoutBuilder({.builder = [=, this, &list](ev::BuildContext&, ev::Size size) -> ViewPtr {
      const bool wide = measured > size.width;
      // The numbers are logged only when the verdict flips, not on every layout pass.
      if (wide != list.wideTable()) {
        tableLogger().info("###### measured:  " + std::to_string(measured));
        tableLogger().info("###### container: " + std::to_string(size.width));
      }
      list.setWideTable(wide);
      // Sideways scrolling needs at least two fields. A single field that is too wide is squeezed
      // into the room instead.
      const bool sideways = wide && fieldCount >= 2;
      // The 12 matches the end padding given to the table view below. A view 800 wide with check
      // boxes leaves 800 - 48 - 12 = 740 for the columns.
      const double room = size.width - (checkBoxes ? kCheckBoxWidth : 0) - 12;
      model_->set(columns, ZQRecordListTable::columnWidths(model, columns, room, sideways), checkBoxes, view().params.ids,
                  view().params.versions, hash, renderRow, list.selectionModel(), display);
      model_->setSort(model.sortColumn(), model.sortAscending(), p.showHeader);
      // Follows set, because finding the cursor's row needs the new ids.
      model_->setCursor(model.tableCursor());
      const double titleHeight = p.showHeader ? ZQRecordListTable::kTitleHeight : 0;
      // Used as the step for paging by keyboard. A body 450 high with rows of 48 holds 9 whole
      // rows; the minimum of 1 keeps paging moving in a very low view.
      rowsInView_ = static_cast<std::size_t>(std::max(1.0, std::floor((size.height - titleHeight) / rowHeight)));
      return ev::TableView({.model = model_,
                            .rowHeight = rowHeight,
                            .titleHeight = titleHeight,
                            .bodyEndPadding = 12,
                            .rowsEndPadding = ZQRecordListTable::kRoomAfterLastRow,
                            .look = look,
                            .horizontal = horizontal_,
                            .vertical = vertical_,
                            // A drag scrolls the rows; only a click ticks one.
                            .dragScrolls = true,
                            .onKey = [this](const ev::TableKeyEvent& e) { return ON_Key(e); },
                            .onPointer = [this](const ev::TablePointerEvent& e) { ON_Pointer(e); }});
    }});
  }

 private:
  std::optional<ZQMetadataTableRow> renderRowOf(std::int64_t id) const {
    ZQRecordListState& list = *view().params.list;
    return ZQRecordListTable::renderRow(list, render_, id);
  }

  // The rebuild triggered here computes the hash again, and with the default hash the new
  // selection makes the rows render anew. The list itself is told through its debounced update,
  // whether or not this state is still mounted.
  void ON_SelectionChanged() {
    ZQRecordListState& list = *view().params.list;
    if (auto selection = list.selectionModel()) {
      std::string ids;
      for (auto id : selection->selectedIds()) ids += (ids.empty() ? "" : ", ") + std::to_string(id);
      ZQTracerMixin::trace(tableLogger(), "MODEL (2) selection changed [" + ids + "]");
    }
    if (mounted()) setState();
    list.updateDebounced();
  }

  void ON_Pointer(const ev::TablePointerEvent& e) {
    // Acts on the release of the main button only, so pressing, moving and other buttons change
    // nothing here.
    if (e.kind != ev::TablePointerEvent::Kind::up || e.button != 1) return;
    ZQRecordListState& list = *view().params.list;
    const auto& p = list.model().params();
    switch (e.hit.part) {
      case ev::TableHit::Part::title: {
        const auto data = model_->dataColumn(e.hit.column);
        if (!data) {
          // A click on the title's check box selects everything from both the unchecked and the
          // mixed state; only a full check mark clears the selection.
          ON_SelectAll(model_->column(e.hit.column).titleCheck != ev::CheckMark::checked);
          return;
        }
        const ZQRecordListColumn& column = model_->columns()[*data];
        if (!column.sortable || !p.showHeader) return;
        const int index = static_cast<int>(*data);
        const bool ascending = ZQRecordListTable::ascendingAfterClick(index, list.model().sortColumn(), list.model().sortAscending());
        // Both numbers are needed: the first is the position among the shown columns, the second
        // the position among the wanted fields, and they differ once an icon column stands in
        // front.
        list.ON_Sort(index, column.fieldIndex, ascending);
        return;
      }
      case ev::TableHit::Part::cell:
        toggle(e.hit.row);
        return;
      case ev::TableHit::Part::none:
        if (p.onListTap) p.onListTap();
        return;
      default: return;
    }
  }

  // The keyboard walks the rows: the arrows, Page_Up, Page_Down, Home and
  // End move the cursor, Space and Return tick its row as a click does,
  // Left and Right scroll a wide table sideways; Tab leaves the table.
  bool ON_Key(const ev::TableKeyEvent& e) {
    const ev::KeyEvent& key = e.key;
    if (key.ctrl || key.alt || key.meta) return false;
    const bool tick = key.name == "space" || key.name == "Return" || key.name == "KP_Enter" || key.name == "KP_Space";
    const bool sideways = key.name == "Left" || key.name == "Right" || key.name == "KP_Left" || key.name == "KP_Right";
    const auto moved = ZQRecordListModel::cursorAfterKey(key.name, model_->cursorRow(), model_->rowCount(), rowsInView_);
    if (!tick && !sideways && !moved) return false;
    // The release of a handled key is claimed too but does nothing, so each press acts once.
    if (key.phase == ev::KeyPhase::up) return true;
    if (sideways) {
      const double step = key.name.ends_with("Left") ? -kSidewaysStep : kSidewaysStep;
      horizontal_->jumpTo(std::clamp(horizontal_->offset() + step, 0.0, horizontal_->maxOffset()));
    } else if (tick) {
      // Restricted to the first press, since a held key would otherwise tick and untick the row
      // over and over; moving and scrolling do repeat. Without a cursor the first row is ticked.
      if (key.phase == ev::KeyPhase::down && model_->rowCount() > 0) toggle(model_->cursorRow().value_or(0));
    } else {
      moveCursor(*moved);
    }
    return true;
  }

  // The row must lie within the page. The id goes to the list's model, from which a build restores
  // it, and to the table model, which redraws the two rows at once.
  void moveCursor(std::size_t row) {
    ZQRecordListState& list = *view().params.list;
    const std::int64_t id = model_->idAt(row);
    list.model().setTableCursor(id);
    model_->setCursor(id);
  }

  // A click or Space on a row: the cursor moves there and the row's record
  // is selected, or no longer.
  void toggle(std::size_t row) {
    if (row >= model_->rowCount()) return;
    ZQRecordListState& list = *view().params.list;
    moveCursor(row);
    const std::int64_t id = model_->idAt(row);
    auto selection = list.selectionModel();
    // Without a selection model the row counts as not selected, so the list is asked to select it.
    const bool was = selection && selection->isSelected(id);
    list.selectionUpdate(list.context(), id, !was);
  }

  void ON_SelectAll(bool all) {
    ZQRecordListState& list = *view().params.list;
    if (!list.model().params().selectable) return;
    auto selection = list.selectionModel();
    if (!selection) return;
    if (all) {
      // Takes the ids the list's model reports as filtered, not the ids of this table, while the
      // title's mark counts only the latter.
      selection->doSelectAll(list.model().filteredIds());
    } else {
      selection->doSelectNone();
    }
  }

  static constexpr double kSidewaysStep = 60;

  std::shared_ptr<ZQRecordListTableModel> model_;
  std::shared_ptr<ev::ScrollController> vertical_, horizontal_;
  std::size_t rowsInView_ = 1;
  ev::ListenerBinding<ZQSelectedItemsModel> selectionListener_;
  ZQMetadataRenderContext render_;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQRecordListTable::createState() const { return std::make_unique<ZQRecordListTableState>(); }

}  // namespace tavrix
