/*
 * Shows layout views in a real GTK window and compares the places and sizes they end up with
 * against worked numbers. Most tests give the views keys, show a tree, wait for a painted frame
 * and then read each keyed view's bounds relative to one keyed parent. Showing a second tree on
 * the same host tests what an update keeps: widgets, positions, typed text. The last tests leave
 * the views aside and walk a FlexBox through GTK's C interface while the callback changes or
 * destroys it.
 */
#include <gtest/gtest.h>
#include <glibmm/main.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>
#include <gtkmm/paned.h>
#include <gtkmm/revealer.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/view/basic_views.h"
#include "engine/view/gtk/flex_box.h"
#include "engine/view/layout_builder.h"
#include "engine/view/layout_views.h"
#include "engine/view/text_editing_controller.h"
#include "tests/engine/view_gtk/gtk_test_support.h"

namespace engine::view::gtk {
namespace {

using namespace test_support;
using Key = std::shared_ptr<GlobalKey>;

// Fixture for the tests that measure views. A test puts `parent` on the view to measure from and
// a, b or c on the views to be measured, calls show(), and then reads within().
class Layout : public GtkHost {
 protected:
  // Global keys let a test reach a view's context, and through it the bounds, from outside the
  // tree. They stay the same from one show() to the next.
  Key a = std::make_shared<GlobalKey>(), b = std::make_shared<GlobalKey>(), c = std::make_shared<GlobalKey>();
  Key parent = std::make_shared<GlobalKey>();

  void SetUp() override {
    GtkHost::SetUp();
    // An exception reported by a view becomes a test failure that names the view's type, so a
    // broken build does not pass as a mere difference in size.
    host.owner().setErrorHandler([](const View& v, std::exception_ptr e) {
      ADD_FAILURE() << v.typeName() << ": " << describeError(e);
    });
  }
  // Shows root and waits until it has been laid out and painted.
  void show(ViewPtr root) {
    // The first tree opens the window; later ones replace the view on the same host, so that they
    // are updates of what is already there.
    if (!host.firstFrameDone()) {
      open(std::move(root));
    } else {
      host.setView(std::move(root));
    }
    // Bounds are read right after show(), so it must not return before the new tree has been
    // through a frame.
    painted();
  }
  void painted() {
    bool done = false;
    // The callback runs after a frame, and the main loop has to turn for that to happen, hence the
    // pumping below.
    host.owner().addPostFrameCallback([&done] { done = true; });
    ASSERT_TRUE(pumpUntil([&done] { return done; }));
  }
  // Where the view with key k lies within the one keyed parent.
  Rect within(const Key& k) {
    auto outer = parent->currentContext() ? parent->currentContext()->bounds() : std::nullopt;
    auto inner = k->currentContext() ? k->currentContext()->bounds() : std::nullopt;
    // A view that is not in the tree or has no bounds yet gives a rectangle no case expects, so
    // the comparison fails with "-1,-1 -1x-1" in its message.
    if (!outer || !inner) return Rect{-1, -1, -1, -1};
    return Rect{inner->x - outer->x, inner->y - outer->y, inner->width, inner->height};
  }
  std::vector<std::string> labels() {
    std::vector<std::string> out;
    for (auto* l : find<Gtk::Label>(window)) out.push_back(l->get_text());
    return out;
  }
};

// A box of a fixed size, or (without sizes) one that fills what it is given.
ViewPtr box(const Key& k, std::optional<double> width = {}, std::optional<double> height = {}) {
  return SizedBox({.key = k, .width = width, .height = height});
}

// Writes a rectangle as "x,y widthxheight", such as "133,0 267x100", to keep the tables short and
// the failures readable. Fractions are cut off, not rounded.
std::string str(const Rect& r) {
  return std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) + " " +
         std::to_string(static_cast<int>(r.width)) + "x" + std::to_string(static_cast<int>(r.height));
}

// Rows are 400 by 100 pixels, columns 100 by 400. Shares are rounded at their
// edges: 400 pixels shared 1:2 are 133 and 267.
TEST_F(Layout, RowsAndColumnsShareTheirFreeSpaceByFlex) {
  // One row or column and the rectangles expected in it. For example, with a spacing of 10 two
  // equal shares are (400 - 10) / 2 = 195 wide, and the second starts at 195 + 10 = 205. A
  // Flexible child that asks for 50 of its 200 leaves the other 150 unused at the end: its
  // neighbour still gets 200.
  struct Case {
    std::string name;
    Axis axis;
    // A function rather than a list, so that the views of a case are made when its turn comes.
    std::function<std::vector<ViewPtr>()> children;
    std::map<std::string, std::string> expected;  // key name -> rect within the row or column
    FlexParams params{};
  } cases[] = {
      {"fixed and expanded", Axis::Horizontal, [&] { return std::vector{box(a, 100, 10), Expanded({.child = box(b)})}; },
       {{"a", "0,0 100x10"}, {"b", "100,0 300x100"}}},
      {"flex 1 and 2", Axis::Horizontal,
       [&] { return std::vector{Expanded({.child = box(a)}), Expanded({.flex = 2, .child = box(b)})}; },
       {{"a", "0,0 133x100"}, {"b", "133,0 267x100"}}},
      {"flexible takes no more than its child asks", Axis::Horizontal,
       [&] { return std::vector{Flexible({.child = box(a, 50, 10)}), Expanded({.child = box(b)})}; },
       {{"a", "0,0 50x10"}, {"b", "50,0 200x100"}}},
      {"a spacer pushes to the end", Axis::Horizontal, [&] { return std::vector{box(a, 50, 10), Spacer(), box(b, 60, 10)}; },
       {{"a", "0,0 50x10"}, {"b", "340,0 60x10"}}},
      {"spacing", Axis::Horizontal, [&] { return std::vector{Expanded({.child = box(a)}), Expanded({.child = box(b)})}; },
       {{"a", "0,0 195x100"}, {"b", "205,0 195x100"}}, {.spacing = 10}},
      {"centred", Axis::Horizontal, [&] { return std::vector{box(a, 50, 10), box(b, 50, 10)}; },
       {{"a", "150,0 50x10"}, {"b", "200,0 50x10"}}, {.mainAlign = MainAlign::Center}},
      {"at the end, centred across", Axis::Horizontal, [&] { return std::vector{box(a, 50, 20), box(b, 50, 10)}; },
       {{"a", "300,40 50x20"}, {"b", "350,45 50x10"}}, {.mainAlign = MainAlign::End, .crossAlign = CrossAlign::Center}},
      {"column: fixed and expanded", Axis::Vertical, [&] { return std::vector{box(a, 10, 100), Expanded({.child = box(b)})}; },
       {{"a", "0,0 10x100"}, {"b", "0,100 100x300"}}},
      {"column: flex 1 and 2", Axis::Vertical,
       [&] { return std::vector{Expanded({.child = box(a)}), Expanded({.flex = 2, .child = box(b)})}; },
       {{"a", "0,0 100x133"}, {"b", "0,133 100x267"}}},
      {"column: a spacer pushes to the end", Axis::Vertical, [&] { return std::vector{box(a, 10, 50), Spacer(), box(b, 10, 60)}; },
       {{"a", "0,0 10x50"}, {"b", "0,340 10x60"}}},
      {"a row in a column does not take the column's height", Axis::Vertical,
       [&] {
         // The inner row has an expanded child, but that shares out width only. Its height stays
         // the child's 30, which leaves 400 - 30 = 370 for b.
         return std::vector{Row({.key = c, .children = {Expanded({.child = box(nullptr, {}, 30)})}}), Expanded({.child = box(b)})};
       },
       {{"c", "0,0 100x30"}, {"b", "0,30 100x370"}}},
  };
  for (auto& k : cases) {
    SCOPED_TRACE(k.name);
    // A copy, because the key and the children are filled in here while the table holds just the
    // alignment and spacing.
    FlexParams params = k.params;
    params.key = parent;
    params.children = k.children();
    bool row = k.axis == Axis::Horizontal;
    // Align at 0, 0 lets the SizedBox keep its 400 by 100 (or 100 by 400) in the window's top left
    // corner instead of being stretched to the window.
    show(Align({.x = 0, .y = 0, .child = SizedBox({.width = row ? 400 : 100, .height = row ? 100 : 400,
                                                   .child = row ? Row(params) : Column(params)})}));
    std::map<std::string, Key> keys{{"a", a}, {"b", b}, {"c", c}};
    for (auto& [name, rect] : k.expected) EXPECT_EQ(str(within(keys[name])), rect) << name;
  }
}

// A box placed by Align keeps its place when it is built again (a check
// box ticked in its cell): it went to the top left corner.
TEST_F(Layout, AnAlignedBoxKeepsItsPlaceWhenItIsBuiltAgain) {
  // x and y are fractions of the free space: 0.5 of 200 - 24 is 88 and 0.5 of 100 - 24 is 38,
  // while 1 gives the whole 176 and 76.
  for (const auto& [x, y, place] : std::vector<std::tuple<double, double, std::string>>{
           {0.5, 0.5, "88,38 24x24"}, {0, 0.5, "0,38 24x24"}, {1, 1, "176,76 24x24"}}) {
    SCOPED_TRACE(place);
    // The same width twice on purpose: the second pass builds an equal tree anew, and the box must
    // stay where the first pass put it.
    for (const double width : {24.0, 24.0}) {
      show(Align({.x = 0, .y = 0, .child = SizedBox({.key = parent, .width = 200, .height = 100,
                                                      .child = Align({.x = x, .y = y, .child = box(a, width, 24)})})}));
      EXPECT_EQ(str(within(a)), place);
    }
  }
}

// Beside a control, a label stands in the middle of a row of a line or two,
// and in the middle of the band at the top of a taller one.
TEST_F(Layout, ABandAlignerCentresItsChildOrPutsItInTheBandAtItsTop) {
  // The limit of 84 itself still counts as low: there the child is centred in the full height, (84
  // - 10) / 2 = 37. From 85 on it is centred in the band of 28, (28 - 10) / 2 = 9, however tall
  // the row is.
  for (const auto& [height, place] :
       std::vector<std::pair<double, std::string>>{{28, "0,9 50x10"}, {84, "0,37 50x10"}, {85, "0,9 50x10"}, {400, "0,9 50x10"}}) {
    SCOPED_TRACE(height);
    show(Align({.x = 0, .y = 0, .child = Row({.key = parent, .children = {
        BandAlign({.band = 28, .tallerThan = 84, .child = SizedBox({.width = 50, .child = box(a, 50, 10)})}),
        box(b, 20, height)}})}));
    EXPECT_EQ(str(within(a)), place);
  }
}

TEST_F(Layout, StacksAreAsLargeAsTheirLargestUnpositionedChild) {
  // Positioned children are placed from the stack's edges once the others have set its size. In a
  // stack of 200 by 100, a box of 20 that is 10 from the right and bottom starts at 200 - 10 - 20
  // = 170 and 100 - 10 - 20 = 70.
  struct Case {
    std::string name;
    std::function<std::vector<ViewPtr>()> children;
    std::map<std::string, std::string> expected;  // "stack" is the stack itself
  } cases[] = {
      {"unpositioned children", [&] { return std::vector{box(a, 200, 100), box(b, 50, 50)}; },
       {{"stack", "0,0 200x100"}, {"a", "0,0 200x100"}, {"b", "0,0 50x50"}}},
      {"from the far edges", [&] { return std::vector{box(a, 200, 100), Positioned({.right = 10, .bottom = 10, .child = box(b, 20, 20)})}; },
       {{"stack", "0,0 200x100"}, {"b", "170,70 20x20"}}},
      {"between two edges", [&] {
         // With both left and right given, the width follows from them: 200 - 10 - 30 = 160. The
         // height of 10 is the child's own.
         return std::vector{box(a, 200, 100), Positioned({.left = 10, .top = 5, .right = 30, .child = box(b, {}, 10)})};
       },
       {{"b", "10,5 160x10"}}},
      {"with a size", [&] {
         return std::vector{box(a, 200, 100), Positioned({.left = 0, .top = 0, .width = 30, .height = 40, .child = box(b)})};
       },
       {{"b", "0,0 30x40"}}},
      {"a positioned child does not size the stack", [&] {
         // The box starts to the right of the stack's 100 pixels and keeps its full size there;
         // the stack does not grow to hold it.
         return std::vector{box(a, 100, 50), Positioned({.left = 150, .top = 0, .child = box(b, 80, 80)})};
       },
       {{"stack", "0,0 100x50"}, {"b", "150,0 80x80"}}},
      {"positioned under the others", [&] {
         // Coming first in the list, the positioned child is still placed in a stack sized by the
         // box after it.
         return std::vector{Positioned({.left = 5, .top = 5, .child = box(b, 10, 10)}), box(a, 60, 40)};
       },
       {{"stack", "0,0 60x40"}, {"b", "5,5 10x10"}}},
  };
  for (auto& k : cases) {
    SCOPED_TRACE(k.name);
    show(Align({.x = 0, .y = 0, .child = Stack({.key = parent, .children = k.children()})}));
    std::map<std::string, Key> keys{{"a", a}, {"b", b}, {"stack", parent}};
    for (auto& [name, rect] : k.expected) EXPECT_EQ(str(within(keys[name])), rect) << name;
  }
}

TEST_F(Layout, AStackChildReachingBeyondItsStackIsDrawnWhole) {
  // A band 20 pixels wider than its stack, in a column in a padding: its part
  // beside the stack shows too, and nothing beyond it.
  constexpr std::uint32_t red = 0xd02020;
  // The right edge of -20 makes the band 100 + 20 = 120 pixels wide. The padding of 30 leaves room
  // for that overhang, so the points at 110 (in the band) and 125 (past it) both lie inside the
  // window.
  show(Align({.x = 0, .y = 0, .child = Padding({.padding = EdgeInsets::all(30), .child = Column({.children = {
      Stack({.key = parent, .children = {box(a, 100, 40),
                                         Positioned({.left = 0, .top = 0, .right = -20, .bottom = 0,
                                                     .child = DecoratedBox({.color = Color::rgb(red)})})}})}})})}));
  const auto stack = parent->currentContext()->bounds();
  ASSERT_TRUE(stack);
  const int x = static_cast<int>(stack->x), y = static_cast<int>(stack->y);
  EXPECT_TRUE(pumpUntil([&] { return shownAt(host, x + 50, y + 20) == red; }));
  EXPECT_EQ(shownAt(host, x + 110, y + 20), red) << "beside the stack";
  EXPECT_NE(shownAt(host, x + 125, y + 20), red);
}

TEST_F(Layout, ANewPlacementMovesTheChildsWidgetWithoutReplacingIt) {
  // Builds the same tree with other placement values, so that the second show() changes only where
  // the children go. The flex shares of 300 pixels are 150 for 1:1 and 200 for 1:2.
  auto screen = [&](double left, double flex) {
    return Column({.key = parent, .children = {
        SizedBox({.width = 300, .height = 50, .child = Stack({.children = {Positioned({.left = left, .child = Text({.key = a, .text = "moved"})})}})}),
        SizedBox({.width = 300, .height = 50, .child = Row({.children = {Expanded({.child = Text("one")}),
                                                                           Expanded({.flex = flex, .child = Text({.key = b, .text = "two"})})}})}),
    }});
  };
  show(screen(10, 1));
  Gtk::Label* moved = find<Gtk::Label>(window).at(0);
  EXPECT_EQ(within(a).x, 10);
  EXPECT_EQ(within(b).width, 150);
  show(screen(60, 2));
  // The same pointer as before shows that the label was moved and not made again.
  EXPECT_EQ(find<Gtk::Label>(window).at(0), moved);
  EXPECT_EQ(within(a).x, 60);
  EXPECT_EQ(within(b).width, 200);
}

TEST_F(Layout, ALayoutBuilderBuildsForTheSizeItIsGiven) {
  std::vector<Size> sizes;
  // Records the sizes the builder is called with, to compare the latest one with the final bounds
  // below.
  show(LayoutBuilder({.key = parent, .builder = [&sizes](BuildContext&, Size size) {
    sizes.push_back(size);
    return Text(size.width >= 600 ? "wide" : "narrow");
  }}));
  EXPECT_EQ(labels(), std::vector<std::string>{"wide"});
  for (auto [width, text] : {std::pair{400, "narrow"}, std::pair{800, "wide"}, std::pair{500, "narrow"}}) {
    window.resize(width, 300);
    // A resize takes effect later, so the test waits until the new width has arrived, and then for
    // a frame in which the builder has answered it.
    ASSERT_TRUE(pumpUntil([&] { return parent->currentContext()->bounds()->width == width; }));
    painted();
    EXPECT_EQ(labels(), std::vector<std::string>{text});
    auto bounds = *parent->currentContext()->bounds();
    // The last build must have been for the size the view really has, not for one it passed
    // through.
    EXPECT_EQ(sizes.back(), (Size{bounds.width, bounds.height}));
  }
}

TEST_F(Layout, ALayoutBuilderWhoseNewChildChangesItsSizeIsLaidOutAgain) {
  // At its natural size, the builder is as large as its child: narrower than
  // 100 pixels it builds a child of 150, from there one of 120.
  std::vector<double> widths;
  show(Align({.x = 0, .y = 0, .child = LayoutBuilder({.key = parent, .builder = [&widths](BuildContext&, Size size) {
    widths.push_back(size.width);
    return SizedBox({.width = size.width < 100 ? 150 : 120, .height = 20});
  }})}));
  painted();
  EXPECT_EQ(parent->currentContext()->bounds()->width, 120);
  // Three builds: the first is given less than 100 and makes 150, the second makes 120 from 150,
  // and the third makes 120 from 120. Nothing changes any more, so there is no fourth.
  ASSERT_EQ(widths.size(), 3u);
  EXPECT_EQ(widths[1], 150);
  EXPECT_EQ(widths[2], 120);
}

TEST_F(Layout, ALayoutBuilderWhoseChildFlipsItsSizeSettles) {
  // In a row, the builder is as wide as its child: narrow builds are 400
  // wide, wide ones 200.
  int builds = 0;
  // No width satisfies this builder: 200 leads to 400 and 400 back to 200. Rebuilding until the
  // size is stable would therefore go on forever, and the layout has to give up at some point.
  show(Row({.children = {LayoutBuilder({.key = parent, .builder = [&builds](BuildContext&, Size size) {
    ++builds;
    return SizedBox({.width = size.width < 300 ? 400 : 200, .height = 20});
  }})}}));
  for (int i = 0; i < 5; ++i) painted();
  int settled = builds;
  // A few attempts are allowed, the exact number is left open. What matters is that five more
  // frames add no build.
  EXPECT_LE(settled, 4);
  for (int i = 0; i < 5; ++i) painted();
  EXPECT_EQ(builds, settled);
}

TEST_F(Layout, WrapsStartANewRunWhereTheNextChildDoesNotFit) {
  std::vector<Key> keys(5);
  std::vector<ViewPtr> children;
  for (auto& k : keys) {
    k = std::make_shared<GlobalKey>();
    children.push_back(box(k, 100, 20));
  }
  // Three children and two gaps take 3 * 100 + 2 * 10 = 320 of the 350 pixels; a fourth would need
  // 430, so it starts a run at 20 + 5 = 25.
  show(Align({.x = 0, .y = 0, .child = SizedBox({.width = 350, .child = Wrap({.key = parent, .children = children,
                                                                                 .spacing = 10, .runSpacing = 5})})}));
  std::vector<std::string> rects;
  for (auto& k : keys) rects.push_back(str(within(k)));
  EXPECT_EQ(rects, (std::vector<std::string>{"0,0 100x20", "110,0 100x20", "220,0 100x20", "0,25 100x20", "110,25 100x20"}));
  // The wrap keeps the full width it is given, and its height is two runs and the gap between
  // them: 20 + 5 + 20 = 45.
  EXPECT_EQ(str(within(parent)), "0,0 350x45");
}

TEST_F(Layout, GridsHaveColumnsOfEqualWidthAndRowsAsHighAsTheirTallestChild) {
  std::vector<Key> keys(7);
  std::vector<ViewPtr> children;
  // Heights of 10 to 16 make each child differ, so a row's height shows which child set it.
  for (std::size_t i = 0; i < keys.size(); ++i) {
    keys[i] = std::make_shared<GlobalKey>();
    children.push_back(box(keys[i], {}, 10.0 + static_cast<double>(i)));
  }
  show(Align({.x = 0, .y = 0, .child = SizedBox({.width = 310, .child = Grid({.key = parent, .columns = 3, .spacing = 5,
                                                                                 .children = children})})}));
  std::vector<std::string> rects;
  for (auto& k : keys) rects.push_back(str(within(k)));
  // Rows of 12, 15 and 16 pixels; each child keeps its own height at the top of its cell.
  EXPECT_EQ(rects, (std::vector<std::string>{"0,0 100x10", "105,0 100x11", "210,0 100x12", "0,17 100x13", "105,17 100x14",
                                             "210,17 100x15", "0,37 100x16"}));
  // The columns are (310 - 2 * 5) / 3 = 100 wide. The height is the three rows and two gaps: 12 +
  // 5 + 15 + 5 + 16 = 53.
  EXPECT_EQ(str(within(parent)), "0,0 310x53");
}

TEST_F(Layout, SplitViewsTakeTheirPositionAndReportTheUsersMoves) {
  std::vector<double> reported;
  auto screen = [&](double position) {
    return SplitView({.key = parent, .first = box(a), .second = box(b), .position = position,
                      .onPositionChanged = [&reported](double p) { reported.push_back(p); },
                      .firstMinimum = 100, .secondMinimum = 100});
  };
  show(screen(150));
  EXPECT_EQ(within(a).width, 150);
  show(screen(300));
  EXPECT_EQ(within(a).width, 300);
  // Positions set by a view are not reported back; only the user's moves are.
  EXPECT_EQ(reported, std::vector<double>{});

  // The user drags the divider from 300 to 250, in steps.
  auto* paned = find<Gtk::Paned>(window).at(0);
  const int middle = paned->get_allocated_height() / 2;
  // The press lands one pixel into the divider, and the pointer keeps that distance, so the
  // divider itself ends at `to`. From 300 to 250 the pointer goes 291, 281, 271, 261, 251.
  auto dragDivider = [&](int to) {
    const int from = paned->get_position();
    pressAt(*paned, from + 1, middle);
    for (int step = 1; step <= 5; ++step) movePointer(*paned, from + 1 + (to - from) * step / 5, middle);
    releasePointer();
  };
  dragDivider(250);
  painted();
  EXPECT_EQ(reported.back(), 250);
  // A rebuild with the position unchanged leaves the user's.
  show(screen(300));
  // The view asked for 300 before and asks for 300 again, so there is no new position to apply
  // over the user's 250.
  EXPECT_EQ(within(a).width, 250);
  // Neither pane becomes shorter than its minimum.
  dragDivider(20);
  painted();
  EXPECT_EQ(within(a).width, 100);
  // The position reported is the one the divider stopped at, not the 20 the pointer went to.
  EXPECT_EQ(reported.back(), 100);
}

TEST_F(Layout, RevealersShowAndHideTheirChildKeepingItsState) {
  auto controller = std::make_shared<TextEditingController>("typed");
  auto screen = [&](bool revealed) {
    // A duration of 0 leaves no animation to wait for, so the state can be checked after one
    // frame.
    return Column({.children = {Revealer({.key = a, .revealed = revealed, .child = TextInput({.controller = controller}),
                                          .durationMs = 0}),
                                Text("below")}});
  };
  show(screen(false));
  auto* revealer = find<Gtk::Revealer>(window).at(0);
  auto* entry = find<Gtk::Entry>(window).at(0);
  EXPECT_FALSE(revealer->get_child_revealed());
  // One pixel is allowed because GTK does not allocate a widget less than that.
  EXPECT_LE(a->currentContext()->bounds()->height, 1);
  show(screen(true));
  EXPECT_TRUE(revealer->get_child_revealed());
  EXPECT_GT(a->currentContext()->bounds()->height, 10);
  // The entry already existed while hidden, and revealing it must not replace it.
  EXPECT_EQ(find<Gtk::Entry>(window).at(0), entry);
  EXPECT_EQ(entry->get_text(), "typed");
}

// GTK walks a container's children in every draw, layout and tree walk, and
// lets the callback remove the child it is given (as destroying a container
// does); a callback may also change the other children. The walk visits each
// child that is there when its turn comes, once.
TEST(PlacingContainerWalk, VisitsEachChildOnceWhileTheCallbackRemovesOrAddsChildren) {
  // These tests do without the GtkHost fixture, so GTK is started here, before the first widget is
  // made.
  static Gtk::Main* kit = new Gtk::Main();
  (void)kit;
  struct Walk {
    FlexBox& box;
    std::vector<std::string> visited;
    std::function<void(Walk&, Gtk::Widget&)> then;
    // A static function, since GTK's C interface takes a plain function pointer; the Walk comes
    // back through `data`. The name is noted before `then` runs, because `then` may remove the
    // child.
    static void visit(GtkWidget* widget, gpointer data) {
      auto& walk = *static_cast<Walk*>(data);
      Gtk::Widget& child = *Glib::wrap(widget);
      walk.visited.push_back(child.get_name());
      if (walk.then) walk.then(walk, child);
    }
    void run() { gtk_container_forall(GTK_CONTAINER(box.gobj()), &Walk::visit, this); }
  };
  struct Case {
    const char* what;
    // Given the box, the children a to e (e not in the box) and the child visited.
    std::function<void(Walk&, Gtk::Widget&, std::vector<std::unique_ptr<Gtk::Label>>&)> then;
    std::vector<std::string> visited;
    std::vector<std::string> left;
  };
  const std::vector<Case> cases = {
      {"nothing changes", {}, {"a", "b", "c", "d"}, {"a", "b", "c", "d"}},
      {"each child given is removed", [](Walk& w, Gtk::Widget& child, auto&) { w.box.remove(child); },
       {"a", "b", "c", "d"}, {}},
      {"the child after the one given is removed",
       [](Walk& w, Gtk::Widget& child, auto& l) {
         // c goes while b is being visited, before its own turn, so the walk must step from b
         // straight to d.
         if (&child == l[1].get()) w.box.remove(*l[2]);
       },
       {"a", "b", "d"}, {"a", "b", "d"}},
      {"a child visited before is removed",
       [](Walk& w, Gtk::Widget& child, auto& l) {
         // Removing a moves the later children one place forward; a walk that counted by index
         // would now skip d.
         if (&child == l[2].get()) w.box.remove(*l[0]);
       },
       {"a", "b", "c", "d"}, {"b", "c", "d"}},
      {"a child is added after the last",
       [](Walk& w, Gtk::Widget& child, auto& l) {
         if (&child == l[1].get()) w.box.insert(*l[4], 4, {});
       },
       {"a", "b", "c", "d", "e"}, {"a", "b", "c", "d", "e"}},
      {"a child is added first",
       [](Walk& w, Gtk::Widget& child, auto& l) {
         // The new child moves the others one place back. b must not be visited a second time, and
         // e is not visited because its place has already been passed.
         if (&child == l[1].get()) w.box.insert(*l[4], 0, {});
       },
       {"a", "b", "c", "d"}, {"e", "a", "b", "c", "d"}},
      {"a walk inside the walk removes every child",
       [](Walk& w, Gtk::Widget& child, auto& l) {
         if (&child != l[1].get()) return;
         // The inner walk visits and removes all four children while the outer one stands at b.
         // The outer list becomes a, b, then the inner a, b, c, d, and the outer walk must end
         // there without touching a removed child.
         Walk inner{w.box, {}, [](Walk& in, Gtk::Widget& c) { in.box.remove(c); }};
         inner.run();
         w.visited.insert(w.visited.end(), inner.visited.begin(), inner.visited.end());
       },
       {"a", "b", "a", "b", "c", "d"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The labels belong to this vector, so removing one from the box does not delete it. Declared
    // before the box, they also outlive it.
    std::vector<std::unique_ptr<Gtk::Label>> labels;
    for (const char* name : {"a", "b", "c", "d", "e"}) {
      labels.push_back(std::make_unique<Gtk::Label>(name));
      labels.back()->set_name(name);
    }
    FlexBox box;
    for (std::size_t i = 0; i < 4; ++i) box.insert(*labels[i], i, {});
    Walk walk{box, {}, {}};
    // Adds the labels to what the callback is given. A case without a callback leaves `then`
    // empty, and visit() skips it.
    if (c.then) walk.then = [&](Walk& w, Gtk::Widget& child) { c.then(w, child, labels); };
    walk.run();
    EXPECT_EQ(walk.visited, c.visited);
    std::vector<std::string> left;
    for (Gtk::Widget* child : box.get_children()) left.push_back(child->get_name());
    EXPECT_EQ(left, c.left);
  }
}

// A callback may destroy the container itself (its owner let it go): the
// walk ends there, touching nothing of the container.
TEST(PlacingContainerWalk, EndsWhenTheCallbackDestroysTheContainer) {
  static Gtk::Main* kit = new Gtk::Main();
  (void)kit;
  std::vector<std::unique_ptr<Gtk::Label>> labels;
  // On the heap because the callback deletes it in the middle of the walk.
  auto* box = new FlexBox();
  for (const char* name : {"a", "b", "c"}) {
    labels.push_back(std::make_unique<Gtk::Label>(name));
    labels.back()->set_name(name);
    box->insert(*labels.back(), labels.size(), {});
  }
  struct Walk {
    FlexBox* box;
    std::vector<std::string> visited;
    static void visit(GtkWidget* widget, gpointer data) {
      auto& walk = *static_cast<Walk*>(data);
      walk.visited.push_back(Glib::wrap(widget)->get_name());
      // At the second child, b, the container is deleted and the pointer cleared. The walk must
      // then end without reading the container again, so c is not visited.
      if (walk.visited.size() == 2) delete std::exchange(walk.box, nullptr);
    }
  } walk{box, {}};
  // From here on `box` points to a deleted container; the checks below use just the recorded names
  // and the labels.
  gtk_container_forall(GTK_CONTAINER(box->gobj()), &Walk::visit, &walk);
  EXPECT_EQ(walk.visited, (std::vector<std::string>{"a", "b"}));
  // Destroying the container released its children, including c, which the walk did not reach.
  for (const auto& label : labels) EXPECT_EQ(label->get_parent(), nullptr) << label->get_name();
}

}  // namespace
}  // namespace engine::view::gtk
