#pragma once

// Shows one of its children and keeps the others mounted, hidden, with their
// states, typed text and scroll positions. Give the children keys, so that
// adding, removing or reordering them keeps each one's state.

#include <cstddef>
#include <vector>

#include "engine/view/render_view.h"

namespace engine::view {

struct IndexedStackParams {
  KeyPtr key{};
  std::vector<ViewPtr> children{};
  std::size_t index = 0;  // the child shown; past the end, the last one
};
class IndexedStackView final : public MultiChildRenderView {
 public:
  explicit IndexedStackView(IndexedStackParams p) : MultiChildRenderView(p.key), params(std::move(p)) {}
  const std::vector<ViewPtr>& children() const override { return params.children; }
  const IndexedStackParams params;
};
ViewPtr IndexedStack(IndexedStackParams p);

}  // namespace engine::view
