/*
 * Stores strokes oldest first, each with its own paint, and draws them in that order, later ones
 * on top. While a stroke runs, undo and clear leave the list alone, so its last entry stays the
 * one updateCurrent extends.
 */
#include "ui/kit/feedback/painter_controller.h"

#include <cairo.h>

namespace tavrix {

// Copies the current paint, so a later change of colour or width leaves existing strokes as they
// are. A second press during a stroke is ignored.
void PathHistory::add(StrokePoint point) {
  if (inStroke_) return;
  inStroke_ = true;
  strokes_.push_back(Stroke{.path = {point}, .paint = currentPaint_});
}

void PathHistory::updateCurrent(StrokePoint point) {
  if (!inStroke_) return;
  strokes_.back().path.push_back(point);
}

void PathHistory::undo() {
  if (!inStroke_ && !strokes_.empty()) strokes_.pop_back();
}

void PathHistory::clear() {
  if (!inStroke_) strokes_.clear();
}

void PathHistory::draw(cairo_t* cr) const {
  for (const Stroke& stroke : strokes_) {
    const StrokePaint& p = stroke.paint;
    cairo_new_path(cr);
    // front() relies on add, which gives a stroke its first point.
    cairo_move_to(cr, stroke.path.front().x, stroke.path.front().y);
    for (std::size_t i = 1; i < stroke.path.size(); ++i) cairo_line_to(cr, stroke.path[i].x, stroke.path[i].y);
    cairo_set_source_rgba(cr, p.color.r, p.color.g, p.color.b, p.color.a);
    if (p.outline) {
      cairo_set_line_width(cr, p.width);
      cairo_set_line_cap(cr, p.roundEnds ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
      cairo_stroke(cr);
    } else {
      cairo_fill(cr);
    }
  }
}

void PainterController::setDrawColor(Color color) {
  drawColor_ = color;
  updatePaint();
}

void PainterController::setThickness(double thickness) {
  thickness_ = thickness;
  updatePaint();
}

void PainterController::undo() {
  history_.undo();
  notifyListeners();
}

void PainterController::clear() {
  history_.clear();
  notifyListeners();
}

// Rebuilds the whole paint from both stored values, so setting one keeps the other.
void PainterController::updatePaint() {
  history_.setCurrentPaint(StrokePaint{.color = drawColor_, .outline = true, .width = thickness_, .roundEnds = true});
  notifyListeners();
}

}  // namespace tavrix
