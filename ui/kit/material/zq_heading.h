#pragma once

// The desktop kit's heading: a form label at the theme's large title size.

#include <optional>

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

class ZQHeading final : public engine::view::StatelessView {
 public:
  explicit ZQHeading(ZQHeadingParams params) : StatelessView(params.key), params(std::move(params)) {}
  static engine::view::ViewPtr make(ZQHeadingParams params);
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
  const ZQHeadingParams params;
};

}  // namespace tavrix::material
