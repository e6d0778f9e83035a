/*
 * Gives the hue bar its state: the colour picker state instantiated for this widget and the range
 * kind.
 */
#include "ui/components/color/zq_color_range.h"

#include "ui/components/color/zq_color_picker_area.h"

namespace tavrix::material {

std::unique_ptr<engine::view::StateBase> ZQColorRange::createState() const {
  return std::make_unique<detail::ColorPickerState<ZQColorRange, color_pickers::ColorPicking::Kind::range>>();
}

}  // namespace tavrix::material
