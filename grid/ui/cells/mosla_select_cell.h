#pragma once

// MoslaSelectCell: the editor of a select column's cell while the grid
// edits it: the cell's value as a read-only text with a drop-down arrow;
// a tap, F2 or Space opens the menu of the column's items under the cell
// (MoslaDropdownMenu, 10 pixels to the left and 5 lower than the cell's
// bottom left corner). Picking an item writes it to the cell, ends the
// editing and keeps the grid's focus. In a read-only column nothing opens
// and any key takes the focus away from it.

#include <memory>

#include "engine/view/view.h"
#include "grid/manager/mosla_grid_state_manager.h"

namespace tavrix {

class MoslaSelectCell final : public engine::view::StatefulView {
 public:
  MoslaSelectCell(MoslaGridStateManager& stateManager, MoslaCellPtr cell, MoslaColumnPtr column)
      : StatefulView(engine::view::key(static_cast<long long>(cell->key))),
        stateManager(stateManager),
        cell(std::move(cell)),
        column(std::move(column)) {}
  std::unique_ptr<engine::view::StateBase> createState() const override;

  // Owned by the grid, which outlives its editors.
  MoslaGridStateManager& stateManager;
  const MoslaCellPtr cell;
  const MoslaColumnPtr column;
};

}  // namespace tavrix
