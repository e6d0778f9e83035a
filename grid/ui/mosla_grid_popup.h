#pragma once

// MoslaGridPopup: a second grid in a modal dialog (the filter and the
// set-columns pop-ups of the grid). It opens as soon as it is made:
//
//   MoslaGridPopup({.context = context, .columns = columns, .rows = rows,
//                   .onLoaded = [](const MoslaGridOnLoadedEvent& e) { ... },
//                   .onRowChecked = [](const MoslaGridOnRowCheckedEvent& e) { ... },
//                   .width = 200, .height = 500});
//
// The dialog's content is (width + 6) x height, the grid in the mode popup.
// It closes by Escape while no cell is edited (the grid's empty selection
// event, handed to onSelected afterwards) or by a click outside it (nothing
// is called). The opener learns of the user's work through onChanged,
// onRowChecked and the row objects, which the popup grid shares.

#include <functional>
#include <vector>

#include "engine/async/future.h"
#include "engine/view/view.h"
#include "grid/manager/mosla_grid_state_manager.h"

namespace tavrix {

struct MoslaGridPopupParams {
  // The opener's context: the dialog opens in its window's overlay.
  engine::view::BuildContext* context = nullptr;
  std::vector<MoslaColumnPtr> columns{};
  std::vector<MoslaRowPtr> rows{};
  std::function<void(const MoslaGridOnLoadedEvent&)> onLoaded{};
  std::function<engine::view::ViewPtr(MoslaGridStateManager&)> createHeader{};
  std::function<void(const MoslaGridOnChangedEvent&)> onChanged{};
  std::function<void(const MoslaGridOnRowCheckedEvent&)> onRowChecked{};
  std::function<void(const MoslaGridOnSelectedEvent&)> onSelected{};
  MoslaGridConfiguration configuration{};
  double width = 600;
  double height = 450;
};

class MoslaGridPopup {
 public:
  // Stores the values and opens the popup.
  explicit MoslaGridPopup(MoslaGridPopupParams params);

  // Shows the dialog; the future completes when it has closed (and
  // onSelected has run, when the grid closed it).
  engine::async::Future<void> open();
  // The popup's columns, unchanged.
  const std::vector<MoslaColumnPtr>& setColumnConfig() const { return params_.columns; }
  // Completes when the dialog opened at construction has closed.
  const engine::async::Future<void>& closed() const { return closed_; }

  static constexpr MoslaGridMode mode = MoslaGridMode::popup;

 private:
  MoslaGridPopupParams params_;
  engine::async::Future<void> closed_;
};

// The grid's two pop-ups, opened from its column menu over the context's
// window: the shown columns, with a check box per column (200 x 500), and the
// filter rows, whose every change filters the grid (600 x 450), under a
// header with add, remove and clear buttons; onClosed is called when the
// filter pop-up closes.
void showSetColumnsPopup(engine::view::BuildContext& context, MoslaGridStateManager& grid);
void showFilterPopup(engine::view::BuildContext& context, MoslaGridStateManager& grid, const MoslaColumnPtr& column,
                     std::function<void()> onClosed = {});

}  // namespace tavrix
