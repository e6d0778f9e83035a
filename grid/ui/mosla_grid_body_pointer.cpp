/*
 * Turns the table's pointer events into grid actions: cell gestures, sorting, column resizing and
 * moving, row checks, filter fields and menus. onPointer is the entry: a primary press is
 * classified into press_, later moves are routed by that value, and released decides what the
 * press amounted to. pressedHit_, pressedAt_ and dragging_ carry the press from event to event, so
 * the down event must set them before a move or release reads them. Cell gestures leave through
 * the event manager, while title and check box actions call the state manager directly.
 */
#include "grid/ui/mosla_grid_body_state.h"

namespace tavrix {

using namespace mosla_body;

void MoslaGridBodyState::onPointer(const ev::TablePointerEvent& e) {
  held_ = {.shift = e.shift, .ctrl = e.ctrl, .alt = e.alt, .meta = e.meta};
  followHover(e);
  const MoslaOffset at{e.rootX, e.rootY};
  using Kind = ev::TablePointerEvent::Kind;
  switch (e.kind) {
    case Kind::down:
      // The grid's offset is renewed at every press, before a gesture of that press is published,
      // because the body may have moved on the screen since the last one.
      placeGrid();
      // A press of any button ends the typing in a filter field unless it lands on that same
      // field; a press on another column's field closes this one first.
      if (filtering_ && !(e.hit.part == ev::TableHit::Part::field && model_->columns()[e.hit.column] == filtering_)) {
        closeFilter();
      }
      // A secondary press leaves this at none, so its moves only hover and its release triggers
      // nothing.
      press_ = Press::none;
      dragging_ = false;
      pressedAt_ = lastAt_ = at;
      if (e.button == 3) secondary(e);
      if (e.button == 1) pressed(e);
      break;
    case Kind::move:
      if (press_ == Press::none) hover(e);
      if (press_ == Press::cell) dragged(at);
      if (press_ == Press::resize) resizing(at);
      if (press_ == Press::title) movingColumn(e, at);
      break;
    case Kind::up:
      // The release may come before the motion to where it happens.
      if (e.button == 1 && press_ == Press::resize) resizing(at);
      if (e.button == 1) released(e, at);
      // Cleared only after released, which reads both to tell a drag from a click.
      press_ = Press::none;
      dragging_ = false;
      hover(e);
      break;
    case Kind::cancel:
      press_ = Press::none;
      dragging_ = false;
      break;
    // The table's own double click is not used, since released pairs the taps itself; an exit has
    // already been handled by followHover, which takes it as no row.
    case Kind::doubleClick:
    case Kind::exit:
      break;
  }
}

void MoslaGridBodyState::followHover(const ev::TablePointerEvent& e) {
  MoslaRowPtr row;
  if (e.kind != ev::TablePointerEvent::Kind::exit && e.hit.part == ev::TableHit::Part::cell) {
    row = state().getRowByIdx(static_cast<int>(e.hit.row));
  }
  // Moves within one row stop here. Going straight from one row to another publishes twice: once
  // while hovered_ still holds the old row, once when it holds the new one.
  if (row == hovered_) return;
  if (hovered_) state().publish(std::make_shared<MoslaGridRowHoverEvent>());
  hovered_ = std::move(row);
  if (hovered_) state().publish(std::make_shared<MoslaGridRowHoverEvent>());
}

// The edge is tried before the title: an edge is also a title hit, so the title branch would
// otherwise take every press meant for resizing. The whole hit is kept because released compares
// it with the place of the release.
void MoslaGridBodyState::pressed(const ev::TablePointerEvent& e) {
  pressedHit_ = e.hit;
  if (e.hit.part == ev::TableHit::Part::cell) {
    press_ = Press::cell;
  } else if (e.hit.part == ev::TableHit::Part::field) {
    press_ = Press::field;
  } else if (auto edge = edgeOf(e)) {
    press_ = Press::resize;
    // The column comes from edgeOf, not from the hit: on the first pixels of a title it is the
    // column before.
    gesture_->down(model_->columns()[*edge], {e.rootX, e.rootY});
  } else if (e.hit.part == ev::TableHit::Part::title) {
    press_ = Press::title;
  }
}

std::optional<std::size_t> MoslaGridBodyState::edgeOf(const ev::TablePointerEvent& e) const {
  if (e.hit.part != ev::TableHit::Part::title) return std::nullopt;
  const std::size_t c = e.hit.column;
  const auto& columns = model_->columns();
  auto hit = [&](std::size_t at, bool next) {
    return !columns[at]->titleRenderer && MoslaColumnTitleGesture::iconHit(*columns[at], e.cellX, next);
  };
  if (hit(c, false)) return c;
  // Neighbours in different areas are not joined: with two columns frozen at the start, the title
  // of column 2 (area 1) never answers for column 1 (area 0). The test for c > 0 must come first,
  // as c - 1 would wrap.
  if (c > 0 && areaOf(c - 1) == areaOf(c) && hit(c - 1, true)) return c - 1;
  return std::nullopt;
}

// The hit must be on a title, which both callers check first. For a title 200 wide with an icon
// the mark ends at 169, and a cellX of exactly 169 is already outside it.
bool MoslaGridBodyState::onFilterMark(const ev::TablePointerEvent& e) const {
  const ev::TableColumn column = model_->column(e.hit.column);
  if (!column.filtered) return false;
  const double end = column.width - (column.icon != ev::TitleIcon::none ? 31 : 0);
  return e.cellX >= end - ev::TableColumn::kFilterMarkWidth && e.cellX < end;
}

int MoslaGridBodyState::areaOf(std::size_t column) const {
  if (column < model_->frozenLeading()) return 0;
  // Written as a sum so that the unsigned values cannot wrap below zero. With 6 columns and 2
  // frozen at the end, column 3 gives 5 and is in the body, column 4 gives 6 and is frozen.
  return column + model_->frozenTrailing() >= model_->columnCount() ? 2 : 1;
}

void MoslaGridBodyState::hover(const ev::TablePointerEvent& e) {
  ev::CursorShape shape = ev::CursorShape::Default;
  if (auto edge = edgeOf(e)) {
    const MoslaColumn& column = *model_->columns()[*edge];
    shape = column.enableDropToResize ? ev::CursorShape::ResizeHorizontal
            : column.enableContextMenu ? ev::CursorShape::Pointer
                                       : ev::CursorShape::Default;
  } else if (e.hit.part == ev::TableHit::Part::title &&
             (model_->columns()[e.hit.column]->enableSorting || onFilterMark(e))) {
    shape = ev::CursorShape::Pointer;
  }
  showCursor(shape);
}

void MoslaGridBodyState::showCursor(ev::CursorShape shape) {
  // Hovering comes here on every move, so the body is rebuilt only when the shape really changes.
  if (shape != cursor_) setState([this, shape] { cursor_ = shape; });
}

void MoslaGridBodyState::resizing(MoslaOffset at) {
  gesture_->move(at);
  // Entered once per press, at the first move the gesture counts as movement. The cursor is set
  // here because hover does not run while a press is held.
  if (gesture_->moved() && !dragging_) {
    dragging_ = true;
    if (gesture_->column()->enableDropToResize) showCursor(ev::CursorShape::ResizeHorizontal);
  }
}

void MoslaGridBodyState::movingColumn(const ev::TablePointerEvent& e, MoslaOffset at) {
  MoslaGridStateManager& s = state();
  const MoslaColumnPtr& column = model_->columns()[pressedHit_.column];
  if (!dragging_) {
    // The two distances are added: 2 across and 2 down is still a click, 3 across and 2 down
    // starts the drag.
    if (!column->enableColumnDrag || std::abs(at.x - pressedAt_.x) + std::abs(at.y - pressedAt_.y) <= 4) return;
    dragging_ = true;
    // From here on the drop works with the column itself, not with its index.
    moved_ = column;
  }
  // Published on every move of the drag, over a title or not; dropColumn ends this scrolling with
  // stopScroll.
  s.publish(std::make_shared<MoslaGridScrollUpdateEvent>(at, MoslaGridScrollUpdateDirection::horizontal));
  model_->setDropTarget(dropTargetAt(e));
  setState([this, e] { dragAt_ = std::pair{e.x, e.y}; });
}

MoslaColumnPtr MoslaGridBodyState::dropTargetAt(const ev::TablePointerEvent& e) const {
  if (!moved_ || e.hit.part != ev::TableHit::Part::title) return nullptr;
  const MoslaColumnPtr& target = model_->columns()[e.hit.column];
  // Serves both the mark during the drag and the final drop, so a title that is not marked is not
  // dropped on either.
  if (target->key == moved_->key || state().limitMoveColumn(moved_, target)) return nullptr;
  return target;
}

void MoslaGridBodyState::dropColumn(const ev::TablePointerEvent& e) {
  MoslaGridStateManager& s = state();
  s.stopScroll(MoslaGridScrollUpdateDirection::horizontal);
  // Must come before moved_ is emptied on the next line, since dropTargetAt returns null without
  // it.
  MoslaColumnPtr target = dropTargetAt(e);
  MoslaColumnPtr moved = std::move(moved_);
  model_->setDropTarget(nullptr);
  setState([this] { dragAt_.reset(); });
  // Done last, with the drag image and the mark already cleared. Without a target the drag just
  // ends and the order stays.
  if (target) s.moveColumn(moved, target);
}

ev::ViewPtr MoslaGridBodyState::dragImage() {
  if (!dragAt_ || !moved_) return nullptr;
  MoslaGridStateManager& s = state();
  const MoslaGridStyleConfig& style = s.style();
  const double width = 80, height = s.columnHeight();
  ev::TextStyle text = textStyleOf(style.columnTextStyle);
  text.size = 12;
  // Centred on the pointer: at (300, 100) with a title height of 40 the box starts at (260, 80).
  return ev::Positioned(
      {.left = dragAt_->first - width / 2, .top = dragAt_->second - height / 2, .width = width, .height = height,
       .child = ev::DecoratedBox({.color = moslaColor(style.gridBackgroundColor),
                              .borderColor = moslaColor(style.gridBorderColor),
                              .borderWidth = 1,
                              .shadow = ev::BoxShadow{.color = moslaColor(0x7F9E9E9E), .blur = 7, .spread = 5, .dy = 3},
                              .padding = ev::EdgeInsets::symmetric(10, 0),
                              .child = ev::Align({.x = titleAlignment(moved_->titleTextAlign, s.isRTL()),
                                                  .child = ev::Text({.text = moved_->title, .style = text,
                                                                     .ellipsize = true})})})});
}

void MoslaGridBodyState::placeGrid() {
  MoslaGridStateManager& s = state();
  auto bounds = context().bounds();
  // Without bounds the last known offset stays in force.
  if (!bounds) return;
  const double frame = s.style().gridPadding + s.style().gridBorderWidth;
  // Steps outward from the body to the grid's corner: a body at (110, 160) with a frame of 3 and a
  // header of 45 gives (107, 112).
  s.setGridGlobalOffset({bounds->x - frame, bounds->y - frame - s.headerHeight()});
}

void MoslaGridBodyState::publish(MoslaGridGestureType type, MoslaOffset at, const ev::TableHit& hit) {
  MoslaCellPtr cell = model_->cellAt({hit.row, hit.column});
  if (!cell) return;
  view().eventManager.addEvent(std::make_shared<MoslaGridCellGestureEvent>(
      type, at, cell, model_->columns()[hit.column], static_cast<int>(hit.row)));
}

void MoslaGridBodyState::secondary(const ev::TablePointerEvent& e) {
  MoslaGridStateManager& s = state();
  // Acts on the press, not the release. A cell is reported only when the owner listens, while a
  // title opens its menu regardless.
  if (e.hit.part == ev::TableHit::Part::cell && s.callbacks().onRowSecondaryTap) {
    publish(MoslaGridGestureType::onSecondaryTap, {e.rootX, e.rootY}, e.hit);
  } else if (e.hit.part == ev::TableHit::Part::title) {
    openColumnMenu(model_->columns()[e.hit.column], {e.rootX, e.rootY});
  }
}

void MoslaGridBodyState::dragged(MoslaOffset at) {
  MoslaGridStateManager& s = state();
  // dragging_ then stays false, so a release on the pressed cell still counts as a tap, however
  // far the pointer went.
  if (s.selectingMode() == MoslaGridSelectingMode::none) return;
  if (!dragging_) {
    // One axis alone must pass 4 here, unlike the sum used for titles: 4 across and 4 down is
    // still a tap.
    const bool moved = std::abs(at.x - pressedAt_.x) > 4 || std::abs(at.y - pressedAt_.y) > 4;
    if (!moved) return;
    dragging_ = true;
    // Starts from the pressed point, not from where the threshold was passed, so the selection
    // begins at the pressed cell.
    publish(MoslaGridGestureType::onLongPressStart, pressedAt_, pressedHit_);
  }
  // The cell sent stays the pressed one; only the offset tells where the pointer is now.
  publish(MoslaGridGestureType::onLongPressMoveUpdate, at, pressedHit_);
}

void MoslaGridBodyState::released(const ev::TablePointerEvent& e, MoslaOffset at) {
  MoslaGridStateManager& s = state();
  if (press_ == Press::resize) {
    // A press on the icon without a drag opens the column's menu, or,
    // where the column has none, sorts it as a tap on its title does.
    MoslaColumnPtr column = gesture_->column();
    // Read before up() ends the gesture, because the choice between menu and sort still needs it.
    const bool moved = gesture_->moved();
    if (gesture_->up()) {
      openColumnMenu(column, at);
    } else if (!moved && column && column->enableSorting && !column->enableContextMenu) {
      s.toggleSortColumn(column);
    }
    return;
  }
  // Drags are settled before the test for the same place below, as a drop normally ends on another
  // title.
  if (press_ == Press::title && dragging_) {
    dropColumn(e);
    return;
  }
  if (press_ == Press::cell && dragging_) {
    publish(MoslaGridGestureType::onLongPressEnd, at, pressedHit_);
    return;
  }
  // A click counts only when it is released on the very hit it began on.
  if (press_ == Press::none || !(e.hit == pressedHit_)) return;
  if (e.hit.part == ev::TableHit::Part::field) {
    // The keys go to the field, not the rows.
    const MoslaColumnPtr& column = model_->columns()[e.hit.column];
    if (!filterEnabled(column)) return;
    s.setKeepFocus(false);
    openFilter(column);
    return;
  }
  if (e.hit.part == ev::TableHit::Part::title) {
    const MoslaColumnPtr& column = model_->columns()[e.hit.column];
    // The mark and the check box lie inside the title, so both are tried before sorting, which
    // would otherwise take their clicks.
    if (onFilterMark(e)) {
      showFilterPopup(context(), s, column);
      return;
    }
    if (column->enableRowChecked && onCheckBox(lookOf(s.style()), e.cellX)) {
      checkAllRows();
    } else if (column->enableSorting) {
      s.toggleSortColumn(column);
    }
    return;
  }
  if (e.hit.part != ev::TableHit::Part::cell) return;
  MoslaCellPtr cell = model_->cellAt({e.hit.row, e.hit.column});
  const MoslaColumnPtr& column = model_->columns()[e.hit.column];
  // A click on the box only flips the check; no tap is published for it.
  if (column->enableRowChecked && onCheckBox(lookOf(s.style()), e.cellX)) {
    checkRow(static_cast<int>(e.hit.row));
    return;
  }
  // Taps come one by one from the desktop: the detector tells a double tap.
  const bool doubleTap = s.callbacks().onRowDoubleTap && MoslaDoubleTapDetector::isDoubleTap(cell.get());
  // The detector is asked only when the owner handles double taps; otherwise two quick taps arrive
  // as two onTapUp events.
  publish(doubleTap ? MoslaGridGestureType::onDoubleTap : MoslaGridGestureType::onTapUp, at, e.hit);
}

void MoslaGridBodyState::checkRow(int rowIdx) {
  MoslaGridStateManager& s = state();
  MoslaRowPtr row = s.getRowByIdx(rowIdx);
  if (!row) return;
  const bool checked = !row->checked;
  s.setRowChecked(row, checked);
  if (s.callbacks().onRowChecked) {
    s.callbacks().onRowChecked({.variant = MoslaGridOnRowCheckedEvent::Variant::one, .row = row, .rowIdx = rowIdx,
                                .isChecked = checked});
  }
}

void MoslaGridBodyState::checkAllRows() {
  MoslaGridStateManager& s = state();
  // Only a fully checked grid is unchecked: with 3 of 5 rows checked this gives true and all 5
  // become checked.
  const bool checked = s.tristateCheckedRow() != true;
  s.toggleAllRowChecked(checked);
  if (s.callbacks().onRowChecked) {
    s.callbacks().onRowChecked({.variant = MoslaGridOnRowCheckedEvent::Variant::all, .isChecked = checked});
  }
}

void MoslaGridBodyState::openColumnMenu(const MoslaColumnPtr& column, MoslaOffset at) {
  if (!column->enableContextMenu) return;
  MoslaGridStateManager& s = state();
  // Bound to this state: once the titles have gone, the choice runs nothing.
  // The labels in the colour of the cells' text.
  showColumnMenu(context(), at, moslaColumnMenuItems(*column, s),
                 {.background = moslaColor(s.style().menuBackgroundColor), .text = moslaColor(s.style().cellTextStyle.color)})
      .then(guard().bind([this, column](const std::optional<std::string>& key) {
        // No key means the menu closed without a choice. The captured pointer keeps the column
        // alive while the menu is open.
        if (key) MoslaColumnMenuDelegateDefault::onSelected(*key, column, state(), popups(column));
      }));
}

// The callbacks hold this state directly, so they may run only while it lives; they are handed out
// inside the guarded continuation above.
MoslaColumnMenuPopups MoslaGridBodyState::popups(const MoslaColumnPtr& column) {
  return {.showSetColumns = [this] { showSetColumnsPopup(context(), state()); },
          .showFilter = [this, column] { showFilterPopup(context(), state(), column); }};
}

}  // namespace tavrix
