#pragma once

// The drawings of the canvas, each onto a Cairo context whose user space is
// the painted area from (0, 0) to (width, height): the canvas's frame, a
// page's registration marks and snap guides, the ruled grid, the selection
// frame and the resize and rotate handles (sized by the scale s so that
// they keep their size on screen), and the bodies of shapes and images.

#include <vector>

#include "colours/models/color.h"
#include "core/extensions/geometry_extension.h"
#include "editor/lettrix/enums/lettrix_enums.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace tavrix::lettrix {

class CanvasModel;
class ElementModel;
class PageGuides;
struct ElementProperties;

namespace painters {

void canvasFrame(cairo_t* cr, double width, double height);
// Over a page with its margin of 10: the page edge and eight crop marks.
void registrationMarks(cairo_t* cr, double width, double height);
// The same over each of the areas (in the current user space), in one stroke.
void registrationMarks(cairo_t* cr, const std::vector<Rect>& areas);
// Over a page with its margin: the guides of its selected child.
void guideLines(cairo_t* cr, const CanvasModel& canvas, const ElementModel& page, double width, double height,
                const PageGuides* guides = nullptr);
void grid(cairo_t* cr, const CanvasModel& canvas, const ElementModel& grid, double width, double height);
void selected(cairo_t* cr, double s, double width, double height);
void sizeHandles(cairo_t* cr, double s, bool edges, double width, double height);
void rotateHandle(cairo_t* cr, double s, double width, double height);
void rectangle(cairo_t* cr, const ElementProperties& p, double width, double height);
void circle(cairo_t* cr, const ElementProperties& p, double width, double height);
void triangle(cairo_t* cr, const ElementProperties& p);
void line(cairo_t* cr, const ElementProperties& p, double width, double height);
// The box outline with both diagonals.
void crossedBox(cairo_t* cr, Color color, double lineWidth, double width, double height);
// The part crop of the picture (in its pixels, shrunk by cropScale) fitted into the area.
void image(cairo_t* cr, cairo_surface_t* picture, ImageFit fit, Rect crop, double cropScale, double opacity,
           double width, double height);

// An element's fill: its first fill colour lightened by 255 − its first tint.
Color fillColor(const ElementProperties& p);
// Its crop rectangle in image pixels (the trim box of a placed PDF page when
// asked) and its crop scale.
Rect cropRect(const ElementProperties& p);
double cropScale(const ElementProperties& p);

}  // namespace painters
}  // namespace tavrix::lettrix
