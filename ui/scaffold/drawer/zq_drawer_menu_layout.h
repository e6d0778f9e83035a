#pragma once

// The drawer menu's geometry and its sub-menu state: where each main entry
// sits, which sub-menu panel is open, and where the panel and its arrow go.
// A panel that would run past the bottom of the menu moves up so that its
// bottom entry is level with the entry it belongs to, but never above the
// menu's top. Plain logic.

#include <cstddef>
#include <vector>

namespace tavrix {

struct ZQDrawerPanelPlacement {
  double top = 0;        // of the panel, from the top of the menu
  double height = 0;     // item height x sub-entries
  double arrowTop = 0;   // of the arrow, from the top of the panel
  bool overflow = false;
};

class ZQDrawerMenuLayout {
 public:
  static constexpr double kItemHeight = 56;

  // The top of each main entry below a header of the given height.
  static std::vector<double> positions(double headerHeight, std::size_t entries);
  static ZQDrawerPanelPlacement panel(double entryTop, std::size_t subEntries, double menuHeight);

  // Opens the entry's panel, or closes it when it is the open one.
  void toggle(int index);
  // Closes an open panel.
  void close();
  int selected() const { return selected_; }
  int previous() const { return previous_; }

 private:
  int selected_ = -1;
  int previous_ = -1;
};

}  // namespace tavrix
