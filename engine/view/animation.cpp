/*
 * Turns elapsed ticks into a progress between 0 and 1 and tells listeners about it, and lets a
 * view rebuild on each such notice. forward, reverse and repeat all go through run, which records
 * where the run starts and starts the ticker; tick then derives the progress from that record
 * until the target is reached. Progress is kept linear, and curveAt bends it only when the value
 * is read. The builder's state listens to one controller at a time and must leave it while that
 * controller still exists.
 */
#include "engine/view/animation.h"

#include <algorithm>
#include <stdexcept>

#include "engine/view/build_owner.h"

namespace engine::view {

namespace {

// The y of the Bézier curve from (0, 0) to (1, 1) with the control points
// (x1, y1) and (x2, y2) at the point whose x is t.
double cubicBezier(double x1, double y1, double x2, double y2, double t) {
  // One coordinate of the curve at parameter u; the end points 0 and 1 are built in, so the first
  // term drops out and the last is u cubed.
  auto at = [](double a, double b, double u) {
    const double v = 1 - u;
    return 3 * v * v * u * a + 3 * v * u * u * b + u * u * u;
  };
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  // x grows with u: halve the interval until x(u) is t.
  double low = 0, high = 1, u = t;
  // Forty halvings narrow u to about 1e-12, with no slope to divide by where the curve is flat.
  for (int i = 0; i < 40; ++i) {
    u = (low + high) / 2;
    (at(x1, x2, u) < t ? low : high) = u;
  }
  return at(y1, y2, u);
}

}  // namespace

double curveAt(Curve curve, double t) {
  t = std::clamp(t, 0.0, 1.0);
  switch (curve) {
    case Curve::linear:
      return t;
    case Curve::easeIn:
      return t * t * t;
    case Curve::easeOut: {
      double u = 1 - t;
      return 1 - u * u * u;
    }
    case Curve::easeInOut:
      // Two cubic halves that meet in the middle: at 0.5 both give 0.5.
      return t < 0.5 ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
    case Curve::standard:
      return cubicBezier(0.4, 0.0, 0.2, 1.0, t);
  }
  return t;
}

AnimationController::AnimationController(StateBase& owner, AnimationParams params)
    : owner_(owner), params_(params), progress_(std::clamp(params.initialProgress, 0.0, 1.0)) {
  // A start between the ends, such as 0.3, counts as dismissed until a run begins.
  status_ = progress_ >= 1 ? AnimationStatus::completed : AnimationStatus::dismissed;
}

AnimationController::~AnimationController() = default;

void AnimationController::forward() { run(1, false, false); }
void AnimationController::reverse() { run(0, false, false); }

void AnimationController::repeat(bool reverse) {
  // A one-way repeat that stands at 1 has no way left to go, so it starts over from 0; with
  // reverse it sets off towards 0 instead.
  if (progress_ >= 1 && !reverse) progress_ = 0;
  run(progress_ >= 1 ? 0 : 1, true, reverse);
}

void AnimationController::stop() {
  if (ticker_) ticker_->stop();
}

void AnimationController::setProgress(double progress) {
  stop();
  progress = std::clamp(progress, 0.0, 1.0);
  bool changed = progress != progress_;
  progress_ = progress;
  // Between the ends the status keeps its previous value, even though the run has stopped.
  if (progress_ >= 1) {
    status_ = AnimationStatus::completed;
  } else if (progress_ <= 0) {
    status_ = AnimationStatus::dismissed;
  }
  if (changed) notifyListeners();
}

void AnimationController::dispose() {
  // The ticker goes first, so that no tick can notify a disposed notifier.
  ticker_.reset();
  ChangeNotifier::dispose();
}

void AnimationController::run(double target, bool repeating, bool pingPong) {
  if (isDisposed()) return;
  if (!owner_.mounted()) {
    throw std::logic_error(
        "AnimationController started while its state is not mounted: start it in initState or later, "
        "never in the state's constructor or after dispose");
  }
  // Made on the first run, because the tick source is reached through the context of a mounted
  // state; later runs use it again.
  if (!ticker_) {
    // Raw this: the ticker is a member and stops when destroyed.
    ticker_ = std::make_unique<Ticker>(owner_.context().owner().tickSource(), [this](TickTime e) { tick(e); });
  }
  // Without a duration the end is reached at once, even for a repeat, and tick never divides by
  // zero.
  if (params_.duration.count() <= 0) {
    setProgress(target);
    return;
  }
  from_ = progress_;
  runStart_ = TickTime(0);
  target_ = target;
  repeating_ = repeating;
  pingPong_ = pingPong;
  setStatus(target >= 1 ? AnimationStatus::forward : AnimationStatus::reverse);
  ticker_->start();
}

void AnimationController::tick(TickTime elapsed) {
  if (!owner_.mounted()) {
    ticker_->stop();
    return;
  }
  // Measured from the start of the run rather than added up per tick, so uneven frames do not
  // shift the timing. With a duration of 200 ms and a start at 0.25, 50 ms give 0.5 and the end
  // comes after 150 ms.
  double travelled = std::chrono::duration<double>(elapsed - runStart_) / std::chrono::duration<double>(params_.duration);
  double next = target_ >= 1 ? from_ + travelled : from_ - travelled;
  bool arrived = target_ >= 1 ? next >= 1 : next <= 0;
  if (!arrived) {
    progress_ = next;
    notifyListeners();
    return;
  }
  progress_ = target_;
  if (repeating_) {
    if (pingPong_) {
      target_ = 1 - target_;
      setStatus(target_ >= 1 ? AnimationStatus::forward : AnimationStatus::reverse);
    } else {
      // Listeners are told only after this reset, so in a one-way repeat they see 0 and not the 1
      // that was reached.
      progress_ = 0;
    }
    from_ = progress_;
    // The next lap counts from this tick and drops any overshoot: with 200 ms laps, one that ends
    // on a tick at 210 ms is followed by one starting at 210.
    runStart_ = elapsed;
    notifyListeners();
    return;
  }
  ticker_->stop();
  // Set directly rather than through setStatus, so that the final progress and status arrive in
  // one notice. The ticker is stopped before it, which lets a listener start a new run.
  status_ = target_ >= 1 ? AnimationStatus::completed : AnimationStatus::dismissed;
  notifyListeners();
}

void AnimationController::setStatus(AnimationStatus status) {
  if (status_ == status) return;
  status_ = status;
  notifyListeners();
}

// ---- AnimatedBuilder -------------------------------------------------------

namespace {
class AnimatedBuilderState final : public State<AnimatedBuilderView> {
 public:
  void initState() override { subscribe(); }
  void didUpdateView(const AnimatedBuilderView& old) override {
    // An unchanged controller keeps its subscription, although the builder or child may differ.
    if (old.params.controller == view().params.controller) return;
    unsubscribe();
    subscribe();
  }
  void dispose() override { unsubscribe(); }
  ViewPtr build(BuildContext& context) override {
    const auto& p = view().params;
    // Without a builder the child is shown as it is, and without a controller the builder gets 0.
    if (!p.builder) return p.child;
    return p.builder(context, controller_ ? controller_->value() : 0.0, p.child);
  }

 private:
  void subscribe() {
    controller_ = view().params.controller;
    if (controller_) id_ = controller_->addListener([this] { setState(); });
  }
  void unsubscribe() {
    if (controller_) controller_->removeListener(id_);
    controller_ = nullptr;
  }
  // The controller subscribed to, kept apart from the view's parameters: by the time of
  // didUpdateView those already name the new one, and the listener has to be removed from the old.
  AnimationController* controller_ = nullptr;
  ListenerId id_ = 0;
};
}  // namespace

std::unique_ptr<StateBase> AnimatedBuilderView::createState() const { return std::make_unique<AnimatedBuilderState>(); }
ViewPtr AnimatedBuilder(AnimatedBuilderParams p) { return std::make_shared<AnimatedBuilderView>(std::move(p)); }

}  // namespace engine::view
