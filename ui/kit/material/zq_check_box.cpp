#include "ui/kit/material/zq_check_box.h"

#include "engine/view/layout_views.h"
#include "ui/kit/material/zq_icon_button.h"

namespace tavrix::material {

namespace view = engine::view;

view::ViewPtr ZQCheckBox::build(view::BuildContext&) const {
  std::function<void()> press;
  if (params.onChanged) press = [onChanged = params.onChanged, value = params.value] { onChanged(!value); };
  // A 24 by 24 box, as the read-only check mark (ZQBooleanViewer) is, so
  // that the tick stands in the same place whether the field is edited or
  // only shown: the button's icon fills it without padding.
  return view::SizedBox({.width = 24,
                         .height = 24,
                         .child = ZQIconButton::make({.onPressed = std::move(press),
                                                      .icon = params.value ? ZQIcons::checkboxChecked
                                                                           : ZQIcons::checkboxUnchecked,
                                                      .color = params.color,
                                                      .iconSize = 24,
                                                      .disabled = params.disabled,
                                                      .upperCase = true,
                                                      .padding = 0})});
}

}  // namespace tavrix::material
