#pragma once

// A picture of an edition (its logo, a login illustration, a desktop
// background, a link button's image): the image asset when the program has
// it, else the edition's own drawn art for that asset, so that an asset
// looks the same wherever it is shown (WistarCo's drawer shows the Qo logo,
// whose asset it shares). An asset without drawn art is a plain panel in the
// theme's primary colour with the given text on it. A missing picture never
// takes anything else with it.

#include <optional>
#include <string>

#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix {

struct ZQEditionPictureParams {
  engine::view::KeyPtr key{};
  // An application asset ("assets/images/qo/logo.png").
  std::string asset{};
  // Shown on the panel of an asset that has no drawn art.
  std::string text{};
  double width = 0;
  double height = 0;
  double textSize = 16;
  // The drawn art's corners are rounded by this much.
  double radius = 0;
};

// The drawn art of an asset: a ground in the edition's colour, drawn shapes
// in its accent, and the mark or name on it.
struct ZQEditionArt {
  enum class Kind { logo, illustration, landscape, badge };
  Kind kind = Kind::logo;
  // The mark on the art ("QO"); empty for none.
  std::string text{};
  unsigned ground = 0;
  unsigned accent = 0;
  // The drawn art of the asset, or none.
  static std::optional<ZQEditionArt> of(const std::string& asset);
};

class ZQEditionPicture final : public engine::view::ParamsView<ZQEditionPicture, ZQEditionPictureParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
  // Whether the program has the asset.
  static bool exists(const std::string& asset);
};

}  // namespace tavrix
