#include "engine/view/gtk/placing_container.h"

#include <algorithm>
#include <cmath>

namespace engine::view::gtk {

std::vector<double> shareLengths(const std::vector<Length>& items, double available) {
  std::vector<double> out(items.size());
  double fixedNatural = 0, fixedMinimum = 0, flexMinimum = 0;
  std::vector<std::size_t> flexible;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].flex > 0) {
      flexible.push_back(i);
      flexMinimum += items[i].minimum;
    } else {
      out[i] = items[i].natural;
      fixedNatural += items[i].natural;
      fixedMinimum += items[i].minimum;
    }
  }
  double room = available - fixedNatural;
  if (fixedNatural + flexMinimum > available) {
    double shrinkable = fixedNatural - fixedMinimum;
    double kept = std::max(0.0, available - flexMinimum - fixedMinimum);
    double part = shrinkable > 0 ? std::min(1.0, kept / shrinkable) : 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (items[i].flex <= 0) out[i] = items[i].minimum + (items[i].natural - items[i].minimum) * part;
    }
    room = 0;
  }
  // A share below a child's minimum is raised to it; the others share the rest.
  for (;;) {
    double flexSum = 0;
    for (std::size_t i : flexible) flexSum += items[i].flex;
    auto below = std::find_if(flexible.begin(), flexible.end(),
                              [&](std::size_t i) { return room * items[i].flex / flexSum < items[i].minimum; });
    if (below == flexible.end()) {
      for (std::size_t i : flexible) {
        double share = room * items[i].flex / flexSum;
        out[i] = items[i].fit == FlexFit::Tight
                     ? share
                     : std::max<double>(items[i].minimum, std::min<double>(items[i].natural, share));
      }
      break;
    }
    out[*below] = items[*below].minimum;
    room -= items[*below].minimum;
    flexible.erase(below);
  }
  return out;
}

Length endToEnd(const std::vector<Length>& lengths, int gap) {
  Length total;
  for (const Length& l : lengths) {
    total.minimum += l.minimum;
    total.natural += l.natural;
  }
  total.minimum += gaps(lengths.size(), gap);
  total.natural += gaps(lengths.size(), gap);
  return total;
}

Length sideBySide(const std::vector<Length>& lengths) {
  Length largest;
  for (const Length& l : lengths) {
    largest.minimum = std::max(largest.minimum, l.minimum);
    largest.natural = std::max(largest.natural, l.natural);
  }
  return largest;
}

std::vector<Span> roundSpans(const std::vector<double>& lengths, double start, double gap) {
  std::vector<Span> out;
  out.reserve(lengths.size());
  double x = start;
  for (double length : lengths) {
    auto from = static_cast<int>(std::lround(x));
    auto to = static_cast<int>(std::lround(x + length));
    out.push_back({from, to - from});
    x += length + gap;
  }
  return out;
}

Length preferredWidth(const Gtk::Widget& widget) {
  Length l;
  widget.get_preferred_width(l.minimum, l.natural);
  return l;
}

Length preferredHeight(const Gtk::Widget& widget, int forWidth) {
  Length l;
  if (forWidth < 0) {
    widget.get_preferred_height(l.minimum, l.natural);
  } else {
    widget.get_preferred_height_for_width(forWidth, l.minimum, l.natural);
  }
  return l;
}

PlacingContainer::PlacingContainer() {
  set_has_window(false);
  set_redraw_on_allocate(false);
  // Set, so that they are not taken from the children.
  set_hexpand(false);
  set_vexpand(false);
}

PlacingContainer::~PlacingContainer() {
  // A walk under way (a callback destroyed the container) stops.
  for (Walk* walk = walks_; walk; walk = walk->outer) walk->containerGone = true;
  // Their nodes own them: they are let go, not destroyed with the container.
  for (const Child& c : children_) c.widget->unparent();
}

void PlacingContainer::inserted(std::size_t index) {
  for (Walk* walk = walks_; walk; walk = walk->outer) {
    if (index < walk->next) ++walk->next;
  }
}

void PlacingContainer::erased(std::size_t index) {
  for (Walk* walk = walks_; walk; walk = walk->outer) {
    if (index < walk->next) --walk->next;
  }
}

void PlacingContainer::insert(Gtk::Widget& child, std::size_t slot, const Placement& placement) {
  const std::size_t index = std::min(slot, children_.size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), Child{&child, placement});
  inserted(index);
  child.set_parent(*this);
  queue_resize();
}

void PlacingContainer::move(Gtk::Widget& child, std::size_t slot) {
  auto it = std::find_if(children_.begin(), children_.end(), [&child](const Child& c) { return c.widget == &child; });
  if (it == children_.end()) return;
  Child moved = *it;
  erased(static_cast<std::size_t>(it - children_.begin()));
  children_.erase(it);
  const std::size_t index = std::min(slot, children_.size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), moved);
  inserted(index);
  queue_resize();
}

void PlacingContainer::setPlacement(Gtk::Widget& child, const Placement& placement) {
  for (Child& c : children_) {
    if (c.widget == &child && c.placement != placement) {
      c.placement = placement;
      queue_resize();
    }
  }
}

std::vector<PlacingContainer::Child> PlacingContainer::visibleChildren() const {
  std::vector<Child> out;
  for (const Child& c : children_) {
    if (c.widget->get_visible()) out.push_back(c);
  }
  return out;
}

void PlacingContainer::on_add(Gtk::Widget* child) { insert(*child, children_.size(), {}); }

void PlacingContainer::on_remove(Gtk::Widget* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [child](const Child& c) { return c.widget == child; });
  if (it == children_.end()) return;
  bool wasVisible = child->get_visible();
  erased(static_cast<std::size_t>(it - children_.begin()));
  children_.erase(it);
  child->unparent();
  if (wasVisible) queue_resize();
}

// The walk's record lives on this frame and is unlinked as the frame ends,
// unless the callback destroyed the container (then nothing is left to
// unlink it from); optimising, GCC sees only that its address is stored.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
void PlacingContainer::forall_vfunc(gboolean, GtkCallback callback, gpointer data) {
  // It runs in every draw, layout and walk of the widget tree, so it takes no
  // copy of the children: the callback may remove the child it is given, or
  // add and remove others, and the walk's place follows (see Walk). A child
  // added ahead of the walk's place is visited too; one removed before it is
  // visited is not (one moved across the walk's place may be visited twice or
  // not at all).
  Walk walk{.next = 0, .outer = walks_};
  walks_ = &walk;
  struct Leave {
    PlacingContainer& container;
    Walk& walk;
    ~Leave() {
      if (!walk.containerGone) container.walks_ = walk.outer;
    }
  } leave{*this, walk};
  while (!walk.containerGone && walk.next < children_.size()) {
    Gtk::Widget* child = children_[walk.next++].widget;
    callback(child->gobj(), data);
  }
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

GType PlacingContainer::child_type_vfunc() const { return Gtk::Widget::get_type(); }

Gtk::SizeRequestMode PlacingContainer::get_request_mode_vfunc() const { return Gtk::SIZE_REQUEST_HEIGHT_FOR_WIDTH; }

void PlacingContainer::get_preferred_width_vfunc(int& minimum, int& natural) const {
  Length l = measureWidth();
  minimum = l.minimum;
  natural = l.natural;
}

void PlacingContainer::get_preferred_width_for_height_vfunc(int, int& minimum, int& natural) const {
  get_preferred_width_vfunc(minimum, natural);
}

void PlacingContainer::get_preferred_height_vfunc(int& minimum, int& natural) const {
  get_preferred_height_for_width_vfunc(-1, minimum, natural);
}

void PlacingContainer::get_preferred_height_for_width_vfunc(int width, int& minimum, int& natural) const {
  Length l = measureHeight(width);
  minimum = l.minimum;
  natural = l.natural;
}

void PlacingContainer::on_size_allocate(Gtk::Allocation& allocation) {
  set_allocation(allocation);
  place(allocation);
  Gtk::Allocation clip = allocation;
  for (const Child& c : children_) {
    if (c.widget->get_visible()) clip.join(c.widget->get_clip());
  }
  set_clip(clip);
}

}  // namespace engine::view::gtk
