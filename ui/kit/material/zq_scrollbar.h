#pragma once

// The desktop kit's scroll bar: its scroll bars always show, beside the
// content (not over it), and their thumbs can be dragged. A toolkit scroll
// view carries its own bars, so ZQScrollbar is the scroll view of its child
// with the controller that follows it.

#include <memory>

#include "engine/view/params_view.h"
#include "engine/view/scroll_view.h"
#include "engine/view/view.h"

namespace tavrix::material {

struct ZQScrollbarParams {
  engine::view::KeyPtr key{};
  engine::view::ViewPtr child{};
  std::shared_ptr<engine::view::ScrollController> controller{};
  bool horizontal = false;
  bool vertical = true;
};

class ZQScrollbar final : public engine::view::ParamsView<ZQScrollbar, ZQScrollbarParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix::material
