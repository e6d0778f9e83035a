#pragma once

// The finalisation of the shop cart: a reference, the shop to deliver to
// (the user's own shop proposed, another one picked), its delivery address
// (editable), the confirmation box and "Place order". Registered as
// "zq-shop-cart-finalize-slideout"; the cart launches it as its modal child.
// ZQShopCartFinalization places the order; this view shows the form.

#include "appkit/slideouts/zq_launched_slideout.h"

namespace tavrix {

class ZQShopCartFinalizeSlideout final : public ZQLaunchedSlideout<ZQShopCartFinalizeSlideout> {
 public:
  using ZQLaunchedSlideout::ZQLaunchedSlideout;

  std::unique_ptr<engine::view::StateBase> createState() const override;
  // "Finalize shop order" / "Bestelling afronden".
  ZQCaptionFunction caption(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix
