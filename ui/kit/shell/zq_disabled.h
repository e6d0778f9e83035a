#pragma once

// The shop shell's disabler: a disabled subtree is drawn at the customer
// scheme's disabled opacity (0.6), once however deeply disabled regions nest
// (the desktop kit's regions included), and takes no input.

#include "engine/view/view.h"

namespace tavrix::shell {

struct ZQDisabledParams {
  engine::view::KeyPtr key{};
  bool disabled = false;
  engine::view::ViewPtr child{};
};

class ZQDisabled final : public engine::view::StatelessView {
 public:
  explicit ZQDisabled(ZQDisabledParams params) : StatelessView(params.key), params(std::move(params)) {}
  static engine::view::ViewPtr make(ZQDisabledParams params);
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
  const ZQDisabledParams params;
};

}  // namespace tavrix::shell
