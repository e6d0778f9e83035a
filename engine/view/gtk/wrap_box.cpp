/*
 * Measures and places children with one routine, flow, so that the height asked for and the final
 * layout break runs by the same rule. Breaks depend on widths alone, which makes them equal for
 * minimum and natural heights.
 */
#include "engine/view/gtk/wrap_box.h"

#include <algorithm>

namespace engine::view::gtk {

void WrapBox::configure(int spacing, int runSpacing) {
  if (spacing == spacing_ && runSpacing == runSpacing_) return;
  spacing_ = spacing;
  runSpacing_ = runSpacing;
  queue_resize();
}

std::vector<WrapBox::Cell> WrapBox::flow(int width, bool minimum, int& height) const {
  std::vector<Cell> cells;
  int x = 0, y = 0, runHeight = 0;
  std::size_t runStart = 0;
  for (const Child& c : visibleChildren()) {
    Length w = preferredWidth(*c.widget);
    // A child shrinks to the available width but not below its minimum, so a very narrow box can
    // be overflowed.
    int cellWidth = width < 0 ? w.natural : std::max(w.minimum, std::min(w.natural, width));
    if (cells.size() > runStart) {
      // The first child of a run is placed without this test. With width 100, spacing 10 and
      // children of 40, 40 and 30, the second ends at 90; the third would end at 130 and starts a
      // new run.
      if (width >= 0 && x + spacing_ + cellWidth > width) {
        y += runHeight + runSpacing_;
        x = runHeight = 0;
        runStart = cells.size();
      } else {
        x += spacing_;
      }
    }
    Length h = preferredHeight(*c.widget, cellWidth);
    int cellHeight = minimum ? h.minimum : h.natural;
    cells.push_back({c.widget, x, y, cellWidth, cellHeight});
    x += cellWidth;
    runHeight = std::max(runHeight, cellHeight);
  }
  height = cells.empty() ? 0 : y + runHeight;
  return cells;
}

Length WrapBox::measureWidth() const {
  std::vector<Length> widths;
  for (const Child& c : visibleChildren()) widths.push_back(preferredWidth(*c.widget));
  // As narrow as the widest child, as wide as one run.
  return {.minimum = sideBySide(widths).minimum, .natural = endToEnd(widths, spacing_).natural};
}

Length WrapBox::measureHeight(int width) const {
  Length height;
  flow(width, true, height.minimum);
  flow(width, false, height.natural);
  return height;
}

void WrapBox::place(const Gtk::Allocation& allocation) {
  int height = 0;
  for (const Cell& cell : flow(allocation.get_width(), false, height)) {
    Gtk::Allocation a(allocation.get_x() + cell.x, allocation.get_y() + cell.y, cell.width, cell.height);
    cell.widget->size_allocate(a);
  }
}

}  // namespace engine::view::gtk
