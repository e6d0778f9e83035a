// Parts that stick out of their parent take the pointer through their scope.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "tests/core/reactive/view_harness.h"
#include "ui/kit/deferred_pointer/deferred_hit_test_scope.h"

namespace tavrix {
namespace {

namespace view = engine::view;

// A square part of the given size, placed in the scope by a transform.
class Handle final : public DeferPointerTarget {
 public:
  // Both fields stay public and changeable so that a test can move a part after it is registered.
  Handle(cairo_matrix_t transform, double size) : transform(transform), size(size) {}
  cairo_matrix_t transformToScope() const override { return transform; }
  // Takes a point in the part's own coordinates. The far edges are outside: a size of 12 covers 0
  // up to, but not including, 12.
  bool hitTest(double x, double y) const override { return x >= 0 && y >= 0 && x < size && y < size; }
  cairo_matrix_t transform;
  double size;
};

// Maps a part's point (px, py) to (sx * px + x, sy * py + y) in the scope, without rotation or
// shear. A scale of 0 gives a matrix that cannot be inverted.
cairo_matrix_t at(double x, double y, double sx = 1, double sy = 1) {
  cairo_matrix_t m;
  cairo_matrix_init(&m, sx, 0, 0, sy, x, y);
  return m;
}

TEST(DeferredHitTestTest, TheLastRegisteredPartUnderThePointerTakesItAndOthersAreNotAsked) {
  auto link = std::make_shared<DeferredHitTestScopeLink>();
  // An element's box covers 100..200; its resize handle sticks out at its
  // top left corner, a rotation handle lies over the same corner.
  Handle resize(at(94, 94), 12);
  // Scaled by two, a size of 6 covers 90 up to 102 in the scope.
  Handle rotate(at(90, 90, 2, 2), 6);
  DeferPointer resizeGrip(link, &resize);
  EXPECT_EQ(link->hitTest(96, 96), &resize) << "outside the element's box, inside the handle";
  DeferPointer rotateGrip(link, &rotate);
  // The point 96 is 2 inside resize and (96 - 90) / 2 = 3 inside rotate, so both would accept it.
  EXPECT_EQ(link->hitTest(96, 96), &rotate) << "both contain the point: the last registered wins";
  // Here rotate gets (104 - 90) / 2 = 7, past its size of 6, and the search goes on to resize,
  // where 10 lies within 12.
  EXPECT_EQ(link->hitTest(104, 104), &resize);
  EXPECT_EQ(link->hitTest(150, 150), nullptr) << "no part: the ordinary hit test goes on";
}

TEST(DeferredHitTestTest, APartScaledToNothingIsSkipped) {
  auto link = std::make_shared<DeferredHitTestScopeLink>();
  Handle below(at(0, 0), 10);
  // Registered last, so it is asked first; having no width, it must be passed over without ending
  // the search.
  Handle flat(at(0, 0, 0, 1), 10);
  DeferPointer a(link, &below);
  DeferPointer b(link, &flat);
  EXPECT_EQ(link->hitTest(5, 5), &below);
  // The matrix is read at each hit test, so a target may move without registering again.
  below.transform = at(0, 0, 1, 0);
  EXPECT_EQ(link->hitTest(5, 5), nullptr);
}

TEST(DeferredHitTestTest, APartIsListedOnceAndOnlyChangesNotify) {
  auto link = std::make_shared<DeferredHitTestScopeLink>();
  int notified = 0;
  link->addListener([&] { ++notified; });
  Handle handle(at(0, 0), 10);
  DeferPointer grip(link, &handle);
  // The constructor has already listed the part; adding it again neither repeats the entry nor
  // notifies.
  link->add(grip);
  EXPECT_EQ(link->painters().size(), 1u);
  EXPECT_EQ(notified, 1);
  // A null link registers the part nowhere, which makes it a part the scope does not know.
  DeferPointer absent(nullptr, &handle);
  link->remove(absent);
  EXPECT_EQ(notified, 1) << "removing a part that is not listed tells nobody";

  grip.setTarget(nullptr);
  EXPECT_TRUE(link->painters().empty()) << "without a target it leaves the list";
  grip.setTarget(&handle);
  EXPECT_EQ(link->painters().size(), 1u);
}

TEST(DeferredHitTestTest, APartMovedToAnotherScopeLeavesTheFirst) {
  auto first = std::make_shared<DeferredHitTestScopeLink>();
  auto second = std::make_shared<DeferredHitTestScopeLink>();
  Handle handle(at(0, 0), 10);
  {
    // The block ends the registration's life, so the last check sees what its destructor leaves
    // behind.
    DeferPointer grip(first, &handle);
    grip.setLink(second);
    EXPECT_TRUE(first->painters().empty());
    EXPECT_EQ(second->painters(), (std::vector<DeferPointer*>{&grip}));
    EXPECT_EQ(second->hitTest(1, 1), &handle);
  }
  EXPECT_TRUE(second->painters().empty()) << "gone with its registration";
}

class DeferredHitTestScopeTest : public testing::ViewHarness {};

TEST_F(DeferredHitTestScopeTest, PartsFindTheNearestScopeAndAPartWithoutOneIsAFault) {
  std::shared_ptr<DeferredHitTestScopeLink> found;
  pump(std::make_shared<DeferredHitTestScope>(DeferredHitTestScopeParams{
      .child = view::Builder({.builder = [&found](view::BuildContext& context) {
        found = DeferredHitTestScope::of(context).link();
        return view::Empty();
      }})}));
  ASSERT_NE(found, nullptr);
  // The expectation sits inside the builder because looking up a scope needs a build context. This
  // tree has no scope above it.
  pump(view::Builder({.builder = [](view::BuildContext& context) {
    EXPECT_THROW(DeferredHitTestScope::of(context), std::logic_error);
    return view::Empty();
  }}));
}

}  // namespace
}  // namespace tavrix
