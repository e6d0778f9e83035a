/*
 * Gives the palette view its state, the shared picker state fixed at compile time to the palette
 * kind.
 */
#include "ui/components/color/zq_color_palette.h"

#include "ui/components/color/zq_color_picker_area.h"

namespace tavrix::material {

std::unique_ptr<engine::view::StateBase> ZQColorPalette::createState() const {
  return std::make_unique<detail::ColorPickerState<ZQColorPalette, color_pickers::ColorPicking::Kind::palette>>();
}

}  // namespace tavrix::material
