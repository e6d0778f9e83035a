#pragma once

// The identifiers of the state manager's operations that change what a view
// shows. A notification carries the set of the operations that changed
// something since the previous one; each view listens to the operations that
// concern it (MoslaNotifierFilterResolverDefault).

#include <bitset>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace tavrix {

enum class MoslaGridOperation : std::uint8_t {
  // Columns (ColumnState, ColumnGroupState, LayoutState)
  toggleSortColumn,
  sortAscending,
  sortDescending,
  sortBySortIdx,
  hideColumn,
  moveColumn,
  insertColumns,
  removeColumns,
  toggleFrozenColumn,
  removeColumnsInColumnGroup,
  setShowColumnGroups,
  notifyChangedShowFrozenColumn,
  setShowColumnTitle,
  setShowColumnFilter,
  setShowColumnFooter,
  setShowLoading,
  // Rows (RowState, PaginationRowState, RowGroupState, FilteringRowState)
  insertRows,
  prependRows,
  appendRows,
  removeCurrentRow,
  removeRows,
  removeAllRows,
  moveRowsByIndex,
  setRowChecked,
  toggleAllRowChecked,
  setPage,
  setPageSize,
  setRowGroup,
  toggleExpandedRowGroup,
  setFilter,
  // Cursor, editing and selection (CellState, EditingState, SelectingState)
  setCurrentCell,
  clearCurrentCell,
  setCurrentCellPosition,
  updateCurrentCellPosition,
  setEditing,
  changeCellValue,
  pasteCellValue,
  setSelectingMode,
  setSelecting,
  setCurrentSelectingPosition,
  setCurrentSelectingRowsByRange,
  toggleSelectingRow,
  setAllCurrentSelecting,
  clearCurrentSelecting,
  handleAfterSelectingRow,
  // Grid-wide (GridState, FocusState, SidebarState, keyboard actions)
  resetCurrentState,
  setKeepFocus,
  setSidebarVisible,
  setSidebarMode,
  setSidebarWidth,
  moveCurrentCell,
  keyboardAction,
  count
};

// A set of operation identifiers.
class MoslaGridOperationSet {
 public:
  MoslaGridOperationSet() = default;
  MoslaGridOperationSet(std::initializer_list<MoslaGridOperation> operations) {
    for (auto operation : operations) add(operation);
  }
  void add(MoslaGridOperation operation) { bits_.set(static_cast<std::size_t>(operation)); }
  void addAll(const MoslaGridOperationSet& other) { bits_ |= other.bits_; }
  bool contains(MoslaGridOperation operation) const { return bits_.test(static_cast<std::size_t>(operation)); }
  bool intersects(const MoslaGridOperationSet& other) const { return (bits_ & other.bits_).any(); }
  bool empty() const { return bits_.none(); }
  std::size_t size() const { return bits_.count(); }
  void clear() { bits_.reset(); }
  bool operator==(const MoslaGridOperationSet&) const = default;

 private:
  std::bitset<static_cast<std::size_t>(MoslaGridOperation::count)> bits_;
};

}  // namespace tavrix
