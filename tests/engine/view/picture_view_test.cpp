// Where a zoomed and panned picture lies, how a strip of pages slides over
// time, and the rich-text document's blocks as the toolkit's views.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/async/virtual_scheduler.h"
#include "engine/view/animation.h"
#include "engine/view/basic_views.h"
#include "engine/view/build_owner.h"
#include "engine/view/layout_views.h"
#include "engine/view/page_slide.h"
#include "engine/view/picture_viewport.h"
#include "engine/view/recording_backend.h"
#include "engine/view/rich_document.h"
#include "engine/view/rich_text.h"

namespace engine::view {
namespace {

TEST(PictureViewportTest, APictureStartsAtItsShareOfTheFitCentredAndStaysWithinBounds) {
  PictureViewport vp;
  // The fit is the smaller of 800/1600 = 0.5 and 600/1000 = 0.6. The starting scale is 0.8 of
  // that, 0.4, which draws the picture 640 x 400 and leaves margins of (800 - 640) / 2 = 80 and
  // (600 - 400) / 2 = 100.
  vp.setSizes({800, 600}, {1600, 1000}, 0.8);
  EXPECT_DOUBLE_EQ(vp.fitScale(), 0.5);
  EXPECT_DOUBLE_EQ(vp.scale(), 0.4);
  EXPECT_EQ(vp.origin(), (Point{80, 100})) << "smaller than the view: centred";
  EXPECT_TRUE(vp.atOrBelowFit());

  // Zooming keeps the picture's point under the pointer in place.
  const Point at{400, 300};
  const Point before = vp.toPicture(at);
  // The factor multiplies the current scale: 0.4 * 4 = 1.6. The pointer is over picture point
  // (800, 500) before and after.
  vp.zoomAt(at, 4);
  EXPECT_DOUBLE_EQ(vp.scale(), 1.6);
  EXPECT_NEAR(vp.toPicture(at).x, before.x, 1e-9);
  EXPECT_NEAR(vp.toPicture(at).y, before.y, 1e-9);
  EXPECT_FALSE(vp.atOrBelowFit());

  // A larger picture pans, but opens no gap at an edge.
  vp.panBy(10000, 10000);
  EXPECT_EQ(vp.origin(), (Point{0, 0}));
  vp.panBy(-100000, -100000);
  // The lowest origin puts the picture's far edges on the view's: 800 - 2560 = -1760 and 600 -
  // 1600 = -1000.
  EXPECT_EQ(vp.origin(), (Point{800 - 1600 * 1.6, 600 - 1000 * 1.6}));

  // The scale keeps to its bounds.
  vp.zoomAt(at, 1000);
  EXPECT_DOUBLE_EQ(vp.scale(), PictureViewport::kMaxZoom);
  vp.zoomAt(at, 1e-6);
  EXPECT_DOUBLE_EQ(vp.scale(), 0.5 * PictureViewport::kMinShareOfFit);

  // The same sizes keep the place; new ones start over.
  vp.zoomAt(at, 3);
  const double kept = vp.scale();
  vp.setSizes({800, 600}, {1600, 1000}, 0.8);
  EXPECT_DOUBLE_EQ(vp.scale(), kept);
  // The fit is now min(400/1600, 600/1000) = 0.25, and a share of 1 starts right at it, dropping
  // the zoom kept above.
  vp.setSizes({400, 600}, {1600, 1000}, 1);
  EXPECT_DOUBLE_EQ(vp.scale(), 0.25);
}

TEST(PageSlideTest, AStripSlidesToAPageInItsDurationOnAnEaseAndANewSlideStartsWhereTheLastOneIs) {
  using std::chrono::milliseconds;
  // Time moves only through advance, so each frame's position can be compared with an exact point
  // on the curve.
  engine::async::VirtualScheduler scheduler;
  engine::async::ScopedScheduler scoped{scheduler};
  SchedulerTickSource ticks;
  int moves = 0;
  PageSlide slide(ticks, [&] { ++moves; });
  const auto frame = SchedulerTickSource::kFrame;
  const double ms = static_cast<double>(frame.count());

  // From page 0 to page 3 in 500 ms, past pages 1 and 2. The first frame
  // counts as the start.
  slide.slideTo(3, milliseconds(500));
  EXPECT_TRUE(slide.moving());
  EXPECT_EQ(slide.target(), 3);
  EXPECT_EQ(slide.position(), 0) << "nothing moves before the first frame";
  scheduler.advance(frame);
  EXPECT_EQ(slide.position(), 0);
  std::vector<double> seen{slide.position()};
  // i counts the frames after the starting one, so i * ms is the time slid so far. The limit of
  // 100 ends the loop should the slide never stop.
  for (int i = 1; slide.moving() && i < 100; ++i) {
    scheduler.advance(frame);
    seen.push_back(slide.position());
    // The last frame falls at 32 * 16 = 512 ms, past the duration, so the share of time is held at
    // 1.
    const double t = std::min(1.0, i * ms / 500);
    EXPECT_NEAR(slide.position(), 3 * curveAt(Curve::easeInOut, t), 1e-9) << "at " << i * ms << " ms";
  }
  EXPECT_EQ(seen.size(), 33u) << "500 ms of 16 ms frames, and the frame at the start";
  EXPECT_EQ(slide.position(), 3);
  EXPECT_FALSE(slide.moving());
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_LT(seen[4], 0.1) << "slow at first";
  // Frame 16 is at 256 ms, a little over half of 500, hence the wide tolerance.
  EXPECT_NEAR(seen[16], 1.5, 0.2) << "half way at half the time";
  EXPECT_GT(seen[28], 2.9) << "slow at the end";
  // The starting frame calls the callback too, although the position is still 0 then.
  EXPECT_EQ(moves, 33);
  scheduler.advance(milliseconds(200));
  EXPECT_EQ(moves, 33) << "a strip at rest costs no frames";

  // Turned back half way: the new slide starts where the strip is.
  slide.slideTo(5, milliseconds(500));
  // The first of the 16 frames only starts the clock, so 15 * 16 = 240 ms have passed, just short
  // of half way from 3 to 5.
  scheduler.advance(frame * 16);
  const double halfway = slide.position();
  EXPECT_GT(halfway, 3.5);
  EXPECT_LT(halfway, 4.5);
  // Asked while the slide to 5 still runs. Its own first frame is again only a start, which is why
  // the position must equal halfway exactly before it turns back.
  slide.slideTo(2, milliseconds(500));
  scheduler.advance(frame);
  EXPECT_EQ(slide.position(), halfway) << "no jump";
  scheduler.advance(frame);
  EXPECT_LT(slide.position(), halfway);
  scheduler.advance(milliseconds(600));
  EXPECT_EQ(slide.position(), 2);

  // No duration, or no way to go: it stands there at once.
  slide.slideTo(1, milliseconds(0));
  EXPECT_EQ(slide.position(), 1);
  EXPECT_FALSE(slide.moving());
  slide.slideTo(1, milliseconds(500));
  EXPECT_FALSE(slide.moving());
  slide.slideTo(4, milliseconds(500));
  slide.jumpTo(0);
  // Longer than the abandoned slide's 500 ms: had it survived the jump, the strip would now stand
  // at 4.
  scheduler.advance(milliseconds(600));
  EXPECT_EQ(slide.position(), 0) << "a jump ends the slide";
}

TEST(RichDocumentTest, BlocksBecomeRichTextsWhoseLinksCallTheHandler) {
  RecordingBackend backend;
  BuildOwner owner{backend};
  std::vector<std::string> opened;
  using Kind = RichBlock::Kind;
  owner.setRootView(
      RichDocument({.blocks = {{.kind = Kind::heading, .level = 1, .spans = {{.text = "Title"}}},
                               {.kind = Kind::paragraph, .spans = {{.text = "see "}, {.text = "here", .link = "https://x.test"}}},
                               {.kind = Kind::listItem, .marker = "1.", .spans = {{.text = "first"}}},
                               {.kind = Kind::quote, .children = {{.kind = Kind::paragraph, .spans = {{.text = "quoted"}}}}},
                               {.kind = Kind::table, .rows = {{{{.text = "h"}}}, {{{.text = "c"}}}}},
                               {.kind = Kind::code, .spans = {{.text = "x = 1"}}},
                               {.kind = Kind::rule}},
                    .style = {.size = 10},
                    .onLink = [&](const std::string& target) { opened.push_back(target); }}),
      backend.host());
  owner.drawFrame();
  std::vector<const RichTextView*> texts;
  // The checks below rely on the nodes being found in block order: 0 title, 1 paragraph, 2 item, 3
  // quote, 4 and 5 the cells, 6 code. The rule adds no rich text.
  for (const auto* node : backend.host().findAll<RichTextView>()) texts.push_back(node->viewAs<RichTextView>());
  ASSERT_EQ(texts.size(), 7u) << "title, paragraph, item, quote, two table cells, code";
  EXPECT_EQ(texts[0]->params.style.size, RichDocumentView::headingSize(1, 10));
  EXPECT_EQ(texts[0]->params.style.weight, 700);
  EXPECT_EQ(texts[1]->params.spans[1].link, "https://x.test");
  // Called by hand in place of a click, to show that the document hands its own handler down to
  // the text holding the link.
  texts[1]->params.onLink("https://x.test");
  EXPECT_EQ(opened, std::vector<std::string>{"https://x.test"});
  EXPECT_EQ(texts[4]->params.style.weight, 700) << "a table's first row is its head";
  EXPECT_NE(texts[5]->params.style.weight, 700) << "a table's body row is not bold";
  EXPECT_EQ(texts[6]->params.style.family, "monospace");
  EXPECT_FALSE(texts[6]->params.wrap) << "code keeps its lines";
  // The list item's marker is a plain TextView beside the item's rich text, so it is not among the
  // seven above.
  bool marker = false;
  for (const auto* node : backend.host().findAll<TextView>()) marker |= node->viewAs<TextView>()->params.text == "1.";
  EXPECT_TRUE(marker);
}

}  // namespace
}  // namespace engine::view
