// What a tap, a long press with drag, a double tap and a secondary tap on a
// cell do in each grid mode.

#include "grid/manager/event/mosla_grid_event.h"

namespace tavrix {

std::string toString(MoslaGridGestureType type) {
  switch (type) {
    case MoslaGridGestureType::onTapUp: return "MoslaGridGestureType.onTapUp";
    case MoslaGridGestureType::onLongPressStart: return "MoslaGridGestureType.onLongPressStart";
    case MoslaGridGestureType::onLongPressMoveUpdate: return "MoslaGridGestureType.onLongPressMoveUpdate";
    case MoslaGridGestureType::onLongPressEnd: return "MoslaGridGestureType.onLongPressEnd";
    case MoslaGridGestureType::onDoubleTap: return "MoslaGridGestureType.onDoubleTap";
    case MoslaGridGestureType::onSecondaryTap: return "MoslaGridGestureType.onSecondaryTap";
  }
  // Reached only by a value outside the enumerators, which gives an empty string.
  return {};
}

namespace {

bool rowModeOfNormal(const MoslaGridStateManager& s) {
  return s.mode() == MoslaGridMode::normal && s.selectingMode() == MoslaGridSelectingMode::row;
}

// Leaves a cell that is already current alone, so the repeated updates of one drag do not set it
// again.
void makeCurrent(MoslaGridStateManager& s, const MoslaCellPtr& cell, int rowIdx) {
  if (!s.isCurrentCell(*cell)) s.setCurrentCell(cell, rowIdx, false);
}

void onTapUp(MoslaGridStateManager& s, const MoslaGridCellGestureEvent& e) {
  // A tap that brings the focus back to the current cell stops here, so it neither selects nor
  // opens editing. On another cell the tap goes on as usual.
  if (!s.hasFocus()) {
    s.setKeepFocus(true);
    if (s.isCurrentCell(*e.cell)) return;
  }
  // Tested before the mode, so a selecting interaction overrides what the mode would do with the
  // tap. With shift held the selecting position goes to the tapped cell; otherwise the tapped row
  // is toggled.
  if (s.isSelectingInteraction()) {
    if (s.heldKeys().shift) {
      s.setCurrentSelectingPosition(MoslaGridCellPosition{s.columnIndex(*e.column), e.rowIdx});
    } else {
      s.toggleSelectingRow(e.rowIdx);
    }
    if (s.mode() == MoslaGridMode::multiSelect || rowModeOfNormal(s)) s.handleOnSelected();
    return;
  }
  switch (s.mode()) {
    case MoslaGridMode::select:
      // In select mode the first tap makes the cell current and a second tap on it reports the
      // selection; selectWithOneTap does both in one tap.
      if (s.isCurrentCell(*e.cell)) {
        s.handleOnSelected();
      } else {
        s.setCurrentCell(e.cell, e.rowIdx);
      }
      return;
    case MoslaGridMode::selectWithOneTap:
      if (!s.isCurrentCell(*e.cell)) s.setCurrentCell(e.cell, e.rowIdx);
      s.handleOnSelected();
      return;
    case MoslaGridMode::multiSelect:
      s.toggleSelectingRow(e.rowIdx);
      s.handleOnSelected();
      return;
    default:
      break;
  }
  // A tap on another cell, or any tap while editing, sets the current cell. Only a tap on the
  // current cell while not editing starts editing.
  if (!s.isCurrentCell(*e.cell) || s.isEditing()) {
    s.setCurrentCell(e.cell, e.rowIdx);
    if (rowModeOfNormal(s)) s.handleOnSelected();
  } else {
    s.setEditing(true);
  }
}

}  // namespace

void MoslaGridCellGestureEvent::handler(MoslaGridStateManager& s) {
  // Every gesture needs both cell and column, even the double and secondary taps, which use only
  // the row index below.
  if (!cell || !column) return;
  switch (gestureType) {
    case MoslaGridGestureType::onTapUp:
      onTapUp(s, *this);
      return;
    case MoslaGridGestureType::onLongPressStart:
      makeCurrent(s, cell, rowIdx);
      s.setSelecting(true);
      if (s.selectingMode() == MoslaGridSelectingMode::row) {
        s.toggleSelectingRow(rowIdx);
        if (s.mode() == MoslaGridMode::multiSelect || rowModeOfNormal(s)) s.handleOnSelected();
      }
      return;
    case MoslaGridGestureType::onLongPressMoveUpdate:
      makeCurrent(s, cell, rowIdx);
      s.setCurrentSelectingPositionWithOffset(offset);
      // Published as an event rather than scrolled directly, so that its 10 ms throttle limits the
      // scrolling of a fast drag.
      s.publish(std::make_shared<MoslaGridScrollUpdateEvent>(offset, MoslaGridScrollUpdateDirection::all));
      return;
    case MoslaGridGestureType::onLongPressEnd:
      makeCurrent(s, cell, rowIdx);
      s.setSelecting(false);
      if (s.mode() == MoslaGridMode::multiSelect) s.handleOnSelected();
      // Ends, in all directions, the scrolling that the move updates may have started.
      s.stopScroll(MoslaGridScrollUpdateDirection::all);
      return;
    case MoslaGridGestureType::onDoubleTap:
      // The callback runs only when the index still gives a row and the owner set the callback.
      if (auto row = s.getRowByIdx(rowIdx); row && s.callbacks().onRowDoubleTap) {
        s.callbacks().onRowDoubleTap(MoslaGridOnRowDoubleTapEvent{row, rowIdx});
      }
      return;
    case MoslaGridGestureType::onSecondaryTap:
      if (auto row = s.getRowByIdx(rowIdx); row && s.callbacks().onRowSecondaryTap) {
        s.callbacks().onRowSecondaryTap(MoslaGridOnRowSecondaryTapEvent{row, rowIdx});
      }
      return;
  }
}

}  // namespace tavrix
