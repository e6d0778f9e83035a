#pragma once

// A picture of an edition (its logo, a login illustration, a desktop
// background): the image asset when the program has it, else a plain panel
// in the theme's primary colour with the edition's name on it. A missing
// picture never takes anything else with it.

#include <string>

#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix {

struct ZQEditionPictureParams {
  engine::view::KeyPtr key{};
  // An application asset ("assets/images/qo/logo.png").
  std::string asset{};
  // Shown on the panel that stands in for a missing picture.
  std::string text{};
  double width = 0;
  double height = 0;
  double textSize = 16;
};

class ZQEditionPicture final : public engine::view::ParamsView<ZQEditionPicture, ZQEditionPictureParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
  // Whether the program has the asset.
  static bool exists(const std::string& asset);
};

}  // namespace tavrix
