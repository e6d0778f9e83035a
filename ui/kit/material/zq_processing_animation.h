#pragma once

// The kit's sign of work in progress: a gear in the theme's primary colour
// that turns once every 3.6 seconds.

#include "engine/view/view.h"

namespace tavrix::material {

class ZQProcessingAnimation final : public engine::view::StatelessView {
 public:
  static constexpr double kSize = 70.5;

  ZQProcessingAnimation() = default;
  static engine::view::ViewPtr make();
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix::material
