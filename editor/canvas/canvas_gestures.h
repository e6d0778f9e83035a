#pragma once

// The arithmetic of the canvas's gestures, without a screen: the handles of
// the selected element and how dragging one resizes or turns the element,
// zooming about a point, and telling taps, double taps and long presses
// apart. The canvas feeds these with pointer positions and applies what they
// give through the models' setters.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/extensions/geometry_extension.h"
#include "engine/view/build_context.h"

namespace tavrix::lettrix {

class ElementModel;
class PageGuides;

enum class Handle { none, topLeft, topRight, bottomRight, bottomLeft, topCentre, rightCentre, bottomCentre, leftCentre, rotate };

inline constexpr double kMinimumSide = 14;
inline constexpr double kSnapLimit = 5;

// The handles an element shows, in the order they are stacked (later ones
// above earlier ones): the four corners, then with edges the four middles.
std::vector<Handle> sizeHandles(bool withEdges);
// A handle's box in the element's own frame (document units, origin at the
// element's top-left corner) for an element of the size at scale s (canvas
// scale × element scale). The handles lie in the element's margin of 6 / s.
Rect handleRect(Handle handle, Size size, double s);
// Its mouse cursor ("resizeUpLeft", ...; "resizeUpDown" for the rotation).
std::string handleCursor(Handle handle);
// Whether the rotation handle shows on an element of this width at scale s.
bool showsRotateHandle(double width, double s);

// Resizing. start remembers the pointer's local position, the element's
// offset and size; move resizes by the pointer's movement since (local
// positions in the element's frame at the press), keeping the opposite point
// of the handle where it is on screen, snapping unrotated elements (to the
// page's kept guides when given); end clears the move snap and keeps the
// element inside its parent.
void resizeStart(ElementModel& element, Offset local);
void resizeMove(engine::view::BuildContext& context, ElementModel& element, Handle handle, Offset local,
                const PageGuides* guides = nullptr);
void resizeEnd(engine::view::BuildContext& context, ElementModel& element);

// The angle after the rotation handle moved dy local units (at scale s) from
// its press, for an element whose angle was startAngle then: one degree per
// s units, both limited to ±360, then to the nearest whole degree.
double rotatedAngle(double startAngle, double dy, double s);

struct ViewTransform {
  double scale = 1;
  Offset offset;
};
// The view transform at the new scale that keeps the document point under
// the view point where it is.
ViewTransform zoomAbout(const ViewTransform& current, double newScale, Offset viewPoint);
// The scale after a turn of the wheel by dy (down zooms out), within 0.5 to 10.
double wheelScale(double scale, double dy);
// The scale of a zoom step by delta, within 0.5 to 10.
double zoomStepScale(double scale, double delta);

// Taps, double taps and long presses of one pointer. A tap waits until a
// double tap is ruled out (when double taps count at all); a press held
// still for the long-press time is a long press and no tap. Times in
// milliseconds.
class TapSequence {
 public:
  static constexpr std::int64_t kDoubleTapMillis = 300;
  static constexpr std::int64_t kLongPressMillis = 500;
  static constexpr std::int64_t kPressTimeoutMillis = 100;
  static constexpr double kSlop = 4;

  enum class Kind { tap, doubleTap, longPress };
  struct Gesture {
    Kind kind = Kind::tap;
    Offset position;  // of the press
    // A tap whose press was shorter than the press time-out (its tap-down
    // comes with the tap).
    bool quick = false;
    // 0 for the gesture of the first press, 1 for one that began with the
    // second (a double tap, or a tap after a second press too far away).
    int press = 0;
  };

  // What was decided by each input; the owner calls timer at nextDeadline.
  std::vector<Gesture> down(std::int64_t now, Offset position, bool doubleTaps);
  std::vector<Gesture> move(Offset position);
  std::vector<Gesture> up(std::int64_t now, Offset position);
  std::vector<Gesture> timer(std::int64_t now);
  std::optional<std::int64_t> nextDeadline() const;
  // Whether the current press has moved beyond the slop (a drag).
  bool dragging() const { return pressed_ && pressed_->moved; }
  // Whether a tap waits for a second one.
  bool hasPending() const { return pending_.has_value(); }

 private:
  struct Press {
    std::int64_t at = 0;
    Offset position;
    bool moved = false;
    bool longPressed = false;
    bool second = false;
    bool doubleTaps = false;
  };
  struct Pending {
    std::int64_t upAt = 0;
    Offset position;
    bool quick = false;
  };
  std::optional<Press> pressed_;
  std::optional<Pending> pending_;
};

}  // namespace tavrix::lettrix
