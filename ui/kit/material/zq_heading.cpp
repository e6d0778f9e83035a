/*
 * Renders a heading as a ZQLabel of the form view type, passing text, disabled state and width
 * straight through.
 */
#include "ui/kit/material/zq_heading.h"

#include "ui/kit/material/zq_label.h"
#include "ui/kit/material/zq_material_theme.h"

namespace tavrix::material {

namespace ev = engine::view;

ev::ViewPtr ZQHeading::build(ev::BuildContext& context) const {
  // Takes just the size from the theme's title style; its other attributes do not carry over.
  const ev::TextStyle size{.size = ZQMaterialTheme::of(context).textTheme.titleLarge.size};
  return ZQLabel::make({.style = ev::mergeTextStyles(size, params.style.value_or(ev::TextStyle{})),
                        .text = params.text,
                        .viewType = ViewType::form,
                        .disabled = params.disabled,
                        .width = params.width});
}

}  // namespace tavrix::material
