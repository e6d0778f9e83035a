/*
 * Builds readable texts for the changed, selected and row-checked events, writing an absent
 * optional as the word null.
 */
#include "grid/manager/event/mosla_grid_callback_events.h"

#include "grid/model/mosla_column_type.h"

namespace tavrix {

std::string MoslaGridOnChangedEvent::toString() const {
  return "[MoslaOnChangedEvent] ColumnIndex : " + std::to_string(columnIdx) + ", RowIndex : " +
         std::to_string(rowIdx) + "\n::: oldValue : " + moslaTextOf(oldValue) + "\n::: newValue : " + moslaTextOf(value);
}

std::string MoslaGridOnSelectedEvent::toString() const {
  // selectedRows gives its size, not its rows, so an empty list reads 0 and stays distinct from
  // null.
  return "[MoslaGridOnSelectedEvent] rowIdx: " + (rowIdx ? std::to_string(*rowIdx) : std::string("null")) +
         ", selectedRows: " + (selectedRows ? std::to_string(selectedRows->size()) : std::string("null"));
}

std::string MoslaGridOnRowCheckedEvent::toString() const {
  std::string text = "[MoslaGridOnRowCheckedEvent] ";
  // An all event ignores rowIdx; a one event with rowIdx 4 and isChecked false ends in "RowIdx 4
  // unchecked".
  if (isAll()) {
    text += "All rows ";
  } else {
    text += "RowIdx " + (rowIdx ? std::to_string(*rowIdx) : std::string("null")) + " ";
  }
  return text + (isChecked ? "checked" : "unchecked");
}

}  // namespace tavrix
