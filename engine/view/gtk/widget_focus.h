#pragma once

// Ties a view's FocusNode to the widget that takes the keyboard focus: the
// node's requests move the focus to the widget or away from it, and the
// widget's focus changes reach the node.

#include <gtkmm/widget.h>

#include <memory>

#include "engine/view/focus_node.h"

namespace engine::view::gtk {

class WidgetFocus {
 public:
  explicit WidgetFocus(Gtk::Widget& widget);
  ~WidgetFocus();
  WidgetFocus(const WidgetFocus&) = delete;
  WidgetFocus& operator=(const WidgetFocus&) = delete;

  // Attaches node (none: detaches the one attached).
  void bind(std::shared_ptr<FocusNode> node);
  const std::shared_ptr<FocusNode>& node() const { return node_; }

 private:
  Gtk::Widget& widget_;
  std::shared_ptr<FocusNode> node_;
};

}  // namespace engine::view::gtk
