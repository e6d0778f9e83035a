#pragma once

// The widget of wraps: children at their natural sizes in runs from left to
// right, a new run below whenever the next child does not fit the width.

#include "engine/view/gtk/placing_container.h"

namespace engine::view::gtk {

class WrapBox final : public PlacingContainer {
 public:
  void configure(int spacing, int runSpacing);

 private:
  Length measureWidth() const override;
  Length measureHeight(int width) const override;
  void place(const Gtk::Allocation& allocation) override;

  struct Cell {
    Gtk::Widget* widget;
    int x, y, width, height;
  };
  // Where the children go in `width` pixels (-1: in one run), at their
  // minimum or natural heights; height is set to the total.
  std::vector<Cell> flow(int width, bool minimum, int& height) const;

  int spacing_ = 0;
  int runSpacing_ = 0;
};

}  // namespace engine::view::gtk
