#include "ui/kit/material/zq_check_box.h"

#include "ui/kit/material/zq_icon_button.h"

namespace tavrix::material {

namespace view = engine::view;

view::ViewPtr ZQCheckBox::build(view::BuildContext&) const {
  std::function<void()> press;
  if (params.onChanged) press = [onChanged = params.onChanged, value = params.value] { onChanged(!value); };
  // The button keeps its own size (the icon and the padding of its round
  // hover); a 24 by 24 box would cut it.
  return ZQIconButton::make({.onPressed = std::move(press),
                             .icon = params.value ? ZQIcons::checkboxChecked : ZQIcons::checkboxUnchecked,
                             .color = params.color,
                             .disabled = params.disabled,
                             .upperCase = true});
}

}  // namespace tavrix::material
