#pragma once

// The desktop kit's disabler: a disabled subtree is drawn at half opacity,
// once however deeply disabled regions nest (the shell's regions included),
// and takes no input.

#include "engine/view/view.h"

namespace tavrix::material {

struct ZQDisabledParams {
  engine::view::KeyPtr key{};
  bool disabled = false;
  engine::view::ViewPtr child{};
};

class ZQDisabled final : public engine::view::StatelessView {
 public:
  static constexpr double kOpacity = 0.5;
  explicit ZQDisabled(ZQDisabledParams params) : StatelessView(params.key), params(std::move(params)) {}
  static engine::view::ViewPtr make(ZQDisabledParams params);
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
  const ZQDisabledParams params;
};

}  // namespace tavrix::material
