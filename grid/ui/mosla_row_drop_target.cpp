/*
 * Tells whether a drop would leave the rows as they stand, and announces an accepted drop as an
 * event without moving rows itself.
 */
#include "grid/ui/mosla_row_drop_target.h"

#include <span>

#include "grid/manager/event/mosla_grid_event.h"

namespace tavrix {

bool MoslaRowDropTarget::checkSameDragRows(const MoslaRowPtr& dragged) const {
  const std::vector<MoslaRowPtr>& selecting = stateManager_.currentSelectingRows();
  const std::vector<MoslaRowPtr> rows = selecting.empty() ? std::vector<MoslaRowPtr>{dragged} : selecting;
  const std::span<const MoslaRowPtr> shown = stateManager_.rows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::size_t at = static_cast<std::size_t>(rowIdx_) + i;
    // With rowIdx_ 3 and two dragged rows, shown rows 3 and 4 must carry their keys in that order.
    if (rowIdx_ < 0 || at >= shown.size() || !rows[i] || shown[at]->key != rows[i]->key) return false;
  }
  return true;
}

void MoslaRowDropTarget::handleOnAccept(const MoslaRowPtr& dragged) const {
  const std::vector<MoslaRowPtr>& dragging = stateManager_.dragRows();
  stateManager_.publish(std::make_shared<MoslaGridDragRowsEvent>(
      dragging.empty() ? std::vector<MoslaRowPtr>{dragged} : dragging, rowIdx_));
}

}  // namespace tavrix
