#pragma once

// The widget of stacks: an overlay whose children are all overlay children,
// so that each lies in its own window in slot order (the later ones on top,
// for drawing and for input) and lets the pointer through where it has no
// input widget of its own (layer_input.h). The stack measures as its largest unpositioned
// child; those fill it, and positioned ones are placed by their offsets,
// and drawn whole where these reach beyond the stack's edges. Drags reach
// the layers as the pointer does (layer_drops.h).

#include <gtkmm/overlay.h>

#include <cstddef>
#include <vector>

#include "engine/view/gtk/layer_drops.h"
#include "engine/view/placement.h"

namespace engine::view::gtk {

class StackBox final : public Gtk::Overlay {
 public:
  StackBox();
  ~StackBox() override;
  void insert(Gtk::Widget& child, std::size_t slot, const Placement& placement);
  void move(Gtk::Widget& child, std::size_t slot);
  void setPlacement(Gtk::Widget& child, const Placement& placement);
  using Gtk::Container::remove;

 protected:
  Gtk::SizeRequestMode get_request_mode_vfunc() const override;
  void get_preferred_width_vfunc(int& minimum, int& natural) const override;
  void get_preferred_height_vfunc(int& minimum, int& natural) const override;
  void get_preferred_height_for_width_vfunc(int width, int& minimum, int& natural) const override;
  void get_preferred_width_for_height_vfunc(int height, int& minimum, int& natural) const override;
  bool on_get_child_position(Gtk::Widget* widget, Gdk::Rectangle& allocation) override;
  // Widens the clip (where the stack draws) over its children's parts
  // beyond its edges.
  void on_size_allocate(Gtk::Allocation& allocation) override;
  void on_remove(Gtk::Widget* widget) override;
  void on_map() override;
  bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;
  bool on_drag_motion(const Glib::RefPtr<Gdk::DragContext>& context, int x, int y, guint time) override;
  void on_drag_leave(const Glib::RefPtr<Gdk::DragContext>& context, guint time) override;
  bool on_drag_drop(const Glib::RefPtr<Gdk::DragContext>& context, int x, int y, guint time) override;

 private:
  struct Child {
    Gtk::Widget* widget;
    StackPlacement placement;  // nothing set: not positioned
    bool positioned() const { return placement != StackPlacement{}; }
  };
  // Gives each child's window the input area of what is shown in it.
  void shapeInput();
  std::vector<Child> children_;
  LayerDrops drops_{GTK_WIDGET(gobj())};
};

}  // namespace engine::view::gtk
