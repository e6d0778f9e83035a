#pragma once

// The desktop kit's filled button, for main actions: an icon and a label on
// a coloured surface (the button's own colour, else the theme's primary).
// Icon and label take the foreground and label colours given, else black or
// white, whichever stands out more. Sizes come from the theme's button
// metrics. A disabled button is dimmed and cannot be pressed.
//
//   ZQFilledButton::make({.onPressed = [this] { save(); }, .icon = ZQIcons::save,
//                         .label = [&t] { return t.save(); }})

#include <functional>
#include <optional>

#include "engine/view/params_view.h"
#include "engine/view/style.h"
#include "engine/view/view.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/material/zq_text.h"

namespace tavrix::material {

struct ZQFilledButtonParams {
  engine::view::KeyPtr key{};
  std::function<void()> onPressed{};
  std::optional<ZQIcons> icon{};
  ZQTextCallback label{};
  ZQTextCallback tooltip{};
  std::optional<engine::view::Color> backgroundColor{};
  // Of the icon.
  std::optional<engine::view::Color> foregroundColor{};
  std::optional<engine::view::Color> labelColor{};
  bool disabled = false;
  bool upperCase = false;
};

class ZQFilledButton final : public engine::view::ParamsView<ZQFilledButton, ZQFilledButtonParams> {
 public:
  // Inside, left and right of the icon and label.
  static constexpr double kHorizontalPadding = 20;

  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix::material
