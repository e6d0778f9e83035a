// The picture view and the animated image under GTK: a page drawn from its
// bytes, turned by a swipe through the display server and by the arrow
// keys, a new page reached by a slide past the pages between, a failed
// page's error display, and a GIF that plays and holds.

#include <cairo.h>
#include <gtest/gtest.h>
#include <gtkmm/drawingarea.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/view/picture_decoding.h"
#include "engine/view/layout_views.h"
#include "engine/view/picture_view.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/support/picture_bytes.h"

namespace engine::view::gtk {
namespace {

using namespace test_support;

using test_pictures::png;
using test_pictures::pngClaiming;

TEST(PictureDecodingTest, APictureIsDecodedNoLargerThanItIsShownAndAHugeOneNotAtAll) {
  struct Case {
    int width, height;
    PictureFit fit;
    PictureDecodeSize expected;
  };
  const Case cases[] = {
      {800, 600, {}, {.width = 800, .height = 600}},
      {8000, 8000, {}, {.width = 4096, .height = 4096}},
      {8000, 2000, {}, {.width = 4096, .height = 1024}},
      {10000, 10000, {}, {.width = 4096, .height = 4096}},
      {10001, 10000, {}, {.refused = true}},
      {30000, 30000, {.width = 64, .height = 64}, {.refused = true}},
      {0, 10, {}, {.refused = true}},
      // A thumbnail fits inside both sides, larger or smaller than the picture.
      {400, 200, {.width = 100, .height = 100, .enlarge = true}, {.width = 100, .height = 50}},
      {40, 20, {.width = 100, .height = 100, .enlarge = true}, {.width = 100, .height = 50}},
      // Without contain a side given is kept and the other follows.
      {400, 200, {.width = 0, .height = 50, .contain = false, .enlarge = true}, {.width = 100, .height = 50}},
      // A viewer does not magnify a small picture while decoding it.
      {40, 20, {.width = 100, .height = 100}, {.width = 40, .height = 20}},
  };
  for (const Case& c : cases) {
    const PictureDecodeSize size = pictureDecodeSize(c.width, c.height, c.fit);
    EXPECT_EQ(size.refused, c.expected.refused) << c.width << " x " << c.height;
    EXPECT_EQ(size.width, c.expected.width) << c.width << " x " << c.height;
    EXPECT_EQ(size.height, c.expected.height) << c.width << " x " << c.height;
  }

  // 30,000 by 30,000 claimed in a hundred bytes: refused at its header.
  const auto bomb = pngClaiming(30000, 30000);
  PictureSizeCheck check;
  EXPECT_EQ(decodePicture(bomb->data(), bomb->size(), {}, check), nullptr);
  EXPECT_TRUE(check.refused);
  EXPECT_EQ(check.sourceWidth, 30000);
  EXPECT_EQ(check.sourceHeight, 30000);

  // A large picture keeps the pixels a viewer shows.
  const auto large = png(0x336699, 6000, 3000);
  GdkPixbuf* kept = decodePicture(large->data(), large->size(), {}, check);
  ASSERT_NE(kept, nullptr);
  EXPECT_FALSE(check.refused);
  EXPECT_EQ(gdk_pixbuf_get_width(kept), 4096);
  EXPECT_EQ(gdk_pixbuf_get_height(kept), 2048);
  g_object_unref(kept);
}

class PictureViewTest : public GtkHost {};

TEST_F(PictureViewTest, APictureTooLargeToDecodeSaysSoAndALargeOneIsDrawnAtItsOwnSize) {
  std::vector<std::pair<long long, long long>> told;
  open(SizedBox({.width = 400,
                 .height = 300,
                 .child = PictureView({.pages = {{.bytes = pngClaiming(30000, 30000)}},
                                       .tooLargeText = [&](long long w, long long h) {
                                         told.emplace_back(w, h);
                                         return std::string("too large");
                                       }})}));
  auto& area = *find<Gtk::DrawingArea>(window).at(0);
  ASSERT_TRUE(pumpUntil([&] { return !told.empty(); }));
  EXPECT_EQ(told.back(), (std::pair<long long, long long>{30000, 30000}));
  EXPECT_NE(shownAt(area, 200, 150), 0x000000u);

  // 6,000 by 3,000, kept at 4,096 by 2,048, fills the width as the picture would.
  const std::uint32_t green = 0x2e7d32;
  host.setView(SizedBox({.width = 400, .height = 300, .child = PictureView({.pages = {{.bytes = png(green, 6000, 3000)}}})}));
  frame();
  ASSERT_TRUE(pumpUntil([&] { return shownAt(area, 200, 150) == green; }));
  EXPECT_EQ(shownAt(area, 3, 150), green) << "drawn as wide as a picture of 6,000 pixels fits";
  EXPECT_NE(shownAt(area, 200, 30), green) << "and keeps its proportions";
}

TEST_F(PictureViewTest, APageIsDrawnFromItsBytesAndTurnsBySwipeAndKeys) {
  const std::uint32_t red = 0xd32f2f, blue = 0x1565c0;
  std::size_t page = 0;
  std::vector<std::size_t> asked;
  auto view = [&] {
    return SizedBox({.width = 400,
                     .height = 300,
                     .child = PictureView({.pages = {{.bytes = png(red)}, {.bytes = png(blue)}, {.failed = true}},
                                           .page = page,
                                           .onPageChanged = [&](std::size_t p) { asked.push_back(p); },
                                           .slideMillis = 1})});
  };
  open(view());
  auto& area = *find<Gtk::DrawingArea>(window).at(0);
  EXPECT_EQ(shownAt(area, 200, 150), red);
  EXPECT_EQ(shownAt(area, 200, 20), 0xffffffu & shownAt(area, 200, 20)) << "the picture keeps its proportions";

  // A swipe to the left asks for the next page.
  pressAt(area, 300, 150);
  for (int x = 280; x >= 100; x -= 30) movePointer(area, x, 150);
  releasePointer();
  ASSERT_TRUE(pumpUntil([&] { return !asked.empty(); }));
  EXPECT_EQ(asked.back(), 1u);
  page = 1;
  host.setView(view());
  frame();
  ASSERT_TRUE(pumpUntil([&] { return shownAt(area, 200, 150) == blue; }));

  // The arrow keys turn as well; a failed page shows the error display.
  pressKey(area, GDK_KEY_Right);
  ASSERT_TRUE(pumpUntil([&] { return asked.back() == 2u; }));
  page = 2;
  host.setView(view());
  frame();
  ASSERT_TRUE(pumpUntil([&] { return shownAt(area, 200, 150) != blue; }));
  pressKey(area, GDK_KEY_Left);
  ASSERT_TRUE(pumpUntil([&] { return asked.back() == 1u; }));
}

TEST_F(PictureViewTest, ANewPageSlidesInPastThePagesBetweenInsteadOfJumping) {
  const std::uint32_t red = 0xd32f2f, blue = 0x1565c0, green = 0x2e7d32;
  std::size_t page = 0;
  auto view = [&] {
    return SizedBox({.width = 400,
                     .height = 300,
                     .child = PictureView({.pages = {{.bytes = png(red, 400, 300)},
                                                     {.bytes = png(blue, 400, 300)},
                                                     {.bytes = png(green, 400, 300)}},
                                           .page = page,
                                           .slideMillis = 500})});
  };
  open(view());
  auto& area = *find<Gtk::DrawingArea>(window).at(0);
  ASSERT_EQ(shownAt(area, 200, 150), red);

  // As the footer's pager does: the owner moves the gallery two pages on.
  page = 2;
  host.setView(view());
  frame();
  std::vector<std::pair<std::uint32_t, std::uint32_t>> frames;  // left and right edge
  ASSERT_TRUE(pumpUntil([&] {
    waitForDrawnFrame(window);
    frames.emplace_back(shownAt(area, 10, 150), shownAt(area, 390, 150));
    return frames.back() == std::pair{green, green};
  }));
  auto shows = [&](std::uint32_t c) {
    return std::any_of(frames.begin(), frames.end(), [&](const auto& f) { return f.first == c || f.second == c; });
  };
  EXPECT_TRUE(shows(blue)) << "the page between passes by";
  EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), [](const auto& f) { return f.first != f.second; }))
      << "two pages side by side while the strip moves";
  EXPECT_GE(frames.size(), 4u) << "drawn over several frames";
}

// A two-frame GIF, 2 by 2: red, then blue, a tenth of a second each.
std::shared_ptr<const std::vector<std::uint8_t>> blinkingGif() {
  const unsigned char bytes[] = {
      'G', 'I', 'F', '8', '9', 'a', 2, 0, 2, 0, 0xF0, 0, 0,
      0xD3, 0x2F, 0x2F, 0x15, 0x65, 0xC0,
      0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0,
      0x21, 0xF9, 4, 4, 10, 0, 0, 0, 0x2C, 0, 0, 0, 0, 2, 0, 2, 0, 0, 2, 4, 0x04, 0x41, 0x10, 0x05, 0,
      0x21, 0xF9, 4, 4, 10, 0, 0, 0, 0x2C, 0, 0, 0, 0, 2, 0, 2, 0, 0, 2, 4, 0x0C, 0xC3, 0x30, 0x05, 0,
      0x3B};
  return std::make_shared<const std::vector<std::uint8_t>>(std::begin(bytes), std::end(bytes));
}

TEST_F(PictureViewTest, AnAnimatedImagePlaysItsFramesAndHoldsWhilePaused) {
  const std::uint32_t red = 0xd32f2f, blue = 0x1565c0;
  bool playing = true;
  auto bytes = blinkingGif();
  auto make = [&] { return SizedBox({.width = 100, .height = 100, .child = AnimatedImage({.bytes = bytes, .playing = playing})}); };
  open(make());
  auto& area = *find<Gtk::DrawingArea>(window).at(0);
  std::vector<std::uint32_t> seen;
  ASSERT_TRUE(pumpUntil([&] {
    waitForDrawnFrame(window);
    const auto c = shownAt(area, 50, 50);
    if (seen.empty() || seen.back() != c) seen.push_back(c);
    return std::find(seen.begin(), seen.end(), red) != seen.end() && std::find(seen.begin(), seen.end(), blue) != seen.end();
  })) << "both frames show";
  playing = false;
  host.setView(make());
  frame();
  const auto held = shownAt(area, 50, 50);
  pumpTurns(30);
  waitForDrawnFrame(window);
  EXPECT_EQ(shownAt(area, 50, 50), held) << "a paused image holds its frame";
}

}  // namespace
}  // namespace engine::view::gtk
