#pragma once

// Small round coloured buttons of mapping and option rows: add a row
// (green), remove it (red), edit its transformations (blue). A 22 by 22
// circle with a white icon of 17.6 in a slot 32 wide, raised by 2, with the
// caller's tooltip.

#include <functional>

#include "engine/view/view.h"
#include "ui/kit/material/zq_text.h"

namespace tavrix {

enum class ZQCircularButtonKind { add, remove, transform };

struct ZQCircularButtonParams {
  engine::view::KeyPtr key{};
  std::function<void()> onPressed{};
  material::ZQTextCallback tooltip{};
};

namespace ZQCircularButtons {
engine::view::ViewPtr make(ZQCircularButtonKind kind, ZQCircularButtonParams params);
}  // namespace ZQCircularButtons

#define ZQ_CIRCULAR_BUTTON(cls, kind)                                                \
  struct cls {                                                                       \
    static engine::view::ViewPtr make(ZQCircularButtonParams params) {               \
      return ZQCircularButtons::make(ZQCircularButtonKind::kind, std::move(params)); \
    }                                                                                \
  };
ZQ_CIRCULAR_BUTTON(ZQCircularAddButton, add)
ZQ_CIRCULAR_BUTTON(ZQCircularRemoveButton, remove)
ZQ_CIRCULAR_BUTTON(ZQCircularTransformButton, transform)
#undef ZQ_CIRCULAR_BUTTON

}  // namespace tavrix
