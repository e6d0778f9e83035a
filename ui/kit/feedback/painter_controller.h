#pragma once

// The strokes drawn over the application in the feedback overlay: each
// stroke keeps the paint it was started with; a new colour or width applies
// to the strokes started afterwards. Undo takes the newest stroke away, clear
// all of them; both wait while a stroke is being drawn.
//
//   PainterController painter;
//   painter.setThickness(5);
//   painter.setDrawColor(colorFromArgb32(0xFFF44336));
//   painter.history().add({10, 10});  painter.history().updateCurrent({40, 20});  painter.history().endStroke();
//   painter.undo();

#include <vector>

#include "colours/models/color.h"
#include "core/reactive/zq_change_notifier.h"

typedef struct _cairo cairo_t;

namespace tavrix {

struct StrokePoint {
  double x = 0, y = 0;
  bool operator==(const StrokePoint&) const = default;
};

// How a stroke is drawn. The default paint fills its path in black.
struct StrokePaint {
  Color color = colorFromArgb32(0xFF000000);
  bool outline = false;  // stroked along the path instead of filled
  double width = 0;
  bool roundEnds = false;
  bool operator==(const StrokePaint&) const = default;
};

class PathHistory {
 public:
  struct Stroke {
    std::vector<StrokePoint> path;
    StrokePaint paint;
  };

  // Starts a stroke at point with the current paint, unless one is being drawn.
  void add(StrokePoint point);
  // Draws the stroke on to point (a straight line), while one is being drawn.
  void updateCurrent(StrokePoint point);
  void endStroke() { inStroke_ = false; }
  // Take the newest stroke, or all of them, away; not while drawing one.
  void undo();
  void clear();
  // Draws every stroke with its own paint, oldest first.
  void draw(cairo_t* cr) const;

  const std::vector<Stroke>& strokes() const { return strokes_; }
  bool inStroke() const { return inStroke_; }
  const StrokePaint& currentPaint() const { return currentPaint_; }
  void setCurrentPaint(StrokePaint paint) { currentPaint_ = paint; }

 private:
  std::vector<Stroke> strokes_;
  StrokePaint currentPaint_;
  bool inStroke_ = false;
};

class PainterController final : public ZQChangeNotifier {
 public:
  const Color& drawColor() const { return drawColor_; }
  double thickness() const { return thickness_; }
  // Each makes the paint of the next strokes anew and notifies.
  void setDrawColor(Color color);
  void setThickness(double thickness);

  // Both notify, also when nothing changed.
  void undo();
  void clear();

  PathHistory& history() { return history_; }
  const PathHistory& history() const { return history_; }

 private:
  void updatePaint();

  Color drawColor_ = colorFromArgb32(0xFF000000);
  double thickness_ = 1;
  PathHistory history_;
};

}  // namespace tavrix
