#pragma once

// Work that the first frame does not need waits until it has been painted,
// where the program holds it back: opening a library on first use costs
// milliseconds of mapping and relocating, and a first use that comes while
// the first frame is still being prepared (the session's first remote call,
// its first look-up of a secret) would otherwise delay that frame by as much.
//
// A program that shows a window holds the work back before it builds its
// first frame and releases it once that frame is on the screen; a process
// that holds nothing (a test, a tool) runs the work at once. A hold that is
// never released ends by itself a few seconds after it began, or after the
// window was shown, so that work never waits for a frame that does not come.

#include "engine/async/future.h"

namespace engine::loading {

// Holds the work back until releaseFirstFrameHold().
void holdUntilFirstFrame();
// The first frame has been painted: the waiting work runs.
void releaseFirstFrameHold();
// The first frame is on its way (its window has been shown): a hold in
// force lasts from now as long as a first painting can take on a busy
// machine, so that a slow start does not let the work out just before the
// frame that it waited for.
void extendFirstFrameHold();
// Whether work is held back now.
bool firstFrameHeld();
// Completes at once when nothing is held, else once the hold ends.
async::Future<void> afterFirstFrame();

}  // namespace engine::loading
