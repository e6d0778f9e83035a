/*
 * Checks the pure geometry that places floaters, toasts and centred boxes, without a tree or a
 * backend. Each table row gives sizes in a window and the rectangle expected, written as "x,y
 * widthxheight" so that a failure reads easily. Floaters are tried on the asked side, flipped if
 * need be and then moved or cut to stay in the window. Toasts are grouped by place, and their
 * rectangles come back in the order in which the toasts were given.
 */
#include <gtest/gtest.h>

#include "engine/view/overlay_placement.h"

namespace engine::view {
namespace {

// The casts drop fractions, so a result that is off by less than one unit can still compare equal.
std::string showWhole(const Rect& r) {
  return std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) + " " +
         std::to_string(static_cast<int>(r.width)) + "x" + std::to_string(static_cast<int>(r.height));
}

// The rows that leave the gap alone show a default of 2: an anchor ending at 40 + 20 = 60 puts the
// floater at 62. Flipping: below the anchor at 250, 272 + 80 = 352 exceeds 300, so it goes above
// at 250 - 2 - 80 = 168. Fitting neither: 178 is free below and 98 above, so it stays below at
// 122, ends at 372 and is moved up by 72 to 50.
TEST(FloaterPlacement, SitsOnTheAskedSideFlipsWhenItDoesNotFitAndStaysInside) {
  const Size window{400, 300};
  struct Case {
    const char* what;
    FloaterPlacement placement;
    Rect anchor;
    Size size;
    std::string expected;
  } cases[] = {
      {"below, lined up with the start", {}, {20, 40, 100, 20}, {150, 80}, "20,62 150x80"},
      {"below, centred", {.align = FloaterAlign::center}, {100, 40, 100, 20}, {50, 30}, "125,62 50x30"},
      {"below, lined up with the end", {.align = FloaterAlign::end}, {100, 40, 100, 20}, {150, 30}, "50,62 150x30"},
      {"below does not fit: above", {}, {20, 250, 100, 20}, {150, 80}, "20,168 150x80"},
      {"above fits", {.side = FloaterSide::above}, {20, 250, 100, 20}, {150, 80}, "20,168 150x80"},
      {"above does not fit: below", {.side = FloaterSide::above}, {20, 10, 100, 20}, {150, 80}, "20,32 150x80"},
      {"fits neither: the side with more room, shifted inside", {}, {20, 100, 100, 20}, {150, 250}, "20,50 150x250"},
      {"shifted left at the right edge", {}, {350, 40, 40, 20}, {150, 80}, "250,62 150x80"},
      {"end side", {.side = FloaterSide::end}, {20, 40, 100, 20}, {80, 50}, "122,40 80x50"},
      {"end does not fit: start", {.side = FloaterSide::end, .align = FloaterAlign::end}, {300, 100, 80, 20}, {120, 50}, "178,70 120x50"},
      {"start, shifted down at the top", {.side = FloaterSide::start}, {200, 0, 80, 20}, {100, 60}, "98,0 100x60"},
      {"larger than the window: cut", {.gap = 0}, {0, 0, 10, 10}, {500, 400}, "0,0 400x300"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(showWhole(placeFloater(c.placement, c.anchor, c.size, window)), c.expected);
  }
}

TEST(ToastStack, GrowsUpwardsFromTheBottomRightCorner) {
  // The last toast is the lowest. With a margin of 16 and a spacing of 8 its top is 600 - 16 - 50
  // = 534, the next one's is 534 - 8 - 30 = 496, and the first one's 496 - 8 - 40 = 448.
  auto rects = stackToasts({{200, 40}, {100, 30}, {300, 50}}, {800, 600}, 16, 8);
  ASSERT_EQ(rects.size(), 3u);
  EXPECT_EQ(showWhole(rects[2]), "484,534 300x50");
  EXPECT_EQ(showWhole(rects[1]), "684,496 100x30");
  EXPECT_EQ(showWhole(rects[0]), "584,448 200x40");
  // A toast wider than the window keeps its margins.
  EXPECT_EQ(showWhole(stackToasts({{900, 20}}, {400, 300}, 16, 8)[0]), "16,264 368x20");
}

// Two toasts in the middle are centred as one column: 100 + 8 + 50 = 158 high, so it starts at
// (600 - 158) / 2 = 221, and the second toast at 221 + 100 + 8 = 329. Beside the drawer the room
// is 600 wide from x 200 and 350 high, which puts a 200x50 toast at 400,150.
TEST(PlaceToasts, TopCentreMiddleAndCornerEachStackInTheirOwnPlace) {
  const Size window{800, 600};
  const ToastPlace corner{};
  const ToastPlace top{.position = ToastPosition::topCenter, .offset = 75, .margin = EdgeInsets::symmetric(50, 0)};
  const ToastPlace middle{.position = ToastPosition::center, .margin = EdgeInsets::all(50)};
  // A fixed drawer of 200 on the left and 250 kept free above the bottom.
  const ToastPlace beside{.position = ToastPosition::center, .margin = {200, 0, 0, 250}};
  struct Case {
    const char* what;
    std::vector<std::pair<ToastPlace, Size>> toasts;
    std::vector<std::string> expected;
  } cases[] = {
      {"top centre, its offset below the top", {{top, {300, 40}}}, {"250,75 300x40"}},
      {"top centre, wider than the room between its margins", {{top, {900, 40}}}, {"50,75 700x40"}},
      {"two at the top: the second below the first", {{top, {300, 40}}, {top, {100, 20}}}, {"250,75 300x40", "350,123 100x20"}},
      {"in the middle, between its margins", {{middle, {200, 100}}}, {"300,250 200x100"}},
      {"two in the middle: one column about the middle", {{middle, {200, 100}}, {middle, {100, 50}}},
       {"300,221 200x100", "350,329 100x50"}},
      {"in the middle of the room beside a drawer, above the bottom margin", {{beside, {200, 50}}}, {"400,150 200x50"}},
      {"the corner's toasts stack as before, apart from the others",
       {{corner, {200, 40}}, {top, {300, 40}}, {corner, {100, 30}}},
       {"584,506 200x40", "250,75 300x40", "684,554 100x30"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto rects = placeToasts(c.toasts, window, 16, 8);
    // Stops the test here on a mismatch, as the loop below indexes both lists with one counter.
    ASSERT_EQ(rects.size(), c.expected.size());
    for (std::size_t i = 0; i < rects.size(); ++i) EXPECT_EQ(showWhole(rects[i]), c.expected[i]) << i;
  }
}

// The box is cut before it is centred: 1000 becomes 800 and so starts at 0, while the height that
// fits is still centred at (600 - 100) / 2 = 250.
TEST(CenterIn, PutsABoxInTheMiddleAndCutsItToTheArea) {
  EXPECT_EQ(showWhole(centerIn({200, 100}, {800, 600})), "300,250 200x100");
  EXPECT_EQ(showWhole(centerIn({1000, 100}, {800, 600})), "0,250 800x100");
}

}  // namespace
}  // namespace engine::view
