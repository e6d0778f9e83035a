#pragma once

// The desktop kit's disabler: a disabled subtree is drawn at half opacity
// (unless it shows its state by its own colours), once however deeply
// disabled regions nest (the shell's regions included), and takes no input.

#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix::material {

struct ZQDisabledParams {
  engine::view::KeyPtr key{};
  bool disabled = false;
  engine::view::ViewPtr child{};
  // Off: the subtree is not dimmed; it shows that it is disabled by its own
  // colours (and still takes no input).
  bool dim = true;
};

class ZQDisabled final : public engine::view::ParamsView<ZQDisabled, ZQDisabledParams> {
 public:
  static constexpr double kOpacity = 0.5;
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix::material
