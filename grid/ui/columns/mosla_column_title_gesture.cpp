#include "grid/ui/columns/mosla_column_title_gesture.h"

namespace tavrix {

bool MoslaColumnTitleGesture::iconHit(const MoslaColumn& column, double cellX, bool nextTitle) {
  if (!takesPointer(column)) return false;
  if (nextTitle) return cellX < kBeyond;
  return cellX >= column.width + kBeyond - kIconWidth;
}

void MoslaColumnTitleGesture::down(MoslaColumnPtr column, MoslaOffset at) {
  column_ = std::move(column);
  last_ = at;
  moved_ = false;
}

void MoslaColumnTitleGesture::move(MoslaOffset at) {
  if (!column_) return;
  if (!moved_) {
    const double dx = at.x - last_.x, dy = at.y - last_.y;
    if (dx * dx + dy * dy <= 0.5) return;
    moved_ = true;
  }
  const double offset = at.x - last_.x;
  last_ = at;
  state_.resizeColumn(column_, state_.isRTL() ? -offset : offset);
}

bool MoslaColumnTitleGesture::up() {
  if (!column_) return false;
  const bool menu = !moved_ && column_->enableContextMenu;
  if (moved_) state_.updateCorrectScrollOffset();
  column_.reset();
  moved_ = false;
  return menu;
}

}  // namespace tavrix
