/*
 * Builds drop targets and reorderable lists from DragRegion and DragSource. A target asks
 * onWillAccept while a value hovers and again at the drop. A Reorderable wraps each child in a
 * source whose value names the list and the child's index; pointer moves over the region become a
 * landing index, and the children are shown in that order as a preview. The preview lives in drag_
 * alone: the view's own children stay as they are, and the caller learns of the move through
 * onReorder.
 */
#include "engine/view/drag_views.h"

#include <atomic>
#include <cstdint>
#include <numeric>
#include <optional>

#include "engine/view/element.h"
#include "engine/view/layout_views.h"

namespace engine::view {

ViewPtr DragSource(DragSourceParams p) { return std::make_shared<DragSourceView>(std::move(p)); }
ViewPtr DragTarget(DragTargetParams p) { return std::make_shared<DragTargetView>(std::move(p)); }
ViewPtr Reorderable(ReorderableParams p) { return std::make_shared<ReorderableView>(std::move(p)); }
ViewPtr DragRegion(DragRegionParams p) { return std::make_shared<DragRegionView>(std::move(p)); }

// The result is an index in the list without the dragged child, so it runs from 0 to the number of
// other children. With three children 100 wide in a row, child 0 dragged and the pointer at 180,
// the other middles are 150 and 250, which gives 1.
std::size_t reorderIndex(const std::vector<Rect>& shown, std::size_t dragged, Axis axis, double x, double y) {
  const double pointer = axis == Axis::Horizontal ? x : y;
  std::size_t before = 0;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (i == dragged) continue;
    const Rect& r = shown[i];
    double middle = axis == Axis::Horizontal ? r.x + r.width / 2 : r.y + r.height / 2;
    if (middle < pointer) ++before;
  }
  return before;
}

namespace {

// ---- DragTarget --------------------------------------------------------------

class DragTargetState final : public State<DragTargetView> {
 public:
  ViewPtr build(BuildContext& context) override {
    const auto& builder = view().params.builder;
    return DragRegion({.child = builder ? builder(context, hovered_) : nullptr,
                       .onMove = [this](const std::any& value, double, double) {
                         bool accepted = accepts(value);
                         setHovered(accepted);
                         return accepted;
                       },
                       .onLeave = [this] { setHovered(false); },
                       .onDrop = [this](const std::any& value, double, double) {
                         setHovered(false);
                         if (!accepts(value)) return false;
                         // Copied, because the handler may bring a new view, and the running
                         // function would be destroyed with the old params.
                         auto onAccept = view().params.onAccept;
                         if (onAccept) onAccept(value);
                         return true;
                       }});
  }

 private:
  bool accepts(const std::any& value) const {
    auto onWillAccept = view().params.onWillAccept;
    // Without an onWillAccept the target takes nothing.
    return onWillAccept && onWillAccept(value);
  }
  void setHovered(bool hovered) {
    // Moves repeat while the pointer hovers; only a change of the answer costs a rebuild.
    if (hovered != hovered_) setState([this, hovered] { hovered_ = hovered; });
  }
  bool hovered_ = false;
};

// ---- Reorderable -------------------------------------------------------------

// What the children of one Reorderable carry when dragged.
struct ReorderItem {
  // Tells the items of one list from those of another, whose indices overlap.
  std::uint64_t list;
  std::size_t index;
};

std::uint64_t nextListId() {
  static std::atomic<std::uint64_t> next{0};
  return ++next;
}

class ReorderableState final : public State<ReorderableView> {
 public:
  ViewPtr build(BuildContext&) override {
    const auto& p = view().params;
    // An update may have shortened the list during the drag, leaving from past its end.
    if (drag_ && drag_->from >= p.children.size()) drag_.reset();
    // Holds indices into p.children, so that each source carries its child's original index
    // wherever the preview puts it.
    std::vector<std::size_t> order(p.children.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    if (drag_) moveItem(order, drag_->from, drag_->to);

    std::vector<ViewPtr> shown;
    shown.reserve(order.size());
    for (std::size_t i : order) {
      const ViewPtr& child = p.children[i];
      // The wrapper takes the child's key (or its place) so that it moves
      // with the child while the order is previewed.
      KeyPtr wrapperKey = child && child->key() ? child->key() : key(static_cast<long long>(i));
      shown.push_back(DragSource({.key = std::move(wrapperKey),
                                  .child = child,
                                  .value = ReorderItem{id_, i},
                                  .onDragStart = [this, i] { setState([this, i] { drag_ = Drag{i, i}; }); },
                                  .onDragEnd = [this](bool) { setState([this] { drag_.reset(); }); }}));
    }
    FlexParams flex{.children = std::move(shown), .spacing = p.spacing};
    return DragRegion({.child = p.axis == Axis::Horizontal ? Row(std::move(flex)) : Column(std::move(flex)),
                       .onMove = [this](const std::any& value, double x, double y) { return moved(value, x, y); },
                       .onLeave = [this] {
                         // Shows the child back in its own place but keeps the drag, so that
                         // coming back resumes the preview.
                         if (drag_ && drag_->to != drag_->from) setState([this] { drag_->to = drag_->from; });
                       },
                       .onDrop = [this](const std::any& value, double x, double y) { return dropped(value, x, y); }});
  }

 private:
  struct Drag {
    std::size_t from;
    std::size_t to;
  };

  const ReorderItem* ownItem(const std::any& value) const {
    const auto* item = std::any_cast<ReorderItem>(&value);
    // The index is checked too, since the children may have become fewer since the value was made.
    return item && item->list == id_ && item->index < view().params.children.size() ? item : nullptr;
  }

  bool moved(const std::any& value, double x, double y) {
    const ReorderItem* item = ownItem(value);
    if (!item) return false;
    // landing() reads drag_->from, so a drag has to be set before it is called.
    if (!drag_ || drag_->from != item->index) drag_ = Drag{item->index, item->index};
    // Rebuilds when the landing index changes, not on each pointer move.
    if (auto to = landing(x, y); to && *to != drag_->to) setState([this, t = *to] { drag_->to = t; });
    return true;
  }

  bool dropped(const std::any& value, double x, double y) {
    const ReorderItem* item = ownItem(value);
    if (!item) return false;
    std::size_t from = item->index;
    // Falls back to the last previewed index when the layout is unknown, and to no move at all
    // when no drag of this item is on record.
    std::size_t to = drag_ && drag_->from == from ? landing(x, y).value_or(drag_->to) : from;
    // Reset before onReorder, so that a list the caller has already reordered is not shown with
    // the preview's move applied on top.
    setState([this] { drag_.reset(); });
    if (to != from) {
      auto onReorder = view().params.onReorder;
      if (onReorder) onReorder(from, to);
    }
    return true;
  }

  // Where the dragged child lands with the pointer at x, y of the region;
  // nothing while the children have not been laid out.
  std::optional<std::size_t> landing(double x, double y) {
    auto& self = static_cast<Element&>(context());
    std::optional<Rect> region = self.bounds();
    std::vector<Rect> shown;
    std::optional<std::size_t> dragged;
    bool laidOut = region.has_value();
    std::function<void(Element&)> walk = [&](Element& e) {
      const auto* source = dynamic_cast<const DragSourceView*>(&e.view());
      const auto* item = source ? std::any_cast<ReorderItem>(&source->params.value) : nullptr;
      if (!item || item->list != id_) {
        // Looks further down until it meets this list's own sources, passing through other views
        // and foreign sources; it does not descend into an own source.
        e.visitChildren(walk);
        return;
      }
      // The position in the order now shown, which differs from the item's index once the preview
      // has moved it.
      if (item->index == drag_->from) dragged = shown.size();
      auto bounds = e.bounds();
      laidOut = laidOut && bounds.has_value();
      // The empty rectangle only keeps the positions aligned; laidOut is false by then and the
      // result is dropped.
      shown.push_back(bounds.value_or(Rect{}));
    };
    self.visitChildren(walk);
    if (!laidOut || !dragged) return std::nullopt;
    // Bounds count from the root view's corner, the pointer from the region's: a region at 40 with
    // the pointer at 15 gives 55.
    return reorderIndex(shown, *dragged, view().params.axis, region->x + x, region->y + y);
  }

  // Belongs to the state, so a drag still matches its list after the view has been updated.
  const std::uint64_t id_ = nextListId();
  std::optional<Drag> drag_;
};

}  // namespace

std::unique_ptr<StateBase> DragTargetView::createState() const { return std::make_unique<DragTargetState>(); }
std::unique_ptr<StateBase> ReorderableView::createState() const { return std::make_unique<ReorderableState>(); }

}  // namespace engine::view
