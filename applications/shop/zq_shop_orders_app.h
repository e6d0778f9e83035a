#pragma once

// The web-shop orders application ("zq-shop-orders-app"): the orders of the
// customer narrowed by their "Finalized" and "Processed" flags and a search
// text, each order's viewer from its row's info button, and the editor of
// the selected order from the drawer or the edit button.
// ZQShopOrdersAppState decides; this view shows it.

#include <memory>

#include "appkit/frame/zq_application_view.h"
#include "engine/view/view.h"

namespace tavrix {

class ZQShopOrdersApp final : public ZQApplicationView<ZQShopOrdersApp> {
 public:
  using ZQApplicationView::ZQApplicationView;

  std::unique_ptr<engine::view::StateBase> createState() const override;
  // "Webshop orders" / "Webwinkel orders".
  ZQCaptionFunction caption(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix
