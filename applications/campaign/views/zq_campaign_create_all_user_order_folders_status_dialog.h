#pragma once

// The modal dialog that follows the service's preparation of the shops'
// user-order folders after a publication: the job's step and path, a green
// bar of its progress, a spinning gear until it is ready and then a check.
// Close is enabled once the job is ready (or has stopped answering, with an
// error line); it asks the dashboard to refresh and closes with true.

#include <string>

#include "engine/async/future.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix {

struct ZQCampaignCreateAllUserOrderFoldersStatusDialogParams {
  engine::view::KeyPtr key{};
  std::string talkbackAddress{};
};

class ZQCampaignCreateAllUserOrderFoldersStatusDialog final
    : public engine::view::ParamsView<ZQCampaignCreateAllUserOrderFoldersStatusDialog,
                                      ZQCampaignCreateAllUserOrderFoldersStatusDialogParams,
                                      engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
  static engine::async::Future<bool> show(engine::view::BuildContext& context, std::string talkbackAddress);
};

}  // namespace tavrix
