/*
 * Arranges visible children in equal columns, filled row by row in child order. Measuring a height
 * for a width and placing both go through columnSpans and rowHeights, so the rows are measured at
 * the widths that the cells get.
 */
#include "engine/view/gtk/grid_box.h"

#include <algorithm>

namespace engine::view::gtk {

void GridBox::configure(int columns, int spacing) {
  // At least one column is kept, because columnSpans divides by the count and rowHeights steps by
  // it: a step of zero would never end its loop.
  columns = std::max(1, columns);
  if (columns == columns_ && spacing == spacing_) return;
  columns_ = columns;
  spacing_ = spacing;
  queue_resize();
}

std::vector<Span> GridBox::columnSpans(int width) const {
  auto count = static_cast<std::size_t>(columns_);
  // When the gaps take 20 of 320 pixels, three columns get 100 each; gaps wider than the grid give
  // columns of zero, not negative, width.
  double column = std::max(0.0, static_cast<double>(width - gaps(count, spacing_)) / columns_);
  return roundSpans(std::vector<double>(count, column), 0, spacing_);
}

std::vector<Length> GridBox::rowHeights(const std::vector<Child>& children, const std::vector<Span>& columns) const {
  auto count = static_cast<std::size_t>(columns_);
  std::vector<Length> rows;
  for (std::size_t first = 0; first < children.size(); first += count) {
    std::vector<Length> cells;
    // The last row may be short: seven children in three columns make rows starting at 0, 3 and 6,
    // the last with one cell.
    for (std::size_t i = first; i < std::min(children.size(), first + count); ++i) {
      cells.push_back(preferredHeight(*children[i].widget, columns.empty() ? -1 : columns[i - first].length));
    }
    rows.push_back(sideBySide(cells));
  }
  return rows;
}

Length GridBox::measureWidth() const {
  std::vector<Length> widths;
  for (const Child& c : visibleChildren()) widths.push_back(preferredWidth(*c.widget));
  // Every column as wide as the widest child.
  return endToEnd(std::vector<Length>(static_cast<std::size_t>(columns_), sideBySide(widths)), spacing_);
}

Length GridBox::measureHeight(int width) const {
  return endToEnd(rowHeights(visibleChildren(), width < 0 ? std::vector<Span>{} : columnSpans(width)), spacing_);
}

void GridBox::place(const Gtk::Allocation& allocation) {
  auto children = visibleChildren();
  auto columns = columnSpans(allocation.get_width());
  auto heights = rowHeights(children, columns);
  // Rows keep their natural heights, and shrink towards their minimum when
  // the grid is given less.
  auto rows = roundSpans(shareLengths(heights, allocation.get_height() - gaps(heights.size(), spacing_)), 0, spacing_);
  auto count = static_cast<std::size_t>(columns_);
  for (std::size_t i = 0; i < children.size(); ++i) {
    // In three columns, child 4 lands in column 1 of row 1, both counted from zero.
    const Span& column = columns[i % count];
    const Span& row = rows[i / count];
    Gtk::Allocation a(allocation.get_x() + column.start, allocation.get_y() + row.start, column.length, row.length);
    children[i].widget->size_allocate(a);
  }
}

}  // namespace engine::view::gtk
