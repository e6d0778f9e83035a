#pragma once

// The widget of rows and columns: it lays its children along its axis by
// their natural lengths and shares the free space among the flexible ones by
// their flex placements (see FlexParams for the rules).

#include "engine/view/gtk/placing_container.h"
#include "engine/view/style.h"

namespace engine::view::gtk {

class FlexBox final : public PlacingContainer {
 public:
  void configure(Axis axis, int spacing, MainAlign mainAlign, CrossAlign crossAlign);

 private:
  Length measureWidth() const override;
  Length measureHeight(int width) const override;
  void place(const Gtk::Allocation& allocation) override;

  // A row's children's widths in `width` pixels.
  std::vector<double> rowWidths(const std::vector<Child>& children, int width) const;
  // The width a column gives a child.
  int columnChildWidth(const Gtk::Widget& child, int width) const;

  bool horizontal_ = true;
  int spacing_ = 0;
  MainAlign mainAlign_ = MainAlign::Start;
  CrossAlign crossAlign_ = CrossAlign::Stretch;
};

}  // namespace engine::view::gtk
