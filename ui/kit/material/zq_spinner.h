#pragma once

// An icon that turns without end, one full turn per duration, from the
// moment it is first shown until it is removed. The kit's processing
// animation (ZQProcessingAnimation) is a turning gear.

#include <chrono>
#include <memory>

#include "engine/view/params_view.h"
#include "engine/view/style.h"
#include "engine/view/view.h"
#include "ui/kit/material/zq_icons.h"

namespace tavrix::material {

struct ZQSpinnerParams {
  engine::view::KeyPtr key{};
  ZQIcons icon = ZQIcons::gear;
  std::chrono::milliseconds duration{3600};
  double size = 24;
  engine::view::ColorRef color{};
};

class ZQSpinner final : public engine::view::ParamsView<ZQSpinner, ZQSpinnerParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

}  // namespace tavrix::material
