#pragma once

// The desktop kit's check box: an icon button showing a ticked or an empty
// box. It keeps no state: a press asks the callback for the negated
// value, and the caller rebuilds it with the new one.

#include <functional>
#include <optional>

#include "engine/view/params_view.h"
#include "engine/view/style.h"
#include "engine/view/view.h"

namespace tavrix::material {

struct ZQCheckBoxParams {
  engine::view::KeyPtr key{};
  bool value = false;
  bool disabled = false;
  std::function<void(bool)> onChanged{};
  std::optional<engine::view::ColorRef> color{};
};

class ZQCheckBox final : public engine::view::ParamsView<ZQCheckBox, ZQCheckBoxParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix::material
