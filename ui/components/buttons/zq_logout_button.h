#pragma once

// The logout button: the kit's icon button (so the application's button
// style does not change it) with the logout icon, "Logout" / "Uitloggen" as
// tooltip and, with showLabel, as label. A press releases the effective
// user's locks and signs this device out (ZQLogoutSequence), with the user
// model, client and session of the providers at that moment.

#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix {

struct ZQLogoutButtonParams {
  engine::view::KeyPtr key{};
  bool showLabel = false;
  bool disabled = false;
};

class ZQLogoutButton final : public engine::view::ParamsView<ZQLogoutButton, ZQLogoutButtonParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix
