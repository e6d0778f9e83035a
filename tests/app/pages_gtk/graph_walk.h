#pragma once
// A walk of the program's metrics screens: what a graph shows on the screen,
// and whether it changes while the service reports.

#include <gtkmm.h>

#include <cstdint>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "tests/app/pages_gtk/program_gtk_host.h"
#include "tests/engine/view_gtk/gtk_test_support.h"

namespace tavrix {

class GraphWalk : public ProgramWalk {
 protected:
  using ProgramWalk::ProgramWalk;

  // The screen's pixels of the first shown painted area of the size; a graph
  // of a card's full width is as wide as the card leaves it.
  static std::optional<std::vector<std::uint32_t>> drawing(Gtk::Window& window, int width, int height) {
    using engine::view::gtk::test_support::find;
    for (auto* area : find<Gtk::Widget>(window)) {
      if (dynamic_cast<Gtk::Container*>(area) != nullptr ||
          std::string(typeid(*area).name()).find("PaintArea") == std::string::npos) {
        continue;
      }
      const int w = area->get_allocated_width();
      if (!visible(*area) || w < width || w > width + 20 || area->get_allocated_height() != height) continue;
      int x = 0, y = 0;
      window.get_window()->get_origin(x, y);
      int ax = 0, ay = 0;
      area->translate_coordinates(window, 0, 0, ax, ay);
      return engine::view::gtk::test_support::screenPixels(x + ax, y + ay, w, height);
    }
    return std::nullopt;
  }

  // Whether the drawing changes while the service reports.
  static bool moves(Gtk::Window& window, int width, int height) {
    std::optional<std::vector<std::uint32_t>> first;
    if (!waitFor([&] { return (first = drawing(window, width, height)).has_value(); })) return false;
    return waitFor([&] {
      auto now = drawing(window, width, height);
      return now && *now != *first;
    });
  }
};

}  // namespace tavrix
