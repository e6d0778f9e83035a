/*
 * Builds the grid's state and readies its rows for use. The constructor applies configuration and
 * mode, links the rows to the columns, then sets up column visibility, groups and footer. The row
 * work sits in a static method that touches only the lists passed in.
 */
#include "grid/manager/mosla_grid_state_manager.h"

#include "grid/manager/event/mosla_grid_event.h"
#include "grid/manager/mosla_grid_event_manager.h"

namespace tavrix {

// Up and down pass unchanged, and swapping twice gives the first direction back.
MoslaMoveDirection asRTLAwareDirection(MoslaMoveDirection direction, bool isRTL) {
  if (!isRTL) return direction;
  if (direction == MoslaMoveDirection::left) return MoslaMoveDirection::right;
  if (direction == MoslaMoveDirection::right) return MoslaMoveDirection::left;
  return direction;
}

std::string toString(MoslaMoveDirection direction) {
  switch (direction) {
    case MoslaMoveDirection::left: return "MoslaMoveDirection.left";
    case MoslaMoveDirection::right: return "MoslaMoveDirection.right";
    case MoslaMoveDirection::up: return "MoslaMoveDirection.up";
    case MoslaMoveDirection::down: return "MoslaMoveDirection.down";
  }
  return {};
}

MoslaGridStateManager::MoslaGridStateManager(MoslaGridStateManagerParams params)
    : callbacks_(std::move(params.callbacks)),
      columns_(std::move(params.columns)),
      rows_(std::move(params.rows)),
      columnGroups_(std::move(params.columnGroups)),
      gridFocusNode_(std::move(params.gridFocusNode)),
      scroll_(std::move(params.scroll)),
      hasHeader_(params.hasHeader) {
  setConfiguration(params.configuration);
  setGridMode(params.mode);
  // Takes the unfiltered columns, so hidden ones get cells in the rows too.
  initializeRows(columns_.originalList(), rows_.originalItemsForUpdate(), true);
  columns_.setFilter([](const MoslaColumnPtr& column) { return !column->hide; });
  setShowColumnGroups(!columnGroups_.empty(), false);
  setShowColumnFooter(false, false);
  setGroupToColumn();
}

MoslaGridStateManager::~MoslaGridStateManager() = default;

std::vector<MoslaRowPtr>& MoslaGridStateManager::initializeRows(const std::vector<MoslaColumnPtr>& columns,
                                                                std::vector<MoslaRowPtr>& rows,
                                                                bool forceApplySortIdx) {
  // Without columns, even a forced call leaves sortIdx as it was.
  if (columns.empty() || rows.empty()) return rows;
  int sortIdx = 0;
  for (const MoslaRowPtr& row : rows) {
    // A row already initialized keeps its cells and links, yet is still numbered below when
    // forced.
    if (!row->initialized()) {
      std::size_t place = 0;
      for (const MoslaColumnPtr& column : columns) {
        MoslaCell* cell = row->cells.find(column->field, place);
        if (!cell) {
          auto created = std::make_shared<MoslaCell>(column->type->defaultValue());
          cell = created.get();
          row->cells.set(column->field, std::move(created));
        }
        cell->linkColumn(*column);
        cell->linkRow(*row);
        ++place;
      }
    }
    // Numbers by list position, whatever the row held before: 7, 7, 2 becomes 0, 1, 2.
    if (forceApplySortIdx) row->sortIdx = sortIdx++;
  }
  return rows;
}

void MoslaGridStateManager::publish(std::shared_ptr<MoslaGridEvent> event) {
  // The manager pointer starts null, so an event published before setEventManager is dropped.
  if (eventManager_) eventManager_->addEvent(std::move(event));
}

void MoslaGridStateManager::dispose() { MoslaChangeNotifier::dispose(); }

}  // namespace tavrix
