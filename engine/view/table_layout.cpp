/*
 * Computes where a table's header, columns and rows lie, and answers questions about the result,
 * without drawing anything. layoutTable splits the columns into leading, body and trailing areas,
 * clamps the scroll offsets and finds the rows and columns in view. The other functions take that
 * layout together with the metrics it was made from; the two must match, since widths and heights
 * are read from both. Column starts count within their own area's content, so a position in the
 * window also needs the area's x and scroll, and right-to-left mirroring is applied in that step.
 */
#include "engine/view/table_layout.h"

#include <algorithm>
#include <cmath>

namespace engine::view {

namespace {

// The columns [first, end) of an area in view, for a window of the area's
// content from `from` to `to` (the columns' starts are sorted).
std::pair<std::size_t, std::size_t> columnsIn(const TableLayout& layout, const std::vector<double>& widths,
                                              std::size_t first, std::size_t end, double from, double to) {
  // Both searches stay within [first, end), because each area's starts begin again at 0 and are
  // sorted only inside it. With widths 50, 80 and 60 the starts are 0, 50 and 130; a window from
  // 60 to 130 gives [1, 2), as column 2 starts just where the window ends.
  auto begin = layout.columnStart.begin();
  // The first column that ends after `from`.
  std::size_t lo = first;
  std::size_t hi = end;
  while (lo < hi) {
    std::size_t mid = lo + (hi - lo) / 2;
    if (layout.columnStart[mid] + widths[mid] <= from) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  // The first column that starts at or after `to`.
  auto stop = std::lower_bound(begin + static_cast<std::ptrdiff_t>(lo), begin + static_cast<std::ptrdiff_t>(end), to);
  return {lo, static_cast<std::size_t>(stop - begin)};
}

void fillArea(TableLayout& layout, const std::vector<double>& widths, TableArea& area, std::size_t first,
              std::size_t end) {
  area.firstColumn = first;
  area.endColumn = end;
  double x = 0;
  for (std::size_t c = first; c < end; ++c) {
    layout.columnStart[c] = x;
    // A negative width counts as 0, so the starts never decrease, which the binary searches rely
    // on.
    x += std::max(0.0, widths[c]);
  }
  area.contentWidth = x;
}

// The right edge is excluded, so an x on the border of two areas belongs to one of them only.
bool inside(const TableArea& area, double x) { return !area.empty() && x >= area.x && x < area.x + area.width; }

}  // namespace

const TableArea& TableLayout::areaOf(std::size_t column) const {
  if (column < leading.endColumn) return leading;
  if (column >= trailing.firstColumn && !trailing.empty()) return trailing;
  return body;
}

// The column's left edge in the window, scrolled but not clipped. With an area at 50 scrolled by
// 30, a start of 120 gives 140. Right to left, an area at 0 and 300 wide, with a scrolled start of
// 90 and a column width of 80, gives 300 - 90 - 80 = 130.
double TableLayout::columnX(std::size_t column) const {
  const TableArea& area = areaOf(column);
  const double start = columnStart[column] - area.scroll;
  return rightToLeft ? area.x + area.width - start - columnWidth[column] : area.x + start;
}

// The way back from a window x to a position comparable with columnStart; right to left it is
// measured from the area's right edge.
double TableLayout::contentX(const TableArea& area, double x) const {
  return (rightToLeft ? area.x + area.width - x : x - area.x) + area.scroll;
}

TableLayout layoutTable(const TableMetrics& m) {
  TableLayout layout;
  const std::size_t columns = m.columnWidths.size();
  const std::size_t leading = std::min(m.frozenLeading, columns);
  // Leading columns win when the two counts overlap: of 3 columns with 2 frozen at each end, 2
  // lead, 1 trails and the body has none.
  const std::size_t trailing = std::min(m.frozenTrailing, columns - leading);
  layout.columnStart.assign(columns, 0);
  layout.columnWidth.reserve(columns);
  for (double w : m.columnWidths) layout.columnWidth.push_back(std::max(0.0, w));
  layout.rightToLeft = m.rightToLeft;
  fillArea(layout, m.columnWidths, layout.leading, 0, leading);
  fillArea(layout, m.columnWidths, layout.body, leading, columns - trailing);
  fillArea(layout, m.columnWidths, layout.trailing, columns - trailing, columns);

  const double width = std::max(0.0, m.width);
  const double height = std::max(0.0, m.height);
  // Never 0 or less, since the row calculations divide by it.
  layout.rowHeight = m.rowHeight > 0 ? m.rowHeight : 1;
  layout.headerHeight = std::min(height, std::max(0.0, m.titleHeight) + std::max(0.0, m.fieldHeight) +
                                             static_cast<double>(m.bandLevels) * std::max(0.0, m.bandHeight));

  // The frozen areas take what they need, the leading one first; the body
  // has the rest.
  layout.leading.x = 0;
  // In a width of 300, leading columns of 200 and trailing ones of 150 get 200 and 100, which
  // leaves the body 0.
  layout.leading.width = std::min(layout.leading.contentWidth, width);
  layout.trailing.width = std::min(layout.trailing.contentWidth, width - layout.leading.width);
  layout.trailing.x = width - layout.trailing.width;
  layout.body.x = layout.leading.width;
  layout.body.width = std::max(0.0, layout.trailing.x - layout.body.x);
  if (m.rightToLeft) {
    // Mirrors the places only; widths and column starts stay as they are. In a width of 300, a
    // leading area 50 wide moves from 0 to 250.
    for (TableArea* area : {&layout.leading, &layout.body, &layout.trailing}) area->x = width - area->x - area->width;
  }

  layout.maxScrollX =
      std::max(0.0, layout.body.contentWidth + std::max(0.0, m.bodyEndPadding) - layout.body.width);
  layout.scrollX = std::clamp(m.scrollX, 0.0, layout.maxScrollX);
  layout.body.scroll = layout.scrollX;

  // Held at or below the header's bottom edge, so the height left for rows is never negative.
  layout.rowsBottom = std::max(layout.headerHeight,
                               height - std::max(0.0, m.footerHeight) - std::max(0.0, m.bottomInset));
  const double rowsHeight = layout.rowsBottom - layout.headerHeight;
  const double rowsEnd = m.rowCount > 0 ? std::max(0.0, m.rowsEndPadding) : 0;
  layout.maxScrollY = std::max(0.0, static_cast<double>(m.rowCount) * layout.rowHeight + rowsEnd - rowsHeight);
  layout.scrollY = std::clamp(m.scrollY, 0.0, layout.maxScrollY);
  if (rowsHeight > 0 && m.rowCount > 0) {
    // Scrolled to 45 with rows 20 high and 100 of room, this gives rows 2 up to but not including
    // 8, counting the partly shown ones. The cap matters when the end padding is taller than the
    // room: the offset can then pass the last row.
    layout.firstRow = std::min(m.rowCount, static_cast<std::size_t>(std::floor(layout.scrollY / layout.rowHeight)));
    layout.endRow = std::min(
        m.rowCount, static_cast<std::size_t>(std::ceil((layout.scrollY + rowsHeight) / layout.rowHeight)));
  }

  for (TableArea* area : {&layout.leading, &layout.body, &layout.trailing}) {
    auto [first, end] = columnsIn(layout, m.columnWidths, area->firstColumn, area->endColumn, area->scroll,
                                  area->scroll + area->width);
    area->firstVisible = first;
    // Without the width check, an area squeezed to 0 would still report the column that spans its
    // scroll offset.
    area->endVisible = area->width > 0 ? end : first;
  }
  return layout;
}

TableHit hitTest(const TableLayout& layout, const TableMetrics& m, double x, double y) {
  const TableArea* area = nullptr;
  for (const TableArea* a : {&layout.leading, &layout.body, &layout.trailing}) {
    if (inside(*a, x)) area = a;
  }
  if (!area || y < 0 || y >= std::max(0.0, m.height)) return {};
  // The column under x within the area's content.
  const double at = layout.contentX(*area, x);
  // An empty window at one point finds the first column that ends after it, so a point on a border
  // belongs to the column that starts there and columns of no width are passed over.
  auto [column, end] = columnsIn(layout, m.columnWidths, area->firstColumn, area->endColumn, at, at);
  if (column >= area->endColumn || layout.columnStart[column] > at) return {};

  const double fields = std::max(0.0, m.fieldHeight);
  // The header is measured up from its bottom edge: fields lowest, titles above them, bands on
  // top. With fields of 20, titles of 24 and two bands of 18, the header is 80 high; y 65 hits a
  // field, 40 a title and 20 band level 1.
  const double bands = layout.headerHeight - std::max(0.0, m.titleHeight) - fields;
  if (y < layout.headerHeight) {
    if (y >= layout.headerHeight - fields) return {.part = TableHit::Part::field, .column = column};
    if (y >= bands) return {.part = TableHit::Part::title, .column = column};
    const double bandHeight = m.bandHeight > 0 ? m.bandHeight : 1;
    return {.part = TableHit::Part::band, .column = column,
            .level = std::min(m.bandLevels - 1, static_cast<std::size_t>(std::floor(y / bandHeight)))};
  }
  if (y >= layout.rowsBottom) {
    // The inset below the footer hits nothing.
    if (m.footerHeight > 0 && y < layout.rowsBottom + m.footerHeight) return {.part = TableHit::Part::footer, .column = column};
    return {};
  }
  const double fromTop = y - layout.headerHeight + layout.scrollY;
  const auto row = static_cast<std::size_t>(std::floor(fromTop / layout.rowHeight));
  // Reached below the last row, in the end padding or in a table that does not fill its height.
  if (row >= m.rowCount) return {};
  return {.part = TableHit::Part::cell, .row = row, .column = column};
}

// Not clipped, so the rectangle may lie outside its area or under the header. The row is not
// checked against the row count.
Rect cellRect(const TableLayout& layout, const TableMetrics& m, TableCell cell) {
  if (cell.column >= m.columnWidths.size()) return {};
  return {layout.columnX(cell.column), layout.rowY(cell.row), std::max(0.0, m.columnWidths[cell.column]),
          layout.rowHeight};
}

Rect visibleCellRect(const TableLayout& layout, const TableMetrics& m, TableCell cell) {
  if (cell.column >= m.columnWidths.size() || cell.row >= m.rowCount) return {};
  const Rect r = cellRect(layout, m, cell);
  const TableArea& area = layout.areaOf(cell.column);
  const double left = std::max(r.x, area.x);
  const double right = std::min(r.x + r.width, area.x + area.width);
  const double top = std::max(r.y, layout.headerHeight);
  const double bottom = std::min(r.y + r.height, layout.rowsBottom);
  // A hidden cell keeps a position but has no size, so callers can test the width or height.
  if (right <= left || bottom <= top) return {left, top, 0, 0};
  return {left, top, right - left, bottom - top};
}

Rect visibleFieldRect(const TableLayout& layout, const TableMetrics& m, std::size_t column) {
  if (column >= m.columnWidths.size() || m.fieldHeight <= 0) return {};
  const TableArea& area = layout.areaOf(column);
  const double x = layout.columnX(column);
  const double left = std::max(x, area.x);
  const double right = std::min(x + std::max(0.0, m.columnWidths[column]), area.x + area.width);
  const double top = layout.headerHeight - m.fieldHeight;
  // A header cut short by a low table may have no room for the whole field row, which then counts
  // as hidden.
  if (right <= left || top < 0) return {left, std::max(0.0, top), 0, 0};
  return {left, top, right - left, m.fieldHeight};
}

// Row by row, with the columns in the order the caller lists them.
std::vector<TableCell> cellsInWindow(const TableLayout& layout, const TableMetrics& m,
                                     const std::vector<std::size_t>& columns) {
  const std::vector<std::size_t> shown = columnsInWindow(layout, m, columns);
  std::vector<TableCell> cells;
  cells.reserve(shown.size() * (layout.endRow - layout.firstRow));
  for (std::size_t r = layout.firstRow; r < layout.endRow; ++r) {
    for (std::size_t c : shown) cells.push_back({r, c});
  }
  return cells;
}

Rect titleRect(const TableLayout& layout, const TableMetrics& m, std::size_t column) {
  if (column >= m.columnWidths.size() || m.titleHeight <= 0) return {};
  const double top = layout.headerHeight - std::max(0.0, m.fieldHeight) - m.titleHeight;
  return {layout.columnX(column), top, std::max(0.0, m.columnWidths[column]), m.titleHeight};
}

Rect visibleTitleRect(const TableLayout& layout, const TableMetrics& m, std::size_t column) {
  const Rect r = titleRect(layout, m, column);
  if (r.width <= 0) return {};
  const TableArea& area = layout.areaOf(column);
  const double left = std::max(r.x, area.x);
  const double right = std::min(r.x + r.width, area.x + area.width);
  if (right <= left) return {left, r.y, 0, 0};
  return {left, r.y, right - left, r.height};
}

std::vector<std::size_t> columnsInWindow(const TableLayout& layout, const TableMetrics& m,
                                         const std::vector<std::size_t>& columns) {
  std::vector<std::size_t> shown;
  for (std::size_t c : columns) {
    if (c >= m.columnWidths.size()) continue;
    const TableArea& area = layout.areaOf(c);
    // Frozen columns are kept without a check of their position, since they do not scroll.
    if (&area != &layout.body) {
      shown.push_back(c);
      continue;
    }
    const double start = layout.columnStart[c];
    const double width = std::max(0.0, m.columnWidths[c]);
    // Touching an edge is enough here, unlike in columnsIn: at scroll 100, a column from 60 to 100
    // is still listed.
    if (area.width > 0 && start <= area.scroll + area.width && area.scroll <= start + width) shown.push_back(c);
  }
  return shown;
}

// Returns the offsets, x then y, that bring the cell into view with the least movement. A row out
// of range leaves y as it is, and a frozen or unknown column leaves x.
std::pair<double, double> revealCell(const TableLayout& layout, const TableMetrics& m, TableCell cell) {
  double x = layout.scrollX;
  double y = layout.scrollY;
  if (cell.row < m.rowCount) {
    const double rowsHeight = layout.rowsBottom - layout.headerHeight;
    const double top = static_cast<double>(cell.row) * layout.rowHeight;
    if (top < y) {
      y = top;
    } else if (top + layout.rowHeight > y + rowsHeight) {
      // Row 7 at a height of 20 ends at 160; with 100 of room and no scroll yet, y becomes 60.
      y = top + layout.rowHeight - rowsHeight;
    }
  }
  if (cell.column >= layout.body.firstColumn && cell.column < layout.body.endColumn) {
    const double left = layout.columnStart[cell.column];
    const double right = left + std::max(0.0, m.columnWidths[cell.column]);
    if (left < x) {
      x = left;
    } else if (right > x + layout.body.width) {
      // A column wider than the body shows its start.
      x = std::min(left, right - layout.body.width);
    }
  }
  return {std::clamp(x, 0.0, layout.maxScrollX), std::clamp(y, 0.0, layout.maxScrollY)};
}

}  // namespace engine::view
