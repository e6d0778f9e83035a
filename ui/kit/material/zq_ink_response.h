#pragma once

// The pressable surface of the desktop kit's buttons: it runs onPressed on a
// click, and on Enter or Space while it has the keyboard focus, and lays a
// hover colour over its child while the pointer is over it or it has the
// focus (the highlight colour while pressed). Without onPressed it takes no
// clicks and no focus. A circular one rounds its surface into a circle or a
// stadium; otherwise it is rectangular.

#include <functional>
#include <optional>

#include "engine/view/params_view.h"
#include "engine/view/pointer_views.h"
#include "engine/view/style.h"

namespace tavrix::material {

struct ZQInkResponseParams {
  engine::view::KeyPtr key{};
  std::function<void()> onPressed{};
  engine::view::ViewPtr child{};
  std::optional<engine::view::ColorRef> hoverColor{};
  std::optional<engine::view::ColorRef> highlightColor{};
  bool circular = false;
  // The corners of a rectangular surface.
  double radius = 0;
  engine::view::CursorShape cursor = engine::view::CursorShape::Pointer;
  // The pointer came over the surface (true) or left it (false).
  std::function<void(bool)> onHover{};
  // The child holds controls of its own (a card's buttons), which Tab
  // reaches after the surface.
  bool controlsInside = false;
};

class ZQInkResponse final
    : public engine::view::ParamsView<ZQInkResponse, ZQInkResponseParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

}  // namespace tavrix::material
