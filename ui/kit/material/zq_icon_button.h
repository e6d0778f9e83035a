#pragma once

// The desktop kit's icon button, for toolbars, rows and small controls; with
// a label it is a flat text button. Its hover is its colour (else the icon
// theme's) at 8 %, round without a label and rectangular with one. A
// disabled button is dimmed and cannot be pressed.

#include <functional>
#include <optional>

#include "engine/view/params_view.h"
#include "engine/view/style.h"
#include "engine/view/view.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/material/zq_text.h"

namespace tavrix::material {

struct ZQIconButtonParams {
  engine::view::KeyPtr key{};
  std::function<void()> onPressed{};
  std::optional<ZQIcons> icon{};
  ZQTextCallback label{};
  ZQTextCallback tooltip{};
  std::optional<engine::view::ColorRef> hoverColor{};
  // Of the icon and of the hover.
  std::optional<engine::view::ColorRef> color{};
  std::optional<double> iconSize{};
  std::optional<double> width{};
  bool disabled = false;
  bool upperCase = false;
  // Around the icon (or the label), inside the hover; 8 (8 and 6 around a
  // label) when not given.
  std::optional<double> padding{};
};

class ZQIconButton final : public engine::view::ParamsView<ZQIconButton, ZQIconButtonParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix::material
