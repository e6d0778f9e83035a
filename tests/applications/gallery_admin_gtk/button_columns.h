#pragma once

// The buttons page of the gallery as GTK shows it: its six columns are the
// shown containers of 38 children, one button each; a button is switched
// off when it or a widget inside it takes no input.

#include <gtkmm/container.h>

#include <vector>

#include "tests/engine/view_gtk/gtk_test_support.h"

namespace tavrix::testing {

inline std::vector<Gtk::Container*> buttonColumns(Gtk::Widget& root) {
  std::vector<Gtk::Container*> out;
  for (auto* c : engine::view::gtk::test_support::find<Gtk::Container>(root)) {
    if (c->get_mapped() && c->get_children().size() == 38) out.push_back(c);
  }
  return out;
}

inline bool switchedOff(Gtk::Widget& widget) {
  if (!widget.get_sensitive()) return true;
  if (auto* container = dynamic_cast<Gtk::Container*>(&widget)) {
    for (auto* child : container->get_children()) {
      if (switchedOff(*child)) return true;
    }
  }
  return false;
}

// How many of the columns' buttons are switched off.
inline int disabledButtons(Gtk::Widget& root) {
  int n = 0;
  for (auto* column : buttonColumns(root)) {
    for (auto* button : column->get_children()) n += switchedOff(*button) ? 1 : 0;
  }
  return n;
}

}  // namespace tavrix::testing
