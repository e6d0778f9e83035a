#pragma once

// The web shop: the shop's folder tree in the drawer, the folder path and
// the search field in the app bar, and the files of the chosen folder as
// shop tiles. Registered as "zq-shop-app"; ZQShopAppState decides, this view
// shows it and forwards what the user does.

#include <memory>

#include "core/values/value.h"
#include "engine/view/view.h"
#include "ui/scaffold/applications/zq_application_component_mixin.h"

namespace tavrix {

class ZQShopApp final : public engine::view::StatefulView, public ZQApplicationComponentMixin {
 public:
  ZQShopApp(engine::view::KeyPtr key, ValueMapPtr parameters)
      : StatefulView(std::move(key)), parameters(std::move(parameters)) {}
  static engine::view::ViewPtr create(const engine::view::KeyPtr& key, const ValueMapPtr& parameters);

  std::unique_ptr<engine::view::StateBase> createState() const override;
  // "Webshop" / "Webwinkel".
  ZQCaptionFunction caption(engine::view::BuildContext& context) const override;

  const ValueMapPtr parameters;
};

}  // namespace tavrix
