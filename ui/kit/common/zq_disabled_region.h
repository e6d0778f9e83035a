#pragma once

// What the ZQDisabled of both kits share: a disabled region dims its subtree
// once, however deeply disabled regions nest, and keeps all input from it.
// The outermost disabled region dims (at its kit's opacity) and marks its
// subtree; a region inside a marked subtree only blocks input. The kits'
// ZQDisabled (material/zq_disabled.h, shell/zq_disabled.h) build it with
// their opacity.

#include <optional>

#include "engine/view/view.h"

namespace tavrix::detail {

// The opacity that an enclosing disabled region has applied to the subtree
// below it; none where nothing above dims.
class ZQInheritedOpacity final : public engine::view::InheritedView {
 public:
  ZQInheritedOpacity(std::optional<double> opacity, engine::view::ViewPtr child)
      : InheritedView(std::move(child)), opacity(opacity) {}
  bool updateShouldNotify(const InheritedView& oldView) const override {
    return static_cast<const ZQInheritedOpacity&>(oldView).opacity != opacity;
  }
  const std::optional<double> opacity;
};

// The child, dimmed to opacity when disabled and no enclosing region dims
// it already, and taking no input while disabled. The views it makes keep
// their types whatever the flag, so the child keeps its state when it is
// disabled or enabled.
engine::view::ViewPtr disabledRegion(engine::view::BuildContext& context, bool disabled, double opacity,
                                     engine::view::ViewPtr child);

}  // namespace tavrix::detail
