#pragma once

// The widget of grids: a fixed number of columns of equal width, filled row
// by row; each row as high as its tallest child, the children filling their
// cells.

#include "engine/view/gtk/placing_container.h"

namespace engine::view::gtk {

class GridBox final : public PlacingContainer {
 public:
  void configure(int columns, int spacing);

 private:
  Length measureWidth() const override;
  Length measureHeight(int width) const override;
  void place(const Gtk::Allocation& allocation) override;

  // The columns' spans in `width` pixels.
  std::vector<Span> columnSpans(int width) const;
  // Each row's minimum and natural height, its children given the columns'
  // widths (none: no width).
  std::vector<Length> rowHeights(const std::vector<Child>& children, const std::vector<Span>& columns) const;

  int columns_ = 1;
  int spacing_ = 0;
};

}  // namespace engine::view::gtk
