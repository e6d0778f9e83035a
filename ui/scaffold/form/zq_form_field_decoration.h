#pragma once

// The lines around a form row, and the markers at its right edge that tell
// that the field feeds a formula (a thin line), is computed by one (a thick
// line and a plus sign beside the row), controls the visibility of other
// fields (a thick line 7.5 pixels in, from 5 below the top) or is shown or
// hidden by another field (a thin line 6.5 pixels in).
//
// The markers are strokes over the row's rectangle, computed by a plain
// function so that they can be checked without drawing; the painter draws
// them.

#include <vector>

#include "colours/models/color.h"
#include "engine/view/basic_views.h"
#include "engine/view/style.h"

namespace tavrix {

enum class ZQFormFieldDividerLines { none, both, topOnly, bottomOnly, noneWithPadding };

struct ZQFormFieldDecoration {
  ZQFormFieldDividerLines dividerLines = ZQFormFieldDividerLines::both;
  Color formulaColor{};
  bool formulaSource = false;
  bool formulaTarget = false;
  Color visibilityColor{};
  bool visibilitySource = false;
  bool visibilityTarget = false;
  // How far the markers lie from the row's right edge (negative: to its
  // left); the divider lines span the row whatever it is. A metadata form
  // puts them at the start of the field's data.
  double markerOffset = 0;
  bool operator==(const ZQFormFieldDecoration&) const = default;
};

// One straight line, from (x1, y1) to (x2, y2), `width` wide.
struct ZQFormFieldStroke {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double width = 1;
  Color color{};
  bool operator==(const ZQFormFieldStroke&) const = default;
};

// What the decoration draws over a row's rectangle, in drawing order:
// divider lines, formula markers (source, then target), visibility markers
// (source, then target). Divider lines lie just inside the row's top and
// bottom edges. Nothing for an empty rectangle.
std::vector<ZQFormFieldStroke> zqFormFieldDecorationStrokes(const ZQFormFieldDecoration& decoration,
                                                           const engine::view::Rect& row);

// A painter of the decoration for a row whose rectangle starts at (0, 0)
// and is `rightMargin` pixels narrower than the area painted, which leaves
// room for the plus sign beside the row.
engine::view::Painter zqFormFieldDecorationPainter(ZQFormFieldDecoration decoration, double rightMargin);

}  // namespace tavrix
