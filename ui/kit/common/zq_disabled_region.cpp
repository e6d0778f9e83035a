/*
 * Puts the child under an opacity view and a marker view, so that nested disabled regions dim once
 * while each still blocks input.
 */
#include "ui/kit/common/zq_disabled_region.h"

#include "engine/view/layout_views.h"

namespace tavrix::detail {

engine::view::ViewPtr disabledRegion(engine::view::BuildContext& context, bool disabled, double opacity,
                                     engine::view::ViewPtr child) {
  const auto* above = context.dependOnInheritedViewOfExactType<ZQInheritedOpacity>();
  const std::optional<double> inherited = above ? above->opacity : std::nullopt;
  // An opacity of 1.0 sets no mark: inside such a region, one with 0.4 still dims.
  const bool dim = disabled && !inherited && opacity != 1.0;
  return engine::view::Opacity({
      .opacity = dim ? opacity : 1.0,
      .ignoreInput = disabled,
      .child = std::make_shared<ZQInheritedOpacity>(dim ? std::optional<double>(opacity) : inherited, std::move(child)),
  });
}

}  // namespace tavrix::detail
