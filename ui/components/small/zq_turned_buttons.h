#pragma once

// Icon buttons whose icon is turned or mirrored: the picklist's arrows that
// point up, down or back.
//   ZQRotated            turns the icon clockwise about its centre by a
//                        number of degrees
//   ZQFlippedHorizontal  mirrors the icon left to right
// GTK 3 cannot turn a subtree, so both turn the button's icon, which they
// paint; the button around it stays as it is.

#include <functional>
#include <string>

#include "engine/view/params_view.h"
#include "engine/view/view.h"
#include "ui/kit/material/zq_icons.h"

namespace tavrix {

struct ZQTurnedIconButtonParams {
  engine::view::KeyPtr key{};
  material::ZQIcons icon = material::ZQIcons::circle;
  std::string tooltip{};
  std::function<void()> onPressed{};
  bool disabled = false;
  double degrees = 0;
};

class ZQRotated final : public engine::view::ParamsView<ZQRotated, ZQTurnedIconButtonParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
  // Degrees to the part of a full turn the icon painter takes.
  static double turns(double degrees) { return degrees / 360; }
};

class ZQFlippedHorizontal final : public engine::view::ParamsView<ZQFlippedHorizontal, ZQTurnedIconButtonParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix
