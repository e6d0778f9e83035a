/*
 * Translates the grid state into what the drawn table asks for: columns, texts, looks, filter
 * fields and row keys. Row data is read live from the state manager at each call, while the
 * columns, the selection sets and the check-all mark are copies that readColumns takes. The copies
 * are only as fresh as the last refresh(), which must therefore follow a state notification.
 * refresh() also compares the shown rows with those last reported, to choose the smallest change
 * to announce. Rows are remembered as raw pointers that are compared and never dereferenced.
 */
#include "grid/ui/mosla_grid_table_model.h"

#include <algorithm>
#include <cstdint>

#include "grid/helper/mosla_filter_helper.h"
#include "grid/model/mosla_column_type.h"

namespace tavrix {

using engine::view::CellLook;
using engine::view::TableCell;
using engine::view::TableColumn;
using engine::view::TextAlign;

// The top byte becomes the opacity as a fraction of 255 and the lower three bytes the colour:
// 0x80FF0000 gives red 0xFF0000 at 128/255, about 0.5.
engine::view::Color moslaColor(std::uint32_t argb) {
  return engine::view::Color::rgb(argb & 0xffffff, static_cast<double>((argb >> 24) & 0xff) / 255.0);
}

namespace {

// Left counts as start and right as end, so two spellings of a side give one alignment.
TextAlign alignOf(MoslaColumnTextAlign align) {
  switch (align) {
    case MoslaColumnTextAlign::center: return TextAlign::Center;
    case MoslaColumnTextAlign::right:
    case MoslaColumnTextAlign::end: return TextAlign::End;
    case MoslaColumnTextAlign::start:
    case MoslaColumnTextAlign::left: break;
  }
  return TextAlign::Start;
}

engine::view::SortIndicator sortOf(MoslaColumnSort sort) {
  switch (sort) {
    case MoslaColumnSort::ascending: return engine::view::SortIndicator::ascending;
    case MoslaColumnSort::descending: return engine::view::SortIndicator::descending;
    case MoslaColumnSort::none: break;
  }
  return engine::view::SortIndicator::none;
}

}  // namespace

// Seeding shown_ here gives the first refresh() something to compare with; from an empty list it
// would report every row as inserted.
MoslaGridTableModel::MoslaGridTableModel(MoslaGridStateManager& stateManager) : stateManager_(stateManager) {
  readColumns();
  for (const auto& row : stateManager_.rows()) shown_.push_back(row.get());
}

void MoslaGridTableModel::readColumns() {
  columns_ = stateManager_.displayColumns();
  const bool frozen = stateManager_.showFrozenColumn();
  // Both counts are zero while the frozen areas are hidden, even if some columns are marked as
  // frozen.
  frozenLeading_ = frozen ? stateManager_.leftFrozenColumns().size() : 0;
  frozenTrailing_ = frozen ? stateManager_.rightFrozenColumns().size() : 0;
  const bool checkAll = std::any_of(columns_.begin(), columns_.end(), [](const auto& c) { return c->enableRowChecked; });
  if (checkAll) {
    // An empty optional means that some rows are checked and some are not. The mark is read only
    // when a column has row checks; otherwise the old value stays, and column() does not hand it
    // out.
    const std::optional<bool> all = stateManager_.tristateCheckedRow();
    allChecked_ = !all ? engine::view::CheckMark::mixed
                       : *all ? engine::view::CheckMark::checked : engine::view::CheckMark::unchecked;
  }
  selectedRows_.clear();
  selectingRows_.clear();
  for (const auto& row : stateManager_.currentSelectingRows()) selectingRows_.insert(row.get());
  // Only in row mode does a selected row make each of its cells look selected. rowBackground uses
  // selectingRows_ instead, which is filled in every mode.
  if (stateManager_.selectingMode() == MoslaGridSelectingMode::row) selectedRows_ = selectingRows_;
}

// The index must be below columnCount(); it is not checked here. A title renderer replaces the
// built-in title parts, so the icon, the filter mark and the check box are all switched off for
// it. Without one, a column that shows its right icon gets the menu icon if its context menu is
// enabled, else the resize icon.
TableColumn MoslaGridTableModel::column(std::size_t c) const {
  const MoslaColumn& column = *columns_[c];
  return {.title = column.titleWithGroup(), .width = column.width, .align = alignOf(column.textAlign),
          .titleAlign = alignOf(column.titleTextAlign),
          .sort = sortOf(column.sort),
          .icon = column.titleRenderer || !column.isShowRightIcon() ? engine::view::TitleIcon::none
                  : column.enableContextMenu                       ? engine::view::TitleIcon::menu
                                                                   : engine::view::TitleIcon::resize,
          .filtered = !column.titleRenderer && stateManager_.isFilteredColumn(column),
          .dropTarget = dropTarget_ && dropTarget_ == columns_[c],
          .titleCheck = column.enableRowChecked && !column.titleRenderer ? std::optional(allChecked_) : std::nullopt,
          .background = column.backgroundColor ? std::optional<engine::view::ColorRef>(moslaColor(*column.backgroundColor))
                                               : std::nullopt,
          .key = column.field,
          .cellViews = static_cast<bool>(column.renderer),
          .titleView = static_cast<bool>(column.titleRenderer)};
}

void MoslaGridTableModel::setDropTarget(MoslaColumnPtr column) {
  // Setting the same target again does nothing, so a drag that stays over one title does not
  // refresh the whole table each time.
  if (column == dropTarget_) return;
  dropTarget_ = std::move(column);
  layoutChanged();
}

MoslaCellPtr MoslaGridTableModel::cellAt(TableCell place) const {
  auto rows = stateManager_.rows();
  // Both indexes are checked because a place may come from before a filter or a column change; out
  // of range gives nullptr, as does a row without a cell for the column's field.
  if (place.row >= rows.size() || place.column >= columns_.size()) return nullptr;
  const MoslaCellPtr* cell = rows[place.row]->cells.findPtr(columns_[place.column]->field, place.column);
  return cell ? *cell : nullptr;
}

std::string MoslaGridTableModel::cellText(std::size_t row, std::size_t c) const {
  MoslaCellPtr cell = cellAt({row, c});
  return cell ? columns_[c]->formattedValueForDisplay(cell->value()) : std::string();
}

// A cell's look over its row: the placeholder its column asks for; a
// changed cell in the colour for changed cells; the current cell in the
// editing colours while the focused grid edits, in the activated colour
// while it selects rows, in the no-focus colour (else the grid's
// background) while the grid has no focus; a selected cell in the
// activated colour (the no-focus colour without the focus, when one is
// set), framed in the active border colour (the inactive one without the
// focus).
CellLook MoslaGridTableModel::cellLook(std::size_t row, std::size_t c) const {
  // The steps below run from weak to strong: a later assignment to the background replaces the
  // column's own colour. The row must be a shown one, as it is not checked here.
  CellLook look;
  const MoslaGridStyleConfig& style = stateManager_.style();
  const MoslaColumn& column = *columns_[c];
  const MoslaRow* shownRow = stateManager_.rows()[row].get();
  if (column.enableRowChecked) look.checked = shownRow->checked;
  if (column.backgroundColor) look.background = moslaColor(*column.backgroundColor);
  // A row may lack a cell for this column, so each later use of the pointer tests it first.
  MoslaCell* cell = shownRow->cells.find(column.field);
  if (cell && column.placeholder) {
    if (const auto placeholder = column.placeholder(cell->value())) {
      look.crossed = moslaColor(placeholder->color);
      look.crossedHeight = placeholder->height;
    }
  }
  const bool focus = stateManager_.hasFocus();
  const auto current = currentCell();
  const bool isCurrent = current && current->row == row && current->column == c;
  // Two sources count: whole rows selected in row mode, and single cells the state manager reports
  // as selected.
  const bool selected = selectedRows_.count(shownRow) > 0 || stateManager_.isSelectedCell(column, static_cast<int>(row));
  // A selected cell is framed as the current one is.
  if (selected && !isCurrent) {
    look.border = moslaColor(focus ? style.activatedBorderColor : style.inactivatedBorderColor);
  }
  // A changed cell wins over both the current and the selected look, though a selected one keeps
  // the frame set above.
  if (cell && cell->isDirty()) {
    look.background = moslaColor(style.cellDirtyColor);
  } else if (isCurrent) {
    // Stays empty when the focused grid neither edits nor selects rows; the current cell then
    // keeps the column's background, if it has one.
    std::optional<std::uint32_t> color;
    if (!focus) {
      color = style.cellColorInReadOnlyStateWithoutFocus.value_or(style.gridBackgroundColor);
    } else if (stateManager_.isEditing()) {
      color = column.readOnly ? style.cellColorInReadOnlyState : style.cellColorInEditState;
    } else if (stateManager_.selectingMode() == MoslaGridSelectingMode::row) {
      color = style.activatedColor;
    }
    if (color) look.background = moslaColor(*color);
  } else if (selected) {
    // The table's selection colour is the activated colour.
    if (focus || !style.cellColorInReadOnlyStateWithoutFocus) {
      look.selected = true;
    } else {
      look.background = moslaColor(*style.cellColorInReadOnlyStateWithoutFocus);
    }
  }
  return look;
}

std::optional<engine::view::ColorRef> MoslaGridTableModel::rowBackground(std::size_t row) const {
  const MoslaGridStyleConfig& style = stateManager_.style();
  const MoslaRow* shownRow = stateManager_.rows()[row].get();
  const auto& position = stateManager_.currentCellPosition();
  const bool current = position && position->rowIdx && *position->rowIdx == static_cast<int>(row);
  const bool active = (current && stateManager_.hasFocus()) || selectingRows_.count(shownRow) > 0;
  // The shift leaves the opacity byte: 0x00FFFFFF gives 0 and falls through to the checked or
  // plain colour, while 0x01FFFFFF already wins.
  if (active && (style.activatedColor >> 24) > 0) return moslaColor(style.activatedColor);
  if (shownRow->checked) return moslaColor(style.rowCheckedColor);
  const auto& callback = stateManager_.callbacks().rowColorCallback;
  return moslaColor(callback ? callback(MoslaRowColorContext{}) : style.rowColor);
}

engine::view::ViewPtr MoslaGridTableModel::cellView(std::size_t row, std::size_t c) const {
  const MoslaColumn& column = *columns_[c];
  // Null goes with the cellViews flag that column() reports as false for the same columns.
  if (!column.renderer) return nullptr;
  return column.renderer({.cell = cellAt({row, c})});
}

engine::view::ViewPtr MoslaGridTableModel::titleView(std::size_t c) const {
  const MoslaColumn& column = *columns_[c];
  if (!column.titleRenderer) return nullptr;
  return column.titleRenderer({.column = &column});
}

engine::view::TableField MoslaGridTableModel::field(std::size_t c) const {
  const MoslaColumn& column = *columns_[c];
  const std::vector<MoslaRowPtr> rows = stateManager_.filterRowsByField(column.field);
  engine::view::TableField field;
  if (!rows.empty()) {
    if (MoslaCell* value = rows.front()->cells.find(MoslaFilterHelper::valueField)) {
      field.text = moslaTextOf(value->value());
    }
  }
  // The field can be edited only while it can stand for the whole filter: with two filter rows on
  // this column, or one over all columns, a single text could not show it.
  field.enabled = column.enableFilterMenuItem && rows.size() < 2 &&
                  stateManager_.filterRowsByField(MoslaFilterHelper::allColumnsKey).empty();
  // A column without a default filter shows the hint of the contains filter.
  const auto type = column.defaultFilter ? column.defaultFilter : MoslaFilterType::contains();
  field.hint = type->title(stateManager_.configuration().localeText);
  return field;
}

// The key is the address of the row object, so it stays the same when sorting or filtering moves
// the row to another index.
MoslaGridTableModel::RowKey MoslaGridTableModel::rowKey(std::size_t row) const {
  return static_cast<RowKey>(reinterpret_cast<std::uintptr_t>(stateManager_.rows()[row].get()));
}

// Searches the shown rows one by one, so the cost grows with their number; a row that has been
// filtered out or is on another page gives nullopt.
std::optional<std::size_t> MoslaGridTableModel::rowOfKey(RowKey key) const {
  auto rows = stateManager_.rows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (static_cast<RowKey>(reinterpret_cast<std::uintptr_t>(rows[i].get())) == key) return i;
  }
  return std::nullopt;
}

std::optional<TableCell> MoslaGridTableModel::currentCell() const {
  const auto& position = stateManager_.currentCellPosition();
  if (!stateManager_.currentCell() || !position || !position->rowIdx || !position->columnIdx) return std::nullopt;
  // Negative indexes must be turned away before the casts, since -1 as a size_t would become a
  // huge index.
  if (*position->rowIdx < 0 || *position->columnIdx < 0) return std::nullopt;
  return TableCell{static_cast<std::size_t>(*position->rowIdx), static_cast<std::size_t>(*position->columnIdx)};
}

void MoslaGridTableModel::refresh() {
  // The columns and selection come first, so that a table which asks for them while being told of
  // a change gets the new values.
  readColumns();
  auto rows = stateManager_.rows();
  const std::size_t before = shown_.size(), after = rows.size();
  // The rows kept at the start and at the end.
  std::size_t head = 0;
  while (head < before && head < after && shown_[head] == rows[head].get()) ++head;
  // The tail is limited to what the head left over, so no row is counted at both ends.
  std::size_t tail = 0;
  while (tail < before - head && tail < after - head && shown_[before - 1 - tail] == rows[after - 1 - tail].get()) {
    ++tail;
  }
  // The new list is stored before the table is told, so a refresh() started from within that call
  // compares with the current rows.
  shown_.clear();
  shown_.reserve(after);
  for (const auto& row : rows) shown_.push_back(row.get());
  // Rows A B C D turning into A X Y B C D give head 1 and tail 3; their sum is the old count 4, so
  // two rows were inserted at 1. A B C D turning into A D gives 1 + 1 = 2, the new count, so two
  // were removed at 1. An equal count always ends in layoutChanged(), since a cursor or a value
  // may have changed without any row moving.
  if (after > before && head + tail == before) {
    rowsInserted(head, after - before);
  } else if (before > after && head + tail == after) {
    rowsRemoved(head, before - after);
  } else {
    layoutChanged();
  }
}

}  // namespace tavrix
