// Where a floater's content may lie beside its target.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ui/kit/look_ahead/floater_geometry.h"

namespace tavrix {
namespace {

using engine::view::EdgeInsets;
using engine::view::Rect;
using engine::view::Size;

// The look-ahead's box: below the field, 5 px away.
std::optional<FloaterData> box(Rect field, Size overlay, EdgeInsets insets = {}) {
  // The padding is written as for a box below its target, so .top is the side that faces the
  // field. The result is optional, and empty when no area can be worked out.
  return floaterArea({.direction = AxisDirection::down, .padding = {.top = 5}, .target = field, .overlay = overlay, .insets = insets});
}

TEST(FloaterGeometryTest, TheBoxLiesFivePixelsBelowTheFieldAsWideAsItAndDownToTheBottom) {
  struct Case {
    const char* name;
    Rect field;
    Size overlay;
    EdgeInsets insets;
    FloaterData expected;
  };
  // The expected y is the field's bottom plus the gap, 100 + 34 + 5 = 139, and the height is what
  // remains, 720 - 139 = 581. A bottom inset of 100 comes off that height as well, leaving 481,
  // while the top inset of 20 moves nothing here. At 690 + 28 + 5 = 723 the box would start past
  // 720, so its height stops at 0 and its y stays.
  const Case cases[] = {
      {"room below", {40, 100, 300, 34}, {1280, 720}, {}, {{300, 720 - 139}, 40, 139}},
      {"insets keep the bottom clear", {40, 100, 300, 34}, {1280, 720}, {.top = 20, .bottom = 100}, {{300, 720 - 100 - 139}, 40, 139}},
      {"less than the gap below", {40, 690, 300, 28}, {1280, 720}, {}, {{300, 0}, 40, 723}},
      {"the field past the bottom", {40, 710, 300, 28}, {1280, 720}, {}, {{300, 0}, 40, 743}},
  };
  for (const auto& c : cases) {
    auto area = box(c.field, c.overlay, c.insets);
    // The checks below dereference the area, so an empty one has to end the test here.
    ASSERT_TRUE(area) << c.name;
    EXPECT_EQ(*area, c.expected) << c.name << ": " << area->size.width << "x" << area->size.height << " at " << area->x
                                 << "," << area->y;
    // In the last case the field ends at 738, already below the overlay's 720, and the box still
    // starts at 743 and is not pulled up to fit.
    EXPECT_GE(area->y, c.field.y + c.field.height) << c.name << ": never above the field";
    EXPECT_EQ(area->effectiveDirection, AxisDirection::down) << c.name;
  }
}

TEST(FloaterGeometryTest, EachSideTakesTheRoomBesideTheTargetAndTurnsThePaddingWithIt) {
  const Rect target{100, 200, 50, 20};
  const Size overlay{400, 300};
  // Four different values, so that two swapped sides show up in the comparison.
  const EdgeInsets padding{.left = 1, .top = 5, .right = 2, .bottom = 3};
  struct Case {
    AxisDirection direction;
    Rect room;
    EdgeInsets screen;
  };
  // The target spans x 100 to 150 and y 200 to 220, which leaves 300 - 220 = 80 below it and 400 -
  // 150 = 250 to its right. The padding's .top follows the side facing the target: it becomes the
  // screen's bottom for up, left for right and right for left. For both sideways directions .left
  // becomes the screen's top and .right its bottom.
  const Case cases[] = {
      {AxisDirection::down, {100, 220, 50, 80}, {.left = 1, .top = 5, .right = 2, .bottom = 3}},
      {AxisDirection::up, {100, 0, 50, 200}, {.left = 1, .top = 3, .right = 2, .bottom = 5}},
      {AxisDirection::right, {150, 200, 250, 20}, {.left = 5, .top = 1, .right = 3, .bottom = 2}},
      {AxisDirection::left, {0, 200, 100, 20}, {.left = 3, .top = 1, .right = 5, .bottom = 2}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(getFloaterRect(c.direction, target, overlay), c.room) << static_cast<int>(c.direction);
    EXPECT_EQ(mapPaddingToScreen(c.direction, padding), c.screen) << static_cast<int>(c.direction);
  }
}

TEST(FloaterGeometryTest, DeflatingNeverTurnsARectInsideOut) {
  EXPECT_EQ(deflateRect({10, 10, 100, 50}, {.left = 5, .top = 5, .right = 5, .bottom = 5}), (Rect{15, 15, 90, 40}));
  // 8 - 5 - 5 and 4 - 5 - 5 are negative, so both sizes stop at 0, but the origin still moves by
  // the full 5.
  EXPECT_EQ(deflateRect({10, 10, 8, 4}, {.left = 5, .top = 5, .right = 5, .bottom = 5}), (Rect{15, 15, 0, 0}));
}

TEST(FloaterGeometryTest, ATargetPositionThatIsNotANumberGivesNoArea) {
  // A NaN must come out as an empty result and not as a rectangle that carries the NaN on into
  // layout.
  EXPECT_FALSE(box({std::numeric_limits<double>::quiet_NaN(), 0, 10, 10}, {100, 100}));
}

TEST(FloaterGeometryTest, AnAnchorReadsAsItsFourFlags) {
  // The bottom flag is left out and counts as false, as the text below shows.
  const FloaterAnchor field{.top = true, .left = true, .right = true};
  EXPECT_EQ(toString(field), "FloaterAnchor(top: true, bottom: false, left: true, right: true)");
  EXPECT_EQ(field, (FloaterAnchor{.top = true, .left = true, .right = true}));
  EXPECT_NE(field, (FloaterAnchor{.top = true, .bottom = true, .left = true, .right = true}));
}

}  // namespace
}  // namespace tavrix
