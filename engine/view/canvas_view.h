#pragma once

// A drawing area that the owner paints and drives itself: a painter draws
// it with Cairo (and Pango, through text_metrics.h) whenever it is exposed
// or `repaint` notifies, and the pointer, the wheel and the keys go to the
// owner as they come. For views that are wholly drawn (a large grid of
// texts, a canvas), where widgets would cost too much.
//
//   Canvas({.painter = [this](cairo_t* cr, double w, double h) { grid_.paint(cr, w, h); },
//           .repaint = grid_.shared(), .focusNode = focus_,
//           .onPointer = [this](const CanvasPointerEvent& e) { onPointer(e); },
//           .onWheel = [this](const WheelEvent& e) { return grid_.scrollBy(e.dx, e.dy); },
//           .onKey = [this](const KeyEvent& e) { return onKey(e); },
//           .onResize = [this](Size s) { grid_.setViewport(s); }})

#include <functional>
#include <memory>
#include <string>

#include "engine/view/basic_views.h"
#include "engine/view/focus_node.h"
#include "engine/view/interaction_views.h"
#include "engine/view/listenable.h"
#include "engine/view/render_view.h"

namespace engine::view {

// A turn of the wheel or a touchpad's scroll, in pixels: one notch of a
// wheel is the view's wheel step, a smooth delta of 1.0 the same. With a
// mouse wheel, Shift turns it sideways.
struct WheelEvent {
  double dx = 0, dy = 0;
  bool mouse = true;  // a wheel, as opposed to a touchpad's smooth scrolling
  bool ctrl = false, shift = false, alt = false, meta = false;
};

struct CanvasPointerEvent {
  enum class Kind { down, up, move, exit };
  Kind kind = Kind::down;
  int button = 0;  // 1 primary, 2 middle, 3 secondary; 0 for moves
  double x = 0, y = 0;
  bool ctrl = false, shift = false, alt = false, meta = false;
};

struct CanvasParams {
  KeyPtr key{};
  Painter painter{};
  // Each notification repaints the area.
  std::shared_ptr<Listenable> repaint{};
  std::shared_ptr<FocusNode> focusNode{};
  bool focusable = true;
  double wheelStep = 60;
  std::function<void(const CanvasPointerEvent&)> onPointer{};
  // True: the wheel was taken; false lets it go on to what lies around.
  std::function<bool(const WheelEvent&)> onWheel{};
  // Keys (with their phase) while the area has the focus; true: taken.
  std::function<bool(const KeyEvent&)> onKey{};
  // The area's size, when it is laid out and whenever it changes.
  std::function<void(Size)> onResize{};
  // A fixed size (rounded up to whole pixels); below 0 the area takes the
  // room it is given.
  double width = -1;
  double height = -1;
  // The tooltip at a point of the area; the empty text shows none. Asked
  // each time the pointer rests, so that each part of a drawing has its own.
  std::function<std::string(double x, double y)> tooltipAt{};
};
class CanvasView final : public LeafRenderView {
 public:
  explicit CanvasView(CanvasParams p) : LeafRenderView(p.key), params(std::move(p)) {}
  const CanvasParams params;
};
ViewPtr Canvas(CanvasParams p);

}  // namespace engine::view
