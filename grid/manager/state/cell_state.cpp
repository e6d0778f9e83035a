// CellState and EditingState: the current cell with its position, editing,
// and writing values (one from an editor, or a pasted block).

#include <algorithm>

#include "grid/manager/mosla_grid_state_manager.h"

namespace tavrix {

using Op = MoslaGridOperation;

// Null when the row does not exist or holds no cell for the column's field, so callers must test
// the result.
MoslaCellPtr MoslaGridStateManager::cellAt(int rowIdx, const MoslaColumn& column) const {
  MoslaRowPtr row = getRowByIdx(rowIdx);
  if (!row) return nullptr;
  const MoslaCellPtr* cell = row->cells.findPtr(column.field);
  return cell ? *cell : nullptr;
}

// "First" is meant in display order: the order list is arranged by frozen columns, so its front
// may be a later entry of columns_. The check above keeps front() from being called on an empty
// list.
MoslaCellPtr MoslaGridStateManager::firstCell() const {
  if (rows_.empty() || columns_.empty()) return nullptr;
  const std::vector<int> order = columnIndexesByShowFrozen();
  return cellAt(0, *columns_.at(static_cast<std::size_t>(order.front())));
}

// Ignores a null cell, a missing row index and one outside the rows: with 5 rows, index 5 is
// refused. Setting the cell that is already current does nothing either, so its position is not
// refreshed here; updateCurrentCellPosition does that.
void MoslaGridStateManager::setCurrentCell(const MoslaCellPtr& cell, std::optional<int> rowIdx, bool notify) {
  if (!cell || !rowIdx || rows_.empty() || *rowIdx < 0 || *rowIdx >= static_cast<int>(rows_.size())) return;
  if (currentCell_ && currentCell_->key == cell->key) return;
  currentCell_ = cell;
  currentCellPosition_ = MoslaGridCellPosition{columnIdxByCellKeyAndRowIdx(cell->key, *rowIdx), *rowIdx};
  // setEditing returns early when the flag does not change, without clearing the selection, so it
  // is cleared here first. currentCell_ must already be set, because setEditing refuses to start
  // without one. Both calls stay silent and a single notification follows.
  clearCurrentSelecting(false);
  setEditing(autoEditing(), false);
  notifyListeners(notify, Op::setCurrentCell);
}

void MoslaGridStateManager::clearCurrentCell(bool notify) {
  if (!currentCell_) return;
  currentCell_ = nullptr;
  currentCellPosition_.reset();
  notifyListeners(notify, Op::clearCurrentCell);
}

// Changes only the position, not the current cell, unless the position is empty, which clears
// both. An invalid position is ignored and the old one stays.
void MoslaGridStateManager::setCurrentCellPosition(std::optional<MoslaGridCellPosition> position, bool notify) {
  if (position == currentCellPosition_) return;
  if (!position) {
    clearCurrentCell(false);
    // clearCurrentCell returns early when there is no current cell, which would leave a position
    // behind without this reset.
    currentCellPosition_.reset();
  } else {
    if (isInvalidCellPosition(position)) return;
    currentCellPosition_ = position;
  }
  notifyListeners(notify, Op::setCurrentCellPosition);
}

// Finds the current cell again by its key after rows or columns have moved. If no row shows it any
// more, the lookup gives nothing and the current cell is cleared as well.
void MoslaGridStateManager::updateCurrentCellPosition(bool notify) {
  if (!currentCell_) return;
  setCurrentCellPosition(cellPositionByCellKey(currentCell_->key), false);
  notifyListeners(notify, Op::updateCurrentCellPosition);
}

// Searches row by row through the columns, so the cost grows with rows times columns.
std::optional<MoslaGridCellPosition> MoslaGridStateManager::cellPositionByCellKey(std::uint64_t cellKey) const {
  const int count = static_cast<int>(rows_.size());
  for (int rowIdx = 0; rowIdx < count; ++rowIdx) {
    if (auto column = columnIdxByCellKeyAndRowIdx(cellKey, rowIdx)) return MoslaGridCellPosition{column, rowIdx};
  }
  return std::nullopt;
}

// The result is the column's place in display order, not its index in columns_. With the order {2,
// 0, 1}, a cell of columns_[2] is at place 0.
std::optional<int> MoslaGridStateManager::columnIdxByCellKeyAndRowIdx(std::uint64_t cellKey, int rowIdx) const {
  MoslaRowPtr row = getRowByIdx(rowIdx);
  if (!row) return std::nullopt;
  auto items = columns_.items();
  const std::vector<int> order = columnIndexesByShowFrozen();
  for (std::size_t place = 0; place < order.size(); ++place) {
    const MoslaCell* cell = row->cells.find(items[static_cast<std::size_t>(order[place])]->field);
    if (cell && cell->key == cellKey) return static_cast<int>(place);
  }
  return std::nullopt;
}

// Compares addresses, not keys: the row must be in the original list, and its cell for that field
// must be this very object. A cell that has been replaced in its row therefore no longer counts.
bool MoslaGridStateManager::containsCell(const MoslaCell& cell) const {
  if (!cell.hasRow() || !cell.hasColumn()) return false;
  const MoslaRow* row = &cell.row();
  const auto& rows = rows_.originalList();
  if (std::none_of(rows.begin(), rows.end(), [row](const MoslaRowPtr& r) { return r.get() == row; })) return false;
  const MoslaCellPtr* held = row->cells.findPtr(cell.column().field);
  return held && held->get() == &cell;
}

// A position that lacks either index is invalid, as is one past the last column or row.
bool MoslaGridStateManager::isInvalidCellPosition(const std::optional<MoslaGridCellPosition>& position) const {
  if (!position || !position->columnIdx || *position->columnIdx < 0) return true;
  if (!position->rowIdx || *position->rowIdx < 0) return true;
  return *position->columnIdx > static_cast<int>(columns_.size()) - 1 ||
         *position->rowIdx > static_cast<int>(rows_.size()) - 1;
}

// Tells whether there is a neighbour on that side. With 3 columns, right is possible from places 0
// and 1 but not from 2. A missing row counts as row 0.
bool MoslaGridStateManager::canMoveCell(const std::optional<MoslaGridCellPosition>& position,
                                        MoslaMoveDirection direction) const {
  if (!position || !position->columnIdx) return false;
  const int column = *position->columnIdx, row = position->rowIdx.value_or(0);
  switch (direction) {
    case MoslaMoveDirection::left: return column > 0;
    case MoslaMoveDirection::right: return column < static_cast<int>(columns_.size()) - 1;
    case MoslaMoveDirection::up: return row > 0;
    case MoslaMoveDirection::down: return row < static_cast<int>(rows_.size()) - 1;
  }
  return false;
}

// Values are compared by their text, so a new value of another type that reads the same counts as
// no change.
bool MoslaGridStateManager::canChangeCellValue(const MoslaCell& cell, const Value& newValue,
                                               const Value& oldValue) const {
  if (!isEditableMode(mode_)) return false;
  if (cell.column().readOnly) return false;
  if (!isEditableCell(cell)) return false;
  return moslaTextOf(newValue) != moslaTextOf(oldValue);
}

// A select column accepts only values from its list and otherwise keeps the old one.
// canChangeCellValue then sees equal texts, so the write is dropped unless it is forced.
Value MoslaGridStateManager::filteredCellValue(const MoslaColumn& column, const Value& newValue,
                                               const Value& oldValue) const {
  if (column.type->isSelect()) return column.type->asSelect().indexOf(newValue) >= 0 ? newValue : oldValue;
  return newValue;
}

// --- Editing ---

bool MoslaGridStateManager::isEditableCell(const MoslaCell& cell) const {
  const MoslaColumn& column = cell.column();
  return column.enableEditingMode && !column.readOnly;
}

void MoslaGridStateManager::setEditing(bool flag, bool notify) {
  // A request to edit becomes false outside the editable modes or without a current cell. Past
  // this line a true flag guarantees that currentCell_ can be dereferenced below.
  if (!isEditableMode(mode_) || (flag && !currentCell_)) flag = false;
  if (flag == isEditing_) return;
  if (flag && !isEditableCell(*currentCell_)) flag = false;
  isEditing_ = flag;
  clearCurrentSelecting(false);
  notifyListeners(notify, Op::setEditing);
}

// An empty result means the value is valid; changeCellValue takes a message as a reason to stop.
std::optional<std::string> MoslaGridStateManager::validateValue(const Value& value, const MoslaColumn& column) const {
  if (column.type->isValid(value)) return std::nullopt;
  return "Invalid value for " + column.title;
}

void MoslaGridStateManager::changeCellValue(const MoslaCellPtr& cell, Value newValue, MoslaChangeCellValueOptions options) {
  // Only a cell of a row and column of this grid takes a value: an editor
  // may still hold the cell of a row or column removed meanwhile.
  if (!cell || !containsCell(*cell)) return;
  MoslaColumn& column = cell->column();
  MoslaRow& row = cell->row();
  const Value oldValue = cell->value();
  // Stays -1 when the row belongs to the grid but is not among the shown items; onChanged then
  // receives -1 as the row index.
  int rowIdx = -1;
  auto shown = rows_.items();
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (shown[i].get() == &row) {
      rowIdx = static_cast<int>(i);
      break;
    }
  }
  Value value = filteredCellValue(column, newValue, oldValue);
  // force skips the checks on mode, read-only columns and equal text, but not the validation that
  // follows.
  if (!options.force && !canChangeCellValue(*cell, value, oldValue)) return;
  if (options.validate && validateValue(value, column)) return;
  row.state = MoslaRowState::updated;
  cell->setValue(value);
  // The value kept for sorting belongs to the old content, so it is reset after the new value is
  // set.
  cell->resetValueForSorting();
  row.incrementVersion();
  MoslaGridOnChangedEvent event{columnIndex(column).value_or(-1), rowIdx, value, oldValue};
  if (options.callOnChangedEvent && callbacks_.onChanged) callbacks_.onChanged(event);
  notifyListeners(options.notify, Op::changeCellValue);
}

// Chooses the target cells, then lets pasteCellValueInOrder fill them. Selected rows are filled
// across all columns, a selected block is filled as a rectangle, and with neither the text's own
// size is laid out from the current cell.
void MoslaGridStateManager::pasteCellValue(const std::vector<std::vector<std::string>>& textRows) {
  if (!currentCellPosition_ || textRows.empty() || textRows.front().empty()) return;
  const int shownColumns = static_cast<int>(columns_.size());
  if (selectingMode_ == MoslaGridSelectingMode::row && !currentSelectingRows().empty()) {
    const auto& selected = currentSelectingRows();
    std::vector<int> rowIdxes;
    int index = 0;
    // Walking the shown rows gives the indexes in ascending order, whatever order the rows were
    // selected in. The loop ends once as many rows are found as are selected.
    for (const auto& row : rows_) {
      if (rowIdxes.size() == selected.size()) break;
      if (std::any_of(selected.begin(), selected.end(), [&](const MoslaRowPtr& s) { return s->key == row->key; })) {
        rowIdxes.push_back(index);
      }
      ++index;
    }
    pasteCellValueInOrder(0, shownColumns - 1, rowIdxes, textRows);
  } else {
    const int currentColumn = currentCellPosition_->columnIdx.value_or(0);
    const int currentRow = currentCellPosition_->rowIdx.value_or(0);
    int firstColumn, lastColumn, firstRow, lastRow;
    if (!currentSelectingPosition_) {
      firstColumn = currentColumn;
      // Three texts pasted at column 2 cover columns 2 to 4; two text rows pasted at row 5 cover
      // rows 5 and 6.
      lastColumn = currentColumn + static_cast<int>(textRows.front().size()) - 1;
      firstRow = currentRow;
      lastRow = currentRow + static_cast<int>(textRows.size()) - 1;
    } else {
      const int selectingColumn = currentSelectingPosition_->columnIdx.value_or(0);
      const int selectingRow = currentSelectingPosition_->rowIdx.value_or(0);
      // The selection may run in either direction from the current cell, so the smaller and larger
      // index are sorted out for columns and rows.
      firstColumn = std::min(currentColumn, selectingColumn);
      lastColumn = std::max(currentColumn, selectingColumn);
      firstRow = std::min(currentRow, selectingRow);
      lastRow = std::max(currentRow, selectingRow);
    }
    std::vector<int> rowIdxes;
    for (int r = firstRow; r <= lastRow; ++r) rowIdxes.push_back(r);
    pasteCellValueInOrder(firstColumn, lastColumn, rowIdxes, textRows);
  }
  notifyListeners(true, Op::pasteCellValue);
}

// Repeats the text to fill a larger target and cuts it off at a smaller one: two text rows over
// five grid rows are used as 0, 1, 0, 1, 0. The caller guarantees that textRows and its first row
// are not empty.
void MoslaGridStateManager::pasteCellValueInOrder(int firstColumn, int lastColumn, const std::vector<int>& rowIdxes,
                                                  const std::vector<std::vector<std::string>>& textRows) {
  const std::vector<MoslaColumnPtr> shown = displayColumns();
  const int lastShownColumn = static_cast<int>(shown.size()) - 1;
  const int lastShownRow = static_cast<int>(rows_.size()) - 1;
  const std::size_t width = textRows.front().size();
  std::size_t textRow = 0;
  for (int rowIdx : rowIdxes) {
    // Stopping rather than skipping is right only because both callers pass ascending row indexes.
    if (rowIdx > lastShownRow) break;
    if (textRow >= textRows.size()) textRow = 0;
    const std::vector<std::string>& texts = textRows[textRow];
    std::size_t textColumn = 0;
    // textColumn advances in the loop header, so a skipped cell still uses up its text and later
    // texts stay under their columns.
    for (int place = firstColumn; place <= lastColumn && place <= lastShownColumn; ++place, ++textColumn) {
      if (textColumn >= width) textColumn = 0;
      // A text row shorter than the first one has no text for this cell:
      // the cell is skipped.
      if (textColumn >= texts.size()) continue;
      const MoslaColumn& column = *shown[static_cast<std::size_t>(place)];
      MoslaCellPtr cell = cellAt(rowIdx, column);
      if (!cell) continue;
      const Value oldValue = cell->value();
      Value value = filteredCellValue(column, Value(texts[textColumn]), oldValue);
      // A cell that refuses the value is left alone and the paste goes on with the next one.
      if (!canChangeCellValue(*cell, value, oldValue)) continue;
      MoslaRow& row = cell->row();
      row.state = MoslaRowState::updated;
      cell->setValue(value);
      cell->resetValueForSorting();
      row.incrementVersion();
      // onChanged runs once per changed cell, while listeners hear of the whole paste once, from
      // pasteCellValue.
      if (callbacks_.onChanged) {
        // The column's place in the shown columns' list order.
        int listIndex = 0;
        for (const auto& c : columns_) {
          if (c.get() == &column) break;
          ++listIndex;
        }
        callbacks_.onChanged(MoslaGridOnChangedEvent{listIndex, rowIdx, value, oldValue});
      }
    }
    ++textRow;
  }
}

}  // namespace tavrix
