#include "engine/view/gtk/widget_focus.h"

#include <gtkmm/window.h>

namespace engine::view::gtk {

WidgetFocus::WidgetFocus(Gtk::Widget& widget) : widget_(widget) {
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
}

WidgetFocus::~WidgetFocus() {
  if (node_) node_->detach();
}

void WidgetFocus::bind(std::shared_ptr<FocusNode> node) {
  if (node == node_) return;
  if (node_) node_->detach();
  node_ = std::move(node);
  if (!node_) return;
  node_->attach([this](bool on) {
    if (on) {
      widget_.grab_focus();
    } else if (widget_.has_focus()) {
      if (auto* top = widget_.get_toplevel(); top && top->get_is_toplevel()) static_cast<Gtk::Window*>(top)->unset_focus();
    }
  });
  node_->setHasFocus(widget_.has_focus());
}

}  // namespace engine::view::gtk
