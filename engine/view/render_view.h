#pragma once

// Primitive views: those a back end turns into nodes (widgets). A primitive
// has no children, one child, or a list of children; its element reconciles
// them and hands their nodes to its own node. Placement views have no node:
// they give their child a placement in the nearest primitive above them.

#include <string>
#include <vector>

#include "engine/view/placement.h"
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

// Gives its child a placement (placement.h) in the nearest primitive view
// above it, which must be of a kind that reads it (isReadBy); views without a
// node of their own may lie between them. A placement view anywhere else, or
// inside another placement view, fails its build with a message that says
// where it belongs.
class PlacementView : public View {
 public:
  using View::View;
  // May be null.
  virtual const ViewPtr& child() const = 0;
  virtual Placement placement() const = 0;
  virtual bool isReadBy(const View& primitiveParent) const = 0;
  // Where it belongs, for the error message: "a Row or Column".
  virtual std::string readers() const = 0;
  std::unique_ptr<Element> createElement() const override;
};

}  // namespace engine::view
