// GridState and SidebarState: configuration, mode, resetting the cursor
// state, reporting selections, and the side panel.

#include "grid/manager/mosla_grid_state_manager.h"

namespace tavrix {

using Op = MoslaGridOperation;

void MoslaGridStateManager::setConfiguration(const MoslaGridConfiguration& configuration) {
  if (configured_ && configuration == configuration_) return;
  configured_ = true;
  configuration_ = configuration;
  configuration_.applyColumnFilter(columns_.originalList());
  if (mode_ == MoslaGridMode::normal || mode_ == MoslaGridMode::readOnly || mode_ == MoslaGridMode::popup) {
    setSelectingMode(configuration_.selectingMode, false);
  }
}

void MoslaGridStateManager::setGridMode(MoslaGridMode mode) {
  if (mode == mode_) return;
  mode_ = mode;
  MoslaGridSelectingMode selecting = configuration_.selectingMode;
  if (isSingleSelectMode(mode)) selecting = MoslaGridSelectingMode::none;
  if (mode == MoslaGridMode::multiSelect) selecting = MoslaGridSelectingMode::row;
  setSelectingMode(selecting);
  resetCurrentState();
}

void MoslaGridStateManager::resetCurrentState(bool notify) {
  clearCurrentCell(false);
  clearCurrentSelecting(false);
  setEditing(false, false);
  notifyListeners(notify, Op::resetCurrentState);
}

void MoslaGridStateManager::handleOnSelected() {
  // The row check behaviour of every configuration is `none`: no row is
  // checked or unchecked here.
  if (!isSelectMode(mode_) && mode_ != MoslaGridMode::normal) return;
  MoslaGridOnSelectedEvent event{currentRow(), currentRowIdx(), currentCell_, std::nullopt};
  if (mode_ == MoslaGridMode::multiSelect ||
      (mode_ == MoslaGridMode::normal && selectingMode_ == MoslaGridSelectingMode::row)) {
    event.selectedRows = currentSelectingRows();
  }
  if (callbacks_.onSelected) callbacks_.onSelected(event);
}

void MoslaGridStateManager::setSidebarVisible(bool flag, std::optional<MoslaGridSidebarMode> mode, bool notify) {
  const MoslaGridSidebarMode target = mode.value_or(sidebarMode());
  if (flag == sidebarVisible() && target == sidebarMode()) return;
  sidebarVisible_ = flag;
  sidebarMode_ = target;
  notifyListeners(notify, Op::setSidebarVisible);
}

void MoslaGridStateManager::setSidebarMode(MoslaGridSidebarMode mode, bool notify) {
  if (mode == sidebarMode()) return;
  sidebarMode_ = mode;
  notifyListeners(notify, Op::setSidebarMode);
}

void MoslaGridStateManager::setSidebarWidth(double width, bool notify) {
  // A width that is not a number differs from everything, itself included.
  if (width == sidebarWidth()) return;
  sidebarWidth_ = width;
  notifyListeners(notify, Op::setSidebarWidth);
}

}  // namespace tavrix
