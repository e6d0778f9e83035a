#pragma once

// A thin scroll bar drawn over a scrolled area, as a plain object: a rounded
// thumb on a track, which fades in while the content scrolls or the pointer
// rests on the bar and fades out after a rest; a click on the track glides
// the content there, a drag of the thumb moves it directly. Whoever draws the
// bar (the drawn table) tells it the extents and the pointer, paints what it
// answers (trackRect, thumbRect, the colours, opacity) and repaints when it
// notifies. Timers run on the scheduler, so tests drive the fade on virtual
// time.
//
//   auto bar = std::make_shared<ThinScrollBar>(ScrollBarAxis::vertical);
//   bar->jumpTo = [this](double y) { scroll_->jumpTo(y); };
//   bar->glideTo = [this](double y, std::chrono::milliseconds d) { animate(y, d); };
//   bar->setExtents(offset, maxScrollExtent, viewport, trackLength);
//
// Along the axis q runs from the track's start (its top, or its left edge);
// for a horizontal bar in right-to-left text, the thumb and q are mirrored.

#include <chrono>
#include <functional>

#include "engine/async/timer.h"
#include "engine/view/listenable.h"
#include "engine/view/style.h"

typedef struct _cairo cairo_t;

namespace engine::view {

enum class ScrollBarAxis { horizontal, vertical };

struct ThinScrollBarStyle {
  double thickness = 12;       // across the axis, while the content scrolls
  double emptyThickness = 8;   // while everything fits
  double trackThickness = 8;   // track and thumb, centred across the bar
  double radius = 4;
  double minThumbExtent = 40;
  ColorRef track = Color::rgb(0x9e9e9e, 51.0 / 255);
  ColorRef trackHover = Color::rgb(0x9e9e9e, 80.0 / 255);
  ColorRef thumb = Color::rgb(0x9e9e9e, 153.0 / 255);
  ColorRef thumbHover = Color::rgb(0x9e9e9e, 200.0 / 255);
  std::chrono::milliseconds fade{300};
  std::chrono::milliseconds hideAfter{3000};
  std::chrono::milliseconds glide{200};
  // Whether the bar takes the pointer while it is invisible (hovering over
  // its place shows it); the other bar lets the pointer through to the
  // content until it shows.
  bool pointerWhileHidden = true;
  // Off: the bar always shows.
  bool fades = true;
};

// The cubic Bézier curve through (0, 0), (x1, y1), (x2, y2), (1, 1), at
// progress t: the curves of CSS ("ease-in-out" is 0.42, 0, 0.58, 1).
double cubicCurve(double x1, double y1, double x2, double y2, double t);

class ThinScrollBar : public ChangeNotifier {
 public:
  explicit ThinScrollBar(ScrollBarAxis axis, ThinScrollBarStyle style = {});
  ~ThinScrollBar() override;

  ScrollBarAxis axis() const { return axis_; }
  const ThinScrollBarStyle& style() const { return style_; }

  // What the bar shows. A change of the offset shows the bar for a while.
  void setExtents(double offset, double maxScrollExtent, double viewportExtent, double trackLength);
  void setRightToLeft(bool rtl);
  double offset() const { return offset_; }
  double maxScrollExtent() const { return max_; }
  double trackLength() const { return track_; }
  bool scrollable() const { return max_ > 0; }
  // Across the axis: the bar's thickness (it takes its thumb's room even
  // while invisible).
  double barThickness() const { return scrollable() ? style_.thickness : style_.emptyThickness; }

  // The thumb's length and where it starts along the axis.
  double thumbExtent() const;
  double thumbStart() const;
  // Within a bar of barThickness() across and trackLength() along, with x
  // along the axis for a horizontal bar and y for a vertical one.
  Rect trackRect() const;
  Rect thumbRect() const;
  ColorRef trackColor() const { return hovered_ ? style_.trackHover : style_.track; }
  ColorRef thumbColor() const { return thumbHovered_ || dragging_ ? style_.thumbHover : style_.thumb; }
  // From 0 (invisible) to 1, eased.
  double opacity() const;
  bool visible() const { return !style_.fades || fade_ > 0; }
  bool ignoresPointer() const { return !style_.pointerWhileHidden && !visible() && !dragging_; }
  bool hovered() const { return hovered_; }
  bool thumbHovered() const { return thumbHovered_; }
  bool dragging() const { return dragging_; }

  // The pointer, at q along the axis.
  void pointerEnter();
  void pointerLeave();
  void pointerMove(double q);
  void pointerDown(double q);
  void pointerUp(double q);

  // Fades in, and out again after the rest unless the pointer holds it.
  void show();
  // Fades out unless the pointer rests on it or drags it (the content
  // changed in another way).
  void rest();

  // What a click and a drag do to the content; unset, nothing.
  std::function<void(double offset)> jumpTo{};
  std::function<void(double offset, std::chrono::milliseconds duration)> glideTo{};

  // The offset a click at q glides to: the thumb centred on it.
  double clickTarget(double q) const;

 private:
  void fadeTo(double target);
  void step();
  bool onThumb(double q) const;
  double mirrored(double q) const;

  const ScrollBarAxis axis_;
  const ThinScrollBarStyle style_;
  double offset_ = 0, max_ = 1, viewport_ = 1, track_ = 0;
  bool rtl_ = false;
  bool hovered_ = false, thumbHovered_ = false, dragging_ = false;
  // A press on the bar: where, whether it holds the thumb and has moved.
  bool pressed_ = false, pressOnThumb_ = false, moved_ = false;
  double pressedAt_ = 0, lastAt_ = 0;
  // The fade's progress (0 to 1), where it runs and since when.
  double fade_ = 0, fadeFrom_ = 0, fadeTarget_ = 0;
  std::int64_t fadeStart_ = 0;
  engine::async::ScopedTimer fadeTicks_;
  engine::async::ScopedTimer hide_;
};

// Paints the bar (its track and thumb at its opacity) with its top left
// corner at `at`'s.
void paintThinScrollBar(cairo_t* cr, const ThinScrollBar& bar, const Rect& at);

}  // namespace engine::view
