#pragma once

// The web shop: the shop's folder tree in the drawer, the folder path and
// the search field in the app bar, and the files of the chosen folder as
// shop tiles. Registered as "zq-shop-app"; ZQShopAppState decides, this view
// shows it and forwards what the user does.

#include <memory>

#include "appkit/frame/zq_application_view.h"
#include "engine/view/view.h"

namespace tavrix {

class ZQShopApp final : public ZQApplicationView<ZQShopApp> {
 public:
  using ZQApplicationView::ZQApplicationView;

  std::unique_ptr<engine::view::StateBase> createState() const override;
  // "Webshop" / "Webwinkel".
  ZQCaptionFunction caption(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix
