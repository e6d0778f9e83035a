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

class EventBus;
class TavrixText;

struct ZQCampaignCreateAllUserOrderFoldersStatusDialogParams {
  engine::view::KeyPtr key{};
  std::string talkbackAddress{};
  // The bus of the talkbacks where the dialog opens outside the
  // application's providers (over the whole window); else the one above it.
  EventBus* bus = nullptr;
};

class ZQCampaignCreateAllUserOrderFoldersStatusDialog final
    : public engine::view::ParamsView<ZQCampaignCreateAllUserOrderFoldersStatusDialog,
                                      ZQCampaignCreateAllUserOrderFoldersStatusDialogParams,
                                      engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
  // Opens over context, which may lie outside the application's providers
  // (the root navigator's, once the view that asked is gone): the dialog
  // speaks the language of texts and follows the talkbacks on bus.
  static engine::async::Future<bool> show(engine::view::BuildContext& context, std::string talkbackAddress,
                                          const TavrixText& texts, EventBus& bus);
};

}  // namespace tavrix
