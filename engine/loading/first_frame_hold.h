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

// What the first frame shows can depend on work that the start has still to
// do (a stored session that is read and then checked with the service): a
// program that must not show another page first holds its window back until
// the start has decided, and shows it then. The hold is the program's, as
// above; a process that holds nothing has decided at once. A decision that
// never comes ends the hold a few seconds after it began.
void holdFirstFrameContent();
// The start knows what the first frame shows.
void decideFirstFrameContent();
// Whether the window is held back for that decision now.
bool firstFrameContentHeld();
// Completes at once when nothing is held, else once decided.
async::Future<void> firstFrameContentDecided();

// Once decided, the start's work that the first frame does not show (the
// signed-in session's further loads) waits until the program's window has
// been painted: answers that came in meanwhile would be handled before the
// painting, and changes they make would be laid out into it. A program that
// holds the content above waits for its painting too, at most as long as
// the two holds above together.
void markFirstFramePainted();
// Whether a program's first painting is still to come.
bool firstPaintPending();
// Completes at once when no painting is waited for, else after it.
async::Future<void> afterFirstPaint();

// The start reads what chooses the first frame's page (a stored session)
// while its first view is made. While the window is held for that choice,
// the first build waits for the read, at most briefly: built before it, the
// first frame would be a page that the read replaces before anything shows,
// and the read's answer would wait behind that build.
void firstBuildAwaits(async::Future<void> read);
// Completes at once when no read is waited for, else once it has ended.
async::Future<void> firstBuildMayStart();

}  // namespace engine::loading
