#pragma once

// The pointer on a column title's right icon (the menu, resize or sort icon
// at the title's end edge): a press and release whose pointer stayed within
// 0.5 square pixels of where it went down opens the column's menu; once the
// pointer moved further, every move resizes the column by the distance
// moved (mirrored in right-to-left text) and the release opens nothing.
//
//   gesture.down(column, at);
//   gesture.move(at);                       // resizes once moved
//   if (gesture.up()) openMenu(column, at);
//
// The icon lies at the end of the title and reaches 3 pixels beyond it
// (iconHit tells where), and takes the pointer only while the column has its
// menu or resizing.

#include <optional>

#include "grid/manager/mosla_grid_state_manager.h"

namespace tavrix {

class MoslaColumnTitleGesture {
 public:
  // The icon's width: an icon of 18 with 8 of padding at each side.
  static constexpr double kIconWidth = 34;
  static constexpr double kBeyond = 3;

  explicit MoslaColumnTitleGesture(MoslaGridStateManager& state) : state_(state) {}

  // Whether a point of a title (cellX from its start) lies on its right
  // icon; nextTitle: the point lies at the start of the next title of the
  // same area (the icon reaches into it).
  static bool iconHit(const MoslaColumn& column, double cellX, bool nextTitle);
  // Whether the title's icon takes the pointer: its menu or its resizing.
  static bool takesPointer(const MoslaColumn& column) {
    return column.enableContextMenu || column.enableDropToResize;
  }

  void down(MoslaColumnPtr column, MoslaOffset at);
  void move(MoslaOffset at);
  // Ends the gesture; true when the column's menu should open.
  bool up();
  bool active() const { return column_ != nullptr; }
  bool moved() const { return moved_; }
  const MoslaColumnPtr& column() const { return column_; }

 private:
  MoslaGridStateManager& state_;
  MoslaColumnPtr column_;
  MoslaOffset last_{};
  bool moved_ = false;
};

}  // namespace tavrix
