#include "ui/kit/material/zq_tooltip.h"

#include "engine/view/pointer_views.h"

namespace tavrix::material {

namespace ev = engine::view;

ev::ViewPtr ZQTooltip::build(ev::BuildContext&) const {
  std::string message = params.message ? params.message() : std::string();
  if (message.empty()) return params.child;
  // The desktop's own tooltip, after its usual wait.
  return ev::Cursor({.shape = ev::CursorShape::Help,
                     .child = ev::Tooltip({.message = std::move(message), .child = params.child})});
}

}  // namespace tavrix::material
