#pragma once

// A grid row as the place where dragged rows land (a drag of MoslaRow data
// that other code started: the grid's own views start none). It refuses
// rows dropped where they already stand: the dragged rows (the current
// selecting rows while there are any, else the dragged row) that lie, in
// order, from the target row on. A run that would reach past the last row
// is taken. A drop moves the grid's dragging rows (else the dragged row) to
// the target row through a MoslaGridDragRowsEvent.
//
//   MoslaRowDropTarget target(state, rowIdx);
//   if (target.handleOnWillAccept(dragged)) target.handleOnAccept(dragged);

#include "grid/manager/mosla_grid_state_manager.h"

namespace tavrix {

class MoslaRowDropTarget {
 public:
  MoslaRowDropTarget(MoslaGridStateManager& stateManager, int rowIdx) : stateManager_(stateManager), rowIdx_(rowIdx) {}

  bool handleOnWillAccept(const MoslaRowPtr& dragged) const { return !checkSameDragRows(dragged); }
  // The dragged rows already stand from the target row on.
  bool checkSameDragRows(const MoslaRowPtr& dragged) const;
  void handleOnAccept(const MoslaRowPtr& dragged) const;

 private:
  MoslaGridStateManager& stateManager_;
  int rowIdx_;
};

}  // namespace tavrix
