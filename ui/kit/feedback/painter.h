#pragma once

// The surface on which the feedback overlay's strokes are drawn over the
// application: as large as the room it is given; pressing and dragging the
// pointer draws a stroke into its controller, which repaints it.

#include <memory>

#include "engine/view/view.h"
#include "ui/kit/feedback/painter_controller.h"

namespace tavrix {

class Painter final : public engine::view::StatelessView {
 public:
  explicit Painter(std::shared_ptr<PainterController> controller, engine::view::KeyPtr key = {})
      : StatelessView(std::move(key)), controller(std::move(controller)) {}
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
  const std::shared_ptr<PainterController> controller;
};

}  // namespace tavrix
