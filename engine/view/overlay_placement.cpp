/*
 * Pure geometry for overlay entries: measured sizes and an anchor or area go in, rectangles come
 * out, and no state is kept between calls. A floater is first cut to the area, then given a side,
 * lined up along the other axis and finally shifted inside. Toasts are sorted by position in one
 * pass, and each group is laid out by its own rule while results keep the input order. Pinned
 * floaters skip the cutting and shifting.
 */
#include "engine/view/overlay_placement.h"

#include <algorithm>

namespace engine::view {

namespace {

// The start of a box of length `size` lined up with a segment [from, from + length).
double lineUp(FloaterAlign align, double from, double length, double size) {
  // The result may lie outside the area: centring a box of 60 on a segment from 10 of length 20
  // gives -10. placeFloater shifts it back afterwards.
  switch (align) {
    case FloaterAlign::start:
      return from;
    case FloaterAlign::center:
      return from + (length - size) / 2;
    case FloaterAlign::end:
      return from + length - size;
  }
  return from;
}

// Moves [start, start + size) inside [0, limit).
double shiftInside(double start, double size, double limit) { return std::clamp(start, 0.0, std::max(0.0, limit - size)); }

}  // namespace

Rect placeFloater(const FloaterPlacement& p, const Rect& anchor, Size size, Size area) {
  // Cutting comes first, so the side choice, the alignment and the final shift all work with the
  // size really shown.
  size.width = std::min(size.width, area.width);
  size.height = std::min(size.height, area.height);
  const bool vertical = p.side == FloaterSide::below || p.side == FloaterSide::above;
  // Room on each side of the anchor along the placement's axis.
  const double before = (vertical ? anchor.y : anchor.x) - p.gap;
  const double after = vertical ? area.height - (anchor.y + anchor.height) - p.gap
                                : area.width - (anchor.x + anchor.width) - p.gap;
  const double need = vertical ? size.height : size.width;
  bool afterSide = p.side == FloaterSide::below || p.side == FloaterSide::end;
  const double asked = afterSide ? after : before;
  const double other = afterSide ? before : after;
  // In an area 600 high, an anchor at y 500 of height 20 with gap 2 leaves 78 below and 498 above,
  // so a floater of 200 asked below flips to y 298. When neither side fits, the roomier one wins,
  // and a tie keeps the asked side.
  if (asked < need && (other >= need || other > asked)) afterSide = !afterSide;

  Rect r{0, 0, size.width, size.height};
  if (vertical) {
    r.y = afterSide ? anchor.y + anchor.height + p.gap : anchor.y - p.gap - size.height;
    r.x = lineUp(p.align, anchor.x, anchor.width, size.width);
  } else {
    r.x = afterSide ? anchor.x + anchor.width + p.gap : anchor.x - p.gap - size.width;
    r.y = lineUp(p.align, anchor.y, anchor.height, size.height);
  }
  // When neither side has room, this shift can push the floater over its own anchor.
  r.x = shiftInside(r.x, size.width, area.width);
  r.y = shiftInside(r.y, size.height, area.height);
  return r;
}

std::vector<Rect> stackToasts(const std::vector<Size>& sizes, Size area, double margin, double spacing) {
  std::vector<Rect> out(sizes.size());
  double bottom = area.height - margin;
  // Runs from the last toast to the first, testing before the decrement because the index is
  // unsigned. With area height 600, margin 16, spacing 8 and heights 40 and 50, the last lands at
  // y 534 and the first at 486.
  for (std::size_t i = sizes.size(); i-- > 0;) {
    Size s{std::min(sizes[i].width, std::max(0.0, area.width - 2 * margin)), sizes[i].height};
    out[i] = Rect{std::max(0.0, area.width - margin - s.width), bottom - s.height, s.width, s.height};
    bottom -= s.height + spacing;
  }
  return out;
}

std::vector<Rect> placeToasts(const std::vector<std::pair<ToastPlace, Size>>& toasts, Size area, double margin,
                              double spacing) {
  std::vector<Rect> out(toasts.size());
  // The corner's toasts, as they stack there.
  std::vector<std::size_t> corner;
  std::vector<Size> cornerSizes;
  // The top's: downwards, each at its own offset below the one above.
  double topBottom = 0;
  // The middle's: one column, its height known first.
  std::vector<std::size_t> middle;
  for (std::size_t i = 0; i < toasts.size(); ++i) {
    const auto& [place, size] = toasts[i];
    switch (place.position) {
      case ToastPosition::bottomEnd:
        corner.push_back(i);
        cornerSizes.push_back(size);
        break;
      case ToastPosition::topCenter: {
        const double left = place.margin.left;
        const double room = std::max(0.0, area.width - left - place.margin.right);
        const double width = std::min(size.width, room);
        // The offset is a minimum: after a toast at 10 of height 40 with spacing 8, the next one
        // asking for 10 goes to 58.
        const double y = std::max(place.offset, topBottom);
        out[i] = Rect{left + (room - width) / 2, y, width, size.height};
        topBottom = y + size.height + spacing;
        break;
      }
      case ToastPosition::center:
        middle.push_back(i);
        break;
    }
  }
  const std::vector<Rect> stacked = stackToasts(cornerSizes, area, margin, spacing);
  // corner holds the original indices, in step with cornerSizes, so each stacked rectangle returns
  // to its toast's slot.
  for (std::size_t k = 0; k < corner.size(); ++k) out[corner[k]] = stacked[k];
  double column = 0;
  for (std::size_t i : middle) column += toasts[i].second.height + (column > 0 ? spacing : 0);
  double y = -1;
  for (std::size_t i : middle) {
    const auto& [place, size] = toasts[i];
    const Rect room{place.margin.left, place.margin.top, std::max(0.0, area.width - place.margin.left - place.margin.right),
                    std::max(0.0, area.height - place.margin.top - place.margin.bottom)};
    // The start needs the whole column's height: two toasts of 40 with spacing 8 make 88, so in a
    // room of 600 from y 0 they stand at 256 and 304.
    if (y < 0) y = room.y + (room.height - column) / 2;
    const double width = std::min(size.width, room.width);
    out[i] = Rect{room.x + (room.width - width) / 2, y, width, size.height};
    y += size.height + spacing;
  }
  return out;
}

Rect centerIn(Size size, Size area) {
  size.width = std::min(size.width, area.width);
  size.height = std::min(size.height, area.height);
  return Rect{(area.width - size.width) / 2, (area.height - size.height) / 2, size.width, size.height};
}

// An anchor at (100, 50) sized 80 by 20 with the default pin puts the floater at (100, 70),
// directly under its left edge.
Rect pinFloater(const FloaterPin& pin, const Rect& anchor, Size size) {
  const double x = anchor.x + anchor.width * pin.anchor.x - size.width * pin.floater.x + pin.dx;
  const double y = anchor.y + anchor.height * pin.anchor.y - size.height * pin.floater.y + pin.dy;
  return Rect{x, y, size.width, size.height};
}

}  // namespace engine::view
