#pragma once

// Animations on the frame ticks of a view tree.
//
// An AnimationController runs its progress from 0 to 1 (forward) or from 1
// to 0 (reverse) over its duration, and gives the value of its curve at that
// progress. Its listeners hear every change of value and of status. It is a
// member of the state that owns it, made with that state:
//
//   class FadeState final : public State<Fade> {
//     AnimationController fade_{*this, {.duration = std::chrono::milliseconds(150),
//                                       .curve = Curve::easeInOut}};
//     void initState() override { fade_.forward(); }
//     ViewPtr build(BuildContext&) override {
//       return AnimatedBuilder({.controller = &fade_, .builder = [](BuildContext&, double v, const ViewPtr&) {
//         return Text(std::to_string(v));
//       }});
//     }
//   };
//
// It ticks from its tree's tick source (BuildOwner::tickSource), only while
// its state is mounted: once the state is disposed, no tick reaches it or its
// listeners any more. Starting it before the state is mounted (in the state's
// constructor) is a mistake and throws.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "engine/view/listenable.h"
#include "engine/view/ticker.h"
#include "engine/view/view.h"

namespace engine::view {

// standard: the cubic Bézier (0.4, 0.0, 0.2, 1.0) of material motion, quick
// to leave and slow to arrive.
enum class Curve { linear, easeIn, easeOut, easeInOut, standard };
// The curve's value at progress t (0 to 1); 0 and 1 map to themselves.
double curveAt(Curve curve, double t);

enum class AnimationStatus {
  dismissed,  // stopped at 0
  forward,    // running towards 1
  reverse,    // running towards 0
  completed,  // stopped at 1
};

struct AnimationParams {
  std::chrono::milliseconds duration{200};
  Curve curve = Curve::linear;
  double initialProgress = 0;
};

class AnimationController final : public ChangeNotifier {
 public:
  AnimationController(StateBase& owner, AnimationParams params);
  ~AnimationController() override;

  // The curve's value at the current progress.
  double value() const { return curveAt(params_.curve, progress_); }
  double progress() const { return progress_; }
  AnimationStatus status() const { return status_; }
  bool isAnimating() const { return ticker_ && ticker_->isActive(); }

  // Runs from the current progress to 1 (forward) or 0 (reverse), at the
  // speed of one duration for the whole way.
  void forward();
  void reverse();
  // Runs again and again from 0 to 1; with reverse, back and forth.
  void repeat(bool reverse = false);
  // Stays where it is.
  void stop();
  // Jumps to a progress (stopping a run).
  void setProgress(double progress);

  void dispose() override;

 private:
  void run(double target, bool repeating, bool pingPong);
  void tick(TickTime elapsed);
  void setStatus(AnimationStatus status);

  StateBase& owner_;
  AnimationParams params_;
  double progress_ = 0;
  AnimationStatus status_ = AnimationStatus::dismissed;
  // The current run: from where and when, towards which end, and how it
  // goes on.
  double from_ = 0;
  TickTime runStart_{};
  double target_ = 1;
  bool repeating_ = false;
  bool pingPong_ = false;
  std::unique_ptr<Ticker> ticker_;
};

// Rebuilds whenever its controller changes, handing the builder the
// controller's value and the child unchanged (for the part that does not
// move).
struct AnimatedBuilderParams {
  KeyPtr key{};
  AnimationController* controller = nullptr;
  std::function<ViewPtr(BuildContext&, double value, const ViewPtr& child)> builder{};
  ViewPtr child{};
};
class AnimatedBuilderView final : public StatefulView {
 public:
  explicit AnimatedBuilderView(AnimatedBuilderParams p) : StatefulView(p.key), params(std::move(p)) {}
  std::unique_ptr<StateBase> createState() const override;
  const AnimatedBuilderParams params;
};
ViewPtr AnimatedBuilder(AnimatedBuilderParams p);

}  // namespace engine::view
