#pragma once

// Primitive views: those a back end turns into nodes (widgets). A primitive
// has no children, one child, or a list of children; its element reconciles
// them and hands their nodes to its own node.

#include <vector>

#include "engine/view/view.h"

namespace engine::view {

class LeafRenderView : public View {
 public:
  using View::View;
  std::unique_ptr<Element> createElement() const override;
};

class SingleChildRenderView : public View {
 public:
  using View::View;
  // May be null.
  virtual const ViewPtr& child() const = 0;
  std::unique_ptr<Element> createElement() const override;
};

class MultiChildRenderView : public View {
 public:
  using View::View;
  // Null entries are skipped; slots count the others.
  virtual const std::vector<ViewPtr>& children() const = 0;
  std::unique_ptr<Element> createElement() const override;
};

}  // namespace engine::view
