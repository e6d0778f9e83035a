/*
 * Carries focus both ways between a FocusNode and a GTK widget, and hands it back when a modal
 * part goes. GTK's focus signals update the node, while the callback attached in bind turns the
 * node's requests into grabs, at once or when the widget is next mapped. FocusReturn objects find
 * one another through one shared list, so nested parts can be relinked whichever goes first. The
 * free functions work on the toplevel window's focus and draw the ring.
 */
#include "engine/view/gtk/widget_focus.h"

#include <gtkmm/window.h>

#include <vector>

namespace engine::view::gtk {

WidgetFocus::WidgetFocus(Gtk::Widget& widget) : widget_(widget) {
  // Returning false lets GTK's own focus handling run after the node has been told.
  widget_.signal_focus_in_event().connect(
      [this](GdkEventFocus*) {
        if (node_) node_->setHasFocus(true);
        return false;
      },
      false);
  widget_.signal_focus_out_event().connect(
      [this](GdkEventFocus*) {
        if (node_) node_->setHasFocus(false);
        return false;
      },
      false);
  // A widget not yet in its window cannot take the focus.
  widget_.signal_map().connect([this] {
    if (!focusWhenShown_) return;
    // Cleared before the grab, so one request is carried out once and a later hide and show does
    // not take the focus again.
    focusWhenShown_ = false;
    if (node_) widget_.grab_focus();
  });
}

WidgetFocus::~WidgetFocus() {
  if (node_) node_->detach();
}

void WidgetFocus::bind(std::shared_ptr<FocusNode> node) {
  // Binding the same node again, as a rebuild may do, keeps its attachment and any request still
  // waiting for the map.
  if (node == node_) return;
  if (node_) node_->detach();
  node_ = std::move(node);
  if (!node_) return;
  node_->attach([this](bool on) {
    // Set anew by each request, so the latest one wins: on and then off while unmapped leaves this
    // false, and the map grabs nothing.
    focusWhenShown_ = on && !widget_.get_mapped();
    if (focusWhenShown_) return;
    if (on) {
      // A field focused from code keeps its caret and selection, as the
      // controller left them: GTK would select the whole text, and the next
      // key would replace it.
      if (GTK_IS_ENTRY(widget_.gobj())) {
        gtk_entry_grab_focus_without_selecting(GTK_ENTRY(widget_.gobj()));
      } else {
        widget_.grab_focus();
      }
    } else if (widget_.has_focus()) {
      if (auto* top = widget_.get_toplevel(); top && top->get_is_toplevel()) static_cast<Gtk::Window*>(top)->unset_focus();
    }
  });
  // The signals report changes only, so a node bound to an already focused widget has to be told
  // here.
  node_->setHasFocus(widget_.has_focus());
}

void WidgetFocus::drawRing(const Cairo::RefPtr<Cairo::Context>& cr) const {
  if (showsKeyboardFocus(widget_)) drawFocusRing(cr, widget_.get_allocated_width(), widget_.get_allocated_height());
}

void WeakWidget::reset(GtkWidget* w) {
  // GLib holds the address of widget_ itself, so the old registration must go before the field
  // changes. Once the widget is finalized the field is already null and there is nothing to
  // remove.
  if (widget_) g_object_remove_weak_pointer(G_OBJECT(widget_), reinterpret_cast<gpointer*>(&widget_));
  widget_ = w;
  if (widget_) g_object_add_weak_pointer(G_OBJECT(widget_), reinterpret_cast<gpointer*>(&widget_));
}

namespace {
std::vector<FocusReturn*>& waitingReturns() {
  static std::vector<FocusReturn*> waiting;
  return waiting;
}
}  // namespace

FocusReturn::FocusReturn() { waitingReturns().push_back(this); }
FocusReturn::~FocusReturn() {
  std::erase(waitingReturns(), this);
  // No other entry may keep a link to a destroyed one, since giveBack and save follow these
  // pointers.
  for (FocusReturn* other : waitingReturns()) {
    if (other->within_ == this) other->within_ = nullptr;
  }
}

void FocusReturn::save(GtkWidget* target, Gtk::Widget& part) {
  target_.reset(target);
  part_ = &part;
  within_ = nullptr;
  // The part the target lies in, the innermost of several.
  for (FocusReturn* other : waitingReturns()) {
    if (other == this || other->part_ == nullptr || !isInside(target, *other->part_)) continue;
    // A candidate replaces the current one when its part lies inside that one's part, so the order
    // of the list does not matter.
    if (within_ == nullptr || isInside(other->part_->gobj(), *within_->part_)) within_ = other;
  }
}

void FocusReturn::giveBack(Gtk::Widget& part) {
  GtkWidget* saved = target_.get();
  target_.reset();
  part_ = nullptr;
  // Relinking comes before the early returns below, as it is needed even when the focus stays put.
  // If C lies in B and B in A, B going first leaves C with B's target and a link to A.
  for (FocusReturn* other : waitingReturns()) {
    if (other->within_ != this) continue;
    other->target_.reset(saved);
    other->within_ = within_;
  }
  within_ = nullptr;
  GtkWidget* top = gtk_widget_get_toplevel(part.gobj());
  if (!top || !gtk_widget_is_toplevel(top) || !GTK_IS_WINDOW(top)) return;
  GtkWidget* now = gtk_window_get_focus(GTK_WINDOW(top));
  // Focus that has already moved outside the part is left alone.
  if (now && !isInside(now, part)) return;
  if (saved && gtk_widget_get_toplevel(saved) == top && gtk_widget_get_mapped(saved)) {
    gtk_widget_grab_focus(saved);
  } else if (now) {
    gtk_window_set_focus(GTK_WINDOW(top), nullptr);
  }
}

bool isInside(GtkWidget* widget, Gtk::Widget& ancestor) {
  return widget && (widget == ancestor.gobj() || gtk_widget_is_ancestor(widget, ancestor.gobj()));
}

GtkWidget* windowFocus(Gtk::Widget& widget) {
  GtkWidget* top = gtk_widget_get_toplevel(widget.gobj());
  return top && gtk_widget_is_toplevel(top) && GTK_IS_WINDOW(top) ? gtk_window_get_focus(GTK_WINDOW(top)) : nullptr;
}

bool focusRoundInside(Gtk::Widget& scope, Gtk::DirectionType direction) {
  if (scope.child_focus(direction)) return true;
  // Past the end: forget where the focus is inside, so that the next step
  // starts again from the first (or the last) widget.
  for (GtkWidget* w = scope.gobj(); w && GTK_IS_CONTAINER(w);) {
    GtkWidget* next = gtk_container_get_focus_child(GTK_CONTAINER(w));
    gtk_container_set_focus_child(GTK_CONTAINER(w), nullptr);
    w = next;
  }
  if (scope.child_focus(direction)) return true;
  // The only focusable widget inside keeps the focus.
  return isInside(windowFocus(scope), scope);
}

bool showsKeyboardFocus(Gtk::Widget& widget) {
  if (!widget.has_focus()) return false;
  GtkWidget* top = gtk_widget_get_toplevel(widget.gobj());
  return top && GTK_IS_WINDOW(top) && gtk_window_get_focus_visible(GTK_WINDOW(top));
}

void ringWhileFocused(Gtk::Widget& widget) {
  // Connected after the default handler, so the ring lands on top of the children's drawing.
  widget.signal_draw().connect(
      [&widget](const Cairo::RefPtr<Cairo::Context>& cr) {
        if (showsKeyboardFocus(widget)) drawFocusRing(cr, widget.get_allocated_width(), widget.get_allocated_height());
        return false;
      },
      true);
  auto redraw = [&widget](GdkEventFocus*) {
    widget.queue_draw();
    return false;
  };
  widget.signal_focus_in_event().connect(redraw, false);
  widget.signal_focus_out_event().connect(redraw, false);
}

void drawFocusRing(const Cairo::RefPtr<Cairo::Context>& cr, int width, int height) {
  if (width < 6 || height < 6) return;
  cr->save();
  cr->set_source_rgb(0x1e / 255.0, 0x88 / 255.0, 0xe5 / 255.0);
  cr->set_line_width(2);
  // The 2-pixel stroke is centred on its path, so an inset of 1 keeps it whole: at width 100 the
  // path runs from 1 to 99 and the ink from 0 to 100.
  cr->rectangle(1, 1, width - 2, height - 2);
  cr->stroke();
  cr->restore();
}

}  // namespace engine::view::gtk
