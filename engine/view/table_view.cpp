#include "engine/view/table_view.h"

namespace engine::view {

std::optional<std::size_t> TableModel::rowOfKey(RowKey key) const {
  const std::size_t count = rowCount();
  for (std::size_t row = 0; row < count; ++row) {
    if (rowKey(row) == key) return row;
  }
  return std::nullopt;
}

bool onCheckBox(const TableLook& look, double cellX) {
  return cellX >= look.cellPadding && cellX < look.cellPadding + look.checkBoxSize;
}

ViewPtr TableView(TableViewParams p) { return std::make_shared<DrawnTableView>(std::move(p)); }

TableMetrics tableMetrics(const TableViewParams& p, const TableModel& model, Size area, double scrollX,
                          double scrollY) {
  TableMetrics m;
  const std::size_t columns = model.columnCount();
  m.columnWidths.reserve(columns);
  for (std::size_t c = 0; c < columns; ++c) m.columnWidths.push_back(model.column(c).width);
  m.frozenLeading = p.frozenLeading;
  m.frozenTrailing = p.frozenTrailing;
  m.rowCount = model.rowCount();
  m.rowHeight = p.rowHeight;
  m.titleHeight = p.titleHeight;
  m.fieldHeight = p.fieldHeight;
  m.bandHeight = p.bandHeight;
  m.bandLevels = model.bandLevels();
  m.width = area.width;
  m.height = area.height;
  m.scrollX = scrollX;
  m.scrollY = scrollY;
  return m;
}

}  // namespace engine::view
