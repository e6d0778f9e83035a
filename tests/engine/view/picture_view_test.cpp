// Where a zoomed and panned picture lies, and the rich-text document's
// blocks as the toolkit's views.

#include <gtest/gtest.h>

#include "engine/view/basic_views.h"
#include "engine/view/build_owner.h"
#include "engine/view/layout_views.h"
#include "engine/view/picture_viewport.h"
#include "engine/view/recording_backend.h"
#include "engine/view/rich_document.h"
#include "engine/view/rich_text.h"

namespace engine::view {
namespace {

TEST(PictureViewportTest, APictureStartsAtItsShareOfTheFitCentredAndStaysWithinBounds) {
  PictureViewport vp;
  vp.setSizes({800, 600}, {1600, 1000}, 0.8);
  EXPECT_DOUBLE_EQ(vp.fitScale(), 0.5);
  EXPECT_DOUBLE_EQ(vp.scale(), 0.4);
  EXPECT_EQ(vp.origin(), (Point{80, 100})) << "smaller than the view: centred";
  EXPECT_TRUE(vp.atOrBelowFit());

  // Zooming keeps the picture's point under the pointer in place.
  const Point at{400, 300};
  const Point before = vp.toPicture(at);
  vp.zoomAt(at, 4);
  EXPECT_DOUBLE_EQ(vp.scale(), 1.6);
  EXPECT_NEAR(vp.toPicture(at).x, before.x, 1e-9);
  EXPECT_NEAR(vp.toPicture(at).y, before.y, 1e-9);
  EXPECT_FALSE(vp.atOrBelowFit());

  // A larger picture pans, but opens no gap at an edge.
  vp.panBy(10000, 10000);
  EXPECT_EQ(vp.origin(), (Point{0, 0}));
  vp.panBy(-100000, -100000);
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
  vp.setSizes({400, 600}, {1600, 1000}, 1);
  EXPECT_DOUBLE_EQ(vp.scale(), 0.25);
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
  for (const auto* node : backend.host().findAll<RichTextView>()) texts.push_back(node->viewAs<RichTextView>());
  ASSERT_EQ(texts.size(), 7u) << "title, paragraph, item, quote, two table cells, code";
  EXPECT_EQ(texts[0]->params.style.size, RichDocumentView::headingSize(1, 10));
  EXPECT_EQ(texts[0]->params.style.weight, 700);
  EXPECT_EQ(texts[1]->params.spans[1].link, "https://x.test");
  texts[1]->params.onLink("https://x.test");
  EXPECT_EQ(opened, std::vector<std::string>{"https://x.test"});
  EXPECT_EQ(texts[4]->params.style.weight, 700) << "a table's first row is its head";
  EXPECT_NE(texts[5]->params.style.weight, 700) << "a table's body row is not bold";
  EXPECT_EQ(texts[6]->params.style.family, "monospace");
  EXPECT_FALSE(texts[6]->params.wrap) << "code keeps its lines";
  bool marker = false;
  for (const auto* node : backend.host().findAll<TextView>()) marker |= node->viewAs<TextView>()->params.text == "1.";
  EXPECT_TRUE(marker);
}

}  // namespace
}  // namespace engine::view
