/*
 * Computes the overlay's geometry and animation looks from the arguments alone, keeping nothing
 * between calls. layoutFeedback expects progress already eased by feedbackOpenProgress and moves
 * each part between its closed and its open place. At progress 0 the column lies just past the
 * right edge and the sheet just below the bottom.
 */
#include "ui/kit/feedback/feedback_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tavrix {

using engine::view::Rect;
using engine::view::Size;

namespace {

// size shrunk uniformly to fit room, never enlarged.
Size scaleDown(Size size, Size room) {
  // An empty size comes back unchanged, which also keeps the divisions below from dividing by
  // zero.
  if (size.width <= 0 || size.height <= 0) return size;
  const double factor = std::min({1.0, room.width / size.width, room.height / size.height});
  return Size{size.width * factor, size.height * factor};
}

Size within(Size natural, Size limit) {
  return Size{std::min(natural.width, limit.width), std::min(natural.height, limit.height)};
}

}  // namespace

FeedbackLayout layoutFeedback(const FeedbackLayoutInput& in) {
  const double w = in.area.width, h = in.area.height;
  if (!in.isOpen) return FeedbackLayout{.screenshot = Rect{0, 0, w, h}};

  const double windowW = in.media.size.width, windowH = in.media.size.height;
  const double top = in.media.padding.top, bottomInset = in.media.viewInsets.bottom;
  const double a = in.openProgress;
  // In a window 800 high with 24 on top this is 0.75 - 0.03 = 0.72, a height of 576.
  const double screenshotFraction = windowH > 0 ? (1 - kCollapsedSheetFraction) - top / windowH : 0;
  const double screenshotHeight = screenshotFraction * windowH;

  const Size controls = within(in.controls, {w, screenshotHeight});
  const Size room{w - a * controls.width, h - (h - screenshotFraction * windowH) * a};
  const Size shot = scaleDown({windowW, windowH}, room);
  // Fully open at 1000 by 800, with no top padding and a column 64 wide, the picture is 750 by 600
  // and the gap 186. Half of it, 93, stays on each outer side, and the column starts at 843, where
  // the picture ends.
  const double gap = windowW - shot.width - controls.width;
  const Size sheet = within(in.sheet, {w, h - bottomInset});
  return FeedbackLayout{
      .screenshot = Rect{a * gap / 2, a * top, shot.width, shot.height},
      .controls = Rect{w - (controls.width + gap / 2) * a, top + (screenshotHeight - controls.height) / 2, controls.width,
                       controls.height},
      .sheet = Rect{0, h - a * (sheet.height + bottomInset), sheet.width, sheet.height},
  };
}

double feedbackOpenProgress(double value) { return 1 - std::cos(value * std::numbers::pi / 2); }

double feedbackSheetProgress(double extent, double collapsedExtent) {
  // With a collapsed extent of 0.25, an extent of 0.625 gives 0.5. The collapsed extent must not
  // be 1.
  return (extent - collapsedExtent) / (1 - collapsedExtent);
}

double collapsedSheetExtent(const WindowMedia& media) {
  const double column = media.size.height - media.padding.top - media.viewInsets.bottom;
  return column > 0 ? kCollapsedSheetFraction * media.size.height / column : 0;
}

ScaleAndClipLook scaleAndClip(double targetScale, double progress) {
  return {.scale = 1 - (1 - targetScale) * progress, .cornerRadius = progress * 20};
}

ScaleAndFadeLook scaleAndFade(double sheetProgress, double minOpacity) {
  return {.scale = 1 - 0.3 * sheetProgress, .opacity = 1 - (1 - minOpacity) * sheetProgress};
}

}  // namespace tavrix
