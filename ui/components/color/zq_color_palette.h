#pragma once

// A field of tints and shades of one colour: the colour at the top right,
// white towards the left edge, black towards the bottom; 60 high. A cross-hair
// marks the colour picked.
// Pressing and dragging reports the colour under the pointer to onChanging,
// letting go to onChanged (six hex digits); on or beyond the right or bottom
// edge nothing is reported. The cursor starts on the colour nearest to hex,
// which is read when the state is made.

#include <functional>
#include <optional>
#include <string>

#include "engine/view/params_view.h"

namespace tavrix::material {

struct ZQColorPaletteParams {
  engine::view::KeyPtr key{};
  std::optional<std::string> hex{};
  double width = 215;
  // The height is always 60.
  double height = 60;
  std::function<void(const std::string&)> onChanged{};
  std::function<void(const std::string&)> onChanging{};
};

class ZQColorPalette final
    : public engine::view::ParamsView<ZQColorPalette, ZQColorPaletteParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

}  // namespace tavrix::material
