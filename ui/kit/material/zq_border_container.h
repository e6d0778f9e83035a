#pragma once

// A titled frame: the child inside a rounded outline (corners of 5) in the
// theme's primary colour, the title sitting on the outline's top edge.

#include "engine/view/params_view.h"
#include "engine/view/view.h"
#include "ui/kit/material/zq_text.h"

namespace tavrix::material {

struct ZQBorderContainerParams {
  engine::view::KeyPtr key{};
  ZQTextCallback title{};
  engine::view::ViewPtr child{};
};

class ZQBorderContainer final : public engine::view::ParamsView<ZQBorderContainer, ZQBorderContainerParams> {
 public:
  static constexpr double kRadius = 5;

  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix::material
