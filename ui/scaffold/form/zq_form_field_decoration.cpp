/*
 * Turns a form row's decoration into a list of plain strokes and paints that list with cairo. The
 * painter computes the strokes anew at each paint from the size it is given, and keeps nothing but
 * its own copies of the decoration and the margin.
 */
#include "ui/scaffold/form/zq_form_field_decoration.h"

#include <cairo.h>

#include "ui/scaffold/frame/scaffold_look.h"

namespace tavrix {

std::vector<ZQFormFieldStroke> zqFormFieldDecorationStrokes(const ZQFormFieldDecoration& d,
                                                           const engine::view::Rect& row) {
  std::vector<ZQFormFieldStroke> out;
  if (row.width <= 0 || row.height <= 0) return out;
  const double left = row.x, top = row.y, bottom = row.y + row.height;
  const bool topLine = d.dividerLines == ZQFormFieldDividerLines::both || d.dividerLines == ZQFormFieldDividerLines::topOnly;
  const bool bottomLine =
      d.dividerLines == ZQFormFieldDividerLines::both || d.dividerLines == ZQFormFieldDividerLines::bottomOnly;
  // Coordinates are a stroke's centre line: in a row from 0 to 42 the lines lie at 0.5 and 41.5
  // and cover whole pixels inside it.
  if (topLine) out.push_back({left, top + 0.5, row.x + row.width, top + 0.5, 1, scaffold_look::kLine});
  if (bottomLine) out.push_back({left, bottom - 0.5, row.x + row.width, bottom - 0.5, 1, scaffold_look::kLine});

  const double right = row.x + row.width + d.markerOffset;
  if (d.formulaSource) out.push_back({right - 0.5, top, right - 0.5, bottom, 1, d.formulaColor});
  if (d.formulaTarget) {
    // With the right edge at 300 this covers 297 to 300, and so hides the source's thin line at
    // 299 to 300.
    out.push_back({right - 1.5, top, right - 1.5, bottom, 3, d.formulaColor});
    // The plus sign in the 10 by 10 square beside the row, at its middle.
    const double middle = top + row.height / 2;
    out.push_back({right + 5, middle, right + 15, middle, 1, d.formulaColor});
    out.push_back({right + 10, middle - 5, right + 10, middle + 5, 1, d.formulaColor});
  }
  // Starting 5 lower leaves the top of the target's thin line showing by itself when both are set.
  if (d.visibilitySource) out.push_back({right - 7.5, top + 5, right - 7.5, bottom, 3, d.visibilityColor});
  if (d.visibilityTarget) out.push_back({right - 6.5, top, right - 6.5, bottom, 1, d.visibilityColor});
  return out;
}

engine::view::Painter zqFormFieldDecorationPainter(ZQFormFieldDecoration decoration, double rightMargin) {
  return [decoration, rightMargin](cairo_t* cr, double width, double height) {
    // An area no wider than the margin gives an empty row, hence no strokes.
    const engine::view::Rect row{0, 0, width - rightMargin, height};
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    for (const auto& s : zqFormFieldDecorationStrokes(decoration, row)) {
      cairo_set_source_rgba(cr, s.color.r, s.color.g, s.color.b, s.color.a);
      cairo_set_line_width(cr, s.width);
      cairo_move_to(cr, s.x1, s.y1);
      cairo_line_to(cr, s.x2, s.y2);
      cairo_stroke(cr);
    }
  };
}

}  // namespace tavrix
