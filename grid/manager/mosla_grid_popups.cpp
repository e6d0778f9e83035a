/*
 * Builds the columns and rows of two pop-up grids and carries what the user does there back to the
 * grid that opened them. The column pop-up keeps no state: a hidden cell in each row holds the
 * column's field, which leads a check back to its column. The filter pop-up keeps a pointer to its
 * grid's state manager from onLoaded() on; before that, and once that manager is gone, its buttons
 * and apply() have no effect. Added and removed rows reach apply() through a listener, edited
 * values through onChanged().
 */
#include "grid/manager/mosla_grid_popups.h"

#include <algorithm>

#include "grid/helper/mosla_filter_helper.h"

namespace tavrix {

MoslaGridConfiguration MoslaSetColumnsPopup::configuration(const MoslaGridStateManager& grid) {
  // Starts from a built-in configuration instead of a copy of the grid's, so the grid's settings
  // other than its style do not carry over.
  MoslaGridConfiguration config = grid.style().isDark ? MoslaGridConfiguration::dark() : MoslaGridConfiguration::light();
  config.style = grid.style();
  return config;
}

std::vector<MoslaColumnPtr> MoslaSetColumnsPopup::columns(const MoslaGridLocaleText& texts) {
  // The field names "title" and "field" must match the cell names in rows() and the lookup in
  // onRowChecked().
  return {std::make_shared<MoslaColumn>(MoslaColumnParams{.title = texts.setColumnsTitle,
                                                          .field = "title",
                                                          .enableColumnDrag = false,
                                                          .enableRowChecked = true,
                                                          .enableContextMenu = false,
                                                          .enableDropToResize = true,
                                                          .enableEditingMode = false}),
          std::make_shared<MoslaColumn>(MoslaColumnParams{.title = "hidden column", .field = "field", .hide = true})};
}

std::vector<MoslaRowPtr> MoslaSetColumnsPopup::rows(const MoslaGridStateManager& grid) {
  std::vector<MoslaRowPtr> rows;
  for (const auto& column : grid.refColumns().originalList()) {
    MoslaCellMap cells{{"title", std::make_shared<MoslaCell>(Value(column->titleWithGroup()))},
                       {"field", std::make_shared<MoslaCell>(Value(column->field))}};
    rows.push_back(std::make_shared<MoslaRow>(std::move(cells), MoslaRowParams{.checked = !column->hide}));
  }
  return rows;
}

void MoslaSetColumnsPopup::onRowChecked(const MoslaGridOnRowCheckedEvent& event, MoslaGridStateManager& grid) {
  const auto& all = grid.refColumns().originalList();
  // The check box for all rows concerns no single row, so it is dealt with before event.row is
  // looked at. Checked means shown, hence the negation when hiding.
  if (event.isAll()) {
    grid.hideColumns(all, !event.isChecked);
    return;
  }
  if (!event.row) return;
  MoslaCell* field = event.row->cells.find("field");
  if (!field) return;
  const std::string name = moslaTextOf(field->value());
  // Searches the full column list, as hidden columns must be found to be shown again. A field that
  // no longer has a column is ignored.
  auto it = std::find_if(all.begin(), all.end(), [&](const MoslaColumnPtr& c) { return c->field == name; });
  if (it != all.end()) grid.hideColumn(*it, !event.isChecked);
}

MoslaFilterPopupState::MoslaFilterPopupState(MoslaGridStateManager& grid, const MoslaColumnPtr& askingColumn,
                                             std::function<void()> onClosed)
    : grid_(grid), configuration_(grid.configuration()), onClosed_(std::move(onClosed)) {
  const MoslaGridLocaleText& texts = configuration_.localeText;
  // The column map: all columns first, then the filterable shown columns.
  std::vector<std::pair<std::string, std::string>> columnMap = {{MoslaFilterHelper::allColumnsKey, texts.filterAllColumns}};
  for (const auto& column : grid.columns()) {
    if (column->enableFilterMenuItem) columnMap.emplace_back(column->field, column->titleWithGroup());
  }
  std::vector<Value> columnKeys;
  for (const auto& [key, title] : columnMap) columnKeys.emplace_back(key);
  // Captures the list by value, because the column keeps this function after the constructor has
  // returned. A value that matches no key gets an empty title.
  auto columnTitle = [columnMap](const Value& value) {
    for (const auto& [key, title] : columnMap) {
      if (value.isString() && value.asString() == key) return title;
    }
    return std::string();
  };
  std::vector<Value> typeItems;
  for (const auto& type : MoslaFilterType::all()) typeItems.push_back(type->toValue());
  // The capture copies the texts themselves, although the local name is a reference.
  auto typeTitle = [texts](const Value& value) {
    auto type = MoslaFilterType::fromValue(value);
    return type ? type->title(texts) : std::string();
  };
  columns_ = {
      std::make_shared<MoslaColumn>(MoslaColumnParams{.title = texts.filterColumn,
                                                      .field = MoslaFilterHelper::columnField,
                                                      .type = MoslaColumnType::select(columnKeys, columnTitle),
                                                      .formatter = columnTitle,
                                                      .applyFormatterInEditing = true,
                                                      .enableFilterMenuItem = false}),
      std::make_shared<MoslaColumn>(MoslaColumnParams{.title = texts.filterType,
                                                      .field = MoslaFilterHelper::typeField,
                                                      .type = MoslaColumnType::select(typeItems, typeTitle),
                                                      .formatter = typeTitle,
                                                      .applyFormatterInEditing = true,
                                                      .enableFilterMenuItem = false}),
      std::make_shared<MoslaColumn>(MoslaColumnParams{
          .title = texts.filterValue, .field = MoslaFilterHelper::valueField, .enableFilterMenuItem = false}),
  };
  // A grid without filters gets one row to start from. Asked from a filterable column "price" with
  // no default filter, it reads column "price", type contains; without a filterable asking column
  // it covers all columns.
  if (grid.filterRows().empty()) {
    const bool filterable = askingColumn && askingColumn->enableFilterMenuItem;
    initialRows_ = {MoslaFilterHelper::createFilterRow(
        {.columnField = filterable ? askingColumn->field : std::string(MoslaFilterHelper::allColumnsKey),
         .filterType = askingColumn && askingColumn->defaultFilter ? askingColumn->defaultFilter
                                                                   : MoslaFilterType::contains()})};
    focusFirstValue_ = true;
  } else {
    // These are the grid's own row objects, shared with the pop-up, not copies.
    initialRows_ = grid.filterRows();
  }
  // The baseline for the listener in onLoaded(): a notification that finds these same rows applies
  // nothing.
  previousRows_ = initialRows_;
}

void MoslaFilterPopupState::onLoaded(MoslaGridStateManager& popup) {
  popup_ = &popup;
  // Only a weak token is held, so popup() can tell that the state manager is gone without keeping
  // anything alive.
  popupAlive_ = popup.lifetimeGuard().token();
  popup.setSelectingMode(MoslaGridSelectingMode::row, false);
  if (!popup.rows().empty()) {
    popup.setKeepFocus(true, false);
    // Index 2 is the value column, so this depends on the order in which the constructor lists the
    // columns.
    popup.setCurrentCell(popup.cellAt(0, *columns_[2]), 0, false);
    if (focusFirstValue_) popup.setEditing(true, false);
  }
  popup.notifyListeners(true, MoslaGridOperation::keyboardAction);
  listener_ = popup.addListener(guard_.bind([this] {
    auto shown = popup_->rows();
    // Compares row pointers in order, so additions, removals and moves get through, while
    // notifications about focus or selection stop here. An edited value leaves the pointers equal
    // and needs onChanged().
    if (std::equal(shown.begin(), shown.end(), previousRows_.begin(), previousRows_.end())) return;
    previousRows_.assign(shown.begin(), shown.end());
    apply();
  }));
}

std::function<void(const MoslaGridOnChangedEvent&)> MoslaFilterPopupState::onChanged() {
  // The callback holds a bare pointer to this object, which must therefore outlive the callback's
  // use by the pop-up grid.
  return [this](const MoslaGridOnChangedEvent&) { apply(); };
}

std::function<void(const MoslaGridOnSelectedEvent&)> MoslaFilterPopupState::onSelected() {
  return [this](const MoslaGridOnSelectedEvent&) {
    // Listening ends before the close callback, so row changes made while closing no longer reach
    // the filter.
    stopListening();
    if (onClosed_) onClosed_();
  };
}

void MoslaFilterPopupState::apply() {
  MoslaGridStateManager* popup = this->popup();
  if (!popup) return;
  auto shown = popup->rows();
  // Hands over the complete list each time, so an emptied pop-up passes an empty list and not a
  // difference.
  grid_.setFilterWithFilterRows(std::vector<MoslaRowPtr>(shown.begin(), shown.end()));
}

void MoslaFilterPopupState::handleAddButton() {
  // Nothing is applied here directly: the listener notices the longer row list and does it.
  if (MoslaGridStateManager* popup = this->popup()) popup->appendRows({MoslaFilterHelper::createFilterRow()});
}

void MoslaFilterPopupState::handleRemoveButton() {
  MoslaGridStateManager* popup = this->popup();
  if (!popup) return;
  const auto& selected = popup->currentSelectingRows();
  if (!selected.empty()) {
    // Copied first, since the selection may change while its rows are being removed.
    const std::vector<MoslaRowPtr> rows = selected;
    popup->removeRows(rows);
  } else {
    popup->removeCurrentRow();
  }
}

void MoslaFilterPopupState::handleClearButton() {
  MoslaGridStateManager* popup = this->popup();
  if (!popup) return;
  // Clearing works in two steps: the first press removes the rows, and a press with no rows left
  // closes the pop-up.
  if (popup->rows().empty()) {
    stopListening();
    if (onClosed_) onClosed_();
    return;
  }
  auto shown = popup->rows();
  popup->removeRows(std::vector<MoslaRowPtr>(shown.begin(), shown.end()));
}

void MoslaFilterPopupState::stopListening() {
  if (MoslaGridStateManager* popup = this->popup(); popup && listener_) popup->removeListener(listener_);
  // Zero stands for no listener, so a repeated call removes nothing.
  listener_ = 0;
}

}  // namespace tavrix
