/*
 * Turns pointer input into resizing, rotation, zoom and tap gestures. A resize runs from
 * resizeStart, which stores the starting pointer, offset and size, through any number of
 * resizeMove calls to resizeEnd. Each move works from those stored values, so rounding and
 * snapping don't build up. TapSequence holds at most one press or one waiting tap; its caller
 * supplies the times, which must come from one clock, and runs timer so that long presses and
 * delayed single taps are reported.
 */
#include "editor/canvas/canvas_gestures.h"

#include <algorithm>
#include <cmath>

#include "editor/canvas/canvas_geometry.h"
#include "editor/lettrix/models/canvas_model.h"
#include "editor/lettrix/models/element_model.h"

namespace tavrix::lettrix {

namespace {

bool isCorner(Handle h) {
  return h == Handle::topLeft || h == Handle::topRight || h == Handle::bottomRight || h == Handle::bottomLeft;
}

Offset turned(Offset v, double degrees) {
  // Turning about the origin leaves no translation, so the linear part alone is enough for a
  // vector.
  const Affine r = Affine::rotationAbout(degrees, 0, 0);
  return {r.a * v.dx + r.c * v.dy, r.b * v.dx + r.d * v.dy};
}

// The point of the element (from its top-left corner) that stays put while
// the handle is dragged.
Offset anchorOf(Handle h, Size s) {
  switch (h) {
    case Handle::topLeft: return {s.width, s.height};
    // Shares the bottom-left corner with topRight: the width stays as it was, so fixing one end of
    // the bottom edge fixes all of it.
    case Handle::topCentre:
    case Handle::topRight: return {0, s.height};
    case Handle::rightCentre: return {0, s.height / 2};
    case Handle::bottomLeft: return {s.width, 0};
    case Handle::leftCentre: return {s.width, s.height / 2};
    // bottomRight and bottomCentre hold the top-left corner.
    default: return {0, 0};
  }
}

double clampAngle(double a) { return std::clamp(a, -360.0, 360.0); }

}  // namespace

std::vector<Handle> sizeHandles(bool withEdges) {
  std::vector<Handle> handles{Handle::topLeft, Handle::topRight, Handle::bottomRight, Handle::bottomLeft};
  if (withEdges) handles.insert(handles.end(), {Handle::topCentre, Handle::rightCentre, Handle::bottomCentre, Handle::leftCentre});
  return handles;
}

Rect handleRect(Handle handle, Size size, double s) {
  // Dividing by s cancels the zoom, so handles keep their size on screen: at s = 2 a corner handle
  // is 3 units wide, which shows as 6.
  const double a = 6 / s, w = size.width, h = size.height;
  switch (handle) {
    case Handle::topLeft: return {-a, -a, 0, 0};
    case Handle::topRight: return {w, -a, w + a, 0};
    case Handle::bottomRight: return {w, h, w + a, h + a};
    case Handle::bottomLeft: return {-a, h, 0, h + a};
    case Handle::topCentre: return {w / 2 - a, -a, w / 2 + a, 0};
    case Handle::rightCentre: return {w, h / 2 - a, w + a, h / 2 + a};
    case Handle::bottomCentre: return {w / 2 - a, h, w / 2 + a, h + a};
    case Handle::leftCentre: return {-a, h / 2 - a, 0, h / 2 + a};
    // Lies inside the right edge, unlike the size handles, which sit outside the element;
    // showsRotateHandle tells whether the width leaves room for it.
    case Handle::rotate: return {w - 24 / s, h / 2 - a, w - 12 / s, h / 2 + a};
    case Handle::none: break;
  }
  return {};
}

std::string handleCursor(Handle handle) {
  switch (handle) {
    case Handle::topLeft: return "resizeUpLeft";
    case Handle::topRight: return "resizeUpRight";
    case Handle::bottomRight: return "resizeDownRight";
    case Handle::bottomLeft: return "resizeDownLeft";
    case Handle::topCentre: return "resizeUp";
    case Handle::rightCentre: return "resizeRight";
    case Handle::bottomCentre: return "resizeDown";
    case Handle::leftCentre: return "resizeLeft";
    // An up-down cursor, as rotatedAngle reads only the vertical drag.
    case Handle::rotate: return "resizeUpDown";
    case Handle::none: break;
  }
  return "basic";
}

// The limit is in screen terms: at s = 2 the element must be wider than 35 units.
bool showsRotateHandle(double width, double s) { return width > 70 / s; }

void resizeStart(ElementModel& element, Offset local) {
  // Must run before the first resizeMove, which measures the drag from these three values.
  element.pointerPosition = local;
  element.startOffset = element.properties().offset;
  element.startSize = element.properties().size;
}

void resizeMove(engine::view::BuildContext& context, ElementModel& element, Handle handle, Offset local,
                const PageGuides* guides) {
  element.canvasModel().setSizing(context, true);
  const auto& p = element.properties();
  // The whole drag since resizeStart, not the step since the last move.
  const Offset d{local.dx - element.pointerPosition.dx, local.dy - element.pointerPosition.dy};
  const double X0 = element.startOffset.dx, Y0 = element.startOffset.dy;
  const double W0 = element.startSize.width, H0 = element.startSize.height;
  const auto atLeast = [](double v) { return std::max(v, kMinimumSide); };
  double w = W0, h = H0;
  Offset snapPoint;
  switch (handle) {
    case Handle::topLeft:
      // The snap point is the dragged corner, derived from the limited size: with X0 = 50, W0 =
      // 100 and a drag of 20, w is 80 and the point's x is 70. Once the minimum is reached the
      // point stops with the edge.
      w = atLeast(W0 - d.dx), h = atLeast(H0 - d.dy), snapPoint = {X0 + W0 - w, Y0 + H0 - h};
      break;
    case Handle::topCentre: h = atLeast(H0 - d.dy), snapPoint = {X0, Y0 + H0 - h}; break;
    case Handle::topRight:
      w = atLeast(W0 + d.dx), h = atLeast(H0 - d.dy);
      snapPoint = {X0 + w, H0 - d.dy < kMinimumSide ? Y0 : Y0 + d.dy};
      break;
    case Handle::rightCentre: w = atLeast(W0 + d.dx), snapPoint = {p.offset.dx + w, p.offset.dy + H0 / 2}; break;
    case Handle::bottomRight:
      w = atLeast(W0 + d.dx), h = atLeast(H0 + d.dy), snapPoint = {p.offset.dx + w, p.offset.dy + h};
      break;
    case Handle::bottomCentre: h = atLeast(H0 + d.dy), snapPoint = {X0 + W0 / 2, Y0 + h}; break;
    case Handle::bottomLeft:
      w = atLeast(W0 - d.dx), h = atLeast(H0 + d.dy), snapPoint = {X0 + W0 - w, Y0 + h};
      break;
    case Handle::leftCentre: w = atLeast(W0 - d.dx), snapPoint = {X0 + W0 - w, Y0}; break;
    // The rotate handle and none leave size and offset untouched.
    default: return;
  }
  Size size{w, h};
  // For corners with a locked ratio the width alone decides: 200 by 100 dragged to a width of 150
  // becomes 150 by 75. Snapping is skipped, as correcting each axis separately would break the
  // ratio. The check on H0 avoids dividing by zero.
  if (isCorner(handle) && p.withAspectRatio && H0 > 0) {
    size = {w, w / (W0 / H0)};
  } else {
    // The snap point is computed without the angle, so it matches the drawn corner only at angle
    // 0; turned elements get no correction.
    Offset c = p.angle == 0 ? element.getSnap(std::vector<Offset>{snapPoint}, guides) : Offset{};
    // Each axis is judged by itself, so one may snap while the other is too far off.
    if (std::abs(c.dx) >= kSnapLimit) c.dx = 0;
    if (std::abs(c.dy) >= kSnapLimit) c.dy = 0;
    switch (handle) {
      // On the left and top sides a positive correction shrinks the element: with w = 80 and c.dx
      // = 3, the left edge moves 3 to the right and the width becomes 77.
      case Handle::topLeft: size = {w - c.dx, h - c.dy}; break;
      case Handle::topCentre: size = {W0, atLeast(h - c.dy)}; break;
      case Handle::topRight: size = {w + c.dx, h - c.dy}; break;
      case Handle::rightCentre: size = {atLeast(w + c.dx), H0}; break;
      case Handle::bottomRight: size = {w + c.dx, h + c.dy}; break;
      case Handle::bottomCentre: size = {W0, atLeast(h + c.dy)}; break;
      case Handle::bottomLeft: size = {w - c.dx, h + c.dy}; break;
      case Handle::leftCentre: size = {w - c.dx, H0}; break;
      default: break;
    }
  }
  // The anchor where it lies now (turned about the current centre), and the
  // offset that puts it there again at the new size.
  const Size now = p.size;
  // At angle 0, a 100 by 50 element at (10, 20) dragged by topLeft has its anchor A at (110, 70);
  // at the new size 80 by 40 the offset becomes (30, 30), and the bottom-right corner still lies
  // at (110, 70).
  const Offset k0 = anchorOf(handle, now), c0{now.width / 2, now.height / 2};
  const Offset r0 = turned({k0.dx - c0.dx, k0.dy - c0.dy}, p.angle);
  const Offset A{p.offset.dx + c0.dx + r0.dx, p.offset.dy + c0.dy + r0.dy};
  const Offset k = anchorOf(handle, size), c{size.width / 2, size.height / 2};
  // The turn is about the centre, and the centre moves with the size, so the anchor's turned
  // position has to be worked out anew.
  const Offset r = turned({k.dx - c.dx, k.dy - c.dy}, p.angle);
  element.setSize(context, size);
  element.setOffset(context, {A.dx - c.dx - r.dx, A.dy - c.dy - r.dy});
}

void resizeEnd(engine::view::BuildContext& context, ElementModel& element) {
  // elementToDocument adds the move snap to the offset, so it is cleared before the element is
  // brought back onto the page.
  element.setMoveSnap(context, {});
  element.keepOnPage(context);
}

double rotatedAngle(double startAngle, double dy, double s) {
  const double a = clampAngle(dy / s);
  // Limits the sum as well as the drag, then rounds to whole degrees: a start of 350 and a drag of
  // 30 at s = 1 stops at 360.
  return std::round(clampAngle(startAngle + a));
}

ViewTransform zoomAbout(const ViewTransform& current, double newScale, Offset viewPoint) {
  // The document point under the cursor; the new offset puts it back under viewPoint. From scale 1
  // and offset (0, 0), zooming to 2 about (100, 50) gives offset (-100, -50). The current scale
  // must not be 0.
  const Offset p{(viewPoint.dx - current.offset.dx) / current.scale, (viewPoint.dy - current.offset.dy) / current.scale};
  return {newScale, {current.offset.dx + p.dx * current.scale - p.dx * newScale,
                     current.offset.dy + p.dy * current.scale - p.dy * newScale}};
}

double wheelScale(double scale, double dy) {
  // The step grows with the wheel distance between 1 and 100: a dy of 50 changes the scale by
  // 0.075, and 100 or more by 0.15.
  const double step = std::min(std::max(std::abs(dy), 1.0), 100.0) / 100 * 0.15;
  return std::clamp(dy > 0 ? scale - step : scale + step, 0.5, 10.0);
}

double zoomStepScale(double scale, double delta) { return std::clamp(scale + delta, 0.5, 10.0); }

std::vector<TapSequence::Gesture> TapSequence::down(std::int64_t now, Offset position, bool doubleTaps) {
  std::vector<Gesture> out;
  bool second = false;
  if (pending_) {
    const double dx = position.dx - pending_->position.dx, dy = position.dy - pending_->position.dy;
    // A second press must come in time, within 20 of the first and with double taps wanted;
    // otherwise the waiting tap is reported now, ahead of anything from the new press.
    if (now - pending_->upAt <= kDoubleTapMillis && std::hypot(dx, dy) <= 20 && doubleTaps) {
      second = true;
    } else {
      out.push_back({Kind::tap, pending_->position, pending_->quick, 0});
    }
    pending_.reset();
  }
  // doubleTaps is kept with the press, as up needs it to decide whether a tap has to wait.
  pressed_ = Press{now, position, false, false, second, doubleTaps};
  return out;
}

std::vector<TapSequence::Gesture> TapSequence::move(Offset position) {
  if (!pressed_ || pressed_->moved) return {};
  // Once past the slop the press stays marked as moved, even if the pointer comes back, and can no
  // longer become a tap or long press.
  if (std::hypot(position.dx - pressed_->position.dx, position.dy - pressed_->position.dy) > kSlop) pressed_->moved = true;
  return {};
}

std::vector<TapSequence::Gesture> TapSequence::up(std::int64_t now, Offset) {
  std::vector<Gesture> out;
  if (!pressed_) return out;
  const Press press = *pressed_;
  pressed_.reset();
  // A press that moved or was already reported as a long press ends silently.
  if (press.moved || press.longPressed) return out;
  const bool quick = now - press.at < kPressTimeoutMillis;
  if (press.second) {
    out.push_back({Kind::doubleTap, press.position, quick, 1});
  } else if (press.doubleTaps) {
    // Held back because a second press may still turn it into a double tap; either down or timer
    // settles it. Without double taps the tap is reported at once.
    pending_ = Pending{now, press.position, quick};
  } else {
    out.push_back({Kind::tap, press.position, quick, 0});
  }
  return out;
}

std::vector<TapSequence::Gesture> TapSequence::timer(std::int64_t now) {
  std::vector<Gesture> out;
  if (pressed_ && !pressed_->moved && !pressed_->longPressed && !pressed_->second &&
      now - pressed_->at >= kLongPressMillis) {
    // Stops later timer calls from repeating the long press and keeps up from adding a tap.
    pressed_->longPressed = true;
    out.push_back({Kind::longPress, pressed_->position, false, 0});
  }
  // At exactly kDoubleTapMillis both this test and the one in down hold, so whichever call comes
  // first decides between tap and double tap.
  if (pending_ && now - pending_->upAt >= kDoubleTapMillis) {
    out.push_back({Kind::tap, pending_->position, pending_->quick, 0});
    pending_.reset();
  }
  return out;
}

std::optional<std::int64_t> TapSequence::nextDeadline() const {
  std::optional<std::int64_t> next;
  // The conditions mirror those in timer and have to change with them, or the caller would wake
  // for nothing or miss a gesture. The result is empty when no press or tap is waiting on time.
  if (pressed_ && !pressed_->moved && !pressed_->longPressed && !pressed_->second) next = pressed_->at + kLongPressMillis;
  if (pending_) {
    const auto at = pending_->upAt + kDoubleTapMillis;
    next = next ? std::min(*next, at) : at;
  }
  return next;
}

}  // namespace tavrix::lettrix
