#pragma once

// The customer's logo from the back-office stylesheet. It follows the
// provided back-office client and stylesheet models: while the client is
// connected and the stylesheet names a logo, the logo's bytes are asked for
// once (a later logo address does not ask again for the same view) and shown
// at the stylesheet's width and height where given, at their own size
// otherwise; nothing shows while they are on their way or when none came.
// Otherwise, and when the request failed or gave no bytes, the fallback is
// shown.

#include <functional>
#include <memory>

#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix {

struct ZQTrevanoLogoParams {
  engine::view::KeyPtr key{};
  // What shows where there is no logo to show; nothing when not given.
  std::function<engine::view::ViewPtr(engine::view::BuildContext&)> fallback{};
};

class ZQTrevanoLogo final
    : public engine::view::ParamsView<ZQTrevanoLogo, ZQTrevanoLogoParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  static engine::view::ViewPtr make(ZQTrevanoLogoParams params) {
    return std::make_shared<const ZQTrevanoLogo>(std::move(params));
  }
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

}  // namespace tavrix
