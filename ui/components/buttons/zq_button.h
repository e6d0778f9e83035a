#pragma once

// The application button: one icon-and-label button drawn as the kit's
// filled, outlined or icon button, whichever the user's button style
// (`ZQButtonStyleModel`, read from the providers when the button is built,
// without a dependency) asks for. Without a style model it is an icon button
// in its accent colour. A missing onPressed still leaves the button enabled
// (a press does nothing); only `disabled` makes it inert.
//
//   ZQButton::make({.onPressed = [this] { save(); }, .label = [] { return "Save"; },
//                   .color = colorFromArgb32(0xFF198754), .icon = material::ZQIcons::save})
//
// Which kit button, colour and capitals a style gives is plain data
// (`ZQButton::lookOf`), so it is tested without a screen.

#include <functional>
#include <optional>

#include "colours/models/color.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"
#include "ui/kit/material/zq_button_style_model.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/material/zq_text.h"

namespace tavrix {

struct ZQButtonParams {
  engine::view::KeyPtr key{};
  std::function<void()> onPressed{};
  material::ZQTextCallback label{};
  material::ZQTextCallback tooltip{};
  // The accent colour.
  std::optional<Color> color{};
  material::ZQIcons icon = material::ZQIcons::check;
  bool disabled = false;
};

// What ZQButton hands to the kit for a style.
struct ZQButtonLook {
  ZQButtonStyle kind = ZQButtonStyle::icon;
  // The colour passed to the kit button; none: the kit's own.
  std::optional<Color> color{};
  bool upperCase = false;
  bool operator==(const ZQButtonLook&) const = default;
};

class ZQButton final : public engine::view::ParamsView<ZQButton, ZQButtonParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;

  // The look for a style model (none: icon style with the accent colour).
  static ZQButtonLook lookOf(const ZQButtonStyleModel* style, const std::optional<Color>& accent);
};

}  // namespace tavrix
