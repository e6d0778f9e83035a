#pragma once

// Where a drawn table's parts lie (table_view.h): the bands and the title row
// at the top, then the rows; columns frozen at the leading and the trailing
// edge, and the body between them, which scrolls sideways. Pure arithmetic,
// from the sizes and the scroll offsets to the visible rows and columns, the
// rectangle of a cell and the cell under a point.
//
// All x and y are in the table's own pixels, from its top left corner. In
// right-to-left text the table is mirrored: the first column stands at the
// right end, the leading frozen columns at the right edge and the trailing
// ones at the left, and the body's offset 0 shows its first columns at its
// right; offsets and the columns' starts within their areas stay as they
// are (from the start edge).

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/view/style.h"
#include "engine/view/table_model.h"

namespace engine::view {

struct TableMetrics {
  std::vector<double> columnWidths{};
  std::size_t frozenLeading = 0;   // columns pinned at the leading edge
  std::size_t frozenTrailing = 0;  // and at the trailing edge
  std::size_t rowCount = 0;
  double rowHeight = 28;
  double titleHeight = 32;  // 0: no title row
  double fieldHeight = 0;   // the row of fields under the titles; 0: none
  double bandHeight = 28;   // of each row of bands
  std::size_t bandLevels = 0;
  double footerHeight = 0;    // a row of footers under the rows; 0: none
  double bottomInset = 0;     // under the rows and the footers (a scroll bar's strip)
  double bodyEndPadding = 0;  // after the body's last column (room for a scroll bar)
  double rowsEndPadding = 0;  // after the last row, scrolled to (room for floating buttons)
  double width = 0, height = 0;  // the area the table draws in
  double scrollX = 0, scrollY = 0;
  bool rightToLeft = false;
};

// One group of columns side by side: the leading frozen ones, the body or
// the trailing frozen ones.
struct TableArea {
  std::size_t firstColumn = 0, endColumn = 0;      // the area's columns
  std::size_t firstVisible = 0, endVisible = 0;    // of them, those in view
  double x = 0, width = 0;                         // where the area lies
  double contentWidth = 0;                         // its columns side by side
  double scroll = 0;                               // the body's sideways offset
  bool empty() const { return endColumn <= firstColumn; }
};

struct TableLayout {
  double headerHeight = 0;  // bands, titles and fields
  double rowsBottom = 0;    // where the rows' area ends (the footers start)
  TableArea leading{}, body{}, trailing{};
  std::size_t firstRow = 0, endRow = 0;  // the rows in view
  double maxScrollX = 0, maxScrollY = 0;
  double scrollX = 0, scrollY = 0;       // the offsets, within their bounds
  std::vector<double> columnStart{};     // each column's start within its area's content
  std::vector<double> columnWidth{};
  bool rightToLeft = false;

  // The area a column belongs to.
  const TableArea& areaOf(std::size_t column) const;
  // Where a column's left edge lies across the table, scrolled (the body's
  // may lie partly or wholly outside its area).
  double columnX(std::size_t column) const;
  // From a point across the table to the distance from the start edge of
  // an area's content (its scroll added), and back.
  double contentX(const TableArea& area, double x) const;
  double rowY(std::size_t row) const { return headerHeight + static_cast<double>(row) * rowHeight - scrollY; }
  double rowHeight = 28;
};

TableLayout layoutTable(const TableMetrics& metrics);

struct TableHit {
  enum class Part { none, band, title, field, cell, footer };
  Part part = Part::none;
  std::size_t row = 0;     // for a cell
  std::size_t column = 0;  // for a cell, a title or a field
  std::size_t level = 0;   // for a band: its row of bands
  bool operator==(const TableHit&) const = default;
};

// What lies under a point of the table.
TableHit hitTest(const TableLayout& layout, const TableMetrics& metrics, double x, double y);

// The cell's rectangle in the table, scrolled; it may lie outside the table.
Rect cellRect(const TableLayout& layout, const TableMetrics& metrics, TableCell cell);

// The part of the cell's rectangle that shows: within its area and below
// the header; a zero-sized rectangle when none does.
Rect visibleCellRect(const TableLayout& layout, const TableMetrics& metrics, TableCell cell);

// The part of a column's field (in the row of fields) that shows; a
// zero-sized rectangle when none does.
Rect visibleFieldRect(const TableLayout& layout, const TableMetrics& metrics, std::size_t column);

// The cells of some columns (sorted) that lie in the visible window: the
// rows in view, and of the body's columns those whose extent meets the
// body's window, both bounds included (a column that only touches an edge
// counts); the frozen columns never leave it. By rows, then columns.
std::vector<TableCell> cellsInWindow(const TableLayout& layout, const TableMetrics& metrics,
                                     const std::vector<std::size_t>& columns);
// The same for the columns alone (their titles, say).
std::vector<std::size_t> columnsInWindow(const TableLayout& layout, const TableMetrics& metrics,
                                         const std::vector<std::size_t>& columns);
// The title's rectangle of a column, scrolled, and the part of it that shows.
Rect titleRect(const TableLayout& layout, const TableMetrics& metrics, std::size_t column);
Rect visibleTitleRect(const TableLayout& layout, const TableMetrics& metrics, std::size_t column);

// The scroll offsets (x, y) that bring a cell into view with the least
// movement; a frozen column never needs the sideways scroll.
std::pair<double, double> revealCell(const TableLayout& layout, const TableMetrics& metrics, TableCell cell);

}  // namespace engine::view
