#pragma once

// Drag and drop of this program's own values inside its windows, and
// reordering of the children of a row or column by dragging them.
//
//   DragSource({.value = asset, .child = AssetTile(asset)})
//   DragTarget({.onWillAccept = [](const std::any& v) { return std::any_cast<AssetPtr>(&v) != nullptr; },
//               .onAccept = [this](const std::any& v) { moveToFolder(std::any_cast<AssetPtr>(v)); },
//               .builder = [](BuildContext&, bool hovered) { return FolderTile(hovered); }})
//   Reorderable({.children = rows, .onReorder = [this](std::size_t from, std::size_t to) {
//                  setState([&] { moveItem(rows_, from, to); });
//                }})
//
// The values stay in the program: a drag carries the std::any given to its
// source, and only the program's own windows take it. Files and text dragged
// in from other programs reach DropTarget (interaction_views.h) instead.

#include <algorithm>
#include <any>
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/view/render_view.h"
#include "engine/view/style.h"

namespace engine::view {

// Lets child be dragged with the pointer, carrying value. While the drag
// runs, child is drawn faded. onDragEnd tells whether a target took the value.
struct DragSourceParams {
  KeyPtr key{};
  ViewPtr child{};
  std::any value{};
  bool enabled = true;
  std::function<void()> onDragStart{};
  std::function<void(bool dropped)> onDragEnd{};
};
class DragSourceView final : public SingleChildRenderView {
 public:
  explicit DragSourceView(DragSourceParams p) : SingleChildRenderView(p.key), params(std::move(p)) {}
  const ViewPtr& child() const override { return params.child; }
  const DragSourceParams params;
};
ViewPtr DragSource(DragSourceParams p);

// A place that takes dragged values. onWillAccept is asked while a drag moves
// over it (no handler: it takes nothing); a value it accepts reaches onAccept
// when it is dropped there. builder draws the target, told whether a value it
// accepts is over it. A value it refuses goes on to the targets around it.
struct DragTargetParams {
  KeyPtr key{};
  std::function<bool(const std::any& value)> onWillAccept{};
  std::function<void(const std::any& value)> onAccept{};
  std::function<ViewPtr(BuildContext& context, bool hovered)> builder{};
};
class DragTargetView final : public StatefulView {
 public:
  explicit DragTargetView(DragTargetParams p) : StatefulView(p.key), params(std::move(p)) {}
  std::unique_ptr<StateBase> createState() const override;
  const DragTargetParams params;
};
ViewPtr DragTarget(DragTargetParams p);

// The children of a row or column (axis), which the user puts in another
// order by dragging them: while a child is dragged over the others, it is
// shown where it would land. Dropped there, onReorder(from, to) asks to move
// the child at from so that it is at to (both indexes into children; see
// moveItem); the order changes when the owner rebuilds with the new one.
// Give the children keys, so that their states move with them.
struct ReorderableParams {
  KeyPtr key{};
  std::vector<ViewPtr> children{};
  Axis axis = Axis::Vertical;
  double spacing = 0;
  std::function<void(std::size_t from, std::size_t to)> onReorder{};
};
class ReorderableView final : public StatefulView {
 public:
  explicit ReorderableView(ReorderableParams p) : StatefulView(p.key), params(std::move(p)) {}
  std::unique_ptr<StateBase> createState() const override;
  const ReorderableParams params;
};
ViewPtr Reorderable(ReorderableParams p);

// Moves the item at from so that it is at to, as onReorder asks; indexes out
// of range change nothing.
template <class T>
void moveItem(std::vector<T>& items, std::size_t from, std::size_t to) {
  if (from >= items.size() || to >= items.size() || from == to) return;
  auto at = [&items](std::size_t i) { return items.begin() + static_cast<std::ptrdiff_t>(i); };
  if (from < to) {
    std::rotate(at(from), at(from + 1), at(to + 1));
  } else {
    std::rotate(at(to), at(from), at(from + 1));
  }
}

// Where a dragged item lands among the items shown (their areas in the order
// shown, the dragged one at dragged) when the pointer is at x, y: before
// every other item whose middle lies past the pointer along axis.
std::size_t reorderIndex(const std::vector<Rect>& shown, std::size_t dragged, Axis axis, double x, double y);

// The primitive under DragTarget and Reorderable: a region that a drag of
// the program's values moves over. onMove (x, y in the region's own
// coordinates) answers whether the value would be taken there; onLeave
// follows once the drag has left (or was refused after being taken);
// onDrop answers whether the value was taken.
struct DragRegionParams {
  KeyPtr key{};
  ViewPtr child{};
  std::function<bool(const std::any& value, double x, double y)> onMove{};
  std::function<void()> onLeave{};
  std::function<bool(const std::any& value, double x, double y)> onDrop{};
};
class DragRegionView final : public SingleChildRenderView {
 public:
  explicit DragRegionView(DragRegionParams p) : SingleChildRenderView(p.key), params(std::move(p)) {}
  const ViewPtr& child() const override { return params.child; }
  const DragRegionParams params;
};
ViewPtr DragRegion(DragRegionParams p);

}  // namespace engine::view
