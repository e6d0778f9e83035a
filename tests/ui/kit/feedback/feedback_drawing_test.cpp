// The feedback overlay's strokes: their paint, undo and clear, and how they
// are drawn.

#include <gtest/gtest.h>
#include <cairo.h>

#include <memory>

#include "tests/core/reactive/view_harness.h"
#include "engine/view/interaction_views.h"
#include "ui/kit/feedback/painter.h"
#include "ui/kit/feedback/painter_controller.h"

namespace tavrix {
namespace {

namespace view = engine::view;

// Checks the painter at three levels: the history of strokes, the pixels they leave on a cairo
// image, and the pointer events that create them. The controller holds the current paint and the
// history; a stroke opens with add, grows with updateCurrent and closes with endStroke. Both
// colours are fully opaque, so the drawing test can compare them with pixels directly.
const Color kDrawingRed = colorFromArgb32(0xFFF44336);
const Color kDrawingBlue = colorFromArgb32(0xFF2196F3);

// Draws one finished stroke. At least one point is required, since front() on an empty vector is
// undefined. Without endStroke the next start would be ignored.
void stroke(PainterController& painter, std::vector<StrokePoint> points) {
  painter.history().add(points.front());
  for (std::size_t i = 1; i < points.size(); ++i) painter.history().updateCurrent(points[i]);
  painter.history().endStroke();
}

TEST(PainterControllerTest, EachStrokeKeepsThePaintItWasStartedWith) {
  PainterController painter;
  stroke(painter, {{0, 0}, {5, 5}});
  EXPECT_EQ(painter.history().strokes()[0].paint, StrokePaint{}) << "never set: the default paint, filled black";
  painter.setThickness(5);
  painter.setDrawColor(kDrawingRed);
  stroke(painter, {{1, 1}, {9, 9}});
  painter.setDrawColor(kDrawingBlue);
  stroke(painter, {{2, 2}, {8, 8}});
  const auto& strokes = painter.history().strokes();
  ASSERT_EQ(strokes.size(), 3u);
  // Setting thickness and colour also turns the default filled paint into an outline with round
  // ends.
  EXPECT_EQ(strokes[1].paint, (StrokePaint{.color = kDrawingRed, .outline = true, .width = 5, .roundEnds = true}));
  EXPECT_EQ(strokes[2].paint.color, kDrawingBlue);
  EXPECT_EQ(strokes[1].path, (std::vector<StrokePoint>{{1, 1}, {9, 9}}));
}

TEST(PainterControllerTest, UndoAndClearWaitWhileAStrokeIsDrawnAndAlwaysNotify) {
  PainterController painter;
  int notified = 0;
  painter.addListener([&] { ++notified; });
  painter.undo();
  EXPECT_EQ(notified, 1) << "undo on an empty history still notifies";
  stroke(painter, {{0, 0}, {1, 1}});
  // Opens a second stroke and leaves it open, so undo and clear must keep the count at 2. After
  // endStroke, undo brings it to 1 and clear to 0.
  painter.history().add({3, 3});
  painter.history().add({4, 4});
  EXPECT_EQ(painter.history().strokes().size(), 2u) << "a second start during a stroke is ignored";
  painter.undo();
  painter.clear();
  EXPECT_EQ(painter.history().strokes().size(), 2u);
  painter.history().endStroke();
  painter.undo();
  EXPECT_EQ(painter.history().strokes().size(), 1u);
  painter.clear();
  EXPECT_TRUE(painter.history().strokes().empty());
  painter.history().updateCurrent({5, 5});
  EXPECT_TRUE(painter.history().strokes().empty()) << "no stroke to draw on";
}

// The colour of one pixel of an ARGB image.
std::uint32_t pixel(cairo_surface_t* surface, int x, int y) {
  // Cairo may hold back drawing, so it has to be flushed before the memory is read. The stride
  // counts bytes, hence the row is found on the byte pointer before the cast to 32-bit pixels.
  cairo_surface_flush(surface);
  auto* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
  return reinterpret_cast<std::uint32_t*>(row)[x];
}

TEST(PainterControllerTest, StrokesAreDrawnOldestFirstEachInItsOwnPaint) {
  PainterController painter;
  painter.setThickness(6);
  painter.setDrawColor(kDrawingRed);
  stroke(painter, {{0, 10}, {40, 10}});
  painter.setDrawColor(kDrawingBlue);
  stroke(painter, {{20, 0}, {20, 40}});
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 40);
  cairo_t* cr = cairo_create(surface);
  painter.history().draw(cr);
  // At width 6 the red line covers y 7 to 13 and the blue one x 17 to 23, so the sampled points
  // lie clear of blended edges.
  EXPECT_EQ(pixel(surface, 5, 10), 0xFFF44336u);
  EXPECT_EQ(pixel(surface, 20, 10), 0xFF2196F3u) << "the newer stroke lies on top";
  EXPECT_EQ(pixel(surface, 20, 30), 0xFF2196F3u);
  EXPECT_EQ(pixel(surface, 5, 30), 0u);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

class PainterViewTest : public testing::ViewHarness {};

TEST_F(PainterViewTest, PressingAndDraggingDrawsAStroke) {
  auto painter = std::make_shared<PainterController>();
  pump(std::make_shared<Painter>(painter));
  const auto& gesture = backend.host().findAll<view::GestureView>().at(0)->viewAs<view::GestureView>()->params;
  // Moves before the press and after the release must add nothing, and the press with button 3
  // must start no stroke.
  gesture.onPointerMove({.x = 1, .y = 1});
  gesture.onPointerDown({.x = 2, .y = 3, .button = 1});
  gesture.onPointerMove({.x = 6, .y = 7});
  gesture.onPointerUp({.x = 6, .y = 7, .button = 1});
  gesture.onPointerMove({.x = 9, .y = 9});
  gesture.onPointerDown({.x = 2, .y = 3, .button = 3});
  ASSERT_EQ(painter->history().strokes().size(), 1u);
  EXPECT_EQ(painter->history().strokes()[0].path, (std::vector<StrokePoint>{{2, 3}, {6, 7}}));
  EXPECT_FALSE(painter->history().inStroke());
}

}  // namespace
}  // namespace tavrix
