// RowState, RowGroupState, DraggingRowState and PaginationRowState: the
// rows, their unsorted order (sortIdx), check boxes, moves and pages.

#include <algorithm>
#include <cmath>

#include "grid/manager/mosla_grid_state_manager.h"

namespace tavrix {

using Op = MoslaGridOperation;

namespace {

// Rows are matched by key and not by pointer, so a separate row object with the same key counts as
// the same row.
bool sameKey(const MoslaRowPtr& a, const MoslaRowPtr& b) { return a->key == b->key; }

bool containsKey(const std::vector<MoslaRowPtr>& rows, const MoslaRowPtr& row) {
  return std::any_of(rows.begin(), rows.end(), [&](const MoslaRowPtr& r) { return sameKey(r, row); });
}

}  // namespace

std::optional<int> MoslaGridStateManager::currentRowIdx() const {
  return currentCellPosition_ ? currentCellPosition_->rowIdx : std::nullopt;
}

MoslaRowPtr MoslaGridStateManager::currentRow() const { return getRowByIdx(currentRowIdx()); }

// The index counts the rows as shown, not the original list. A missing or out-of-range index gives
// null.
MoslaRowPtr MoslaGridStateManager::getRowByIdx(std::optional<int> index) const {
  auto shown = rows_.items();
  if (!index || *index < 0 || *index >= static_cast<int>(shown.size())) return nullptr;
  return shown[static_cast<std::size_t>(*index)];
}

std::vector<MoslaRowPtr> MoslaGridStateManager::checkedRows() const {
  std::vector<MoslaRowPtr> result;
  for (const auto& row : rows_) {
    if (row->checked) result.push_back(row);
  }
  return result;
}

std::vector<MoslaRowPtr> MoslaGridStateManager::checkedRowsViaSelect() const {
  std::vector<MoslaRowPtr> result;
  for (const auto& row : rows_) {
    if (row->checkedViaSelect()) result.push_back(row);
  }
  return result;
}

// No value stands for a mix of checked and unchecked rows, and the loop stops at the first proof
// of it. An empty grid counts as unchecked.
std::optional<bool> MoslaGridStateManager::tristateCheckedRow() const {
  if (rows_.empty()) return false;
  bool sawChecked = false, sawUnchecked = false;
  for (const auto& row : rows_) {
    (row->checked ? sawChecked : sawUnchecked) = true;
    if (sawChecked && sawUnchecked) return std::nullopt;
  }
  return sawChecked;
}

// Gives the new rows sortIdx values that follow from their neighbour and makes room by raising the
// old ones. With sortIdx 0, 1, 2 and two rows inserted at 1, the new rows get 1 and 2, and the old
// 1 and 2 become 3 and 4. Negative and too large indexes are pulled into range.
void MoslaGridStateManager::insertRowsAt(int index, std::vector<MoslaRowPtr> newRows) {
  if (newRows.empty()) return;
  const int shown = static_cast<int>(rows_.size());
  const int safeIndex = index < 0 ? 0 : std::min(index, shown);
  const bool atEnd = shown > 0 && index >= shown;
  MoslaRowPtr reference = shown == 0 ? nullptr : (atEnd ? rows_.items().back() : rows_.at(static_cast<std::size_t>(safeIndex)));
  const int start = reference ? reference->sortIdx + (atEnd ? 1 : 0) : 0;
  const int count = static_cast<int>(newRows.size());
  for (int i = 0; i < count; ++i) newRows[static_cast<std::size_t>(i)]->sortIdx = start + i;
  auto& original = rows_.originalItemsForUpdate();
  // Under a sort the list order says nothing about sortIdx, so the whole original list is compared
  // by number.
  if (hasSortedColumn()) {
    for (const auto& row : original) {
      if (row->sortIdx >= start) row->sortIdx += count;
    }
  } else if (!atEnd) {
    // Unsorted, the rows from the reference onward are the ones to raise. With no shown rows there
    // is no reference and from stays 0, since the new rows were numbered from 0.
    std::size_t from = 0;
    if (reference) {
      auto it = std::find(original.begin(), original.end(), reference);
      from = it == original.end() ? original.size() : static_cast<std::size_t>(it - original.begin());
    }
    for (std::size_t i = from; i < original.size(); ++i) original[i]->sortIdx += count;
  }
  for (const auto& row : newRows) row->state = MoslaRowState::added;
  // insertAll takes its vector over, while initializeRows still needs the rows, so a copy of the
  // pointers is handed in.
  std::vector<MoslaRowPtr> inserted = newRows;
  rows_.insertAll(static_cast<std::size_t>(safeIndex), std::move(inserted));
  initializeRows(columns_.originalList(), newRows, false);
  if (isPaginated()) resetPage(true, false);
}

void MoslaGridStateManager::insertRows(int index, std::vector<MoslaRowPtr> newRows, bool notify) {
  if (newRows.empty()) return;
  // Read before the move below, after which newRows can no longer be relied on for its size.
  const int count = static_cast<int>(newRows.size());
  insertRowsAt(index, std::move(newRows));
  if (currentCell_) updateCurrentCellPosition(false);
  // The selecting position is a bare index and must be shifted by hand. Two rows inserted at 3
  // turn row 5 into 7; an insert at 6 leaves it.
  if (currentSelectingPosition_ && currentSelectingPosition_->rowIdx && *currentSelectingPosition_->rowIdx >= index) {
    currentSelectingPosition_->rowIdx = *currentSelectingPosition_->rowIdx + count;
  }
  notifyListeners(notify, Op::insertRows);
}

void MoslaGridStateManager::appendRows(std::vector<MoslaRowPtr> newRows) {
  if (newRows.empty()) return;
  insertRowsAt(static_cast<int>(rows_.size()), std::move(newRows));
  notifyListeners(true, Op::appendRows);
}

void MoslaGridStateManager::prependRows(std::vector<MoslaRowPtr> newRows) {
  if (newRows.empty()) return;
  const int count = static_cast<int>(newRows.size());
  insertRowsAt(0, std::move(newRows));
  if (currentCell_ && currentCellPosition_ && currentCellPosition_->rowIdx) {
    currentCellPosition_->rowIdx = *currentCellPosition_->rowIdx + count;
    // Raises the offset by the height of the new rows, so the rows in view stay in place.
    scrollByDirection(MoslaMoveDirection::up, verticalOffset() + count * rowTotalHeight());
  }
  if (currentSelectingPosition_ && currentSelectingPosition_->rowIdx) {
    currentSelectingPosition_->rowIdx = *currentSelectingPosition_->rowIdx + count;
  }
  notifyListeners(true, Op::prependRows);
}

void MoslaGridStateManager::removeCurrentRow() {
  auto index = currentRowIdx();
  if (!index || *index < 0 || *index >= static_cast<int>(rows_.size())) return;
  rows_.removeAt(static_cast<std::size_t>(*index));
  resetCurrentState(false);
  notifyListeners(true, Op::removeCurrentRow);
}

void MoslaGridStateManager::removeRows(const std::vector<MoslaRowPtr>& removed, bool notify) {
  if (removed.empty()) return;
  MoslaRowPtr current = currentRow();
  if (current && containsKey(removed, current)) resetCurrentState(false);
  // Removing rows shifts indexes, so the selected cell is remembered by key and looked up again
  // afterwards.
  std::optional<std::uint64_t> selectingCellKey;
  if (currentSelectingPosition_) {
    MoslaRowPtr row = getRowByIdx(currentSelectingPosition_->rowIdx);
    const int column = currentSelectingPosition_->columnIdx.value_or(-1);
    if (row && column >= 0 && column < static_cast<int>(row->cells.size())) {
      selectingCellKey = row->cells.at(static_cast<std::size_t>(column)).second->key;
    }
  }
  rows_.removeWhereFromOriginal([&](const MoslaRowPtr& row) { return containsKey(removed, row); });
  updateCurrentCellPosition(false);
  if (currentSelectingPosition_) {
    // Cleared first, so the setter does not take an equal index for no change, and so the position
    // stays empty when no key was found.
    currentSelectingPosition_.reset();
    setCurrentSelectingPositionByCellKey(selectingCellKey);
  }
  std::erase_if(currentSelectingRows_, [&](const MoslaRowPtr& row) { return containsKey(removed, row); });
  notifyListeners(notify, Op::removeRows);
}

void MoslaGridStateManager::removeAllRows(bool notify) {
  if (rows_.originalLength() == 0) return;
  rows_.clearFromOriginal();
  resetCurrentState(false);
  notifyListeners(notify, Op::removeAllRows);
}

void MoslaGridStateManager::moveRowsByIndex(const std::vector<MoslaRowPtr>& moved, std::optional<int> index,
                                            bool notify) {
  if (moved.empty() || !index) return;
  int target = *index;
  const int count = static_cast<int>(moved.size());
  // The moved rows leave the list before they go back in, so the target may be at most the size
  // less their count. Of 10 rows, moving 3 to index 9 gives 10 - 3 = 7, the end of the remaining
  // 7.
  if (target + count > static_cast<int>(rows_.size())) target = static_cast<int>(rows_.size()) - count;
  const int lastOriginal = static_cast<int>(rows_.originalLength()) - 1;
  if (isPaginated() && page_ > 1 && target + pageRangeFrom() > lastOriginal) target = lastOriginal;
  target = std::max(target, 0);
  rows_.removeWhereFromOriginal([&](const MoslaRowPtr& row) { return containsKey(moved, row); });
  rows_.insertAll(static_cast<std::size_t>(target), moved);
  // Renumbers the original list from 0, so the new order counts as the unsorted order.
  int sortIdx = 0;
  for (const auto& row : rows_.originalList()) row->sortIdx = sortIdx++;
  updateCurrentCellPosition(false);
  if (callbacks_.onRowsMoved) callbacks_.onRowsMoved(MoslaGridOnRowsMovedEvent{target, moved});
  notifyListeners(notify, Op::moveRowsByIndex);
}

void MoslaGridStateManager::setRowChecked(const MoslaRowPtr& row, bool flag, bool notify, bool checkedViaSelect) {
  if (!row) return;
  // Marks the listed row rather than the one passed in, which may be a different object with the
  // same key. If none matches, no notification is sent.
  for (const auto& shown : rows_) {
    if (sameKey(shown, row)) {
      shown->setChecked(flag, checkedViaSelect);
      notifyListeners(notify, Op::setRowChecked);
      return;
    }
  }
}

void MoslaGridStateManager::toggleAllRowChecked(bool flag, bool notify) {
  for (const auto& row : rows_) row->setChecked(flag, false);
  notifyListeners(notify, Op::toggleAllRowChecked);
}

// --- Row groups ---

std::vector<MoslaRowPtr> MoslaGridStateManager::iterateAllMainRowGroup() const {
  std::vector<MoslaRowPtr> result;
  for (const auto& row : rows_.originalList()) {
    if (row->isMain()) result.push_back(row);
  }
  return result;
}

std::vector<MoslaRowPtr> MoslaGridStateManager::iterateAllRowAndGroup() const { return iterateAllMainRowGroup(); }

void MoslaGridStateManager::setRowGroup(bool notify) {
  std::vector<MoslaRowPtr> all = rows_.originalList();
  rows_.clearFromOriginal();
  rows_.addAll(std::move(all));
  if (isPaginated()) resetPage(true, false);
  notifyListeners(notify, Op::setRowGroup);
}

// --- Pagination ---

int MoslaGridStateManager::totalPage() const {
  // Counted as double so that the division keeps its fraction: 41 rows at 20 a page give 2.05 and
  // so 3 pages.
  const auto count = static_cast<double>(rows_.filterOrOriginalList().size());
  return static_cast<int>(std::ceil(count / pageSize_));
}

// A page past the end becomes the last page, which is 0 when there are no rows; a page below 1
// becomes 1 if there are pages.
int MoslaGridStateManager::adjustPage() const {
  const int total = totalPage();
  if (page_ > total) return total;
  if (page_ > 0 || total < 1) return page_;
  return 1;
}

void MoslaGridStateManager::setPage(int page, bool resetCurrent, bool notify) {
  page_ = page;
  const long n = static_cast<long>(rows_.filterOrOriginalList().size());
  // The range is cut at the row count: page 3 at 20 a page with 45 rows runs from 40 to 45.
  const long end = std::min(static_cast<long>(page) * pageSize_, n);
  const long first = std::max(static_cast<long>(pageSize_) * (page - 1), 0L);
  pageRange_.setRange(first, end);
  rows_.setRange(pageRange_);
  if (resetCurrent) {
    clearCurrentCell(false);
    clearCurrentSelecting(false);
  }
  notifyListeners(notify, Op::setPage);
}

void MoslaGridStateManager::resetPage(bool resetCurrent, bool notify) { setPage(adjustPage(), resetCurrent, notify); }

void MoslaGridStateManager::setPageSize(int size, bool notify) {
  // The size is the divisor in totalPage, so 0 and below are refused. The page range is unchanged
  // until setPage runs again.
  if (size <= 0) return;
  pageSize_ = size;
  notifyListeners(notify, Op::setPageSize);
}

}  // namespace tavrix
