#pragma once

// The web-shop orders application ("zq-shop-orders-app"): the orders of the
// customer narrowed by their "Finalized" and "Processed" flags and a search
// text, each order's viewer from its row's info button, and the editor of
// the selected order from the drawer or the edit button.
// ZQShopOrdersAppState decides; this view shows it.

#include <memory>

#include "core/values/value.h"
#include "engine/view/view.h"
#include "ui/scaffold/applications/zq_application_component_mixin.h"

namespace tavrix {

class ZQShopOrdersApp final : public engine::view::StatefulView, public ZQApplicationComponentMixin {
 public:
  ZQShopOrdersApp(engine::view::KeyPtr key, ValueMapPtr parameters)
      : StatefulView(std::move(key)), parameters(std::move(parameters)) {}
  static engine::view::ViewPtr create(const engine::view::KeyPtr& key, const ValueMapPtr& parameters);

  std::unique_ptr<engine::view::StateBase> createState() const override;
  // "Webshop orders" / "Webwinkel orders".
  ZQCaptionFunction caption(engine::view::BuildContext& context) const override;

  const ValueMapPtr parameters;
};

}  // namespace tavrix
