#pragma once

// The state of the grid's two pop-up grids, headless; the view shows each as
// a small grid (mode `popup`) with these columns, rows and callbacks.
//
// Set columns: one row per column (hidden ones included) with a check box;
// checking shows the column, unchecking hides it.
//
//   auto rows = MoslaSetColumnsPopup::rows(grid);
//   popupCallbacks.onRowChecked = [&](const auto& e) { MoslaSetColumnsPopup::onRowChecked(e, grid); };
//
// Filter: the filter rows of the grid, one per row of the pop-up grid, with
// the columns "column", "type" and "value". Every change in the pop-up is
// applied to the grid at once (setFilterWithFilterRows).
//
//   MoslaFilterPopupState filter(grid, askingColumn, [&] { closeDialog(); });
//   popup params: filter.columns(), filter.initialRows(), filter.configuration(),
//   callbacks {.onChanged = filter.onChanged(), .onSelected = filter.onSelected()};
//   on loaded: filter.onLoaded(popupState);

#include <functional>
#include <vector>

#include "engine/async/lifetime_guard.h"
#include "grid/manager/mosla_grid_state_manager.h"

namespace tavrix {

struct MoslaSetColumnsPopup {
  static constexpr double width = 200;
  static constexpr double height = 500;
  // The built-in dark or light configuration, as the grid's style asks, with
  // the grid's style.
  static MoslaGridConfiguration configuration(const MoslaGridStateManager& grid);
  // "title" (with row check boxes) and the hidden "field".
  static std::vector<MoslaColumnPtr> columns(const MoslaGridLocaleText& texts);
  static std::vector<MoslaRowPtr> rows(const MoslaGridStateManager& grid);
  static void onLoaded(MoslaGridStateManager& popup) { popup.setSelectingMode(MoslaGridSelectingMode::none); }
  static void onRowChecked(const MoslaGridOnRowCheckedEvent& event, MoslaGridStateManager& grid);
};

class MoslaFilterPopupState {
 public:
  static constexpr double width = 600;
  static constexpr double height = 450;

  MoslaFilterPopupState(MoslaGridStateManager& grid, const MoslaColumnPtr& askingColumn,
                        std::function<void()> onClosed = {});
  MoslaFilterPopupState(const MoslaFilterPopupState&) = delete;
  MoslaFilterPopupState& operator=(const MoslaFilterPopupState&) = delete;

  const MoslaGridConfiguration& configuration() const { return configuration_; }
  // "column" (select over all columns and the filterable shown columns),
  // "type" (select over the filter types) and "value" (text).
  const std::vector<MoslaColumnPtr>& columns() const { return columns_; }
  const std::vector<MoslaRowPtr>& initialRows() const { return initialRows_; }
  bool focusFirstValue() const { return focusFirstValue_; }

  void onLoaded(MoslaGridStateManager& popup);
  std::function<void(const MoslaGridOnChangedEvent&)> onChanged();
  std::function<void(const MoslaGridOnSelectedEvent&)> onSelected();

  // The header's buttons.
  void handleAddButton();
  void handleRemoveButton();
  void handleClearButton();

 private:
  void apply();
  void stopListening();
  // The pop-up grid's state manager while it lives (its grid may go before
  // this state does).
  MoslaGridStateManager* popup() const { return popupAlive_.expired() ? nullptr : popup_; }

  MoslaGridStateManager& grid_;
  MoslaGridConfiguration configuration_;
  std::vector<MoslaColumnPtr> columns_;
  std::vector<MoslaRowPtr> initialRows_;
  std::vector<MoslaRowPtr> previousRows_;
  bool focusFirstValue_ = false;
  std::function<void()> onClosed_;
  MoslaGridStateManager* popup_ = nullptr;
  std::weak_ptr<void> popupAlive_;
  engine::view::ListenerId listener_ = 0;
  // Its listener on the pop-up's grid does nothing once this is gone: the
  // pop-up's grid may go first (its window closes), and is not touched then.
  engine::async::LifetimeGuard guard_;  // last
};

}  // namespace tavrix
