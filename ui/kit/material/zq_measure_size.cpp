#include "ui/kit/material/zq_measure_size.h"

#include "engine/view/layout_views.h"

namespace tavrix::material {

namespace ev = engine::view;

ev::ViewPtr ZQMeasureSize::make(ZQMeasureSizeParams params) {
  return std::make_shared<const ZQMeasureSize>(std::move(params));
}

ev::ViewPtr ZQMeasureSize::build(ev::BuildContext&) const {
  // The opacity view stays in place when visible changes, so the child keeps its state.
  return ev::SizeObserver(
      {.onSize = params.onChange,
       .child = params.child ? ev::Opacity({.opacity = params.visible ? 1.0 : 0.0, .child = params.child}) : nullptr});
}

ev::ViewPtr ZQFocusGroup::make(ZQFocusGroupParams params) {
  return std::make_shared<const ZQFocusGroup>(std::move(params));
}

ev::ViewPtr ZQFocusGroup::build(ev::BuildContext&) const { return ev::Padding({.child = params.child}); }

}  // namespace tavrix::material
