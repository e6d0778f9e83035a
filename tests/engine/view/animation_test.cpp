/*
 * Checks the easing curves, the animation controller and the tick callbacks on a clock that moves
 * when a test advances it. A small stateful view owns a controller and shows its value as text, so
 * a test can drive the controller, let time pass, and compare progress, status and the text on
 * screen. A test must call show() before state(), because the state comes into being when its view
 * is mounted. The tests of curves and tick callbacks use no view tree.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <stdexcept>

#include "engine/view/animation.h"
#include "tests/engine/view/loop_tree.h"

namespace engine::view {
namespace {

using std::chrono::milliseconds;
using testing::LoopTree;

std::string twoDecimals(double v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
  // to_chars writes no terminating zero, so the returned end marks where the text stops: 0.7 gives
  // "0.70".
  return std::string(buf, end);
}

// A state that owns a controller and shows its value.
class Animated final : public StatefulView {
 public:
  explicit Animated(AnimationParams params) : params(params) {}
  std::unique_ptr<StateBase> createState() const override;
  AnimationParams params;
};

class AnimatedState final : public State<Animated> {
 public:
  explicit AnimatedState(AnimationParams params) : controller(*this, params) {}
  void initState() override {
    // AnimatedBuilder follows the controller by itself; this extra listener lets a test see that
    // ticks arrived.
    controller.addListener([this] { ++notified; });
  }
  ViewPtr build(BuildContext&) override {
    return AnimatedBuilder({.controller = &controller, .builder = [](BuildContext&, double v, const ViewPtr&) {
                              return Text(twoDecimals(v));
                            }});
  }
  AnimationController controller;
  int notified = 0;
};

// Defined after AnimatedState because make_unique needs the complete type.
std::unique_ptr<StateBase> Animated::createState() const { return std::make_unique<AnimatedState>(params); }

class AnimationTest : public LoopTree {
 protected:
  AnimatedState& state() { return stateOf<AnimatedState>(); }
};

TEST(Curves, RunFromZeroToOneThroughTheirMiddles) {
  struct Case {
    Curve curve;
    double middle;
  } cases[] = {{Curve::linear, 0.5}, {Curve::easeIn, 0.125}, {Curve::easeOut, 0.875}, {Curve::easeInOut, 0.5},
               {Curve::standard, 0.7755613111166593}};
  // At one half easeIn gives 0.5 cubed, which is 0.125, and easeOut mirrors it to 0.875.
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.curve));
    EXPECT_DOUBLE_EQ(curveAt(c.curve, 0), 0);
    EXPECT_NEAR(curveAt(c.curve, 0.5), c.middle, 1e-9);
    EXPECT_DOUBLE_EQ(curveAt(c.curve, 1), 1);
    // Input past the end is held at 1.
    EXPECT_DOUBLE_EQ(curveAt(c.curve, 1.5), 1);
    // Starting from 0 also rules out a dip below zero in the first sample.
    double last = 0;
    for (int i = 1; i <= 100; ++i) {
      double v = curveAt(c.curve, i / 100.0);
      EXPECT_GE(v, last);
      last = v;
    }
  }
}

TEST_F(AnimationTest, RunsForwardBackAndStopsOnVirtualTime) {
  show(std::make_shared<Animated>(AnimationParams{.duration = milliseconds(160)}));
  auto& c = state().controller;
  // Each step: what is done, how long the clock then runs, and what follows.
  // Frames come every 16 ms; the first frame of a run counts as its start.
  struct Step {
    // Null lets the run in progress go on.
    std::function<void()> act;
    int ms;
    double progress;
    AnimationStatus status;
    bool animating;
  } steps[] = {
      {[&] { c.forward(); }, 96, 0.5, AnimationStatus::forward, true},
      {nullptr, 80, 1, AnimationStatus::completed, false},
      {[&] { c.reverse(); }, 64, 0.7, AnimationStatus::reverse, true},
      {[&] { c.stop(); }, 160, 0.7, AnimationStatus::reverse, false},
      // Back to the end takes the rest of one duration.
      {[&] { c.forward(); }, 48, 0.9, AnimationStatus::forward, true},
      {nullptr, 16, 1, AnimationStatus::completed, false},
      {[&] { c.setProgress(0.25); }, 0, 0.25, AnimationStatus::completed, false},
      {[&] { c.reverse(); }, 64, 0, AnimationStatus::dismissed, false},
  };
  int i = 0;
  // In the first step 96 ms bring six frames; the first marks the start, so 80 of 160 ms count and
  // progress is 0.5. The last step reverses from 0.25, and its 48 counted ms would cover 0.3, so
  // progress stops at 0 and the status is dismissed.
  for (const auto& s : steps) {
    SCOPED_TRACE(i++);
    if (s.act) s.act();
    advance(milliseconds(s.ms));
    EXPECT_NEAR(c.progress(), s.progress, 1e-9);
    EXPECT_EQ(c.status(), s.status);
    EXPECT_EQ(c.isAnimating(), s.animating);
    EXPECT_EQ(texts(), std::vector<std::string>{twoDecimals(c.value())});
  }
  // Nothing ticks once the animation rests.
  EXPECT_EQ(scheduler.pendingTimers(), 0u);
}

TEST_F(AnimationTest, RepeatsAndCurves) {
  show(std::make_shared<Animated>(AnimationParams{.duration = milliseconds(160), .curve = Curve::easeIn}));
  auto& c = state().controller;
  c.repeat(true);
  // One frame for the start and ten intervals of 16 ms make exactly one duration; the status has
  // already turned to reverse at that point.
  advance(milliseconds(176));
  EXPECT_DOUBLE_EQ(c.progress(), 1);
  EXPECT_EQ(c.status(), AnimationStatus::reverse);
  advance(milliseconds(80));
  EXPECT_DOUBLE_EQ(c.progress(), 0.5);
  EXPECT_DOUBLE_EQ(c.value(), 0.125);
  // 0.125 lies halfway between two roundings, so the expected text comes from the same helper
  // instead of a literal.
  EXPECT_EQ(texts(), std::vector<std::string>{twoDecimals(0.125)});
  advance(milliseconds(80));
  EXPECT_EQ(c.status(), AnimationStatus::forward);

  c.repeat();
  // 512 ms are 32 frames, so 496 ms count: three full runs and 16 ms of a fourth. Turning back at
  // the ends would make that fourth run a reverse one, so the forward status shows that repeat()
  // starts over.
  advance(milliseconds(160 * 3 + 32));
  EXPECT_TRUE(c.isAnimating());
  EXPECT_EQ(c.status(), AnimationStatus::forward);
  c.stop();
  EXPECT_FALSE(c.isAnimating());
}

TEST_F(AnimationTest, NoTickReachesTheControllerOfARemovedState) {
  show(std::make_shared<Animated>(AnimationParams{.duration = milliseconds(1000)}));
  auto& c = state().controller;
  c.forward();
  advance(milliseconds(64));
  int notified = state().notified;
  EXPECT_GT(notified, 0);
  // Both c and the state belong to the view replaced here, so neither may be used after this line.
  show(Text("gone"));
  advance(milliseconds(2000));
  EXPECT_EQ(texts(), std::vector<std::string>{"gone"});
  EXPECT_EQ(scheduler.pendingTimers(), 0u);
}

TEST_F(AnimationTest, ZeroDurationJumpsAndAnUnmountedStateCannotStart) {
  show(std::make_shared<Animated>(AnimationParams{.duration = milliseconds(0)}));
  auto& c = state().controller;
  c.forward();
  // Checked before time moves: with no duration the end is reached inside forward().
  EXPECT_EQ(c.status(), AnimationStatus::completed);
  EXPECT_DOUBLE_EQ(c.progress(), 1);
  settle();
  EXPECT_EQ(texts(), std::vector<std::string>{"1.00"});

  // Built by hand and never mounted, so its controller has no running tree to tick in.
  AnimatedState loose(AnimationParams{});
  EXPECT_THROW(loose.controller.forward(), std::logic_error);
}

TEST(TickCallbacks, ACallbackMayRemoveOthersAndAddNewOnesForTheNextTick) {
  TickCallbacks callbacks;
  std::vector<std::string> log;
  // Declared ahead of the callbacks, since the first one captures them by reference before their
  // ids are known.
  std::uint64_t second = 0, third = 0;
  std::uint64_t first = callbacks.add([&](TickTime) {
    log.push_back("first");
    callbacks.remove(second);
    third = callbacks.add([&](TickTime) { log.push_back("third"); });
  });
  second = callbacks.add([&](TickTime) { log.push_back("second"); });
  callbacks.tick(TickTime(0));
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  // Otherwise the first callback would run again on the next tick and register another third one.
  callbacks.remove(first);
  callbacks.tick(TickTime(1));
  EXPECT_EQ(log, (std::vector<std::string>{"first", "third"}));
  EXPECT_TRUE(callbacks.remove(third));
  EXPECT_TRUE(callbacks.empty());
}

}  // namespace
}  // namespace engine::view
