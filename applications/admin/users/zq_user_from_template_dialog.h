#pragma once

// The choice of a template user for a new user: a drop-down of "None" and
// the template users by their display names. Apply closes with the choice
// ("*" for none, else the template's whole name), Cancel without one.
//
//   ZQUserFromTemplateDialog::show(context, {.templateNames = {"* Shop", "*Office"}})
//       .then(...);   // "*", "* Shop", or nothing

#include <optional>
#include <string>
#include <vector>

#include "engine/async/future.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix {

struct ZQUserFromTemplateDialogParams {
  engine::view::KeyPtr key{};
  std::vector<std::string> templateNames{};
};

class ZQUserFromTemplateDialog final
    : public engine::view::ParamsView<ZQUserFromTemplateDialog, ZQUserFromTemplateDialogParams,
                                      engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
  // Opens it modally over a half-black barrier that a click does not close.
  static engine::async::Future<std::optional<std::string>> show(engine::view::BuildContext& context,
                                                                 ZQUserFromTemplateDialogParams params);
};

}  // namespace tavrix
