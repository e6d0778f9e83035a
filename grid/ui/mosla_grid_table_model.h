#pragma once

// The grid's state as the toolkit's drawn table sees it (table_model.h): the
// shown rows (after filter and paging) and the shown columns in display
// order, the frozen ones first and last while the frozen areas show; each
// cell's display text; the selection, the current cell and the sort marks.
//
// refresh() reads the state again after a notification of the state manager
// and tells the table what changed: rows inserted or removed where only that
// happened, everything otherwise (a sort, a filter, a moved cursor), so the
// table repaints what it shows and finds the edited row again by its key, the
// row object.

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/view/style.h"
#include "engine/view/table_model.h"
#include "grid/manager/mosla_grid_state_manager.h"

namespace tavrix {

// A colour of the grid's configuration (32-bit ARGB) as the toolkit takes it.
engine::view::Color moslaColor(std::uint32_t argb);

class MoslaGridTableModel final : public engine::view::TableModel {
 public:
  explicit MoslaGridTableModel(MoslaGridStateManager& stateManager);

  std::size_t rowCount() const override { return stateManager_.rows().size(); }
  std::size_t columnCount() const override { return columns_.size(); }
  engine::view::TableColumn column(std::size_t column) const override;
  std::string cellText(std::size_t row, std::size_t column) const override;
  engine::view::CellLook cellLook(std::size_t row, std::size_t column) const override;
  // The row's look: the activated colour while it is active (the current
  // row of a focused grid, or a selected row) unless that colour is wholly
  // transparent, else the checked colour for a checked row, else the row
  // colour (the owner's callback, or the style's). Nothing is blended.
  std::optional<engine::view::ColorRef> rowBackground(std::size_t row) const override;
  // The views of columns with a renderer and titles with a title renderer.
  engine::view::ViewPtr cellView(std::size_t row, std::size_t column) const override;
  engine::view::ViewPtr titleView(std::size_t column) const override;
  RowKey rowKey(std::size_t row) const override;
  std::optional<std::size_t> rowOfKey(RowKey key) const override;
  std::optional<engine::view::TableCell> currentCell() const override;
  // A column's filter field: the value of the column's first filter row;
  // greyed where the column does not filter or its filter is more than one
  // simple condition (several rows, or one over all columns).
  engine::view::TableField field(std::size_t column) const override;

  // The shown columns, in the table's order.
  const std::vector<MoslaColumnPtr>& columns() const { return columns_; }
  std::size_t frozenLeading() const { return frozenLeading_; }
  std::size_t frozenTrailing() const { return frozenTrailing_; }
  // The cell shown at a place of the table (nullptr when none).
  MoslaCellPtr cellAt(engine::view::TableCell cell) const;

  // Reads the state again and tells the table what changed.
  void refresh();

  // The column whose title would take a dragged column (nullptr: none).
  void setDropTarget(MoslaColumnPtr column);

 private:
  void readColumns();

  MoslaGridStateManager& stateManager_;
  std::vector<MoslaColumnPtr> columns_;
  std::size_t frozenLeading_ = 0, frozenTrailing_ = 0;
  std::unordered_set<const MoslaRow*> selectedRows_;
  // The rows of the selection as the rows' look takes it (any mode).
  std::unordered_set<const MoslaRow*> selectingRows_;
  MoslaColumnPtr dropTarget_;
  // Whether every shown row is checked, none, or some (the check-all box).
  engine::view::CheckMark allChecked_ = engine::view::CheckMark::unchecked;
  // The rows as last told, to tell inserts and removals from other changes.
  std::vector<const MoslaRow*> shown_;
};

}  // namespace tavrix
