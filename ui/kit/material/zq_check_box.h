#pragma once

// The desktop kit's check box: an icon button showing a ticked or an empty
// box. It keeps no state: a press asks the callback for the negated
// value, and the caller rebuilds it with the new one.

#include <functional>
#include <optional>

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

class ZQCheckBox final : public engine::view::StatelessView {
 public:
  explicit ZQCheckBox(ZQCheckBoxParams params) : StatelessView(params.key), params(std::move(params)) {}
  static engine::view::ViewPtr make(ZQCheckBoxParams params);
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
  const ZQCheckBoxParams params;
};

}  // namespace tavrix::material
