#include "ui/kit/material/zq_check_box.h"

#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "ui/kit/material/zq_icons.h"

namespace tavrix::material {

namespace view = engine::view;

view::ViewPtr ZQCheckBox::make(ZQCheckBoxParams params) { return std::make_shared<const ZQCheckBox>(std::move(params)); }

view::ViewPtr ZQCheckBox::build(view::BuildContext&) const {
  const bool pressable = !params.disabled && params.onChanged;
  auto icon = ZQIcon::make({.icon = params.value ? ZQIcons::checkboxChecked : ZQIcons::checkboxUnchecked,
                            .color = params.color,
                            .size = 20});
  return view::SizedBox({.width = 24,
                         .height = 24,
                         .child = view::Button({.child = icon,
                                                .onPressed = [onChanged = params.onChanged, value = params.value] {
                                                  if (onChanged) onChanged(!value);
                                                },
                                                .enabled = pressable,
                                                .flat = true})});
}

}  // namespace tavrix::material
