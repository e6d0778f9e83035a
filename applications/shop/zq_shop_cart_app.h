#pragma once

// The shop cart application: the lines of the user's current cart, their
// amounts changed or removed, and "Place order", which opens the cart's
// finalisation beside it as a modal slide-out. Registered as
// "zq-shop-cart-app"; ZQShopCartAppModel decides, this view shows it.

#include <memory>

#include "appkit/frame/zq_application_view.h"
#include "engine/view/view.h"

namespace tavrix {

class ZQShopCartApp final : public ZQApplicationView<ZQShopCartApp> {
 public:
  using ZQApplicationView::ZQApplicationView;

  std::unique_ptr<engine::view::StateBase> createState() const override;
  // "Shop cart" / "Winkelwagen".
  ZQCaptionFunction caption(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix
