/*
 * Builds the column menu's entries from the column's flags and the grid's state, and turns a
 * chosen key into a state change or a popup. The keys are plain strings shared by both functions,
 * so a key renamed in one has to be renamed in the other.
 */
#include "grid/manager/mosla_column_menu.h"

namespace tavrix {

std::vector<MoslaColumnMenuItem> moslaColumnMenuItems(const MoslaColumn& column, const MoslaGridStateManager& state) {
  const MoslaGridLocaleText& texts = state.configuration().localeText;
  std::vector<MoslaColumnMenuItem> items;
  if (column.isFrozen()) {
    items.push_back({"unfreeze", texts.unfreezeColumn});
  } else {
    // Tests the width left beside this column: 800 with a column of 200 asks about 600. An unknown
    // maximum counts as 0 and asks about -200.
    const bool room = state.enoughFrozenColumnsWidth(state.maxWidth().value_or(0) - column.width);
    items.push_back({"freezeToStart", texts.freezeColumnToStart, room});
    items.push_back({"freezeToEnd", texts.freezeColumnToEnd, room});
  }
  // A default item has an empty key, which makes it a divider.
  items.push_back({});
  items.push_back({"autoFit", texts.autoFitColumn});
  if (column.enableHideColumnMenuItem) {
    items.push_back({"hideColumn", texts.hideColumn, state.columns().size() > 1});
  }
  if (column.enableSetColumnsMenuItem) items.push_back({"setColumns", texts.setColumns});
  if (column.enableFilterMenuItem) {
    items.push_back({});
    items.push_back({"setFilter", texts.setFilter});
    items.push_back({"resetFilter", texts.resetFilter, state.hasFilter()});
  }
  return items;
}

std::uint32_t moslaColumnMenuTextColor(const MoslaGridStyleConfig& style) { return style.cellTextStyle.color; }

void MoslaColumnMenuDelegateDefault::onSelected(const std::string& key, const MoslaColumnPtr& column,
                                                MoslaGridStateManager& state, const MoslaColumnMenuPopups& popups) {
  if (key == "unfreeze") {
    state.toggleFrozenColumn(column, MoslaColumnFrozen::none);
  } else if (key == "freezeToStart") {
    state.toggleFrozenColumn(column, MoslaColumnFrozen::start);
  } else if (key == "freezeToEnd") {
    state.toggleFrozenColumn(column, MoslaColumnFrozen::end);
  } else if (key == "hideColumn") {
    state.hideColumn(column, true);
  } else if (key == "resetFilter") {
    // Clears the filter of the whole grid, not just this column's part.
    state.setFilter(nullptr);
  } else if (key == "autoFit") {
    state.autoFitColumn(column);
    // Sent after the fit, so that the listeners find the new width.
    state.notifyResizingListeners();
  } else if (key == "setColumns") {
    // A popup that the view did not supply makes the choice do nothing.
    if (popups.showSetColumns) popups.showSetColumns();
  } else if (key == "setFilter") {
    if (popups.showFilter) popups.showFilter();
  }
}

}  // namespace tavrix
