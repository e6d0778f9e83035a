#pragma once

// Gives a subtree the default text and icon colour of the theme's
// brightness: black at 87 % in a light theme, white at 70 % in a dark one.

#include "engine/view/view.h"

namespace tavrix::material {

struct ZQInverseIconTextColorsParams {
  engine::view::KeyPtr key{};
  engine::view::ViewPtr child{};
};

class ZQInverseIconTextColors final : public engine::view::StatelessView {
 public:
  explicit ZQInverseIconTextColors(ZQInverseIconTextColorsParams params)
      : StatelessView(params.key), params(std::move(params)) {}
  static engine::view::ViewPtr make(ZQInverseIconTextColorsParams params);
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
  const ZQInverseIconTextColorsParams params;
};

}  // namespace tavrix::material
