#pragma once

// The base of the back end's own containers (rows and columns, wraps, grids):
// it keeps the children in slot order, each with the placement its view
// gave it, and leaves measuring and placing them to the subclass. Heights
// follow widths (text wraps to the width it is given). These
// containers never ask their parents for extra space on their children's
// behalf: a child gets more than its natural size only where its parent's
// rules give it (an Expanded in a row).
//
// Also here: the arithmetic of laying children end to end, shared by them.

#include <gtkmm/container.h>

#include <cstddef>
#include <vector>

#include "engine/view/placement.h"

namespace engine::view::gtk {

// A child's minimum and natural length along one axis, with its flex share.
struct Length {
  int minimum = 0;
  int natural = 0;
  double flex = 0;  // > 0: shares the free space
  FlexFit fit = FlexFit::Tight;
};

// The lengths of children laid end to end in `available` pixels (their gaps
// already taken off). The children without flex get their natural length;
// when that leaves too little room, they shrink towards their minimum, each
// by its part of the shortfall, and the flexible ones keep their minimum.
// The room left is shared among the flexible children by flex; one whose
// share is below its minimum takes its minimum, and the others share the
// rest. A loose child takes at most its natural length of its share.
std::vector<double> shareLengths(const std::vector<Length>& items, double available);

// The space between count children, gap pixels each.
inline int gaps(std::size_t count, int gap) { return count > 1 ? static_cast<int>(count - 1) * gap : 0; }

// Lengths of children laid end to end (summed, with gaps between them) or
// side by side (the largest).
Length endToEnd(const std::vector<Length>& lengths, int gap);
Length sideBySide(const std::vector<Length>& lengths);

// Whole-pixel spans of lengths laid end to end from start, gap apart. Each
// edge is rounded, so the spans add up to the rounded total: 400 pixels
// shared 1:2 are 133 and 267.
struct Span {
  int start = 0;
  int length = 0;
};
std::vector<Span> roundSpans(const std::vector<double>& lengths, double start, double gap);

// A widget's minimum and natural width, and height for a given width (-1:
// without one).
Length preferredWidth(const Gtk::Widget& widget);
Length preferredHeight(const Gtk::Widget& widget, int forWidth = -1);

class PlacingContainer : public Gtk::Container {
 public:
  PlacingContainer();
  ~PlacingContainer() override;

  void insert(Gtk::Widget& child, std::size_t slot, const Placement& placement);
  void move(Gtk::Widget& child, std::size_t slot);
  void setPlacement(Gtk::Widget& child, const Placement& placement);

 protected:
  struct Child {
    Gtk::Widget* widget;
    Placement placement;
  };
  // The children shown, in slot order.
  std::vector<Child> visibleChildren() const;
  virtual Length measureWidth() const = 0;
  // The height for a width; -1: for none.
  virtual Length measureHeight(int width) const = 0;
  // Allocates the children in the container's allocation.
  virtual void place(const Gtk::Allocation& allocation) = 0;

 private:
  void on_add(Gtk::Widget* child) override;
  void on_remove(Gtk::Widget* child) override;
  void forall_vfunc(gboolean includeInternals, GtkCallback callback, gpointer data) override;
  GType child_type_vfunc() const override;
  Gtk::SizeRequestMode get_request_mode_vfunc() const override;
  void get_preferred_width_vfunc(int& minimum, int& natural) const override;
  void get_preferred_height_vfunc(int& minimum, int& natural) const override;
  void get_preferred_height_for_width_vfunc(int width, int& minimum, int& natural) const override;
  void get_preferred_width_for_height_vfunc(int height, int& minimum, int& natural) const override;
  // Places the children, and widens the clip (where the container draws)
  // over every part of them, as GTK's own containers do, so that a child
  // drawing beyond its own bounds (a stack with a positioned child partly
  // outside it) is drawn whole.
  void on_size_allocate(Gtk::Allocation& allocation) override;

  // Where a walk of the children (forall) stands: the index of the next child
  // it visits, kept right as children come and go during it. Walks nest when
  // a callback walks the container again; the innermost is first.
  struct Walk {
    std::size_t next = 0;
    Walk* outer = nullptr;
    bool containerGone = false;
  };
  void inserted(std::size_t index);
  void erased(std::size_t index);

  std::vector<Child> children_;
  Walk* walks_ = nullptr;
};

}  // namespace engine::view::gtk
