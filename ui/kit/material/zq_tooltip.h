#pragma once

// The desktop kit's tooltip: the text of a callback shown while the pointer
// rests on the child, with the help cursor over it; an empty text shows the
// child as it is.

#include "engine/view/view.h"
#include "ui/kit/material/zq_text.h"

namespace tavrix::material {

struct ZQTooltipParams {
  engine::view::KeyPtr key{};
  ZQTextCallback message{};
  engine::view::ViewPtr child{};
};

class ZQTooltip final : public engine::view::StatelessView {
 public:
  explicit ZQTooltip(ZQTooltipParams params) : StatelessView(params.key), params(std::move(params)) {}
  static engine::view::ViewPtr make(ZQTooltipParams params);
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
  const ZQTooltipParams params;
};

}  // namespace tavrix::material
