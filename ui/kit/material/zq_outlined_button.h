#pragma once

// The desktop kit's outlined button, for secondary actions: an icon and a
// label inside an outline. In a dark theme icon and label are black or
// white, whichever stands out more against the primary colour. A disabled
// button is dimmed and cannot be pressed.

#include <functional>
#include <optional>

#include "engine/view/params_view.h"
#include "engine/view/view.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/material/zq_text.h"

namespace tavrix::material {

struct ZQOutlinedButtonParams {
  engine::view::KeyPtr key{};
  std::function<void()> onPressed{};
  std::optional<ZQIcons> icon{};
  ZQTextCallback label{};
  ZQTextCallback tooltip{};
  bool disabled = false;
};

class ZQOutlinedButton final : public engine::view::ParamsView<ZQOutlinedButton, ZQOutlinedButtonParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix::material
