/*
 * Builds a ZQSpinner with the gear icon, its size the product of kSize and scale_ and its colour
 * read from the surrounding theme on each build; a scale of 2 gives a gear 141 wide.
 */
#include "ui/kit/material/zq_processing_animation.h"

#include "ui/kit/material/zq_material_theme.h"
#include "ui/kit/material/zq_spinner.h"

namespace tavrix::material {

namespace ev = engine::view;

ev::ViewPtr ZQProcessingAnimation::make(double scale) { return std::make_shared<const ZQProcessingAnimation>(scale); }

ev::ViewPtr ZQProcessingAnimation::build(ev::BuildContext& context) const {
  return ZQSpinner::make({.icon = ZQIcons::gear,
                          .duration = std::chrono::milliseconds(3600),
                          .size = kSize * scale_,
                          .color = ZQMaterialTheme::of(context).colors.primaryInk});
}

}  // namespace tavrix::material
