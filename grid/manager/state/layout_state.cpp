// LayoutState, VisibilityLayoutState, FocusState and ScrollState: the grid's
// size and bands, the frozen-area decision, column positions, the focus and
// keeping the current cell in view.

#include <algorithm>
#include <cmath>

#include "grid/helper/mosla_auto_size.h"
#include "grid/manager/mosla_grid_state_manager.h"

namespace tavrix {

using Op = MoslaGridOperation;

namespace {
constexpr double kFrozenShadow = 6;
constexpr double kMinBodyWidth = 200;
constexpr double kDefaultBandHeight = 46;
constexpr double kFilterRowHeight = 45;
}  // namespace

// A hidden band has height 0, here and in the band methods below, so the sums can add it without a
// check.
double MoslaGridStateManager::columnHeight() const { return showColumnTitle_ ? style().columnHeight : 0; }

// The group band takes the title's height, so hiding the title brings it to 0 as well.
double MoslaGridStateManager::columnGroupHeight() const { return showColumnGroups() ? 1 * columnHeight() : 0; }

double MoslaGridStateManager::columnFilterHeight() const { return showColumnFilter_ ? kFilterRowHeight : 0; }

double MoslaGridStateManager::columnFooterHeight() const {
  return showColumnFooter_ ? measuredFooterHeight_.value_or(kDefaultBandHeight) : 0;
}

double MoslaGridStateManager::headerHeight() const {
  return hasHeader_ ? measuredHeaderHeight_.value_or(kDefaultBandHeight) : 0;
}

// An unmeasured header of 46, no groups, a title of 40 and a filter row of 45 put the first row at
// 131.
double MoslaGridStateManager::rowsTopOffset() const {
  return headerHeight() + columnGroupHeight() + columnHeight() + columnFilterHeight();
}

// With a height of 600, rows starting at 131 and an unmeasured footer of 46, 423 remain. Before
// the first setLayout the height counts as 0 and the result is not positive.
double MoslaGridStateManager::rowContainerHeight() const {
  return maxHeight_.value_or(0) - rowsTopOffset() - columnFooterHeight();
}

double MoslaGridStateManager::columnRowContainerHeight() const { return maxHeight_.value_or(0) - headerHeight(); }

double MoslaGridStateManager::bodyTopOffset() const {
  return gridGlobalOffset_.y + 2 + headerHeight() + 1 + columnGroupHeight() + columnHeight() + columnFilterHeight();
}

double MoslaGridStateManager::bodyDownScrollOffset() const {
  return gridGlobalOffset_.y + maxHeight_.value_or(0) - columnFooterHeight() - 10;
}

double MoslaGridStateManager::bodyLeftOffset() const {
  const double width = leftFrozenColumnsWidth();
  return showFrozenColumn_ && width > 0 ? width + 1 : 0;
}

double MoslaGridStateManager::bodyRightOffset() const {
  const double width = rightFrozenColumnsWidth();
  return showFrozenColumn_ && width > 0 ? width + 1 : 0;
}

double MoslaGridStateManager::rightFrozenLeftOffset() const {
  if (!maxWidth_) return 0;
  return *maxWidth_ - rightFrozenColumnsWidth() - kFrozenShadow;
}

// The blank between the body columns and the right frozen area; the shadow cancels out. Width
// 1000, left 100, right 150, body 500 and no scrolling give 250. The scroll offset is added
// because setCurrentSelectingPositionWithOffset compares against a pointer that has it added too.
double MoslaGridStateManager::rightBlankOffset() const {
  return rightFrozenLeftOffset() - leftFrozenColumnsWidth() - bodyColumnsWidth() + kFrozenShadow + horizontalOffset();
}

double MoslaGridStateManager::scrollOffsetByFrozenColumn() const {
  if (!showFrozenColumn_) return 0;
  return (leftFrozenColumnsWidth() > 0 ? 1 : 0) + (rightFrozenColumnsWidth() > 0 ? 1 : 0);
}

bool MoslaGridStateManager::hasLeftFrozenColumns() const {
  return std::any_of(columns_.begin(), columns_.end(),
                     [](const MoslaColumnPtr& c) { return c->frozen == MoslaColumnFrozen::start; });
}

bool MoslaGridStateManager::hasRightFrozenColumns() const {
  return std::any_of(columns_.begin(), columns_.end(),
                     [](const MoslaColumnPtr& c) { return c->frozen == MoslaColumnFrozen::end; });
}

// The test is strict: frozen widths of 100 and 150 need more than 100 + 150 + 200 + 6 = 456, and
// 456 itself fails.
bool MoslaGridStateManager::enoughFrozenColumnsWidth(double width) const {
  return width > leftFrozenColumnsWidth() + rightFrozenColumnsWidth() + kMinBodyWidth + kFrozenShadow;
}

bool MoslaGridStateManager::shouldShowFrozenColumns(double width) const {
  return (hasLeftFrozenColumns() || hasRightFrozenColumns()) && enoughFrozenColumnsWidth(width);
}

void MoslaGridStateManager::resetShowFrozenColumn() { showFrozenColumn_ = shouldShowFrozenColumns(maxWidth_.value_or(0)); }

void MoslaGridStateManager::notifyChangedShowFrozenColumn() { notifyListeners(true, Op::notifyChangedShowFrozenColumn); }

void MoslaGridStateManager::notifyResizingListeners() {
  updateVisibilityLayout(true);
  resizingChangeNotifier_.notifyListeners();
}

// The first call and width changes decide again about the frozen areas and lay the columns out; a
// new height alone does neither. Positions are recomputed before listeners hear of the change, so
// they read the new layout.
void MoslaGridStateManager::setLayout(double width, double height) {
  // Has to be read before maxWidth_ is assigned below, or the first layout could not be told from
  // later ones.
  const bool firstLayout = !maxWidth_.has_value();
  const bool sizeChanged = !firstLayout && *maxWidth_ != width;
  maxWidth_ = width;
  maxHeight_ = height;
  const bool before = showFrozenColumn_;
  if (firstLayout || sizeChanged) showFrozenColumn_ = shouldShowFrozenColumns(width);
  const bool frozenChanged = !firstLayout && before != showFrozenColumn_;
  if (frozenChanged || firstLayout || sizeChanged) updateVisibilityLayout();
  if (sizeChanged) notifyResizingListeners();
  if (frozenChanged) notifyChangedShowFrozenColumn();
  if (enableColumnsAutoSize() && !activatedColumnsAutoSize()) activateColumnsAutoSize();
}

void MoslaGridStateManager::setShowColumnTitle(bool flag, bool notify) {
  if (flag == showColumnTitle_) return;
  showColumnTitle_ = flag;
  notifyListeners(notify, Op::setShowColumnTitle);
}

void MoslaGridStateManager::setShowColumnFilter(bool flag, bool notify) {
  if (flag == showColumnFilter_) return;
  showColumnFilter_ = flag;
  notifyListeners(notify, Op::setShowColumnFilter);
}

void MoslaGridStateManager::setShowColumnFooter(bool flag, bool notify) {
  if (flag == showColumnFooter_) return;
  showColumnFooter_ = flag;
  notifyListeners(notify, Op::setShowColumnFooter);
}

void MoslaGridStateManager::setShowLoading(bool flag, std::optional<MoslaGridLoadingLevel> level) {
  const MoslaGridLoadingLevel newLevel = level.value_or(loadingLevel_);
  if (flag == showLoading_ && newLevel == loadingLevel_) return;
  showLoading_ = flag;
  loadingLevel_ = newLevel;
  notifyListeners(true, Op::setShowLoading);
}

// Turns column widths into start positions and then brings the scroll axis into line. Auto-sizing
// comes first, since the positions are running sums of the widths.
void MoslaGridStateManager::updateVisibilityLayout(bool notify) {
  if (columns_.empty()) return;
  if (activatedColumnsAutoSize() && maxWidth_) {
    const double frozenBorders = showFrozenColumn_ ? scrollOffsetByFrozenColumn() : 0;
    MoslaAutoSize::update(columnsAutoSizeMode(), *maxWidth_ - (frozenBorders + 12), columns());
  }
  double start = 0, body = 0, end = 0, all = 0;
  // Shown frozen areas make startPosition relative to the column's own area. A frozen start column
  // of 80 followed by body columns of 100 and 120 gives 0, 0 and 100; with the frozen areas hidden
  // the same columns get 0, 80 and 180.
  for (const auto& column : columns_) {
    if (showFrozenColumn_) {
      double& running = column->frozen == MoslaColumnFrozen::start ? start
                        : column->frozen == MoslaColumnFrozen::end ? end
                                                                   : body;
      column->startPosition = running;
      running += column->width;
    } else {
      column->startPosition = all;
      all += column->width;
    }
  }
  updateScrollViewport();
  auto& horizontal = scroll_->horizontal;
  if (horizontal.attached() && horizontal.offset() > horizontal.maxScrollExtent()) {
    horizontal.jumpTo(std::max(0.0, horizontal.maxScrollExtent()));
  }
  if (notify) horizontal.notifyListeners();
}

// --- Focus ---

void MoslaGridStateManager::setKeepFocus(bool flag, bool notify) {
  // Returns only if the flag is unchanged and agrees with the real focus, so passing true again
  // asks for focus once more when the node has lost it.
  if (flag == keepFocus_ && keepFocus_ == hasFocus()) return;
  keepFocus_ = flag;
  if (flag) gridFocusNode_->requestFocus();
  if (keepFocus_) {
    notifyListenersOnPostFrame(notify, Op::setKeepFocus);
  } else {
    notifyListeners(notify, Op::setKeepFocus);
  }
}

// Goes to the next column in display order whose filter is enabled. The loop ends one short of the
// list, because the last column has no follower; starting from there, nothing happens.
void MoslaGridStateManager::nextFocusOfColumnFilter(const MoslaColumn& column, bool reversed) {
  if (!column.enableFilterMenuItem) return;
  std::vector<MoslaColumnPtr> order = displayColumns();
  if (reversed) std::reverse(order.begin(), order.end());
  const int n = static_cast<int>(order.size());
  bool found = false;
  for (int i = 0; i + 1 < n; ++i) {
    // The key is compared until the starting column is found; later rounds skip the test and so
    // walk on past disabled columns.
    if (!found && order[static_cast<std::size_t>(i)]->key != column.key) continue;
    found = true;
    const MoslaColumn& next = *order[static_cast<std::size_t>(i + 1)];
    if (!next.enableFilterMenuItem) continue;
    if (next.filterFocusNode) next.filterFocusNode->requestFocus();
    // i counts in the reversed list, while moveScrollByColumn wants a display place. With 5
    // columns and i = 1 it passes 3, and the step left shows place 2.
    if (reversed) {
      moveScrollByColumn(MoslaMoveDirection::left, n - 1 - i);
    } else {
      moveScrollByColumn(MoslaMoveDirection::right, i);
    }
    return;
  }
}

// --- Scroll ---

void MoslaGridStateManager::scrollByDirection(MoslaMoveDirection direction, double offset) {
  (isVertical(direction) ? scroll_->vertical : scroll_->horizontal).jumpTo(offset);
}

// rowIdx is the row being left; its neighbour in the given direction is brought into view by a
// jump just large enough. From row 8 down, with a pitch of 46, a row height of 45 and a container
// of 423, row 9 spans 414 to 459, the view ends at 422, and the offset goes from 0 to 37.
void MoslaGridStateManager::moveScrollByRow(MoslaMoveDirection direction, std::optional<int> rowIdx) {
  if (!isVertical(direction) || !rowIdx) return;
  const int target = *rowIdx + (direction == MoslaMoveDirection::up ? -1 : 1);
  const double top = target * rowTotalHeight();
  const double bottom = top + getRowHeight(*rowIdx);
  const double viewTop = verticalOffset();
  const double viewBottom = verticalOffset() + rowContainerHeight() - 1;
  if (bottom > viewBottom) {
    scrollByDirection(direction, viewTop + bottom - viewBottom);
  } else if (top < viewTop) {
    scrollByDirection(direction, top);
  }
}

void MoslaGridStateManager::moveScrollByColumn(MoslaMoveDirection direction, std::optional<int> columnIdx) {
  if (!isHorizontal(direction) || !columnIdx) return;
  const std::vector<MoslaColumnPtr> shown = displayColumns();
  const int place = *columnIdx + (direction == MoslaMoveDirection::left ? -1 : 1);
  if (place < 0 || place >= static_cast<int>(shown.size())) return;
  const MoslaColumn& target = *shown[static_cast<std::size_t>(place)];
  if (!canHorizontalCellScrollByDirection(target)) return;
  double visible = maxWidth_.value_or(0);
  if (showFrozenColumn_) visible -= leftFrozenColumnsWidth() + rightFrozenColumnsWidth();
  const double s = target.startPosition, e = s + target.width, o = horizontalOffset();
  const double f = scrollOffsetByFrozenColumn();
  // Going right, a column that starts at or before the left edge is aligned there; otherwise its
  // right edge is brought into view. With 600 visible, both frozen areas shown, a start of 550 and
  // a width of 120, the target offset is 670 - 600 + 2 = 72. A start of 100 gives -378, below the
  // offset, so nothing moves.
  if (direction == MoslaMoveDirection::right) {
    if (s <= o) {
      scrollByDirection(direction, s);
    } else if (const double t = e - visible + f; t >= o) {
      scrollByDirection(direction, t);
    }
  } else {
    if (e > o + visible) {
      scrollByDirection(direction, e - visible + f);
    } else if (s <= o) {
      scrollByDirection(direction, s);
    }
  }
}

bool MoslaGridStateManager::canHorizontalCellScrollByDirection(const MoslaColumn& column) const {
  return !(showFrozenColumn_ && column.isFrozen());
}

bool MoslaGridStateManager::needMovingScroll(MoslaOffset pointer, MoslaMoveDirection direction) const {
  if (selectingMode_ == MoslaGridSelectingMode::none) return false;
  switch (direction) {
    case MoslaMoveDirection::up: return pointer.y < bodyUpScrollOffset();
    case MoslaMoveDirection::down: return pointer.y > bodyDownScrollOffset();
    case MoslaMoveDirection::left: return pointer.x < bodyLeftScrollOffset();
    case MoslaMoveDirection::right: return pointer.x > bodyRightScrollOffset();
  }
  return false;
}

void MoslaGridStateManager::updateScrollViewport() {
  if (!maxWidth_ || !scroll_->horizontal.attached()) return;
  scroll_->horizontal.applyViewportDimension(*maxWidth_ - bodyLeftOffset() - bodyRightOffset());
  updateCorrectScrollOffset();
}

void MoslaGridStateManager::updateCorrectScrollOffset() {
  // Whether the offset is out of range is decided inside the callback, on the values after the
  // frame, not on those at the time of the call. The bare this means the manager has to exist
  // until then.
  runAfterFrame([this] {
    if (scroll_->horizontal.attached() && isHorizontalOverScrolled()) {
      scroll_->horizontal.animateTo(correctHorizontalOffset(), std::chrono::milliseconds(300));
    }
  });
}

bool MoslaGridStateManager::isHorizontalOverScrolled() const {
  return horizontalOffset() > maxScrollHorizontal() || horizontalOffset() < 0;
}

double MoslaGridStateManager::correctHorizontalOffset() const {
  if (!isHorizontalOverScrolled()) return horizontalOffset();
  return horizontalOffset() < 0 ? 0 : maxScrollHorizontal();
}

// In right-to-left layout x becomes the distance from the grid's right edge. With the grid at x =
// 100 and 800 wide, a pointer at 150 gives 800 + 100 - 150 = 750.
MoslaOffset MoslaGridStateManager::toDirectionalOffset(MoslaOffset offset) const {
  if (isLTR()) return offset;
  return {maxWidth_.value_or(0) + gridGlobalOffset_.x - offset.x, offset.y};
}

// Gives back the grid's left offset, which handleScrollUpdate adds to turn the 750 into 850, a
// global value again that the scroll limits can be compared with.
MoslaOffset MoslaGridStateManager::directionalScrollEdgeOffset() const {
  return isLTR() ? MoslaOffset{} : MoslaOffset{gridGlobalOffset_.x, 0};
}

void MoslaGridStateManager::startScrollTo(MoslaMoveDirection direction) {
  MoslaGridScrollAxis& axis = isHorizontal(direction) ? scroll_->horizontal : scroll_->vertical;
  // A running scroll is left alone, so repeated pointer updates do not restart it.
  if (axis.isScrolling()) return;
  const bool toStart = direction == MoslaMoveDirection::left || direction == MoslaMoveDirection::up;
  const double target = toStart ? 0 : axis.maxScrollExtent();
  const double halfWidth = maxWidth_.value_or(0) / 2;
  // The speed is half the grid width per second whatever the distance: 1200 to go at a width of
  // 800 takes 3000 ms. A result of 0, from no distance or no width, is raised to 1.
  auto duration = halfWidth > 0 ? static_cast<long>(std::abs(target - axis.offset()) / halfWidth * 1000) : 0L;
  if (duration <= 0) duration = 1;
  axis.animateTo(target, std::chrono::milliseconds(duration), MoslaGridScrollAxis::Curve::linear);
}

void MoslaGridStateManager::handleScrollUpdate(MoslaOffset pointer, MoslaGridScrollUpdateDirection direction) {
  const MoslaOffset directional = toDirectionalOffset(pointer);
  const MoslaOffset edge = directionalScrollEdgeOffset();
  const MoslaOffset offset{directional.x + edge.x, directional.y + edge.y};
  // Remembers a horizontal scroll requested below, so the stop at the end does not cancel it.
  bool horizontalStarted = false;
  if (isHorizontal(direction)) {
    if (needMovingScroll(offset, MoslaMoveDirection::left)) {
      startScrollTo(MoslaMoveDirection::left);
      horizontalStarted = true;
    } else if (needMovingScroll(offset, MoslaMoveDirection::right)) {
      startScrollTo(MoslaMoveDirection::right);
      horizontalStarted = true;
    }
  }
  if (isVertical(direction)) {
    if (needMovingScroll(offset, MoslaMoveDirection::up)) {
      startScrollTo(MoslaMoveDirection::up);
      return;
    }
    if (needMovingScroll(offset, MoslaMoveDirection::down)) {
      startScrollTo(MoslaMoveDirection::down);
      return;
    }
  }
  if (!horizontalStarted) stopScroll(direction);
}

void MoslaGridStateManager::stopScroll(MoslaGridScrollUpdateDirection direction) {
  // Jumping to the present offset ends a running animation without moving the content.
  if (isHorizontal(direction)) scroll_->horizontal.jumpTo(scroll_->horizontal.offset());
  if (isVertical(direction)) scroll_->vertical.jumpTo(scroll_->vertical.offset());
}

}  // namespace tavrix
