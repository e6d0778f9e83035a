#include "engine/loading/first_frame_hold.h"

#include <optional>

#include "engine/async/timer.h"

namespace engine::loading {

namespace {

// The longest that a hold lasts when nobody releases it: from its start,
// and from the showing of the window, whose first painting can take seconds
// on a busy machine (the display's round trips, the fonts' first loading).
constexpr async::Millis kLongestHold{3000};
constexpr async::Millis kLongestAfterShow{10000};
// The longest that the first frame's content waits for its decision: a
// service that does not answer by then leaves the stored session as it is.
constexpr async::Millis kLongestUndecided{3000};
// The longest that the first build waits for the read of what it shows.
constexpr async::Millis kLongestRead{500};

struct Hold {
  std::optional<async::Completer<void>> released;
  async::ScopedTimer fallback;
};

// On the loop only.
Hold& hold() {
  static Hold* const held = new Hold();  // lives for the process, as the loop does
  return *held;
}

Hold& contentHold() {
  static Hold* const held = new Hold();
  return *held;
}

Hold& buildHold() {
  static Hold* const held = new Hold();
  return *held;
}

Hold& paintHold() {
  static Hold* const held = new Hold();
  return *held;
}

void release(Hold& h) {
  if (!h.released) return;
  auto released = std::move(*h.released);
  h.released.reset();
  h.fallback.cancel();
  released.complete();
}

}  // namespace

void holdUntilFirstFrame() {
  Hold& h = hold();
  if (h.released) return;
  h.released.emplace();
  h.fallback = async::Timer::run(kLongestHold, [] { releaseFirstFrameHold(); });
}

void extendFirstFrameHold() {
  Hold& h = hold();
  if (!h.released) return;
  h.fallback = async::Timer::run(kLongestAfterShow, [] { releaseFirstFrameHold(); });
}

void releaseFirstFrameHold() { release(hold()); }

bool firstFrameHeld() { return hold().released.has_value(); }

async::Future<void> afterFirstFrame() {
  const Hold& h = hold();
  return h.released ? h.released->future() : async::Future<void>::value();
}

void holdFirstFrameContent() {
  Hold& h = contentHold();
  if (h.released) return;
  h.released.emplace();
  h.fallback = async::Timer::run(kLongestUndecided, [] { decideFirstFrameContent(); });
  Hold& painted = paintHold();
  if (painted.released) return;
  painted.released.emplace();
  painted.fallback = async::Timer::run(kLongestUndecided + kLongestAfterShow, [] { markFirstFramePainted(); });
}

void decideFirstFrameContent() { release(contentHold()); }

bool firstFrameContentHeld() { return contentHold().released.has_value(); }

async::Future<void> firstFrameContentDecided() {
  const Hold& h = contentHold();
  return h.released ? h.released->future() : async::Future<void>::value();
}

void markFirstFramePainted() { release(paintHold()); }

bool firstPaintPending() { return paintHold().released.has_value(); }

async::Future<void> afterFirstPaint() {
  const Hold& h = paintHold();
  return h.released ? h.released->future() : async::Future<void>::value();
}

void firstBuildAwaits(async::Future<void> read) {
  if (!firstFrameContentHeld()) return;
  Hold& h = buildHold();
  if (h.released) return;
  h.released.emplace();
  h.fallback = async::Timer::run(kLongestRead, [] { release(buildHold()); });
  read.whenComplete([] { release(buildHold()); });
}

async::Future<void> firstBuildMayStart() {
  const Hold& h = buildHold();
  return h.released ? h.released->future() : async::Future<void>::value();
}

}  // namespace engine::loading
