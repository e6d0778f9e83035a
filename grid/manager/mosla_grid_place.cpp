/*
 * Reads the sort and the current cell out of one state manager and replays them on another through
 * its ordinary sort and cell calls. The sort comes first, because the current cell is set with a
 * row index and sorting changes the indexes.
 */
#include "grid/manager/mosla_grid_place.h"

#include "grid/manager/mosla_grid_state_manager.h"

namespace tavrix {

MoslaGridPlace MoslaGridPlace::of(const MoslaGridStateManager& state) {
  MoslaGridPlace place;
  for (const auto& column : state.columns()) {
    // The first sorted column in column order is the one remembered.
    if (column->sort == MoslaColumnSort::none) continue;
    place.sortField = column->field;
    place.sort = column->sort;
    break;
  }
  const auto& position = state.currentCellPosition();
  const auto field = state.currentColumnField();
  const auto rows = state.rows();
  if (position && position->rowIdx && field && *position->rowIdx >= 0 &&
      *position->rowIdx < static_cast<int>(rows.size())) {
    place.currentRow = rows[static_cast<std::size_t>(*position->rowIdx)]->key;
    place.currentField = *field;
  }
  return place;
}

void MoslaGridPlace::restoreIn(MoslaGridStateManager& state) const {
  for (const auto& column : state.columns()) {
    // With no sort remembered, every column wants none, which also undoes a sort the new grid
    // started with.
    const MoslaColumnSort wanted = column->field == sortField ? sort : MoslaColumnSort::none;
    if (column->sort == wanted) continue;
    switch (wanted) {
      case MoslaColumnSort::ascending: state.sortAscending(column); break;
      case MoslaColumnSort::descending: state.sortDescending(column); break;
      // The rows back in the order they came.
      case MoslaColumnSort::none: state.sortBySortIdx(column); break;
    }
  }
  if (!currentRow) return;
  // Read after sorting: a row now standing fourth is passed on with index 3, wherever it stood
  // before.
  const auto rows = state.rows();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (!(rows[r]->key == *currentRow)) continue;
    if (const MoslaCellPtr* cell = rows[r]->cells.findPtr(currentField)) state.setCurrentCell(*cell, static_cast<int>(r));
    return;
  }
}

}  // namespace tavrix
