#pragma once

// The desktop kit's dark-mode toggle: the moon while the interface is light,
// the sun otherwise; a click switches the dark-mode model above between
// light and dark (and stores the choice).

#include "engine/view/view.h"

namespace tavrix::material {

struct ZQDarkModeToggleButtonParams {
  engine::view::KeyPtr key{};
  double size = 24;
  // Space on the right.
  double spacing = 12;
};

class ZQDarkModeToggleButton final : public engine::view::StatelessView {
 public:
  explicit ZQDarkModeToggleButton(ZQDarkModeToggleButtonParams params = {})
      : StatelessView(params.key), params(std::move(params)) {}
  static engine::view::ViewPtr make(ZQDarkModeToggleButtonParams params = {});
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
  const ZQDarkModeToggleButtonParams params;
};

}  // namespace tavrix::material
