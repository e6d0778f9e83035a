/*
 * Draws the canvas's frames, guides, handles, shapes and pictures with cairo. Nothing is kept
 * between calls: each painter takes what it needs from its arguments and works in the coordinates
 * the caller has set up on the context. Each brackets its work in save and restore, so pen,
 * operator and clip do not leak into the next one; the small helpers at the top change the context
 * freely and rely on that. Screen-sized parts divide their measures by the scale s, while shapes
 * use document units and keep their stroke inside the given size.
 */
#include "editor/canvas/canvas_painters.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <numbers>

#include "core/extensions/color_extension.h"
#include "editor/lettrix/models/canvas_model.h"
#include "editor/lettrix/models/element_model.h"
#include "editor/lettrix/models/element_properties.h"

namespace tavrix::lettrix::painters {

namespace {

void source(cairo_t* cr, Color c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// Black hairlines are drawn over what lies below (which multiplying with
// black gives as well); the translucent guides and ruled lines multiply.
// A multiplied frame would blend its whole bounding box, the full view.
void hairline(cairo_t* cr, double s, bool multiply = false) {
  cairo_set_line_width(cr, 0.5 / s);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_operator(cr, multiply ? CAIRO_OPERATOR_MULTIPLY : CAIRO_OPERATOR_OVER);
}

// Each line is a stroke of its own, so where multiplied lines cross, the crossing comes out
// darker.
void strokeLine(cairo_t* cr, double x0, double y0, double x1, double y1) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_stroke(cr);
}

void frame(cairo_t* cr, double l, double t, double r, double b) {
  cairo_rectangle(cr, l, t, r - l, b - t);
  cairo_stroke(cr);
}

// A width of zero or less gives a fully transparent pen. A tint of 255 leaves the colour as it is,
// and a tint of 55 lightens it by 200.
Color strokeColor(const ElementProperties& p, bool tinted) {
  if (p.strokeWidth <= 0) return Color{0, 0, 0, 0};
  return tinted ? ColorExtension::lighten(p.strokeColor, 255 - p.strokeTint) : p.strokeColor;
}

void strokePen(cairo_t* cr, const ElementProperties& p, bool tinted) {
  source(cr, strokeColor(p, tinted));
  cairo_set_line_width(cr, p.strokeWidth);
  cairo_set_line_cap(cr, p.strokeCap == StrokeCap::round    ? CAIRO_LINE_CAP_ROUND
                         : p.strokeCap == StrokeCap::square ? CAIRO_LINE_CAP_SQUARE
                                                            : CAIRO_LINE_CAP_BUTT);
}

void oval(cairo_t* cr, double l, double t, double w, double h) {
  // Scaling by zero would put the cairo context into a lasting error state, so an empty oval adds
  // no path.
  if (w <= 0 || h <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, l + w / 2, t + h / 2);
  cairo_scale(cr, w / 2, h / 2);
  cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
  // Restoring before the caller strokes keeps the pen round; under the scaling it would be
  // stretched with the oval. The path survives, as it is not part of the saved state.
  cairo_restore(cr);
}

// Adds a part of an ellipse to the path, angles in degrees, clockwise from the right. With pie the
// path runs from the centre and closes there; without it the arc stays open.
void arc(cairo_t* cr, double l, double t, double w, double h, double start, double sweep, bool pie) {
  if (w <= 0 || h <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, l + w / 2, t + h / 2);
  cairo_scale(cr, w / 2, h / 2);
  const double a0 = start * std::numbers::pi / 180, a1 = (start + sweep) * std::numbers::pi / 180;
  if (pie) cairo_move_to(cr, 0, 0);
  // cairo_arc raises an end angle that lies below the start by full turns, so a sweep of -45 would
  // be drawn as 315. Negative sweeps need the other call.
  if (sweep >= 0) cairo_arc(cr, 0, 0, 1, a0, a1);
  else cairo_arc_negative(cr, 0, 0, 1, a0, a1);
  if (pie) cairo_close_path(cr);
  cairo_restore(cr);
}

}  // namespace

// Only the first colour and first tint count. A missing tint means 255, the unchanged colour; no
// colour at all means transparent.
Color fillColor(const ElementProperties& p) {
  if (p.fillColors.empty()) return Color{0, 0, 0, 0};
  const std::int64_t tint = p.fillTints.empty() ? 255 : p.fillTints.front();
  return ColorExtension::lighten(p.fillColors.front(), 255 - tint);
}

void canvasFrame(cairo_t* cr, double w, double h) {
  cairo_save(cr);
  hairline(cr, 1);
  source(cr, Color{0, 0, 0, 1});
  frame(cr, 0, 0, w, h);
  cairo_restore(cr);
}

void registrationMarks(cairo_t* cr, double w, double h) { registrationMarks(cr, {Rect{0, 0, w, h}}); }

void registrationMarks(cairo_t* cr, const std::vector<Rect>& areas) {
  cairo_save(cr);
  hairline(cr, 1);
  source(cr, Color{0, 0, 0, 1});
  // One path for all areas, stroked once.
  auto line = [cr](double x0, double y0, double x1, double y1) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
  };
  for (const Rect& a : areas) {
    const double x = a.left, y = a.top;
    // The box lies 10 inside the area, and each tick is 7 long and stops 3 short of it. For an
    // area from 0 to 100, the box runs from 10 to 90 and the ticks from 0 to 7 and from 93 to 100.
    const double l = x + 10, t = y + 10, r = a.right - 10, b = a.bottom - 10;
    cairo_rectangle(cr, l, t, r - l, b - t);
    line(l, y, l, y + 7);
    line(x, t, x + 7, t);
    line(r, y, r, y + 7);
    line(r + 3, t, r + 10, t);
    line(r, b + 3, r, b + 10);
    line(r + 3, b, r + 10, b);
    line(l, b + 3, l, b + 10);
    line(x, b, x + 7, b);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Shows guides for the first selected direct child of this page only, so a page without one draws
// nothing.
void guideLines(cairo_t* cr, const CanvasModel& canvas, const ElementModel& page, double w, double h,
                const PageGuides* guides) {
  const auto selection = canvas.selected();
  if (!canvas.withSnap() || selection.empty() || canvas.rotating()) return;
  const ElementModel* child = nullptr;
  for (const auto& c : page.children()) {
    if (canvas.isSelected(*c)) {
      child = c.get();
      break;
    }
  }
  if (!child) return;
  cairo_save(cr);
  hairline(cr, canvas.scale(), true);
  const auto coords = child->getAnchorCoords(guides);
  cairo_set_source_rgba(cr, 0x4C / 255.0, 0xAF / 255.0, 0x50 / 255.0, 128 / 255.0);
  // Anchor coordinates are shifted by 10 into the painted area; the centre lines below are taken
  // from the area itself.
  for (double x : coords.xs) strokeLine(cr, x + 10, 0, x + 10, h);
  for (double y : coords.ys) strokeLine(cr, 0, y + 10, w, y + 10);
  cairo_set_source_rgba(cr, 0xF4 / 255.0, 0x43 / 255.0, 0x36 / 255.0, 128 / 255.0);
  strokeLine(cr, w / 2, 0, w / 2, h);
  strokeLine(cr, 0, h / 2, w, h / 2);
  cairo_restore(cr);
}

void grid(cairo_t* cr, const CanvasModel& canvas, const ElementModel& grid, double w, double h) {
  const double d = grid.properties().spacing;
  // The spacing is divided by further down, and a zero step would never end the loop.
  if (d <= 0) return;
  const auto selection = canvas.selected();
  bool strong = false;
  if (!selection.empty()) {
    const bool hasPage = std::any_of(selection.begin(), selection.end(), [](const auto& e) { return e->type() == ElementType::page; });
    // The ruling is stronger on the page that is being worked on: something on it is selected, and
    // no page itself is.
    strong = !hasPage && ElementModel::getPage(selection.front().get()) == ElementModel::getPage(const_cast<ElementModel*>(&grid));
  }
  cairo_save(cr);
  hairline(cr, canvas.scale(), true);
  cairo_set_source_rgba(cr, 0, 0, 0, (strong ? 100 : 10) / 255.0);
  // Only the ruled lines that fall into the area being drawn, and of those
  // no two closer than the pen's width or a device pixel: closer lines
  // would darken the same pixels over and over (a spacing of a millionth of
  // a unit is a thousand million lines), and the ruling would read the same.
  double top = 0, bottom = h, left = 0, right = w;
  cairo_clip_extents(cr, &left, &top, &right, &bottom);
  double ux = 0, uy = d;
  cairo_user_to_device_distance(cr, &ux, &uy);
  const double pixels = std::hypot(ux, uy);  // of one spacing
  // The smallest distance between lines in pixels. With a spacing of 0.1 at 2 pixels per unit and
  // a pen of 0.25 units, one spacing is 0.2 pixels and the pen 0.5, so the least is 1 and every
  // fifth line is drawn.
  const double least = std::max(1.0, cairo_get_line_width(cr) / d * pixels);
  const double every = pixels >= least || !(pixels > 0) ? 1 : std::ceil(least / pixels);
  const double step = d * every;
  // A line just outside reaches in by half its pen.
  const double pen = cairo_get_line_width(cr);
  // Lines are counted from the top of the page, not of the clip, so a partial redraw puts them in
  // the same places as a full one.
  const double first = std::ceil(std::max(top - pen, 0.0) / step);
  const double end = std::min(h, bottom + pen);
  // The small tolerance keeps a last line that rounding has pushed just past the end.
  for (double k = first; k * step <= end + 1e-9; ++k) strokeLine(cr, 0, k * step, w, k * step);
  // The side lines stop at the last whole spacing: at a height of 105 and a spacing of 10 they end
  // at 100.
  const double last = h - std::fmod(h, d);
  strokeLine(cr, 0, 0, 0, last);
  strokeLine(cr, w, 0, w, last);
  cairo_restore(cr);
}

void selected(cairo_t* cr, double s, double w, double h) {
  cairo_save(cr);
  hairline(cr, s);
  source(cr, Color{0, 0, 0, 1});
  // Two frames, 3 and 6 screen units inside the border at any zoom.
  const double a = 3 / s;
  frame(cr, a, a, w - a, h - a);
  frame(cr, 2 * a, 2 * a, w - 2 * a, h - 2 * a);
  cairo_restore(cr);
}

void sizeHandles(cairo_t* cr, double s, bool edges, double w, double h) {
  const double a = 6 / s;
  cairo_save(cr);
  // Filled white first, so that the outline stands out from whatever lies below.
  auto box = [&](double x, double y, double bw, double bh) {
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, x, y, bw, bh);
    cairo_fill(cr);
    hairline(cr, s);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_rectangle(cr, x, y, bw, bh);
    cairo_stroke(cr);
  };
  box(0, 0, a, a);
  box(w - a, 0, a, a);
  box(w - a, h - a, a, a);
  box(0, h - a, a, a);
  if (edges) {
    box(0, h / 2 - a, a, 2 * a);
    box(w - a, h / 2 - a, a, 2 * a);
    box(w / 2 - a, 0, 2 * a, a);
    box(w / 2 - a, h - a, 2 * a, a);
  }
  cairo_restore(cr);
}

void rotateHandle(cairo_t* cr, double s, double w, double h) {
  cairo_save(cr);
  hairline(cr, s);
  cairo_set_source_rgb(cr, 0, 0, 0);
  // The knob sits 24 screen units in from the right edge at half height: at s = 2 and a width of
  // 100 its centre is at 88.
  const double kx = w - 24 / s, ky = h / 2;
  cairo_new_sub_path(cr);
  cairo_arc(cr, kx, ky, 6 / s, 0, 2 * std::numbers::pi);
  cairo_stroke(cr);
  cairo_new_sub_path(cr);
  cairo_arc(cr, w / 2, h / 2, 2 / s, 0, 2 * std::numbers::pi);
  cairo_stroke(cr);
  strokeLine(cr, w / 2, h / 2, kx, ky);
  cairo_restore(cr);
}

void rectangle(cairo_t* cr, const ElementProperties& p, double w, double h) {
  // Without a fill colour the outline is left out as well; circle and triangle do the same.
  if (p.fillColors.empty()) return;
  cairo_save(cr);
  const double sw = p.strokeWidth;
  auto rounded = [&](double l, double t, double rw, double rh, double r) {
    // A radius above half the shorter side would make the corner arcs overlap: 30 in a box of 100
    // by 40 becomes 20.
    r = std::min({r, rw / 2, rh / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, l + rw - r, t + r, r, -std::numbers::pi / 2, 0);
    cairo_arc(cr, l + rw - r, t + rh - r, r, 0, std::numbers::pi / 2);
    cairo_arc(cr, l + r, t + rh - r, r, std::numbers::pi / 2, std::numbers::pi);
    cairo_arc(cr, l + r, t + r, r, std::numbers::pi, 3 * std::numbers::pi / 2);
    cairo_close_path(cr);
  };
  source(cr, fillColor(p));
  // The stroke is centred half its width inside, so it ends at the border: with a width of 4 it
  // covers 0 to 4. The square fill starts where it ends, at 4; the rounded one reaches its centre
  // line and is covered by the stroke drawn after it.
  if (p.radius == 0) cairo_rectangle(cr, sw, sw, w - 2 * sw, h - 2 * sw);
  else rounded(sw / 2, sw / 2, w - sw, h - sw, p.radius);
  cairo_fill(cr);
  if (sw > 0) {
    strokePen(cr, p, true);
    if (p.radius == 0) cairo_rectangle(cr, sw / 2, sw / 2, w - sw, h - sw);
    else rounded(sw / 2, sw / 2, w - sw, h - sw, p.radius);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

void circle(cairo_t* cr, const ElementProperties& p, double w, double h) {
  if (p.fillColors.empty()) return;
  cairo_save(cr);
  const double sw = p.strokeWidth;
  // Only exactly 0 to 360 is a full circle. Anything else is filled as a pie but outlined along
  // the arc alone, without the two radii.
  const bool whole = p.startAngle == 0 && p.endAngle == 360;
  source(cr, fillColor(p));
  if (whole) oval(cr, sw, sw, w - 2 * sw, h - 2 * sw);
  else arc(cr, sw, sw, w - 2 * sw, h - 2 * sw, p.startAngle, p.endAngle - p.startAngle, true);
  cairo_fill(cr);
  if (sw > 0) {
    strokePen(cr, p, true);
    if (whole) oval(cr, sw / 2, sw / 2, w - sw, h - sw);
    else arc(cr, sw / 2, sw / 2, w - sw, h - sw, p.startAngle, p.endAngle - p.startAngle, false);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

void triangle(cairo_t* cr, const ElementProperties& p) {
  if (p.fillColors.empty()) return;
  const double w = p.size.width, h = p.size.height, sw = p.strokeWidth;
  auto path = [&](double inset) {
    cairo_move_to(cr, w / 2, inset);
    cairo_line_to(cr, inset, h - inset);
    cairo_line_to(cr, w - inset, h - inset);
    cairo_close_path(cr);
  };
  cairo_save(cr);
  source(cr, fillColor(p));
  path(sw);
  cairo_fill(cr);
  if (sw > 0) {
    strokePen(cr, p, true);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    // Above the limit cairo cuts a mitred corner off flat. The high value keeps the tips of very
    // narrow triangles pointed.
    cairo_set_miter_limit(cr, 996);
    path(sw / 2);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

void line(cairo_t* cr, const ElementProperties& p, double w, double h) {
  cairo_save(cr);
  // The line uses the stroke colour without its tint, unlike the outlines of the shapes.
  strokePen(cr, p, false);
  switch (p.lineMode) {
    case LineMode::north: strokeLine(cr, w / 2, 0, w / 2, h); break;
    case LineMode::north_east: strokeLine(cr, 0, h, w, 0); break;
    case LineMode::east: strokeLine(cr, 0, h / 2, w, h / 2); break;
    case LineMode::south_east: strokeLine(cr, 0, 0, w, h); break;
  }
  cairo_restore(cr);
}

void crossedBox(cairo_t* cr, Color color, double lineWidth, double w, double h) {
  cairo_save(cr);
  source(cr, color);
  cairo_set_line_width(cr, lineWidth);
  frame(cr, 0, 0, w, h);
  strokeLine(cr, 0, 0, w, h);
  strokeLine(cr, w, 0, 0, h);
  cairo_restore(cr);
}

// The part of the picture to show, in image pixels. The boxes have their origin at the bottom, so
// the top is measured down from the upper edge. With a media box of 600 by 800, an image 1200 wide
// and a trim box from (10, 20) to (590, 780), s is 2 and the result runs from (20, 40) to (1180,
// 1560).
Rect cropRect(const ElementProperties& p) {
  const bool fitNone = p.imageFit == ImageFit::none;
  const Size is = p.imageSize;
  if (p.useTrimbox && p.mediabox.isNotEmpty() && p.trimbox.isNotEmpty() && is.width > 0 && is.height > 0) {
    const double mw = std::abs(p.mediabox.urx - p.mediabox.llx);
    const double s = mw > 0 ? is.width / mw : 1;
    double left = std::abs(p.trimbox.llx - p.mediabox.llx) * s;
    double top = std::abs(p.mediabox.ury - p.trimbox.ury) * s;
    const double w = std::abs(p.trimbox.urx - p.trimbox.llx) * s, h = std::abs(p.trimbox.ury - p.trimbox.lly) * s;
    if (fitNone) left += p.imageOffset.dx, top += p.imageOffset.dy;
    return {left, top, left + w, top + h};
  }
  const Offset o = fitNone ? p.imageOffset : Offset{};
  return {o.dx, o.dy, o.dx + is.width, o.dy + is.height};
}

double cropScale(const ElementProperties& p) { return p.imageFit == ImageFit::none ? p.imageScale : 1; }

void image(cairo_t* cr, cairo_surface_t* picture, ImageFit fit, Rect crop, double cropScale, double opacity, double w,
           double h) {
  const double cw = crop.right - crop.left, ch = crop.bottom - crop.top;
  if (!picture || cw <= 0 || ch <= 0 || w <= 0 || h <= 0) return;
  // The destination: the crop's size fitted into the area, centred.
  double dw = w, dh = h;
  switch (fit) {
    case ImageFit::contain: {
      // The smaller ratio lets the whole crop fit: 100 by 100 in an area of 200 by 100 stays at
      // 100 by 100, with 50 free on each side.
      const double k = std::min(w / cw, h / ch);
      dw = cw * k, dh = ch * k;
      break;
    }
    case ImageFit::cover:
    case ImageFit::fill:
    case ImageFit::none: break;
    case ImageFit::fitWidth: dw = w, dh = ch * (w / cw); break;
    case ImageFit::fitHeight: dw = cw * (h / ch), dh = h; break;
    case ImageFit::scaleDown: {
      const double k = std::min({w / cw, h / ch, 1.0});
      dw = cw * k, dh = ch * k;
      break;
    }
  }
  const double dx = (w - dw) / 2, dy = (h - dh) / 2;
  Rect src = crop;
  const double dRatio = dw / dh;
  auto byWidth = [&] {
    const double sh = cw / dRatio;
    src = {crop.left, crop.top + (ch - sh) / 2, crop.right, crop.top + (ch + sh) / 2};
  };
  auto byHeight = [&] {
    const double sw = ch * dRatio;
    src = {crop.left + (cw - sw) / 2, crop.top, crop.left + (cw + sw) / 2, crop.bottom};
  };
  // Cuts the crop to the destination's proportions around its middle. For a crop of 100 by 100 and
  // a destination of 200 by 100, the full width stays and the height is cut to 50, from 25 to 75.
  if (fit == ImageFit::cover) (cw / ch < dRatio) ? byWidth() : byHeight();
  else if (fit == ImageFit::fitHeight) byHeight();
  else if (fit == ImageFit::fitWidth) byWidth();
  // Dividing makes the source region smaller and so the picture larger: a cropScale of 2 shows
  // half the width and height, from the same top-left corner.
  const double sw = (src.right - src.left) / cropScale, sh = (src.bottom - src.top) / cropScale;
  cairo_save(cr);
  // The clip is set before the move and the scaling, as it is in the area's units. It is needed
  // because the paint call below would otherwise cover everything the surface reaches.
  cairo_rectangle(cr, dx, dy, dw, dh);
  cairo_clip(cr);
  cairo_translate(cr, dx, dy);
  cairo_scale(cr, dw / sw, dh / sh);
  cairo_set_source_surface(cr, picture, -src.left, -src.top);
  // The filter belongs to the current source, so it can only be set once the surface is in place.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint_with_alpha(cr, opacity);
  cairo_restore(cr);
}

}  // namespace tavrix::lettrix::painters
