#pragma once

// A line across the shell's page in the scheme's border colour, one pixel
// thick: under the app bar, and between licences.

#include "engine/view/view.h"

namespace tavrix {

class ZQDivider final : public engine::view::StatelessView {
 public:
  static engine::view::ViewPtr make() { return std::make_shared<const ZQDivider>(); }
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix
