#pragma once

// The kit's sign of work in progress: a gear in the theme's primary colour
// that turns once every 3.6 seconds, kSize wide at scale 1.

#include "engine/view/view.h"

namespace tavrix::material {

class ZQProcessingAnimation final : public engine::view::StatelessView {
 public:
  static constexpr double kSize = 70.5;

  explicit ZQProcessingAnimation(double scale = 1) : scale_(scale) {}
  static engine::view::ViewPtr make(double scale = 1);
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;

 private:
  double scale_;
};

}  // namespace tavrix::material
