#pragma once

// Shows a placeholder first (nothing when none is given) and, delay
// milliseconds after it is first shown, the view its builder makes, to keep
// heavy content out of the first frame of a form. The builder is called
// once, with the context of the root navigator; when that is not there when
// the delay ends, the placeholder stays.

#include <functional>
#include <memory>

#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix::material {

struct ZQDelayedBuilderParams {
  engine::view::KeyPtr key{};
  std::function<engine::view::ViewPtr(engine::view::BuildContext&)> builder{};
  engine::view::ViewPtr placeholder{};
  int delay = 0;  // milliseconds
};

class ZQDelayedBuilder final
    : public engine::view::ParamsView<ZQDelayedBuilder, ZQDelayedBuilderParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

}  // namespace tavrix::material
