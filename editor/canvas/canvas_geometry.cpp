/*
 * Builds the transforms between an element's own frame, its parent's, the document and the view.
 * Products read right to left, so the innermost frame stands on the right. elementToDocument
 * climbs the parents and multiplies one placement per level, and elementToView puts the canvas
 * scale and offset on top.
 */
#include "editor/canvas/canvas_geometry.h"

#include <cmath>
#include <numbers>

#include "editor/lettrix/models/canvas_model.h"
#include "editor/lettrix/models/element_model.h"

namespace tavrix::lettrix {

Affine Affine::rotationAbout(double degrees, double cx, double cy) {
  if (degrees == 0) return {};
  const double r = degrees * std::numbers::pi / 180;
  const double cs = std::cos(r), sn = std::sin(r);
  // Moves the centre to the origin, turns, and moves back.
  return Affine::translation(cx, cy) * Affine{cs, sn, -sn, cs, 0, 0} * Affine::translation(-cx, -cy);
}

Affine Affine::operator*(const Affine& o) const {
  // The other's translation passes through this linear part: scaling(2) * translation(3, 0) shifts
  // by 6, the reverse order by 3.
  return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
          a * o.e + c * o.f + e, b * o.e + d * o.f + f};
}

Affine Affine::inverted() const {
  const double det = a * d - b * c;
  if (det == 0) return {};
  const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  // Undoes the linear part first, then carries the negated translation through that inverse.
  return {ia, ib, ic, id, -(ia * e + ic * f), -(ib * e + id * f)};
}

// The root of the area factor, so turning leaves it unchanged and scaling(2) gives 2.
double Affine::unit() const { return std::sqrt(std::abs(a * d - b * c)); }

Affine placedInParent(const ElementModel& element, Offset position, double angle, double scale) {
  const auto& p = element.properties();
  if (p.type == ElementType::lettrix) return {};
  if (p.type == ElementType::page) return Affine::translation(position.dx + kPageMargin, position.dy + kPageMargin);
  const double cx = p.size.width / 2, cy = p.size.height / 2;
  Affine local = Affine::translation(position.dx, position.dy) * Affine::rotationAbout(angle, cx, cy);
  // A 100 by 40 element at (10, 20) with scale 2 keeps its centre at (60, 40), while its corner
  // goes to (-40, 0).
  if (scale != 1) local = local * Affine::translation(cx, cy) * Affine::scaling(scale) * Affine::translation(-cx, -cy);
  return local;
}

Affine elementToDocument(const ElementModel& element) {
  const auto& p = element.properties();
  if (p.type == ElementType::lettrix) return {};
  // The climb ends at the lettrix element or where there is no parent; a parent's own move snap
  // shifts its children too.
  const Affine parent = element.parent() ? elementToDocument(*element.parent()) : Affine{};
  return parent * placedInParent(element, {p.offset.dx + element.moveSnap.dx, p.offset.dy + element.moveSnap.dy},
                                 p.angle, p.scale);
}

Affine documentToView(const CanvasModel& model) {
  return Affine::translation(model.offset().dx, model.offset().dy) * Affine::scaling(model.scale());
}

Affine elementToView(const CanvasModel& model, const ElementModel& element) {
  return documentToView(model) * elementToDocument(element);
}

Offset realPointerPosition(Offset position, const CanvasModel& model) {
  // Inverts documentToView by hand and needs a scale other than 0: with offset (20, 10) and scale
  // 2, view point (120, 50) gives (50, 20).
  return {(position.dx - model.offset().dx) / model.scale(), (position.dy - model.offset().dy) / model.scale()};
}

}  // namespace tavrix::lettrix
