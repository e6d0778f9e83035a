/*
 * Gives each scroll view a controller, its own when the caller passes none, and publishes it to
 * the views below. ScrollView builds a holder whose state wraps the ScrollPaneView in a scope
 * carrying that controller. Requests go through jumpTo or jumpToIndex to the attached scroller,
 * and the position comes back through setPosition, which tells the listeners. A request made
 * before a view attaches waits, and attach replays it.
 */
#include "engine/view/scroll_view.h"

#include "engine/view/build_context.h"
#include "engine/view/diagnostics.h"

namespace engine::view {

namespace {

// The scroll view's controller for the views inside it.
class ScrollControllerScope final : public InheritedView {
 public:
  ScrollControllerScope(std::shared_ptr<ScrollController> controller, ViewPtr child)
      : InheritedView(std::move(child)), controller(std::move(controller)) {}
  bool updateShouldNotify(const InheritedView& old) const override {
    // Only the controller's identity counts here: scrolling changes its contents, not the pointer,
    // so views that follow the position must listen to the controller itself.
    return static_cast<const ScrollControllerScope&>(old).controller != controller;
  }
  const std::shared_ptr<ScrollController> controller;
};

// Keeps the scroll view's own controller when it is given none.
class ScrollViewHolder final : public StatefulView {
 public:
  explicit ScrollViewHolder(ScrollViewParams p) : StatefulView(p.key), params(std::move(p)) {}
  std::unique_ptr<StateBase> createState() const override;
  const ScrollViewParams params;
};

class ScrollViewHolderState final : public State<ScrollViewHolder> {
 public:
  ViewPtr build(BuildContext&) override {
    ScrollViewParams p = view().params;
    p.key = nullptr;
    if (!p.controller) {
      // Made once and kept in the state, so that rebuilds hand on the same controller.
      if (!own_) own_ = std::make_shared<ScrollController>();
      p.controller = own_;
    }
    // Copied out beforehand, because the call below evaluates its arguments in no fixed order and
    // one of them moves p away.
    auto controller = p.controller;
    return std::make_shared<ScrollControllerScope>(std::move(controller), std::make_shared<ScrollPaneView>(std::move(p)));
  }

 private:
  std::shared_ptr<ScrollController> own_;
};

std::unique_ptr<StateBase> ScrollViewHolder::createState() const { return std::make_unique<ScrollViewHolderState>(); }

}  // namespace

ViewPtr ScrollView(ScrollViewParams p) { return std::make_shared<ScrollViewHolder>(std::move(p)); }

std::shared_ptr<ScrollController> nearestScrollController(BuildContext& context) {
  const auto* scope = static_cast<const ScrollControllerScope*>(context.dependOnInherited(typeid(ScrollControllerScope)));
  return scope != nullptr ? scope->controller : nullptr;
}

ViewPtr ScrollBehavior(ScrollBehaviorParams p) { return std::make_shared<ScrollBehaviorView>(std::move(p)); }

bool dragsWithMouse(const BuildContext& context) {
  const auto* behavior = static_cast<const ScrollBehaviorView*>(context.findInherited(typeid(ScrollBehaviorView)));
  return behavior != nullptr && behavior->dragWithMouse;
}

void ScrollController::jumpTo(double offset) {
  pendingIndex_.reset();
  if (!scroller_) {
    pendingOffset_ = offset;
    return;
  }
  // A copy, so that the function stays alive if the call detaches or replaces scroller_ while it
  // runs.
  auto scroll = scroller_;
  scroll(offset);
}

void ScrollController::jumpToIndex(std::size_t index) {
  pendingOffset_.reset();
  if (!scroller_) {
    pendingIndex_ = index;
    return;
  }
  if (rowExtent_ <= 0) {
    reportMisuse("jumpToIndex on a ScrollController shown by a ScrollView, which has no rows: use jumpTo, or give "
                 "the controller to a ListView");
    return;
  }
  auto scroll = scroller_;
  // Row 12 of a list with rows 24 high goes to offset 288.
  scroll(static_cast<double>(index) * rowExtent_);
}

void ScrollController::attach(const void* node, std::function<void(double)> scroller, double rowExtent) {
  node_ = node;
  scroller_ = std::move(scroller);
  rowExtent_ = rowExtent;
  // Comes after the fields are set, since the jumps read them. Each jump clears the other kind of
  // pending request, so the latest one is replayed; an index waiting for a view without rows is
  // dropped.
  if (pendingIndex_ && rowExtent_ > 0) {
    jumpToIndex(*pendingIndex_);
  } else if (pendingOffset_) {
    jumpTo(*pendingOffset_);
  }
  pendingIndex_.reset();
  pendingOffset_.reset();
}

void ScrollController::detach(const void* node) {
  // A new view may attach before the old one detaches, and the late detach must not cut off the
  // new one.
  if (node != node_) return;
  node_ = nullptr;
  scroller_ = nullptr;
  rowExtent_ = 0;
}

void ScrollController::setPosition(double offset, double maxOffset, double viewportExtent) {
  // An unchanged position stays silent, so a listener that causes the same position to be set
  // again does not loop.
  if (offset == offset_ && maxOffset == maxOffset_ && viewportExtent == viewportExtent_) return;
  offset_ = offset;
  maxOffset_ = maxOffset;
  viewportExtent_ = viewportExtent;
  notifyListeners();
}

}  // namespace engine::view
