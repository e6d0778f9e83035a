// SelectingState: the selecting position, the selected rows, the drag
// selection and the selection as clipboard text.

#include <algorithm>
#include <cmath>
#include <map>

#include "grid/helper/mosla_platform_helper.h"
#include "grid/manager/mosla_grid_state_manager.h"

namespace tavrix {

using Op = MoslaGridOperation;

void MoslaGridStateManager::setSelectingMode(MoslaGridSelectingMode mode, bool notify) {
  // The grid's own mode wins over the request: single select forces none and multi select forces
  // row.
  if (isSingleSelectMode(mode_)) mode = MoslaGridSelectingMode::none;
  if (mode_ == MoslaGridMode::multiSelect) mode = MoslaGridSelectingMode::row;
  if (mode == selectingMode_) return;
  currentSelectingRows_.clear();
  currentSelectingPosition_.reset();
  selectingMode_ = mode;
  notifyListeners(notify, Op::setSelectingMode);
}

// Needs a selecting mode and a current cell. Editing ends whether selecting starts or stops, but
// the old selection is cleared only on a start, so ending a drag keeps its result.
void MoslaGridStateManager::setSelecting(bool flag, bool notify) {
  if (selectingMode_ == MoslaGridSelectingMode::none || !currentCell_ || flag == isSelecting_) return;
  isSelecting_ = flag;
  if (isEditing_) setEditing(false, false);
  if (flag) clearCurrentSelecting(false);
  notifyListeners(notify, Op::setSelecting);
}

// An invalid position is stored as none, which clears the selecting position. In row mode the
// selected rows are rebuilt from the current row to the new one, silently, so that the
// notification at the end covers both.
void MoslaGridStateManager::setCurrentSelectingPosition(std::optional<MoslaGridCellPosition> position, bool notify) {
  if (selectingMode_ == MoslaGridSelectingMode::none || position == currentSelectingPosition_) return;
  if (isEditing_ && position) setEditing(false, false);
  if (isInvalidCellPosition(position)) position.reset();
  currentSelectingPosition_ = position;
  if (selectingMode_ == MoslaGridSelectingMode::row && position) {
    setCurrentSelectingRowsByRange(currentRowIdx(), position->rowIdx, false);
  }
  notifyListeners(notify, Op::setCurrentSelectingPosition);
}

void MoslaGridStateManager::setCurrentSelectingPositionByCellKey(std::optional<std::uint64_t> cellKey) {
  if (!cellKey) return;
  setCurrentSelectingPosition(cellPositionByCellKey(*cellKey), false);
}

void MoslaGridStateManager::setCurrentSelectingPositionWithOffset(MoslaOffset pointer) {
  if (!currentCell_) return;
  const double rowsTop = gridGlobalOffset_.y + 1 + headerHeight() + columnGroupHeight() + columnHeight() +
                         columnFilterHeight();
  if (pointer.y < rowsTop) return;
  const int r = currentRowIdx().value_or(0);
  const double pitch = rowTotalHeight();
  // y0 is the top of the current row on screen, and the distance from it is counted in rows. With
  // r = 2, a pitch of 46, rowsTop 131 and no scrolling, y0 is 223; a pointer at 300 gives
  // ceil(-1.67) = -1, then |-1 - 2| = row 3, which spans 269 to 315.
  const double y0 = r * pitch + rowsTop - verticalOffset();
  const int rowIdx = std::abs(static_cast<int>(std::ceil((y0 - pointer.y) / pitch)) - r);
  const MoslaOffset directional = toDirectionalOffset(pointer);
  // Matches toDirectionalOffset: a global x in left-to-right layout, but a distance from the
  // grid's right edge in right-to-left.
  double edge = isLTR() ? gridGlobalOffset_.x : 0;
  const std::vector<MoslaColumnPtr> shown = displayColumns();
  for (std::size_t place = 0; place < shown.size(); ++place) {
    const MoslaColumn& column = *shown[place];
    edge += column.width;
    // The first column whose far edge lies beyond the pointer is hit. For right frozen columns
    // rightBlankOffset adds the blank and the scroll offset, the latter cancelling the one added
    // to the pointer, as these columns do not scroll. Past the last column nothing changes.
    const double test = column.frozen == MoslaColumnFrozen::end && showFrozenColumn_ ? edge + rightBlankOffset() : edge;
    if (test > directional.x + horizontalOffset()) {
      setCurrentSelectingPosition(MoslaGridCellPosition{static_cast<int>(place), rowIdx});
      return;
    }
  }
}

void MoslaGridStateManager::setCurrentSelectingRowsByRange(std::optional<int> from, std::optional<int> to,
                                                           bool notify) {
  if (selectingMode_ != MoslaGridSelectingMode::row || !from || !to) return;
  // Either end may be the larger, and both rows are included, hence b + 1 for the end iterator. A
  // range reaching outside the shown rows is refused as a whole and leaves the old rows selected.
  const int a = std::min(*from, *to), b = std::max(*from, *to);
  if (a < 0 || b + 1 > static_cast<int>(rows_.size())) return;
  auto shown = rows_.items();
  currentSelectingRows_.assign(shown.begin() + a, shown.begin() + b + 1);
  notifyListeners(notify, Op::setCurrentSelectingRowsByRange);
}

void MoslaGridStateManager::toggleSelectingRow(std::optional<int> rowIdx, bool notify) {
  if (selectingMode_ != MoslaGridSelectingMode::row) return;
  MoslaRowPtr row = getRowByIdx(rowIdx);
  if (!row) return;
  // The accessor adds the current row and sorts before the key is looked up. A row appended here
  // takes its sorted place at the next call of it.
  auto& selected = currentSelectingRows();
  const bool present =
      std::any_of(selected.begin(), selected.end(), [&](const MoslaRowPtr& r) { return r->key == row->key; });
  if (present) {
    std::erase_if(selected, [&](const MoslaRowPtr& r) { return r->key == row->key; });
  } else {
    selected.push_back(row);
  }
  notifyListeners(notify, Op::toggleSelectingRow);
}

// Reading has side effects: in row mode the row of the current cell is added if it is missing, and
// the rows are sorted by sortIdx, their unsorted order. The reference is to the member itself, so
// changes through it are kept.
std::vector<MoslaRowPtr>& MoslaGridStateManager::currentSelectingRows() {
  if (selectingMode_ == MoslaGridSelectingMode::row && currentCellPosition_) {
    MoslaRowPtr current = getRowByIdx(currentCellPosition_->rowIdx);
    if (current && std::find(currentSelectingRows_.begin(), currentSelectingRows_.end(), current) ==
                       currentSelectingRows_.end()) {
      currentSelectingRows_.push_back(current);
    }
  }
  std::stable_sort(currentSelectingRows_.begin(), currentSelectingRows_.end(),
                   [](const MoslaRowPtr& a, const MoslaRowPtr& b) { return a->sortIdx < b->sortIdx; });
  return currentSelectingRows_;
}

void MoslaGridStateManager::setAllCurrentSelecting() {
  if (rows_.empty() || selectingMode_ == MoslaGridSelectingMode::none) return;
  const int lastRow = static_cast<int>(rows_.size()) - 1;
  const int lastColumn = static_cast<int>(columns_.size()) - 1;
  auto makeFirstCellCurrent = [this] {
    setCurrentCell(firstCell(), 0, false);
    if (isEditing_) setEditing(false, false);
  };
  if (selectingMode_ == MoslaGridSelectingMode::row) {
    if (!currentCell_) makeFirstCellCurrent();
    // Set directly, because setCurrentSelectingPosition would select from the current row down,
    // and not from row 0.
    currentSelectingPosition_ = MoslaGridCellPosition{lastColumn, lastRow};
    setCurrentSelectingRowsByRange(0, lastRow);
    return;
  }
  // Cell and horizontal mode span from the current cell to the selecting position, so the first
  // cell must be current for the span to cover the grid.
  makeFirstCellCurrent();
  setCurrentSelectingPosition(MoslaGridCellPosition{lastColumn, lastRow});
}

void MoslaGridStateManager::clearCurrentSelecting(bool notify) {
  currentSelectingPosition_.reset();
  if (!currentSelectingRows().empty()) currentSelectingRows_ = {};
  notifyListeners(notify, Op::clearCurrentSelecting);
}

void MoslaGridStateManager::handleAfterSelectingRow(const MoslaCellPtr& cell, Value value) {
  changeCellValue(cell, std::move(value), {.notify = false});
  setKeepFocus(true, false);
  notifyListeners(true, Op::handleAfterSelectingRow);
}

bool MoslaGridStateManager::isSelectingInteraction() const {
  if (selectingMode_ == MoslaGridSelectingMode::none) return false;
  const MoslaHeldKeys held = heldKeys();
  if (!held.shift && !held.ctrl && !held.meta) return false;
  return currentCell_ != nullptr;
}

// The first and last display column selected on a row in horizontal mode.
std::optional<std::pair<int, int>> MoslaGridStateManager::horizontalSelectionSpan(int rowIdx) const {
  // Both positions must be set; the two callers check this first.
  const auto& current = *currentCellPosition_;
  const auto& selecting = *currentSelectingPosition_;
  const int cr = current.rowIdx.value_or(0), sr = selecting.rowIdx.value_or(0);
  const int cc = current.columnIdx.value_or(0), sc = selecting.columnIdx.value_or(0);
  // Orders the two ends by row and then by column. With 5 columns, the current cell at row 1,
  // column 3 and the selection at row 3, column 1, row 1 gives 3 to 4, row 2 gives 0 to 4, row 3
  // gives 0 to 1, and other rows give no span.
  const bool currentFirst = cr < sr || (cr == sr && sc >= cc);
  const int startRow = currentFirst ? cr : sr, endRow = currentFirst ? sr : cr;
  const int startColumn = currentFirst ? cc : sc, endColumn = currentFirst ? sc : cc;
  const int last = static_cast<int>(columns_.size()) - 1;
  if (rowIdx < startRow || rowIdx > endRow) return std::nullopt;
  if (startRow == endRow) return std::pair{std::min(startColumn, endColumn), std::max(startColumn, endColumn)};
  if (rowIdx == startRow) return std::pair{startColumn, last};
  if (rowIdx == endRow) return std::pair{0, endColumn};
  return std::pair{0, last};
}

// Row mode gives an empty list, as its selection is kept as rows. The stored columns are display
// places, so they are turned into fields through displayColumns, and places beyond the list are
// skipped.
std::vector<MoslaGridSelectingCellPosition> MoslaGridStateManager::currentSelectingPositionList() const {
  std::vector<MoslaGridSelectingCellPosition> list;
  if (!currentCellPosition_ || !currentSelectingPosition_) return list;
  const std::vector<MoslaColumnPtr> shown = displayColumns();
  const int cr = currentCellPosition_->rowIdx.value_or(0), sr = currentSelectingPosition_->rowIdx.value_or(0);
  const int cc = currentCellPosition_->columnIdx.value_or(0), sc = currentSelectingPosition_->columnIdx.value_or(0);
  if (selectingMode_ == MoslaGridSelectingMode::cell) {
    for (int r = std::min(cr, sr); r <= std::max(cr, sr); ++r) {
      for (int c = std::min(cc, sc); c <= std::max(cc, sc); ++c) {
        if (c < static_cast<int>(shown.size())) list.push_back({shown[static_cast<std::size_t>(c)]->field, r});
      }
    }
  } else if (selectingMode_ == MoslaGridSelectingMode::horizontal) {
    for (int r = std::min(cr, sr); r <= std::max(cr, sr); ++r) {
      auto span = horizontalSelectionSpan(r);
      if (!span) continue;
      for (int c = span->first; c <= span->second && c < static_cast<int>(shown.size()); ++c) {
        list.push_back({shown[static_cast<std::size_t>(c)]->field, r});
      }
    }
  }
  return list;
}

// Selected rows win, then the selected cells, then the current cell alone. Columns are joined by
// tabs and lines by the platform's line terminator.
std::string MoslaGridStateManager::currentSelectingText() {
  const std::string& separator = MoslaPlatformHelper::lineTerminator();
  const std::vector<MoslaColumnPtr> shown = displayColumns();
  auto joinLines = [&](const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (i > 0) text += separator;
      text += lines[i];
    }
    return text;
  };
  if (selectingMode_ == MoslaGridSelectingMode::row && !currentSelectingRows().empty()) {
    std::vector<std::string> lines;
    for (const auto& row : currentSelectingRows()) {
      std::string line;
      for (std::size_t c = 0; c < shown.size(); ++c) {
        if (c > 0) line += '\t';
        MoslaCell* cell = row->cells.find(shown[c]->field);
        // A missing cell still gets a text, so the tabs keep the columns aligned.
        line += cell ? moslaTextOf(cell->value()) : std::string("null");
      }
      lines.push_back(std::move(line));
    }
    return joinLines(lines);
  }
  if (currentCellPosition_ && currentSelectingPosition_) {
    // The map brings the rows into ascending order, and the sort by place does the same for the
    // cells of a row. Here a missing cell is left out, unlike in row mode.
    std::map<int, std::vector<std::pair<int, std::string>>> byRow;
    for (const auto& entry : currentSelectingPositionList()) {
      MoslaRowPtr row = getRowByIdx(entry.rowIdx);
      MoslaCell* cell = row ? row->cells.find(entry.field) : nullptr;
      if (!cell) continue;
      int place = 0;
      for (std::size_t c = 0; c < shown.size(); ++c) {
        if (shown[c]->field == entry.field) place = static_cast<int>(c);
      }
      byRow[entry.rowIdx].emplace_back(place, moslaTextOf(cell->value()));
    }
    std::vector<std::string> lines;
    for (auto& [rowIdx, values] : byRow) {
      std::stable_sort(values.begin(), values.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
      std::string line;
      for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) line += '\t';
        line += values[i].second;
      }
      lines.push_back(std::move(line));
    }
    return joinLines(lines);
  }
  if (!currentCellPosition_) return "";
  return currentCell_ ? moslaTextOf(currentCell_->value()) : std::string("null");
}

bool MoslaGridStateManager::isSelectedCell(const MoslaColumn& column, int rowIdx) const {
  if (selectingMode_ == MoslaGridSelectingMode::none || !currentCellPosition_ || !currentSelectingPosition_) {
    return false;
  }
  const auto place = columnIndex(column);
  if (!place) return false;
  if (selectingMode_ == MoslaGridSelectingMode::cell) {
    const int cr = currentCellPosition_->rowIdx.value_or(0), sr = currentSelectingPosition_->rowIdx.value_or(0);
    const int cc = currentCellPosition_->columnIdx.value_or(0), sc = currentSelectingPosition_->columnIdx.value_or(0);
    return rowIdx >= std::min(cr, sr) && rowIdx <= std::max(cr, sr) && *place >= std::min(cc, sc) &&
           *place <= std::max(cc, sc);
  }
  if (selectingMode_ == MoslaGridSelectingMode::horizontal) {
    auto span = horizontalSelectionSpan(rowIdx);
    return span && *place >= span->first && *place <= span->second;
  }
  // Row mode ends up here, since its selection lives in the row list and not in a span of cells.
  return false;
}

}  // namespace tavrix
