#pragma once

// Smooth wheel scrolling of one axis of the grid's body: a scroll signal (a
// wheel's notch, or a touchpad's scrolling) does not jump the content by
// its delta but glides there on a 16 ms timer, each tick covering 30 % of
// what is left and snapping once less than 2 pixels remain. Quick turns in
// one direction add up; a turn back starts again from where the content is.
//
//   MoslaSmoothScrollable vertical(state.scroll().vertical);
//   bool taken = vertical.pointerSignal(wheel.dy);  // false: let it go on
//
// A signal that cannot move the content (at an end) is not claimed, so it
// stays available to what lies around. A drag stops the glide.

#include "engine/async/timer.h"

namespace tavrix {

class MoslaGridScrollAxis;

class MoslaSmoothScrollable {
 public:
  explicit MoslaSmoothScrollable(MoslaGridScrollAxis& axis) : axis_(axis) {}
  MoslaSmoothScrollable(const MoslaSmoothScrollable&) = delete;
  MoslaSmoothScrollable& operator=(const MoslaSmoothScrollable&) = delete;

  // A scroll signal's delta along the axis, in pixels; whether it was
  // claimed (and the content glides).
  bool pointerSignal(double delta);
  // A drag of the content starts: a running glide stops where it is.
  void dragStarted() { timer_.cancel(); }

  bool animating() const { return timer_.isActive(); }
  double target() const { return target_; }

 private:
  void tick();

  MoslaGridScrollAxis& axis_;
  double target_ = 0;
  // The extents read when the running glide started.
  double min_ = 0, max_ = 0;
  engine::async::ScopedTimer timer_;
};

}  // namespace tavrix
