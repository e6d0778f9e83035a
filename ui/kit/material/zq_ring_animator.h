#pragma once

// Two rings of arcs and small marks turning around a child in opposite
// directions, one turn per period each at an even speed: the empty-list
// pictures' frame.

#include <chrono>
#include <memory>

#include "engine/view/params_view.h"
#include "engine/view/style.h"
#include "engine/view/view.h"

namespace tavrix::material {

struct ZQRingAnimatorParams {
  engine::view::KeyPtr key{};
  engine::view::ViewPtr child{};
  double innerDiameter = 170;
  double outerDiameter = 200;
  engine::view::ColorRef innerColor{};
  engine::view::ColorRef outerColor{};
  double strokeWidth = 3;
  std::chrono::milliseconds period{30000};
};

class ZQRingAnimator final
    : public engine::view::ParamsView<ZQRingAnimator, ZQRingAnimatorParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

}  // namespace tavrix::material
