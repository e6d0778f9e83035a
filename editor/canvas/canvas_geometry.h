#pragma once

// Where the elements of an open template lie on the canvas. A page's paper
// starts 10 inside its offset (its margin holds the registration marks); an
// element lies at its offset (plus its move snap while it is dragged) in its
// parent's frame, turned by its angle and scaled by its scale about its
// centre. The canvas shows the document scaled by the canvas scale about the
// top-left corner and then shifted by the canvas offset (screen = offset +
// scale × document).

#include <optional>
#include <vector>

#include "core/extensions/geometry_extension.h"

namespace tavrix::lettrix {

class CanvasModel;
class ElementModel;

// x' = a·x + c·y + e, y' = b·x + d·y + f.
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

  static Affine translation(double dx, double dy) { return {1, 0, 0, 1, dx, dy}; }
  static Affine scaling(double s) { return {s, 0, 0, s, 0, 0}; }
  // Turns by degrees (clockwise on screen, y pointing down) about (cx, cy).
  static Affine rotationAbout(double degrees, double cx, double cy);
  // this after other: apply other first.
  Affine operator*(const Affine& other) const;
  Offset apply(Offset p) const { return {a * p.dx + c * p.dy + e, b * p.dx + d * p.dy + f}; }
  // The inverse (the identity for a singular transform).
  Affine inverted() const;
  // The length of a unit of the local frame on the outside.
  double unit() const;
};

// Paper inset of a page inside its offset.
inline constexpr double kPageMargin = 10;

// An element's own frame within its parent's, placed at the position (its
// offset with its snap), turned by the angle and scaled by the scale about
// its centre; a page only placed, inside its margin.
Affine placedInParent(const ElementModel& element, Offset position, double angle, double scale);
// The transform of an element's own frame (origin at its top-left corner)
// into the document.
Affine elementToDocument(const ElementModel& element);
// The document's transform onto the canvas view.
Affine documentToView(const CanvasModel& model);
// An element's own frame onto the canvas view.
Affine elementToView(const CanvasModel& model, const ElementModel& element);

// The document point under a point of the view: (position − offset) / scale.
Offset realPointerPosition(Offset position, const CanvasModel& model);

}  // namespace tavrix::lettrix
