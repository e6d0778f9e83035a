#pragma once

// ZQListFilterEditSaveDialog: keeps the list-filter edit sheet's conditions
// under a name. It lists the names kept so far; a click on one puts it into
// the name input and makes it the entry to replace. Save (enabled while the
// name is not blank) writes the setting and closes the dialog half a second
// later with the conditions; Cancel closes it with none.
//
//   ZQListFilterEditSaveDialog::show(context, "zq-list-filter-zq-users-app", conditions)
//

#include <memory>
#include <string>
#include <vector>

#include "core/models/lists/list_filter_object.h"
#include "engine/async/future.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix {

class IApplication;

struct ZQListFilterEditSaveDialogParams {
  engine::view::KeyPtr key{};
  std::string settingsName{};
  std::vector<ListFilterObject> filters{};
  // Where the setting is kept; show() reads it from the opener's providers.
  std::shared_ptr<IApplication> application{};
};

class ZQListFilterEditSaveDialog final
    : public engine::view::ParamsView<ZQListFilterEditSaveDialog, ZQListFilterEditSaveDialogParams, engine::view::StatefulView> {
 public:
  static constexpr int kCloseDelay = 500;

  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;

  // Opens the dialog modally (a click outside does not close it); completes
  // with the conditions saved, or none after Cancel.
  static engine::async::Future<std::vector<ListFilterObject>> show(engine::view::BuildContext& context,
                                                                  const std::string& settingsName,
                                                                  const std::vector<ListFilterObject>& filters);
};

}  // namespace tavrix
