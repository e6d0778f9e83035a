#pragma once

// A hue bar through red, yellow, green, cyan, blue and magenta back to red;
// 20 high. A vertical line marks the colour picked.
// Pressing and dragging reports the colour under the pointer to onChanging,
// letting go to onChanged (six hex digits); on or beyond the right or bottom
// edge nothing is reported. The cursor starts on the colour nearest to hex,
// which is read when the state is made.

#include <functional>
#include <optional>
#include <string>

#include "engine/view/params_view.h"

namespace tavrix::material {

struct ZQColorRangeParams {
  engine::view::KeyPtr key{};
  std::optional<std::string> hex{};
  double width = 215;
  // The height is always 20.
  double height = 20;
  std::function<void(const std::string&)> onChanged{};
  std::function<void(const std::string&)> onChanging{};
};

class ZQColorRange final
    : public engine::view::ParamsView<ZQColorRange, ZQColorRangeParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

}  // namespace tavrix::material
