/*
 * Computes scroll bar lengths and positions for one axis from the metrics passed in, while the
 * axis state carries the thumb between calls. Content positions are thumb offsets times ratio, so
 * drag, trackClick and synchronise share one scale. trackClick reads the thumb length and viewport
 * that synchronise stored, so synchronise has to run first for a click to use measured lengths.
 */
#include "ui/kit/shell/two_axis_scroll_geometry.h"

#include <algorithm>
#include <cmath>

#include "core/extensions/number_extension.h"

namespace tavrix::TwoAxisScrollGeometry {

double thumbLength(const TwoAxisScrollMetrics& m) {
  // With viewport 400 and extent 0 to 1200, whole is 1600 and the thumb 100; an extent of 3600
  // would give 40, which is raised to 55.
  const double whole = m.maxExtent - m.minExtent + m.viewport;
  const double length = whole > 0 ? m.viewport * m.viewport / whole : 0;
  return std::max(length, kMinimumThumbLength);
}

double ratio(const TwoAxisScrollMetrics& m) {
  const double travel = m.viewport - thumbLength(m);
  // Viewport 400, extent 1200 and thumb 100 leave a travel of 300, so one thumb pixel is 4 content
  // pixels. A viewport of 55 or less has no travel and would otherwise divide by zero or turn
  // negative.
  return travel > 0 ? m.maxExtent / travel : 0;
}

double thumbOffsetFor(const TwoAxisScrollMetrics& m) {
  const double r = ratio(m);
  if (r <= 0) return 0;
  return std::max(0.0, m.pixels / r);
}

bool barsShown(const TwoAxisScrollAxisState& axis) { return DoubleExtension::notEquals(axis.viewport, axis.content); }

SyncResult synchronise(TwoAxisScrollAxisState& axis, const TwoAxisScrollMetrics& m) {
  SyncResult result;
  // A stored NaN or infinity is replaced first, so that the comparisons in store work on finite
  // old values.
  if (!std::isfinite(axis.content)) axis.content = 0.1;
  if (!std::isfinite(axis.viewport)) axis.viewport = 0;
  auto store = [&result](double& stored, double measured) {
    if (DoubleExtension::notEquals(stored, measured)) {
      stored = measured;
      ++result.changes;
    }
  };
  store(axis.content, m.viewport + m.maxExtent);
  store(axis.viewport, m.viewport);
  store(axis.thumbLength, thumbLength(m));
  const double travel = m.viewport - thumbLength(m);
  // Content that shrank can leave the thumb too far along: offset 300 with viewport 400 and extent
  // 400 exceeds the travel of 200, so the content jumps to 200 * 2 = 400. The offset itself is not
  // changed here. A NaN offset fails this test and is reset below.
  if (axis.thumbOffset > travel) {
    const double target = std::max(0.0, travel) * ratio(m);
    if (DoubleExtension::notEquals(m.pixels, target)) {
      result.jumpTo = target;
      ++result.changes;
    }
  }
  if (std::isnan(axis.thumbOffset)) axis.thumbOffset = 0;
  return result;
}

std::optional<double> drag(TwoAxisScrollAxisState& axis, const TwoAxisScrollMetrics& m, double delta) {
  const double end = m.viewport - thumbLength(m);
  // A thumb already outside its travel is only brought back; this step's delta is dropped.
  if (axis.thumbOffset < 0) {
    axis.thumbOffset = 0;
    return std::nullopt;
  }
  if (axis.thumbOffset > end) {
    axis.thumbOffset = std::max(0.0, end);
    return std::nullopt;
  }
  axis.thumbOffset += delta;
  if (axis.thumbOffset == 0 || axis.thumbOffset == end) return std::nullopt;
  axis.thumbOffset = std::max(0.0, axis.thumbOffset);
  const double r = ratio(m);
  if (r <= 0) {
    axis.thumbOffset = 0;
    return std::nullopt;
  }
  // An overshoot stops at the content's end: at ratio 4 and extent 1200, offset 320 would mean
  // 1280, so it becomes 300 and 1200 is returned.
  if (axis.thumbOffset * r > m.maxExtent) axis.thumbOffset = m.maxExtent / r;
  return axis.thumbOffset * r;
}

std::optional<double> trackClick(TwoAxisScrollAxisState& axis, const TwoAxisScrollMetrics& m, double position) {
  double& a = axis.thumbOffset;
  const double length = axis.thumbLength;
  if (position > a) {
    // From offset 150 with length 100 in a viewport of 400, a click at 350 gives 250; from 250 it
    // stops at 300.
    a = std::min(a + length, axis.viewport - length);
  } else if (position < a) {
    if (a > length) {
      a -= length;
    } else if (a < length) {
      a = 0;
    } else {
      return std::nullopt;
    }
  } else {
    return std::nullopt;
  }
  // A view shorter than its thumb makes the limit above negative, such as 40 - 55, hence the floor
  // at 0.
  a = std::max(0.0, a);
  return a * ratio(m);
}

}  // namespace tavrix::TwoAxisScrollGeometry
