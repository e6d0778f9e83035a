// KeyboardState: moving the current cell and the selecting position by one
// step, to a row, or to an edge, scrolling the body to keep them in view.

#include <algorithm>

#include "grid/manager/event/mosla_grid_event.h"
#include "grid/manager/mosla_grid_state_manager.h"

namespace tavrix {

// Guards run first, then the target is worked out, the cell there becomes current, and the body
// scrolls last. force lifts the editing check alone; the canNotMoveCell check still applies.
void MoslaGridStateManager::moveCurrentCell(MoslaMoveDirection direction, bool force, bool notify) {
  if (!currentCell_) return;
  if (!force && isEditing_ && isHorizontal(direction)) {
    const MoslaColumn& column = currentCell_->column();
    if (!column.type->isSelect() && !column.readOnly) return;
  }
  // A blocked step is published as an event with the unmoved position, so listeners can react to
  // it; the other early returns publish nothing.
  if (currentCellPosition_ && canNotMoveCell(currentCellPosition_, direction)) {
    publish(std::make_shared<MoslaGridCannotMoveCurrentCellEvent>(*currentCellPosition_, direction));
    return;
  }
  if (!currentCellPosition_) return;
  // Copied by value, because the scroll at the end needs the old place even if setCurrentCell has
  // replaced the member by then.
  const MoslaGridCellPosition before = *currentCellPosition_;
  const MoslaGridCellPosition target = cellPositionToMove(before, direction);
  // A step off either end of the column order comes back without a column index and must stop
  // here, before the index is used on columns_.
  if (!target.columnIdx || !target.rowIdx) return;
  const MoslaColumnPtr& column = columns_.at(static_cast<std::size_t>(*target.columnIdx));
  setCurrentCell(cellAt(*target.rowIdx, *column), target.rowIdx, notify);
  // Both scroll helpers add the step themselves, so they get the index moved from and not the
  // target.
  if (isHorizontal(direction)) {
    moveScrollByColumn(direction, before.columnIdx);
  } else {
    moveScrollByRow(direction, before.rowIdx);
  }
}

// Takes a place in display order but returns an index into columns_, so the result must not be fed
// back in as a position. With the order {2, 0, 1}, moving right from place 0 reads place 1 and
// returns column 0. The row is stepped without a check against the row count; moveCurrentCell has
// called canNotMoveCell before.
MoslaGridCellPosition MoslaGridStateManager::cellPositionToMove(const MoslaGridCellPosition& position,
                                                                 MoslaMoveDirection direction) const {
  const std::vector<int> order = columnIndexesByShowFrozen();
  auto listIndex = [&](int place) -> std::optional<int> {
    if (place < 0 || place >= static_cast<int>(order.size())) return std::nullopt;
    return order[static_cast<std::size_t>(place)];
  };
  const int column = position.columnIdx.value_or(0), row = position.rowIdx.value_or(0);
  switch (direction) {
    case MoslaMoveDirection::up: return {listIndex(column), row - 1};
    case MoslaMoveDirection::down: return {listIndex(column), row + 1};
    case MoslaMoveDirection::left: return {listIndex(column - 1), row};
    case MoslaMoveDirection::right: return {listIndex(column + 1), row};
  }
  return {};
}

// Extends the selection from its present end, or from the current cell when no selecting position
// exists yet. It stays in display places throughout, unlike cellPositionToMove, since a selecting
// position stores places and not indexes into columns_.
void MoslaGridStateManager::moveSelectingCell(MoslaMoveDirection direction) {
  const std::optional<MoslaGridCellPosition> start =
      currentSelectingPosition_ ? currentSelectingPosition_ : currentCellPosition_;
  if (!start || canNotMoveCell(start, direction)) return;
  MoslaGridCellPosition moved = *start;
  switch (direction) {
    case MoslaMoveDirection::left: moved.columnIdx = *moved.columnIdx - 1; break;
    case MoslaMoveDirection::right: moved.columnIdx = *moved.columnIdx + 1; break;
    case MoslaMoveDirection::up: moved.rowIdx = moved.rowIdx.value_or(0) - 1; break;
    case MoslaMoveDirection::down: moved.rowIdx = moved.rowIdx.value_or(0) + 1; break;
  }
  setCurrentSelectingPosition(moved);
  if (isHorizontal(direction)) {
    moveScrollByColumn(direction, start->columnIdx);
  } else {
    moveScrollByRow(direction, start->rowIdx);
  }
}

namespace {
// std::clamp needs a low bound no greater than the high one, so count must be at least 1; both
// callers return on empty rows first. With 10 rows, 12 becomes 9 and -3 becomes 0.
int clampRow(int rowIdx, int count) { return std::clamp(rowIdx, 0, count - 1); }
// Undoes the step that moveScrollByRow adds. To show row 7 after a move down it passes 6, which
// becomes 7 again there; after a move up it passes 8.
int scrollFrom(int rowIdx, MoslaMoveDirection direction) {
  return direction == MoslaMoveDirection::down ? rowIdx - 1 : rowIdx + 1;
}
}  // namespace

void MoslaGridStateManager::moveCurrentCellByRowIdx(int rowIdx, MoslaMoveDirection direction) {
  if (!isVertical(direction) || rows_.empty()) return;
  rowIdx = clampRow(rowIdx, static_cast<int>(rows_.size()));
  std::optional<std::string> field = currentColumnField();
  if (!field) {
    if (columns_.empty()) return;
    field = columns_.at(0)->field;
  }
  MoslaRowPtr row = getRowByIdx(rowIdx);
  const MoslaCellPtr* cell = row->cells.findPtr(*field);
  if (!cell) return;
  setCurrentCell(*cell, rowIdx, true);
  moveScrollByRow(direction, scrollFrom(rowIdx, direction));
}

void MoslaGridStateManager::moveSelectingCellByRowIdx(int rowIdx, MoslaMoveDirection direction) {
  if (rows_.empty()) return;
  rowIdx = clampRow(rowIdx, static_cast<int>(rows_.size()));
  if (!currentCell_) return;
  const auto& from = currentSelectingPosition_ ? currentSelectingPosition_ : currentCellPosition_;
  const std::optional<int> column = from ? from->columnIdx : std::nullopt;
  setCurrentSelectingPosition(MoslaGridCellPosition{column, rowIdx});
  moveScrollByRow(direction, scrollFrom(rowIdx, direction));
}

void MoslaGridStateManager::moveCurrentCellToEdgeOfColumns(MoslaMoveDirection direction, bool force, bool notify) {
  if (!isHorizontal(direction) || (!force && isEditing_) || !currentCell_ || columns_.empty()) return;
  const std::vector<int> order = columnIndexesByShowFrozen();
  // order holds indexes into columns_ arranged by display place, so its two ends name the
  // outermost columns on screen. With {2, 0, 1}, left goes to column 2 and right to column 1.
  const int listIndex = direction == MoslaMoveDirection::left ? order.front() : order.back();
  const MoslaColumnPtr& column = columns_.at(static_cast<std::size_t>(listIndex));
  const std::optional<int> rowIdx = currentRowIdx();
  if (!rowIdx) return;
  setCurrentCell(cellAt(*rowIdx, *column), rowIdx, notify);
  // A shown frozen column lies outside the scrolled body, so the offset can stay as it is.
  if (showFrozenColumn_ && column->isFrozen()) return;
  scroll_->horizontal.jumpTo(direction == MoslaMoveDirection::left ? 0 : maxScrollHorizontal());
}

void MoslaGridStateManager::moveCurrentCellToEdgeOfRows(MoslaMoveDirection direction) {
  if (!isVertical(direction) || isEditing_ || rows_.empty()) return;
  std::optional<std::string> field = currentColumnField();
  if (!field) {
    if (columns_.empty()) return;
    field = columns_.at(0)->field;
  }
  const int rowIdx = direction == MoslaMoveDirection::up ? 0 : static_cast<int>(rows_.size()) - 1;
  const MoslaCellPtr* cell = getRowByIdx(rowIdx)->cells.findPtr(*field);
  if (!cell) return;
  setCurrentCell(*cell, rowIdx, true);
  scroll_->vertical.jumpTo(direction == MoslaMoveDirection::up ? 0 : maxScrollVertical());
}

void MoslaGridStateManager::moveSelectingCellToEdgeOfColumns(MoslaMoveDirection direction) {
  if (!isHorizontal(direction) || isEditing_ || !currentCell_) return;
  const int column = direction == MoslaMoveDirection::left ? 0 : static_cast<int>(columns_.size()) - 1;
  const auto& from = currentSelectingPosition_ ? currentSelectingPosition_ : currentCellPosition_;
  setCurrentSelectingPosition(MoslaGridCellPosition{column, from ? from->rowIdx : std::nullopt});
  scroll_->horizontal.jumpTo(direction == MoslaMoveDirection::left ? 0 : maxScrollHorizontal());
}

// Changes the row and carries the column over from the selecting position, or from the current
// cell if there is none.
void MoslaGridStateManager::moveSelectingCellToEdgeOfRows(MoslaMoveDirection direction) {
  if (!isVertical(direction) || isEditing_ || !currentCell_) return;
  const auto& from = currentSelectingPosition_ ? currentSelectingPosition_ : currentCellPosition_;
  const int rowIdx = direction == MoslaMoveDirection::up ? 0 : static_cast<int>(rows_.size()) - 1;
  setCurrentSelectingPosition(MoslaGridCellPosition{from ? from->columnIdx : std::nullopt, rowIdx});
  scroll_->vertical.jumpTo(direction == MoslaMoveDirection::up ? 0 : maxScrollVertical());
}

}  // namespace tavrix
