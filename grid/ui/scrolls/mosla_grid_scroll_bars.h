#pragma once

// The grid body's thin scroll bars (the drawn table paints them,
// thin_scroll_bar.h): MoslaHorizontalScrollBar under the body and
// MoslaVerticalScrollBar along its end edge, in the grid's scroll-bar
// colours. They move the body through the grid's scroll axes (a click
// glides there in 200 ms, a dragged thumb jumps), fade in while the body
// scrolls and out 3 s later, and fade out at once on any other change of
// the grid's state unless the pointer holds them. The vertical bar lets the
// pointer through to the rows while it is invisible; the horizontal one
// shows when the pointer comes over its place.

#include <memory>

#include "engine/async/stream_subscription.h"
#include "engine/view/thin_scroll_bar.h"

namespace tavrix {

class MoslaGridStateManager;
class MoslaSmoothScrollable;

class MoslaGridScrollBars {
 public:
  // The glides stop when a bar drags the body (either may be null).
  MoslaGridScrollBars(MoslaGridStateManager& state, MoslaSmoothScrollable* horizontalGlide,
                      MoslaSmoothScrollable* verticalGlide);
  ~MoslaGridScrollBars();
  MoslaGridScrollBars(const MoslaGridScrollBars&) = delete;
  MoslaGridScrollBars& operator=(const MoslaGridScrollBars&) = delete;

  // MoslaHorizontalScrollBar and MoslaVerticalScrollBar.
  const std::shared_ptr<engine::view::ThinScrollBar> horizontal;
  const std::shared_ptr<engine::view::ThinScrollBar> vertical;

 private:
  engine::async::StreamSubscription subscription_;
};

}  // namespace tavrix
