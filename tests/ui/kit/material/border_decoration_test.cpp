// The desktop kit's box looks: hairlines, rounded corners and the shadow.

#include <gtest/gtest.h>

#include <string>

#include "core/extensions/color_extension.h"
#include "ui/kit/material/zq_border_decoration.h"

namespace tavrix {
namespace {

namespace ev = engine::view;

// A colour left open reads "unset", which no row below expects, so a preset that leaves its
// background or border empty fails instead of passing for "transparent".
std::string hex(const std::optional<ev::ColorRef>& c) { return c ? ColorExtension::toHex(c->color()) : "unset"; }

const ev::Color kWhite = ev::Color::rgb(0xFFFFFF);

// The rows below fill these fields by position, so their order here must match the rows. With
// radius 0 the corners are not looked at, and without a shadow shadowDy is not, so such rows carry
// {} and 0 there.
struct Expected {
  std::string background;
  std::string border;
  double width;
  ev::BorderSides sides;
  double radius;  // 0: square
  ev::Corners corners;
  bool shadow;
  double shadowDy;
};

void expectLook(const ZQBoxDecoration& d, const Expected& e, const std::string& what) {
  EXPECT_EQ(hex(d.color), e.background) << what;
  EXPECT_EQ(hex(d.borderColor), e.border) << what;
  EXPECT_EQ(d.borderWidth, e.width) << what;
  EXPECT_EQ(d.sides, e.sides) << what;
  EXPECT_EQ(d.radius, e.radius) << what;
  // A square box may report whatever corners it likes: the row "allRound 0" passes on its radius
  // of 0 alone.
  if (e.radius != 0) {
    EXPECT_EQ(d.corners, e.corners) << what;
  }
  // A mismatch returns from this function only, so the loop in the test still goes on to the next
  // row.
  ASSERT_EQ(d.shadow.has_value(), e.shadow) << what;
  if (d.shadow) {
    // Colour, blur, spread and dx are the same for each shadow that is checked. Only dy differs by
    // row: 0 for "shadow", 3 for "shadowRound".
    EXPECT_EQ(ColorExtension::toHex(d.shadow->color.color()), "CC9E9E9E") << what;
    EXPECT_EQ(d.shadow->blur, 13) << what;
    EXPECT_EQ(d.shadow->spread, 5) << what;
    EXPECT_EQ(d.shadow->dx, 0) << what;
    EXPECT_EQ(d.shadow->dy, e.shadowDy) << what;
  }
}

TEST(ZQBorderDecorationTest, Presets) {
  // Default-made sides and corners mean all four. The rows therefore name only the sides that are
  // switched off, and a top border is written as right, bottom and left false.
  const ev::BorderSides all{};
  const ev::Corners round{};
  const ev::Corners top{.topLeft = true, .topRight = true, .bottomRight = false, .bottomLeft = false};
  const ev::Corners bottom{.topLeft = false, .topRight = false, .bottomRight = true, .bottomLeft = true};
  namespace B = ZQBorderDecoration;
  struct Case {
    const char* what;
    ZQBoxDecoration look;
    Expected expected;
  };
  // Each row holds its name, the built decoration and the look it must have. The presets that only
  // round or cast a shadow expect a transparent border of width 0, while the bordered ones fall
  // back to FFCFD8DC and width 1 when nothing is passed. "swatch" overrides all of these: rgb(0)
  // reads back as the opaque FF000000, with width 2 and radius 2.5.
  const Case cases[] = {
      {"all", B::all(), {"transparent", "FFCFD8DC", 1, all, 0, {}, false, 0}},
      {"allRound", B::allRound({.backgroundColor = kWhite}), {"FFFFFFFF", "FFCFD8DC", 1, all, 10, round, false, 0}},
      {"allRound 0", B::allRound({.borderRadius = 0}), {"transparent", "FFCFD8DC", 1, all, 0, {}, false, 0}},
      {"swatch", B::allRound({.backgroundColor = kWhite, .borderColor = ev::Color::rgb(0), .borderRadius = 2.5, .borderWidth = 2}),
       {"FFFFFFFF", "FF000000", 2, all, 2.5, round, false, 0}},
      {"top", B::top({.borderWidth = 3}), {"transparent", "FFCFD8DC", 3, {.right = false, .bottom = false, .left = false}, 0, {}, false, 0}},
      {"bottom", B::bottom(kWhite), {"FFFFFFFF", "FFCFD8DC", 1, {.top = false, .right = false, .left = false}, 0, {}, false, 0}},
      {"left", B::left(kWhite, ev::Color::rgb(0xFF0000)),
       {"FFFFFFFF", "FFFF0000", 1, {.top = false, .right = false, .bottom = false}, 0, {}, false, 0}},
      {"right", B::right(kWhite), {"FFFFFFFF", "FFCFD8DC", 1, {.top = false, .bottom = false, .left = false}, 0, {}, false, 0}},
      {"topBottom", B::topBottom(), {"transparent", "FFCFD8DC", 1, {.right = false, .left = false}, 0, {}, false, 0}},
      {"topRound", B::topRound(kWhite), {"FFFFFFFF", "transparent", 0, all, 10, top, false, 0}},
      {"bottomRound", B::bottomRound(kWhite, 4), {"FFFFFFFF", "transparent", 0, all, 4, bottom, false, 0}},
      {"shadow", B::shadow(), {"transparent", "transparent", 0, all, 0, {}, true, 0}},
      {"shadowRound", B::shadowRound(kWhite), {"FFFFFFFF", "transparent", 0, all, 10, round, true, 3}},
      {"shadowRound 0", B::shadowRound(kWhite, 0), {"FFFFFFFF", "transparent", 0, all, 0, {}, true, 0}},
      {"cart panel", B::shadowRound(kWhite, 3.3333333333333335),
       {"FFFFFFFF", "transparent", 0, all, 3.3333333333333335, round, true, 3}},
      {"shadowLeft", B::shadowLeft(kWhite),
       {"FFFFFFFF", "transparent", 0, {.top = false, .right = false, .bottom = false}, 0, {}, true, 0}},
      // A radius with one side undrawn rounds nothing.
      {"open side", B::all({.borderRadius = 8, .right = false, .topLeft = true, .topRight = true, .bottomLeft = true, .bottomRight = true}),
       {"transparent", "FFCFD8DC", 1, {.right = false}, 0, {}, false, 0}},
      // Corners left square stay square; a shadow without all four corners
      // rounded is not moved.
      {"two corners", B::all({.borderRadius = 6, .topLeft = true, .bottomRight = true, .shadow = true}),
       {"transparent", "FFCFD8DC", 1, all, 6, {.topLeft = true, .topRight = false, .bottomRight = true, .bottomLeft = false}, true, 0}},
  };
  // The row's name goes with each check, since a failure inside the helper would otherwise not
  // tell which preset broke.
  for (const auto& c : cases) expectLook(c.look, c.expected, c.what);
}

// A colour given by theme name must keep that name through the preset and through params(). If it
// were turned into a fixed value on the way, the box could no longer follow a change of theme.
TEST(ZQBorderDecorationTest, ThemeColoursStayNamed) {
  const ZQBoxDecoration d = ZQBorderDecoration::shadowRound(ev::themeColor("material-surface"));
  EXPECT_EQ(d.color->name(), "material-surface");
  EXPECT_EQ(d.params().color, d.color);
}

}  // namespace
}  // namespace tavrix
