// The canvas's drawings, made on offscreen pictures and read back pixel by
// pixel (at four pixels a unit, so that hairlines cover whole pixels).

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "editor/canvas/canvas_geometry.h"
#include "editor/canvas/canvas_painters.h"
#include "editor/canvas/scene_painter.h"
#include "editor/lettrix/models/element_properties.h"
#include "editor/lettrix/providers/lettrix_providers.h"
#include "editor/rich_text_editor/controllers/zq_rich_text_controller.h"
#include "tests/editor/canvas_fixture.h"
#include "tests/support/picture_bytes.h"

namespace tavrix::lettrix {
namespace {

// Points and sizes are given in units and multiplied by this: 200 by 100 units become 800 by 400
// pixels, and a stroke a quarter of a unit wide fills one pixel.
constexpr double kZoom = 4;

// A white picture of the area (in units) drawn by fn.
struct Picture {
  // White goes on before the scale is set, and fn then draws in units. The context is destroyed
  // and the surface flushed before anything reads its bytes, since cairo may hold drawing back
  // until then.
  Picture(double width, double height, const std::function<void(cairo_t*)>& fn)
      : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width * kZoom),
                                           static_cast<int>(height * kZoom))) {
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_scale(cr, kZoom, kZoom);
    fn(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
  }
  ~Picture() { cairo_surface_destroy(surface); }
  // Whether the pixel at the point (in units) is drawn darker than white.
  bool inked(double x, double y, std::uint32_t below = 0xF0) const {
    // Reads the lowest byte of the ARGB32 pixel, its blue. With the default limit 0xF0 a tint of
    // 0xF5 does not count; with 0xFF the slightest darkening does. Pure blue is not seen at all.
    // Nothing is clamped, so the point must lie inside the picture: (10, 50) reads pixel (40,
    // 200).
    const int px = static_cast<int>(x * kZoom), py = static_cast<int>(y * kZoom);
    const int stride = cairo_image_surface_get_stride(surface);
    const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface) + py * stride);
    return (row[px] & 0xFF) < below;
  }
  // The size is taken from this picture alone, so both must have been made equally large.
  bool sameAs(const Picture& other) const {
    const int size = cairo_image_surface_get_stride(surface) * cairo_image_surface_get_height(surface);
    return std::memcmp(cairo_image_surface_get_data(surface), cairo_image_surface_get_data(other.surface), size) == 0;
  }
  cairo_surface_t* surface;
};

TEST(CanvasPainters, RegistrationMarksOutlineThePageAndMarkItsCorners) {
  const Picture p(200, 100, [](cairo_t* cr) { painters::registrationMarks(cr, 200, 100); });
  // The page lies 10 units inside the picture on each side, so these are the middles of its four
  // edges.
  for (auto [x, y] : {std::pair{10.0, 50.0}, {190.0, 50.0}, {100.0, 10.0}, {100.0, 90.0}}) {
    EXPECT_TRUE(p.inked(x, y)) << "page edge at " << x << ", " << y;
  }
  EXPECT_FALSE(p.inked(100, 50));
  EXPECT_FALSE(p.inked(5, 50)) << "nothing beside the edge but the marks";
  // The top-right horizontal mark runs from (193, 10) to (200, 10), the mark
  // below the left edge from (10, 93) to (10, 100).
  EXPECT_TRUE(p.inked(196, 10));
  EXPECT_FALSE(p.inked(191.5, 5));
  EXPECT_TRUE(p.inked(10, 96));
}

TEST(CanvasPainters, GridLinesAtEverySpacingAndSideLinesToTheLast) {
  testing::CanvasHarness h;
  h.load(testing::lettrixDocument(testing::pageJson(
      "p1", 10, 10, 200, 200, R"({"type":"grid","id":"g","spacing":30,"size":{"width":50,"height":100},"children":[]})")));
  // Spacing 30 in a height of 100 gives lines at 0, 30, 60 and 90; 120 would be outside. The side
  // lines stop at 90, so y = 95 is blank at the left edge although the grid's box goes on to 100.
  const Picture p(50, 100, [&](cairo_t* cr) { painters::grid(cr, h.model(), h.element("g"), 50, 100); });
  // Faint (alpha 10) while nothing on its page is selected.
  for (double y : {0.1, 30.0, 60.0, 90.0}) EXPECT_TRUE(p.inked(25, y, 0xFF)) << "ruled line at " << y;
  for (double y : {15.0, 45.0, 75.0, 95.0}) EXPECT_FALSE(p.inked(25, y, 0xFF)) << "no line at " << y;
  EXPECT_TRUE(p.inked(0.05, 80, 0xFF));
  EXPECT_FALSE(p.inked(0.05, 95, 0xFF)) << "the side lines end at the last ruled line";
}

TEST(CanvasPainters, AGridFinerThanAPixelRulesAtMostEveryPixelAndStaysFaint) {
  // Spacings far below a pixel (at four pixels a unit): a stored 1e-7 would
  // be a thousand million lines, each darkening the pixels once more.
  for (const char* spacing : {"0.01", "1e-7"}) {
    testing::CanvasHarness h;
    // The spacing stays text, because std::to_string would turn 1e-7 into zero. At 0.01 unit, 25
    // lines would fall on each pixel row if they were not thinned out.
    h.load(testing::lettrixDocument(testing::pageJson(
        "p1", 10, 10, 200, 200,
        std::string(R"({"type":"grid","id":"g","spacing":)") + spacing +
            R"(,"size":{"width":50,"height":100},"children":[]})")));
    const Picture p(50, 100, [&](cairo_t* cr) { painters::grid(cr, h.model(), h.element("g"), 50, 100); });
    for (double y : {10.0, 50.0, 99.0}) {
      EXPECT_TRUE(p.inked(25, y, 0xFF)) << spacing << ": ruled at " << y;
      EXPECT_FALSE(p.inked(25, y, 0xE0)) << spacing << ": faint as one line is, at " << y;
    }
  }
}

TEST(CanvasPainters, EllipseAndCircleDrawAlikeAndUnfilledShapesDrawNothing) {
  ElementProperties shape;
  shape.size = {60, 40};
  shape.fillColors = {Color{0.2, 0.4, 0.8, 1}};
  shape.strokeWidth = 2;
  shape.type = ElementType::circle;
  const Picture circle(60, 40, [&](cairo_t* cr) { painters::circle(cr, shape, 60, 40); });
  shape.type = ElementType::ellipse;
  const Picture ellipse(60, 40, [&](cairo_t* cr) { painters::circle(cr, shape, 60, 40); });
  EXPECT_TRUE(circle.sameAs(ellipse));
  EXPECT_TRUE(circle.inked(30, 20));
  // (1, 1) is in the box but outside the ellipse: 29/30 squared plus 19/20 squared is about 1.84,
  // more than 1.
  EXPECT_FALSE(circle.inked(1, 1));

  // The stroke width of 2 stays set, so the blank result expected covers outlines as well as
  // fills.
  shape.fillColors.clear();
  const Picture blank(60, 40, [](cairo_t*) {});
  const Picture empty(60, 40, [&](cairo_t* cr) {
    painters::rectangle(cr, shape, 60, 40);
    painters::circle(cr, shape, 60, 40);
    shape.size = {60, 40};
    painters::triangle(cr, shape);
  });
  EXPECT_TRUE(empty.sameAs(blank));
}

// The canvas painted onto a picture of width by height pixels.
struct CanvasPicture {
  // The harness settles before the painting, so changes and actions fired just before are taken
  // in. One CanvasPicture is one call of paint, which the tests of drawing over frames count on.
  CanvasPicture(testing::CanvasHarness& h, int width, int height)
      : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {
    h.settle();
    cairo_t* cr = cairo_create(surface);
    h.canvas().paint(cr, width, height);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
  }
  ~CanvasPicture() { cairo_surface_destroy(surface); }
  // The mask drops alpha and leaves 0xRRGGBB. A pixel that was not painted is zero and so reads as
  // black, not white.
  std::uint32_t at(int x, int y) const {
    const auto* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
  }
  // The longest run of one colour other than white within the rows and columns.
  int longestInkedRun(int left, int top, int right, int bottom) const {
    int longest = 0;
    for (int y = top; y < bottom; ++y) {
      int run = 0;
      for (int x = left; x < right; ++x) {
        // A run restarts at 1 when the colour changes: white, blue, blue, red gives 1, 1, 2, 1 and
        // the answer 2. The check against left keeps the comparison inside the area. Mixed colours
        // at edges break a run, so a solid bar scores long and letters score short.
        run = at(x, y) != 0xFFFFFF && x > left && at(x, y) == at(x - 1, y) ? run + 1 : 1;
        if (at(x, y) != 0xFFFFFF) longest = std::max(longest, run);
      }
    }
    return longest;
  }
  // Right and bottom are left out of the area. Grey beside the sheets counts as ink too, so the
  // area must lie on white paper.
  bool inkedBetween(int left, int top, int right, int bottom) const {
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) {
        if (at(x, y) != 0xFFFFFF) return true;
      }
    }
    return false;
  }
  cairo_surface_t* surface;
};

// The markup sits inside a JSON string, so its quotes need the backslashes that the raw literals
// keep. The words go in unescaped.
std::string textJson(const std::string& id, double x, double y, double w, double h, double size, const std::string& words) {
  return R"({"type":"text","id":")" + id + R"(","offset":{"dx":)" + std::to_string(x) + R"(,"dy":)" + std::to_string(y) +
         R"(},"size":{"width":)" + std::to_string(w) + R"(,"height":)" + std::to_string(h) +
         R"(},"fillColors":["#FFFFFFFF"],"text":"<span><fs value=\")" + std::to_string(size) + R"(\">)" + words + R"(</fs></span>","children":[]})";
}

TEST(ScenePainting, ATextTooSmallToReadIsABarALineAndZoomedInItsLetters) {
  testing::CanvasHarness h;
  // The page's paper starts at (20, 20) of the view.
  h.load(testing::lettrixDocument(testing::pageJson("p1", 10, 10, 300, 200, textJson("t", 10, 10, 100, 20, 3, "MMMM MMMM"))));
  h.canvas().resized({400, 300});
  const auto width = h.canvas().textController("t")->lineWidths().front();
  {
    const CanvasPicture small(h, 400, 300);
    // The text's box covers (30, 30) to (130, 50): page offset 10, margin 10, own offset 10. The
    // area looked at lies 2 pixels inside it.
    EXPECT_GE(small.longestInkedRun(32, 32, 128, 48), static_cast<int>(width * 0.9)) << "one bar across both words";
  }
  // Zoom 4 and a shift of -100 put the box's corner at 4 * 30 - 100 = 20 and its lower edge at 4 *
  // 50 - 100 = 100; its right edge at 420 is beyond the view.
  h.model().setScale(h.context(), 4);
  h.model().setOffset(h.context(), {-100, -100});
  const CanvasPicture large(h, 400, 300);
  EXPECT_TRUE(large.inkedBetween(24, 24, 396, 96)) << "the letters are drawn";
  // Two equal words with a space between them are each shorter than half the line, so a run of
  // half the line would mean that the bar was still drawn.
  EXPECT_LT(large.longestInkedRun(24, 24, 396, 96), static_cast<int>(width * 4 * 0.5)) << "the space parts the words";
}

TEST(ScenePainting, WhatReachesIntoTheViewIsDrawnAndWhatIsBelowAPixelIsADot) {
  testing::CanvasHarness h;
  const std::string words =
      "one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen sixteen seventeen";
  h.load(testing::lettrixDocument(testing::pageJson(
      "p1", 10, 10, 400, 300,
      testing::rectJson("edge", 170, 50, 40, 20) + "," + testing::rectJson("speck", 100, 100, 0.5, 0.5) + "," +
          textJson("overflow", 10, 0, 60, 4, 8, words))));
  h.canvas().resized({200, 200});
  // Moved up by 60: the text's box ends 36 pixels above the view, its lines run on into it.
  h.model().setOffset(h.context(), {0, -60});
  const CanvasPicture view(h, 200, 200);
  EXPECT_TRUE(view.inkedBetween(20, 1, 90, 10)) << "the lines that run out of the text's box";
  // The rectangle covers x 190 to 230 and, after the shift, y 10 to 30, so this pixel is inside it
  // and inside the view, which is 200 wide.
  const std::uint32_t edge = view.at(195, 15);
  EXPECT_EQ(edge, 0x1E90FFu) << "the rectangle across the view's right edge";
  // The speck's corner comes to (120, 60) and covers a quarter of that pixel. Its colour 1E90FF
  // and the white paper both have blue FF, so a mix of them keeps it while red and green fall; a
  // grey dot would not.
  const std::uint32_t speck = view.at(120, 60);
  EXPECT_NE(speck, 0xFFFFFFu) << "the speck's pixel is tinted";
  EXPECT_EQ(speck & 0xFF, 0xFFu) << "with its blue";
  EXPECT_EQ(view.at(122, 60), 0xFFFFFFu);
}

// Fractional sizes and a fill of alpha C0, about three quarters, give mixed colours at edges and
// overlaps, so a changed place or drawing order shows in a pixel comparison.
std::string shapeJson(const std::string& type, const std::string& id, double x, double y, double angle) {
  return R"({"type":")" + type + R"(","id":")" + id + R"(","offset":{"dx":)" + std::to_string(x) + R"(,"dy":)" +
         std::to_string(y) + R"(},"size":{"width":40.5,"height":30.25},"angle":)" + std::to_string(angle) +
         R"(,"strokeWidth":1.5,"strokeColor":"FF0057B8","fillColors":["#C0E91E63"],"children":[]})";
}

bool samePixels(const CanvasPicture& a, const CanvasPicture& b) {
  const int size = cairo_image_surface_get_stride(a.surface) * cairo_image_surface_get_height(a.surface);
  return std::memcmp(cairo_image_surface_get_data(a.surface), cairo_image_surface_get_data(b.surface), size) == 0;
}

TEST(ScenePainting, ADragStepOverTheKeptPictureIsTheWholeDrawing) {
  struct Case {
    const char* moved;
    Offset to;
    const char* alsoMoved;  // another element moved in the same step, or null
  };
  const Case cases[] = {
      {"a", {55.5, 42.25}, nullptr},   // over its neighbours
      {"c", {3, 150}, nullptr},        // a turned shape across the page's edge
      {"e", {120.75, 20}, nullptr},    // a text
      {"a", {30, 30}, "d"},            // what the kept picture shows changed as well
  };
  for (const auto& c : cases) {
    testing::CanvasHarness h;
    h.load(testing::lettrixDocument(
        testing::pageJson("p1", 10, 10, 300, 200,
                          shapeJson("rectangle", "a", 20, 20, 0) + "," + shapeJson("ellipse", "b", 50, 35, 0) + "," +
                              shapeJson("triangle", "c", 80, 60, 30) + "," + shapeJson("rectangle", "d", 60, 50, 15) +
                              "," + textJson("e", 100, 100, 80, 30, 8, "Some words")) +
        "," + testing::pageJson("p2", 10, 230, 300, 200, shapeJson("circle", "f", 10, 10, 0))));
    h.canvas().resized({400, 300});
    h.bus.fire(SelectByIdAction(c.moved));
    const CanvasPicture start(h, 400, 300);
    // Read after the first painting, because that one may itself draw the kept picture. From here
    // a lone move of the selected element must add no kept drawing, while moving another element
    // as well must add one.
    const int kept = h.canvas().scenePainter().keptDrawings();
    h.element(c.moved).setOffset(h.context(), c.to);
    if (c.alsoMoved) h.element(c.alsoMoved).setOffset(h.context(), {c.to.dy, c.to.dx});
    const CanvasPicture step(h, 400, 300);
    EXPECT_EQ(h.canvas().scenePainter().keptDrawings(), kept + (c.alsoMoved ? 1 : 0)) << c.moved;
    // If the move were not drawn at all, step and whole would still agree; this check rules that
    // out.
    EXPECT_FALSE(samePixels(start, step)) << c.moved;
    h.canvas().scenePainter().invalidate();
    const CanvasPicture whole(h, 400, 300);
    EXPECT_TRUE(samePixels(step, whole)) << c.moved << " moved to " << c.to.dx << ", " << c.to.dy;
  }
}

std::string threePagesOfShapes() {
  std::string pages;
  for (int page = 0; page < 3; ++page) {
    std::string shapes;
    for (int i = 0; i < 24; ++i) {
      static const char* const kinds[] = {"rectangle", "ellipse", "triangle", "circle"};
      const std::string id = "s" + std::to_string(page) + "-" + std::to_string(i);
      // Six columns and four rows, by whole division: i = 7 is column 1, row 1, at (27.5, 26.25),
      // turned by 20 degrees. Shapes of 40.5 by 30.25 stand 22.5 by 21.25 apart and so overlap,
      // which makes their order visible.
      shapes += (i ? "," : "") + shapeJson(kinds[i % 4], id, 5 + i % 6 * 22.5, 5 + i / 6 * 21.25, i % 3 * 20);
    }
    shapes += "," + textJson("t" + std::to_string(page), 20, 100, 100, 30, 8, "Some words");
    // The sheets begin at y 20, 170 and 320, so the third is below a view 300 pixels high at zoom
    // 1.
    pages += (page ? "," : "") + testing::pageJson("p" + std::to_string(page), 10, 10 + page * 150, 180, 140, shapes);
  }
  return testing::lettrixDocument(pages);
}

// The first frame onto the view itself (from no elements in view on) or into
// the kept picture (never).
constexpr std::size_t kDirect = 0, kThroughKept = std::numeric_limits<std::size_t>::max();

TEST(ScenePainting, APictureDrawnOverFramesEndsAsTheOneDrawnAtOnce) {
  const std::string document = threePagesOfShapes();
  constexpr double kAtOnce = std::numeric_limits<double>::infinity();
  for (const auto& [selected, directFrom] :
       {std::pair{"", kThroughKept}, {"s1-7", kThroughKept}, {"", kDirect}, {"s1-7", kDirect}}) {
    testing::CanvasHarness atOnce;
    atOnce.load(document);
    atOnce.canvas().resized({400, 300});
    atOnce.canvas().scenePainter().setFrameBudget(kAtOnce, kAtOnce);
    if (*selected) atOnce.bus.fire(SelectByIdAction(selected));
    const CanvasPicture whole(atOnce, 400, 300);
    EXPECT_FALSE(atOnce.canvas().scenePainter().unfinished());

    testing::CanvasHarness h;
    h.load(document);
    h.canvas().resized({400, 300});
    // One element a frame.
    h.canvas().scenePainter().setFrameBudget(0, 0, directFrom);
    if (*selected) h.bus.fire(SelectByIdAction(selected));
    auto& painter = h.canvas().scenePainter();
    {
      const CanvasPicture first(h, 400, 300);
      EXPECT_TRUE(painter.unfinished()) << selected;
      EXPECT_FALSE(samePixels(first, whole)) << selected;
      // Every sheet in view and its frame are there from the first frame.
      for (int page = 0; page < 2; ++page) {
        const int top = 20 + page * 150;
        EXPECT_EQ(first.at(20 + 170, top + 70), 0xFFFFFFu) << "sheet " << page;
        EXPECT_EQ(first.at(20 + 185, top + 70), 0xEEEEEEu) << "beside sheet " << page;
        EXPECT_NE(first.at(20, top + 70), whole.at(20 + 185, top + 70)) << "edge of sheet " << page;
        EXPECT_EQ(first.at(20, top + 70), whole.at(20, top + 70)) << "edge of sheet " << page;
      }
    }
    int frames = 1;
    while (painter.unfinished() && frames < 500) {
      const CanvasPicture next(h, 400, 300);
      ++frames;
    }
    // The two sheets in view hold 25 elements each, so at one element a frame the work cannot fit
    // into 24 frames.
    EXPECT_GT(frames, 24) << selected;
    const CanvasPicture last(h, 400, 300);
    EXPECT_FALSE(painter.unfinished());
    EXPECT_TRUE(samePixels(last, whole)) << selected << " from " << directFrom;
    // Drawn whole once, the document's pictures are drawn at once.
    h.model().setScale(h.context(), 1.5);
    // The budget is still 0 here, so finishing in one frame shows that the zoomed drawing is no
    // longer spread.
    const CanvasPicture zoomed(h, 400, 300);
    EXPECT_FALSE(painter.unfinished()) << selected;
  }
}

TEST(ScenePainting, AFirstFrameOntoTheViewIsTheOneThroughTheKeptPicture) {
  const std::string document = threePagesOfShapes();
  struct Case {
    double scale;
    Offset shift;
    const char* selected;
  };
  for (const Case c : {Case{1, {0, 0}, ""}, Case{1.37, {3.3, -7.6}, ""}, Case{0.61, {-0.45, 12.2}, "s0-3"},
                       Case{2.2, {-40.3, -10.1}, "s0-0"}}) {
    // Held by pointer, because the vector may move its entries when it grows and a CanvasPicture
    // owns its surface. Entry 0 is drawn through the kept picture, entry 1 straight onto the view.
    std::vector<std::unique_ptr<CanvasPicture>> first;
    for (const std::size_t directFrom : {kThroughKept, kDirect}) {
      testing::CanvasHarness h;
      h.load(document);
      h.canvas().resized({400, 300});
      h.model().setScale(h.context(), c.scale);
      h.model().setOffset(h.context(), c.shift);
      if (*c.selected) h.bus.fire(SelectByIdAction(c.selected));
      h.canvas().scenePainter().setFrameBudget(0, 0, directFrom);
      first.push_back(std::make_unique<CanvasPicture>(h, 400, 300));
      EXPECT_TRUE(h.canvas().scenePainter().unfinished());
    }
    EXPECT_TRUE(samePixels(*first[0], *first[1])) << "at zoom " << c.scale;
  }
}

TEST(ScenePainting, TheGreyAroundTheSheetsIsTheGreyPaintedWholeBelowThem) {
  // An opaque sheet, a translucent one and one reaching out of the view, at
  // zooms and shifts that put the sheets' edges within pixels.
  std::string translucent = testing::pageJson("p1", 10, 10, 150, 120);
  // Both colours are 9 characters long, so the count fits. Alpha 80 lets about half of the grey
  // shine through.
  translucent.replace(translucent.find("#FFFFFFFF"), 9, "#80E91E63");
  const std::string document = testing::lettrixDocument(testing::pageJson("p0", 10, 10, 180, 140) + "," + translucent +
                                                        "," + testing::pageJson("p2", 10, 10, 300, 90));
  struct Case {
    double scale;
    Offset shift;
  };
  for (const Case c : {Case{1, {0, 0}}, Case{1.37, {3.3, -7.6}}, Case{0.61, {-0.45, 12.2}}}) {
    testing::CanvasHarness h;
    h.load(document);
    h.canvas().resized({400, 300});
    h.model().setScale(h.context(), c.scale);
    h.model().setOffset(h.context(), c.shift);
    const CanvasPicture painted(h, 400, 300);
    // Used for a surface of the right size and format; the opaque grey covers all that the canvas
    // painted on it.
    const CanvasPicture reference(h, 400, 300);
    cairo_t* cr = cairo_create(reference.surface);
    cairo_set_source_rgb(cr, 0.93, 0.93, 0.93);
    cairo_paint(cr);
    const Affine toView = documentToView(h.model());
    // cairo_matrix_t takes xx, yx, xy, yy, x0, y0 in this order. From here on drawing is in
    // document units, until the matrix is reset for the frame.
    cairo_matrix_t m{toView.a, toView.b, toView.c, toView.d, toView.e, toView.f};
    cairo_transform(cr, &m);
    std::vector<Rect> areas;
    for (const char* id : {"p0", "p1", "p2"}) {
      const auto& p = h.element(id).properties();
      const Color fill = painters::fillColor(p);
      cairo_set_source_rgba(cr, fill.r, fill.g, fill.b, fill.a);
      // Places are read from the loaded elements, not from the JSON. A sheet lies kPageMargin
      // inside its page's area: with a margin of 10, a page at (10, 10) of 180 by 140 has its
      // sheet at (20, 20) to (200, 160) and its area at (10, 10) to (210, 170).
      cairo_rectangle(cr, p.offset.dx + kPageMargin, p.offset.dy + kPageMargin, p.size.width, p.size.height);
      cairo_fill(cr);
      areas.push_back({p.offset.dx, p.offset.dy, p.offset.dx + p.size.width + 2 * kPageMargin,
                       p.offset.dy + p.size.height + 2 * kPageMargin});
    }
    painters::registrationMarks(cr, areas);
    cairo_identity_matrix(cr);
    painters::canvasFrame(cr, 400, 300);
    cairo_destroy(cr);
    cairo_surface_flush(reference.surface);
    EXPECT_TRUE(samePixels(painted, reference)) << "at zoom " << c.scale;
  }
}

TEST(CanvasPainters, HandlesAndFramesKeepTheirSizeOnScreen) {
  // At zoom 2 the handles are 3 units wide: 6 pixels on screen.
  const Picture p(40, 40, [](cairo_t* cr) { painters::sizeHandles(cr, 2, false, 40, 40); });
  // The 2 passed in is the canvas's zoom, not the picture's scale, which stays 4: the handle's 3
  // units cover picture pixels 0 to 11, and 3.5 falls on pixel 14.
  EXPECT_TRUE(p.inked(0.05, 1.5));
  EXPECT_TRUE(p.inked(2.95, 1.5));
  EXPECT_FALSE(p.inked(3.5, 1.5));
  const Picture frame(40, 40, [](cairo_t* cr) { painters::selected(cr, 2, 40, 40); });
  EXPECT_TRUE(frame.inked(1.5, 20));
  EXPECT_TRUE(frame.inked(3, 20));
  EXPECT_FALSE(frame.inked(2.25, 20));
}

TEST(CanvasPainters, CropRectangleOfATrimmedPdfPage) {
  ElementProperties p;
  p.useTrimbox = true;
  p.mediabox = {0, 0, 600, 800};
  p.trimbox = {10, 10, 590, 790};
  p.imageSize = {1200, 1600};
  // The picture has 2 pixels per unit of the media box (1200 / 600), so the trim box's 10 to 590
  // becomes 20 to 1180, and its 10 to 790 becomes 20 to 1580.
  EXPECT_EQ(painters::cropRect(p), (Rect{20, 20, 1180, 1580}));
  p.imageFit = ImageFit::none;
  p.imageOffset = {5, 5};
  // Without a fit the picture's offset of 5 is added to all four sides.
  EXPECT_EQ(painters::cropRect(p), (Rect{25, 25, 1185, 1585}));
  p.trimbox = {};
  // An empty trim box counts as none even with useTrimbox set: the whole picture, moved by 5.
  EXPECT_EQ(painters::cropRect(p), (Rect{5, 5, 1205, 1605}));
}

// A template's picture goes through the toolkit's bounded decoder: a few
// bytes that claim 20,000 by 20,000 pixels are refused before any pixel is
// read (the canvas shows the failed picture, and says it is too large, where
// bytes that are no picture cannot be read), and a large picture keeps the
// pixels a viewer shows while it still covers its own size.
TEST(ScenePictures, APictureIsDecodedWithinTheDecodersBounds) {
  bool tooLarge = false;
  EXPECT_EQ(decodePicture({.bytes = test_pictures::pngClaiming(20000, 20000)}, &tooLarge), nullptr);
  EXPECT_TRUE(tooLarge);
  const auto noPicture = std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>{'n', 'o', 'p', 'e'});
  // tooLarge is still true from the call before, so the decoder has to clear it itself.
  EXPECT_EQ(decodePicture({.bytes = noPicture}, &tooLarge), nullptr);
  EXPECT_FALSE(tooLarge);

  const auto large = decodePicture({.bytes = test_pictures::png(0x336699, 6000, 3000)});
  ASSERT_NE(large, nullptr);
  // 6000 by 3000 is scaled by 4096 / 6000, which makes 3000 into 2048.
  EXPECT_EQ(cairo_image_surface_get_width(large.get()), 4096);
  EXPECT_EQ(cairo_image_surface_get_height(large.get()), 2048);
  double sx = 0, sy = 0;
  cairo_surface_get_device_scale(large.get(), &sx, &sy);
  // The device scale holds the reduction, about 0.683, so dividing by it gives the picture's own
  // size back.
  EXPECT_DOUBLE_EQ(cairo_image_surface_get_width(large.get()) / sx, 6000);
  EXPECT_DOUBLE_EQ(cairo_image_surface_get_height(large.get()) / sy, 3000);

  const auto small = decodePicture({.bytes = test_pictures::png(0xFF0000, 20, 10)});
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(cairo_image_surface_get_width(small.get()), 20);
  cairo_surface_get_device_scale(small.get(), &sx, &sy);
  EXPECT_EQ(sx, 1);
  cairo_surface_flush(small.get());
  const auto* pixel = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(small.get()));
  EXPECT_EQ(pixel[0] & 0xFFFFFF, 0xFF0000u) << "the colour kept";
  EXPECT_EQ(decodePicture({.bytes = std::make_shared<const std::vector<std::uint8_t>>(10, 0x41)}), nullptr);
}

}  // namespace
}  // namespace tavrix::lettrix
