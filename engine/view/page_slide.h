#pragma once

// Where a strip of pages laid side by side stands, counted in pages: 0 shows
// the first page, 2.25 shows the last three quarters of the third page and
// the first quarter of the fourth. A slide moves the strip from where it
// stands to a page over a duration, on an ease-in-out curve, passing the
// pages between; the picture view's back end draws the strip by it.
//
//   PageSlide slide(owner.tickSource(), [this] { queueDraw(); });
//   slide.jumpTo(0);
//   slide.slideTo(3, std::chrono::milliseconds(500));   // 0 → 3 in half a second
//
// It moves on the frame ticks of its source, so that on the scheduler's tick
// source a test drives it with virtual time. A new slide starts from the place
// the current one has reached. It must not outlive its tick source.

#include <chrono>
#include <functional>

#include "engine/view/ticker.h"

namespace engine::view {

class PageSlide {
 public:
  PageSlide(TickSource& ticks, std::function<void()> onMove);

  double position() const { return position_; }
  bool moving() const { return ticker_.isActive(); }
  // The target of the slide under way, else the place it stands.
  double target() const { return moving() ? to_ : position_; }

  // Stands at a place at once, ending a slide.
  void jumpTo(double position);
  // Moves from the present place to target; a duration of zero or less, or
  // a slide to where it stands, jumps.
  void slideTo(double target, std::chrono::milliseconds duration);

 private:
  void tick(TickTime elapsed);

  std::function<void()> onMove_;
  double position_ = 0;
  double from_ = 0;
  double to_ = 0;
  std::chrono::milliseconds duration_{0};
  Ticker ticker_;
};

}  // namespace engine::view
