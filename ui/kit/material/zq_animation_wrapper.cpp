/*
 * Plays a one-time entrance on a child by running a controller from 0 to 1 and deriving opacity
 * and top padding from its value. The kind and the enabled flag decide the start; without one the
 * child is returned bare and the controller is not started.
 */
#include "ui/kit/material/zq_animation_wrapper.h"

#include "engine/view/animation.h"
#include "engine/view/layout_views.h"

namespace tavrix::material {

namespace ev = engine::view;

namespace {

class ZQAnimationWrapperState final : public ev::State<ZQAnimationWrapper> {
 public:
  void initState() override {
    // Started only here, so a later rebuild does not replay the entrance.
    if (start()) entrance_.forward();
  }
  ev::ViewPtr build(ev::BuildContext&) override {
    const auto start = this->start();
    if (!start) return view().params.child;
    // The child is handed over apart from the builder, which wraps the same one at each step.
    return ev::AnimatedBuilder({.controller = &entrance_,
                                .builder = [start = *start](ev::BuildContext&, double v, const ev::ViewPtr& child) {
                                  // For a dialog, v = 0 gives opacity 0 and padding 150, v = 0.5
                                  // gives 0.5 and 75, v = 1 gives 1 and 0.
                                  const double opacity = start.opacity + (1 - start.opacity) * v;
                                  return ev::Padding({.padding = {.top = start.offset * (1 - v)},
                                                      .child = ev::Opacity({.opacity = opacity, .child = child})});
                                },
                                .child = view().params.child});
  }

 private:
  std::optional<ZQAnimationWrapper::Start> start() const {
    const auto& p = view().params;
    return p.enabled ? ZQAnimationWrapper::startOf(p.kind) : std::nullopt;
  }

  ev::AnimationController entrance_{*this, {.duration = ZQAnimationWrapper::kDuration, .curve = ev::Curve::easeInOut}};
};

}  // namespace

std::optional<ZQAnimationWrapper::Start> ZQAnimationWrapper::startOf(ZQAnimatedKind kind) {
  switch (kind) {
    case ZQAnimatedKind::ringAnimator:
      return Start{.opacity = 0, .offset = 16};
    case ZQAnimatedKind::dialog:
      return Start{.opacity = 0, .offset = 150};
    case ZQAnimatedKind::card:
      return Start{.opacity = 0, .offset = 0};
    case ZQAnimatedKind::other:
      break;
  }
  return std::nullopt;
}

std::unique_ptr<ev::StateBase> ZQAnimationWrapper::createState() const {
  return std::make_unique<ZQAnimationWrapperState>();
}

}  // namespace tavrix::material
