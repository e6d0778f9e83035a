#pragma once

// The signed-in user's own settings dialog, opened from the user icon of
// the edition headers (ZQUserRecordEditButton, which this file's .cpp
// hands the opener): the user's fields and a new password, with Validate,
// Cancel and Save; its behaviour is ZQOwnSettingsModel's. Its future
// completes with "true" after a save and "false" otherwise.

#include <memory>
#include <string>

#include "engine/async/future.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix {

struct ZQUserSettingsDialogParams {
  engine::view::KeyPtr key{};
};

class ZQUserSettingsDialog final
    : public engine::view::ParamsView<ZQUserSettingsDialog, ZQUserSettingsDialogParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
  // Opens it modally over a half-black barrier that a click does not close.
  static engine::async::Future<std::string> show(engine::view::BuildContext& context);
};

}  // namespace tavrix
