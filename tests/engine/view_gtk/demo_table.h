#pragma once

// The "table" section of the demonstration: a drawn table of 100,000 rows
// and 30 columns, the first two frozen, whose owner moves a current cell
// with the keyboard and the pointer and edits cells in place (Enter or F2,
// or typing, starts; Enter keeps, Escape drops, Tab keeps and moves on).
// The GTK tests drive the same screen.

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/view/scroll_view.h"
#include "engine/view/table_model.h"
#include "engine/view/view.h"

namespace demo {

class DemoTableModel final : public engine::view::TableModel {
 public:
  explicit DemoTableModel(std::size_t rows);

  std::size_t rowCount() const override { return order.size(); }
  std::size_t columnCount() const override { return 30; }
  engine::view::TableColumn column(std::size_t column) const override;
  std::string cellText(std::size_t row, std::size_t column) const override;
  engine::view::CellLook cellLook(std::size_t row, std::size_t column) const override;
  RowKey rowKey(std::size_t row) const override { return order[row]; }
  std::optional<engine::view::TableCell> currentCell() const override { return current; }

  // Moves the current cell, telling the rows it left and entered.
  void setCurrent(engine::view::TableCell cell);
  void setText(engine::view::TableCell cell, std::string text);

  std::vector<RowKey> order;  // the rows' keys, as shown
  std::map<std::pair<RowKey, std::size_t>, std::string> edited;
  std::optional<engine::view::TableCell> current;
  // The rows asked for since the counter was reset: the table asks only
  // for those it shows.
  mutable std::size_t cellsAsked = 0;
  mutable std::size_t lowestRowAsked = static_cast<std::size_t>(-1), highestRowAsked = 0;
  void resetAsked() const;
  // The table's scroll positions.
  std::shared_ptr<engine::view::ScrollController> horizontal, vertical;
};

engine::view::ViewPtr tableDemo(std::shared_ptr<DemoTableModel> model);

}  // namespace demo
