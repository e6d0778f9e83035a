#pragma once

// The desktop kit's tooltip: the text of a callback shown while the pointer
// rests on the child, with the help cursor over it; an empty text shows the
// child as it is.

#include "engine/view/params_view.h"
#include "engine/view/view.h"
#include "ui/kit/material/zq_text.h"

namespace tavrix::material {

struct ZQTooltipParams {
  engine::view::KeyPtr key{};
  ZQTextCallback message{};
  engine::view::ViewPtr child{};
};

class ZQTooltip final : public engine::view::ParamsView<ZQTooltip, ZQTooltipParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix::material
