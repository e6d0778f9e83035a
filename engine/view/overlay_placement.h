#pragma once

// Where the entries of a window's overlay go: floaters beside their anchor,
// kept inside the window, and toasts stacked in its bottom right corner. The
// back end calls these with the sizes it measured; all rectangles share one
// origin (the overlay's top left corner). Start is the left side.

#include <functional>
#include <utility>
#include <vector>

#include "engine/view/style.h"

namespace engine::view {

// The side of the anchor a floater sits on, and how it lines up along it
// (start: with the anchor's left or top edge; end: with its right or bottom).
enum class FloaterSide { below, above, start, end };
enum class FloaterAlign { start, center, end };

struct FloaterPlacement {
  FloaterSide side = FloaterSide::below;
  FloaterAlign align = FloaterAlign::start;
  double gap = 2;  // between the anchor and the floater
  bool operator==(const FloaterPlacement&) const = default;
};

// Where a floater may lie, given its anchor's rectangle and the overlay's
// size, for a floater that is tied to its anchor instead of being placed by
// the rules below: it takes the area's width and its natural height for that
// width, at most the area's height, at the area's top left corner. It is
// neither flipped nor shifted; an area with no room for it hides it.
using FloaterArea = std::function<Rect(const Rect& anchor, Size overlay)>;

// A point of a box as fractions of its size: (0, 0) is its top left corner,
// (1, 1) its bottom right one.
struct BoxPoint {
  double x = 0, y = 0;
  bool operator==(const BoxPoint&) const = default;
};

// A floater pinned to its anchor: its point `floater` lies on the anchor's
// point `anchor`, moved by (dx, dy). It is neither flipped nor shifted into
// the window.
struct FloaterPin {
  BoxPoint anchor{0, 1};
  BoxPoint floater{0, 0};
  double dx = 0, dy = 0;
  bool operator==(const FloaterPin&) const = default;
};
Rect pinFloater(const FloaterPin& pin, const Rect& anchor, Size size);

// A floater of the given size beside anchor, inside area: on the asked side
// when it fits there, else on the opposite side when it fits there, else on
// the side with more room; then shifted to stay inside the area (a floater
// larger than the area is cut to it).
Rect placeFloater(const FloaterPlacement& placement, const Rect& anchor, Size size, Size area);

// Toasts of the given sizes, stacked upwards from the bottom right corner of
// area, the last one lowest.
std::vector<Rect> stackToasts(const std::vector<Size>& sizes, Size area, double margin, double spacing);

// Where a toast stands: stacked with the others in the bottom right corner;
// at the top centre, `offset` below the top edge; or in the middle. Both of
// these keep `margin` clear of the window's edges (the top one its sides
// only). Toasts of the same place stack: downwards from the top, in a
// column about the middle.
enum class ToastPosition { bottomEnd, topCenter, center };
struct ToastPlace {
  ToastPosition position = ToastPosition::bottomEnd;
  double offset = 0;
  EdgeInsets margin{};
  bool operator==(const ToastPlace&) const = default;
};
// The rectangles of toasts of these places and sizes, in their order (the
// bottom-right ones as stackToasts puts them).
std::vector<Rect> placeToasts(const std::vector<std::pair<ToastPlace, Size>>& toasts, Size area, double margin,
                              double spacing);

// A box of the given size in the middle of area (cut to it when larger).
Rect centerIn(Size size, Size area);

}  // namespace engine::view
