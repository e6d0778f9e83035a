/*
 * Turns an icon endlessly: a repeating controller supplies the share of a turn, and each value
 * draws the icon anew through turnedIcon.
 */
#include "ui/kit/material/zq_spinner.h"

#include "engine/view/animation.h"
#include "ui/kit/material/zq_turned_icon.h"

namespace tavrix::material {

namespace ev = engine::view;

namespace {

class ZQSpinnerState final : public ev::State<ZQSpinner> {
 public:
  void initState() override {
    // The duration is read once, here; icon, colour and size are read again for each value and so
    // follow a rebuilt view.
    controller_ = std::make_unique<ev::AnimationController>(*this, ev::AnimationParams{.duration = view().params.duration});
    controller_->repeat();
  }
  void dispose() override { controller_->stop(); }
  ev::ViewPtr build(ev::BuildContext&) override {
    return ev::AnimatedBuilder({.controller = controller_.get(), .builder = [this](ev::BuildContext&, double turn, const ev::ViewPtr&) {
      const auto& p = view().params;
      return turnedIcon(p.icon, p.color, p.size, turn);
    }});
  }

 private:
  std::unique_ptr<ev::AnimationController> controller_;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQSpinner::createState() const { return std::make_unique<ZQSpinnerState>(); }

}  // namespace tavrix::material
