#pragma once

// The grid's scroll positions, one per axis, kept headless: the state moves
// them (keeping the current cell in view, automatic scrolling near the
// edges), the drawn body follows them and reports the user's own scrolling
// back through jumpTo.
//
//   scroll.vertical.addListener([this] { body.setOffset(scroll.vertical.offset()); });
//   body.onScrolled = [this](double y) { scroll.vertical.jumpTo(y); };
//
// The view also says how far each axis can scroll (setMaxScrollExtent) and
// how wide the visible part is (applyViewportDimension). Animations run on
// the scheduler's timers, so tests drive them on virtual time.

#include <chrono>
#include <functional>

#include "engine/async/timer.h"
#include "engine/view/listenable.h"
#include "grid/ui/scrolls/linked_scroll_controller_group.h"

namespace tavrix {

class MoslaGridScrollAxis : public engine::view::ChangeNotifier {
 public:
  enum class Curve { linear, ease };

  double offset() const { return offset_; }
  double maxScrollExtent() const { return maxScrollExtent_; }
  double viewportDimension() const { return viewport_; }
  // True once the body view has attached (reported its extent).
  bool attached() const { return attached_; }
  bool isScrolling() const { return animation_.isActive(); }

  // Moves at once (ends a running animation). Not clamped: the view clamps.
  void jumpTo(double offset);
  // Moves to the offset over the duration on the curve.
  void animateTo(double offset, std::chrono::milliseconds duration, Curve curve = Curve::ease);

  // For the view.
  void setMaxScrollExtent(double extent);
  void applyViewportDimension(double viewport) { viewport_ = viewport; }

 private:
  void setOffset(double offset);

  double offset_ = 0;
  double maxScrollExtent_ = 0;
  double viewport_ = 0;
  bool attached_ = false;
  engine::async::ScopedTimer animation_;
};

struct MoslaGridScrollController {
  MoslaGridScrollAxis vertical;
  MoslaGridScrollAxis horizontal;
  // The areas that show each axis, kept at one offset (the grid body's
  // MoslaLinkedAxis makes them members): the body rows and the rows frozen
  // to either side; the body's titles, rows and footers.
  LinkedScrollControllerGroup verticalGroup;
  LinkedScrollControllerGroup horizontalGroup;
};

enum class MoslaGridScrollUpdateDirection { all, horizontal, vertical };
inline bool isHorizontal(MoslaGridScrollUpdateDirection d) { return d != MoslaGridScrollUpdateDirection::vertical; }
inline bool isVertical(MoslaGridScrollUpdateDirection d) { return d != MoslaGridScrollUpdateDirection::horizontal; }

}  // namespace tavrix
