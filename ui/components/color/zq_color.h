#pragma once

// One colour swatch: a box of a colour text's colour, framed (a frame 2 wide,
// 8 from the left) or plain (a grid cell with a gap of 2 at its right and
// bottom), with a check mark when it is the current colour. A tap runs
// onTap; at rest the pointer shows which book holds the colour and under
// which name. The swatch is drawn, not built of widgets.
//
//   ZQColor::make({.onTap = [this] { pick(hex); }, .width = 42, .height = 31.5, .hex = hex, .framed = true})

#include <functional>
#include <string>

#include "engine/view/params_view.h"
#include "engine/view/style.h"

namespace tavrix::material {

struct ZQColorParams {
  engine::view::KeyPtr key{};
  std::function<void()> onTap{};
  double width = 0;
  double height = 0;
  std::string hex{};
  bool framed = false;
  bool selected = false;
};

class ZQColor final : public engine::view::ParamsView<ZQColor, ZQColorParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;

  // The frame of a framed swatch: the tab-bar indicator colour of the theme
  // when selected (its accent when it sets none), else the on-surface colour.
  static engine::view::Color frameColor(engine::view::BuildContext& context, bool selected);
};

}  // namespace tavrix::material
