#pragma once

// ZQListFilterEditLoadDialog: brings back a condition filter kept under a
// name. A click on a name chooses it; Apply (enabled once one is chosen)
// closes the dialog half a second later with its conditions, Cancel with
// none.
//
//   ZQListFilterEditLoadDialog::show(context, "zq-list-filter-zq-users-app")

#include <memory>
#include <string>
#include <vector>

#include "core/models/lists/list_filter_object.h"
#include "engine/async/future.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix {

class IApplication;

struct ZQListFilterEditLoadDialogParams {
  engine::view::KeyPtr key{};
  std::string settingsName{};
  // Where the setting is kept; show() reads it from the opener's providers.
  std::shared_ptr<IApplication> application{};
};

class ZQListFilterEditLoadDialog final
    : public engine::view::ParamsView<ZQListFilterEditLoadDialog, ZQListFilterEditLoadDialogParams, engine::view::StatefulView> {
 public:
  static constexpr int kCloseDelay = 500;

  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;

  static engine::async::Future<std::vector<ListFilterObject>> show(engine::view::BuildContext& context,
                                                                  const std::string& settingsName);
};

}  // namespace tavrix
