/*
 * Checks list reordering from the index arithmetic up to the views for dragging and dropping. The
 * harness has no real pointer: a test finds the recorded drag regions and sources, calls their
 * callbacks directly, and draws a frame before reading the texts. Since nothing here performs a
 * layout, bounds are set by hand, and they must be set again when the shown order changes. The
 * reorder fixture plays the owner of a list, which records each request and grants or ignores it.
 */
#include <gtest/gtest.h>

#include <any>
#include <numeric>
#include <string>
#include <vector>

#include "engine/view/basic_views.h"
#include "engine/view/build_owner.h"
#include "engine/view/drag_views.h"
#include "engine/view/element.h"
#include "engine/view/layout_views.h"
#include "engine/view/recording_backend.h"

namespace engine::view {
namespace {

TEST(Reordering, MoveItemPutsTheItemAtItsNewIndex) {
  struct Case {
    std::size_t from, to;
    std::vector<char> after;
  };
  // The target index counts after the item is taken out: moving 0 to 2 leaves b, c, d and puts a
  // at 2, giving b, c, a, d. An index of 4, on either side, is out of range for four items and
  // changes nothing.
  const Case cases[] = {
      {0, 2, {'b', 'c', 'a', 'd'}}, {3, 0, {'d', 'a', 'b', 'c'}}, {1, 2, {'a', 'c', 'b', 'd'}},
      {2, 1, {'a', 'c', 'b', 'd'}}, {1, 1, {'a', 'b', 'c', 'd'}}, {4, 0, {'a', 'b', 'c', 'd'}},
      {0, 4, {'a', 'b', 'c', 'd'}},
  };
  for (const auto& c : cases) {
    std::vector<char> items{'a', 'b', 'c', 'd'};
    moveItem(items, c.from, c.to);
    EXPECT_EQ(items, c.after) << c.from << " -> " << c.to;
  }
}

// In these cases the landing index equals the number of other items whose middle the pointer has
// passed. With row 3 dragged to y 45, the others have their middles at 10, 30 and 50, so two are
// passed and it lands at 2.
TEST(Reordering, DropIndexFollowsThePointerPastTheMiddlesOfTheOtherItems) {
  // Rows of 20 pixels, and one tall row of 100 at index 1.
  std::vector<Rect> rows{{0, 0, 100, 20}, {0, 20, 100, 20}, {0, 40, 100, 20}, {0, 60, 100, 20}};
  // The tall row spans 20 to 120, so its middle is 70; the cases at 69 and 71 fall on either side
  // of it.
  std::vector<Rect> uneven{{0, 0, 100, 20}, {0, 20, 100, 100}, {0, 120, 100, 20}};
  // The gaps of 10 pixels put the middles at 25, 85 and 145.
  std::vector<Rect> row{{0, 0, 50, 30}, {60, 0, 50, 30}, {120, 0, 50, 30}};
  struct Case {
    const std::vector<Rect>* shown;
    std::size_t dragged;
    Axis axis;
    double x, y;
    std::size_t landing;
  };
  const Case cases[] = {
      {&rows, 0, Axis::Vertical, 50, 5, 0},    // still over itself
      {&rows, 0, Axis::Vertical, 50, 29, 0},   // over the next row, before its middle
      {&rows, 0, Axis::Vertical, 50, 31, 1},   // past the middle of the next row
      {&rows, 0, Axis::Vertical, 50, 75, 3},   // over the last row
      {&rows, 0, Axis::Vertical, 50, 500, 3},  // below the list
      {&rows, 3, Axis::Vertical, 50, -40, 0},  // above the list
      {&rows, 3, Axis::Vertical, 50, 45, 2},
      {&rows, 2, Axis::Vertical, 50, 45, 2},
      {&uneven, 0, Axis::Vertical, 50, 69, 0},
      {&uneven, 0, Axis::Vertical, 50, 71, 1},
      {&uneven, 2, Axis::Vertical, 50, 60, 1},
      {&row, 0, Axis::Horizontal, 90, 100, 1},  // y does not count in a row
      {&row, 2, Axis::Horizontal, 20, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(reorderIndex(*c.shown, c.dragged, c.axis, c.x, c.y), c.landing)
        << "dragged " << c.dragged << " at " << c.x << "," << c.y;
  }
}

class DragHarness : public ::testing::Test {
 protected:
  RecordingBackend backend;
  BuildOwner owner{backend};

  void pump(ViewPtr root) {
    owner.setRootView(std::move(root), backend.host());
    owner.drawFrame();
  }
  std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (auto* n : backend.host().findAll<TextView>()) out.push_back(n->viewAs<TextView>()->params.text);
    return out;
  }
  // The reference points into the view the node holds now. A frame may replace that view, so call
  // this again after drawing instead of keeping the result.
  const DragRegionParams& region(std::size_t i = 0) {
    return backend.host().findAll<DragRegionView>().at(i)->viewAs<DragRegionView>()->params;
  }
  std::vector<const RecordingNode*> sources() { return backend.host().findAll<DragSourceView>(); }
  // Lays the region out at the origin and the drag sources below each other,
  // rowHeight pixels each, in the order shown.
  void layOut(double rowHeight) {
    // findAll hands out const nodes, while setting bounds changes them.
    const_cast<RecordingNode*>(backend.host().findAll<DragRegionView>().at(0))->setBounds(Rect{0, 0, 100, 400});
    double y = 0;
    for (const auto* source : sources()) {
      // With a height of 20 the middles lie at 10, 30, 50 and 70.
      const_cast<RecordingNode*>(source)->setBounds(Rect{0, y, 100, rowHeight});
      y += rowHeight;
    }
  }
};

TEST_F(DragHarness, DragTargetTakesWhatItAcceptsAndShowsWhenItIsHovered) {
  std::vector<std::string> taken;
  // The pointer form of any_cast gives null for another type instead of throwing. The throwing
  // form in onAccept is reached after this check has passed.
  pump(DragTarget({.onWillAccept = [](const std::any& v) { return std::any_cast<std::string>(&v) != nullptr; },
                   .onAccept = [&taken](const std::any& v) { taken.push_back(std::any_cast<std::string>(v)); },
                   .builder = [](BuildContext&, bool hovered) { return Text(hovered ? "hovered" : "idle"); }}));
  EXPECT_EQ(texts(), std::vector<std::string>{"idle"});

  struct Step {
    const char* what;
    std::function<bool()> act;
    bool answer;
    const char* shown;
  };
  // The lambdas call region() when their step runs, so each finds the view left by the frame
  // before it.
  const Step steps[] = {
      {"a refused value moves over", [&] { return region().onMove(std::any(42), 1, 1); }, false, "idle"},
      {"an accepted value moves over", [&] { return region().onMove(std::any(std::string("a")), 1, 1); }, true, "hovered"},
      {"it leaves", [&] { region().onLeave(); return true; }, true, "idle"},
      {"it comes back", [&] { return region().onMove(std::any(std::string("a")), 5, 5); }, true, "hovered"},
      {"a refused value is dropped", [&] { return region().onDrop(std::any(42), 5, 5); }, false, "idle"},
      {"an accepted one is dropped", [&] { return region().onDrop(std::any(std::string("b")), 5, 5); }, true, "idle"},
  };
  for (const auto& step : steps) {
    EXPECT_EQ(step.act(), step.answer) << step.what;
    // The hover change shows after a frame, so the texts are read behind this call.
    owner.drawFrame();
    EXPECT_EQ(texts(), std::vector<std::string>{step.shown}) << step.what;
  }
  // The value "a" merely hovered; nothing but the accepted drop hands a value over.
  EXPECT_EQ(taken, std::vector<std::string>{"b"});
}

TEST_F(DragHarness, DragTargetWithoutAnAcceptRuleTakesNothing) {
  bool taken = false;
  // onAccept alone is not enough: with no onWillAccept, moves and drops are refused.
  pump(DragTarget({.onAccept = [&taken](const std::any&) { taken = true; },
                   .builder = [](BuildContext&, bool hovered) { return Text(hovered ? "hovered" : "idle"); }}));
  EXPECT_FALSE(region().onMove(std::any(1), 0, 0));
  EXPECT_FALSE(region().onDrop(std::any(1), 0, 0));
  EXPECT_FALSE(taken);
}

// A list whose order the owner keeps, granting every reorder it is asked for.
class ReorderFixture : public DragHarness {
 protected:
  // The order as the owner knows it. A preview during a drag leaves it alone; a granted request
  // changes it.
  std::vector<std::string> items{"a", "b", "c", "d"};
  std::vector<std::pair<std::size_t, std::size_t>> asked;
  bool grant = true;

  ViewPtr list() {
    std::vector<ViewPtr> children;
    // The key ties a child to its item, so its node can follow it to another place.
    for (const auto& item : items) children.push_back(Text({.key = key(item), .text = item}));
    return Reorderable({.children = children, .onReorder = [this](std::size_t from, std::size_t to) {
                          asked.emplace_back(from, to);
                          // The request is recorded before this check, so a refused one can be
                          // seen in asked too.
                          if (!grant) return;
                          moveItem(items, from, to);
                          // Sets the new root without drawing; the texts change with the next
                          // frame.
                          owner.setRootView(list(), backend.host());
                        }});
  }
  void start(std::size_t index) {
    pump(list());
    // Bounds have to be in place before the drag starts, as landing places are worked out from
    // them.
    layOut(20);
    sources().at(index)->viewAs<DragSourceView>()->params.onDragStart();
    owner.drawFrame();
  }
  // The index counts in the order shown now, which differs from the order of items once a preview
  // has moved something.
  std::any valueOf(std::size_t index) { return sources().at(index)->viewAs<DragSourceView>()->params.value; }
  void moveTo(const std::any& value, double y) {
    EXPECT_TRUE(region().onMove(value, 50, y));
    owner.drawFrame();
    // Comes after the frame, because the sources must be measured in their new order; the next
    // move is judged against these positions.
    layOut(20);
  }
};

TEST_F(ReorderFixture, DraggedItemIsShownWhereItWouldLandAndTheDropAsksToMoveIt) {
  start(0);
  std::any a = valueOf(0);
  struct Step {
    double y;
    std::vector<std::string> shown;
  };
  const Step steps[] = {
      {25, {"a", "b", "c", "d"}}, {31, {"b", "a", "c", "d"}}, {55, {"b", "c", "a", "d"}},
      {79, {"b", "c", "d", "a"}}, {12, {"b", "a", "c", "d"}}, {8, {"a", "b", "c", "d"}},
      {45, {"b", "a", "c", "d"}}, {55, {"b", "c", "a", "d"}},
  };
  // At 31 the pointer passes the middle of b at 30, so a moves to second place and b is laid out
  // at the top. At 55 the middles of b and c are 10 and 50, both passed, so a becomes third. Going
  // back to 12 still passes b at 10, and 8 does not.
  for (const auto& step : steps) {
    moveTo(a, step.y);
    EXPECT_EQ(texts(), step.shown) << "pointer at " << step.y;
  }
  EXPECT_TRUE(region().onDrop(a, 50, 55));
  // No frame has been drawn since the drop, so the dragged item is still third in the preview.
  sources().at(2)->viewAs<DragSourceView>()->params.onDragEnd(true);
  owner.drawFrame();
  // The request names the index before the drag, 0, and the place of landing, 2; ending the drag
  // adds no second request.
  EXPECT_EQ(asked, (std::vector<std::pair<std::size_t, std::size_t>>{{0, 2}}));
  EXPECT_EQ(texts(), (std::vector<std::string>{"b", "c", "a", "d"}));
}

TEST_F(ReorderFixture, KeyedChildrenKeepTheirNodesWhileThePreviewMovesThem) {
  start(3);
  auto nodeOf = [this](const std::string& text) {
    for (auto* n : backend.host().findAll<TextView>()) {
      if (n->viewAs<TextView>()->params.text == text) return n->id();
    }
    // No node has this id as long as the text is found; the check of the texts below makes sure
    // that it is.
    return -1;
  };
  int d = nodeOf("d"), b = nodeOf("b");
  moveTo(valueOf(3), 5);
  EXPECT_EQ(texts(), (std::vector<std::string>{"d", "a", "b", "c"}));
  // Equal ids mean that the nodes were moved and not made anew.
  EXPECT_EQ(nodeOf("d"), d);
  EXPECT_EQ(nodeOf("b"), b);
}

TEST_F(ReorderFixture, AnOrderThatIsNotGrantedOrADragThatEndsElsewhereRestoresTheOrder) {
  struct Case {
    const char* what;
    bool grant;
    bool drop;  // else the drag leaves the list and ends elsewhere
  };
  const Case cases[] = {{"not granted", false, true}, {"left and ended", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    grant = c.grant;
    // The fixture lives through both cases, so requests from the first must not count in the
    // second. Neither case changes items, so index 1 is b both times.
    asked.clear();
    start(1);
    std::any b = valueOf(1);
    // The others have their middles at 10, 50 and 70, so 75 passes all three and b lands last.
    moveTo(b, 75);
    EXPECT_EQ(texts(), (std::vector<std::string>{"a", "c", "d", "b"}));
    if (c.drop) {
      EXPECT_TRUE(region().onDrop(b, 50, 75));
      EXPECT_EQ(asked, (std::vector<std::pair<std::size_t, std::size_t>>{{1, 3}}));
    } else {
      region().onLeave();
      owner.drawFrame();
      EXPECT_EQ(texts(), (std::vector<std::string>{"a", "b", "c", "d"}));
      // Leaving has already restored the order, so b is found at index 1 again.
      sources().at(1)->viewAs<DragSourceView>()->params.onDragEnd(false);
      EXPECT_EQ(asked, (std::vector<std::pair<std::size_t, std::size_t>>{}));
    }
    owner.drawFrame();
    EXPECT_EQ(texts(), (std::vector<std::string>{"a", "b", "c", "d"}));
  }
}

TEST_F(ReorderFixture, ItemsOfAnotherListOrOtherValuesAreRefused) {
  pump(Row({.children = {list(), list()}}));
  const auto& first = region(0);
  // The first list holds sources 0 to 3, so 4 is the first item of the second list. It has the
  // same text, key and place as item 0, and is refused all the same.
  std::any fromSecond = sources().at(4)->viewAs<DragSourceView>()->params.value;
  for (const std::any& value : {fromSecond, std::any(std::string("a")), std::any()}) {
    EXPECT_FALSE(first.onMove(value, 0, 0));
    EXPECT_FALSE(first.onDrop(value, 0, 0));
  }
  EXPECT_TRUE(asked.empty());
}

}  // namespace
}  // namespace engine::view
