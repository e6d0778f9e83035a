/*
 * Starts a timer with the state and, when it ends, swaps the placeholder for the view the builder
 * makes; build() just picks between the two.
 */
#include "ui/kit/material/zq_delayed_builder.h"

#include "core/reactive/navigator_key.h"
#include "engine/async/timer.h"
#include "engine/view/layout_views.h"

namespace tavrix::material {

namespace ev = engine::view;

namespace {

class ZQDelayedBuilderState final : public ev::State<ZQDelayedBuilder> {
 public:
  void initState() override {
    // Once per state: a later builder or delay does not build again.
    timer_ = engine::async::Timer::run(engine::async::Millis(view().params.delay), guard().bind([this] {
      ev::BuildContext* root = navigatorKey()->currentContext();
      // Without a root context or a builder, built_ stays null, and no second timer is started.
      if (root == nullptr || !view().params.builder) return;
      ev::ViewPtr built = view().params.builder(*root);
      setState([&] { built_ = std::move(built); });
    }));
  }
  // Cancels a delay that is still running, so that a view taken down early does not call its
  // builder.
  void dispose() override { timer_.cancel(); }
  ev::ViewPtr build(ev::BuildContext&) override {
    if (built_) return built_;
    return view().params.placeholder ? view().params.placeholder : ev::Empty();
  }

 private:
  ev::ViewPtr built_;
  engine::async::ScopedTimer timer_;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQDelayedBuilder::createState() const {
  return std::make_unique<ZQDelayedBuilderState>();
}

}  // namespace tavrix::material
