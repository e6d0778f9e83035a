#pragma once

// The desktop kit's monospace font, "RobotoMono" from the kit's own fonts,
// for every text below that names no family of its own.

#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix::material {

struct ZQMonospaceFontParams {
  engine::view::KeyPtr key{};
  engine::view::ViewPtr child{};
};

class ZQMonospaceFont final : public engine::view::ParamsView<ZQMonospaceFont, ZQMonospaceFontParams> {
 public:
  // The family as texts name it.
  static constexpr const char* kFamily = "Roboto Mono";

  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix::material
