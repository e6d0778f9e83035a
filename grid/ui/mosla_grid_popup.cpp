#include "grid/ui/mosla_grid_popup.h"

#include "engine/view/layout_views.h"
#include "engine/view/overlay.h"
#include "grid/ui/mosla_grid.h"

namespace tavrix {

using namespace engine::view;

MoslaGridPopup::MoslaGridPopup(MoslaGridPopupParams params) : params_(std::move(params)), closed_(open()) {}

engine::async::Future<void> MoslaGridPopup::open() {
  // The dialog and its continuation own what they use: the popup object may
  // be gone long before the dialog closes.
  const MoslaGridPopupParams p = params_;
  auto dialog = showDialog<MoslaGridOnSelectedEvent>(*p.context, [p](BuildContext& dialogContext) -> ViewPtr {
    return SizedBox({.width = p.width + 6,
                     .height = p.height,
                     .child = MoslaGrid::make({.columns = p.columns,
                                               .rows = p.rows,
                                               .onLoaded = p.onLoaded,
                                               .callbacks = {.onChanged = p.onChanged,
                                                             .onSelected =
                                                                 [&dialogContext](const MoslaGridOnSelectedEvent& e) {
                                                                   closeDialog<MoslaGridOnSelectedEvent>(dialogContext, e);
                                                                 },
                                                             .onRowChecked = p.onRowChecked},
                                               .createHeader = p.createHeader,
                                               .configuration = p.configuration,
                                               .mode = mode})});
  });
  return dialog.then([onSelected = p.onSelected](const std::optional<MoslaGridOnSelectedEvent>& event) {
    if (event && onSelected) onSelected(*event);
  });
}

}  // namespace tavrix
