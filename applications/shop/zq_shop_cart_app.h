#pragma once

// The shop cart application: the lines of the user's current cart, their
// amounts changed or removed, and "Place order", which opens the cart's
// finalisation beside it as a modal slide-out. Registered as
// "zq-shop-cart-app"; ZQShopCartAppModel decides, this view shows it.

#include <memory>

#include "core/values/value.h"
#include "engine/view/view.h"
#include "ui/scaffold/applications/zq_application_component_mixin.h"

namespace tavrix {

class ZQShopCartApp final : public engine::view::StatefulView, public ZQApplicationComponentMixin {
 public:
  ZQShopCartApp(engine::view::KeyPtr key, ValueMapPtr parameters)
      : StatefulView(std::move(key)), parameters(std::move(parameters)) {}
  static engine::view::ViewPtr create(const engine::view::KeyPtr& key, const ValueMapPtr& parameters);

  std::unique_ptr<engine::view::StateBase> createState() const override;
  // "Shop cart" / "Winkelwagen".
  ZQCaptionFunction caption(engine::view::BuildContext& context) const override;

  const ValueMapPtr parameters;
};

}  // namespace tavrix
