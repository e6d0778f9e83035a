#pragma once

// An icon button whose icon makes a half turn each time the pointer comes
// over it (the tab bar's settings and close buttons); a turn that has begun
// runs to its end. A disabled one is dimmed, takes no clicks and does not
// turn.

#include <chrono>
#include <functional>
#include <memory>

#include "engine/view/params_view.h"
#include "engine/view/style.h"
#include "ui/kit/material/zq_icons.h"

namespace tavrix::material {

struct ZQRotatingIconButtonParams {
  engine::view::KeyPtr key{};
  std::function<void()> onPressed{};
  ZQIcons icon = ZQIcons::settings;
  engine::view::ColorRef color{};
  bool disabled = false;
};

class ZQRotatingIconButton final
    : public engine::view::ParamsView<ZQRotatingIconButton, ZQRotatingIconButtonParams, engine::view::StatefulView> {
 public:
  static constexpr std::chrono::milliseconds kTurn{500};
  static constexpr double kIconSize = 24;

  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

}  // namespace tavrix::material
