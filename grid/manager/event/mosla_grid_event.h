/*
 * Defines the base event and the concrete events that carry a request from its sender to the state
 * manager. A constructor fixes the timing and stores the data by value, because a throttled or
 * debounced handler may run after the sender's call has returned. Cell gestures, scrolling, filter
 * changes and row drags override the handler to act on the state manager; the other events inherit
 * the empty one, so they only tell that something happened.
 */
#pragma once

// Grid events: what the grid's views and state parts send to the grid. Each
// event carries its timing (immediate, throttled or debounced, with its
// window) and its handler, which the event manager runs against the state
// manager.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "grid/helper/mosla_filter_type.h"
#include "grid/manager/mosla_grid_configuration.h"
#include "grid/manager/mosla_grid_scroll_controller.h"
#include "grid/manager/mosla_grid_state_manager.h"

namespace tavrix {

// How an event is paced. Of the events below, scroll updates use throttleLeading, filter changes
// use debounce, and the rest keep normal with a zero duration.
enum class MoslaGridEventType { normal, throttleTrailing, throttleLeading, debounce };

struct MoslaGridEvent {
  explicit MoslaGridEvent(MoslaGridEventType type = MoslaGridEventType::normal,
                          std::chrono::milliseconds duration = std::chrono::milliseconds(0))
      : type(type), duration(duration) {}
  // Virtual so that a derived event can be destroyed through a pointer to the base.
  virtual ~MoslaGridEvent() = default;
  MoslaGridEventType type;
  std::chrono::milliseconds duration;
  // Does nothing by default, so an event that only informs need not override it.
  virtual void handler(MoslaGridStateManager&) {}
};

enum class MoslaGridGestureType {
  // A long press comes as one start, then move updates, then an end; the handler turns selecting
  // on at the start and off at the end.
  onTapUp,
  onLongPressStart,
  onLongPressMoveUpdate,
  onLongPressEnd,
  onDoubleTap,
  onSecondaryTap
};
std::string toString(MoslaGridGestureType type);

// A pointer gesture on a cell (see MoslaGridCellGestureHandler).
struct MoslaGridCellGestureEvent final : MoslaGridEvent {
  MoslaGridCellGestureEvent(MoslaGridGestureType gestureType, MoslaOffset offset, MoslaCellPtr cell,
                            MoslaColumnPtr column, int rowIdx)
      : gestureType(gestureType), offset(offset), cell(std::move(cell)), column(std::move(column)), rowIdx(rowIdx) {}
  MoslaGridGestureType gestureType;
  MoslaOffset offset;
  MoslaCellPtr cell;
  MoslaColumnPtr column;
  int rowIdx;
  void handler(MoslaGridStateManager& stateManager) override;
};

// Scrolls the body while a drag holds the pointer near an edge.
struct MoslaGridScrollUpdateEvent final : MoslaGridEvent {
  // A drag can send one of these for each pointer move, hence the 10 ms window.
  MoslaGridScrollUpdateEvent(MoslaOffset offset, MoslaGridScrollUpdateDirection scrollDirection)
      : MoslaGridEvent(MoslaGridEventType::throttleLeading, std::chrono::milliseconds(10)),
        offset(offset),
        scrollDirection(scrollDirection) {}
  MoslaOffset offset;
  MoslaGridScrollUpdateDirection scrollDirection;
  void handler(MoslaGridStateManager& stateManager) override {
    stateManager.handleScrollUpdate(offset, scrollDirection);
  }
};

// A column's filter field changed: debounced by the configuration's delay.
struct MoslaGridChangeColumnFilterEvent final : MoslaGridEvent {
  // The default of 300 ms equals the default in the configuration but is not read from it: a
  // sender that follows a configured delay has to pass it.
  MoslaGridChangeColumnFilterEvent(MoslaColumnPtr column, MoslaFilterTypePtr filterType, std::string filterValue,
                                   std::chrono::milliseconds debounce = std::chrono::milliseconds(300))
      : MoslaGridEvent(MoslaGridEventType::debounce, debounce),
        column(std::move(column)),
        filterType(std::move(filterType)),
        filterValue(std::move(filterValue)) {}
  MoslaColumnPtr column;
  MoslaFilterTypePtr filterType;
  std::string filterValue;
  void handler(MoslaGridStateManager& stateManager) override {
    stateManager.applyColumnFilterText(column, filterType, filterValue);
  }
};

struct MoslaGridColumnHiddenEvent final : MoslaGridEvent {};

struct MoslaGridCannotMoveCurrentCellEvent final : MoslaGridEvent {
  MoslaGridCannotMoveCurrentCellEvent(MoslaGridCellPosition cellPosition, MoslaMoveDirection direction)
      : cellPosition(cellPosition), direction(direction) {}
  MoslaGridCellPosition cellPosition;
  MoslaMoveDirection direction;
};

struct MoslaGridDragRowsEvent final : MoslaGridEvent {
  // Takes the row list by value and moves it in, so later changes to the sender's list do not
  // alter the drag.
  MoslaGridDragRowsEvent(std::vector<MoslaRowPtr> rows, int targetIdx) : rows(std::move(rows)), targetIdx(targetIdx) {}
  std::vector<MoslaRowPtr> rows;
  int targetIdx;
  void handler(MoslaGridStateManager& stateManager) override { stateManager.moveRowsByIndex(rows, targetIdx); }
};

struct MoslaGridRowHoverEvent final : MoslaGridEvent {};

}  // namespace tavrix
