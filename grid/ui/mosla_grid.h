#pragma once

// MoslaGrid: the component an owner places to show a data grid. It creates
// and owns the grid's state manager, key manager, event manager, focus node
// and scroll state for its whole life, reports the state manager once the
// first frame is drawn (onLoaded), lays out the header, the drawn body
// (MoslaGridBody) and the loading indicator inside the grid's frame, and
// turns the focus of its area into the state's focus hold.
//
//   MoslaGrid::make({.columns = columns, .rows = rows,
//                    .onLoaded = [this](const MoslaGridOnLoadedEvent& e) { grid_ = e.stateManager; },
//                    .configuration = MoslaGridConfiguration::dark(),
//                    .mode = MoslaGridMode::selectWithOneTap})
//
// Columns, rows and callbacks are taken when the grid is first shown; a
// rebuild with new ones keeps the old (give the grid a new key to start
// again). A rebuild takes over a new configuration, mode or text direction. Removing the
// grid disposes what it made; the rows and columns stay the owner's.

#include <functional>
#include <memory>
#include <vector>

#include "engine/view/view.h"
#include "grid/manager/mosla_grid_state_manager.h"

namespace tavrix {

struct MoslaGridParams {
  engine::view::KeyPtr key{};
  std::vector<MoslaColumnPtr> columns{};
  std::vector<MoslaRowPtr> rows{};
  std::vector<MoslaColumnGroupPtr> columnGroups{};
  std::function<void(const MoslaGridOnLoadedEvent&)> onLoaded{};
  // onChanged, onSelected, onRowChecked, onRowDoubleTap, onRowSecondaryTap
  // and onRowsMoved, handed to the state manager.
  MoslaGridCallbacks callbacks{};
  // Builds the header area above the titles, once.
  std::function<engine::view::ViewPtr(MoslaGridStateManager&)> createHeader{};
  MoslaGridConfiguration configuration{};
  MoslaGridMode mode = MoslaGridMode::normal;
  // The text direction of the place the grid is shown in: right-to-left
  // mirrors it (the first column at the right end, the docked sidebar at
  // the left) and turns the horizontal keys and drags with it.
  MoslaTextDirection textDirection = MoslaTextDirection::ltr;
};

class MoslaGrid final : public engine::view::StatefulView {
 public:
  explicit MoslaGrid(MoslaGridParams p) : StatefulView(p.key), params(std::move(p)) {}
  static engine::view::ViewPtr make(MoslaGridParams p) { return std::make_shared<MoslaGrid>(std::move(p)); }
  std::unique_ptr<engine::view::StateBase> createState() const override;
  const MoslaGridParams params;
};

}  // namespace tavrix
