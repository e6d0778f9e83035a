#pragma once

// The desktop kit's heading: a form label at the theme's large title size.

#include <optional>

#include "engine/view/params_view.h"
#include "engine/view/style.h"
#include "engine/view/view.h"
#include "ui/kit/material/zq_text.h"

namespace tavrix::material {

struct ZQHeadingParams {
  engine::view::KeyPtr key{};
  ZQTextCallback text{};
  std::optional<engine::view::TextStyle> style{};
  bool disabled = false;
  std::optional<double> width{};
};

class ZQHeading final : public engine::view::ParamsView<ZQHeading, ZQHeadingParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix::material
