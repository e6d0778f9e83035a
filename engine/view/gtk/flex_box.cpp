/*
 * Lays out visible children in a row or a column, measuring first and allocating in place().
 * Measuring and placing share the same helpers: rowWidths for a row, columnChildWidth for a
 * column, so a height is asked for at widths worked out the way place() works them out. Flex
 * placements and main alignment matter only once there is a length to share.
 */
#include "engine/view/gtk/flex_box.h"

#include <algorithm>
#include <numeric>
#include <variant>

namespace engine::view::gtk {

namespace {

// A child without a flex placement keeps its length as measured.
Length withPlacement(Length length, const Placement& placement) {
  if (auto* flex = std::get_if<FlexPlacement>(&placement)) {
    length.flex = flex->flex;
    length.fit = flex->fit;
  }
  return length;
}

// Where free pixels go along the main axis.
double leadingSpace(MainAlign align, double free) {
  // Free space is negative when the children need more than there is; clamping it makes them start
  // at the leading edge instead of before it. With 30 pixels free, the children start at 0, 15 or
  // 30.
  free = std::max(0.0, free);
  return align == MainAlign::Start ? 0 : align == MainAlign::Center ? free / 2 : free;
}

// A child's offset and length across, in `space` pixels; never below its minimum.
Span crossSpan(CrossAlign align, int space, Length preferred) {
  if (align == CrossAlign::Stretch) return {0, std::max(space, preferred.minimum)};
  // With 100 pixels of space, a natural length of 40 and a minimum of 20, a centred child gets
  // length 40 at offset 30.
  int length = std::max(preferred.minimum, std::min(space, preferred.natural));
  int offset = align == CrossAlign::Start ? 0 : align == CrossAlign::Center ? (space - length) / 2 : space - length;
  return {offset, length};
}

}  // namespace

void FlexBox::configure(Axis axis, int spacing, MainAlign mainAlign, CrossAlign crossAlign) {
  bool horizontal = axis == Axis::Horizontal;
  // Unchanged settings queue no resize, so configuring again with the same values costs no new
  // layout.
  if (horizontal == horizontal_ && spacing == spacing_ && mainAlign == mainAlign_ && crossAlign == crossAlign_) return;
  horizontal_ = horizontal;
  spacing_ = spacing;
  mainAlign_ = mainAlign;
  crossAlign_ = crossAlign;
  queue_resize();
}

std::vector<double> FlexBox::rowWidths(const std::vector<Child>& children, int width) const {
  std::vector<Length> lengths;
  lengths.reserve(children.size());
  for (const Child& c : children) lengths.push_back(withPlacement(preferredWidth(*c.widget), c.placement));
  // The gaps come off first, so that only the pixels left for the children are shared.
  return shareLengths(lengths, width - gaps(children.size(), spacing_));
}

int FlexBox::columnChildWidth(const Gtk::Widget& child, int width) const {
  Length w = preferredWidth(child);
  // The minimum wins over both cases: in a width of 100, a child with natural 140 and minimum 120
  // gets 120.
  return std::max(w.minimum, crossAlign_ == CrossAlign::Stretch ? width : std::min(width, w.natural));
}

Length FlexBox::measureWidth() const {
  std::vector<Length> widths;
  for (const Child& c : visibleChildren()) widths.push_back(preferredWidth(*c.widget));
  return horizontal_ ? endToEnd(widths, spacing_) : sideBySide(widths);
}

Length FlexBox::measureHeight(int width) const {
  auto children = visibleChildren();
  std::vector<Length> heights;
  if (horizontal_) {
    std::vector<Span> spans;
    // A negative width means that none is given: the spans then stay empty, and the same test
    // below keeps them from being indexed.
    if (width >= 0) spans = roundSpans(rowWidths(children, width), 0, spacing_);
    for (std::size_t i = 0; i < children.size(); ++i) {
      heights.push_back(preferredHeight(*children[i].widget, width >= 0 ? spans[i].length : -1));
    }
    return sideBySide(heights);
  }
  for (const Child& c : children) {
    heights.push_back(preferredHeight(*c.widget, width >= 0 ? columnChildWidth(*c.widget, width) : -1));
  }
  return endToEnd(heights, spacing_);
}

void FlexBox::place(const Gtk::Allocation& allocation) {
  auto children = visibleChildren();
  const int width = allocation.get_width(), height = allocation.get_height();
  const int free = (horizontal_ ? width : height) - gaps(children.size(), spacing_);

  std::vector<double> lengths;
  std::vector<int> crossWidths;  // a column's children's widths
  if (horizontal_) {
    lengths = rowWidths(children, width);
  } else {
    std::vector<Length> heights;
    for (const Child& c : children) {
      crossWidths.push_back(columnChildWidth(*c.widget, width));
      heights.push_back(withPlacement(preferredHeight(*c.widget, crossWidths.back()), c.placement));
    }
    lengths = shareLengths(heights, free);
  }
  // What the children leave over goes in front of them: with 200 pixels free and 140 used, end
  // alignment starts the first child at 60.
  double used = std::accumulate(lengths.begin(), lengths.end(), 0.0);
  auto spans = roundSpans(lengths, leadingSpace(mainAlign_, free - used), spacing_);

  for (std::size_t i = 0; i < children.size(); ++i) {
    Gtk::Widget& w = *children[i].widget;
    Gtk::Allocation a;
    if (horizontal_) {
      Span across = crossSpan(crossAlign_, height, preferredHeight(w, spans[i].length));
      a = Gtk::Allocation(allocation.get_x() + spans[i].start, allocation.get_y() + across.start, spans[i].length,
                          across.length);
    } else {
      // The width was settled before the heights were measured, so passing it as both minimum and
      // natural leaves crossSpan only the offset to choose.
      Span across = crossSpan(crossAlign_, width, Length{.minimum = crossWidths[i], .natural = crossWidths[i]});
      a = Gtk::Allocation(allocation.get_x() + across.start, allocation.get_y() + spans[i].start, across.length,
                          spans[i].length);
    }
    w.size_allocate(a);
  }
}

}  // namespace engine::view::gtk
