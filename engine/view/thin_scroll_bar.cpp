/*
 * Scroll extents and pointer events come in, and thumb geometry, colours and opacity are computed
 * from them on demand. The bar never changes its own offset: a drag or click calls jumpTo or
 * glideTo, and the thumb moves once the owner reports the new offset through setExtents.
 * Visibility is a linear progress driven by a periodic timer, with a second one-shot timer
 * starting the fade-out after a rest. Hovering and dragging hold the bar visible, so each path
 * that would hide it checks them first.
 */
#include "engine/view/thin_scroll_bar.h"

#include <algorithm>
#include <cmath>

#include <cairo.h>

#include "engine/async/scheduler.h"
#include "engine/view/palette.h"

namespace engine::view {

namespace {

constexpr engine::async::Millis kFadeTick{16};

double bezier(double a, double b, double s) {
  // The curve's coordinate with control values a and b (ends 0 and 1).
  const double u = 1 - s;
  return 3 * u * u * s * a + 3 * u * s * s * b + s * s * s;
}

}  // namespace

double cubicCurve(double x1, double y1, double x2, double y2, double t) {
  t = std::clamp(t, 0.0, 1.0);
  if (t <= 0 || t >= 1) return t;
  // The parameter whose x is t: x grows with s for control x within 0..1.
  double lo = 0, hi = 1, s = t;
  // Bisection: each round halves the interval, and 40 rounds leave it near 1e-12 wide, far below
  // what a pixel or an alpha step can show.
  for (int i = 0; i < 40; ++i) {
    s = (lo + hi) / 2;
    if (bezier(x1, x2, s) < t) {
      lo = s;
    } else {
      hi = s;
    }
  }
  return bezier(y1, y2, s);
}

ThinScrollBar::ThinScrollBar(ScrollBarAxis axis, ThinScrollBarStyle style) : axis_(axis), style_(std::move(style)) {}

ThinScrollBar::~ThinScrollBar() = default;

void ThinScrollBar::setExtents(double offset, double maxScrollExtent, double viewportExtent, double trackLength) {
  const bool moved = offset != offset_;
  const bool changed = moved || maxScrollExtent != max_ || viewportExtent != viewport_ || trackLength != track_;
  offset_ = offset;
  max_ = maxScrollExtent;
  viewport_ = viewportExtent;
  track_ = std::max(0.0, trackLength);
  // Only a real move shows the bar; a resize or new content length repaints without waking it.
  if (moved) show();
  if (changed) notifyListeners();
}

void ThinScrollBar::setRightToLeft(bool rtl) {
  if (rtl == rtl_) return;
  rtl_ = rtl;
  notifyListeners();
}

double ThinScrollBar::thumbExtent() const {
  // The thumb takes the visible share of the content: viewport 300, max 600 and track 300 give
  // 100. With viewport and max both 0 the share is NaN, and the thumb fills the track.
  const double raw = viewport_ / (viewport_ + max_) * track_;
  if (std::isnan(raw)) return track_;
  // The lower bound shrinks with the track, since clamp needs its bounds in order when the track
  // is shorter than minThumbExtent.
  return std::clamp(raw, std::min(style_.minThumbExtent, track_), track_);
}

double ThinScrollBar::thumbStart() const {
  const double thumb = thumbExtent();
  // The thumb travels only the track less its own length: offset 300 of 600 with 200 to travel
  // gives 100. With nothing to scroll, 0 / 0 is NaN and counts as the start.
  double p = offset_ / max_ * (track_ - thumb);
  if (std::isnan(p)) p = 0;
  p = std::clamp(p, 0.0, std::max(0.0, track_ - thumb));
  return rtl_ && axis_ == ScrollBarAxis::horizontal ? track_ - thumb - p : p;
}

double ThinScrollBar::mirrored(double q) const {
  return rtl_ && axis_ == ScrollBarAxis::horizontal ? track_ - q : q;
}

Rect ThinScrollBar::trackRect() const {
  const double across = (style_.thickness - style_.trackThickness) / 2;
  if (axis_ == ScrollBarAxis::horizontal) return {0, across, track_, style_.trackThickness};
  return {across, 0, style_.trackThickness, track_};
}

Rect ThinScrollBar::thumbRect() const {
  Rect r = trackRect();
  if (axis_ == ScrollBarAxis::horizontal) {
    r.x = thumbStart();
    r.width = thumbExtent();
  } else {
    r.y = thumbStart();
    r.height = thumbExtent();
  }
  return r;
}

// Easing is applied only here; fade_ itself stays linear, so a fade can turn around midway without
// a jump.
double ThinScrollBar::opacity() const { return style_.fades ? cubicCurve(0.42, 0, 0.58, 1, fade_) : 1; }

bool ThinScrollBar::onThumb(double q) const {
  const double start = thumbStart();
  return scrollable() && q >= start && q <= start + thumbExtent();
}

double ThinScrollBar::clickTarget(double q) const {
  const double thumb = thumbExtent();
  const double room = track_ - thumb;
  if (room <= 0) return offset_;
  // Inverse of thumbStart, with the thumb's middle at q: for q 150, thumb 100, room 200 and max
  // 600, (150 - 50) / 200 * 600 gives 300.
  const double target = (mirrored(q) - thumb / 2) / room * max_;
  return std::clamp(target, 0.0, std::max(0.0, max_));
}

void ThinScrollBar::pointerEnter() {
  if (ignoresPointer()) return;
  hovered_ = true;
  fadeTo(1);
  notifyListeners();
}

void ThinScrollBar::pointerLeave() {
  const bool was = hovered_ || thumbHovered_;
  hovered_ = false;
  thumbHovered_ = false;
  // A drag may leave the bar and go on; pointerUp then starts the fade-out.
  if (!dragging_) fadeTo(0);
  if (was) notifyListeners();
}

void ThinScrollBar::pointerMove(double q) {
  if (pressed_ && pressOnThumb_) {
    // Movement counts from the previous event and is added to the offset last reported, so the
    // owner should report each jump before the next move. With max 600 and room 200, 10 pixels
    // scroll by 30.
    const double delta = q - lastAt_;
    lastAt_ = q;
    if (delta != 0) moved_ = true;
    const double room = track_ - thumbExtent();
    if (delta != 0 && room > 0 && jumpTo) {
      const double d = rtl_ && axis_ == ScrollBarAxis::horizontal ? -delta : delta;
      jumpTo(std::clamp(offset_ + d * max_ / room, 0.0, std::max(0.0, max_)));
    }
    return;
  }
  // A press on the track may wander 2 pixels and still count as a click.
  if (pressed_ && std::abs(q - pressedAt_) > 2) moved_ = true;
  if (ignoresPointer()) return;
  const bool over = onThumb(q);
  if (over != thumbHovered_) {
    thumbHovered_ = over;
    notifyListeners();
  }
}

void ThinScrollBar::pointerDown(double q) {
  if (ignoresPointer()) return;
  pressed_ = true;
  moved_ = false;
  pressOnThumb_ = onThumb(q);
  pressedAt_ = lastAt_ = q;
  // Set for a press on the track too: it keeps the bar visible and the thumb highlighted until
  // release.
  dragging_ = true;
  notifyListeners();
}

void ThinScrollBar::pointerUp(double q) {
  if (!pressed_) return;
  pressed_ = false;
  if (!moved_ && scrollable() && glideTo) glideTo(clickTarget(q), style_.glide);
  dragging_ = false;
  if (!hovered_) fadeTo(0);
  notifyListeners();
}

void ThinScrollBar::show() {
  fadeTo(1);
  // Cancelling the pending hide makes every further scroll step start the rest period anew.
  hide_.cancel();
  if (hovered_ || dragging_) return;
  // Risk: the timer captures this; it is a member, cancelled with the bar.
  hide_ = engine::async::Timer::run(style_.hideAfter, [this] {
    if (!hovered_ && !dragging_) fadeTo(0);
  });
}

void ThinScrollBar::rest() {
  if (!hovered_ && !dragging_) fadeTo(0);
}

void ThinScrollBar::fadeTo(double target) {
  // Scrolling calls this on each step; restarting a fade already heading for the same target would
  // reset its clock and stall it.
  if (fadeTarget_ == target && (fadeTicks_.isActive() || fade_ == target)) return;
  fadeTarget_ = target;
  fadeFrom_ = fade_;
  fadeStart_ = engine::async::nowMillis();
  if (fade_ == target) {
    fadeTicks_.cancel();
    return;
  }
  // Risk: the ticks capture this; the timer is a member, cancelled with the bar.
  fadeTicks_ = engine::async::Timer::periodic(kFadeTick, [this](engine::async::Timer&) { step(); });
}

void ThinScrollBar::step() {
  // A partial way takes its share of the whole fade's time.
  const double way = std::abs(fadeTarget_ - fadeFrom_);
  // Turning back at 0.4 leaves a way of 0.4, so a 300 ms fade takes 120 ms.
  const double duration = static_cast<double>(style_.fade.count()) * way;
  const double elapsed = static_cast<double>(engine::async::nowMillis() - fadeStart_);
  const double t = duration <= 0 ? 1 : std::min(1.0, elapsed / duration);
  fade_ = fadeFrom_ + (fadeTarget_ - fadeFrom_) * t;
  if (t >= 1) {
    // The exact target is stored because fadeTo compares with ==.
    fade_ = fadeTarget_;
    fadeTicks_.cancel();
  }
  notifyListeners();
}

void paintThinScrollBar(cairo_t* cr, const ThinScrollBar& bar, const Rect& at) {
  if (!bar.scrollable() || bar.opacity() <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, at.x, at.y);
  // Track and thumb overlap, so they are painted into a group that gets the opacity once; fading
  // each alone would let the track show through the thumb differently during a fade.
  cairo_push_group(cr);
  auto rounded = [cr](const Rect& r, double radius) {
    // A radius above half the shorter side would make the corner arcs cross.
    radius = std::min({radius, r.width / 2, r.height / 2});
    // Without a new sub-path, cairo would join the first arc to the current point by a line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, r.x + r.width - radius, r.y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, r.x + r.width - radius, r.y + r.height - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, r.x + radius, r.y + r.height - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, r.x + radius, r.y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
  };
  // The order matters: the thumb is painted over the track.
  const std::pair<Rect, ColorRef> parts[] = {{bar.trackRect(), bar.trackColor()}, {bar.thumbRect(), bar.thumbColor()}};
  for (const auto& [rect, color] : parts) {
    if (auto c = Palette::current().resolve(color)) {
      cairo_set_source_rgba(cr, c->r, c->g, c->b, c->a);
      rounded(rect, bar.style().radius);
      cairo_fill(cr);
    }
  }
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, bar.opacity());
  cairo_restore(cr);
}

}  // namespace engine::view
