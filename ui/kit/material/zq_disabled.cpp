/*
 * Hands the child to the shared disabled region, asking for half opacity, or 1.0 without dimming.
 */
#include "ui/kit/material/zq_disabled.h"

#include "ui/kit/common/zq_disabled_region.h"

namespace tavrix::material {

engine::view::ViewPtr ZQDisabled::build(engine::view::BuildContext& context) const {
  return tavrix::detail::disabledRegion(context, params.disabled, params.dim ? kOpacity : 1.0, params.child);
}

}  // namespace tavrix::material
