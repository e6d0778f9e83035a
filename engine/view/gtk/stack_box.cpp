/*
 * Lays children over one another in a Gtk::Overlay, keeping a list of its own with each child's
 * placement in the overlay's order. Visible children without a position decide the size the stack
 * asks for; positioned ones are fitted into the size it gets. GTK asks for each child's rectangle
 * during allocation, after which the stack's clip and the layers' input areas are brought up to
 * date.
 */
#include "engine/view/gtk/stack_box.h"

#include <algorithm>
#include <cmath>

#include "engine/view/gtk/layer_input.h"
#include "engine/view/gtk/placing_container.h"

namespace engine::view::gtk {

namespace {

// A placement of another kind counts as a default StackPlacement.
StackPlacement stackPlacement(const Placement& placement) {
  auto* p = std::get_if<StackPlacement>(&placement);
  return p ? *p : StackPlacement{};
}

// A positioned child's start and length along one axis of `space` pixels.
Span positionedSpan(std::optional<double> start, std::optional<double> end, std::optional<double> length, int space,
                    Length preferred) {
  // Two given ends outrank a given length: in 200 pixels, start 10 and end 30 make 160.
  double l = start && end ? space - *start - *end : length ? *length : preferred.natural;
  l = std::max<double>(l, preferred.minimum);
  // Worked out after the minimum is applied, so a child held by its end grows towards the start:
  // with space 200, end 30 and length 50 it starts at 120, but at 90 if its minimum is 80.
  double s = start ? *start : end ? space - *end - l : 0;
  return {static_cast<int>(std::lround(s)), static_cast<int>(std::lround(l))};
}

}  // namespace

StackBox::StackBox() {
  set_hexpand(false);
  set_vexpand(false);
}

StackBox::~StackBox() {
  // Their nodes own them: they are let go, not destroyed with the stack.
  std::vector<Child> children = children_;
  // Removing a child runs on_remove, which erases from children_, hence the loop over a copy.
  for (const Child& c : children) remove(*c.widget);
}

void StackBox::insert(Gtk::Widget& child, std::size_t slot, const Placement& placement) {
  slot = std::min(slot, children_.size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(slot), Child{&child, stackPlacement(placement)});
  add_overlay(child);
  // add_overlay puts the child on top; this brings it down to its slot, so both orders agree.
  reorder_overlay(child, static_cast<int>(slot));
}

void StackBox::move(Gtk::Widget& child, std::size_t slot) {
  auto it = std::find_if(children_.begin(), children_.end(), [&child](const Child& c) { return c.widget == &child; });
  if (it == children_.end()) return;
  Child moved = *it;
  children_.erase(it);
  // The slot counts places after the child is taken out: moving A to 2 in A, B, C gives B, C, A.
  slot = std::min(slot, children_.size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(slot), moved);
  reorder_overlay(child, static_cast<int>(slot));
}

void StackBox::setPlacement(Gtk::Widget& child, const Placement& placement) {
  for (Child& c : children_) {
    if (c.widget == &child && c.placement != stackPlacement(placement)) {
      c.placement = stackPlacement(placement);
      queue_resize();
    }
  }
}

void StackBox::on_remove(Gtk::Widget* widget) {
  std::erase_if(children_, [widget](const Child& c) { return c.widget == widget; });
  Gtk::Overlay::on_remove(widget);
}

// Height follows from width, while the width request ignores any height.
Gtk::SizeRequestMode StackBox::get_request_mode_vfunc() const { return Gtk::SIZE_REQUEST_HEIGHT_FOR_WIDTH; }

void StackBox::get_preferred_width_vfunc(int& minimum, int& natural) const {
  std::vector<Length> widths;
  for (const Child& c : children_) {
    if (!c.positioned() && c.widget->get_visible()) widths.push_back(preferredWidth(*c.widget));
  }
  Length largest = sideBySide(widths);
  minimum = largest.minimum;
  natural = largest.natural;
}

void StackBox::get_preferred_height_vfunc(int& minimum, int& natural) const {
  // To GTK, a width of -1 means that none is given.
  get_preferred_height_for_width_vfunc(-1, minimum, natural);
}

void StackBox::get_preferred_height_for_width_vfunc(int width, int& minimum, int& natural) const {
  std::vector<Length> heights;
  for (const Child& c : children_) {
    if (!c.positioned() && c.widget->get_visible()) heights.push_back(preferredHeight(*c.widget, width));
  }
  Length largest = sideBySide(heights);
  minimum = largest.minimum;
  natural = largest.natural;
}

void StackBox::get_preferred_width_for_height_vfunc(int, int& minimum, int& natural) const {
  get_preferred_width_vfunc(minimum, natural);
}

void StackBox::on_size_allocate(Gtk::Allocation& allocation) {
  Gtk::Overlay::on_size_allocate(allocation);
  // Each child lies in a window of its own at its place, and its clip is
  // relative to that window.
  Gtk::Allocation clip = allocation;
  for (const Child& c : children_) {
    Gdk::Rectangle place;
    if (!c.widget->get_visible() || !on_get_child_position(c.widget, place)) continue;
    // Read after the base class has allocated the children, since that sets their clips. With the
    // stack at x 100, a child at 10 and a clip starting at -4, the drawn area starts at 106.
    const Gtk::Allocation drawn = c.widget->get_clip();
    clip.join(Gdk::Rectangle(allocation.get_x() + place.get_x() + drawn.get_x(),
                             allocation.get_y() + place.get_y() + drawn.get_y(), drawn.get_width(), drawn.get_height()));
  }
  set_clip(clip);
  shapeInput();
}

void StackBox::on_map() {
  Gtk::Overlay::on_map();
  // An allocation made before the stack was realized left the input areas unshaped.
  shapeInput();
}

// A widget inside that is shown, hidden or moved is drawn again (or the stack
// is laid out again), so the layers' input areas follow it here.
bool StackBox::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
  const bool done = Gtk::Overlay::on_draw(cr);
  shapeInput();
  return done;
}

bool StackBox::on_drag_motion(const Glib::RefPtr<Gdk::DragContext>& context, int x, int y, guint time) {
  // The overlay's own drag handlers are not called; the answer comes from drops_ alone.
  return drops_.motion(context->gobj(), x, y, time);
}

void StackBox::on_drag_leave(const Glib::RefPtr<Gdk::DragContext>& context, guint time) {
  drops_.leave(context->gobj(), time);
}

bool StackBox::on_drag_drop(const Glib::RefPtr<Gdk::DragContext>& context, int x, int y, guint time) {
  return drops_.drop(context->gobj(), x, y, time);
}

void StackBox::shapeInput() {
  if (!get_realized()) return;
  for (const Child& c : children_) {
    if (c.widget->get_visible()) shapeLayerInput(gtk_widget_get_parent_window(c.widget->gobj()));
  }
}

// Returning false leaves a widget that is not in the list to the overlay's own placing. The
// rectangle is relative to the stack, not to its window.
bool StackBox::on_get_child_position(Gtk::Widget* widget, Gdk::Rectangle& allocation) {
  auto it = std::find_if(children_.begin(), children_.end(), [widget](const Child& c) { return c.widget == widget; });
  if (it == children_.end()) return false;
  const int width = get_allocated_width(), height = get_allocated_height();
  const StackPlacement& p = it->placement;
  Length preferred = preferredWidth(*widget);
  // The width is settled first because the height is measured for it.
  Span x = it->positioned() ? positionedSpan(p.left, p.right, p.width, width, preferred) : Span{0, width};
  // Without a position a child fills the stack, but keeps its minimum height: 60 in a stack 40
  // high reaches 20 below it.
  Span y = it->positioned() ? positionedSpan(p.top, p.bottom, p.height, height, preferredHeight(*widget, x.length))
                            : Span{0, std::max(height, preferredHeight(*widget, x.length).minimum)};
  allocation = Gdk::Rectangle(x.start, y.start, x.length, y.length);
  return true;
}

}  // namespace engine::view::gtk
