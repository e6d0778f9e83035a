#pragma once

// The shop shell's disabler: a disabled subtree is drawn at the customer
// scheme's disabled opacity (0.6), once however deeply disabled regions nest
// (the desktop kit's regions included), and takes no input.

#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix::shell {

struct ZQDisabledParams {
  engine::view::KeyPtr key{};
  bool disabled = false;
  engine::view::ViewPtr child{};
};

class ZQDisabled final : public engine::view::ParamsView<ZQDisabled, ZQDisabledParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix::shell
