#pragma once

// An icon that turns without end, one full turn per duration, from the
// moment it is first shown until it is removed. The kit's processing
// animation (ZQProcessingAnimation) is a turning gear.

#include <chrono>
#include <memory>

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

class ZQSpinner final : public engine::view::StatefulView {
 public:
  explicit ZQSpinner(ZQSpinnerParams params) : StatefulView(params.key), params(std::move(params)) {}
  static engine::view::ViewPtr make(ZQSpinnerParams params);
  std::unique_ptr<engine::view::StateBase> createState() const override;
  const ZQSpinnerParams params;
};

}  // namespace tavrix::material
