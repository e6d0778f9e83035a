#pragma once

// A read-only check mark: a checked or unchecked box icon, 24 in a 24 by 24
// box, in the disabled look when disabled.

#include "engine/view/view.h"

namespace tavrix {

struct ZQBooleanViewerParams {
  engine::view::KeyPtr key{};
  bool checked = false;
  bool disabled = false;
};

class ZQBooleanViewer final : public engine::view::StatelessView {
 public:
  explicit ZQBooleanViewer(ZQBooleanViewerParams p) : StatelessView(p.key), params(p) {}
  static engine::view::ViewPtr make(ZQBooleanViewerParams p);
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
  const ZQBooleanViewerParams params;
};

}  // namespace tavrix
