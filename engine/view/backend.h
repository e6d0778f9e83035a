#pragma once

// What a back end implements: one node per primitive view, created when the
// view is first mounted, updated when a new view of the same type and key
// takes its place, and given its children's nodes by slot (a position among
// the children of a multi-child view, an item index in a list) with each
// child's placement (see placement.h).

#include <cstddef>
#include <memory>
#include <optional>

#include "engine/view/placement.h"
#include "engine/view/style.h"

namespace engine::view {

class Clipboard;
class RenderElement;
class View;

class Node {
 public:
  virtual ~Node() = default;
  // The element has taken newView in place of oldView (same type and key).
  virtual void update(const View& oldView, const View& newView) {}
  // Nodes that read placements take this form; the others take the one
  // without, which this one calls.
  virtual void insertChild(Node& child, std::size_t slot, const Placement& placement) { insertChild(child, slot); }
  virtual void insertChild(Node& child, std::size_t slot) {}
  virtual void moveChild(Node& child, std::size_t slot) {}
  virtual void removeChild(Node& child) {}
  // The placement of a child already inserted has changed.
  virtual void setPlacement(Node& child, const Placement& placement) {}
  // Where the node was laid out, relative to the root view's top left corner;
  // nothing before the first layout or when the back end does not lay out.
  virtual std::optional<Rect> bounds() const { return std::nullopt; }
};

class Backend {
 public:
  virtual ~Backend() = default;
  // Creates the node of a primitive view. The element outlives the node.
  virtual std::unique_ptr<Node> createNode(const View& view, RenderElement& element) = 0;
  // Called after each frame's build, before the post-frame callbacks.
  virtual void frameBuilt() {}
  // The clipboard that the views reach (Clipboard::of); by default one in
  // memory, kept by the back end.
  virtual Clipboard& clipboard();

 private:
  std::shared_ptr<Clipboard> memoryClipboard_;
};

}  // namespace engine::view
