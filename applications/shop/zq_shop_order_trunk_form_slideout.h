#pragma once

// The trunk order slide-out: the files of a trunk order's set, grouped by
// folder in panels of which one is open, each with its name, description,
// amount input and thumbnail; "Add to shop cart" stores them as one cart
// line. Registered as "zq-shop-order-trunk-form-slideout"; ZQShopTrunkOrder
// loads and orders, this view shows it.

#include "appkit/slideouts/zq_launched_slideout.h"

namespace tavrix {

class ZQShopOrderTrunkFormSlideout final : public ZQLaunchedSlideout<ZQShopOrderTrunkFormSlideout> {
 public:
  using ZQLaunchedSlideout::ZQLaunchedSlideout;

  std::unique_ptr<engine::view::StateBase> createState() const override;
  // "Webshop order" / "Webwinkel order" until the shop file names it.
  ZQCaptionFunction caption(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix
