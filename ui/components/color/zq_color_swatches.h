#pragma once

// A row of colour swatches (42 by 31.5 each) that wraps within a width: the
// current colour (hex, in key form) is checked, and a click reports the
// clicked swatch's text as listed. Framed swatches have 10 between lines.
// The row is one drawn area, whatever the number of swatches.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/view/params_view.h"

namespace tavrix::material {

struct ZQColorSwatchesParams {
  engine::view::KeyPtr key{};
  std::vector<std::string> colors{};
  double width = 0;
  std::optional<std::string> hex{};
  bool framed = false;
  std::function<void(const std::string&)> onChanged{};
};

class ZQColorSwatches final : public engine::view::ParamsView<ZQColorSwatches, ZQColorSwatchesParams> {
 public:
  static constexpr double kWidth = 42;
  static constexpr double kHeight = 31.5;
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix::material
