#include "engine/view/scroll_view.h"

#include "engine/view/diagnostics.h"

namespace engine::view {

ViewPtr ScrollView(ScrollViewParams p) { return std::make_shared<ScrollPaneView>(std::move(p)); }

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
  scroll(static_cast<double>(index) * rowExtent_);
}

void ScrollController::attach(const void* node, std::function<void(double)> scroller, double rowExtent) {
  node_ = node;
  scroller_ = std::move(scroller);
  rowExtent_ = rowExtent;
  if (pendingIndex_ && rowExtent_ > 0) {
    jumpToIndex(*pendingIndex_);
  } else if (pendingOffset_) {
    jumpTo(*pendingOffset_);
  }
  pendingIndex_.reset();
  pendingOffset_.reset();
}

void ScrollController::detach(const void* node) {
  if (node != node_) return;
  node_ = nullptr;
  scroller_ = nullptr;
  rowExtent_ = 0;
}

void ScrollController::setPosition(double offset, double maxOffset, double viewportExtent) {
  if (offset == offset_ && maxOffset == maxOffset_ && viewportExtent == viewportExtent_) return;
  offset_ = offset;
  maxOffset_ = maxOffset;
  viewportExtent_ = viewportExtent;
  notifyListeners();
}

}  // namespace engine::view
