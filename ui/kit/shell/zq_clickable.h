#pragma once

// The shell's bare pressable region: runs onPressed on a click and tells
// onHover when the pointer comes (true) and goes (false). Without either
// callback it is disabled: it reacts neither to presses nor to hovering.
// The pointer takes mouseCursor over it in every state; hits pass on to
// what lies below (translucent).

#include <functional>

#include "engine/view/params_view.h"
#include "engine/view/pointer_views.h"
#include "engine/view/view.h"

namespace tavrix::shell {

struct ZQClickableParams {
  engine::view::KeyPtr key{};
  std::function<void()> onPressed{};
  std::function<void(bool)> onHover{};
  engine::view::CursorShape mouseCursor = engine::view::CursorShape::Default;
  engine::view::ViewPtr child{};
};

class ZQClickable final : public engine::view::ParamsView<ZQClickable, ZQClickableParams> {
 public:
  using ParamsView::ParamsView;
  // Hovering only, with the click cursor: the two-axis scroll view's bars.
  static engine::view::ViewPtr clickable(engine::view::ViewPtr child, std::function<void(bool)> onHover);

  bool enabled() const { return params.onPressed || params.onHover; }
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix::shell
