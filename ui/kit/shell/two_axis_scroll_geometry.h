#pragma once

// The arithmetic of the two-axis scroll view's own scroll bars, for one axis:
// how long the thumb is, where it lies for a scroll position, how a drag of
// the thumb and a click on the track move the content, and how the stored
// lengths follow the content after a frame. Plain functions on plain
// values, so that the view only draws what they say.
//
// Lengths are pixels along the axis. The thumb never gets shorter than
// kMinimumThumbLength; the track is the full length of the view.

#include <optional>

namespace tavrix {

// What the scroll position of one axis tells: the visible length, the
// scroll extent and the pixels scrolled.
struct TwoAxisScrollMetrics {
  double viewport = 0;
  double minExtent = 0;
  double maxExtent = 0;
  double pixels = 0;
};

// What the view keeps of one axis between frames.
struct TwoAxisScrollAxisState {
  // Pixels from the track's start to the thumb's start.
  double thumbOffset = 0;
  // The lengths measured after the last frame.
  double viewport = 0;
  double content = 0.1;
  double thumbLength = 55;
  // The pointer is over the thumb or its track.
  bool hovered = false;
  bool operator==(const TwoAxisScrollAxisState&) const = default;
};

namespace TwoAxisScrollGeometry {

inline constexpr double kMinimumThumbLength = 55;

// viewport² / (extent + viewport), at least kMinimumThumbLength.
double thumbLength(const TwoAxisScrollMetrics& m);
// Content pixels per thumb pixel: the maximum extent over the thumb's
// travel (viewport − thumb length); 0 where the thumb has no travel.
double ratio(const TwoAxisScrollMetrics& m);
// Where the thumb lies for the scroll position: pixels / ratio, never
// negative (0 without travel).
double thumbOffsetFor(const TwoAxisScrollMetrics& m);
// Whether the bars are shown: the stored content is longer than the stored
// viewport (and on the first frame, before anything is measured).
bool barsShown(const TwoAxisScrollAxisState& axis);

// After a frame: stores the measured lengths, and brings a thumb that lies
// beyond its travel back (the content jumps to where the thumb may be).
struct SyncResult {
  // The number of values that changed; the view rebuilds when it is not 0.
  int changes = 0;
  // Where the content jumps to, if it does.
  std::optional<double> jumpTo{};
};
SyncResult synchronise(TwoAxisScrollAxisState& axis, const TwoAxisScrollMetrics& m);

// One step of a drag of the thumb by delta pixels; where the content jumps
// to, or nothing when it stays (the thumb reached an end exactly, or was
// brought back within its travel).
std::optional<double> drag(TwoAxisScrollAxisState& axis, const TwoAxisScrollMetrics& m, double delta);

// A click on the track at position along it: the thumb moves one thumb
// length towards the click, within its travel (back to 0 when less than a
// thumb length is left before it). Where the content scrolls to, or nothing
// when the thumb stays.
std::optional<double> trackClick(TwoAxisScrollAxisState& axis, const TwoAxisScrollMetrics& m, double position);

}  // namespace TwoAxisScrollGeometry

}  // namespace tavrix
