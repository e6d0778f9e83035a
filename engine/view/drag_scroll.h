#pragma once

// A press of the primary button on content that scrolls, followed as a user
// means it: until the pointer has moved past the threshold it is a press
// that may still end as a click; once it has, it is no click, and the first
// axis the content can scroll along that the pointer passes the threshold
// on takes the drag, which moves the content with the pointer along that
// one axis. Plain arithmetic; the view that scrolls feeds it the pointer and
// applies the offsets it answers.
//
//   DragScroll drag(8);
//   drag.press(x, y, {.x = hOffset, .y = vOffset}, {.x = canScrollSideways, .y = true});
//   if (auto to = drag.move(x, y)) jump(to->x, to->y);  // none until an axis takes the drag
//   if (!drag.release()) click();                       // the pointer stayed within the threshold

#include <optional>

namespace engine::view {

class DragScroll {
 public:
  struct Offsets {
    double x = 0, y = 0;
  };
  struct Axes {
    bool x = false, y = false;
  };

  // The distance in pixels the pointer travels along an axis before a press
  // becomes a drag.
  explicit DragScroll(double threshold) : threshold_(threshold) {}

  // A press at the point, with the content at the offsets; only the axes
  // that can scroll take a drag (with none, the press stays a press). In
  // right-to-left content the sideways offset counts from the right edge.
  void press(double x, double y, Offsets offsets, Axes scrollable, bool rightToLeft = false);
  // The offsets the content takes for the pointer at the point: none while
  // nothing is pressed or no axis has taken the drag. The scrollable axis
  // that passes the threshold first (the longer move, when both do at
  // once) takes it; the other keeps its offset.
  std::optional<Offsets> move(double x, double y);
  // Ends the press; true when the pointer had moved past the threshold (so
  // it is no click).
  bool release();
  // Forgets the press (the pointer was taken elsewhere).
  void cancel() { pressed_ = moved_ = dragging_ = false; }

  bool pressed() const { return pressed_; }
  // Past the threshold: no click any more.
  bool moved() const { return moved_; }
  // An axis follows the pointer.
  bool dragging() const { return dragging_; }

 private:
  double threshold_;
  bool pressed_ = false, moved_ = false, dragging_ = false;
  bool alongX_ = false, rightToLeft_ = false;
  double startX_ = 0, startY_ = 0;
  Offsets start_{};
  Axes scrollable_{};
};

}  // namespace engine::view
