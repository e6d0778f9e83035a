// The turned and mirrored icon buttons paint the drawing that points the
// other way: a chevron to the right turned by 90 is the chevron down.

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "tests/core/reactive/view_harness.h"
#include "ui/components/small/zq_turned_buttons.h"
#include "ui/kit/material/zq_icons.h"

namespace tavrix {
namespace {

namespace ev = engine::view;
using material::ZQIcons;

// Compares icons by their pixels, so a test needs to know nothing of how a button turns its
// drawing.
class TurnedButtonsTest : public testing::ViewHarness {
 protected:
  // The coverage (alpha) of the one painted drawing that the view shows, at 24 by 24.
  std::vector<int> shape(ev::ViewPtr view) {
    pump(std::move(view));
    auto paints = backend.host().findAll<ev::PaintView>();
    // EXPECT does not leave the function, so an empty list has to return before paints[0] is read.
    // The empty result then counts as a mismatch in largestDifference.
    EXPECT_EQ(paints.size(), 1u);
    if (paints.empty()) return {};
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 24, 24);
    cairo_t* cr = cairo_create(surface);
    paints[0]->viewAs<ev::PaintView>()->params.painter(cr, 24, 24);
    cairo_destroy(cr);
    // Cairo may hold back drawing, so the surface is flushed before its bytes are read directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // A row may be longer than its 24 * 4 = 96 bytes, so rows are found by the stride. With a
    // stride of 96, pixel x 2, y 1 has its alpha at 96 + 8 + 3 = 107.
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<int> alpha;
    for (int y = 0; y < 24; ++y) {
      for (int x = 0; x < 24; ++x) alpha.push_back(data[y * stride + x * 4 + 3]);  // ARGB32 little-endian: A last
    }
    // The data pointer belongs to the surface, which therefore goes after the copy.
    cairo_surface_destroy(surface);
    return alpha;
  }
  // 256 is more than two alpha values can differ (255), so missing or unequal shapes fail the
  // upper bound of 8.
  static int largestDifference(const std::vector<int>& a, const std::vector<int>& b) {
    if (a.size() != b.size() || a.empty()) return 256;
    int most = 0;
    for (std::size_t i = 0; i < a.size(); ++i) most = std::max(most, std::abs(a[i] - b[i]));
    return most;
  }
  std::vector<int> plain(ZQIcons icon) { return shape(material::ZQIcon::make({.icon = icon, .size = 24})); }
};

TEST_F(TurnedButtonsTest, TurnedAndMirroredIconsPointTheOtherWay) {
  struct Case {
    const char* what;
    ev::ViewPtr button;
    ZQIcons expected;
  };
  const Case cases[] = {
      {"90 turns a chevron to the right so that it points down",
       ZQRotated::make({.icon = ZQIcons::next, .degrees = 90}), ZQIcons::down},
      {"180 turns it to the left", ZQRotated::make({.icon = ZQIcons::next, .degrees = 180}), ZQIcons::previous},
      {"-90 turns it up", ZQRotated::make({.icon = ZQIcons::next, .degrees = -90}), ZQIcons::up},
      {"mirrored, an arrow to the right points left", ZQFlippedHorizontal::make({.icon = ZQIcons::arrowRight}),
       ZQIcons::arrowLeft},
  };
  const auto unturned = plain(ZQIcons::next);
  for (const auto& c : cases) {
    const auto turned = shape(c.button);
    // A difference of up to 8 in 255 leaves room for rounding at the smoothed edges.
    EXPECT_LE(largestDifference(turned, plain(c.expected)), 8) << c.what;
    EXPECT_GT(largestDifference(turned, unturned), 100) << c.what << ": the drawing was turned";
  }
}

}  // namespace
}  // namespace tavrix
